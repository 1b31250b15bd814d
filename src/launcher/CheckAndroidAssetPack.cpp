/*
 * Starts the asset-pack request on the first Init and then polls a shared flag that the answer
 * sets.
 */
#include "launcher/CheckAndroidAssetPack.h"

#include "content/AssetPackManager.h"
#include "engine/Console.h"
#include "launcher/Launcher.h"

namespace vaskor::launcher {

LauncherOperation CheckAndroidAssetPack::Init(bool) {
    engine::Debug::Log("CheckAndroidAssetPack -->>Init()");
    // A second run must not add another manager or repeat the request.
    if (bInit) return LauncherOperation::Stop;
    bInit = true;
    engine::Debug::Log("CheckAndroidAssetPack -->>1111111111111111111111");
    auto* mgr = Launcher::Instance()->gameObject()->AddComponent<content::AssetPackManager>();
    assetpackMgr = engine::Ref<content::AssetPackManager>(mgr);
    mgr->Init();
    // The callback holds only a weak pointer: an answer that arrives after the step is destroyed
    // finds no flag and writes nothing.
    std::weak_ptr<bool> ready = bReady;
    mgr->SetAssetPackRequetReadyAsync("InstallTime", [ready](int) {
        if (auto r = ready.lock()) *r = true;
    });
    return LauncherOperation::Stop;
}

LauncherOperation CheckAndroidAssetPack::Update(int, float) {
    return *bReady ? LauncherOperation::NextStep : LauncherOperation::Stop;
}

}  // namespace vaskor::launcher
