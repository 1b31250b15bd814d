#include "authoring/ResourceManager.h"

#include "authoring/LoaderManager.h"
#include "engine/Assets.h"

namespace vaskor::tools {

void ResourceManager::Held::Set(engine::Object* t) {
    ref = engine::Ref<engine::Object>(t);
    // A scene object is not an asset: Share answers none for it.
    share = t ? engine::Share(t) : nullptr;
}

void ResourceManager::Init() { grid_.Set(LoaderManager::Load<engine::Object>(kGridTemplatePath)); }

void ResourceManager::set_pfGrid(engine::Object* t) { grid_.Set(t); }
void ResourceManager::set_pfCloud(engine::Object* t) { cloud_.Set(t); }

}  // namespace vaskor::tools
