#include "content/AssetsLoaderManager.h"

#include "core/CachePool.h"
#include "core/Logman.h"
#include "engine/Format.h"

namespace vaskor::content {

using core::Logman;

std::shared_ptr<AssetsLoader> AssetsLoaderManager::GetLoader(const std::string& name) {
    if (name.empty()) {
        Logman::LogError("Loader name can't be empty!!");
        return nullptr;
    }
    if (auto it = mLoaderMap.find(name); it != mLoaderMap.end()) return it->second;
    auto loader = core::CachePool::Instance().GetCache<AssetsLoader>();
    loader->Init(name);
    mLoaderMap[name] = loader;
    if (AssetsLoader::kDevelopmentBuild)
        Logman::Log(engine::FormatV("------------------Create Assets Loader {0}------------------", name));
    return loader;
}

bool AssetsLoaderManager::ReleaseLoader(const std::string& name) {
    if (name.empty()) {
        Logman::LogError("Loader name can't be empty!!");
        return false;
    }
    auto it = mLoaderMap.find(name);
    return ReleaseLoader(it == mLoaderMap.end() ? nullptr : it->second);
}

bool AssetsLoaderManager::ReleaseLoader(const std::shared_ptr<AssetsLoader>& loader) {
    if (!loader) {
        Logman::LogError("Loader is null!!");
        return false;
    }
    if (!loader->LoaderAlive) {
        Logman::Log("------------------Loader already release------------------");
        return false;
    }
    const std::string name = loader->LoaderName;
    auto keep = loader;
    core::CachePool::Instance().SetCache(keep);  // resets it
    if (AssetsLoader::kDevelopmentBuild)
        Logman::Log(engine::FormatV("------------------Release Assets Loader {0}------------------", name));
    return mLoaderMap.erase(name) > 0;
}

void AssetsLoaderManager::PrintInfo() {
    if (!AssetsLoader::kDevelopmentBuild) return;
    for (auto& [name, loader] : mLoaderMap) loader->PrintInfo();
}

void AssetsLoaderManager::ReleaseAll() {
    auto all = std::move(mLoaderMap);
    mLoaderMap.clear();
    for (auto& [name, loader] : all)
        if (loader->LoaderAlive) loader->Reset();
}

}  // namespace vaskor::content
