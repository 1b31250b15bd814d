/*
 * Reads and writes pack files and simulates their delivery to a device. A retrieval looks its pack
 * up in one process-wide state, counts down frames if the pack is not yet on the device, then
 * opens the pack file and keeps its index in the request, which afterwards answers location
 * queries. Setters change that shared state while requests are in flight, and the frame steps read
 * it afresh each time they run. SetPack has to come before a retrieval starts, since an unknown
 * name fails at once.
 */
#include "engine/AssetPackDelivery.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>

#include "engine/Console.h"

namespace engine {

namespace {

// Shared by the setters and the frame steps of pending requests. cellularAllowed turns true only
// through an accepted confirmation and then covers every pack until RemoveAllPacks resets it.
struct DeliveryState {
    std::map<std::string, PlayAssetDelivery::PackSetup> packs;
    ConfirmationDialogResult answer = ConfirmationDialogResult::Accepted;
    bool wifi = false;
    bool cellularAllowed = false;
};

// The function-local static is built on first use, so a call made during another file's static
// initialization still finds a constructed state.
DeliveryState& St() {
    static DeliveryState s;
    return s;
}

constexpr char kMagic[4] = {'V', 'P', 'A', 'K'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeader = 16;
// Bytes of an entry before its path: 2 length + 2 reserved + 8 offset + 8 size.
constexpr size_t kEntryFixed = 20;

template <class T>
T Rd(const char* p) {
    // Copying through memcpy avoids a misaligned read: the 64-bit fields sit at bytes 4 and 12 of
    // an entry held in a plain char buffer.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T>
void Wr(std::string& o, T v) {
    o.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

// There is no default case, so a value outside the enum falls through to "Unknown". The views
// point at string literals and never dangle.
std::string_view ToString(AssetDeliveryStatus s) {
    switch (s) {
        case AssetDeliveryStatus::Pending: return "Pending";
        case AssetDeliveryStatus::Retrieving: return "Retrieving";
        case AssetDeliveryStatus::Available: return "Available";
        case AssetDeliveryStatus::Loading: return "Loading";
        case AssetDeliveryStatus::Loaded: return "Loaded";
        case AssetDeliveryStatus::Failed: return "Failed";
        case AssetDeliveryStatus::WaitingForWifi: return "WaitingForWifi";
    }
    return "Unknown";
}

std::string_view ToString(AssetDeliveryErrorCode e) {
    switch (e) {
        case AssetDeliveryErrorCode::NoError: return "NoError";
        case AssetDeliveryErrorCode::AppUnavailable: return "AppUnavailable";
        case AssetDeliveryErrorCode::BundleUnavailable: return "BundleUnavailable";
        case AssetDeliveryErrorCode::NetworkError: return "NetworkError";
        case AssetDeliveryErrorCode::AccessDenied: return "AccessDenied";
        case AssetDeliveryErrorCode::InsufficientStorage: return "InsufficientStorage";
        case AssetDeliveryErrorCode::InternalError: return "InternalError";
    }
    return "Unknown";
}

// ---------------------------------------------------------------- pack files

std::optional<AssetPackFile> AssetPackFile::Open(const std::string& path, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<AssetPackFile> {
        if (error) *error = "asset pack '" + path + "': " + why;
        return std::nullopt;
    };
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail("no such file");
    // Must precede the entry count check, whose size - kHeader would otherwise wrap around to a
    // huge unsigned value.
    if (size < kHeader) return fail("shorter than the header");
    std::ifstream in(path, std::ios::binary);
    char h[kHeader];
    if (!in.read(h, kHeader)) return fail("cannot read the header");
    if (std::memcmp(h, kMagic, 4) != 0) return fail("not an asset pack (bad magic)");
    if (Rd<uint32_t>(h + 4) != kVersion) return fail("unsupported format version");
    const uint32_t count = Rd<uint32_t>(h + 8);
    // Bounds the loop before any entry is read. A 100-byte file leaves 84 bytes after the header,
    // so at most 84 / 20 = 4 entries are accepted.
    if (count > kMaxEntries || count > (size - kHeader) / kEntryFixed) return fail("entry count exceeds the file");
    AssetPackFile pack;
    pack.path_ = path;
    uint64_t pos = kHeader;
    std::string name;
    for (uint32_t i = 0; i < count; ++i) {
        char e[kEntryFixed];
        // pos never exceeds size, because each advance is checked against size - pos first; that
        // keeps the unsigned subtraction from wrapping.
        if (kEntryFixed > size - pos || !in.read(e, kEntryFixed)) return fail("entry table runs past the end");
        pos += kEntryFixed;
        const uint16_t len = Rd<uint16_t>(e);
        const uint64_t off = Rd<uint64_t>(e + 4);
        const uint64_t sz = Rd<uint64_t>(e + 12);
        if (len == 0 || len > kMaxPathLength || len > size - pos) return fail("entry " + std::to_string(i) + ": bad path length");
        name.assign(len, '\0');
        if (!in.read(name.data(), len)) return fail("entry table runs past the end");
        pos += len;
        // Written as a subtraction because off + sz could overflow 64 bits and pass. The first
        // test makes size - off valid; an empty file located exactly at the end is accepted.
        if (off > size || sz > size - off) return fail("entry " + std::to_string(i) + ": data outside the file");
        if (!pack.entries_.emplace(name, std::make_pair(off, sz)).second) return fail("path repeats: " + name);
    }
    return pack;
}

std::optional<AssetLocation> AssetPackFile::Find(std::string_view pathInPack) const {
    // The map's transparent comparator lets the string_view be looked up without building a
    // std::string.
    auto it = entries_.find(pathInPack);
    if (it == entries_.end()) return std::nullopt;
    return AssetLocation{path_, it->second.first, it->second.second};
}

std::vector<std::string> AssetPackFile::Paths() const {
    std::vector<std::string> out;
    for (auto& [k, v] : entries_) out.push_back(k);
    return out;
}

bool WriteAssetPackFile(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                        std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (files.size() > AssetPackFile::kMaxEntries) return fail("too many files for one pack");
    // The first pass checks the names and sums the table size, giving the position of the first
    // data byte. Files "a" (3 bytes) and "bc" (5 bytes) give 16 + 21 + 22 = 59, so their data
    // starts at 59 and 62.
    uint64_t offset = kHeader;
    for (auto& [name, bytes] : files) {
        if (name.empty() || name.size() > AssetPackFile::kMaxPathLength) return fail("bad path inside the pack: " + name);
        offset += kEntryFixed + name.size();
    }
    std::string out(kMagic, 4);
    Wr<uint32_t>(out, kVersion);
    Wr<uint32_t>(out, static_cast<uint32_t>(files.size()));
    Wr<uint32_t>(out, 0);
    for (auto& [name, bytes] : files) {
        Wr<uint16_t>(out, static_cast<uint16_t>(name.size()));
        Wr<uint16_t>(out, 0);
        Wr<uint64_t>(out, offset);
        Wr<uint64_t>(out, bytes.size());
        out += name;
        offset += bytes.size();
    }
    // Must follow the same order as the table loop, since the offsets written there assume it.
    for (auto& [name, bytes] : files) out += bytes;
    // Truncation happens only after all names have passed, so rejected input leaves an existing
    // file untouched.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(out.data(), static_cast<std::streamsize>(out.size()))) return fail("cannot write " + path);
    return true;
}

// ---------------------------------------------------------------- delivery

std::optional<AssetLocation> PlayAssetPackRequest::GetAssetLocation(std::string_view pathInPack) const {
    if (!isDone() || error_ != AssetDeliveryErrorCode::NoError || !pack_) return std::nullopt;
    return pack_->Find(pathInPack);
}

void PlayAssetDelivery::SetPack(const std::string& name, PackSetup setup) { St().packs[name] = std::move(setup); }

// Also restores the default answer and clears both network flags. Retrievals still counting frames
// fail with BundleUnavailable at their next step unless the pack is set again.
void PlayAssetDelivery::RemoveAllPacks() { St() = DeliveryState{}; }

void PlayAssetDelivery::SetConfirmationAnswer(ConfirmationDialogResult answer) { St().answer = answer; }

void PlayAssetDelivery::SetWifiConnected(bool connected) { St().wifi = connected; }

bool PlayAssetDelivery::IsAssetPackDownloaded(const std::string& name) {
    // Uses find, since operator[] would insert a default setup whose downloaded flag is true.
    auto it = St().packs.find(name);
    return it != St().packs.end() && it->second.downloaded;
}

std::shared_ptr<PlayAssetPackRequest> PlayAssetDelivery::RetrieveAssetPackAsync(const std::string& name) {
    auto req = std::make_shared<PlayAssetPackRequest>();
    req->name_ = name;
    // Shared ending for the immediate and the frame-by-frame path. The outcome fields are set
    // before Finish, so code reacting to completion sees final values.
    auto complete = [](PlayAssetPackRequest& r, const PackSetup& setup) {
        std::string error;
        r.pack_ = AssetPackFile::Open(setup.file, &error);
        if (!r.pack_) {
            Debug::LogError(error);
            r.status_ = AssetDeliveryStatus::Failed;
            r.error_ = AssetDeliveryErrorCode::InternalError;
        } else {
            r.status_ = AssetDeliveryStatus::Available;
            r.progress_ = 1.0f;
        }
        r.Finish();
    };
    auto it = St().packs.find(name);
    if (it == St().packs.end()) {
        req->status_ = AssetDeliveryStatus::Failed;
        req->error_ = AssetDeliveryErrorCode::BundleUnavailable;
        req->Finish();
        return req;
    }
    if (it->second.downloaded) {
        complete(*req, it->second);
        return req;
    }
    // The minimum of 1 keeps the progress divisor nonzero; a setting of 0 or less takes one frame.
    req->framesTotal_ = req->framesLeft_ = std::max(1, it->second.downloadFrames);
    req->ScheduleFrames([req, complete] {
        // Looked up again on each step, because the pack may have been removed or replaced since
        // the last frame and a kept iterator could dangle.
        auto it = St().packs.find(req->name_);
        if (it == St().packs.end()) {
            req->status_ = AssetDeliveryStatus::Failed;
            req->error_ = AssetDeliveryErrorCode::BundleUnavailable;
            req->Finish();
            return true;
        }
        PackSetup& setup = it->second;
        // Waiting leaves framesLeft_ untouched, so a download that loses Wi-Fi midway later
        // resumes with its progress intact.
        if (setup.needsWifi && !St().wifi && !St().cellularAllowed) {
            req->status_ = AssetDeliveryStatus::WaitingForWifi;
            return false;
        }
        req->status_ = AssetDeliveryStatus::Retrieving;
        req->framesLeft_ -= 1;
        // With 4 frames in total, successive steps report 0.25, 0.5, 0.75 and 1.
        req->progress_ = 1.0f - static_cast<float>(req->framesLeft_) / static_cast<float>(req->framesTotal_);
        if (req->framesLeft_ > 0) return false;
        // A configured failure shows only after the last frame, when progress has already reached
        // 1.
        if (setup.failWith != AssetDeliveryErrorCode::NoError) {
            req->status_ = AssetDeliveryStatus::Failed;
            req->error_ = setup.failWith;
            req->Finish();
            return true;
        }
        // setup refers to the stored entry, so later retrievals of this pack take the immediate
        // path.
        setup.downloaded = true;
        complete(*req, setup);
        return true;
    });
    return req;
}

std::shared_ptr<ConfirmationDialogRequest> PlayAssetDelivery::ShowCellularDataConfirmation() {
    auto req = std::make_shared<ConfirmationDialogRequest>();
    req->ScheduleFrames([req] {
        // The answer is read when the step runs, so one set after the dialog was requested still
        // counts. A denial does not withdraw an earlier permission.
        req->result_ = St().answer;
        if (req->result_ == ConfirmationDialogResult::Accepted) St().cellularAllowed = true;
        req->Finish();
        return true;
    });
    return req;
}

std::shared_ptr<GetDownloadSizeRequest> PlayAssetDelivery::GetDownloadSize(const std::string& name) {
    auto req = std::make_shared<GetDownloadSizeRequest>();
    // The step runs after this call returns, when the caller's string may be gone, so it captures
    // a copy.
    std::string n = name;
    req->ScheduleFrames([req, n] {
        auto it = St().packs.find(n);
        if (it == St().packs.end()) {
            req->error_ = AssetDeliveryErrorCode::BundleUnavailable;
        } else if (it->second.sizeError != AssetDeliveryErrorCode::NoError) {
            req->error_ = it->second.sizeError;
        } else if (it->second.downloadSize >= 0) {
            // A configured size, including 0, takes precedence over the file's real size, and the
            // file need not exist; a configured sizeError outranks both.
            req->size_ = it->second.downloadSize;
        } else {
            std::error_code ec;
            auto sz = std::filesystem::file_size(it->second.file, ec);
            if (ec) req->error_ = AssetDeliveryErrorCode::InternalError;
            else req->size_ = static_cast<int64_t>(sz);
        }
        req->Finish();
        return true;
    });
    return req;
}

}  // namespace engine
