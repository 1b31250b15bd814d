// The renderer base (manifests, visibility, property forwarding, attach
// nodes) and the GPU-skinned renderer with its queue manager.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AnimationFixture.h"
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace {

using namespace vaskor;
using animation::AnimationRendererBase;
using animation::GPUSkinnedAnimationManager;
using animation::GPUSkinnedAnimationMetadata;
using animation::GPUSkinnedAnimationRenderer;
using test::Clip;

int Id(const char* name) { return engine::Shader::PropertyToID(name); }

// MakeGpuUnit builds a unit but does not wake it. Tests change clip lists, attach data or device
// info first and then call Wake, because the manifest, queues and attach nodes are settled while
// waking.
class RendererTest : public test::AnimationTest {
protected:
    // A GPU-skinned unit with one part per name; each part has its own
    // renderer and material unless `shared` is given.
    struct GpuUnit {
        Unit u;
        GPUSkinnedAnimationRenderer* r = nullptr;
        std::vector<engine::MeshRenderer*> parts;
    };
    GpuUnit MakeGpuUnit(const std::string& name, const std::string& identity, std::vector<std::string> partNames,
                        engine::Material* shared = nullptr) {
        GpuUnit g;
        g.u = MakeUnit(name, identity, {{"run", "Run"}, {"idle", "Idle"}});
        g.r = g.u.model->AddComponent<GPUSkinnedAnimationRenderer>();
        // The two clips take up separate index ranges: Run's 10 frames are 120 to 129, Idle's 6
        // frames are 10 to 15. A step of 0.25 is exact in a float, so StepClock(0.25f) moves
        // exactly one frame.
        auto& md = g.r->AnimationMetadatas.emplace();
        md.BoneCount = 4;
        auto run = std::make_shared<GPUSkinnedAnimationMetadata>();
        run->AnimationName = "Run";
        run->TotalFrame = 10;
        run->FrameStep = 0.25f;
        run->StartIndex = 120;
        auto idle = std::make_shared<GPUSkinnedAnimationMetadata>();
        idle->AnimationName = "Idle";
        idle->TotalFrame = 6;
        idle->FrameStep = 0.25f;
        idle->StartIndex = 10;
        // The order matters to tests that call resize(1) on this list: they keep Run and lose
        // Idle.
        md.Metadatas = {run, idle};
        std::vector<engine::Renderer*> rs;
        for (auto& p : partNames) {
            auto* go = engine::GameObject::Create(p);
            go->transform()->SetParent(g.u.model->transform(), false);
            auto* mr = go->AddComponent<engine::MeshRenderer>();
            engine::Material* m = shared;
            // The shared_ptr made here is a temporary and the renderer gets a raw pointer, so the
            // material relies on KeepAsset to hold on to it.
            if (!m) m = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("vaskor/Unit")));
            mr->set_sharedMaterial(m);
            g.parts.push_back(mr);
            rs.push_back(mr);
        }
        g.r->SetRenderers(rs);
        g.u.player->AnimationRenderer = engine::Ref<AnimationRendererBase>(g.r);
        return g;
    }
    // Gives NaN when the block lacks the property. NaN equals nothing, so an EXPECT_EQ on a
    // missing value fails, and a test for absence has to use std::isnan.
    static float BlockFloat(engine::Renderer* r, const char* name) {
        engine::MaterialPropertyBlock b;
        r->GetPropertyBlock(b);
        return b.HasProperty(Id(name)) ? b.GetFloat(Id(name)) : NAN;
    }
};

TEST_F(RendererTest, OneManifestPerIdentityLivesAsLongAsItsRenderers) {
    auto a = MakeGpuUnit("A", "knight", {"Body"});
    auto b = MakeGpuUnit("B", "knight", {"Body"});
    b.r->AnimationMetadatas->Metadatas.resize(1);  // the first renderer decides the clips
    Wake(a.u);
    Wake(b.u);
    const auto* m = AnimationRendererBase::RegisteredManifest("knight");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ReferenceCount(), 2);
    EXPECT_EQ(a.r->Manifest(), b.r->Manifest());
    // B's own list was cut down to Run, yet it finds Idle with 6 frames, because it joined the
    // manifest that A registered when it woke first.
    EXPECT_EQ(b.r->GetAnimationFrameCount("Idle"), 6);
    b.r->Init("knight", 7);  // a repeated Init takes no second reference
    EXPECT_EQ(m->ReferenceCount(), 2);

    engine::Object::DestroyImmediate(a.u.root);
    // An ASSERT, because the next line reads through `m`, a raw pointer that is good only while
    // the identity stays registered. After B is destroyed it must not be used again.
    ASSERT_EQ(AnimationRendererBase::RegisteredManifest("knight"), m);
    EXPECT_EQ(m->ReferenceCount(), 1);
    engine::Object::DestroyImmediate(b.u.root);
    EXPECT_EQ(AnimationRendererBase::RegisteredManifest("knight"), nullptr);

    auto c = MakeGpuUnit("C", "knight", {"Body"});
    c.r->AnimationMetadatas->Metadatas.resize(1);
    Wake(c.u);
    // With both earlier renderers gone, C registers "knight" afresh from its own single clip. An
    // unknown clip gives -1 and a log line, not 0.
    EXPECT_EQ(c.r->GetAnimationFrameCount("Idle"), -1);  // the new first renderer's clip set
    EXPECT_TRUE(console_->Contains("C 动画 Idle 未找到!"));
    auto all = c.r->GetAllAnimationMetadata();
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 1u);
    EXPECT_EQ((*all)[0]->AnimationName, "Run");
}

TEST_F(RendererTest, SetAnimationManifestKeepsAnIdentityThatIsRegistered) {
    auto a = MakeGpuUnit("A", "dup", {"Body"});
    Wake(a.u);
    // Passing no clips for a registered identity would show up as an empty manifest if it replaced
    // the old one. The call only logs, and takes no extra reference.
    a.r->SetAnimationManifest("dup", std::nullopt);
    EXPECT_TRUE(console_->Contains("A 标识符 : dup 已经存在!"));
    EXPECT_TRUE(a.r->Manifest()->HasClips());
    EXPECT_EQ(a.r->Manifest()->ReferenceCount(), 1);
}

TEST_F(RendererTest, VisibleNeedsEveryRendererOnScreenAndTheForcedFlag) {
    auto* camGo = engine::GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<engine::Camera>();
    auto make = [&](const char* name, engine::Vector3 pos) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        return go->AddComponent<engine::MeshRenderer>();
    };
    auto* front = make("Front", {0, 0, 5});
    auto* front2 = make("Front2", {1, 0, 6});
    auto* behind = make("Behind", {0, 0, -5});
    // Visibility is read after this one render, so the three objects have to be in place before
    // it. "Behind" sits at z = -5, on the other side of the camera from the two that count as on
    // screen.
    cam->Render();

    struct Case {
        const char* name;
        // An absent list is its own case and is never visible, even when forced. A list with a
        // null entry is judged by the entries that remain.
        std::optional<std::vector<engine::Renderer*>> renderers;
        bool force;
        bool visible;
    };
    const Case cases[] = {
        {"no renderer list", std::nullopt, true, false},
        {"all on screen", std::vector<engine::Renderer*>{front, front2}, true, true},
        {"one off screen", std::vector<engine::Renderer*>{front, behind}, true, false},
        {"forced invisible", std::vector<engine::Renderer*>{front}, false, false},
        {"missing entries are skipped", std::vector<engine::Renderer*>{nullptr, front}, true, true},
    };
    auto* holder = engine::GameObject::Create("Holder");
    auto* r = holder->AddComponent<test::RecordingRenderer>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One renderer serves all cases, so both the list and the flag are set each time and
        // nothing carries over from the previous case.
        r->SetRenderers(c.renderers);
        r->ForceVisible = c.force;
        EXPECT_EQ(r->Visible(), c.visible);
    }
}

TEST_F(RendererTest, PropertySettersKeepEarlierBlockValuesOrChangeTheSharedMaterial) {
    auto* mat = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("vaskor/Unit")));
    auto a = MakeGpuUnit("A", "props", {"Body", "Cape"}, mat);
    auto b = MakeGpuUnit("B", "props", {"Body"}, mat);
    Wake(a.u);
    Wake(b.u);
    // The last argument picks the target: false writes each renderer's own property block, true
    // writes the shared material. _Flash and then _Team are set in separate calls, and both must
    // still be there, so the second write has to keep what the block already held.
    a.u.player->SetFloat("_Flash", 0.5f, false);
    a.u.player->SetColor("_Team", engine::Color(1, 0, 0, 1), false);
    for (auto* p : a.parts) {
        engine::MaterialPropertyBlock blk;
        p->GetPropertyBlock(blk);
        EXPECT_EQ(blk.GetFloat(Id("_Flash")), 0.5f);
        EXPECT_EQ(blk.GetColor(Id("_Team")), engine::Color(1, 0, 0, 1));
    }
    // B may well own a block, since waking writes frame values into it. Only the presence of
    // _Flash would mean that A's change leaked to B.
    EXPECT_FALSE(b.parts[0]->HasPropertyBlock() && !std::isnan(BlockFloat(b.parts[0], "_Flash")));
    EXPECT_FALSE(mat->HasProperty("_Flash"));

    // Uses the overload taking a property id, while the other calls here pass names. Both must
    // reach the same property, which is why the value is read back by name.
    b.u.player->SetColor(Id("_Tint"), engine::Color(0, 1, 0, 1), true);
    EXPECT_EQ(mat->GetColor("_Tint"), engine::Color(0, 1, 0, 1));  // every unit of the material

    console_->Clear();
    a.u.player->SetTexture("_AnimationTex", nullptr, false);
    EXPECT_TRUE(console_->Contains("A 动画纹理为空!!"));
}

TEST_F(RendererTest, OperationsABaseDoesNotReplaceFailWithoutChangingAnything) {
    auto* go = engine::GameObject::Create("Bare");
    auto* r = go->AddComponent<AnimationRendererBase>();
    r->SetAnimationManifest("bare", std::vector<animation::ClipRecord>{Clip("run", 12, 1 / 30.0f)});
    // Holding a shared_ptr keeps the manifest alive for the whole test, so the pointer comparisons
    // stay valid even if an operation were to unregister it. The reference count is read once as
    // the baseline for every case.
    const std::shared_ptr<animation::AnimationManifest> manifest = r->Manifest();
    ASSERT_NE(manifest, nullptr);
    const int32_t refs = manifest->ReferenceCount();
    struct Case {
        const char* op;
        std::function<void()> call;
        bool fails;
    };
    // Operations marked true must throw NotImplementedError; the other two return quietly. Release
    // on the base is one of the quiet ones, so it gives up neither the manifest nor its reference.
    const Case cases[] = {
        {"PlayAnimation", [&] { r->PlayAnimation("run", false); }, true},
        {"PlayAnimationFrame", [&] { r->PlayAnimationFrame(1); }, true},
        {"UpdateMaterialProperties", [&] { r->UpdateMaterialProperties(); }, true},
        {"GetCurrentAnimationMetadata", [&] { r->GetCurrentAnimationMetadata(); }, true},
        {"Release", [&] { r->Release(); }, false},
        {"SetPlaySpeed", [&] { r->SetPlaySpeed(2); }, false},
    };
    for (const Case& c : cases) {
        if (c.fails) EXPECT_THROW(c.call(), animation::NotImplementedError) << c.op;
        else c.call();
        EXPECT_EQ(r->Manifest(), manifest) << c.op;
        EXPECT_EQ(manifest->ReferenceCount(), refs) << c.op;
        EXPECT_EQ(AnimationRendererBase::RegisteredManifest("bare"), manifest.get()) << c.op;
        EXPECT_EQ(r->GetAnimationFrameCount("run"), 12) << c.op;
    }
}

TEST_F(RendererTest, AttachNodesFollowTheirRecordForTheCurrentClip) {
    auto attach = std::make_shared<animation::AttachManifest>();
    auto hand = std::make_shared<animation::AttachMetadata>();
    hand->AttachAlias = {"hand", "Bip/Hand"};
    animation::AttachAnimationMetadata run;
    run.AnimationName = "Run";
    // Three positions for a clip of ten frames, with y running 1, 2, 3, so the node's height tells
    // which record was applied and what happens once they run out.
    run.Positions = std::vector<engine::Vector3>{{0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
    hand->AnimationMetadatas = std::vector<animation::AttachAnimationMetadata>{run};
    auto head = std::make_shared<animation::AttachMetadata>();
    head->AttachAlias = {"head", "Head"};
    // Knows the clip but has neither positions nor rotations. This is reported as mismatched data,
    // and the node keeps its own place.
    head->AnimationMetadatas = std::vector<animation::AttachAnimationMetadata>{{"Run", std::nullopt, std::nullopt}};
    // The null entry in the middle must be passed over without stopping "head" behind it from
    // being handled.
    attach->AttachMetadatas = std::vector<std::shared_ptr<animation::AttachMetadata>>{hand, nullptr, head};

    auto g = MakeGpuUnit("Unit", "attach", {"Body"});
    g.r->startCutomInstanced = true;  // steps without a camera
    auto* headNode = engine::GameObject::Create("head");
    headNode->transform()->SetParent(g.u.model->transform(), false);
    headNode->transform()->SetLocalPosition({5, 5, 5});
    // Set before Wake, since the checks right after it already expect the nodes to be bound and
    // placed at frame 0.
    g.u.player->AttachManifestAsset = attach;
    Wake(g.u);
    EXPECT_TRUE(console_->Contains("head 位置数据不匹配!"));

    // "hand" had no node under the renderer: one was made, named by the alias.
    engine::Transform* handNode = g.r->transform()->Find("hand");
    ASSERT_NE(handNode, nullptr);
    EXPECT_EQ(handNode->localPosition().y, 1.0f);
    g.u.player->StepClock(0.25f);
    // One step of 0.25 moves Run from frame 0 to frame 1, so the second recorded position applies.
    EXPECT_EQ(handNode->localPosition().y, 2.0f);
    // A record without positions leaves the node's position alone.
    EXPECT_EQ(headNode->transform()->localPosition().x, 5.0f);

    auto* sword = engine::GameObject::Create("Sword");
    sword->transform()->SetPosition({0, 7, 0});
    g.u.player->Attach("hand", sword);
    EXPECT_EQ(sword->transform()->parent(), handNode);
    EXPECT_EQ(sword->transform()->position().y, 7.0f);  // world pose kept
    engine::Vector3 pos;
    engine::Quaternion rot;
    g.u.player->GetAttachPosition("hand", pos, rot);
    EXPECT_EQ(pos.y, 2.0f);

    g.u.player->StepClock(0.25f);
    g.u.player->StepClock(0.25f);  // frame 3: past the three recorded frames
    // The node holds the last recorded position when the frame number goes past the records.
    EXPECT_EQ(handNode->localPosition().y, 3.0f);

    // A clip the record does not know: the node goes back to the origin.
    console_->Clear();
    // The player's key "idle" maps to the clip "Idle", and the log line names the clip, not the
    // key.
    g.u.player->Play("idle");
    EXPECT_TRUE(console_->Contains("Unit 动画 Idle 未找到"));
    EXPECT_EQ(handNode->localPosition().y, 0.0f);

    g.u.player->Detach("hand", sword);
    EXPECT_EQ(sword->transform()->parent(), nullptr);
    g.u.player->Attach("nowhere", sword);
    EXPECT_TRUE(console_->Contains("Unit 挂载点 nowhere 未找到!"));
    g.u.player->GetAttachPosition("nowhere", pos, rot);
    // `pos` still held y = 2 from the successful query, so a zero here shows that the outputs are
    // written for an unknown attach point too.
    EXPECT_EQ(pos.y, 0.0f);
}

TEST_F(RendererTest, ModelPartsGetQueuesInOrderOfFirstRequest) {
    auto a = MakeGpuUnit("A", "q", {"Body", "Weapon"});
    auto b = MakeGpuUnit("B", "q", {"Body"});
    Wake(a.u);
    Wake(b.u);
    auto queue = [](engine::Renderer* r) { return static_cast<engine::Material*>(r->sharedMaterial())->renderQueue; };
    // Queues start at 2100 and go up by one for each new model part. B's "Body" has a source
    // material of its own but gets 2100 again, so the queue follows the part of the shared
    // identity, not the unit or the material.
    EXPECT_EQ(queue(a.parts[0]), 2100);
    EXPECT_EQ(queue(a.parts[1]), 2101);
    EXPECT_EQ(queue(b.parts[0]), 2100);
    EXPECT_TRUE(static_cast<engine::Material*>(a.parts[0]->sharedMaterial())->enableInstancing);
}

TEST_F(RendererTest, OpenGLES30DevicesGetQueue2000AndNoInstancing) {
    engine::DeviceInfo d = engine::SystemInfo::Get();
    d.graphicsDeviceVersion = "OpenGL ES 3.0 V@415.0";
    // The device has to be changed before the unit wakes, because queue and instancing are chosen
    // as its materials are set up.
    engine::SystemInfo::Set(d);
    auto a = MakeGpuUnit("A", "gles", {"Body", "Weapon"});
    Wake(a.u);
    for (auto* p : a.parts) {
        auto* m = static_cast<engine::Material*>(p->sharedMaterial());
        EXPECT_EQ(m->renderQueue, 2000);
        EXPECT_FALSE(m->enableInstancing);
    }
    auto& mgr = GPUSkinnedAnimationManager::Instance();
    // On this path no queue numbers are recorded at all: both parts share 2000 and the manager's
    // table stays empty.
    EXPECT_TRUE(mgr.MaterialQueue().empty());
    EXPECT_EQ(mgr.getMaterial(nullptr), nullptr);
    EXPECT_TRUE(console_->Contains("GPUSkinnedAnimationManager.getMaterial 源材质球为空!"));
}

TEST_F(RendererTest, FramesAreSentFromTheClipStartIntoEachRenderersBlock) {
    auto g = MakeGpuUnit("Unit", "frames", {"Body", "Weapon"});
    Wake(g.u);
    g.u.player->PlayFrame("run", 5);
    for (auto* p : g.parts) {
        // The block holds the index counted from the clip's start: Run begins at 120, so frame 5
        // is sent as 125.
        EXPECT_EQ(BlockFloat(p, "_FrameIndex"), 125.0f);
        EXPECT_EQ(BlockFloat(p, "_CurrentAniBlendWeight"), 1.0f);
    }
    // A frame beyond the clip is clamped into it before StartIndex is added.
    g.r->PlayAnimationFrame(99);
    // Frame 99 is cut to Run's last frame, 9, which gives 120 + 9 = 129. Below, -3 is raised to 0
    // and gives 120.
    EXPECT_EQ(BlockFloat(g.parts[0], "_FrameIndex"), 129.0f);
    g.r->PlayAnimationFrame(-3);
    EXPECT_EQ(BlockFloat(g.parts[0], "_FrameIndex"), 120.0f);

    g.u.player->SetParticleProperty(false, engine::Color(1, 1, 0, 1));
    // Off is sent as -1, not 0; on is sent as 1.
    EXPECT_EQ(BlockFloat(g.parts[0], "_ParticleOnOff"), -1.0f);
    g.u.player->UpdateMaterialProperties();
    EXPECT_EQ(BlockFloat(g.parts[1], "_NumPixelsPerFrame"), 12.0f);
}

TEST_F(RendererTest, AnInstancedUnitKeepsItsValuesOutOfTheBlocks) {
    auto g = MakeGpuUnit("Unit", "inst", {"Body"});
    Wake(g.u);
    // Set after Wake, so the block already holds frame 0 of Run as 120. From here on the values go
    // into the renderer's instanced properties, and the block's 120 goes stale.
    g.r->startCutomInstanced = true;
    g.u.player->PlayFrame("run", 5);
    EXPECT_EQ(g.r->_myInsatncedMatProp->_currFrameIndex, 125);
    EXPECT_EQ(g.r->_myInsatncedMatProp->_currFrameWeight, 1.0f);
    EXPECT_EQ(BlockFloat(g.parts[0], "_FrameIndex"), 120.0f);  // still the wake-up frame
    g.u.player->SetCurrentDissolution(0.3f);
    g.u.player->SetCurrentGrayIntensity(0.7f);
    g.u.player->SetParticleProperty(true, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(g.r->_myInsatncedMatProp->_dissolution, 0.3f);
    EXPECT_EQ(g.r->_myInsatncedMatProp->_grayInt, 0.7f);
    EXPECT_EQ(g.r->_myInsatncedMatProp->_particleOnOff, 1.0f);
    // NaN means the property was never written to the block, not that it was written with some
    // other value.
    EXPECT_TRUE(std::isnan(BlockFloat(g.parts[0], "_DissolutionFactor")));
    // The timeline forms always write the blocks.
    g.u.player->PlayCurrFrame_Timeline(7);
    // Frame 7 of Run is 120 + 7 = 127, and it replaces the stale 120 even though the unit is still
    // instanced.
    EXPECT_EQ(BlockFloat(g.parts[0], "_FrameIndex"), 127.0f);
}

TEST_F(RendererTest, TemplateClipRecordsOutsideTheCapsAreLeftOut) {
    auto* go = engine::GameObject::Create("Model");
    auto* r = go->AddComponent<GPUSkinnedAnimationRenderer>();
    // Only "ok" is usable. "late" has an ordinary count of 10, so it is the high start index that
    // puts it out of range. "huge" does not fit a 32-bit integer and is therefore reported as a
    // wrong type, not as out of range.
    nlohmann::json j = nlohmann::json::parse(R"({"AnimationMetadatas": {"BoneCount": 4, "Metadatas": [
        {"AnimationName": "ok", "TotalFrame": 6, "StartIndex": 4, "FrameStep": 0.25},
        {"AnimationName": "negative", "TotalFrame": -1},
        {"AnimationName": "late", "TotalFrame": 10, "StartIndex": 4194300},
        {"AnimationName": "huge", "TotalFrame": 5000000000},
        {"AnimationName": "badstep", "FrameStep": "fast"}]}})");
    r->ApplyTemplateData(j);
    ASSERT_TRUE(r->AnimationMetadatas.has_value());
    std::vector<std::string> names;
    for (auto& m : r->AnimationMetadatas->Metadatas) names.push_back(m->AnimationName);
    EXPECT_EQ(names, (std::vector<std::string>{"ok"}));
    EXPECT_TRUE(console_->Contains("Model clip negative has a frame count or start index out of range"));
    EXPECT_TRUE(console_->Contains("Model clip late has a frame count or start index out of range"));
    EXPECT_TRUE(console_->Contains("huge has a value of the wrong type"));
    EXPECT_TRUE(console_->Contains("badstep has a value of the wrong type"));
}

}  // namespace

namespace {

class AnimationUtilTest : public vaskor::test::AnimationTest {};

// The first answer is kept for good: the device reports support before the second call, yet the
// result stays false.
TEST_F(AnimationUtilTest, InstancingSupportIsAskedOnceAndCached) {
    engine::DeviceInfo d = engine::SystemInfo::Get();
    d.supportsInstancing = false;
    engine::SystemInfo::Set(d);
    auto& util = vaskor::animation::AnimationUtil::Instance();
    EXPECT_FALSE(util.SupportGPUInstancing());
    d.supportsInstancing = true;
    engine::SystemInfo::Set(d);
    EXPECT_FALSE(util.SupportGPUInstancing());
    // Two calls but one log line, so the second call did not query the device again.
    EXPECT_EQ(console_->Count("硬件不支持GPUInstancing"), 1u);
    // This text is not a substring of the message above, which has one more character in the
    // middle, so the check really does detect the positive message.
    EXPECT_FALSE(console_->Contains("硬件支持GPUInstancing"));
}

}  // namespace
