#include "engine/AssetBundle.h"
#include "engine/Format.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <nlohmann/json.hpp>
#include <libdeflate.h>

#include "engine/AssetDecoder.h"
#include "engine/FlatMeta.h"
#include "engine/Console.h"
#include "engine/Engine_private.h"
#include "engine/GameObject.h"
#include "engine/JsonScan.h"
#include "engine/OpenTable.h"

namespace engine {

namespace bf = bundle_format;
using nlohmann::json;

namespace {

std::string Lower(std::string_view s) { return engine::AsciiLower(s); }


// Eight bytes with their ASCII capitals lower-cased (other bytes kept).
uint64_t LowerWord(uint64_t x) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const uint64_t low7 = x & ~kHigh;
    const uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;  // high bit: byte >= 'A'
    const uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * kOnes;  // high bit: byte > 'Z'
    return x | (((atLeastA & ~aboveZ & ~x) & kHigh) >> 2);
}

[[gnu::always_inline]] inline uint64_t Load8(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The last `n` bytes of a path (1 to 7) as one word, high bytes 0: two
// overlapping loads instead of a byte copy. `whole` is the whole path's
// length: when it has eight bytes or more, the word is the path's last eight
// shifted down.
[[gnu::always_inline]] inline uint64_t TailWord(const char* p, size_t n, size_t whole) {
    if (whole >= 8) return Load8(p + n - 8) >> ((8 - n) * 8);
    if (n >= 4) {
        uint32_t lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + n - 4, 4);
        return lo | (static_cast<uint64_t>(hi) << ((n - 4) * 8));
    }
    if (n >= 2) {
        uint16_t lo, hi;
        std::memcpy(&lo, p, 2);
        std::memcpy(&hi, p + n - 2, 2);
        return lo | (static_cast<uint64_t>(hi) << ((n - 2) * 8));
    }
    return static_cast<unsigned char>(p[0]);
}

// The lookup key of a path whatever its letter case, eight bytes at a time.
// Each word has bit 5 of every byte set: an ASCII capital becomes its small
// letter, so every spelling of a path hashes alike, in one operation a word
// (a few other bytes come to share a value too, '@' and '`' say; paths that
// only hash alike are told apart by SamePath).
[[gnu::always_inline]] inline uint64_t PathHash(std::string_view s) {
    constexpr uint64_t kFold = 0x2020202020202020ull;
    const char* p = s.data();
    const size_t n = s.size();
    uint64_t h = 1469598103934665603ull ^ n;
    auto mix = [&h](uint64_t w) {
        h ^= w | kFold;
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    size_t i = 0;
    for (; n - i >= 8; i += 8) mix(Load8(p + i));
    if (i < n) mix(TailWord(p + i, n - i, n));
    return h;
}

// Whether two paths are the same ignoring ASCII letter case; words that
// are equal as they are need no lowering.
[[gnu::always_inline]] inline bool SamePath(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    size_t i = 0;
    for (; n - i >= 8; i += 8) {
        const uint64_t u = Load8(x + i), v = Load8(y + i);
        if (u != v && LowerWord(u) != LowerWord(v)) return false;
    }
    if (i == n) return true;
    const uint64_t u = TailWord(x + i, n - i, n), v = TailWord(y + i, n - i, n);
    return u == v || LowerWord(u) == LowerWord(v);
}

bool KnownKind(uint8_t k) { return FindAssetDecoder(static_cast<AssetKind>(k)) != nullptr; }

// Whether objects of `kind` answer a request for `type`.
[[gnu::always_inline]] inline bool KindMatches(AssetKind kind, const Type& type) {
    if (type.IsNone()) return true;
    // A type asked for by its class constant (Type::Of) is the decoder's own
    // name: the same characters in the same place, so no compare is needed.
    const std::string_view cls = AssetKindClass(kind);
    if (type.name.data() == cls.data() && type.name.size() == cls.size()) return true;
    if (type.name == cls || type.name == Asset::kClassName || type.name == Object::kClassName) return true;
    return kind == AssetKind::Template && type.name == GameObject::kClassName;
}

uint16_t RdU16(const char* p) { uint16_t v; std::memcpy(&v, p, 2); return v; }
uint32_t RdU32(const char* p) { uint32_t v; std::memcpy(&v, p, 4); return v; }
uint64_t RdU64(const char* p) { uint64_t v; std::memcpy(&v, p, 8); return v; }
void WrU16(std::string& o, uint16_t v) { o.append(reinterpret_cast<const char*>(&v), 2); }
void WrU32(std::string& o, uint32_t v) { o.append(reinterpret_cast<const char*>(&v), 4); }
void WrU64(std::string& o, uint64_t v) { o.append(reinterpret_cast<const char*>(&v), 8); }

// zlib's CRC-32 (the same polynomial and value), from libdeflate: several
// times faster on the small payloads bundles hold.
uint32_t PayloadCrc(const char* p, uint64_t n) { return libdeflate_crc32(0, p, static_cast<size_t>(n)); }

std::vector<AssetBundle*>& OpenBundles() {
    static std::vector<AssetBundle*> open;
    return open;
}

// The open bundles by the identity of their file (device, inode and the
// bundle's offset in it), so that an open checks for a repeat without
// visiting every bundle.
struct OpenIdentity {
    uint64_t device = 0, inode = 0, offset = 0;
    const AssetBundle* bundle = nullptr;
    uint64_t Hash() const { return (device * 0x100000001B3ull ^ inode) * 0x100000001B3ull ^ offset; }
    bool Empty() const { return bundle == nullptr; }
    bool SameKey(const OpenIdentity& o) const { return device == o.device && inode == o.inode && offset == o.offset; }
};
OpenTable<OpenIdentity>& OpenIdentities() {
    static OpenTable<OpenIdentity> ids;
    return ids;
}

// The same bundles by address, so that asking whether one is still open
// (every load through the asset loader does) does not visit them all.
struct OpenAddress {
    const AssetBundle* bundle = nullptr;
    uint64_t Hash() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(bundle)); }
    bool Empty() const { return bundle == nullptr; }
    bool SameKey(const OpenAddress& o) const { return bundle == o.bundle; }
};
OpenTable<OpenAddress>& OpenSet() {
    static OpenTable<OpenAddress> set;
    return set;
}

// Files up to this size are read whole in one call.
constexpr uint64_t kOneReadBytes = 256 * 1024;

// Reads exactly n bytes at off; false on a short read or an error.
bool ReadAt(int fd, char* out, size_t n, uint64_t off) {
    while (n > 0) {
        ssize_t got = ::pread(fd, out, n, static_cast<off_t>(off));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        n -= static_cast<size_t>(got);
        off += static_cast<uint64_t>(got);
    }
    return true;
}

// Closes the descriptor when the scope ends.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

// Notes of the metadata checks, one per load in progress on this thread (a
// load may load the entries it references), kept for the next loads of
// every bundle.
class SpansLease {
public:
    SpansLease() {
        Pool& pool = ThePool();
        if (pool.inUse == pool.spans.size()) pool.spans.push_back(std::make_unique<JsonSpans>());
        spans_ = pool.spans[pool.inUse++].get();
    }
    ~SpansLease() { --ThePool().inUse; }
    SpansLease(const SpansLease&) = delete;
    SpansLease& operator=(const SpansLease&) = delete;
    JsonSpans& get() const { return *spans_; }

private:
    struct Pool {
        std::vector<std::unique_ptr<JsonSpans>> spans;
        size_t inUse = 0;
    };
    static Pool& ThePool() {
        thread_local Pool pool;
        return pool;
    }
    JsonSpans* spans_;
};

std::string StemOf(std::string_view path) {
    auto slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = file.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

}  // namespace

// ---------------------------------------------------------------- manifest

const AssetBundleManifest::Record* AssetBundleManifest::Find(std::string_view name) const {
    for (auto& r : records)
        if (r.name == name) return &r;
    return nullptr;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    out.reserve(records.size());
    for (auto& r : records) out.push_back(r.name);
    return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    const Record* r = Find(bundle);
    return r ? r->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> out;
    const Record* start = Find(bundle);
    if (!start) return out;
    std::unordered_set<std::string> seen{std::string(bundle)};
    std::deque<const Record*> queue{start};
    // Breadth first; O(edges) with the lookup of each name.
    while (!queue.empty()) {
        const Record* r = queue.front();
        queue.pop_front();
        for (auto& d : r->dependencies) {
            if (!seen.insert(d).second) continue;
            out.push_back(d);
            if (const Record* dr = Find(d)) queue.push_back(dr);
        }
    }
    return out;
}

std::shared_ptr<Asset> AssetBundleManifest::Clone() const {
    auto c = std::make_shared<AssetBundleManifest>();
    c->records = records;
    return c;
}

// ---------------------------------------------------------------- reading

namespace {

// Every bundle's block starts with this, the bundle right after it.
struct alignas(16) BlockHead {
    size_t bytes;  // the block's size, for its return to the asset blocks
};

}  // namespace

// A bundle's block comes from the asset blocks (Assets.h), as its objects
// do: a loader that opens and closes bundles in turn then allocates nothing
// for them, and the allocator is spared the large requests that make it
// sweep up its small free chunks each time.
std::unique_ptr<AssetBundle> AssetBundle::Make(uint64_t byteCount) {
    const size_t bytes = sizeof(BlockHead) + sizeof(AssetBundle) + static_cast<size_t>(byteCount);
    auto* head = static_cast<BlockHead*>(detail::AllocateAssetBlock(bytes));
    head->bytes = bytes;
    return std::unique_ptr<AssetBundle>(::new (head + 1) AssetBundle());
}

void AssetBundle::operator delete(void* p) {
    BlockHead* head = static_cast<BlockHead*>(p) - 1;
    detail::FreeAssetBlock(head, head->bytes);
}

std::unique_ptr<AssetBundle> AssetBundle::Parse(std::string bytes, std::string* error) {
    auto b = Make(0);
    b->ownedBytes_ = std::move(bytes);
    b->bytes_ = b->ownedBytes_;
    if (!b->ReadTable(error)) return nullptr;
    return b;
}

bool AssetBundle::ReadTable(std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const char* d = bytes_.data();
    const uint64_t n = bytes_.size();
    if (n < bf::kHeaderSize) return fail("shorter than the header");
    if (std::memcmp(d, bf::kMagic, 4) != 0) return fail("not a bundle (bad magic)");
    if (RdU32(d + 4) != bf::kVersion) return fail("unsupported format version " + std::to_string(RdU32(d + 4)));
    const uint64_t size = RdU64(d + 8);
    if (size != n) return fail("bundle size " + std::to_string(size) + " does not match " + std::to_string(n) + " bytes");
    const uint32_t count = RdU32(d + 16);
    if (count > bf::kMaxEntries) return fail("too many entries");
    const uint16_t nameLen = RdU16(d + 20);
    if (nameLen == 0 || nameLen > bf::kMaxNameLength) return fail("bad bundle name length");
    uint64_t pos = bf::kHeaderSize;
    if (nameLen > n - pos) return fail("truncated bundle name");
    name_.assign(d + pos, nameLen);
    pos += nameLen;
    // Each entry needs at least its fixed part, so a hostile count cannot
    // make us allocate more than the bytes present can describe.
    constexpr uint64_t kFixed = 2 + 1 + 1 + 8 + 8 + 4;
    if (count > (n - pos) / kFixed) return fail("entry table runs past the end");
    size_t tableSize = 8;
    while (tableSize < static_cast<size_t>(count) * 2) tableSize <<= 1;
    if (count <= kFewEntries) {
        slots_ = fewSlots_;
        loaded_ = fewLoaded_;
        entries_ = fewEntries_;
    } else {
        manySlots_ = std::make_unique<Slot[]>(tableSize);
        slots_ = manySlots_.get();
        manyLoaded_ = std::make_unique<std::shared_ptr<Asset>[]>(count);
        loaded_ = manyLoaded_.get();
        manyEntries_ = std::make_unique<Entry[]>(count);
        entries_ = manyEntries_.get();
    }
    slotCount_ = tableSize;
    const size_t mask = tableSize - 1;
    uint64_t knownKinds[4] = {};  // bit per kind found to have a decoder
    for (uint32_t i = 0; i < count; ++i) {
        if (kFixed > n - pos) return fail("entry table runs past the end");
        const uint16_t plen = RdU16(d + pos);
        const uint8_t kind = static_cast<uint8_t>(d[pos + 2]);
        const uint64_t off = RdU64(d + pos + 4);
        const uint64_t sz = RdU64(d + pos + 12);
        const uint32_t crc = RdU32(d + pos + 20);
        pos += kFixed;
        if (plen == 0 || plen > bf::kMaxNameLength) return fail("entry " + std::to_string(i) + ": bad path length");
        if (plen > n - pos) return fail("entry " + std::to_string(i) + ": path runs past the end");
        if (uint64_t& known = knownKinds[kind >> 6]; !(known >> (kind & 63) & 1)) {
            if (!KnownKind(kind)) return fail("entry " + std::to_string(i) + ": unknown kind " + std::to_string(kind));
            known |= uint64_t{1} << (kind & 63);
        }
        if (off > n || sz > n - off) return fail("entry " + std::to_string(i) + ": payload outside the bundle");
        if (sz < 4) return fail("entry " + std::to_string(i) + ": payload shorter than its metadata length");
        const uint32_t meta = RdU32(d + off);
        if (meta > sz - 4) return fail("entry " + std::to_string(i) + ": metadata runs past its payload");
        const Entry e{std::string_view(d + pos, plen), static_cast<AssetKind>(kind), off, sz, crc};
        pos += plen;
        // An entry takes the first free slot of its chain and none leaves, so
        // the entries of one path lie along their chain in bundle order: a
        // lookup can stop at the first that fits (FindEntry).
        const uint64_t h = PathHash(e.path);
        size_t slot = static_cast<size_t>(h) & mask;
        const auto check = static_cast<uint32_t>(h >> 32);
        for (; slots_[slot].entry != 0; slot = (slot + 1) & mask) {
            const size_t other = slots_[slot].entry - 1;
            if (slots_[slot].check == check && entries_[other].kind == e.kind && SamePath(entries_[other].path, e.path))
                return fail("entry " + std::to_string(i) + ": path repeats: " + std::string(e.path));
        }
        slots_[slot] = {i + 1, check};
        entries_[i] = e;
        entryCount_ = i + 1;
    }
    if (pos > n) return fail("entry table runs past the end");
    // Payloads must not overlap the header or the table.
    for (size_t i = 0; i < entryCount_; ++i)
        if (entries_[i].offset < pos) return fail("entry " + std::to_string(i) + ": payload overlaps the entry table");
    return true;
}

AssetBundle* AssetBundle::LoadFromFile(const std::string& path, uint64_t offset) {
    auto fail = [&](const std::string& why) -> AssetBundle* {
        Debug::LogError("AssetBundle: cannot load '" + path + "' at offset " + std::to_string(offset) + ": " + why);
        return nullptr;
    };
    if (path.empty()) return fail("empty path");
    // One open and one status per load: the file's identity is its device
    // and inode, so no path is resolved.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? "no such file" : "cannot open the file");
    FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail("no such file");
    const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    if (offset > fileSize || fileSize - offset < bf::kHeaderSize) return fail("file too short for a bundle header");
    const auto device = static_cast<uint64_t>(st.st_dev);
    const auto inode = static_cast<uint64_t>(st.st_ino);
    if (const OpenIdentity* open = OpenIdentities().Find({device, inode, offset, nullptr}))
        return fail("this bundle is already loaded as '" + open->bundle->name_ + "'");
    // A bundle that is the whole rest of a small file (the usual case) comes
    // in one read, straight into the bundle's own block; otherwise the header
    // says how much to read.
    const uint64_t rest = fileSize - offset;
    std::unique_ptr<AssetBundle> b;
    char header[bf::kHeaderSize];
    const char* h = header;
    if (rest <= kOneReadBytes) {
        b = Make(rest);
        if (!ReadAt(fd, b->Tail(), static_cast<size_t>(rest), offset)) return fail("cannot read the header");
        h = b->Tail();
    } else if (!ReadAt(fd, header, sizeof header, offset)) {
        return fail("cannot read the header");
    }
    if (std::memcmp(h, bf::kMagic, 4) != 0) return fail("not a bundle (bad magic)");
    const uint64_t size = RdU64(h + 8);
    if (size < bf::kHeaderSize || size > bf::kMaxBundleSize || size > rest)
        return fail("bundle size " + std::to_string(size) + " exceeds the " + std::to_string(rest) + " bytes in the file");
    if (!b) {
        b = Make(size);
        std::memcpy(b->Tail(), header, sizeof header);
        if (!ReadAt(fd, b->Tail() + bf::kHeaderSize, static_cast<size_t>(size - bf::kHeaderSize), offset + bf::kHeaderSize))
            return fail("cannot read the bundle");
    }
    // Bytes after the bundle belong to the file, not to it.
    b->bytes_ = std::string_view(b->Tail(), static_cast<size_t>(size));
    std::string error;
    if (!b->ReadTable(&error)) return fail(error);
    b->filePath_ = path;
    b->fileDevice_ = device;
    b->fileInode_ = inode;
    b->fileOffset_ = offset;
    b->open_ = true;
    AssetBundle* raw = b.release();
    OpenBundles().push_back(raw);
    OpenIdentities().Insert({device, inode, offset, raw});
    OpenSet().Insert({raw});
    return raw;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path, uint64_t offset) {
    auto req = std::make_shared<AssetBundleCreateRequest>();
    req->ScheduleFrames([req, path, offset] {
        req->bundle_ = LoadFromFile(path, offset);
        req->Finish();
        return true;
    });
    return req;
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() { return OpenBundles(); }

bool AssetBundle::IsLoaded(const AssetBundle* bundle) {
    return bundle && OpenSet().Find({bundle}) != nullptr;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    auto open = OpenBundles();
    for (AssetBundle* b : open) b->Unload(unloadAllObjects);
}

AssetBundle::~AssetBundle() = default;

bool AssetBundle::Contains(std::string_view assetPath) const { return FindEntry(assetPath, Type{}) != nullptr; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const Entry& e : entries())
        if (e.kind != AssetKind::Manifest) out.push_back(Lower(e.path));
    return out;
}

const AssetBundle::Entry* AssetBundle::FindEntry(std::string_view assetPath, const Type& type) const {
    if (slotCount_ == 0) return nullptr;
    const uint64_t h = PathHash(assetPath);
    const size_t mask = slotCount_ - 1;
    const auto check = static_cast<uint32_t>(h >> 32);
    // The entries of a path lie along its chain in bundle order (ReadTable),
    // so the first that fits is the first in bundle order.
    for (size_t s = static_cast<size_t>(h) & mask; slots_[s].entry != 0; s = (s + 1) & mask) {
        if (slots_[s].check != check) continue;
        const Entry& e = entries_[slots_[s].entry - 1];
        if (SamePath(e.path, assetPath) && KindMatches(e.kind, type)) return &e;
    }
    return nullptr;
}

Object* AssetBundle::LoadAsset(std::string_view assetPath, Type type) {
    if (!open_) return nullptr;
    const Entry* e = FindEntry(assetPath, type);
    if (!e) return nullptr;
    return LoadEntry(static_cast<size_t>(e - entries_));
}

std::vector<Object*> AssetBundle::LoadAllAssets(Type type) {
    std::vector<Object*> out;
    if (!open_) return out;
    for (size_t i = 0; i < entryCount_; ++i)
        if (KindMatches(entries_[i].kind, type))
            if (Object* o = LoadEntry(i)) out.push_back(o);
    return out;
}

const std::shared_ptr<AssetBundle*>& AssetBundle::Token() {
    // Made at the first asynchronous load: most bundles never need one.
    if (!token_ && open_) token_ = std::make_shared<AssetBundle*>(this);
    return token_;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetPath, Type type) {
    auto req = std::make_shared<AssetBundleRequest>();
    std::string path(assetPath);
    std::weak_ptr<AssetBundle*> token = Token();
    // The bundle may be unloaded before the frame comes: then there is no asset.
    req->ScheduleFrames([req, token, path, type] {
        if (auto self = token.lock())
            if (Object* o = (*self)->LoadAsset(path, type)) {
                req->asset_ = Ref<Object>(o);
                req->all_.push_back(req->asset_);
            }
        req->Finish();
        return true;
    });
    return req;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(Type type) {
    auto req = std::make_shared<AssetBundleRequest>();
    std::weak_ptr<AssetBundle*> token = Token();
    req->ScheduleFrames([req, token, type] {
        if (auto self = token.lock()) {
            for (Object* o : (*self)->LoadAllAssets(type)) req->all_.push_back(Ref<Object>(o));
            if (!req->all_.empty()) req->asset_ = req->all_.front();
        }
        req->Finish();
        return true;
    });
    return req;
}

Object* AssetBundle::LoadFromLoadedBundles(std::string_view assetPath, Type type) {
    for (AssetBundle* b : OpenBundles())
        if (Object* o = b->LoadAsset(assetPath, type)) return o;
    return nullptr;
}

void AssetBundle::Unload(bool unloadAllObjects) {
    if (!open_) return;  // a parsed bundle belongs to its caller
    // A bundle is open once: the first match is the one.
    auto& open = OpenBundles();
    if (auto at = std::find(open.begin(), open.end(), this); at != open.end()) {
        OpenIdentities().Erase({fileDevice_, fileInode_, fileOffset_, this});
        open.erase(at);
        OpenSet().Erase({this});
    }
    open_ = false;
    token_.reset();
    const size_t count = entryCount_;
    if (unloadAllObjects)
        for (size_t i = 0; i < count; ++i)
            if (const auto& o = loaded_[i]; o && !o->IsDestroyed()) detail::DestroyAssetNow(o.get());  // loaded entries are assets
    for (size_t i = 0; i < count; ++i) loaded_[i].reset();
    delete this;
}

// ---------------------------------------------------------------- decoding

Object* AssetBundle::LoadEntry(size_t index) {
    if (auto& cached = loaded_[index]; cached && !cached->IsDestroyed()) return cached.get();
    const Entry& e = entries_[index];
    const char* p = bytes_.data() + e.offset;
    if (PayloadCrc(p, e.size) != e.crc) {
        damaged_ = true;
        Debug::LogError("AssetBundle '" + name_ + "': asset '" + std::string(e.path) + "' is damaged: CRC-32 mismatch in " + filePath_);
        return nullptr;
    }
    const uint32_t metaLen = RdU32(p);
    std::string_view metaText(p + 4, metaLen);
    const std::string_view payload(p + 4 + metaLen, static_cast<size_t>(e.size - 4 - metaLen));
    auto bad = [&](const std::string& why) -> Object* {
        Debug::LogError("AssetBundle '" + name_ + "': asset '" + std::string(e.path) + "' (" + std::string(AssetKindName(e.kind)) + ") is malformed: " + why);
        return nullptr;
    };
    const AssetDecoder* decoder = FindAssetDecoder(e.kind);
    if (!decoder || (!decoder->decode && !decoder->decodeFlat && !decoder->decodeText)) return bad("no decoder for this kind");
    std::shared_ptr<Asset> asset;
    std::string name, error;
    // References to other assets: this bundle first, then the other loaded ones.
    auto resolve = [&](const std::string& path, Type type) -> Object* {
        if (path.empty()) return nullptr;
        if (Object* o = LoadAsset(path, type)) return o;
        return LoadFromLoadedBundles(path, type);
    };
    if (decoder->decodeText) {
        // The metadata read in place, without a document; the check notes
        // where its objects and lists end, for the decoder's walks.
        const SpansLease spans;
        JsonValueText meta;
        if (!JsonValueText::Document(metaText, meta, spans.get()) || !meta.IsObject())
            return bad("metadata is not a JSON object");
        AssetTextDecodeInput in{e.path, meta, payload, resolve, {}, {}};
        asset = decoder->decodeText(in);
        name = std::move(in.name);
        error = std::move(in.error);
    } else if (decoder->decodeFlat) {
        // A flat kind: its fields straight from the text.
        FlatMeta meta;
        if (!meta.Parse(metaText)) return bad("metadata is not a JSON object");
        AssetFlatDecodeInput in{e.path, meta, payload, {}, {}};
        asset = decoder->decodeFlat(in);
        name = std::move(in.name);
        error = std::move(in.error);
    } else {
        static const json kNoMeta = json::object();
        json meta;
        if (e.kind != AssetKind::Text) {
            meta = json::parse(metaText, nullptr, false);
            if (meta.is_discarded() || !meta.is_object()) return bad("metadata is not a JSON object");
        }
        AssetDecodeInput in{e.path, e.kind == AssetKind::Text ? kNoMeta : meta, payload, resolve, {}, {}};
        asset = decoder->decode(in);
        name = std::move(in.name);
        error = std::move(in.error);
    }
    if (!asset) return error.empty() ? nullptr : bad(error);
    // The engine's decoders keep the path in the asset already (MakeAsset).
    if (asset->assetPath() != e.path) asset->set_assetPath(std::string(e.path));
    asset->set_name(name.empty() ? StemOf(e.path) : name);
    loaded_[index] = asset;
    return KeepAsset(std::move(asset));
}

// ---------------------------------------------------------------- writing

void AssetBundleWriter::Add(std::string path, AssetKind kind, std::string metadata, std::string blob) {
    items_.push_back({std::move(path), kind, std::move(metadata), std::move(blob)});
}

std::string AssetBundleWriter::Build(std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::string();
    };
    if (name_.empty() || name_.size() > bf::kMaxNameLength) return fail("bundle name must be 1 to 1024 bytes");
    if (items_.size() > bf::kMaxEntries) return fail("too many assets in one bundle");
    std::unordered_set<std::string> seen;
    uint64_t table = bf::kHeaderSize + name_.size();
    for (auto& it : items_) {
        if (it.path.empty() || it.path.size() > bf::kMaxNameLength) return fail("asset path must be 1 to 1024 bytes: " + it.path);
        if (it.meta.size() > UINT32_MAX) return fail("metadata too large: " + it.path);
        if (!seen.insert(Lower(it.path) + '\n' + std::to_string(int(it.kind))).second) return fail("asset path repeats: " + it.path);
        table += 24 + it.path.size();
    }
    uint64_t total = table;
    for (auto& it : items_) total += 4 + it.meta.size() + it.blob.size();
    if (total > bf::kMaxBundleSize) return fail("bundle larger than 4 GiB");
    std::string out;
    out.reserve(static_cast<size_t>(total));
    out.append(bf::kMagic, 4);
    WrU32(out, bf::kVersion);
    WrU64(out, total);
    WrU32(out, static_cast<uint32_t>(items_.size()));
    WrU16(out, static_cast<uint16_t>(name_.size()));
    WrU16(out, 0);
    out += name_;
    uint64_t offset = table;
    for (auto& it : items_) {
        WrU16(out, static_cast<uint16_t>(it.path.size()));
        out.push_back(static_cast<char>(it.kind));
        out.push_back(0);
        const uint64_t size = 4 + it.meta.size() + it.blob.size();
        WrU64(out, offset);
        WrU64(out, size);
        std::string payload;
        payload.reserve(static_cast<size_t>(size));
        WrU32(payload, static_cast<uint32_t>(it.meta.size()));
        payload += it.meta;
        payload += it.blob;
        WrU32(out, PayloadCrc(payload.data(), payload.size()));
        out += it.path;
        offset += size;
    }
    for (auto& it : items_) {
        WrU32(out, static_cast<uint32_t>(it.meta.size()));
        out += it.meta;
        out += it.blob;
    }
    return out;
}

}  // namespace engine
