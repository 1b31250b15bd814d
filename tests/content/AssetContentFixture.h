#pragma once
// Fixture for the asset loading tests: a few small bundles built from
// sources written by the test, with the content-pack tool and the project's
// naming rule, into the streaming folder with their manifest, which is then
// published as the current one.

#include "support/SourceDir.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/AssetBundleManager.h"
#include "content/AssetPackManager.h"
#include "content/AssetsLoaderManager.h"
#include "content/MobileLoader.h"
#include "content/VersionInfos.h"
#include "contentpack/ContentPack.h"
#include "contentpack/ProjectContent.h"
#include "core/BundleManifestView.h"
#include "engine/AssetPackDelivery.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

inline std::string ReadFileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AssetContentTest : public EngineTest {
protected:
    void TearDown() override {
        // Named loaders outlive a test otherwise and hand the next one what
        // an earlier engine run loaded.
        if (content::AssetsLoaderManager::HasInstance()) {
            content::AssetsLoaderManager::Instance().ReleaseAll();
            content::AssetsLoaderManager::DestroyInstance();
        }
        content::AssetBundleManager::Instance().Reset();
        content::AssetBundleManager::DestroyInstance();
        core::CurrentManifest::Clear();
        engine::PlayAssetDelivery::RemoveAllPacks();
        EngineTest::TearDown();
    }

    std::filesystem::path src() const { return dir_.path() / "src"; }
    std::filesystem::path bundles() const { return std::filesystem::path(streaming()) / "AssetBundles"; }
    std::filesystem::path manifestFile() const { return std::filesystem::path(streaming()) / "VersionInfos.vis"; }

    void Write(const std::string& rel, const std::string& text) {
        auto p = src() / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // The scene "Scenes/<name>/<name>" with the given root objects (JSON array).
    void WriteScene(const std::string& name, const std::string& roots) {
        Write("Scenes/" + name + "/" + name + ".motor.m3d",
              R"({"kind":"scene","name":")" + name + R"(","roots":)" + roots + "}");
    }
    // A template with a component field referencing other assets.
    void WriteTemplate(const std::string& rel, const std::string& name, std::vector<std::string> refs = {}) {
        std::string data = "{";
        for (size_t i = 0; i < refs.size(); ++i)
            data += (i ? "," : "") + std::string("\"r") + std::to_string(i) + "\":{\"$asset\":\"" + refs[i] + "\"}";
        data += "}";
        Write(rel + ".m3d", R"({"kind":"template","name":")" + name +
                                R"(","components":[{"type":"Fixture.None","data":)" + data + "}]}");
    }

    // Builds the sources and publishes the manifest. The standard set:
    //   ui/Panel.prefab -> common/a.txt, fx/b.txt   (ui depends on common, fx)
    //   ui/Other.prefab, common/a.txt, common/c.txt, fx/b.txt
    void WriteStandardSet() {
        WriteTemplate("ui/Panel.prefab", "Panel", {"common/a.txt", "fx/b.txt"});
        WriteTemplate("ui/Other.prefab", "Other");
        Write("common/a.txt", "alpha");
        Write("common/c.txt", "gamma");
        Write("fx/b.txt", "beta");
    }
    bool Build(contentpack::ProjectSettings settings = {}) {
        contentpack::BuildOptions o;
        o.sourceDir = src().string();
        o.outputDir = bundles().string();
        o.namer = contentpack::ProjectNamer(settings);
        o.writeManifest = contentpack::VersionInfosWriter(settings, manifestFile().string());
        result_ = contentpack::Build(o);
        for (auto& e : result_.errors) ADD_FAILURE() << e;
        if (!result_.ok) return false;
        auto vi = content::VersionInfos::GetVersionInfosFromStreamingAssets(true);
        if (!vi) return false;
        manifest_ = vi;
        core::CurrentManifest::Set(vi);
        return true;
    }

    // Copies the repository's sample content set (content/sample) into the
    // source folder and builds it with its own settings.
    bool BuildSampleSet() {
        const std::filesystem::path sample = test::SourceDir() / "content" / "sample";
        contentpack::ProjectSettings settings;
        std::string error;
        if (!contentpack::ReadProjectSettings((sample / "contentpack.json").string(), settings, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        std::filesystem::create_directories(src().parent_path());
        std::filesystem::copy(sample / "assets", src(), std::filesystem::copy_options::recursive);
        return Build(settings);
    }

    content::MobileLoader* AddLoader() {
        auto* go = engine::GameObject::Create("Launcher");
        auto* l = go->AddComponent<content::MobileLoader>();
        l->Initialize();
        return l;
    }

    static content::AssetBundleManager& Abm() { return content::AssetBundleManager::Instance(); }
    static bool IsOpen(const std::string& bundleName) {
        for (auto* b : engine::AssetBundle::GetAllLoadedAssetBundles())
            if (b->name() == bundleName) return true;
        return false;
    }
    static int Count(const std::string& bundleName) {
        auto& m = Abm().ABUnitMap();
        auto it = m.find(bundleName);
        return it == m.end() ? -1 : it->second->ReferenceCount;
    }

    contentpack::BuildResult result_;
    std::shared_ptr<content::VersionInfos> manifest_;
};

}  // namespace vaskor::test
