#pragma once
// One on-demand asset of the GUID table (see DynAssetManager.h): its GUID,
// its asset path below "Assets/", the GUIDs it references, and the asset
// itself once loaded. DownloadGetAsset hands the asset to a callback at once
// (in memory), after a synchronous load (bundle on the device), or after the
// file sync downloaded the bundle (callbacks then run in the order they were
// added). Users count the asset they keep with AddRef/DeRef; at 0 the record
// gives its bundle back and drops the asset. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/AssetBundleUnit.h"
#include "content/VFile.h"
#include "engine/Object.h"
#include "engine/Type.h"

namespace vaskor::content {

class DynAssetInfo {
public:
    enum class StateType : int32_t { None = 0, InMemory = 1, Downloading = 2 };
    using OnGetFn = std::function<void(engine::Object* asset)>;

    DynAssetInfo(std::string guid, std::string path, std::optional<std::vector<std::string>> refs)
        : GUID(std::move(guid)), Path(std::move(path)), RefDynAssetGUID(std::move(refs)) {}
    ~DynAssetInfo();

    // `owner` names the asker for ClearCallback (may be null).
    bool DownloadGetAsset(engine::Type type, OnGetFn onGetFn, const void* owner = nullptr);
    engine::Object* GetAssetSync(engine::Type type);
    // Withdraws the first waiting callback of `owner`.
    void ClearCallback(const void* owner);
    void AddRef() { ++refCount_; }
    void DeRef();
    void CheckRelease();
    void OnRelease();
    AssetBundleUnit::Ptr GetBundle();

    // The bundle file of the asset (folder rule), looked up on first use.
    std::shared_ptr<content::VFile> VFile();
    StateType State = StateType::None;
    int32_t RefCount() const { return refCount_; }
    size_t WaitingCallbacks() const { return callbacks_ ? callbacks_->size() : 0; }

    const std::string GUID;
    const std::string Path;
    const std::optional<std::vector<std::string>> RefDynAssetGUID;
    engine::Ref<engine::Object> Asset;

private:
    struct Waiting {
        OnGetFn fn;
        const void* owner;
    };
    void OnDownload(engine::Type type, int32_t result, const std::string& guid);

    int32_t refCount_ = 0;
    std::shared_ptr<content::VFile> vFile_;
    AssetBundleUnit::Ptr bundleUnit_;
    std::optional<std::vector<Waiting>> callbacks_;
    // Lets a download answer see that the record is gone.
    std::shared_ptr<DynAssetInfo*> self_ = std::make_shared<DynAssetInfo*>(this);
};

}  // namespace vaskor::content
