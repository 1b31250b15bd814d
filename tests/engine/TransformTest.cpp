// World values of transforms are kept between reads; every change of a local
// value or a parent has to reach the whole subtree. Each read is compared bit
// for bit with the values walked up the parent chain from the local values,
// and a change counter that stands still must mean unchanged values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// The chain walk, from the local values only.
Matrix4x4 WalkMatrix(const Transform* t) {
    // Multiplies from the root down, parent first. Float products depend on their grouping, so a
    // different grouping could give the same matrix with other last bits and fail the comparison.
    const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? WalkMatrix(t->parent()) * local : local;
}
Vector3 WalkPosition(const Transform* t) {
    // The parent's matrix is applied to the local position; the transform's own rotation and scale
    // have no part in where it stands.
    return t->parent() ? WalkMatrix(t->parent()).MultiplyPoint3x4(t->localPosition()) : t->localPosition();
}
Quaternion WalkRotation(const Transform* t) {
    // The product is normalized at every level below the root, while a root hands back its local
    // rotation untouched. Normalizing just once at the end would round differently.
    return t->parent() ? (WalkRotation(t->parent()) * t->localRotation()).Normalized() : t->localRotation();
}
Vector3 WalkScale(const Transform* t) {
    Vector3 s = t->localScale();
    // Scales are multiplied component by component from the leaf upwards, leaving rotation out, so
    // under turned parents this is not the scale contained in the world matrix.
    for (const Transform* p = t->parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale());
    return s;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    // Stricter than operator== on floats: 0.0 and -0.0 count as different, and a NaN equals
    // another with the same bits. It suits only types without padding, whose bytes would be
    // arbitrary.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every world value `t` answers equals the chain walk, bit for bit.
::testing::AssertionResult MatchesWalk(const Transform* t) {
    // Stays null while the values agree; otherwise it names the first one that differs, and the
    // later ones are not looked at.
    const char* what = nullptr;
    if (!SameBits(t->position(), WalkPosition(t))) what = "position";
    else if (!SameBits(t->rotation(), WalkRotation(t))) what = "rotation";
    else if (!SameBits(t->lossyScale(), WalkScale(t))) what = "lossyScale";
    else if (!SameBits(t->localToWorldMatrix(), WalkMatrix(t))) what = "localToWorldMatrix";
    if (!what) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << t->gameObject()->name() << ": " << what << " differs from the parent chain";
}

class TransformTest : public vaskor::test::EngineTest {
protected:
    // a > b > c, each moved, turned and scaled.
    void SetUp() override {
        EngineTest::SetUp();
        MakeChain();
    }
    // Runs once in SetUp and again for each case of the table test. It makes new objects and
    // points a, b and c at them; the earlier chain is not destroyed, just no longer referred to
    // here.
    void MakeChain() {
        a = GameObject::Create("a")->transform();
        b = GameObject::Create("b")->transform();
        c = GameObject::Create("c")->transform();
        b->SetParent(a, false);
        c->SetParent(b, false);
        // Uneven scale together with rotation gives the chain a shear, which a single position,
        // rotation and scale can't express. That keeps the world matrix from being equal to one
        // rebuilt from its parts.
        for (Transform* t : {a, b, c}) {
            t->SetLocalPosition({1, 2, 3});
            t->SetLocalEulerAngles({10, 20, 30});
            t->SetLocalScale({1.5f, 0.5f, 2});
        }
    }
    Transform* a = nullptr;
    Transform* b = nullptr;
    Transform* c = nullptr;
};

// A change anywhere above reaches a grandchild whose values were read before.
TEST_F(TransformTest, ChangesAboveReachAGrandchildReadBefore) {
    struct Case {
        const char* name;
        // The parameters hide the fixture's members of the same name. A change is given only a and
        // b, so c can learn of it only by its being passed down the chain.
        std::function<void(Transform* a, Transform* b)> change;
    };
    // Even the cases that keep the world values move c: b as a root, or under another parent,
    // can't hold the shear it had under a, so c's position comes out different.
    const Case cases[] = {
        {"local position", [](Transform* a, Transform* b) { a->SetLocalPosition({-4, 0, 7}); }},
        {"local rotation", [](Transform* a, Transform* b) { a->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
        {"local euler angles", [](Transform* a, Transform* b) { a->SetLocalEulerAngles({45, 0, 0}); }},
        {"local scale", [](Transform* a, Transform* b) { a->SetLocalScale({3, -1, 0.25f}); }},
        {"world position", [](Transform* a, Transform* b) { b->SetPosition({9, 9, 9}); }},
        {"world rotation", [](Transform* a, Transform* b) { b->SetRotation(Quaternion::Euler(5, 6, 7)); }},
        {"position and rotation", [](Transform* a, Transform* b) {
             b->SetPosition({-2, 1, 0});
             b->SetRotation(Quaternion::Euler(0, -30, 0));
         }},
        {"rotate", [](Transform* a, Transform* b) { a->Rotate({0, 0, 15}); }},
        {"translate", [](Transform* a, Transform* b) { b->Translate({0, 5, 0}); }},
        {"look at", [](Transform* a, Transform* b) { a->LookAt({10, 0, -10}); }},
        {"parent taken away, world kept", [](Transform* a, Transform* b) { b->SetParent(nullptr, true); }},
        {"parent taken away, local kept", [](Transform* a, Transform* b) { b->SetParent(nullptr, false); }},
        {"new parent, world kept", [](Transform* a, Transform* b) {
             Transform* d = GameObject::Create("d")->transform();
             d->SetLocalPosition({0, -3, 1});
             d->SetLocalScale({2, 2, 2});
             b->SetParent(d, true);
         }},
        {"new parent, local kept", [](Transform* a, Transform* b) {
             Transform* d = GameObject::Create("d")->transform();
             d->SetLocalEulerAngles({0, 0, 60});
             b->SetParent(d, false);
         }},
        {"children detached", [](Transform* a, Transform* b) { a->DetachChildren(); }},
        {"transform replaced", [](Transform* a, Transform* b) {
             // The object b sits on gets a new transform. From here on b is the replaced one, so
             // the change goes on through the returned pointer.
             Transform* fresh = b->gameObject()->ReplaceTransform(std::make_shared<Transform>());
             fresh->SetLocalPosition({0, 0, -8});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MakeChain();
        // Reading c first makes it hold computed values. Without this read, a change that failed
        // to reach c would go unnoticed, as c would compute everything afresh afterwards.
        const Vector3 before = c->position();
        const uint32_t counted = *c->worldChangeCounter();
        ASSERT_TRUE(MatchesWalk(c));
        k.change(a, b);
        // Looked at before any world value of c is read again, so the change itself must have
        // moved the counter, not a later read.
        EXPECT_NE(*c->worldChangeCounter(), counted);
        EXPECT_TRUE(MatchesWalk(c));
        EXPECT_FALSE(SameBits(c->position(), before));
        // Checks the level in between as well. Some cases change who c's parent is, so it is asked
        // for anew, with c itself as the fallback.
        EXPECT_TRUE(MatchesWalk(c->parent() ? c->parent() : c));
    }
}

// A child moved to another parent leaves the old one's moves behind and
// follows the new one's.
TEST_F(TransformTest, AMovedChildFollowsOnlyItsNewParent) {
    Transform* other = GameObject::Create("other")->transform();
    (void)c->position();
    c->SetParent(other, true);
    // Taken after the move and not before it: keeping the world position means recomputing the
    // local one, which may round to slightly different bits.
    const Vector3 kept = c->position();
    // The grandparent of the old place moves; a link left behind there would carry the move on to
    // c.
    a->SetLocalPosition({100, 0, 0});
    EXPECT_TRUE(SameBits(c->position(), kept));
    other->SetLocalPosition({0, 50, 0});
    EXPECT_TRUE(MatchesWalk(c));
    EXPECT_FALSE(SameBits(c->position(), kept));
}

// A destroyed object leaves its parent and answers from its own values.
TEST_F(TransformTest, AnObjectDestroyedUnderItsParentAnswersAsARoot) {
    (void)c->position();
    // These two shared pointers keep the object and its transform alive through the destruction,
    // so that c can still be read afterwards.
    const auto keepObject = c->gameObject()->weak_from_this().lock();
    const auto keepTransform = c->weak_from_this().lock();
    Object::DestroyImmediate(c->gameObject());
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_TRUE(SameBits(c->position(), c->localPosition()));
    EXPECT_TRUE(MatchesWalk(c));
    // The old parent has to stay readable and correct once its child is gone.
    EXPECT_TRUE(MatchesWalk(b));
}

// Random changes over a forest of twelve, read in part between changes, so
// kept, stale and freshly computed values meet.
TEST_F(TransformTest, RandomChangesKeepEveryReadEqualToTheChainWalk) {
    // The fixed seed repeats the same run, so a failing step can be reproduced. The distributions
    // may give other numbers with another standard library.
    std::mt19937 rng(76);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // The bounds of this distribution are inclusive, hence n - 1. n must not be 0, as the unsigned
    // subtraction would wrap around.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto vec = [&](float r) { return Vector3(uniform(-r, r), uniform(-r, r), uniform(-r, r)); };
    auto scale = [&] {
        // Keeps the size between 0.25 and 3 with either sign: mirrored scales are covered, while a
        // zero, which would leave a matrix without an inverse, is not produced.
        auto one = [&] { return (rng() & 1 ? 1.0f : -1.0f) * uniform(0.25f, 3.0f); };
        return Vector3(one(), one(), one());
    };
    std::vector<Transform*> all;
    for (int i = 0; i < 12; ++i) all.push_back(GameObject::Create("t" + std::to_string(i))->transform());
    // What each transform answered at its last check, with its count then.
    struct Seen {
        uint32_t count;
        Vector3 position, scale;
        Quaternion rotation;
        Matrix4x4 matrix;
    };
    std::unordered_map<const Transform*, Seen> seen;
    // Compares with the walk first, then with the last check of the same transform. Only one
    // direction is a failure: equal counts with different values. A counter that moved although
    // the values stayed the same is accepted.
    auto check = [&](const Transform* x) -> ::testing::AssertionResult {
        if (auto r = MatchesWalk(x); !r) return r;
        const Seen now{*x->worldChangeCounter(), x->position(), x->lossyScale(), x->rotation(), x->localToWorldMatrix()};
        auto it = seen.find(x);
        if (it != seen.end() && it->second.count == now.count &&
            !(SameBits(it->second.position, now.position) && SameBits(it->second.scale, now.scale) &&
              SameBits(it->second.rotation, now.rotation) && SameBits(it->second.matrix, now.matrix)))
            return ::testing::AssertionFailure() << x->gameObject()->name() << " changed with its counter standing still";
        seen[x] = now;
        return ::testing::AssertionSuccess();
    };
    for (int step = 0; step < 4000; ++step) {
        Transform* t = all[pick(all.size())];
        switch (pick(9)) {
            case 0: t->SetLocalPosition(vec(10)); break;
            case 1: t->SetLocalRotation(Quaternion::Euler(vec(180))); break;
            case 2: t->SetLocalScale(scale()); break;
            case 3: t->SetPosition(vec(20)); break;
            case 4: t->SetRotation(Quaternion::Euler(vec(180))); break;
            case 5: t->Rotate(vec(45)); break;
            case 6: {
                // With twelve transforms this draws 0 to 13, and 12 and 13 mean no parent. The
                // draw may also hit t itself or one of its descendants; the walk would never end
                // if such a request closed a loop.
                const size_t p = pick(all.size() + 2);  // sometimes no parent
                t->SetParent(p < all.size() ? all[p] : nullptr, rng() & 1);
                break;
            }
            case 7:
                if (pick(8) == 0) t->DetachChildren();
                else t->SetLocalEulerAngles(vec(90));
                break;
            default:
                // One in nine steps gets here and one in six of those goes on, so about 74 of the
                // 4000 steps replace a branch.
                if (pick(6) == 0) {
                    // A branch replaced by a fresh object in its place.
                    std::vector<Transform*> gone;
                    // The branch is listed before it is destroyed, because its child lists can't
                    // be walked afterwards.
                    std::function<void(Transform*)> collect = [&](Transform* x) {
                        gone.push_back(x);
                        for (Transform* ch : x->children()) collect(ch);
                    };
                    collect(t);
                    // A new transform may be given the address of a destroyed one; an old entry
                    // left in the map would then be held against the wrong object.
                    for (Transform* x : gone) seen.erase(x);
                    Object::DestroyImmediate(t->gameObject());
                    // The destroyed pointers leave the pool before anything can pick them again,
                    // and the loop below refills it to twelve. A branch of three brings three new
                    // objects, all named after the same step.
                    std::erase_if(all, [&](Transform* x) { return std::count(gone.begin(), gone.end(), x) > 0; });
                    while (all.size() < 12) all.push_back(GameObject::Create("n" + std::to_string(step))->transform());
                }
                break;
        }
        // Between none and three reads per step, so several changes can pile up on a transform
        // before it is read.
        const size_t reads = pick(4);
        for (size_t r = 0; r < reads; ++r) ASSERT_TRUE(check(all[pick(all.size())])) << "step " << step;
        // A full sweep at 160 of the steps also catches a stale value that the random reads
        // happened to miss.
        if (step % 25 == 0)
            for (Transform* x : all) ASSERT_TRUE(check(x)) << "step " << step;
    }
}

}  // namespace
