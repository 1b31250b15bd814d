#pragma once
// Play asset packs: one pack request per pack name. The launcher's first step
// readies the install-time pack "InstallTime"; the asset-bundle manager asks a
// stored request where a bundle file lies inside its pack ("AssetBundles/" +
// bundle name) and opens the bundle there at that byte offset.
//
// Routines advance once per frame on the component (main thread). Log lines
// go to the engine console.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetPackDelivery.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace vaskor::content {

// One pack's delivery state; the manager hands out one shared record that
// every query overwrites.
struct DownAssetPackStatus {
    bool isDone = false;
    float downloadProgress = 0;
    int32_t status = 0;  // delivery status; 6 = waiting for Wi-Fi
    int32_t erroe = 0;   // delivery error; 0 = none
};

class AssetPackManager : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Asset.Runtime.AssetPackManager")
public:
    using IntCallback = std::function<void(int)>;
    using SizeCallback = std::function<void(int64_t)>;

    // The manager published by Init(); nullptr before (or once destroyed).
    static AssetPackManager* Instance() { return sInstance.get(); }

    // Requests by pack name, stored as soon as they are made.
    std::map<std::string, std::shared_ptr<engine::PlayAssetPackRequest>, std::less<>> AssetPackRequestDic;
    std::vector<std::string> assetPackNameList;
    DownAssetPackStatus status;

    void Init();
    // Downloaded pack without a request: starts the request routine, which
    // answers when the request completes. Downloaded pack with a request: 0
    // at once. Pack not downloaded: -1 at once.
    void SetAssetPackRequetReadyAsync(const std::string& assetPackName, IntCallback onComplete);
    // With force the stored request is dropped first; without a stored
    // request the routine starts. Otherwise nothing (no answer).
    void DownAssetPackAsync(const std::string& assetPackName, IntCallback onComplete, bool force);
    bool CheckAssetPackRequetReady(const std::string& assetPackName) const;
    // nullptr without a request; else the shared status record, filled.
    DownAssetPackStatus* ChechAssetPackDownState(const std::string& assetPackName);
    void GetAssetPackDownSizeAsync(const std::string& assetPackName, SizeCallback onComplete);

private:
    static engine::Routine CreateAssetPackRequest(engine::Ref<AssetPackManager> self, std::string name,
                                                  IntCallback onComplete);
    static engine::Routine GetAssetPackDownSize(std::string name, SizeCallback onComplete);
    void OnDestroy() override;

    static inline engine::Ref<AssetPackManager> sInstance;
};

}  // namespace vaskor::content
