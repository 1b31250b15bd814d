/*
 * Keeps the loader registered as the shared instance and reads text assets into plain strings.
 */
#include "content/GameLoader.h"

#include "core/Logman.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"

namespace vaskor::content {

void GameLoader::Initialize() {
    // Set before Init, so code run from there already finds the instance.
    sInstance = engine::Ref<GameLoader>(this);
    if (engine::GameObject* go = gameObject()) engine::DontDestroyOnLoad(go);
    Init();
    bResetFlag = false;
}

void GameLoader::OnDestroy() {
    if (sInstance.get() == this || !sInstance) sInstance.reset();
}

std::string GameLoader::LoadTextSync(const std::string& path) {
    if (path.empty()) {
        core::Logman::LogError("Empty path!!");
        return {};
    }
    engine::Object* obj = LoadAssetSync(path, engine::Type::Of<engine::TextAsset>(), false);
    std::string text;
    // The text is copied out before the asset is unloaded; a missing asset or one of another type
    // leaves it empty.
    if (auto* t = dynamic_cast<engine::TextAsset*>(obj)) text = std::string(t->text());
    UnLoadGameObject(obj);
    return text;
}

}  // namespace vaskor::content
