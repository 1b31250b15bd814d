// The bake data as our bundles carry it: the bounds and attach kinds (13,
// 14), a bone texture, and a unit template whose player and GPU-skinned
// renderer take their records as template data.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "AnimationFixture.h"
#include "animation/AnimationAssetKinds.h"
#include "animation/animation_module.h"
#include "engine/AssetBundle.h"
#include "engine/AssetDecoder.h"
#include "engine/render/Camera.h"
#include "engine/render/Rendering.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using namespace vaskor;
using nlohmann::json;

// Adds to the base fixture the two ways a test reaches bake data: Decode hands a JSON record
// straight to one decoder, while WriteAndOpen sends whole assets through a bundle file on disk.
class BakeBundleTest : public test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        // Both registrations are needed by the template test, whose prefab names its components by
        // type string, one set from the animation side and one from the render side.
        animation::RegisterAnimationComponents();
        engine::RegisterRenderComponents();
    }
    void TearDown() override {
        // Open bundles are reached through a static call and not through this fixture, so they are
        // unloaded here, before the base class takes down the rest, and a bundle of one test can't
        // be met by the next.
        engine::AssetBundle::UnloadAllAssetBundles(true);
        AnimationTest::TearDown();
    }
    // Runs the decoder without a bundle. The text must be valid JSON, since json::parse throws
    // otherwise; a malformed record here means well-formed JSON of the wrong shape. The error is
    // assigned on each call, so text left by an earlier call is overwritten.
    std::shared_ptr<engine::Asset> Decode(engine::AssetKind kind, const char* meta, std::string* error) {
        const engine::AssetDecoder* d = engine::FindAssetDecoder(kind);
        EXPECT_NE(d, nullptr);
        json j = json::parse(meta);
        std::string blob;
        engine::AssetDecodeInput in{"Assets/x", j, blob, {}, {}, {}};
        auto out = d->decode(in);
        *error = in.error;
        return out;
    }
    engine::AssetBundle* WriteAndOpen(const engine::AssetBundleWriter& w) {
        std::string err;
        std::string bytes = w.Build(&err);
        EXPECT_TRUE(err.empty()) << err;
        const std::string path = dir_.str() + "/units.motor3d.bytes";
        // The stream is a temporary: it is destroyed, and so flushed and closed, at the end of
        // this statement, before LoadFromFile opens the same path. Binary mode keeps newline bytes
        // from being translated.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return engine::AssetBundle::LoadFromFile(path);
    }
};

TEST_F(BakeBundleTest, DecodersReadTheRecordsAndRefuseMalformedOnes) {
    std::string err;
    auto b = std::dynamic_pointer_cast<animation::AnimationBoundsManifest>(Decode(animation::kAnimationBoundsKind,
        R"({"AnimationBoundsMetadatas": [{"AnimationName": "Run", "ModelBounds": {"center": [0,1,0], "size": [1,2,3]}}]})",
        &err));
    // Null means either that the decoder refused the record or that it returned another asset
    // type; the printed error tells the two apart.
    ASSERT_NE(b, nullptr) << err;
    b->Init();
    ASSERT_NE(b->Find("Run"), nullptr);
    EXPECT_EQ(b->Find("Run")->ModelBounds.size.z, 3.0f);

    // The leading null is part of the test: an empty entry is accepted, and Find must get past it
    // to reach "hand".
    auto a = std::dynamic_pointer_cast<animation::AttachManifest>(Decode(animation::kAttachManifestKind,
        R"({"AttachMetadatas": [null, {"AttachAlias": {"AliasName": "hand", "Name": "Bip/Hand"},
            "AnimationMetadatas": [{"AnimationName": "Run", "Positions": [0,1,0, 0,2,0], "Rotations": [0,0,0,1]}]}]})",
        &err));
    ASSERT_NE(a, nullptr) << err;
    a->Init();
    const auto* hand = a->Find("hand");
    ASSERT_NE(hand, nullptr);
    // Tracks are flat number lists: 6 numbers make 2 points of three, and 4 numbers make 1
    // rotation of four.
    EXPECT_EQ(hand->Find("Run")->Positions->size(), 2u);
    EXPECT_EQ(hand->Find("Run")->Rotations->size(), 1u);

    struct Case {
        engine::AssetKind kind;
        const char* meta;
    };
    // 257 null entries. A null alone is accepted above, so it is the number of entries that gets
    // this record refused.
    std::string manyPoints = R"({"AttachMetadatas": [)";
    for (int i = 0; i < 257; ++i) manyPoints += std::string(i ? "," : "") + "null";
    manyPoints += "]}";
    // In order: an object where a list belongs, a centre of two numbers, positions that don't
    // divide by three, a string among the rotation numbers, and too many entries. The last case
    // borrows the characters of manyPoints, which must stay unchanged until the loop ends.
    const Case bad[] = {
        {animation::kAnimationBoundsKind, R"({"AnimationBoundsMetadatas": {"Run": 1}})"},
        {animation::kAnimationBoundsKind, R"({"AnimationBoundsMetadatas": [{"ModelBounds": {"center": [0,1]}}]})"},
        {animation::kAttachManifestKind, R"({"AttachMetadatas": [{"AnimationMetadatas": [{"Positions": [0,1]}]}]})"},
        {animation::kAttachManifestKind, R"({"AttachMetadatas": [{"AnimationMetadatas": [{"Rotations": [0,0,"x",1]}]}]})"},
        {animation::kAttachManifestKind, manyPoints.c_str()},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.meta);
        EXPECT_EQ(Decode(c.kind, c.meta, &err), nullptr);
        EXPECT_FALSE(err.empty());
    }
}

TEST_F(BakeBundleTest, AUnitTemplatePlaysItsBakedClipsFromTheBundle) {
    // The texture added next has a body of 16 x 15 x 4 = 960 zero bytes. The checks depend on its
    // size and not on its content.
    engine::AssetBundleWriter w("units.motor3d.bytes");
    // 4 bones x 3 texels x 20 frames = 240 texels.
    w.Add("Assets/Units/Knight_bones.tex", engine::AssetKind::Texture, R"({"width": 16, "height": 15})",
          std::string(16 * 15 * 4, '\0'));
    w.Add("Assets/Units/Knight.mat", engine::AssetKind::Material, R"({"shader": "vaskor/GPUSkinning"})");
    w.Add("Assets/Units/Knight.mesh", engine::AssetKind::Mesh, R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,2]})");
    w.Add("Assets/Units/Knight_bounds.asset", animation::kAnimationBoundsKind,
          R"({"AnimationBoundsMetadatas": [{"AnimationName": "Run", "ModelBounds": {"center": [0,1,0], "size": [1,2,1]}}]})");
    // One point for each of Run's four frames, with z equal to the frame number, so the position
    // of the attach point shows which frame was applied.
    w.Add("Assets/Units/Knight_attach.asset", animation::kAttachManifestKind,
          R"({"AttachMetadatas": [{"AttachAlias": {"AliasName": "hand", "Name": "Hand"},
              "AnimationMetadatas": [{"AnimationName": "Run", "Positions": [0,0,0, 0,0,1, 0,0,2, 0,0,3]}]}]})");
    // The clips share one run of 20 frames: Run takes 0 to 3, Die takes 4 to 19 and just fits (4 +
    // 16 = 20), Beyond would need 16 to 23. Renderers are given by name, "Model" seen from the
    // root and "Body" seen from Model.
    json unit = json::parse(R"({"name": "Knight", "components": [{"type": "Vaskor.Animation.Runtime.AnimationPlayer",
        "data": {"Identity": "knight", "AnimationAlias": [{"AliasName": "run", "Name": "Run"}, {"AliasName": "die", "Name": "Die"}],
                 "AttachManifest": {"$asset": "Assets/Units/Knight_attach.asset"},
                 "AnimationBoundsManifest": {"$asset": "Assets/Units/Knight_bounds.asset"},
                 "AnimationRenderer": "Model"}}],
      "children": [{"name": "Model", "components": [{"type": "Vaskor.Animation.Runtime.SkinnedAnimation.GPU.GPUSkinnedAnimationRenderer",
          "data": {"Renderers": ["Body"], "AnimationMetadatas": {"AnimationTexture": {"$asset": "Assets/Units/Knight_bones.tex"},
            "BoneCount": 4, "Metadatas": [
              {"AnimationName": "Run", "TotalFrame": 4, "FrameStep": 0.25, "StartIndex": 0},
              {"AnimationName": "Die", "TotalFrame": 16, "FrameStep": 0.25, "Loop": false, "StartIndex": 4},
              {"AnimationName": "Beyond", "TotalFrame": 8, "StartIndex": 16}]}}}],
        "children": [{"name": "Body", "components": [{"type": "Engine.SkinnedMeshRenderer",
            "data": {"mesh": {"$asset": "Assets/Units/Knight.mesh"}, "materials": [{"$asset": "Assets/Units/Knight.mat"}]}}]}]}]})");
    w.Add("Assets/Units/Knight.prefab", engine::AssetKind::Template, unit.dump());
    engine::AssetBundle* bundle = WriteAndOpen(w);
    ASSERT_NE(bundle, nullptr);
    auto* prefab = bundle->LoadAsset<engine::Prefab>("Assets/Units/Knight.prefab");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* knight = prefab->Instantiate();
    ASSERT_NE(knight, nullptr);
    auto* player = knight->GetComponent<animation::AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    // A non-null result proves that the string "Model" in the data was resolved to the component
    // on that child.
    auto* gpu = dynamic_cast<animation::GPUSkinnedAnimationRenderer*>(player->AnimationRenderer.get());
    ASSERT_NE(gpu, nullptr);

    // The clip past the texture's 20 frames was left out at load.
    EXPECT_TRUE(console_->Contains("Model clip Beyond reads past the bone texture's 20 frames"));
    // -1 is the answer for a clip the renderer doesn't hold.
    EXPECT_EQ(gpu->GetAnimationFrameCount("Beyond"), -1);
    auto* body = knight->transform()->Find("Model/Body")->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    engine::Mesh baked;
    body->BakeMesh(baked);
    EXPECT_EQ(baked.vertices.size(), 3u);
    EXPECT_EQ(static_cast<engine::Material*>(body->sharedMaterial())->renderQueue, 2100);

    // On screen for the clock: a camera at the origin sees the unit ahead.
    knight->transform()->SetPosition({0, 0, 5});
    engine::GameObject::Create("Cam")->AddComponent<engine::Camera>()->Render();
    ASSERT_TRUE(gpu->Visible());
    // Nothing has called Play yet: the new player is already on the first alias of its list, and
    // CurrentName holds the alias "run", not the clip name "Run".
    EXPECT_EQ(player->CurrentName, "run");
    EXPECT_EQ(player->GetBounds().size.y, 2.0f);
    // Each step equals Run's FrameStep of 0.25, so two steps go from frame 0 to frame 2. The
    // shader gets StartIndex + frame = 0 + 2.
    player->StepClock(0.25f);
    player->StepClock(0.25f);
    engine::MaterialPropertyBlock block;
    body->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat(engine::Shader::PropertyToID("_FrameIndex")), 2.0f);
    // The template has no node called "hand"; it appears under Model, named by its alias, and
    // stands at the third point, (0, 0, 2).
    EXPECT_EQ(knight->transform()->Find("Model/hand")->localPosition().z, 2.0f);
    // Play writes the block at once, without a clock step: Die's StartIndex 4 + frame 0 = 4. The
    // block is fetched again because the earlier one holds the values from before.
    player->Play("die", false);
    body->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat(engine::Shader::PropertyToID("_FrameIndex")), 4.0f);
}

}  // namespace
