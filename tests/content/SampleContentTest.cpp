#include <gtest/gtest.h>

#include "support/SourceDir.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "AssetContentFixture.h"
#include "engine/AssetDecoder.h"
#include "engine/Assets.h"

namespace {

using namespace vaskor;

// The sample content set in the repository builds with its own settings and
// every asset the launcher asks for loads through the loader.
class SampleContentTest : public test::AssetContentTest {};

TEST_F(SampleContentTest, EveryAssetOfTheSampleSetLoads) {
    ASSERT_TRUE(BuildSampleSet());
    auto* loader = AddLoader();
    ASSERT_NE(Abm().ABManifest(), nullptr);

    // A bundle carrying a kind of an area above this one (the animation's
    // bake data) opens only where that area registered its decoder; the
    // area's own tests load it.
    std::set<std::string> foreignBundles;
    for (const auto& a : result_.assets)
        if (!engine::FindAssetDecoder(a.kind)) foreignBundles.insert(a.bundle);
    for (const auto& a : result_.assets) {
        if (a.bundle == "shader.motor3d.bytes") continue;  // the shader bundle is read whole (below), not by the folder rule
        if (foreignBundles.count(a.bundle)) continue;
        if (a.bundle == "fmodbanks/ambience.motor3d.bytes") continue;  // left out of the package: fetched on demand
        engine::Object* obj = loader->LoadAssetSync(a.assetPath, {}, false);
        EXPECT_NE(obj, nullptr) << a.assetPath;
        loader->UnLoadGameObject(obj);
    }
    // The launch canvas and the panels as copies.
    for (const char* path : {"Prefabs/ui/start/Canvas.prefab", "Prefabs/ui/Loading/ProgressPanel/ProgressPanel.prefab",
                             "Prefabs/ui/common/ConfirmPanel.prefab", "Prefabs/ui/common/OkDialogPanel.prefab",
                             "Prefabs/ui/start/LauncherPanel/LauncherPanel.prefab", "Prefabs/ui/start/BlackPanel/BlackPanel.prefab"}) {
        auto* go = dynamic_cast<engine::GameObject*>(loader->LoadAssetSync(path, {}, true));
        EXPECT_NE(go, nullptr) << path;
        loader->UnLoadGameObject(go);
    }
    auto texts = nlohmann::json::parse(loader->LoadTextSync("DynLoad/Launcher/LauncherMultiLanguage.json"), nullptr, false);
    ASSERT_TRUE(texts.is_object());
    EXPECT_TRUE(texts.contains("DOWNLOADING"));
    EXPECT_FALSE(loader->LoadTextSync("Lua/ZandorStart.lua.bytes").empty());
    // The material's texture comes from the bundle it depends on.
    auto* mat = dynamic_cast<engine::Material*>(loader->LoadAssetSync("Arts/UI/Materials/Gray.mat"));
    ASSERT_NE(mat, nullptr);
    EXPECT_NE(mat->GetTexture("_MainTex"), nullptr);
    loader->UnLoadGameObject(mat);
    // The shader bundle is "shader" with the bundle extension.
    auto shader = Abm().GetABUnitByBundleName("shader.motor3d.bytes", true);
    ASSERT_TRUE(shader && shader->Bundle);
    EXPECT_EQ(shader->Bundle->LoadAllAssets(engine::Type::Of<engine::Shader>()).size(), 2u);
    EXPECT_NE(engine::Shader::Find("vaskor/UI/OutlineEx"), nullptr);
    Abm().UnloadAssetBundle(shader);
    EXPECT_TRUE(loader->RefMap().empty());
    EXPECT_TRUE(Abm().AssetUnitMap().empty());
    // The configuration resource parses and has the keys the client reads.
    std::ifstream in(vaskor::test::SourceDir() / "content" / "sample" / "Resources" / "config.json");
    auto config = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(config.is_object());
    for (const char* key : {"SDKType", "HotUpdateURL", "RecodePointURL", "HotUpdate", "GroupId", "ChannelId"})
        EXPECT_TRUE(config.contains(key)) << key;
}

}  // namespace
