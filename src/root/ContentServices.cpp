/*
 * Adapts the content area's classes to the interfaces the application root drives. The download
 * centre and file sync adapters hold no state and forward to process-wide instances, while the
 * asset manager adapter owns its manager. OfferContentServices puts them, or functions that make
 * them, into the root's slots.
 */
#include "root/ContentServices.h"

#include "content/ABDepReslover.h"
#include "content/DownloadCenter.h"
#include "content/DynAssetManager.h"
#include "content/FileSync.h"
#include "root/RootServices.h"

namespace vaskor::root {

namespace {

class CenterService final : public IInGameDownloadCenter {
public:
    void Init(const std::string& tempPath, const std::vector<std::string>& cdnList) override {
        content::DownloadCenter::Instance().Init(tempPath, cdnList);
    }
    void Update() override { content::DownloadCenter::Instance().Update(); }
    void Destroy() override { content::DownloadCenter::Instance().Destroy(); }
};

class FileSyncService final : public IInGameFileSync {
public:
    void Init(std::shared_ptr<content::IDepReslover> r) override { content::FileSync::Instance().Init(std::move(r)); }
    void Update() override { content::FileSync::Instance().Update(); }
    void Destroy() override { content::FileSync::Instance().Destroy(); }
};

class DynAssetService final : public IDynAssetManager {
public:
    // The manager is a member, so each adapter made has a separate one that ends with it.
    void Init() override { manager_.Init(); }

private:
    content::DynAssetManager manager_;
};

}  // namespace

void OfferContentServices(RootServices& s) {
    // The slots store plain pointers to these two, so they are static and outlive the call.
    static CenterService center;
    static FileSyncService fileSync;
    if (!s.downloadCenter) s.downloadCenter = &center;
    if (!s.fileSync) s.fileSync = &fileSync;
    // Each call makes a new resolver, so a caller that wants one shared between users calls it
    // once and passes the result on.
    if (!s.makeDepResolver) s.makeDepResolver = [] { return std::make_shared<content::ABDepReslover>(); };
    if (!s.makeDynAssetManager) s.makeDynAssetManager = [] { return std::make_unique<DynAssetService>(); };
}

}  // namespace vaskor::root
