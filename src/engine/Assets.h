#pragma once
// Assets: the engine objects that asset bundles hold (texts and bytes,
// templates of scene objects, scene descriptions, sprites, textures, meshes,
// materials, shaders, fonts, audio clips, data assets), copying and the
// sweep of assets nobody holds any more.
//
// Ownership: an asset is not a scene object. The engine keeps every live
// asset until it is destroyed (Object::Destroy / DestroyImmediate, unloading
// its bundle with its objects, or UnloadUnusedAssets). Client code holds
// assets through Ref<T> (weak) or, to keep one alive through a sweep, a
// strong pointer from Share().
//
// Authored data of templates and scenes (one JSON object per scene object):
//   {"name": "Root", "layer": 0, "tag": "Untagged", "active": true,
//    "position": [x,y,z], "rotation": [x,y,z,w] | "euler": [x,y,z], "scale": [x,y,z],
//    "components": [{"type": "Full.Class.Name", "enabled": true, "data": {...}}],
//    "children": [ <scene object>, ... ]}
// Every key is optional. A reference to another asset anywhere in the data is
// written {"$asset": "Assets/..."}; components resolve such references with
// AssetBundle::LoadFromLoadedBundles. A scene is {"name": "...", "roots": [...]}.

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/MaterialKeywords.h"
#include "engine/MaterialProperties.h"
#include "engine/JsonValue.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class JsonValueText;

class GameObject;
class Scene;
class Transform;

namespace detail {
struct AssetTail;
}

// Common base of bundle assets: the path it was loaded from and a copy.
class Asset : public Object {
    ENGINE_CLASS("Engine.Asset")
public:
    // "Assets/..." path inside the bundle it came from; empty for copies and
    // assets made in code. An asset loaded from a bundle keeps its path in its
    // own allocation (MakeAsset).
    std::string_view assetPath() const { return tailPath_ ? std::string_view(tailPath_, tailPathSize_) : assetPath_; }
    void set_assetPath(std::string p) {
        assetPath_ = std::move(p);
        tailPath_ = nullptr;
    }
    // A new asset of the same class and data (not registered; see Instantiate).
    virtual std::shared_ptr<Asset> Clone() const = 0;
    // Assets this one uses (a material's textures, a sprite's texture), so a
    // sweep keeps them while this one lives.
    virtual void CollectReferences(std::vector<const Object*>& out) const {}

private:
    friend struct detail::AssetTail;
    std::string assetPath_;
    // The path in the bytes after the object (MakeAsset); set_assetPath
    // replaces it with assetPath_.
    const char* tailPath_ = nullptr;
    size_t tailPathSize_ = 0;
};

namespace detail {
// Blocks of assets made by MakeAsset, and of bundles with their bytes.
// Freed blocks are kept by size (up to kKeptAssetBytes in all) and handed
// out again: a bundle and its objects come and go together, many at once,
// where the general allocator's small caches run dry and it walks its bins. Any thread may free; the engine's full
// collection (Resources::CollectGarbage) gives the kept blocks back.
void* AllocateAssetBlock(size_t bytes);
void FreeAssetBlock(void* block, size_t bytes);
void ReleaseAssetBlocks();
constexpr size_t kKeptAssetBytes = size_t(2) << 20;
// Whether freed blocks (of assets and of bundles) are kept for reuse: not
// under the address checker, which must see every block go at once to catch
// a use after free.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VASKOR_ADDRESS_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VASKOR_ADDRESS_CHECKED)
inline constexpr bool kKeepFreedBlocks = false;
#else
inline constexpr bool kKeepFreedBlocks = true;
#endif

// Allocates one object with `tail` bytes of its own right after it: given
// to std::allocate_shared, the control block, the object and its bytes are
// one allocation, freed together once the last share and the last weak
// handle (Ref) are gone, as with std::make_shared.
template <class T>
struct TailAllocator {
    using value_type = T;
    size_t tail = 0;
    char** tailAt = nullptr;  // where allocate() writes the tail's address
    TailAllocator(size_t t, char** at) : tail(t), tailAt(at) {}
    template <class U>
    TailAllocator(const TailAllocator<U>& o) : tail(o.tail), tailAt(o.tailAt) {}
    T* allocate(size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        char* p = static_cast<char*>(AllocateAssetBlock(n * sizeof(T) + tail));
        if (tailAt) *tailAt = p + n * sizeof(T);
        return reinterpret_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) { FreeAssetBlock(p, n * sizeof(T) + tail); }
    template <class U>
    bool operator==(const TailAllocator<U>& o) const { return tail == o.tail; }
};

// Lists owned by assets (a template's components and children) from the
// same blocks.
template <class T>
struct AssetBlockAllocator {
    using value_type = T;
    AssetBlockAllocator() = default;
    template <class U>
    AssetBlockAllocator(const AssetBlockAllocator<U>&) {}
    T* allocate(size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(AllocateAssetBlock(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) { FreeAssetBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const AssetBlockAllocator<U>&) const { return true; }
};

struct AssetTail {
    static void SetPath(Asset& a, const char* path, size_t size) {
        a.assetPath_.clear();
        a.tailPath_ = path;
        a.tailPathSize_ = size;
    }
};
}  // namespace detail

// A new asset of class T that keeps `path` and `extra` more bytes of its
// own (written through *extraAt) in its own allocation: what a bundle load
// makes, one allocation an asset instead of one for each part.
template <class T, class... Args>
std::shared_ptr<T> MakeAsset(std::string_view path, size_t extra = 0, char** extraAt = nullptr, Args&&... args) {
    char* tail = nullptr;
    auto asset = std::allocate_shared<T>(detail::TailAllocator<T>(path.size() + extra, &tail), std::forward<Args>(args)...);
    if (!path.empty()) std::memcpy(tail, path.data(), path.size());
    detail::AssetTail::SetPath(*asset, tail, path.size());
    if (extraAt) *extraAt = tail + path.size();
    return asset;
}

class TextAsset final : public Asset {
    ENGINE_CLASS("Engine.TextAsset")
public:
    TextAsset() = default;
    explicit TextAsset(std::string data) : data_(std::move(data)), text_(data_) {}
    // A text asset at `assetPath` holding a copy of `bytes`, both kept in
    // its own allocation (a bundle's text entry).
    static std::shared_ptr<TextAsset> Make(std::string_view assetPath, std::string_view bytes);
    std::string_view text() const { return text_; }
    std::span<const uint8_t> bytes() const { return {reinterpret_cast<const uint8_t*>(text_.data()), text_.size()}; }
    std::shared_ptr<Asset> Clone() const override { return std::make_shared<TextAsset>(std::string(text_)); }

private:
    std::string data_;
    // The bytes: data_, or the asset's own tail (Make).
    std::string_view text_;
};

class Texture2D final : public Asset {
    ENGINE_CLASS("Engine.Texture2D")
public:
    static constexpr int kMaxSize = 16384;

    int width = 0;
    int height = 0;
    std::string format = "RGBA32";
    std::string data;  // pixel bytes as authored (not decoded here)
    bool mipChain = true;
    // Sampling state, kept as data for whoever draws the texture.
    enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
    enum class WrapMode { Repeat = 0, Clamp = 1 };
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;
    int anisoLevel = 1;
    std::shared_ptr<Asset> Clone() const override;

    // A live texture made in code: RGBA32, `width` x `height`, every pixel
    // (0, 0, 0, 0), readable. nullptr (logged) for a size outside
    // 1..kMaxSize.
    static Texture2D* Create(int width, int height, bool mipChain = true);

    // The readable copy of the pixels: RGBA, 8 bits a channel, row by row
    // from the bottom. Textures made in code (or filled by SetPixels32 or
    // ReadPixels) have one; a texture loaded as authored bytes has none.
    bool isReadable() const { return !pixels_.empty(); }
    std::span<const Color32> GetPixels32() const { return pixels_; }
    // Takes width x height pixels (and so makes the texture readable); false
    // (logged) for another count.
    bool SetPixels32(std::span<const Color32> pixels);
    // The same, taking the list itself instead of a copy.
    bool SetPixels32(std::vector<Color32>&& pixels);
    // Coordinates clamp to the edges; (0, 0, 0, 0) for a texture without
    // pixels. SetPixel outside the texture or without pixels does nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // The colour at normalised (u, v), blended from the four nearest texel
    // centres; outside 0..1 it repeats or clamps by wrapMode. (0, 0, 0, 0)
    // for a texture without pixels.
    Color GetPixelBilinear(float u, float v) const;
    // (Reading a render texture back: engine::ReadPixels, RenderTexture.h.)
    // Uploads the pixels to the device: counted, the pixels stay readable.
    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }

private:
    std::vector<Color32> pixels_;
    int applyCount_ = 0;
};

class Sprite final : public Asset {
    ENGINE_CLASS("Engine.Sprite")
public:
    Rect rect;                    // full rectangle, pixels inside the texture
    Vector2 pivot{0.5f, 0.5f};    // normalised
    // Where the packed sprite lies in its texture once its transparent
    // margins were trimmed (the same as rect for an untrimmed sprite), and
    // the trimmed margins at its left and bottom, in pixels.
    Rect textureRect() const { return hasTextureRect_ ? textureRect_ : rect; }
    void set_textureRect(Rect r) { textureRect_ = r; hasTextureRect_ = true; }
    Vector2 textureRectOffset;
    Vector4 border;               // left, bottom, right, top (pixels)
    float pixelsPerUnit = 100.0f;
    std::string texturePath;      // "Assets/..." of its texture, empty when none
    Ref<Texture2D> texture;
    // The full rectangle in the texture's uv (uMin, vMin, uMax, vMax);
    // zero without a texture of non-zero size.
    Vector4 outerUV() const;
    // The trimmed transparent margins (left, bottom, right, top) in pixels:
    // how far the texture rectangle lies inside the full rectangle.
    Vector4 padding() const;
    std::shared_ptr<Asset> Clone() const override;
    void CollectReferences(std::vector<const Object*>& out) const override;

private:
    Rect textureRect_;
    bool hasTextureRect_ = false;
};

class Mesh final : public Asset {
    ENGINE_CLASS("Engine.Mesh")
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    // xyz along the texture's u direction, w the sign of the bitangent.
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    // Bounds of the vertices (empty box at the origin without vertices), or
    // the bounds last set explicitly (until RecalculateBounds or Clear).
    Bounds bounds() const;
    std::shared_ptr<Asset> Clone() const override;

    // Index width of the mesh's buffers: 16-bit meshes address at most 65536
    // vertices.
    enum class IndexFormat { UInt16 = 0, UInt32 = 1 };
    IndexFormat indexFormat = IndexFormat::UInt16;
    // Sub-meshes: sub-mesh 0 is `triangles`; the count is at least 1.
    int subMeshCount() const { return 1 + static_cast<int>(extraSubMeshes_.size()); }
    void set_subMeshCount(int n);
    // Sets one sub-mesh's indices (a multiple of 3, each naming an existing
    // vertex, the vertex count within the index format); false with an error
    // logged and nothing changed otherwise. calculateBounds drops explicit
    // bounds, so bounds() follows the vertices again.
    bool SetTriangles(std::span<const int> indices, int subMesh, bool calculateBounds = true);
    // Empty for a sub-mesh that does not exist.
    const std::vector<int>& GetTriangles(int subMesh) const;
    void set_bounds(Bounds b) { bounds_ = b; hasBounds_ = true; }
    void RecalculateBounds() { hasBounds_ = false; }
    // Per-vertex normals from the area-weighted normals of the triangles
    // around each vertex (all sub-meshes); a vertex no triangle uses gets
    // (0, 0, 0).
    void RecalculateNormals();
    // Per-vertex tangents from the triangles' uv directions, made
    // orthogonal to the normals (all sub-meshes). Without uvs or normals for
    // every vertex, or for a vertex whose triangles give no u direction,
    // the tangent is (1, 0, 0, 1).
    void RecalculateTangents();
    // Drops vertices, normals, UVs, every sub-mesh's indices and explicit
    // bounds; the index format and the dynamic flag stay.
    void Clear();
    // A mesh rewritten often (a hint for the buffers; kept as data).
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    // Whether code may read the mesh's data (authored "isReadable"; a mesh
    // imported without it lives on the device only: combining refuses it).
    bool isReadable = true;

private:
    std::vector<std::vector<int>> extraSubMeshes_;
    Bounds bounds_;
    bool hasBounds_ = false;
    bool dynamic_ = false;
};

// A shader is known by name; the render layer it names is not part of the
// headless engine.
class Shader final : public Asset {
    ENGINE_CLASS("Engine.Shader")
public:
    // A live shader asset with that name, else nullptr.
    static Shader* Find(std::string_view name);
    // The process-wide id of a material property name (MaterialProperties.h).
    static int PropertyToID(std::string_view name);
    std::vector<std::string> keywords;  // keywords the shader knows
    // Whether the device can run it (authored as "isSupported", or set by
    // hosts and tests; the software device runs every shader).
    bool isSupported = true;
    // Highest sub-shader level of detail drawn with this shader; -1: no cap.
    int maximumLOD = -1;
    std::shared_ptr<Asset> Clone() const override;
};

class Material final : public Asset {
    ENGINE_CLASS("Engine.Material")
public:
    Material() = default;
    explicit Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}
    // A new live material with the shader, queue, values, keywords and
    // instancing switch of `source`, under the same name.
    static Material* CreateCopy(const Material& source);

    const std::string& shaderName() const { return shaderName_; }
    void set_shaderName(std::string n) { shaderName_ = std::move(n); }
    Shader* shader() const { return Shader::Find(shaderName_); }
    int renderQueue = -1;  // -1: the shader's own
    bool enableInstancing = false;

    // Values live under property ids (Shader::PropertyToID); the name forms
    // are the same slots.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;
    void SetFloat(const std::string& name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetFloat(int id, float v) { props_.SetFloat(id, v); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetInt(const std::string& name, int v) { SetFloat(name, static_cast<float>(v)); }
    void SetInt(int id, int v) { SetFloat(id, static_cast<float>(v)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    void SetColor(const std::string& name, Color c) { SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, Color c) { props_.SetColor(id, c); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetVector(const std::string& name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
    void SetVector(int id, Vector4 v) { props_.SetVector(id, v); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    void SetMatrix(const std::string& name, const Matrix4x4& m) { SetMatrix(Shader::PropertyToID(name), m); }
    void SetMatrix(int id, const Matrix4x4& m) { props_.SetMatrix(id, m); }
    Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
    Matrix4x4 GetMatrix(int id) const;
    void SetTexture(const std::string& name, Texture2D* t, std::string path = {}) {
        SetTexture(Shader::PropertyToID(name), t, std::move(path));
    }
    void SetTexture(int id, Texture2D* t, std::string path = {});
    Texture2D* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    Texture2D* GetTexture(int id) const;
    // Textures the device draws into (render textures, which live with the
    // renderer and are held here as objects) bound to a property. A
    // property holds an asset texture or a render texture: setting one form
    // drops the other. A destroyed render texture reads as none.
    void SetRenderTexture(int id, Object* renderTexture);
    void SetRenderTexture(std::string_view name, Object* rt) { SetRenderTexture(Shader::PropertyToID(name), rt); }
    Object* GetRenderTexture(int id) const;
    Object* GetRenderTexture(std::string_view name) const { return GetRenderTexture(Shader::PropertyToID(name)); }
    // Arrays keep the length of their first set (MaterialProperties.h).
    void SetFloatArray(int id, std::span<const float> v) { props_.SetFloatArray(id, v); }
    void SetVectorArray(int id, std::span<const Vector4> v) { props_.SetVectorArray(id, v); }
    void SetMatrixArray(int id, std::span<const Matrix4x4> v) { props_.SetMatrixArray(id, v); }
    std::vector<float> GetFloatArray(int id) const;
    std::vector<Vector4> GetVectorArray(int id) const;
    std::vector<Matrix4x4> GetMatrixArray(int id) const;
    // Texture-array properties (engine/render/Texture2DArray.h reads them
    // typed); nullptr clears the property.
    void SetTextureArraySlot(int id, Asset* array);
    Asset* GetTextureArraySlot(int id) const;
    // Placement of a texture property's image: scale (1, 1) and offset
    // (0, 0) until set. The main texture is "_MainTex".
    Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
    Vector2 GetTextureOffset(int id) const;
    void SetTextureOffset(std::string_view name, Vector2 v) { SetTextureOffset(Shader::PropertyToID(name), v); }
    void SetTextureOffset(int id, Vector2 v);
    Vector2 GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }
    Vector2 GetTextureScale(int id) const;
    void SetTextureScale(std::string_view name, Vector2 v) { SetTextureScale(Shader::PropertyToID(name), v); }
    void SetTextureScale(int id, Vector2 v);
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void set_mainTextureScale(Vector2 v) { SetTextureScale("_MainTex", v); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void set_mainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }
    // Texture properties, authored path included (resolved or not).
    std::vector<std::pair<std::string, std::string>> TexturePaths() const;
    // Every property value and keyword of `other` set here as well.
    void CopyPropertiesFromMaterial(const Material& other);
    const MaterialPropertyStore& properties() const { return props_; }

    void EnableKeyword(std::string_view k) { keywords_.Insert(k); }
    void DisableKeyword(std::string_view k) { keywords_.Erase(k); }
    bool IsKeywordEnabled(std::string_view k) const { return keywords_.Contains(k); }
    // In ascending order.
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    // Tags set on the material over its shader's own (a "RenderType" of
    // "Transparent", say); an empty value removes the override. GetTag
    // answers the override, else defaultValue.
    void SetOverrideTag(const std::string& tag, const std::string& value);
    std::string GetTag(std::string_view tag, std::string_view defaultValue = {}) const;

    std::shared_ptr<Asset> Clone() const override;
    void CollectReferences(std::vector<const Object*>& out) const override;

private:
    // Per texture property id: (scale.x, scale.y, offset.x, offset.y).
    Vector4& TextureTransform(int id);
    const Vector4* FindTextureTransform(int id) const;

    std::string shaderName_;
    MaterialPropertyStore props_;
    std::vector<std::pair<int, Vector4>> textureTransforms_;
    std::vector<std::pair<int, Ref<Object>>> renderTextures_;
    std::vector<std::pair<int, Ref<Asset>>> textureArrays_;
    MaterialKeywords keywords_;
    std::map<std::string, std::string, std::less<>> overrideTags_;
};

class Font final : public Asset {
    ENGINE_CLASS("Engine.Font")
public:
    std::vector<std::string> fontNames;  // family names, first is the main one
    int fontSize = 0;
    std::string data;                    // font file bytes as authored
    std::shared_ptr<Asset> Clone() const override;
};

class AudioClip final : public Asset {
    ENGINE_CLASS("Engine.AudioClip")
public:
    int frequency = 44100;
    int channels = 1;
    int samples = 0;      // per channel
    std::string data;     // encoded or PCM bytes as authored
    float length() const { return frequency > 0 ? static_cast<float>(samples) / frequency : 0.0f; }
    std::shared_ptr<Asset> Clone() const override;

    // A clip made in code: `lengthSamples` frames of `channels` interleaved
    // float samples, all 0; none for a length below 0 or channels or
    // frequency below 1.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // Interleaved float samples from frame `offsetSamples` on: GetData fills
    // `out` (false, and `out` untouched, when it runs past the end), SetData
    // writes `in` (false when it runs past the end). Clips made in code only
    // hold samples; authored ones keep their bytes in `data`.
    bool GetData(std::span<float> out, int offsetSamples) const;
    bool SetData(std::span<const float> in, int offsetSamples);
    std::span<const float> sampleData() const { return pcm_; }

private:
    std::vector<float> pcm_;
};

// Named fields as data (what a designer's data object holds).
class DataAsset final : public Asset {
    ENGINE_CLASS("Engine.DataAsset")
public:
    JsonValue fields;  // a JSON object unless assigned otherwise
    std::shared_ptr<Asset> Clone() const override;
};

// One scene object of a template or scene, as authored.
struct TemplateNode {
    struct ComponentData {
        std::string type;  // registered full class name
        int enabled = -1;  // -1: as the class starts; 0/1: set on a behaviour
        JsonValue data;  // a JSON object unless assigned otherwise
    };
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    // Their storage comes from the asset blocks (detail::AssetBlockAllocator).
    std::vector<ComponentData, detail::AssetBlockAllocator<ComponentData>> components;
    std::vector<TemplateNode, detail::AssetBlockAllocator<TemplateNode>> children;

    // Reads authored data; false with a message on a malformed value.
    // Depth and node counts are capped (kMaxDepth, kMaxNodes).
    static bool Parse(const nlohmann::json& j, TemplateNode& out, std::string& error);
    // The same read from checked JSON text in place (JsonScan.h), with the
    // same answers and messages: a key given twice counts by its last value,
    // as in a document.
    static bool ParseInPlace(const JsonValueText& j, TemplateNode& out, std::string& error);
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 100000;
};

// A template of scene objects. Instantiating builds the tree: objects are
// made inactive, components come from ComponentFactory and receive their
// fields, then each object takes its authored active flag, so components wake
// up with their data in place. An unknown class name is logged and skipped.
class Prefab final : public Asset {
    ENGINE_CLASS("Engine.Prefab")
public:
    TemplateNode root;
    // Builds a copy at the root of the active scene or under `parent`.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    std::shared_ptr<Asset> Clone() const override;
};

// A scene description; the scene loader builds it into a loaded Scene.
class SceneAsset final : public Asset {
    ENGINE_CLASS("Engine.SceneAsset")
public:
    std::string sceneName;
    std::vector<TemplateNode> roots;
    // Builds every root object into `scene`; answers the roots made.
    std::vector<GameObject*> BuildInto(Scene* scene) const;
    std::shared_ptr<Asset> Clone() const override;
};

// Builds one authored object tree (shared by templates and scenes).
GameObject* BuildFromTemplate(const TemplateNode& node, Transform* parent);
// The same from a shared authored form, which the built objects keep.
GameObject* BuildFromAuthored(const std::shared_ptr<const TemplateNode>& node, Transform* parent);

// Registers an asset with the engine (kept alive until destroyed or swept).
Object* KeepAsset(std::shared_ptr<Object> asset);
// A strong pointer to a live asset (nullptr for destroyed or scene objects).
std::shared_ptr<Object> Share(Object* asset);
template <class T>
std::shared_ptr<T> Share(T* asset) {
    return std::dynamic_pointer_cast<T>(Share(static_cast<Object*>(asset)));
}

// Copies an object: a template gives a new scene-object tree (its root is
// returned), any other asset a new asset named "<name>(Clone)". A scene
// object built from a template or a scene gives a new tree from its
// authored form (GameObject::authoredForm), named "<name>(Clone)": what was
// changed on the original since it was built is not copied. Scene objects
// made by code, and destroyed or absent originals, cannot be copied here:
// nullptr, with an error for the first.
Object* Instantiate(Object* original, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);

struct Resources {
    // Destroys every live asset that nothing holds: not held by a loaded
    // bundle, by a strong pointer (Share) outside the engine, or through the
    // references of an asset that is itself held. Answers how many it destroyed.
    static int UnloadUnusedAssets();
    // The full collection: the engine gives its spare memory back to the
    // system (its bookkeeping shrunk, the allocator trimmed). Answers the
    // number of live assets afterwards.
    static size_t CollectGarbage();
    // Every live asset, oldest first.
    static std::vector<Object*> LiveAssets();
};

}  // namespace engine
