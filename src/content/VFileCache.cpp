/*
 * Merges two bundle manifests into one ordered set of VFile objects and answers from it whether a
 * bundle and its dependencies are on the device. Init does the merge in a temporary map, picks
 * each file's starting state from the record flags and the disk, then fills the path lookup and
 * the ordered list that the kind queries walk. State changes enter through OnVFileState, which
 * tells the local log first and the subscribers after it. The newest version comes from a function
 * held outside the instance, which has to be set before Init for an overlay to happen.
 */
#include "content/VFileCache.h"

#include <charconv>
#include <filesystem>

#include "content/VersionInfos.h"
#include "core/CommTools.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "engine/Console.h"

namespace vaskor::content {

using core::Logman;
namespace fs = std::filesystem;

namespace {
// Built on first use, so a source can be set before a VFileCache exists.
std::function<std::string()>& NewestSource() {
    static std::function<std::string()> f;
    return f;
}
std::string NewestVersion() { return NewestSource() ? NewestSource()() : std::string(); }

// Keeps empty parts, so the part count is the number of dots plus one: "1..2" gives "1", "" and
// "2", and the empty part then fails the number parse.
std::vector<std::string> SplitDots(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t dot = s.find('.', start);
        out.push_back(s.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return out;
}
}  // namespace

// Starts with an empty list instead of null, because OnVFileState, Subscribe and Unsubscribe
// dereference the loaded pointer without a check.
VFileCache::VFileCache() : subscribers_(std::make_shared<const SubscriberList>()) {}

void VFileCache::SetNewestVersionSource(std::function<std::string()> source) { NewestSource() = std::move(source); }

bool VFileCache::NewVersionGTLocalVersion() {
    const std::string nv = NewestVersion();
    if (nv.empty()) return false;
    const std::string base = core::CommTools::AppBaseVersion();
    auto a = SplitDots(nv), b = SplitDots(base);
    std::vector<int32_t> na, nb;
    auto parse = [](const std::vector<std::string>& parts, std::vector<int32_t>& out) {
        for (auto& p : parts) {
            int32_t v = 0;
            auto r = std::from_chars(p.data(), p.data() + p.size(), v);
            // from_chars stops at the first character that is no digit, so "12b" is only turned
            // down by the end pointer test.
            if (r.ec != std::errc() || r.ptr != p.data() + p.size()) return false;
            out.push_back(v);
        }
        return true;
    };
    if (!parse(a, na) || !parse(b, nb)) {
        Logman::LogError(nv);
        Logman::LogError(core::CommTools::Version());
        Logman::LogError("version text does not parse: " + nv + " / " + base);
        return false;
    }
    if (na.size() != nb.size()) {
        Logman::LogError(nv);
        Logman::LogError(core::CommTools::Version());
        return false;
    }
    // The first differing part decides, as a number: 1.10.0 is above 1.9.5 because 10 > 9.
    for (size_t i = 0; i < na.size(); ++i)
        if (na[i] != nb[i]) return na[i] > nb[i];
    return false;
}

// Rebuilds the set from nothing. VFile pointers handed out before stay alive but no longer belong
// to the cache; subscribers are kept.
void VFileCache::Init(std::shared_ptr<IDepReslover> depReslover) {
    depReslover_ = std::move(depReslover);
    savePath_ = core::PathHelper::P_AssetBundlePath();
    cacheFiles_.clear();
    order_.clear();

    auto hot = VersionInfos::GetHotfixVersionInfosFromPersistentData(true);
    auto base = VersionInfos::GetVersionInfosFromPersistentData(true);
    if (!base) base = VersionInfos::GetVersionInfosFromStreamingAssets(true);

    struct Entry {
        ABRecordPtr record;
        bool hot = false;
        bool changed = false;
    };
    // The map sorts by path, so this list keeps the manifest order that order_ takes over.
    std::vector<std::string> keys;
    std::map<std::string, Entry, std::less<>> work;
    if (base)
        for (auto& r : base->m_ABRecords) {
            if (!r || work.count(r->m_ABPath)) continue;
            keys.push_back(r->m_ABPath);
            work[r->m_ABPath] = {r, false, false};
        }
    if (hot && NewVersionGTLocalVersion()) {
        for (auto& h : hot->m_ABRecords) {
            if (!h || h->m_BundleSize < 0) continue;
            auto it = work.find(h->m_ABPath);
            if (it != work.end()) {
                const ABRecord& b = *it->second.record;
                // Compared before the entry is replaced, as the base record is needed for it.
                bool changed = h->m_MD5 != b.m_MD5 || h->m_Hash != b.m_Hash;
                h->m_InPackage = h->m_InPackage | (b.m_InPackage & ABInPackageState::InPackage);
                it->second = {h, true, changed};
            } else {
                keys.push_back(h->m_ABPath);
                work[h->m_ABPath] = {h, true, true};
            }
        }
    }

    const std::string newest = NewestVersion();
    const std::string appBase = core::CommTools::AppBaseVersion();
    for (const auto& key : keys) {
        const Entry& e = work[key];
        const ABRecord& r = *e.record;
        // An overlaid record uses the newest version's folder even when its content did not
        // change.
        const std::string version = e.hot ? newest : appBase;
        const std::string local = savePath_ + "/" + r.m_ABPath;
        VFile::State state;
        if (HasFlag(r.m_InPackage, ABInPackageState::InPackage)) {
            state = VFile::State::InLocal;
        } else if (e.changed) {
            std::error_code ec;
            if (fs::exists(local, ec)) {
                Logman::Log("[Download] Delete Old Version " + local);
                fs::remove(local, ec);
            }
            state = VFile::State::None;
        } else {
            std::error_code ec;
            state = fs::exists(local, ec) ? VFile::State::InLocal : VFile::State::None;
        }
        auto file = std::make_shared<VFile>(e.record, "android/" + version + "/AssetBundles/" + r.m_ABPath, state);
        // Both containers share one object, so a state change shows through either.
        cacheFiles_[r.m_ABPath] = file;
        order_.push_back(file);
    }
}

std::shared_ptr<VFile> VFileCache::GetVFile(const std::string& path) const {
    auto it = cacheFiles_.find(path);
    if (it == cacheFiles_.end()) {
        engine::Debug::LogError("[VFileCache] Not Found" + path);
        return nullptr;
    }
    return it->second;
}

bool VFileCache::IsInLocal(const std::string& bundlePath) {
    auto f = GetVFile(bundlePath);
    if (!f || f->FileState() != VFile::State::InLocal) return false;
    if (!depReslover_) return true;  // nothing known to depend on
    // The resolver already lists indirect dependencies, so one flat pass is enough. A dependency
    // without a VFile counts as not local.
    for (const auto& dep : depReslover_->Resolver(bundlePath)) {
        auto d = GetVFile(dep);
        if (!d || d->FileState() != VFile::State::InLocal) return false;
    }
    return true;
}

std::vector<std::shared_ptr<VFile>> VFileCache::GetVFileListByKind(std::string_view kind) const {
    std::vector<std::shared_ptr<VFile>> out;
    for (auto& f : order_) {
        if (!f->Kinds()) continue;
        for (auto& k : *f->Kinds())
            if (k == kind) {
                out.push_back(f);
                break;
            }
    }
    return out;
}

// A file is left out as soon as it shares one kind with the argument; files without a kind list
// are in neither query's result.
std::vector<std::shared_ptr<VFile>> VFileCache::GetVFileListExclusive(const std::vector<std::string>& kinds) const {
    std::vector<std::shared_ptr<VFile>> out;
    for (auto& f : order_) {
        if (!f->Kinds()) continue;
        bool excluded = false;
        for (auto& k : *f->Kinds())
            for (auto& x : kinds)
                if (k == x) excluded = true;
        if (!excluded) out.push_back(f);
    }
    return out;
}

void VFileCache::OnVFileState(VFile& vFile, VFile::State oldState) {
    localInfo_.OnFileStateChange(vFile, static_cast<int32_t>(oldState));
    // The loaded pointer keeps this list alive while handlers subscribe or unsubscribe; such
    // changes take effect from the next event.
    auto subs = subscribers_.load();
    for (auto& s : *subs) s.fn(vFile, oldState);
}

uint64_t VFileCache::Subscribe(StateHandler handler) {
    const uint64_t id = nextId_++;
    auto cur = subscribers_.load();
    for (;;) {
        auto next = std::make_shared<SubscriberList>(*cur);
        next->push_back({id, handler});
        std::shared_ptr<const SubscriberList> nextConst = next;
        // On failure cur is refreshed, so the next round copies the latest list. That is why
        // handler is copied and not moved.
        if (subscribers_.compare_exchange_weak(cur, nextConst)) return id;
    }
}

void VFileCache::Unsubscribe(uint64_t id) {
    auto cur = subscribers_.load();
    for (;;) {
        auto next = std::make_shared<SubscriberList>();
        for (auto& s : *cur)
            if (s.id != id) next->push_back(s);
        std::shared_ptr<const SubscriberList> nextConst = next;
        if (subscribers_.compare_exchange_weak(cur, nextConst)) return;
    }
}

}  // namespace vaskor::content
