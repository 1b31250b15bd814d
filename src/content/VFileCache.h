#pragma once
// Every bundle of the manifest as a VFile, keyed by bundle path, with the
// question "is this bundle and everything it depends on on the device?" and
// an event for every state change. Main thread only.
//
// Init builds the files from the persistent (else packaged) manifest,
// overlaid by the hot-update manifest when the hot update's newest version is
// above the installed base version. A changed record's stale local file is
// deleted. The hot update supplies its newest version through
// SetNewestVersionSource; without it there is no overlay.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/VFile.h"
#include "content/VFileLocalInfo.h"
#include "core/Singleton.h"

namespace vaskor::content {

// All bundles a bundle depends on, directly or indirectly (not itself).
class IDepReslover {
public:
    virtual ~IDepReslover() = default;
    virtual std::vector<std::string> Resolver(const std::string& bundlePath) = 0;
};

class VFileCache : public core::Singleton<VFileCache> {
public:
    using StateHandler = std::function<void(VFile& file, VFile::State oldState)>;

    VFileCache();

    void Init(std::shared_ptr<IDepReslover> depReslover);
    bool IsInLocal(const std::string& bundlePath);
    // Unknown paths log "[VFileCache] Not Found<path>" on the console and answer nullptr.
    std::shared_ptr<VFile> GetVFile(const std::string& path) const;
    std::vector<std::shared_ptr<VFile>> GetVFileListByKind(std::string_view kind) const;
    std::vector<std::shared_ptr<VFile>> GetVFileListExclusive(const std::vector<std::string>& kinds) const;
    void OnVFileState(VFile& vFile, VFile::State oldState);

    // Files in the order Init added them.
    const std::vector<std::shared_ptr<VFile>>& AllVFiles() const { return order_; }
    const std::string& SavePath() const { return savePath_; }
    IDepReslover* DepReslover() const { return depReslover_.get(); }
    VFileLocalInfo& LocalInfo() { return localInfo_; }

    // Subscribers run in subscription order; the list is replaced atomically.
    uint64_t Subscribe(StateHandler handler);
    void Unsubscribe(uint64_t id);

    // The hot update's newest version ("m_NewVersion"), read by Init.
    static void SetNewestVersionSource(std::function<std::string()> source);
    // True when the newest version is above the app base version (same number
    // of dotted parts, compared part by part).
    static bool NewVersionGTLocalVersion();

private:
    struct Subscriber {
        uint64_t id;
        StateHandler fn;
    };
    using SubscriberList = std::vector<Subscriber>;

    std::map<std::string, std::shared_ptr<VFile>, std::less<>> cacheFiles_;
    std::vector<std::shared_ptr<VFile>> order_;
    std::string savePath_;
    std::shared_ptr<IDepReslover> depReslover_;
    VFileLocalInfo localInfo_;
    std::atomic<std::shared_ptr<const SubscriberList>> subscribers_;
    std::atomic<uint64_t> nextId_{1};
};

}  // namespace vaskor::content
