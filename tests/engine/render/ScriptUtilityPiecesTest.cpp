// The render pieces the scripts' utility class reads back: a one-off
// render's clear, material override tags and per-slot instances, lights by
// layer, the static batching record and the post-processing volume's
// authored profile.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/StaticBatching.h"
#include "RenderFixture.h"

namespace vaskor::test {
namespace {

using engine::Camera;
using engine::CameraClearFlags;
using engine::Color32;
using engine::GameObject;
using engine::Material;

class ScriptUtilityPiecesTest : public RenderTest {};

// Renders once for each clear flag into a 4x2 target. SolidColor and Skybox both fill with the
// background colour, while Depth and Nothing leave the colours alone.
TEST_F(ScriptUtilityPiecesTest, AOneOffRenderClearsItsTargetsPixelRectByItsClearFlags) {
    struct Case {
        CameraClearFlags flags;
        bool cleared;
    } cases[] = {{CameraClearFlags::SolidColor, true},
                 {CameraClearFlags::Skybox, true},
                 {CameraClearFlags::Depth, false},
                 {CameraClearFlags::Nothing, false}};
    for (const Case& c : cases) {
        Camera* cam = MakeCamera("Cam");
        cam->set_clearFlags(c.flags);
        cam->set_backgroundColor({0, 0, 1, 0.5f});
        // Half of a width of 4 is columns 2 and 3, so pixel 3 lies inside the viewport and pixel 0
        // outside.
        cam->set_rect({0.5f, 0, 0.5f, 1});  // the right half
        engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(4, 2);
        // Filled anew for each case, because the pool may return the texture that the previous
        // case drew into.
        for (Color32& p : rt->pixels()) p = {9, 9, 9, 9};
        cam->set_targetTexture(rt);
        cam->Render();
        const Color32 right = rt->pixels()[3], left = rt->pixels()[0];
        // The background's alpha of 0.5 becomes 127.5 of 255 and rounds to 128.
        EXPECT_EQ(right, (c.cleared ? Color32{0, 0, 255, 128} : Color32{9, 9, 9, 9})) << static_cast<int>(c.flags);
        EXPECT_EQ(left, (Color32{9, 9, 9, 9})) << "outside the viewport";
        // The camera lets go of the target before it returns to the pool, where another user could
        // receive it.
        cam->set_targetTexture(nullptr);
        engine::RenderTexture::ReleaseTemporary(rt);
        engine::Object::DestroyImmediate(cam->gameObject());
    }
}

// A copy takes the override tags along. Reading materials() swaps the shared materials for
// instances that belong to this renderer, so a script can change them without touching other users
// of the asset.
TEST_F(ScriptUtilityPiecesTest, OverrideTagsTravelWithCopiesAndEveryMaterialSlotGetsItsOwnInstance) {
    auto* a = static_cast<Material*>(engine::KeepAsset(std::make_shared<Material>("s")));
    a->SetOverrideTag("RenderType", "Transparent");
    EXPECT_EQ(a->GetTag("RenderType"), "Transparent");
    // The second argument is what GetTag returns for a tag that isn't set.
    EXPECT_EQ(a->GetTag("Queue", "Geometry"), "Geometry");
    Material* copy = Material::CreateCopy(*a);
    EXPECT_EQ(copy->GetTag("RenderType"), "Transparent");
    a->SetOverrideTag("RenderType", "");
    EXPECT_EQ(a->GetTag("RenderType"), "");

    auto* b = static_cast<Material*>(engine::KeepAsset(std::make_shared<Material>("t")));
    engine::MeshRenderer* r = MakeBox("Box", {});
    r->set_sharedMaterials({a, nullptr, b});
    const std::vector<Material*> own = r->materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], a);
    // An empty slot stays empty and keeps its place, so slot 2 still answers to b, as the shader
    // name "t" shows.
    EXPECT_EQ(own[1], nullptr);
    EXPECT_NE(own[2], b);
    EXPECT_EQ(own[2]->shaderName(), "t");
    // A second call returns the same pointers. A new set on each call would lose changes made to
    // the first.
    EXPECT_EQ(r->materials(), own) << "made once";
    EXPECT_EQ(r->material(), own[0]);
}

// GetLights returns enabled lights of the given type whose cullingMask has the layer's bit, here
// in the order they were made. Lamp drops out by type and Off by being disabled.
TEST_F(ScriptUtilityPiecesTest, LightsAreListedByTypeAndTheLayersTheyLight) {
    auto light = [](const char* name, engine::LightType type, int mask) {
        auto* l = GameObject::Create(name)->AddComponent<engine::Light>();
        l->type = type;
        l->cullingMask = mask;
        return l;
    };
    // A mask of -1 has each bit set and so lights each layer; 1 << 5 lights layer 5 alone, which
    // is why UiSun is missing from the list for layer 0.
    engine::Light* sun = light("Sun", engine::LightType::Directional, -1);
    light("Lamp", engine::LightType::Point, -1);
    engine::Light* uiOnly = light("UiSun", engine::LightType::Directional, 1 << 5);
    engine::Light* off = light("Off", engine::LightType::Directional, -1);
    off->set_enabled(false);
    EXPECT_EQ(engine::Light::GetLights(engine::LightType::Directional, 0), std::vector<engine::Light*>{sun});
    EXPECT_EQ(engine::Light::GetLights(engine::LightType::Directional, 5), (std::vector<engine::Light*>{sun, uiOnly}));
    // The mask has bits 0 to 31. Layer 32 must give an empty list, even for a light with a full
    // mask.
    EXPECT_TRUE(engine::Light::GetLights(engine::LightType::Directional, 32).empty());
}

TEST_F(ScriptUtilityPiecesTest, StaticBatchingRecordsTheRootOnEachMeshRenderer) {
    GameObject* root = GameObject::Create("Root");
    engine::MeshRenderer* a = MakeBox("A", {});
    engine::MeshRenderer* b = MakeBox("B", {});
    // The null entry must be skipped. B is left out of the list, so it must stay unbatched.
    GameObject* objs[] = {a->gameObject(), nullptr};
    engine::StaticBatchingUtility::Combine(objs, root);
    EXPECT_TRUE(a->isPartOfStaticBatch());
    // A was not made a child of Root: the batch root is only recorded on the renderer, apart from
    // the hierarchy.
    EXPECT_EQ(a->staticBatchRootTransform(), root->transform());
    EXPECT_FALSE(b->isPartOfStaticBatch());
}

// A profile holds just the effects named in its data. Effects that are left out read as null, and
// an effect that doesn't mention "active" is on.
TEST_F(ScriptUtilityPiecesTest, AVolumesProfileHoldsOnlyTheAuthoredSettings) {
    auto* v = GameObject::Create("PostProcessingVolume")->AddComponent<engine::PostProcessVolume>();
    v->ApplyTemplateData(nlohmann::json::parse(
        R"({"weight": 0.5, "profile": {"vignette": {"active": false, "intensity": 0.3},
            "colorGrading": {"saturation": -20}}})"));
    EXPECT_FLOAT_EQ(v->weight, 0.5f);
    engine::Vignette* vignette = nullptr;
    // Asserted because the next lines use the pointer that this call fills in.
    ASSERT_TRUE(v->sharedProfile->TryGetSettings(vignette));
    EXPECT_FALSE(vignette->active);
    EXPECT_FLOAT_EQ(vignette->intensity, 0.3f);
    EXPECT_FLOAT_EQ(v->sharedProfile->GetSetting<engine::ColorGrading>()->saturation, -20);
    EXPECT_TRUE(v->sharedProfile->GetSetting<engine::ColorGrading>()->active);
    EXPECT_EQ(v->sharedProfile->GetSetting<engine::ChromaticAberration>(), nullptr);
    // The shared pointer leads to the same object as the lookup above, not a copy, so edits
    // through either are seen by both.
    EXPECT_EQ(v->sharedProfile->ShareSetting<engine::Vignette>().get(), vignette);
}

}  // namespace
}  // namespace vaskor::test
