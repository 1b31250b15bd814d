// LuaUtil: the class's fields, transforms and the object hierarchy.

#include "root/LuaUtil.h"

#include <functional>

#include "animation/AnimationPlayer.h"
#include "core/Log.h"
#include "core/MeshUtil.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/Runtime.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "render/effects/EffectBehaviours.h"

namespace vaskor::root {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// The function-local static runs the name lookup on the first call only; later calls return that
// same number.
int LuaUtil::SHOW_UI() {
    static const int layer = engine::LayerMask::NameToLayer("UI");
    return layer;
}

int LuaUtil::HIDE_UI() {
    static const int layer = engine::LayerMask::NameToLayer("UIHide");
    return layer;
}

namespace {

// Dereferences the transform unchecked, so the object passed in must still have one. Nearly every
// member below goes through here.
Transform& T(GameObject& obj) { return *obj.transform(); }

void Split(Vector3 v, float& x, float& y, float& z) {
    x = v.x;
    y = v.y;
    z = v.z;
}

void Split(const Quaternion& q, float& x, float& y, float& z, float& w) {
    x = q.x;
    y = q.y;
    z = q.z;
    w = q.w;
}

// Ordinal comparison ignoring the case of ASCII letters.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // Equal lengths are also what makes indexing b with a's positions valid in the loop.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, independent of locale, so "Btn_OK" equals "btn_ok" while bytes
        // outside ASCII must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Tests the object before its children and finishes one child's whole subtree before the next, so
// an early deep match wins over a later shallow one. Recursion goes as deep as the hierarchy.
GameObject* FindDepthFirst(GameObject& obj, const std::function<bool(const GameObject&)>& match) {
    if (match(obj)) return &obj;
    for (Transform* child : T(obj).children())
        if (GameObject* found = FindDepthFirst(*child->gameObject(), match)) return found;
    return nullptr;
}

void SetLayerDeep(GameObject& obj, int layer) {
    obj.set_layer(layer);
    for (Transform* child : T(obj).children()) SetLayerDeep(*child->gameObject(), layer);
}

// The larger of each world-bounds extent over the renderers, as x, z, y.
template <class R>
bool MeasureRenderers(GameObject& obj, float& L, float& W, float& H) {
    // Takes the maximum per axis, not a union of the boxes: two renderers each 2 wide standing
    // side by side still give 2, not 4. The results start from what the caller passed in, so they
    // must be zeroed first.
    std::vector<R*> renderers = obj.GetComponentsInChildren<R>(false);
    // Leaves the out values untouched, so the caller can go on to another renderer type.
    if (renderers.empty()) return false;
    for (R* r : renderers) {
        Vector3 size = r->bounds().size;
        L = std::max(L, size.x);
        W = std::max(W, size.z);
        H = std::max(H, size.y);
    }
    return true;
}

}  // namespace

// ---- Positions -------------------------------------------------------------

void LuaUtil::SetPosition(GameObject& obj, float x, float y, float z) { T(obj).SetPosition({x, y, z}); }
void LuaUtil::GetPosition(GameObject& obj, float& x, float& y, float& z) { Split(T(obj).position(), x, y, z); }
float LuaUtil::GetPositionX(GameObject& obj) { return T(obj).position().x; }
float LuaUtil::GetPositionY(GameObject& obj) { return T(obj).position().y; }
float LuaUtil::GetPositionZ(GameObject& obj) { return T(obj).position().z; }

void LuaUtil::SetLocalPosition(GameObject& obj, float x, float y, float z) { T(obj).SetLocalPosition({x, y, z}); }

// Reads the whole position and writes it back with one number changed, because the transform is
// set as a full vector; y and z keep their values.
void LuaUtil::SetLocalPositionX(GameObject& obj, float x) {
    Vector3 p = T(obj).localPosition();
    p.x = x;
    T(obj).SetLocalPosition(p);
}

void LuaUtil::SetLocalPositionY(GameObject& obj, float y) {
    Vector3 p = T(obj).localPosition();
    p.y = y;
    T(obj).SetLocalPosition(p);
}

// The offset is added to the local position, so it runs along the parent's axes and is not turned
// by the object's own rotation.
void LuaUtil::AddLocalPositionX(GameObject& obj, float x) { T(obj).SetLocalPosition(T(obj).localPosition() + Vector3{x, 0, 0}); }
void LuaUtil::AddLocalPositionY(GameObject& obj, float y) { T(obj).SetLocalPosition(T(obj).localPosition() + Vector3{0, y, 0}); }
void LuaUtil::AddLocalPositionZ(GameObject& obj, float z) { T(obj).SetLocalPosition(T(obj).localPosition() + Vector3{0, 0, z}); }

void LuaUtil::GetLocalPosition(GameObject& obj, float& x, float& y, float& z) { Split(T(obj).localPosition(), x, y, z); }
float LuaUtil::GetLocalPositionX(GameObject& obj) { return T(obj).localPosition().x; }
float LuaUtil::GetLocalPositionY(GameObject& obj) { return T(obj).localPosition().y; }

// ---- Rotations and directions ------------------------------------------

void LuaUtil::SetEulerRotation(GameObject& obj, float x, float y, float z) { T(obj).SetEulerAngles({x, y, z}); }
void LuaUtil::GetEulerRotation(GameObject& obj, float& x, float& y, float& z) { Split(T(obj).eulerAngles(), x, y, z); }
void LuaUtil::SetLocalEulerRotation(GameObject& obj, float x, float y, float z) {
    T(obj).SetLocalRotation(Quaternion::Euler(x, y, z));
}
void LuaUtil::GetLocalEulerRotation(GameObject& obj, float& x, float& y, float& z) {
    Split(T(obj).localEulerAngles(), x, y, z);
}
// The four numbers are passed on as given, with no normalizing here, so the caller should supply a
// unit quaternion.
void LuaUtil::SetLocalRotation(GameObject& obj, float x, float y, float z, float w) {
    T(obj).SetLocalRotation(Quaternion{x, y, z, w});
}
void LuaUtil::GetLocalRotation(GameObject& obj, float& x, float& y, float& z, float& w) {
    Split(T(obj).localRotation(), x, y, z, w);
}
void LuaUtil::SetWorldRotation(GameObject& obj, float x, float y, float z, float w) {
    T(obj).SetRotation(Quaternion{x, y, z, w});
}
void LuaUtil::GetWorldRotation(GameObject& obj, float& x, float& y, float& z, float& w) {
    Split(T(obj).rotation(), x, y, z, w);
}

void LuaUtil::Transform_RotateByWorldSpace(GameObject& target, float x, float y, float z) {
    // The new turn stands on the left, so it is applied after the existing rotation and about the
    // world axes. With the factors swapped it would turn about the object's own axes.
    T(target).SetRotation(Quaternion::Euler(x, y, z) * T(target).rotation());
}

void LuaUtil::GetUpVector3(GameObject& obj, float& x, float& y, float& z) { Split(T(obj).up(), x, y, z); }
void LuaUtil::GetForwardVector3(GameObject& obj, float& x, float& y, float& z) { Split(T(obj).forward(), x, y, z); }
void LuaUtil::GetRightVector3(GameObject& obj, float& x, float& y, float& z) { Split(T(obj).right(), x, y, z); }

void LuaUtil::SetForward(GameObject& obj, float x, float y, float z) {
    T(obj).SetRotation(Quaternion::LookRotation({x, y, z}, Vector3::up()));
}

// ---- Scales --------------------------------------------------------------

void LuaUtil::SetLocalScale(GameObject& obj, float x, float y, float z) { T(obj).SetLocalScale({x, y, z}); }
void LuaUtil::GetLocalScale(GameObject& obj, float& x, float& y, float& z) { Split(T(obj).localScale(), x, y, z); }
void LuaUtil::GetLossyScale(GameObject& go, float& x, float& y, float& z) { Split(T(go).lossyScale(), x, y, z); }

// ---- Conversions between spaces ------------------------------------------

Vector3 LuaUtil::GetRelativePos(Transform& transform, float x, float y, float z) {
    return transform.TransformPoint({x, y, z});
}

// Uses the full matrix, so position, rotation and scale all count. For an unrotated root object at
// (10, 0, 0) with scale 2, the local point (1, 0, 0) becomes (12, 0, 0); WorldToLocalPosition
// takes it back to (1, 0, 0).
void LuaUtil::LocalToWorldPosition(GameObject& go, float x, float y, float z, float& x1, float& y1, float& z1) {
    Split(T(go).localToWorldMatrix().MultiplyPoint3x4({x, y, z}), x1, y1, z1);
}

void LuaUtil::WorldToLocalPosition(GameObject& go, float x, float y, float z, float& x1, float& y1, float& z1) {
    Split(T(go).worldToLocalMatrix().MultiplyPoint3x4({x, y, z}), x1, y1, z1);
}

// Only rotation takes part here; position and scale do not. About one shared axis the angles add
// up: an object turned by 90 and a local turn of 30 give 120.
void LuaUtil::LocalToWorldRotation(GameObject& go, float x, float y, float z, float& x1, float& y1, float& z1) {
    Split((T(go).rotation() * Quaternion::Euler(x, y, z)).EulerAngles(), x1, y1, z1);
}

void LuaUtil::WorldToLocalRotation(GameObject& go, float x, float y, float z, float& x1, float& y1, float& z1) {
    // The inverse on the left cancels the object's own rotation, undoing LocalToWorldRotation: a
    // world turn of 120 on an object turned by 90 gives 30.
    Split((T(go).rotation().Inverse() * Quaternion::Euler(x, y, z)).EulerAngles(), x1, y1, z1);
}

// ---- Hierarchy, lookup and measure ---------------------------------------

GameObject* LuaUtil::GetParent(GameObject& obj) {
    Transform* p = T(obj).parent();
    return p ? p->gameObject() : nullptr;
}

void LuaUtil::SetParent(GameObject& child, GameObject* parent) { SetParentFix(child, parent, false); }

void LuaUtil::SetParentFix(GameObject& child, GameObject* parent, bool worldPositionStays) {
    // A null parent is passed through as a null transform, which detaches the child to the scene
    // root.
    T(child).SetParent(parent ? parent->transform() : nullptr, worldPositionStays);
}

void LuaUtil::SetParentByTransform(Transform& child, Transform* parent, bool worldPositionStays) {
    child.SetParent(parent, worldPositionStays);
}

// The search starts at obj itself, so obj is returned when its own name matches. Capturing name by
// reference is fine because the search ends before this call returns.
GameObject* LuaUtil::FindChildByName(GameObject& obj, const std::string& name, bool isUpper) {
    if (isUpper) return FindDepthFirst(obj, [&](const GameObject& o) { return EqualsIgnoreCase(o.name(), name); });
    return FindDepthFirst(obj, [&](const GameObject& o) { return o.name() == name; });
}

GameObject* LuaUtil::FindSelfChildByName(GameObject& obj, const std::string& name) {
    // Find resolves a name or path below obj, so unlike FindChildByName this neither matches obj
    // itself nor searches deeper levels for a bare name.
    Transform* t = T(obj).Find(name);
    return t ? t->gameObject() : nullptr;
}

GameObject* LuaUtil::FindRootGameObjectByName(const std::string& name) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (GameObject* root : scene->GetRootGameObjects())
        if (root->name() == name) return root;
    return nullptr;
}

engine::Component* LuaUtil::GetComponentByChildName(GameObject& obj, const std::string& childName,
                                                    const std::string& type) {
    GameObject* child = FindSelfChildByName(obj, childName);
    // A missing child is an error, whereas the result of the component lookup on a found child is
    // returned as it is.
    if (!child) throw engine::lua::ScriptError("no child \"" + childName + "\" under " + obj.name());
    return child->GetComponent(type);
}

void LuaUtil::RemoveChilden(GameObject& go) {
    // Destruction is deferred to the end of the frame, so the child list stays intact during the
    // loop, and code running later in the same frame still finds the old children.
    for (Transform* child : T(go).children()) engine::Object::Destroy(child->gameObject());
}

void LuaUtil::SetGameObjectLayer(GameObject* obj, int layer) {
    // The check covers destroyed objects as well as null, so a stale reference does nothing here.
    if (engine::IsAlive(obj)) SetLayerDeep(*obj, layer);
}

bool LuaUtil::IsActive(GameObject& go) { return go.activeInHierarchy(); }

void LuaUtil::ResetDelay(GameObject& go) {
    for (render::DelayFx* d : go.GetComponentsInChildren<render::DelayFx>(false)) d->StartDelay();
}

// Works on the raw script value, so a wrong type is ignored instead of failing the call. The value
// is pushed on the Lua stack just long enough to get at the object behind it.
void LuaUtil::ResetGameObject(const engine::lua::LuaRef& obj) {
    lua_State* L = obj.state();
    if (!L || !obj.Push(L)) return;
    engine::lua::Box* box = engine::lua::ToBox(L, -1);
    // Only engine boxes hold an engine object, and the cast then turns away components and other
    // kinds, leaving go null.
    auto* go = box && box->kind == engine::lua::BoxKind::Engine ? dynamic_cast<GameObject*>(box->object.get()) : nullptr;
    // Popped before the early return so that both ways out leave the Lua stack balanced.
    lua_pop(L, 1);
    if (!go) return;
    Transform& t = T(*go);
    // Detaching comes first: at the scene root local values equal world values, so the resets
    // below place the object at the world origin. Done after the resets, a detach that keeps the
    // world placement would bring the old parent's offset and scale back into the local values.
    t.SetParent(nullptr, true);
    t.SetLocalPosition(Vector3::zero());
    t.SetRotation(Quaternion::identity());
    t.SetLocalScale(Vector3::one());
}

std::string LuaUtil::GetObjectType(const engine::lua::LuaRef& obj) {
    lua_State* L = obj.state();
    if (!L || !obj.Push(L)) throw engine::lua::ScriptError("no value");
    std::string name;
    switch (lua_type(L, -1)) {
        // Lua has a single number type at this level, so integers are reported as doubles too.
        case LUA_TNUMBER: name = "System.Double"; break;
        case LUA_TSTRING: name = "System.String"; break;
        case LUA_TBOOLEAN: name = "System.Boolean"; break;
        case LUA_TTABLE: name = "LuaInterface.LuaTable"; break;
        case LUA_TFUNCTION: name = "LuaInterface.LuaFunction"; break;
        default:
            // Userdata and nil both arrive here. An engine object reports the class name of its
            // actual type, other boxes the name they were registered with; whatever fits neither
            // leaves name empty.
            if (engine::lua::Box* box = engine::lua::ToBox(L, -1)) {
                if (box->kind == engine::lua::BoxKind::Engine) {
                    // A destroyed object yields null here, so name stays empty and the call ends
                    // in the error below.
                    if (engine::Object* o = box->object.get()) name = std::string(o->ClassName());
                } else if (box->cls) {
                    name = box->cls->fullName;
                }
            }
    }
    // The pop precedes the throw, so a failed call leaves nothing behind on the stack.
    lua_pop(L, 1);
    if (name.empty()) throw engine::lua::ScriptError("the value is nil, destroyed or of no client type");
    return name;
}

GameObject* LuaUtil::NewCube() { return core::GameObjectUtil::CreatePrimitive(engine::PrimitiveType::Cube); }

void LuaUtil::GetModelSize(GameObject& obj, float& L, float& W, float& H) {
    // Zeroed because MeasureRenderers only ever raises these values; leftovers from the caller
    // could otherwise win.
    L = W = H = 0;
    Vector3 s = T(obj).lossyScale();
    // The sources are tried in order and the first that exists decides alone: mesh renderers are
    // not measured when a skinned renderer was found, even if they are larger.
    if (auto* player = obj.GetComponentInChildren<animation::AnimationPlayer>(false)) {
        Vector3 size = player->GetBounds().size;
        L = size.x;
        W = size.z;
        H = size.y;
    } else if (!MeasureRenderers<engine::SkinnedMeshRenderer>(obj, L, W, H) &&
               !MeasureRenderers<engine::MeshRenderer>(obj, L, W, H)) {
        core::Log::w("Sorry, couldn't get size, name = " + obj.name());
        L = W = H = 1;
    }
    // W pairs with z and H with y, matching the order used above. The fallback size is scaled as
    // well: a lossy scale of (2, 3, 4) turns 1 x 1 x 1 into L 2, W 4, H 3.
    L *= s.x;
    W *= s.z;
    H *= s.y;
}

}  // namespace vaskor::root
