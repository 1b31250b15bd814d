#pragma once
// Stand-in for the store's asset-pack delivery: packs are files holding
// bundle files at byte offsets. The device side (which packs exist, whether
// they are on the device, how a download goes) is set with
// PlayAssetDelivery::SetPack; the client side asks whether a pack is
// downloaded, retrieves it (a request that advances once per frame), asks
// for a pack's download size, shows the mobile-data confirmation, and asks a
// completed request where a file lies inside the pack.
//
// Pack file layout (integers little-endian; offsets from the file's start):
//
//   offset  size  field
//   0       4     magic "VPAK"
//   4       4     format version, u32 = 1
//   8       4     entry count N, u32 (at most kMaxEntries)
//   12      4     reserved, 0
//   16      ...   N entries, each:
//                   2  path length P, u16 (1 to kMaxPathLength)
//                   2  reserved, 0
//                   8  data offset, u64
//                   8  data size, u64
//                   P  path inside the pack, UTF-8 ("AssetBundles/ui.motor3d.bytes")
//   ...     ...   the files' bytes
// Every entry is checked against the file size when the pack is opened.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

// Values as the store's delivery library reports them.
enum class AssetDeliveryStatus : int {
    Pending = 0, Retrieving = 1, Available = 2, Loading = 3, Loaded = 4, Failed = 5, WaitingForWifi = 6,
};
enum class AssetDeliveryErrorCode : int {
    NoError = 0, AppUnavailable = 1, BundleUnavailable = 2, NetworkError = 3, AccessDenied = 4,
    InsufficientStorage = 5, InternalError = 9,
};
enum class ConfirmationDialogResult : int { Unknown = 0, Accepted = 1, Denied = 2 };
std::string_view ToString(AssetDeliveryStatus s);
std::string_view ToString(AssetDeliveryErrorCode e);

struct AssetLocation {
    std::string path;   // the pack file
    uint64_t offset = 0;
    uint64_t size = 0;
};

// The index of a pack file.
class AssetPackFile {
public:
    static constexpr uint32_t kMaxEntries = 1u << 20;
    static constexpr size_t kMaxPathLength = 1024;
    // nullopt with an error text when the file is missing or malformed.
    static std::optional<AssetPackFile> Open(const std::string& path, std::string* error);
    std::optional<AssetLocation> Find(std::string_view pathInPack) const;
    const std::string& path() const { return path_; }
    std::vector<std::string> Paths() const;

private:
    std::string path_;
    std::map<std::string, std::pair<uint64_t, uint64_t>, std::less<>> entries_;
};

// Writes a pack file from (path inside the pack, bytes) pairs; error text on failure.
bool WriteAssetPackFile(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                        std::string* error);

class PlayAssetPackRequest final : public AsyncOperation {
public:
    const std::string& assetPackName() const { return name_; }
    float downloadProgress() const { return progress_; }
    AssetDeliveryStatus status() const { return status_; }
    AssetDeliveryErrorCode error() const { return error_; }
    // Where a file lies inside the pack: only on a completed request without
    // error, and only for a path the pack holds.
    std::optional<AssetLocation> GetAssetLocation(std::string_view pathInPack) const;

private:
    friend struct PlayAssetDelivery;
    std::string name_;
    float progress_ = 0;
    AssetDeliveryStatus status_ = AssetDeliveryStatus::Pending;
    AssetDeliveryErrorCode error_ = AssetDeliveryErrorCode::NoError;
    std::optional<AssetPackFile> pack_;
    int framesLeft_ = 0;
    int framesTotal_ = 0;
};

class ConfirmationDialogRequest final : public AsyncOperation {
public:
    AssetDeliveryErrorCode error() const { return error_; }
    ConfirmationDialogResult result() const { return result_; }

private:
    friend struct PlayAssetDelivery;
    AssetDeliveryErrorCode error_ = AssetDeliveryErrorCode::NoError;
    ConfirmationDialogResult result_ = ConfirmationDialogResult::Unknown;
};

class GetDownloadSizeRequest final : public AsyncOperation {
public:
    AssetDeliveryErrorCode error() const { return error_; }
    int64_t downloadSize() const { return size_; }

private:
    friend struct PlayAssetDelivery;
    AssetDeliveryErrorCode error_ = AssetDeliveryErrorCode::NoError;
    int64_t size_ = 0;
};

struct PlayAssetDelivery {
    // ---- device side
    struct PackSetup {
        std::string file;                 // the pack file on the device once delivered
        bool downloaded = true;           // already on the device (install-time packs)
        int downloadFrames = 1;           // frames a retrieval of a pack not yet on the device takes
        AssetDeliveryErrorCode failWith = AssetDeliveryErrorCode::NoError;  // the download fails so
        bool needsWifi = false;           // the download waits for Wi-Fi (status 6) until allowed
        int64_t downloadSize = -1;        // -1: the pack file's size
        AssetDeliveryErrorCode sizeError = AssetDeliveryErrorCode::NoError;
    };
    static void SetPack(const std::string& name, PackSetup setup);
    static void RemoveAllPacks();
    // What the player answers to the mobile-data confirmation.
    static void SetConfirmationAnswer(ConfirmationDialogResult answer);
    // Wi-Fi comes up: downloads waiting for it go on.
    static void SetWifiConnected(bool connected);

    // ---- client side
    // Unknown packs are not downloaded: no pack file reaches the client then.
    static bool IsAssetPackDownloaded(const std::string& name);
    // A pack on the device completes at once; otherwise the request advances
    // once per frame (Pending, Retrieving with progress, maybe WaitingForWifi)
    // and ends Available or Failed. An unknown pack fails with BundleUnavailable.
    static std::shared_ptr<PlayAssetPackRequest> RetrieveAssetPackAsync(const std::string& name);
    // Answers in the next frame; an accepted answer lets waiting downloads go on.
    static std::shared_ptr<ConfirmationDialogRequest> ShowCellularDataConfirmation();
    static std::shared_ptr<GetDownloadSizeRequest> GetDownloadSize(const std::string& name);
};

}  // namespace engine
