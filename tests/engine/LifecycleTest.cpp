/*
 * Drives the engine frame by frame and compares the callbacks it makes with exact expected lists.
 * Tracer components append "tag:callback" to the vector that gTrace points to, which the
 * LifecycleTest fixture supplies anew for each test. Tests clear that trace after the setup they
 * don't care about, then run frames, toggle objects or quit, and check what was added. Other cases
 * cover handles, reparenting, tag lookups, the frame watch and the math types.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/AllocationCount.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Null means that nothing is recorded. It is a global because components have no link to the
// fixture that owns the vector.
std::vector<std::string>* gTrace = nullptr;

class Tracer : public MonoBehaviour {
    ENGINE_CLASS("Test.Tracer")
public:
    // AddComponent already runs Awake and OnEnable on an active object, so those two entries carry
    // the default "t" even when a test sets another tag straight after.
    std::string tag = "t";
    bool throwInUpdate = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Noted before the throw, so the trace still shows that the failing Update was entered.
        Note("Update");
        if (throwInUpdate) throw std::runtime_error("boom in update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* what) {
        if (gTrace) gTrace->push_back(tag + ":" + what);
    }
};

class LifecycleTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gTrace = &trace;
    }
    void TearDown() override {
        // The engine goes down while gTrace still points to a live vector, as callbacks made
        // during shutdown may write to it. Only then is the pointer cleared, before the fixture
        // and its trace are gone.
        EngineTest::TearDown();
        gTrace = nullptr;
    }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    Time::set_fixedDeltaTime(0.02f);
    auto* go = GameObject::Create("a");
    go->AddComponent<Tracer>();
    EXPECT_EQ(trace, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
    trace.clear();
    Frame(0.05);  // two fixed steps fit in 50 ms
    EXPECT_EQ(trace, (std::vector<std::string>{"t:Start", "t:FixedUpdate", "t:FixedUpdate", "t:Update", "t:LateUpdate"}));
    trace.clear();
    Object::Destroy(go);
    EXPECT_TRUE(trace.empty()) << "destroy waits for the end of the frame";
    // At most 10 ms are left over from the 50 ms frame, and 1 ms more stays below the 20 ms step,
    // so no FixedUpdate shows up. The object still gets its Update and LateUpdate before it is
    // destroyed.
    Frame(0.001);
    EXPECT_EQ(trace, (std::vector<std::string>{"t:Update", "t:LateUpdate", "t:OnDisable", "t:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    // The child is active itself, but its parent is not, and that alone holds back Awake, OnEnable
    // and Start. Activating the parent then runs Awake and OnEnable inside SetActive, without
    // waiting for a frame.
    child->AddComponent<Tracer>();
    Frame();
    EXPECT_TRUE(trace.empty());
    parent->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
    trace.clear();
    parent->SetActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"t:OnDisable"}));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    // A step of 100 seconds keeps FixedUpdate out of the short frames traced here.
    Time::set_fixedDeltaTime(100);
    auto* a = GameObject::Create("a")->AddComponent<Tracer>();
    a->tag = "a";
    a->throwInUpdate = true;
    auto* b = GameObject::Create("b")->AddComponent<Tracer>();
    b->tag = "b";
    // Gets Start and a first throwing Update out of the way. The second frame then shows that a
    // component which threw is still updated, and that it still gets its LateUpdate.
    Frame();
    trace.clear();
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
    EXPECT_TRUE(console_->Contains("boom in update"));
}

TEST_F(LifecycleTest, DestroyedObjectReadsAsGoneThroughHandles) {
    auto* go = GameObject::Create("x");
    auto* t = go->AddComponent<Tracer>();
    Ref<GameObject> hGo(go);
    Ref<Tracer> hT(t);
    // Both handles must be set before the destroy, or the checks for gone handles below would pass
    // without proving anything.
    ASSERT_TRUE(hGo && hT);
    Object::Destroy(go);
    Frame();
    EXPECT_FALSE(hGo);
    EXPECT_FALSE(hT);
    EXPECT_EQ(hT.get(), nullptr);
    EXPECT_EQ(GameObject::Find("x"), nullptr);
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveBehaviours) {
    GameObject::Create("a")->AddComponent<Tracer>();
    trace.clear();
    Engine::SetPaused(true);
    Engine::SetPaused(false);
    Engine::Quit();
    // Quit is told first, then the component is disabled and destroyed, all inside Engine::Quit()
    // with no frame run.
    EXPECT_EQ(trace, (std::vector<std::string>{"t:Pause(true)", "t:Pause(false)", "t:Quit", "t:OnDisable", "t:OnDestroy"}));
}

// Makes one more object while it is destroyed.
class Spawner : public MonoBehaviour {
    ENGINE_CLASS("Test.Spawner")
protected:
    void OnDestroy() override {
        if (gTrace) gTrace->push_back("spawn");
        GameObject::Create("late")->AddComponent<Tracer>()->tag = "late";
    }
};

TEST_F(LifecycleTest, QuitDestroysNewestFirstAndTakesObjectsMadeOnTheWay) {
    auto* root = GameObject::Create("root");
    root->AddComponent<Tracer>()->tag = "root";
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    child->AddComponent<Tracer>()->tag = "child";
    GameObject::Create("spawner")->AddComponent<Spawner>();
    GameObject::Create("last")->AddComponent<Tracer>()->tag = "last";
    Ref<GameObject> hRoot(root);
    trace.clear();
    Engine::Quit();
    std::vector<std::string> destroys;
    // Only the destroy order matters here, so the enable, disable and quit entries are left out.
    for (auto& t : trace)
        if (t.ends_with("OnDestroy") || t == "spawn") destroys.push_back(t);
    // Creation order was root, child, spawner, last, and it is undone backwards. The object that
    // the spawner makes on the way comes after all of them, so Quit has to look again for new
    // objects instead of working from one fixed list.
    EXPECT_EQ(destroys, (std::vector<std::string>{"last:OnDestroy", "spawn", "child:OnDestroy", "root:OnDestroy",
                                                  "late:OnDestroy"}));
    EXPECT_FALSE(hRoot);
}

// Hides and shows itself from its own callbacks, a level deeper each time.
class Toggler : public MonoBehaviour {
    ENGINE_CLASS("Test.Toggler")
public:
    GameObject* other = nullptr;

protected:
    void OnEnable() override {
        // Null while AddComponent runs the first OnEnable, because the test sets it afterwards.
        // From then on each showing of the root flips the other object, which nests one SetActive
        // inside another.
        if (other) other->SetActive(!other->activeSelf());
    }
};

TEST_F(LifecycleTest, ShowingAndHidingATreeAllocatesNothingOnceWarm) {
    auto* root = GameObject::Create("root");
    auto* other = GameObject::Create("other");
    other->AddComponent<Tracer>();
    for (int i = 0; i < 4; ++i) {
        auto* c = GameObject::Create("c" + std::to_string(i));
        c->transform()->SetParent(root->transform());
        c->AddComponent<Tracer>();
    }
    root->AddComponent<Toggler>()->other = other;
    // Note() builds strings and grows the vector, which would be counted as allocations.
    gTrace = nullptr;
    // Three rounds flip the other object to hidden, shown and hidden again, so both directions
    // have run before counting starts.
    for (int i = 0; i < 3; ++i) {
        root->SetActive(false);
        root->SetActive(true);
    }
    // Counting starts here, so anything that allocates in the loop below, a text or a growing
    // list, fails the test.
    vaskor::test::AllocationCount count;
    for (int i = 0; i < 50; ++i) {
        root->SetActive(false);
        root->SetActive(true);
    }
    EXPECT_EQ(count.Stop(), 0);
    EXPECT_TRUE(root->transform()->GetChild(3)->gameObject()->activeInHierarchy());
}

TEST_F(LifecycleTest, LowMemoryListenersAreCalled) {
    int calls = 0;
    uint64_t id = Application::AddLowMemoryListener([&] { ++calls; });
    Engine::RaiseLowMemory();
    // Removal needs the id that adding returned. The second raise then finds no listener, which
    // leaves the count at 1.
    Application::RemoveLowMemoryListener(id);
    Engine::RaiseLowMemory();
    EXPECT_EQ(calls, 1);
}

TEST_F(LifecycleTest, HierarchyKeepsWorldPoseOnReparent) {
    auto* p = GameObject::Create("p");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* c = GameObject::Create("c");
    c->transform()->SetPosition({10, 0, 5});
    // With true the world pose is kept and the local one is worked out. The offset from the parent
    // is (0, 0, 5), undoing the 90 degree turn about y gives (-5, 0, 0), and dividing by the scale
    // of 2 gives (-2.5, 0, 0).
    c->transform()->SetParent(p->transform(), true);
    EXPECT_TRUE(Approximately(c->transform()->position(), {10, 0, 5}, 1e-4f));
    EXPECT_TRUE(Approximately(c->transform()->localPosition(), {-2.5f, 0, 0}, 1e-4f));
    EXPECT_EQ(p->transform()->Find("c"), c->transform());
    EXPECT_EQ(GameObject::Find("p/c"), c);
    // With false the local values are kept instead, so without a parent (-2.5, 0, 0) becomes the
    // world position.
    c->transform()->SetParent(nullptr, false);
    EXPECT_TRUE(Approximately(c->transform()->position(), {-2.5f, 0, 0}, 1e-4f));
}

TEST_F(LifecycleTest, TagLookupsTellAnUndefinedTagFromNoObjects) {
    // Set before Restart(), so that the engine comes up with this tag defined.
    tags_ = {"FluidMask"};
    Restart();
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* hidden = GameObject::Create("hidden");
    a->set_tag("FluidMask");
    b->set_tag("FluidMask");
    hidden->set_tag("FluidMask");
    hidden->SetActive(false);

    auto found = GameObject::FindGameObjectsWithTag("FluidMask");
    ASSERT_TRUE(found);
    // The hidden object carries the tag too but is not found.
    EXPECT_EQ(*found, (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(GameObject::FindWithTag("FluidMask"), a);

    auto none = GameObject::FindGameObjectsWithTag("Player");  // built in, nobody carries it
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);

    // An undefined tag yields no list at all, while a defined tag that nobody carries yields an
    // empty one. FindWithTag returns null for both and can't tell them apart.
    EXPECT_FALSE(GameObject::FindGameObjectsWithTag("FluidObstacle"));
    EXPECT_EQ(GameObject::FindWithTag("FluidObstacle"), nullptr);
}

// The frame watch hears each frame begin and end; one set during a frame
// takes the frame over from there.
TEST_F(LifecycleTest, TheFrameWatchSeesEachFrameBeginAndEnd) {
    struct Watch final : IFrameWatch {
        std::string tag;
        std::vector<std::string>* trace;
        void FrameBegins(int frame) override { trace->push_back(tag + ":begin " + std::to_string(frame)); }
        void FrameEnds() override { trace->push_back(tag + ":end"); }
    } a, b;
    // Declared after a and b, so it is destroyed first and takes the watch away before the objects
    // it points to are gone, even when the test ends early.
    struct Clear {
        ~Clear() { Engine::SetFrameWatch(nullptr); }
    } clear;
    a.tag = "a", a.trace = &trace;
    b.tag = "b", b.trace = &trace;
    auto* go = GameObject::Create("g");
    Frame();
    Engine::SetFrameWatch(&a);
    const int first = Time::frameCount() + 1;
    Frame();
    Frame();
    struct Swap final : MonoBehaviour {
        IFrameWatch* to = nullptr;
        void Update() override {
            // The exchange clears the target as it is used, so the swap happens in one Update
            // only.
            if (to) Engine::SetFrameWatch(std::exchange(to, nullptr));
        }
    };
    go->AddComponent<Swap>()->to = &b;
    Frame();
    Engine::SetFrameWatch(nullptr);
    Frame();
    const std::string f = std::to_string(first), g = std::to_string(first + 1), h = std::to_string(first + 2);
    // In the third frame the swap ends the frame for a and begins it for b under the same number,
    // so each begin still has its end. The frames before the watch was set and after it was
    // cleared leave no entries.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:begin " + f, "a:end", "a:begin " + g, "a:end", "a:begin " + h,
                                               "a:end", "b:begin " + h, "b:end"}));
    EXPECT_EQ(Engine::frameWatch(), nullptr);
}

TEST(MathTest, EulerRoundTripAndTexts) {
    Quaternion q = Quaternion::Euler(30, 45, 60);
    Vector3 e = q.EulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
    // One decimal is printed and rounded, so 2.26 becomes 2.3.
    EXPECT_EQ(Vector3(1, 2.26f, -3).ToString(), "(1.0, 2.3, -3.0)");
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4});
    // A point sent through the matrix and back through its inverse must return to itself, here
    // with a turn and an uneven scale together.
    Vector3 p = m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({5, 6, 7}));
    EXPECT_TRUE(Approximately(p, {5, 6, 7}, 1e-3f));
}

}  // namespace
