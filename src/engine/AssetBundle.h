#pragma once
// Asset bundles: our own self-contained bundle file, opened from a file path
// and a byte offset (a bundle may sit inside a larger file, e.g. an asset
// pack), its assets addressed by "Assets/..." path and type.
//
// Bundle layout (all integers little-endian; offsets relative to the first
// byte of the bundle, not of the file holding it):
//
//   offset  size  field
//   0       4     magic "VBDL"
//   4       4     format version, u32 = 2
//   8       8     bundle size in bytes, u64 (header to last payload byte)
//   16      4     entry count N, u32 (at most kMaxEntries)
//   20      2     bundle name length L, u16 (1 to kMaxNameLength)
//   22      2     reserved, 0
//   24      L     bundle name, UTF-8 (e.g. "ui.motor3d.bytes", "AssetBundles")
//   24+L    ...   N entries, each:
//                   2  path length P, u16 (1 to kMaxNameLength)
//                   1  kind, u8 (AssetKind)
//                   1  reserved, 0
//                   8  payload offset, u64
//                   8  payload size, u64
//                   4  CRC-32 of the payload's bytes, u32 (zlib's crc32)
//                   P  path, UTF-8 ("Assets/ui/a.png", or "AssetBundleManifest")
//   ...     ...   payloads, each:
//                   4  metadata length M, u32
//                   M  metadata, a JSON object (per kind, below); M = 0 for text
//                   .. blob: the rest of the payload (text/bytes, pixels,
//                      font or audio bytes)
//
// Opening checks every length and offset against the bundle size and the
// bundle size against the file size before anything is allocated or read,
// so a truncated or hostile bundle fails to open (or, for a payload whose
// metadata does not parse, that asset fails to load); nothing reads outside
// the bundle. A payload is checked against its CRC-32 when its entry is read:
// a damaged one fails to load and marks the bundle damaged(). Paths must be unique per kind; lookup ignores letter case.
//
// Metadata per kind:
//   Text        none; the blob is the text or bytes (TextAsset)
//   Template    a scene object (see Assets.h)                  -> Prefab
//   Scene       {"name", "roots": [scene object...]}           -> SceneAsset
//   Sprite      {"rect":[x,y,w,h], "pivot":[x,y], "border":[l,b,r,t],
//                "pixelsPerUnit", "texture":{"$asset":path},
//                trimmed: "textureRect":[x,y,w,h], "textureRectOffset":[l,b]}
//                                                              -> Sprite
//   Texture     {"width", "height", "format"}; blob = pixels   -> Texture2D
//   Mesh        {"vertices":[x,y,z,...], "normals":[...], "uv":[u,v,...],
//                "triangles":[i,...], "isReadable": bool}      -> Mesh
//   Material    {"shader": name, "renderQueue", "keywords":[..],
//                "properties": {name: number | {"color":[r,g,b,a]} |
//                 {"vector":[x,y,z,w]} | {"$asset": texture path}}} -> Material
//   Shader      {"name", "keywords":[..]}                      -> Shader
//   Font        {"names":[..], "size"}; blob = font bytes      -> Font
//   AudioClip   {"frequency", "channels", "samples"}; blob     -> AudioClip
//   Data        {"fields": {...}}                              -> DataAsset
//   Manifest    {"bundles": [{"name", "dependencies":[..]}...]} -> AssetBundleManifest
// Kinds added by parts of the stand-in (each with its own decoder):
//   15 AnimatorController  {"clips": [..], "parameters": [..]}
//                          (engine/animator/AnimatorController.h)
//   20 HyperTextStyles     {"font": {"$asset": path}, "fontSize", "color"}
//                          (engine/ui/HyperTextStyles.h)

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Assets.h"
#include "engine/Type.h"

namespace engine {

// Kinds 1 to 12 are the engine's own (AssetDecoders.cpp); a part of the
// stand-in that adds a kind takes the next free number and registers its
// decoder (AssetDecoder.h).
enum class AssetKind : uint8_t {
    Text = 1, Template = 2, Scene = 3, Sprite = 4, Texture = 5, Mesh = 6,
    Material = 7, Shader = 8, Font = 9, AudioClip = 10, Data = 11, Manifest = 12,
};
// The kind's name ("" for a kind without decoder).
std::string_view AssetKindName(AssetKind k);
// Full class name of the object a kind loads as ("" for an unknown kind).
std::string_view AssetKindClass(AssetKind k);

namespace bundle_format {
inline constexpr char kMagic[4] = {'V', 'B', 'D', 'L'};
inline constexpr uint32_t kVersion = 2;
inline constexpr size_t kHeaderSize = 24;
inline constexpr uint32_t kMaxEntries = 1u << 20;
inline constexpr size_t kMaxNameLength = 1024;
inline constexpr uint64_t kMaxBundleSize = 1ull << 32;  // 4 GiB
}  // namespace bundle_format

// The main bundle's manifest: every bundle and its dependencies.
class AssetBundleManifest final : public Asset {
    ENGINE_CLASS("Engine.AssetBundleManifest")
public:
    struct Record { std::string name; std::vector<std::string> dependencies; };
    std::vector<Record> records;

    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // Direct and indirect dependencies, breadth first: the direct ones in
    // recorded order, then theirs, each name once; the bundle itself never
    // appears, so cycles end. Unknown bundle: empty.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
    std::shared_ptr<Asset> Clone() const override;

private:
    const Record* Find(std::string_view name) const;
};

class AssetBundle;

// An asynchronous asset load. Finishes in a later frame; asset() is the
// object, or nullptr when the bundle has no such asset (or was unloaded).
class AssetBundleRequest final : public AsyncOperation {
public:
    Object* asset() const { return asset_.get(); }
    const std::vector<Ref<Object>>& allAssets() const { return all_; }

private:
    friend class AssetBundle;
    Ref<Object> asset_;
    std::vector<Ref<Object>> all_;
};

// An asynchronous bundle open; assetBundle() is nullptr on failure.
class AssetBundleCreateRequest final : public AsyncOperation {
public:
    AssetBundle* assetBundle() const { return bundle_; }

private:
    friend class AssetBundle;
    AssetBundle* bundle_ = nullptr;
};

class AssetBundle {
public:
    struct Entry {
        std::string_view path;  // inside the bundle's own bytes
        AssetKind kind;
        uint64_t offset;
        uint64_t size;
        uint32_t crc;  // of the payload
    };

    // Opens the bundle that starts `offset` bytes into `path`. nullptr with an
    // error on the console when the file is missing, the bundle is malformed
    // or truncated, or the same bundle (path and offset) is already open.
    static AssetBundle* LoadFromFile(const std::string& path, uint64_t offset = 0);
    // The same, finishing in a later frame.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path, uint64_t offset = 0);
    // Parses a bundle held in memory, with the same checks as LoadFromFile,
    // for inspection only (name, entries, Contains): nothing loads from it and
    // it is not registered; the caller owns it. Error text on failure.
    static std::unique_ptr<AssetBundle> Parse(std::string bytes, std::string* error);
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    // Whether `bundle` is one of them (no list is copied).
    static bool IsLoaded(const AssetBundle* bundle);
    // An asset of any loaded bundle (loading it there when needed); used to
    // resolve {"$asset": path} references between bundles.
    static Object* LoadFromLoadedBundles(std::string_view assetPath, Type type = {});
    // Closes every open bundle (engine shutdown; tests).
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    ~AssetBundle();
    // A bundle is one block with the bytes it read (Make); delete gives the
    // block back.
    static void operator delete(void* p);
    static void* operator new(size_t) = delete;
    const std::string& name() const { return name_; }
    const std::string& filePath() const { return filePath_; }
    uint64_t fileOffset() const { return fileOffset_; }
    std::span<const Entry> entries() const { return {entries_, entryCount_}; }
    bool Contains(std::string_view assetPath) const;
    std::vector<std::string> GetAllAssetNames() const;
    // True once an entry failed its CRC-32 check: the file is damaged.
    bool damaged() const { return damaged_; }

    // The first entry at that path whose class is `type` or derives from it
    // (no type: the first entry at the path). A template also answers the
    // scene-object type: its Prefab stands for the objects it builds.
    // Loading the same entry again gives the same object while it lives.
    Object* LoadAsset(std::string_view assetPath, Type type = {});
    template <class T>
    T* LoadAsset(std::string_view assetPath) { return dynamic_cast<T*>(LoadAsset(assetPath, Type::Of<T>())); }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetPath, Type type = {});
    // Every object of that type (or every object), in bundle order.
    std::vector<Object*> LoadAllAssets(Type type = {});
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(Type type = {});

    // Closes the bundle. With unloadAllObjects every object loaded from it is
    // destroyed; without, they stay live (until destroyed or swept by
    // Resources::UnloadUnusedAssets). The pointer is invalid afterwards.
    void Unload(bool unloadAllObjects);

private:
    AssetBundle() = default;
    // The bundle's tables may lie inside it: it stays where it was made.
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    // A bundle with room for `byteCount` bytes right after it (Tail()), in
    // one block from the asset blocks (Assets.h): opening a file allocates
    // the bundle and its bytes at once, and closing gives them back at once.
    static std::unique_ptr<AssetBundle> Make(uint64_t byteCount);
    char* Tail() { return reinterpret_cast<char*>(this + 1); }
    // Checks bytes_ and builds the entry table over them; false with the
    // reason in `error` when they are no bundle.
    bool ReadTable(std::string* error);
    const Entry* FindEntry(std::string_view assetPath, const Type& type) const;
    Object* LoadEntry(size_t index);

    std::string name_;
    std::string filePath_;
    // Identity of the open file (device and inode, taken from the one
    // status of the open), with fileOffset_.
    uint64_t fileDevice_ = 0;
    uint64_t fileInode_ = 0;
    uint64_t fileOffset_ = 0;
    // Pending asynchronous loads hold a weak copy: expired once unloaded, so
    // a later bundle at the same address is never mistaken for this one.
    // Made at the first asynchronous load.
    std::shared_ptr<AssetBundle*> token_;
    const std::shared_ptr<AssetBundle*>& Token();

    // The whole bundle; entry paths point into it. Read from a file: the
    // block's tail; given to Parse: ownedBytes_.
    std::string_view bytes_;
    std::string ownedBytes_;
    Entry* entries_ = nullptr;
    size_t entryCount_ = 0;
    // Entries by path (letter case ignored): an open-addressed table of
    // entry index + 1 (0: free), each with the high half of the entry's path
    // hash (the low half places it), so most misses compare no path.
    struct Slot {
        uint32_t entry = 0;
        uint32_t check = 0;
    };
    // The tables and the loaded objects of a small bundle (the usual case)
    // live in the bundle itself, so that opening one allocates nothing more;
    // a larger bundle keeps them on the heap.
    static constexpr size_t kFewEntries = 16;
    static constexpr size_t kFewSlots = 32;  // the table of kFewEntries entries
    Slot* slots_ = nullptr;
    size_t slotCount_ = 0;  // a power of two, or 0 for no table
    std::unique_ptr<Slot[]> manySlots_;
    std::shared_ptr<Asset>* loaded_ = nullptr;  // per entry, null until loaded
    std::unique_ptr<std::shared_ptr<Asset>[]> manyLoaded_;
    std::unique_ptr<Entry[]> manyEntries_;
    Slot fewSlots_[kFewSlots];
    std::shared_ptr<Asset> fewLoaded_[kFewEntries];
    Entry fewEntries_[kFewEntries];
    bool open_ = false;
    bool damaged_ = false;
};

// Writes bundles in the layout above (the content-pack tool and tests).
class AssetBundleWriter {
public:
    explicit AssetBundleWriter(std::string bundleName) : name_(std::move(bundleName)) {}
    // metadata: a JSON object text (empty for Text); blob: raw bytes.
    void Add(std::string path, AssetKind kind, std::string metadata, std::string blob = {});
    // The bundle bytes; empty with an error when a name or path breaks a cap
    // or a path repeats within a kind.
    std::string Build(std::string* error) const;

private:
    struct Item { std::string path; AssetKind kind; std::string meta; std::string blob; };
    std::string name_;
    std::vector<Item> items_;
};

}  // namespace engine
