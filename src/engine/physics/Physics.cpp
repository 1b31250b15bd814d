/*
 * The first call of State() hooks Simulate into the fixed step, so whatever touches the shared
 * record of colliders and bodies also starts the contact messages. Ray and capsule queries walk
 * the record's collider list, filter it through Queryable and differ in what they do with each
 * hit. Simulate fills `current` with the overlapping pairs, compares it with `previous` to choose
 * Enter, Stay or Exit, then swaps the two. Send splits a pair into its two sides and
 * ForEachReceiver finds the behaviours on each; these may change the scene while they run.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LayerMask.h"

namespace engine {

namespace physics_detail {

// The hooks go in once, on the first call from a query, a setting or a component that registers
// itself. The lambdas name `s` without capturing it, which works because it is static.
PhysicsState& State() {
    static PhysicsState s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddHook(EngineHook::FixedStep, [] { Physics::Simulate(); });
        Engine::AddHook(EngineHook::Shutdown, [] {
            s.colliders.clear();
            s.bodies.clear();
            s.contacts.clear();
            s.previous.clear();
            s.current.clear();
            s.entries.clear();
            s.queriesHitTriggers = true;
        });
    }
    return s;
}

}  // namespace physics_detail

using physics_detail::ActivePair;
using physics_detail::State;

// A default RaycastHit has no collider; this and rigidbody() then answer null.
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::queriesHitTriggers() { return State().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool b) { State().queriesHitTriggers = b; }

namespace {

// Participation and layer are tested before the trigger rule, so a trigger outside the mask stays
// out even with Collide. UseGlobal reads the setting anew for each trigger.
bool Queryable(const Collider* c, int layerMask, QueryTriggerInteraction q) {
    if (!c->Participates() || !LayerMask(layerMask).Contains(c->gameObject()->layer())) return false;
    if (!c->isTrigger()) return true;
    if (q == QueryTriggerInteraction::UseGlobal) return State().queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

// Calls fn(hit) for every collider the ray hits; stops when fn answers false.
template <class Fn>
void ForEachHit(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q, Fn&& fn) {
    // The negated comparison turns away NaN along with negative lengths; zero passes.
    if (!(maxDistance >= 0)) return;
    // Colliders do not come or go during a query.
    for (const Collider* c : State().colliders) {
        if (!Queryable(c, layerMask, q)) continue;
        RaycastHit hit;
        if (c->Raycast(ray, maxDistance, hit) && !fn(hit)) return;
    }
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    bool found = false;
    ForEachHit(ray, maxDistance, layerMask, q, [&](const RaycastHit& h) {
        // `found` has to be asked first, because until then hit.distance is whatever the caller
        // left there. The strict comparison keeps the earlier collider on a tie: distances 5, 3, 3
        // end with the second. When nothing is hit the caller's struct stays untouched.
        if (!found || h.distance < hit.distance) hit = h;
        found = true;
        return true;
    });
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    ForEachHit(ray, maxDistance, layerMask, q, [&](const RaycastHit& h) {
        out.push_back(h);
        return true;
    });
    return out;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
    size_t n = 0;
    // Must come before the cast, since the callback writes a slot before it compares the count
    // with the size.
    if (results.empty()) return 0;
    ForEachHit(ray, maxDistance, layerMask, q, [&](const RaycastHit& h) {
        results[n++] = h;
        // Answering false ends the walk once the buffer is full. With two slots the second hit
        // makes n 2 and stops it, so a nearer collider later in the list is not looked at.
        return n < results.size();
    });
    return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                               QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    OverlapCapsule(point0, point1, radius, out, layerMask, q);
    return out;
}

int Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<Collider*>& results,
                            int layerMask, QueryTriggerInteraction q) {
    results.clear();
    // Turns away negative and NaN radii, with the list already emptied. Radius 0 is valid and
    // tests the bare segment.
    if (!(radius >= 0)) return 0;
    physics_detail::Shape capsule;
    capsule.kind = physics_detail::Shape::Kind::Capsule;
    capsule.a = point0;
    capsule.b = point1;
    capsule.radius = radius;
    for (Collider* c : State().colliders) {
        if (!Queryable(c, layerMask, q)) continue;
        physics_detail::Shape shape;
        c->WorldShape(shape);
        Vector3 p, n;
        float sep;
        if (physics_detail::ShapesOverlap(shape, capsule, p, n, sep)) results.push_back(c);
    }
    return static_cast<int>(results.size());
}

// Compares shapes alone: layers, triggers and participation play no part here, unlike in the
// queries.
bool Physics::Overlaps(const Collider& a, const Collider& b) {
    physics_detail::Shape sa, sb;
    a.WorldShape(sa);
    b.WorldShape(sb);
    Vector3 p, n;
    float sep;
    return physics_detail::ShapesOverlap(sa, sb, p, n, sep);
}

namespace {

enum class Msg { Enter, Stay, Exit };

// The behaviours of one side of a contact: the collider's object, then its
// rigid body's object when that is another one.
template <class Fn>
void ForEachReceiver(Collider* c, Fn&& fn) {
    GameObject* own = c->gameObject();
    Rigidbody* body = c->attachedRigidbody();
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    // The null in place of a repeated object keeps a collider that sits beside its own body from
    // hearing each message twice.
    for (GameObject* go : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        const auto& comps = go->components();
        // The size is read again on every pass because a handler may add components, which can
        // also move the vector's storage and would break iterators.
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* comp = comps[i].get();
            if (comp->IsDestroyed() || !comp->isEnabledComponent()) continue;
            if (auto* r = dynamic_cast<PhysicsMessages*>(comp)) {
                // The extra owner keeps the component alive until its handler returns, even if the
                // handler has it removed from the object.
                std::shared_ptr<Component> keep = comps[i];
                Engine::Guarded([&] { fn(*r); });
            }
        }
    }
}

Collision MakeCollision(Collider* self, Collider* other, const ContactPoint& contact) {
    Collision c;
    c.collider = other;
    c.gameObject = other->gameObject();
    c.rigidbody = other->attachedRigidbody();
    Rigidbody* mine = self->attachedRigidbody();
    const Vector3 vo = c.rigidbody ? c.rigidbody->velocity : Vector3{};
    const Vector3 vs = mine ? mine->velocity : Vector3{};
    // A side without a body counts as standing still. If this body moves at (0, 0, 3) into a bare
    // wall, the result is (0, 0, -3).
    c.relativeVelocity = vo - vs;
    c.contact = contact;
    return c;
}

void Send(Msg msg, bool trigger, Collider* a, Collider* b, const ContactPoint& contactOnA) {
    if (trigger) {
        auto deliver = [msg](Collider* self, Collider* other) {
            ForEachReceiver(self, [&](PhysicsMessages& r) {
                // Asked before each receiver, as an earlier one may have destroyed the other
                // collider.
                if (!IsAlive(other)) return;
                if (msg == Msg::Enter) r.OnTriggerEnter(other);
                else if (msg == Msg::Stay) r.OnTriggerStay(other);
                else r.OnTriggerExit(other);
            });
        };
        deliver(a, b);
        // The first side's handlers may have destroyed either collider, so both are checked again
        // before the second side is told.
        if (IsAlive(a) && IsAlive(b)) deliver(b, a);
        return;
    }
    ContactPoint onB = contactOnA;
    // Each side expects a normal pointing towards itself, so the second side gets it reversed;
    // point and separation hold for both.
    onB.normal = -contactOnA.normal;
    auto deliver = [msg](Collider* self, Collider* other, const ContactPoint& cp) {
        const Collision col = MakeCollision(self, other, cp);
        ForEachReceiver(self, [&](PhysicsMessages& r) {
            if (msg == Msg::Enter) r.OnCollisionEnter(col);
            else if (msg == Msg::Stay) r.OnCollisionStay(col);
            else r.OnCollisionExit(col);
        });
    };
    deliver(a, b, contactOnA);
    if (IsAlive(a) && IsAlive(b)) deliver(b, a, onB);
}

// Orders by idA, then idB: (3, 9) comes before (4, 1). The sort and both binary searches must
// share this order. The trigger flag is left out, so a pair keeps its identity when that flag
// changes.
bool PairLess(const ActivePair& x, const ActivePair& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; }

}  // namespace

// Runs in a fixed order: snapshot the shapes, find the pairs, send enters and stays, sort, send
// exits, swap the lists, close the force records.
void Physics::Simulate() {
    auto& s = State();
    // The step's colliders and their world shapes.
    s.entries.clear();
    for (Collider* c : s.colliders) {
        if (!c->Participates()) continue;
        physics_detail::StepEntry e;
        e.collider = c;
        // Shapes are taken once per step, so every pair is judged on the same positions and
        // messages cannot shift a later test.
        c->WorldShape(e.shape);
        e.box = physics_detail::ShapeBounds(e.shape);
        s.entries.push_back(e);
    }
    // Overlapping pairs that raise messages, with their contacts.
    s.current.clear();
    auto& contacts = s.contacts;
    contacts.clear();
    for (size_t i = 0; i < s.entries.size(); ++i) {
        // Starting at i + 1 visits each pair once and never a collider with itself; 100 entries
        // make 4950 pairs, hence the cheap box test first.
        for (size_t j = i + 1; j < s.entries.size(); ++j) {
            auto& ea = s.entries[i];
            auto& eb = s.entries[j];
            const Vector3 amin = ea.box.min(), amax = ea.box.max(), bmin = eb.box.min(), bmax = eb.box.max();
            // Strict comparisons let boxes that merely touch go on to the exact test, which counts
            // touching as overlap too.
            if (amin.x > bmax.x || bmin.x > amax.x || amin.y > bmax.y || bmin.y > amax.y || amin.z > bmax.z ||
                bmin.z > amax.z)
                continue;
            Collider* ca = ea.collider;
            Collider* cb = eb.collider;
            Rigidbody* ra = ca->attachedRigidbody();
            Rigidbody* rb = cb->attachedRigidbody();
            if (ra && ra == rb) continue;  // one body's own colliders
            const bool trigger = ca->isTrigger() || cb->isTrigger();
            // A kinematic body is enough for a trigger pair but not for a collision pair: a
            // kinematic door against a bare wall raises nothing, against a trigger it does.
            const bool raises = trigger ? (ra || rb) : ((ra && !ra->isKinematic) || (rb && !rb->isKinematic));
            if (!raises) continue;
            ContactPoint cp;
            if (!physics_detail::ShapesOverlap(ea.shape, eb.shape, cp.point, cp.normal, cp.separation)) continue;
            ActivePair p;
            // The lower id always becomes side a, so a pair has the same key whichever collider
            // the scan meets first. Ids 9 and 4 are stored as 4 and 9 with the colliders
            // exchanged, and the normal is then reversed to keep pointing towards a.
            const bool swap = cb->GetInstanceID() < ca->GetInstanceID();
            p.idA = swap ? cb->GetInstanceID() : ca->GetInstanceID();
            p.idB = swap ? ca->GetInstanceID() : cb->GetInstanceID();
            p.trigger = trigger;
            p.a = Ref<Collider>(swap ? cb : ca);
            p.b = Ref<Collider>(swap ? ca : cb);
            if (swap) cp.normal = -cp.normal;
            s.current.push_back(std::move(p));
            // Pushed together with the pair: contacts[k] belongs to current[k] only as long as
            // neither list is reordered.
            contacts.push_back(cp);
        }
    }
    // Messages go out after the scan, so receivers see a settled step.
    // Index loops: receivers may add or destroy colliders (which join or
    // leave at the next step).
    const size_t found = s.current.size();
    for (size_t k = 0; k < found; ++k) {
        const ActivePair& p = s.current[k];
        // Works because `previous` was sorted before last step's swap.
        const bool known = std::binary_search(s.previous.begin(), s.previous.end(), p, PairLess);
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        Send(known ? Msg::Stay : Msg::Enter, p.trigger, a, b, contacts[k]);
    }
    std::vector<ActivePair>& cur = s.current;
    // Sorting waits until the messages are out, since it would break the match with `contacts`.
    // The searches below and in the next step need it.
    std::sort(cur.begin(), cur.end(), PairLess);
    for (const ActivePair& p : s.previous) {
        if (std::binary_search(cur.begin(), cur.end(), p, PairLess)) continue;
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;  // destroyed: the pair ends without a message
        // An ended overlap has no contact, so Exit carries a default one.
        ContactPoint none;
        Send(Msg::Exit, p.trigger, a, b, none);
    }
    // The sorted list becomes the next step's `previous`, and the old one is cleared but keeps its
    // storage for reuse.
    s.previous.swap(s.current);
    s.current.clear();
    // Rigid bodies close their step's force record.
    for (Rigidbody* r : s.bodies) r->EndStep();
}

}  // namespace engine

#include "engine/ComponentFactory.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// Classes built by name need their own Register line here; the abstract base gets RegisterType
// instead.
void RegisterPhysicsComponents() {
    RegisterCollider2DComponents();
    ComponentFactory::RegisterType<Collider>();  // abstract: found by name only
    ComponentFactory::Register<BoxCollider>();
    ComponentFactory::Register<SphereCollider>();
    ComponentFactory::Register<CapsuleCollider>();
    ComponentFactory::Register<MeshCollider>();
    ComponentFactory::Register<Rigidbody>();
}

}  // namespace engine
