// The shared material pool and the baked-mesh renderer: units of one origin
// material share copies by value set; frames swap each named part's mesh.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/MaterialPropertyContainerBuffers.h"
#include "animation/MeshAnimationManager.h"
#include "animation/MeshAnimationRenderer.h"
#include "animation/lua_animation.h"
#include "engine/lua/Lua.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "script/LuaBinder.h"

namespace {

using namespace vaskor;
using animation::MaterialPropertyContainer;
using animation::MeshAnimationManager;

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

engine::Material* NewMaterial() {
    auto* m = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("vaskor/Baked")));
    m->SetColor("_Color", engine::Color::white());
    return m;
}

class MeshAnimationTest : public test::AnimationTest {
protected:
    void TearDown() override {
        MeshAnimationManager::DestroyInstance();
        AnimationTest::TearDown();
    }
    static MeshAnimationManager& Pool() { return MeshAnimationManager::Instance(); }
    int Colour() const { return engine::Shader::PropertyToID("_Color"); }
    int Fade() const { return engine::Shader::PropertyToID("_Fade"); }
};

// --- the pool

TEST_F(MeshAnimationTest, UnitsOfOneOriginShareACopyPerSetOfValues) {
    engine::Material* origin = NewMaterial();
    const int o = origin->GetInstanceID();
    auto get = [&](int renderer, int id, auto v, MaterialPropertyContainer* cur) {
        return Pool().GetMaterialPropertyContainer(o, renderer, id, v, origin, cur);
    };

    // Two units setting the same colour: one container, one copy.
    MaterialPropertyContainer* redA = get(1, Colour(), kRed, nullptr);
    MaterialPropertyContainer* redB = get(2, Colour(), kRed, nullptr);
    ASSERT_NE(redA, nullptr);
    EXPECT_EQ(redA, redB);
    engine::Material* redCopy = redA->GetMaterial();
    ASSERT_NE(redCopy, nullptr);
    EXPECT_NE(redCopy, origin);
    EXPECT_EQ(redB->GetMaterial(), redCopy);
    EXPECT_EQ(redCopy->GetColor(Colour()), kRed);
    EXPECT_EQ(origin->GetColor(Colour()), engine::Color::white());

    // Colour then a float on unit 1: a copy with both; the red container stays.
    MaterialPropertyContainer* redFaded = get(1, Fade(), 0.5f, redA);
    ASSERT_NE(redFaded, redA);
    engine::Material* both = redFaded->GetMaterial();
    EXPECT_EQ(both->GetColor(Colour()), kRed);
    EXPECT_EQ(both->GetFloat(Fade()), 0.5f);
    EXPECT_EQ(get(3, Colour(), kRed, nullptr), redA);
    EXPECT_FALSE(redA->GetMaterial()->HasProperty("_Fade"));

    // Only the very same set matches: a unit that sets only the float does
    // not get the red one's container (it would draw red).
    MaterialPropertyContainer* faded = get(4, Fade(), 0.5f, nullptr);
    ASSERT_NE(faded, redFaded);
    EXPECT_EQ(faded->GetMaterial()->GetColor(Colour()), engine::Color::white());
    // ... and the red unit that adds the float finds its set again.
    EXPECT_EQ(get(2, Fade(), 0.5f, redA), redFaded);

    // Values are keyed by their bits: NaN finds itself, -0.0 is not 0.0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(get(1, Fade(), nan, nullptr), get(2, Fade(), nan, nullptr));
    EXPECT_NE(get(1, Fade(), -0.0f, nullptr), get(1, Fade(), 0.0f, nullptr));

    // A copy is written again only after its container changed.
    redCopy->SetColor(Colour(), kBlue);
    EXPECT_EQ(redA->GetMaterial()->GetColor(Colour()), kBlue);
}

TEST_F(MeshAnimationTest, ASharedSetChangesTheCopyOfEveryUnitInTheContainer) {
    engine::Material* origin = NewMaterial();
    const int o = origin->GetInstanceID();
    MaterialPropertyContainer* red = Pool().GetMaterialPropertyContainer(o, 1, Colour(), kRed, origin, nullptr);
    ASSERT_EQ(Pool().GetMaterialPropertyContainer(o, 2, Colour(), kRed, origin, nullptr), red);
    red->GetMaterial();

    EXPECT_EQ(Pool().ModifyMaterialPropertyContainer(o, 1, Colour(), kBlue, red), red);
    EXPECT_EQ(red->GetMaterial()->GetColor(Colour()), kBlue);
    // The container now holds blue: a unit asking for blue gets it.
    EXPECT_EQ(Pool().GetMaterialPropertyContainer(o, 3, Colour(), kBlue, origin, nullptr), red);

    // Without a usable container nothing changes.
    EXPECT_EQ(Pool().ModifyMaterialPropertyContainer(o, 1, Colour(), kRed, nullptr), nullptr);
    EXPECT_TRUE(console_->Contains("Current container is null!"));
    EXPECT_EQ(Pool().ModifyMaterialPropertyContainer(o, 1, Fade(), 0.5f, red), nullptr);
    EXPECT_TRUE(console_->Contains("Container list not found!"));
    EXPECT_EQ(red->GetMaterial()->GetColor(Colour()), kBlue);
}

TEST_F(MeshAnimationTest, TheLastRendererOfAnOriginDestroysEveryCopy) {
    engine::Material* origin = NewMaterial();
    const int o = origin->GetInstanceID();
    engine::Material* a = Pool().GetMaterialPropertyContainer(o, 1, Colour(), kRed, origin, nullptr)->GetMaterial();
    engine::Material* b = Pool().GetMaterialPropertyContainer(o, 2, Colour(), kBlue, origin, nullptr)->GetMaterial();
    engine::Ref<engine::Material> ra(a), rb(b);

    Pool().Remove(o, 1);
    Pool().Remove(o, 1);  // counted once
    Frame();
    EXPECT_TRUE(ra && rb);
    ASSERT_NE(Pool().Buffers(o), nullptr);

    Pool().Remove(o, 2);
    EXPECT_EQ(Pool().Buffers(o), nullptr);
    Frame();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(origin != nullptr && !origin->IsDestroyed());
    Pool().Remove(o, 2);  // nothing left to release

    // An origin and copy pair destroys its copy at once.
    engine::Ref<engine::Material> pairCopy(engine::Material::CreateCopy(*origin));
    animation::MaterialContainer pair(origin, pairCopy.get());
    pair.Reference();
    EXPECT_TRUE(pair.Release());
    EXPECT_FALSE(pairCopy);
    // A release past zero clears again, and the second clear has nothing
    // left to destroy: the origin stays.
    EXPECT_TRUE(pair.Release());
    EXPECT_EQ(pair.ReferenceCount(), -1);
    EXPECT_EQ(pair.Mat.get(), nullptr);
    EXPECT_TRUE(origin != nullptr && !origin->IsDestroyed());
    EXPECT_EQ(pair.OriginMat.get(), origin);
}

TEST_F(MeshAnimationTest, AContainerRefusesAValueOfAnotherTypeForItsUnit) {
    animation::MaterialPropertyContainer c(nullptr);
    c.SetValue(7, 0.5f);
    EXPECT_EQ(c.Dirty, core::EDirtyType::Add);
    c.SetValue(7, kRed);
    EXPECT_TRUE(console_->Contains("7 单元重写失败!"));
    EXPECT_EQ(c.GetValue<float>(7), 0.5f);
    EXPECT_EQ(c.GetValue<engine::Color>(7), engine::Color{});
    ASSERT_TRUE(c.GetAllPropertyBase());
    EXPECT_EQ(c.GetAllPropertyBase()->size(), 1u);
    EXPECT_EQ(c.GetMaterial(), nullptr);  // no origin to copy
}

// --- the renderer

// A unit root with a model of two parts, "Body" and "Head", each with a mesh
// filter and a mesh renderer over one origin material; clip "run" of
// `frames` frames carries a mesh per frame for Body, `headFrames` for Head,
// and a part "Tail" the model lacks.
struct BakedUnit {
    engine::GameObject* root = nullptr;
    animation::MeshAnimationRenderer* renderer = nullptr;
    engine::MeshFilter* body = nullptr;
    engine::MeshFilter* head = nullptr;
    std::vector<engine::Mesh*> bodyMeshes, headMeshes;
};

engine::Mesh* NewMesh(const std::string& name) {
    auto* m = static_cast<engine::Mesh*>(engine::KeepAsset(std::make_shared<engine::Mesh>()));
    m->set_name(name);
    return m;
}

std::shared_ptr<animation::MeshAnimationMetadata> RunClip(BakedUnit& u, int frames, int headFrames) {
    auto clip = std::make_shared<animation::MeshAnimationMetadata>();
    clip->AnimationName = "run";
    clip->TotalFrame = frames;
    clip->FrameStep = 0.25f;
    animation::MeshAnimationMeshMetadata body{"Body", {}}, head{"Head", {}}, tail{"Tail", {}};
    for (int f = 0; f < frames; ++f) {
        u.bodyMeshes.push_back(NewMesh("body " + std::to_string(f)));
        body.BakedMeshs.emplace_back(u.bodyMeshes.back());
        tail.BakedMeshs.emplace_back(NewMesh("tail"));
    }
    for (int f = 0; f < headFrames; ++f) {
        u.headMeshes.push_back(NewMesh("head " + std::to_string(f)));
        head.BakedMeshs.emplace_back(u.headMeshes.back());
    }
    clip->BakedMeshs = {body, head, tail};
    return clip;
}

BakedUnit MakeBakedUnit(const std::string& name, engine::Material* origin, int frames = 30, int headFrames = 30,
                        engine::GameObject* root = nullptr) {
    BakedUnit u;
    u.root = root ? root : engine::GameObject::Create(name);
    auto* model = engine::GameObject::Create("Model");
    model->transform()->SetParent(u.root->transform(), false);
    std::vector<engine::Renderer*> renderers;
    for (const char* part : {"Body", "Head"}) {
        auto* go = engine::GameObject::Create(part);
        go->transform()->SetParent(model->transform(), false);
        auto* filter = go->AddComponent<engine::MeshFilter>();
        auto* mr = go->AddComponent<engine::MeshRenderer>();
        mr->set_sharedMaterial(origin);
        renderers.push_back(mr);
        (std::string(part) == "Body" ? u.body : u.head) = filter;
    }
    u.renderer = model->AddComponent<animation::MeshAnimationRenderer>();
    u.renderer->SetRenderers(renderers);
    u.renderer->AnimationMetadatas.emplace();
    u.renderer->AnimationMetadatas->push_back(RunClip(u, frames, headFrames));
    return u;
}

TEST_F(MeshAnimationTest, FramesGiveEachNamedPartItsMesh) {
    BakedUnit u = MakeBakedUnit("Knight", NewMaterial(), 30, 10);
    ASSERT_TRUE(u.renderer->Init("baked", 100));
    EXPECT_EQ(u.renderer->NodeCount(), 2u);

    u.renderer->PlayAnimationFrame(3);  // no clip yet
    EXPECT_TRUE(console_->Contains("Model current animation metadata is null!"));
    ASSERT_NE(u.renderer->PlayAnimation("run", false), nullptr);
    EXPECT_EQ(u.renderer->PlayAnimation("walk", false), nullptr);
    EXPECT_EQ(u.renderer->GetCurrentAnimationMetadata()->AnimationName, "run");

    u.renderer->PlayAnimationFrame(3);
    EXPECT_EQ(u.body->sharedMesh(), u.bodyMeshes[3]);
    EXPECT_EQ(u.head->sharedMesh(), u.headMeshes[3]);
    // Head has ten meshes: past them it keeps the last one it was given.
    u.renderer->PlayAnimationFrame(12);
    EXPECT_EQ(u.body->sharedMesh(), u.bodyMeshes[12]);
    EXPECT_EQ(u.head->sharedMesh(), u.headMeshes[3]);
    // Frame 40 of a 30-frame clip shows the last frame.
    u.renderer->PlayAnimationFrame(40);
    EXPECT_TRUE(console_->Contains("Model frame : 40 out of run length : 30"));
    EXPECT_EQ(u.body->sharedMesh(), u.bodyMeshes[29]);
}

TEST_F(MeshAnimationTest, SharedAndOwnValuesFollowTheContainerState) {
    engine::Material* origin = NewMaterial();
    BakedUnit a = MakeBakedUnit("A", origin), b = MakeBakedUnit("B", origin);
    ASSERT_TRUE(a.renderer->Init("baked", 1));
    ASSERT_TRUE(b.renderer->Init("baked", 2));
    auto material = [](engine::MeshFilter* f) {
        return static_cast<engine::Material*>(f->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial());
    };

    // A shared set on a fresh unit writes the origin material: B changes too.
    a.renderer->SetColor(Colour(), kRed, true);
    EXPECT_EQ(origin->GetColor(Colour()), kRed);
    EXPECT_EQ(material(b.body), origin);
    EXPECT_EQ(MeshAnimationManager::Instance().Buffers(origin->GetInstanceID()), nullptr);

    // After its own set A draws with a copy; the same shared call now
    // changes only that copy.
    a.renderer->SetFloat(Fade(), 0.5f, false);
    engine::Material* copy = material(a.body);
    ASSERT_NE(copy, origin);
    EXPECT_EQ(material(a.head), copy);  // both parts: one value set, one copy
    a.renderer->SetColor(Colour(), kBlue, true);
    // A's container holds no colour yet: the shared set cannot change it.
    EXPECT_TRUE(console_->Contains("Container list not found!"));
    a.renderer->SetColor(Colour(), kBlue, false);
    a.renderer->SetColor(Colour(), kRed, true);
    EXPECT_EQ(material(a.body)->GetColor(Colour()), kRed);
    EXPECT_EQ(material(a.body)->GetFloat(Fade()), 0.5f);
    origin->SetColor(Colour(), engine::Color::white());
    a.renderer->SetColor(Colour(), kBlue, true);
    EXPECT_EQ(origin->GetColor(Colour()), engine::Color::white());
    EXPECT_EQ(material(a.body)->GetColor(Colour()), kBlue);
    a.renderer->SetTexture(Colour(), nullptr, false);  // a missing texture changes nothing
    EXPECT_EQ(material(a.body)->GetColor(Colour()), kBlue);

    // B joins A's set: same copy. Releasing A keeps it; releasing B ends it.
    b.renderer->SetFloat(Fade(), 0.5f, false);
    b.renderer->SetColor(Colour(), kBlue, false);
    EXPECT_EQ(material(b.body), material(a.body));
    engine::Ref<engine::Material> kept(material(a.body));
    a.renderer->Release();
    Frame();
    EXPECT_TRUE(kept);
    b.renderer->Release();
    Frame();
    EXPECT_FALSE(kept);
}

TEST_F(MeshAnimationTest, RenderersThatAreNotMeshRenderersOrLackAFilterAreHandled) {
    engine::Material* origin = NewMaterial();
    BakedUnit u = MakeBakedUnit("U", origin);
    // A skinned renderer in the list, and Head without its filter.
    auto* skinnedGo = engine::GameObject::Create("Skin");
    auto* skinned = skinnedGo->AddComponent<engine::SkinnedMeshRenderer>();
    auto* headRenderer = u.head->gameObject()->GetComponent<engine::MeshRenderer>();
    engine::Object::DestroyImmediate(u.head);
    u.renderer->SetRenderers(std::vector<engine::Renderer*>{
        skinned, u.body->gameObject()->GetComponent<engine::MeshRenderer>(), headRenderer});
    ASSERT_TRUE(u.renderer->Init("mixed", 5));
    EXPECT_TRUE(console_->Contains("mixed MeshAnimationRenderer 包含空的渲染器"));
    EXPECT_TRUE(console_->Contains("Head meshFilter is null!"));
    EXPECT_EQ(u.renderer->NodeCount(), 2u);
    u.renderer->PlayAnimation("run", false);
    u.renderer->PlayAnimationFrame(2);
    EXPECT_EQ(u.body->sharedMesh(), u.bodyMeshes[2]);

    auto* empty = engine::GameObject::Create("Empty")->AddComponent<animation::MeshAnimationRenderer>();
    EXPECT_FALSE(empty->Init("none", 6));
    empty->SetRenderers(std::vector<engine::Renderer*>{});
    EXPECT_FALSE(empty->Init("none", 6));
    EXPECT_EQ(console_->Count("Empty meshRenderer is null!"), 2u);
}

TEST_F(MeshAnimationTest, TemplateRecordsAreCheckedBeforeUse) {
    auto* r = engine::GameObject::Create("Baked")->AddComponent<animation::MeshAnimationRenderer>();
    r->ApplyTemplateData(nlohmann::json::parse(R"({"AnimationMetadatas": [
        {"AnimationName": "idle", "TotalFrame": 2, "FrameStep": 0.5,
         "BakedMeshs": [{"NodeName": "Body", "BakedMeshs": [{"$asset": "none"}, {"$asset": "none"}]}]},
        {"AnimationName": "long", "TotalFrame": 1, "BakedMeshs": [{"NodeName": "Body", "BakedMeshs": [{}, {}]}]},
        {"AnimationName": "huge", "TotalFrame": 100000000},
        {"AnimationName": 3}]})"));
    ASSERT_TRUE(r->AnimationMetadatas);
    ASSERT_EQ(r->AnimationMetadatas->size(), 1u);
    const auto& idle = *r->AnimationMetadatas->front();
    EXPECT_EQ(idle.AnimationName, "idle");
    ASSERT_EQ(idle.BakedMeshs.size(), 1u);
    EXPECT_EQ(idle.BakedMeshs[0].BakedMeshs.size(), 2u);
    EXPECT_TRUE(console_->Contains("Baked clip long part Body has more meshes than frames; the clip is left out"));
    EXPECT_TRUE(console_->Contains("Baked clip huge has a frame count out of range; the clip is left out"));
}

// Scripts play a baked unit through the player; each fixed step swaps the
// parts' meshes.
TEST_F(MeshAnimationTest, AScriptPlaysABakedUnitThroughThePlayer) {
    script::LuaBinder::AddRegistrar(&animation::RegisterAnimationArea);
    engine::lua::LuaState state;
    state.OpenLibs();
    script::LuaBinder::Bind(state.L());

    Unit unit = MakeUnit("Baked", "baked-unit", {{"run", "run"}});
    engine::Object::DestroyImmediate(unit.model);
    BakedUnit u = MakeBakedUnit("Baked", NewMaterial(), 4, 4, unit.root);
    u.renderer->ForceVisible = true;
    u.renderer->startCutomInstanced = true;  // the clock runs without a camera
    unit.player->AnimationRenderer = engine::Ref<animation::AnimationRendererBase>(u.renderer);
    Wake(unit);
    engine::lua::Stack<engine::Object*>::Push(state.L(), unit.player);
    lua_setglobal(state.L(), "player");

    state.DoString("player:Play('run', true)");  // looping
    EXPECT_EQ(u.body->sharedMesh(), u.bodyMeshes[0]);
    std::vector<engine::Mesh*> shown;
    for (int i = 0; i < 5; ++i) {
        unit.player->StepClock(0.25f);
        shown.push_back(u.body->sharedMesh());
    }
    EXPECT_EQ(shown, (std::vector<engine::Mesh*>{u.bodyMeshes[1], u.bodyMeshes[2], u.bodyMeshes[3], u.bodyMeshes[0],
                                                 u.bodyMeshes[1]}));
    EXPECT_EQ(u.head->sharedMesh(), u.headMeshes[1]);

    // Destroying the unit returns the renderer's use of the pool.
    state.DoString("player:SetFloat(7, 0.5, false)");
    engine::Material* origin = static_cast<engine::Material*>(u.renderer->Node("Body")->OriginMaterial.get());
    ASSERT_NE(MeshAnimationManager::Instance().Buffers(origin->GetInstanceID()), nullptr);
    engine::Object::DestroyImmediate(unit.root);
    EXPECT_EQ(MeshAnimationManager::Instance().Buffers(origin->GetInstanceID()), nullptr);
}

}  // namespace
