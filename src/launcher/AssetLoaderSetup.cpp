/*
 * Finds or adds the loader component, sees that a manifest is current before the loader is
 * initialised, and routes the panels' template loading through the loader. The template callbacks
 * look the loader up on each call instead of keeping a pointer, so they do not depend on the one
 * that was present when they were installed.
 */
#include "launcher/AssetLoaderSetup.h"

#include "content/MobileLoader.h"
#include "content/VersionInfos.h"
#include "core/BundleManifestView.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "launcher/UiManager.h"

namespace vaskor::launcher {

void InstallPanelTemplateLoader() {
    UiManager::Instance().SetTemplateLoader(
        [](const std::string& path) -> engine::GameObject* {
            content::GameLoader* loader = content::GameLoader::Instance();
            if (!loader) return nullptr;
            engine::Object* obj = loader->LoadAssetSync(path, {}, true, false);
            auto* go = dynamic_cast<engine::GameObject*>(obj);
            // An asset of another type fails the cast and is handed back here, because the caller
            // gets only null and could not release it.
            if (!go && obj) loader->UnLoadGameObject(obj);
            return go;
        },
        [](engine::GameObject* go) {
            if (content::GameLoader* loader = content::GameLoader::Instance()) loader->UnLoadGameObject(go);
            else engine::Object::Destroy(go);
        });
}

content::GameLoader* SetupAssetLoader(engine::GameObject* owner) {
    if (!core::CurrentManifest::Get()) {
        std::shared_ptr<content::VersionInfos> vi = content::VersionInfos::GetVersionInfosFromPersistentData(true);
        if (!vi) vi = content::VersionInfos::GetVersionInfosFromStreamingAssets(true);
        if (vi) core::CurrentManifest::Set(vi);
    }
    engine::Debug::Log("Init Loader");
    content::GameLoader* loader = content::GameLoader::Instance();
    if (loader) {
        if (loader->ResetFlag()) loader->Initialize();
    } else if (owner) {
        loader = owner->AddComponent<content::MobileLoader>();
        loader->Initialize();
    }
    // Installed even when there is neither a loader nor an owner and the result is null.
    InstallPanelTemplateLoader();
    return loader;
}

}  // namespace vaskor::launcher
