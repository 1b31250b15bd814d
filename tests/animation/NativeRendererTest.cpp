// The animator-driven renderer: its checks and their logs, plays that start
// the animator's state, the speed, the manifest built from its records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "AnimationFixture.h"
#include "animation/NativeAnimationRenderer.h"
#include "engine/Assets.h"
#include "engine/animator/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using namespace vaskor;
using animation::NativeAnimationRenderer;
using test::Clip;

// Lists four clips, while Make gives the renderer records for "run" and "idle" alone. That gap
// lets a test ask for "attack", which the controller has and the records lack.
std::shared_ptr<engine::AnimatorController> KnightController() {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* n : {"idle", "run", "attack", "die"}) c->animationClips.push_back({n, 1.0f, true, {}});
    return c;
}

class NativeRendererTest : public test::AnimationTest {
protected:
    void TearDown() override {
        // The fixture holds the material in a shared_ptr, which would otherwise live until the
        // fixture is destroyed, after the base teardown. Dropping it first keeps it from
        // outlasting that teardown.
        material_.reset();
        AnimationTest::TearDown();
    }
    // A unit whose "Model" carries a skinned mesh with a material, an
    // animator (with a controller unless told otherwise) and the renderer.
    struct Native {
        // `animator` stays null when Make is told to leave it out, so check it before use. The
        // pointers do not own anything; the components belong to the unit's model object.
        Unit unit;
        NativeAnimationRenderer* renderer = nullptr;
        engine::Animator* animator = nullptr;
    };
    Native Make(const std::string& identity, bool withAnimator = true, bool withController = true) {
        Native n;
        n.unit = MakeUnit("Knight", identity, {{"run", "run"}, {"idle", "idle"}});
        n.unit.player->AnimationType = animation::EAnimationType::NativeSkinnedAnimation;
        auto* smr = n.unit.model->AddComponent<engine::SkinnedMeshRenderer>();
        // Made once and reused by every unit of the same test. The renderer is handed a raw
        // pointer, so the fixture has to keep the owner.
        if (!material_) material_ = std::make_shared<engine::Material>("unit");
        smr->set_sharedMaterial(material_.get());
        if (withAnimator) {
            n.animator = n.unit.model->AddComponent<engine::Animator>();
            if (withController) n.animator->set_runtimeAnimatorController(KnightController());
        }
        n.renderer = n.unit.model->AddComponent<NativeAnimationRenderer>();
        // "run" appears twice on purpose, with 20 and then 5 frames, so a test can tell which of
        // two records with one name ends up in the manifest.
        n.renderer->AnimationMetadatas = std::vector<animation::ClipRecord>{Clip("run", 20, 1.0f / 30), Clip("idle", 30, 1.0f / 30),
                                                                          Clip("run", 5, 1.0f / 30)};
        n.renderer->SetRenderers(std::vector<engine::Renderer*>{smr});
        n.unit.player->AnimationRenderer = engine::Ref<animation::AnimationRendererBase>(n.renderer);
        // Has to come last: waking the unit runs the renderer's Init through the player, and Init
        // checks the animator, controller, records and renderer list set above.
        Wake(n.unit);
        return n;
    }
    std::shared_ptr<engine::Material> material_;
};

TEST_F(NativeRendererTest, PlayStartsTheAnimatorsStateAndSpeedGoesToTheAnimator) {
    Native n = Make("knight");
    ASSERT_NE(n.renderer->Manifest(), nullptr);
    EXPECT_EQ(n.renderer->Manifest()->Ordered().size(), 2u) << "the first record of a name wins";
    EXPECT_EQ(n.renderer->Manifest()->Find("run")->get()->TotalFrame, 20);
    // Capacity follows the controller's four clips, not the three records passed in or the two
    // that were kept.
    EXPECT_EQ(n.renderer->Manifest()->Capacity(), 4u) << "sized for the controller's clips";

    animation::ClipRecord r = n.renderer->PlayAnimation("run", true);
    ASSERT_NE(r, nullptr);
    // Compares the record handles themselves, so the current record must be the very one
    // PlayAnimation returned, not an equal copy.
    EXPECT_EQ(n.renderer->CurrentMetadata(), r);
    EXPECT_EQ(n.animator->currentStateName(), "run");

    n.renderer->SetPlaySpeed(0.5f);
    EXPECT_FLOAT_EQ(n.animator->speed(), 0.5f);
    n.unit.player->SetPlaySpeed(2);
    EXPECT_FLOAT_EQ(n.animator->speed(), 2) << "the player's speed reaches the animator";

    // Frame operations do nothing; the player plays through the renderer.
    n.renderer->PlayAnimationFrame(3);
    n.renderer->PlayBlendAnimationFrame(2);
    n.renderer->SetCurrentAnimtionWeight(0.5f);
    n.unit.player->Play("idle");
    EXPECT_EQ(n.animator->currentStateName(), "idle");
}

TEST_F(NativeRendererTest, AClipWithoutARecordLogsAndStartsNoState) {
    Native n = Make("knight");
    n.renderer->PlayAnimation("run", false);
    // Drops what the wake-up and the successful play logged, so the message checked below can only
    // come from the "attack" request.
    console_->Clear();
    EXPECT_EQ(n.renderer->PlayAnimation("attack", false), nullptr) << "the controller has it, the records do not";
    EXPECT_TRUE(console_->Contains("Knight 动画 attack 未找到!"));
    // A refused play leaves the animator in the state it was in, here the "run" started above,
    // instead of stopping or resetting it.
    EXPECT_EQ(n.animator->currentStateName(), "run");
}

TEST_F(NativeRendererTest, WithoutAnimatorOrControllerEveryOperationLogsAndDoesNothing) {
    struct Case {
        const char* what;
        bool animator;
        const char* message;
    };
    const Case cases[] = {{"no animator", false, "Knight Animator 组件为空!"},
                          {"no controller", true, "Knight AnimatorController 组件为空!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console_->Clear();
        // Each case gets its own identity, so the two units never meet under one manifest name.
        Native n = Make(std::string("bare-") + c.what, c.animator, false);
        EXPECT_TRUE(console_->Contains(c.message)) << "the player's Init";
        // Waking has already logged the message once. Without this clear the count below would be
        // five instead of four.
        console_->Clear();
        EXPECT_FALSE(n.renderer->Init("bare", 1));
        // A failed Init leaves the renderer without a manifest, though its clip records are set
        // and valid.
        EXPECT_EQ(n.renderer->Manifest(), nullptr);
        EXPECT_EQ(n.renderer->PlayAnimation("run", false), nullptr);
        n.unit.player->Play("run");
        n.renderer->SetPlaySpeed(0.5f);
        EXPECT_EQ(console_->Count(c.message), 4u) << "Init, both plays and the speed";
        // The animator without a controller keeps speed 1: the 0.5 asked for above is refused, not
        // stored for later.
        if (n.animator) EXPECT_FLOAT_EQ(n.animator->speed(), 1);
        engine::Object::DestroyImmediate(n.unit.root);
    }
}

TEST_F(NativeRendererTest, RendererEntriesAreChecked) {
    Native n = Make("knight");
    auto* plain = n.unit.model->AddComponent<engine::MeshRenderer>();
    auto* bareSkin = engine::GameObject::Create("Cape")->AddComponent<engine::SkinnedMeshRenderer>();
    // Three different faults in one list: a renderer that is not skinned, a null entry, and a
    // skinned one that has no material.
    n.renderer->SetRenderers(std::vector<engine::Renderer*>{plain, nullptr, bareSkin});
    console_->Clear();
    // Bad entries are logged one by one but do not make Init fail, unlike a missing animator or
    // controller.
    EXPECT_TRUE(n.renderer->Init("knight", 1));
    EXPECT_EQ(console_->Count("knight NativeAnimationRenderer 包含空的渲染器！"), 2u) << "a mesh renderer and an empty entry";
    EXPECT_TRUE(console_->Contains("Cape : Knight 材质球为空!!"));
    // No list at all is different from a list holding a null entry: the null entry is an error,
    // the absent list is accepted silently.
    n.renderer->SetRenderers(std::nullopt);
    console_->Clear();
    EXPECT_TRUE(n.renderer->Init("knight", 1));
    EXPECT_TRUE(console_->Texts(engine::LogType::Error).empty()) << "no list skips the checks";
}

}  // namespace

namespace {

TEST_F(NativeRendererTest, ClipRecordsFromTemplateDataAreChecked) {
    auto* r = engine::GameObject::Create("Model")->AddComponent<NativeAnimationRenderer>();
    // One good record and three bad ones: a frame count that is text, a count that is too large,
    // and an entry that is not an object. Each is dropped with its own log line, and the good one
    // survives wherever it stands.
    r->ApplyTemplateData(nlohmann::json::parse(R"({"AnimationMetadatas": [
        {"AnimationName": "run", "TotalFrame": 20, "Length": 0.667, "Loop": false},
        {"AnimationName": "bad", "TotalFrame": "many"},
        {"AnimationName": "huge", "TotalFrame": 100000000},
        "junk"]})"));
    ASSERT_TRUE(r->AnimationMetadatas.has_value());
    ASSERT_EQ(r->AnimationMetadatas->size(), 1u);
    EXPECT_EQ((*r->AnimationMetadatas)[0]->AnimationName, "run");
    EXPECT_FALSE((*r->AnimationMetadatas)[0]->Loop);
    EXPECT_EQ(console_->Count("a clip record is malformed; the clip is left out"), 3u);
}

}  // namespace
