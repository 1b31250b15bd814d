/*
 * Covers reference counting, object and array pools, singletons, a two-level dictionary and the
 * fow pool and singleton. The pools and singletons live as long as the process, so tests either
 * empty them first or compare against values recorded at the start, which lets them be repeated in
 * one process. Reuse is proved through addresses and resetting through values that were
 * deliberately dirtied. Tests that need scene objects run on the engine fixture and step it with
 * Frame so that destruction takes effect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

#include "core/CachePool.h"
#include "core/Countor.h"
#include "core/FowPool.h"
#include "core/MultiKeyDictionary.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::core;

class CountingCountor : public Countor {
public:
    int clears = 0;

protected:
    void Clear() override { ++clears; }
};

// The count goes 1, 0, -1, then up to 2, 1 and 0 again. Clear runs on each release that ends at
// zero or lower, so an unbalanced extra release clears a second time, and a counter that went
// negative needs additional references before it is alive again.
TEST(CountorTest, EveryReleaseAtOrBelowZeroClears) {
    CountingCountor c;
    EXPECT_EQ(c.ReferenceCount(), 0);
    EXPECT_FALSE(c.IsAlive());
    c.Reference();
    EXPECT_TRUE(c.IsAlive());
    EXPECT_TRUE(c.Release());
    EXPECT_EQ(c.clears, 1);
    EXPECT_TRUE(c.Release()) << "below zero still answers true";
    EXPECT_EQ(c.ReferenceCount(), -1);
    EXPECT_EQ(c.clears, 2) << "and clears again";
    c.Reference();
    c.Reference();
    c.Reference();  // back to 2
    EXPECT_FALSE(c.Release());
    EXPECT_EQ(c.clears, 2);
    EXPECT_TRUE(c.Release());
    EXPECT_EQ(c.clears, 3);
}

struct Pooled : ICache {
    int value = 0;
    void Reset() override { value = 0; }
};

TEST(CachePoolTest, HandsOutFreshObjectsAndResetsReturnedOnes) {
    auto& pool = CachePool::Instance();
    auto a = pool.GetCache<Pooled>();
    EXPECT_EQ(a->value, 0);
    a->value = 7;
    auto stillHeld = a;  // another holder
    pool.SetCache(a);
    EXPECT_EQ(stillHeld->value, 0) << "reset, and alive for the other holder";
    auto b = pool.GetCache<Pooled>();
    // stillHeld keeps the returned object alive, so the allocator cannot have recycled its
    // address; differing pointers prove that another object was handed out.
    EXPECT_NE(b.get(), stillHeld.get());
}

class PoolsTest : public vaskor::test::EngineTest {};

TEST_F(PoolsTest, NullHandBacksAreLogged) {
    CachePool::Instance().SetCache(nullptr);
    ArrayPool::Instance().SetArrayCache<int>(nullptr);
    EXPECT_TRUE(console_->Contains("Cache is null!"));
    EXPECT_TRUE(console_->Contains("Array is null!"));
}

TEST(ArrayPoolTest, ReusesOnlyExactLengthAndClearsValues) {
    auto& pool = ArrayPool::Instance();
    // Arrays left idle by earlier tests would otherwise make the address checks below depend on
    // run order.
    pool.Clear();
    auto six = pool.GetArray<int>(6);
    // Filled with nines so that the zeros found after reuse prove the pool cleared the values.
    std::fill(six.begin(), six.end(), 9);
    const int* data = six.data();
    // The pool takes over the vector's buffer through the pointer instead of copying it, which is
    // why the same address can come back later.
    pool.SetArrayCache(&six);
    auto five = pool.GetArray<int>(5);
    EXPECT_EQ(five.size(), 5u);
    EXPECT_NE(five.data(), data);
    auto again = pool.GetArray<int>(6);
    EXPECT_EQ(again.data(), data) << "the idle array comes back";
    for (int v : again) EXPECT_EQ(v, 0);
    // Idle arrays are kept per element type as well as per length, so a float request never
    // receives the int buffer.
    auto other = pool.GetArray<float>(6);
    EXPECT_NE(static_cast<const void*>(other.data()), static_cast<const void*>(data));
}

struct SlowCtor {
    static inline std::atomic<int> constructed{0};
    SlowCtor() {
        ++constructed;
        // Stretches the construction so that the other threads arrive while it is still running; a
        // missing lock would then show as a count above 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST(SingletonTest, ConcurrentFirstUseConstructsOnce) {
    // The instance lives for the process: start the type afresh, so a
    // repeated run sees a first use again.
    Singleton<SlowCtor>::DestroyInstance();
    SlowCtor::constructed = 0;
    SlowCtor* seen[8] = {};
    std::vector<std::thread> ts;
    // i is captured by value because the loop goes on changing it. Each thread writes only its own
    // slot, so the array needs no lock, and join makes the writes visible to the checks.
    for (int i = 0; i < 8; ++i) ts.emplace_back([&, i] { seen[i] = &Singleton<SlowCtor>::Instance(); });
    for (auto& t : ts) t.join();
    EXPECT_EQ(SlowCtor::constructed.load(), 1);
    for (auto* s : seen) EXPECT_EQ(s, seen[0]);
}

struct ThrowsOnce {
    static inline int attempts = 0;
    ThrowsOnce() {
        if (++attempts == 1) throw std::runtime_error("first try fails");
    }
};

TEST(SingletonTest, FailedConstructionLeavesNoInstanceAndRetries) {
    Singleton<ThrowsOnce>::DestroyInstance();
    // Set back so that the first construction throws on a repeated run too.
    ThrowsOnce::attempts = 0;
    EXPECT_THROW(Singleton<ThrowsOnce>::Instance(), std::runtime_error);
    EXPECT_FALSE(Singleton<ThrowsOnce>::HasInstance());
    EXPECT_NO_THROW(Singleton<ThrowsOnce>::Instance());
    EXPECT_EQ(ThrowsOnce::attempts, 2);
}

class Solo : public GameObjectSingleton<Solo> {
    ENGINE_CLASS("Test.Pools.Solo")
};
class Found : public GameObjectSingleton<Found> {
    ENGINE_CLASS("Test.Pools.Found")
};

TEST_F(PoolsTest, GameObjectSingletonFindsOrCreatesAndRemembersDestruction) {
    // The destroyed flag is never cleared in a process: only the first run
    // of this test can see it unset.
    static bool firstRun = true;
    // exchange hands back the old value and stores false, so this is true for the first run alone.
    const bool checkFlagUnset = std::exchange(firstRun, false);
    // getInstance only looks and may return null, whereas Instance creates the object when there
    // is none.
    EXPECT_EQ(Solo::getInstance(), nullptr);
    Solo* s = Solo::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "(singleton) Test.Pools.Solo");
    EXPECT_TRUE(s->gameObject()->dontDestroyOnLoad());
    EXPECT_EQ(Solo::Instance(), s);
    EXPECT_EQ(Solo::getInstance(), s);
    size_t objects = engine::Engine::AllGameObjects().size();

    // Survives the unload of the scene it was created from.
    engine::Scene* next = engine::Engine::CreateScene("Next");
    engine::Scene* first = engine::Engine::ActiveScene();
    // The other scene is made active before the unload, so the engine is not left without an
    // active scene.
    engine::Engine::SetActiveScene(next);
    engine::Engine::UnloadScene(first);
    EXPECT_EQ(Solo::getInstance(), s);

    if (checkFlagUnset) EXPECT_FALSE(Solo::IsDestroy());
    engine::Object::Destroy(s->gameObject());
    Frame();
    EXPECT_TRUE(Solo::IsDestroy());
    EXPECT_EQ(Solo::getInstance(), nullptr);
    Solo* again = Solo::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(Solo::IsDestroy()) << "never cleared";
    // The new singleton object takes the place of the destroyed one, so the total equals the count
    // taken when the first existed.
    EXPECT_EQ(engine::Engine::AllGameObjects().size(), objects);
}

TEST_F(PoolsTest, GameObjectSingletonPrefersAnExistingComponent) {
    // Found is a separate type from Solo, so the instance and destroyed flag left by the test
    // above play no part here.
    auto* go = engine::GameObject::Create("holder");
    Found* f = go->AddComponent<Found>();
    size_t objects = engine::Engine::AllGameObjects().size();
    EXPECT_EQ(Found::Instance(), f);
    EXPECT_EQ(engine::Engine::AllGameObjects().size(), objects);
}

TEST(MultiKeyDictionaryTest, IndexingAddsInnerMapContainsKeyDoesNot) {
    MultiKeyDictionary<std::string, int, int> d;
    EXPECT_FALSE(d.ContainsKey("a", 1));
    EXPECT_EQ(d.size(), 0u);
    // Indexing alone inserts an empty inner map: the size becomes 1 although no value is stored
    // yet.
    d["a"];
    EXPECT_EQ(d.size(), 1u);
    EXPECT_FALSE(d.ContainsKey("a", 1));
    d["a"][1] = 5;
    EXPECT_TRUE(d.ContainsKey("a", 1));
}

struct FowItem : fow::PooledClassObject {
    int inits = 0;
    void OnRelease() override {}
    void OnInit() override { ++inits; }
};

TEST(FowPoolTest, ReusesReleasedObjectsFirstInFirstOut) {
    // The pool and its request counter live for the process; a Get takes the
    // next request number.
    FowItem* a = fow::ClassObjPool<FowItem>::Get();
    const int first = a->usingSeq, inits = a->inits;
    EXPECT_GE(first, 1);
    EXPECT_GE(inits, 1);
    a->Release();
    EXPECT_EQ(a->usingSeq, 0);
    FowItem* b = fow::ClassObjPool<FowItem>::Get();
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->inits, inits + 1) << "a reused object is initialised again";
    // Release zeroed the number, but reuse draws a fresh one from the running counter: if the
    // first Get received 4, this one receives 5.
    EXPECT_EQ(b->usingSeq, first + 1);
    b->Release();
    // Drops the pools, so the next run does not meet idle objects from this one.
    fow::ClassObjPoolBase::Dispose();
    EXPECT_TRUE(fow::ClassObjPoolBase::instanceList().empty());
}

class FowBoard : public fow::MonoSingleton<FowBoard> {
    ENGINE_CLASS("Vaskor.Fow.FowBoard")
public:
    int inits = 0, disposes = 0;
    void Init() override { ++inits; }
    void Dispose() override { ++disposes; }
};

using FowMonoSingletonTest = vaskor::test::EngineTest;

TEST_F(FowMonoSingletonTest, MadeUnderBootFoundAgainAndDestroyedBySelf) {
    // Has to exist before the first instance call, which hangs the new object below it.
    engine::GameObject* boot = engine::GameObject::Create("Boot");
    FowBoard* b = FowBoard::instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject()->name(), "FowBoard") << "named without the namespace";
    EXPECT_EQ(b->gameObject()->transform()->parent(), boot->transform());
    EXPECT_EQ(b->inits, 1);
    EXPECT_EQ(FowBoard::instance(), b);

    b->DestroySelf();
    Frame();
    EXPECT_EQ(engine::GameObject::Find("FowBoard"), nullptr);

    // One that a scene already holds is the instance; a second claims nothing.
    auto* placed = engine::GameObject::Create("placed")->AddComponent<FowBoard>();
    auto* second = engine::GameObject::Create("second")->AddComponent<FowBoard>();
    EXPECT_EQ(FowBoard::instance(), placed);
    EXPECT_TRUE(placed->gameObject()->dontDestroyOnLoad());
    // Init runs for the second component too, although it is not the current instance.
    EXPECT_EQ(second->inits, 1);
    placed->DestroySelf();
    // Dispose is called within DestroySelf, before any frame has passed; the frame is needed only
    // for the object itself to go away.
    EXPECT_EQ(placed->disposes, 1);
    Frame();
    EXPECT_EQ(FowBoard::instance(), second) << "found again in the loaded scenes";
    second->DestroySelf();
    Frame();
}

}  // namespace
