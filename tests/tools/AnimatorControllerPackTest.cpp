// Animator controllers through the content-pack tool: a readable source
// becomes a bundle asset, a unit template names it, and the unit's animator
// plays its clips with the events reaching a behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "contentpack/ContentPack.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/animator/Animator.h"
#include "support/EngineFixture.h"

namespace {

namespace cp = vaskor::contentpack;
namespace fs = std::filesystem;
using namespace engine;

// Records the string parameter of each "Hit" event in arrival order, so a test can check both the
// order and that nothing fired twice.
class Hits : public MonoBehaviour {
public:
    std::vector<std::string> seen;
    Hits() {
        // The registered name must equal the functionName in the controller source. The callback
        // captures this, so it is valid only while the component lives.
        RegisterMethod("Hit", std::function<void(const std::string&)>([this](const std::string& s) { seen.push_back(s); }));
    }
};

class AnimatorControllerPack : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAnimatorComponents();
    }
    // Loaded bundles are reached through static calls rather than the fixture, so they are dropped
    // here to keep one test's bundles out of the next.
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
    }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before Run() reads it.
    void Write(const std::string& rel, const std::string& text) {
        auto p = dir_.path() / "src" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    cp::BuildResult Run() {
        cp::BuildOptions o;
        o.sourceDir = (dir_.path() / "src").string();
        o.outputDir = (dir_.path() / "out").string();
        return cp::Build(o);
    }
};

TEST_F(AnimatorControllerPack, AUnitPlaysAClipOfItsPackedControllerAndItsEventsReachABehaviour) {
    // The events are listed out of time order on purpose, 0.75 before 0.25; playback must still
    // deliver "first" before "second".
    Write("anim/Knight.controller.m3d", R"({"kind": "animator-controller",
        "clips": [{"name": "attack", "length": 1.0, "loop": false,
                   "events": [{"time": 0.75, "functionName": "Hit", "stringParameter": "second"},
                              {"time": 0.25, "functionName": "Hit", "stringParameter": "first"}]},
                  {"name": "idle", "length": 2.0}],
        "parameters": [{"name": "Base_FB", "defaultFloat": 1}]})");
    // The reference names the asset, which is the source path without its .m3d suffix. Speed 0.5
    // makes clip time run at half the frame time.
    Write("units/Knight.prefab.m3d", R"({"kind": "template", "name": "Knight",
        "components": [{"type": "Engine.Animator",
                        "data": {"speed": 0.5, "controller": {"$asset": "anim/Knight.controller"}}}]})");
    const cp::BuildResult r = Run();
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
    const auto units = std::find_if(r.bundles.begin(), r.bundles.end(),
                                    [](const cp::BundleFileInfo& b) { return b.name == "units.motor3d.bytes"; });
    ASSERT_NE(units, r.bundles.end());
    // The controller sits in another folder and so in another bundle; the $asset reference alone
    // must produce this dependency.
    EXPECT_EQ(units->dependencies, (std::vector<std::string>{"anim.motor3d.bytes"}));

    // The bundle holding the controller is loaded before the template that refers to it is
    // instantiated.
    ASSERT_NE(AssetBundle::LoadFromFile((dir_.path() / "out" / "anim.motor3d.bytes").string()), nullptr);
    AssetBundle* bundle = AssetBundle::LoadFromFile((dir_.path() / "out" / "units.motor3d.bytes").string());
    ASSERT_NE(bundle, nullptr);
    // Inside a bundle the asset is addressed as "Assets/" plus its source path without .m3d.
    auto* prefab = bundle->LoadAsset<Prefab>("Assets/units/Knight.prefab");
    ASSERT_NE(prefab, nullptr);
    GameObject* knight = prefab->Instantiate();
    ASSERT_NE(knight, nullptr);
    // The receiver is not part of the template, so it has to be added before Play() for the events
    // to find it.
    auto* hits = knight->AddComponent<Hits>();
    auto* animator = knight->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(animator->runtimeAnimatorController()->animationClips.size(), 2u);
    EXPECT_FLOAT_EQ(animator->GetFloat("Base_FB"), 1);

    animator->Play("attack");
    // Two frames of 0.3 at half speed reach 0.3 in the clip: past the event at 0.25, short of the
    // one at 0.75.
    Frames(2, 0.3);  // speed 0.5: at 0.3
    EXPECT_EQ(hits->seen, (std::vector<std::string>{"first"}));
    // Ten more frames add 1.5, for 1.8 in all against a length of 1.0. As the clip does not loop,
    // the time stops at 1.0 and neither event repeats.
    Frames(10, 0.3);  // runs to its end and stays there
    EXPECT_EQ(hits->seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_FLOAT_EQ(animator->stateTime(), 1.0f);
}

TEST_F(AnimatorControllerPack, AMalformedControllerSourceFailsTheBuildWithItsReason) {
    // "loop" holds text instead of a boolean. The message has to name the source file, the clip's
    // index and the field.
    Write("anim/Bad.controller.m3d", R"({"kind": "animator-controller", "clips": [{"name": "run", "loop": "yes"}]})");
    const cp::BuildResult r = Run();
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors.front().find("anim/Bad.controller.m3d: clip 0: \"loop\" is not true or false"), std::string::npos)
        << r.errors.front();
    // A failed build must not leave a bundle behind for the bad source.
    EXPECT_FALSE(fs::exists(dir_.path() / "out" / "anim.motor3d.bytes"));
}

}  // namespace
