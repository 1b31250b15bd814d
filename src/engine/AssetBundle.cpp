#include "engine/AssetBundle.h"
#include "engine/Format.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Engine_private.h"
#include "engine/GameObject.h"

namespace engine {

namespace bf = bundle_format;
using nlohmann::json;

std::string_view AssetKindName(AssetKind k) {
    switch (k) {
        case AssetKind::Text: return "Text";
        case AssetKind::Template: return "Template";
        case AssetKind::Scene: return "Scene";
        case AssetKind::Sprite: return "Sprite";
        case AssetKind::Texture: return "Texture";
        case AssetKind::Mesh: return "Mesh";
        case AssetKind::Material: return "Material";
        case AssetKind::Shader: return "Shader";
        case AssetKind::Font: return "Font";
        case AssetKind::AudioClip: return "AudioClip";
        case AssetKind::Data: return "Data";
        case AssetKind::Manifest: return "Manifest";
    }
    return "";
}

std::string_view AssetKindClass(AssetKind k) {
    switch (k) {
        case AssetKind::Text: return TextAsset::kClassName;
        case AssetKind::Template: return Prefab::kClassName;
        case AssetKind::Scene: return SceneAsset::kClassName;
        case AssetKind::Sprite: return Sprite::kClassName;
        case AssetKind::Texture: return Texture2D::kClassName;
        case AssetKind::Mesh: return Mesh::kClassName;
        case AssetKind::Material: return Material::kClassName;
        case AssetKind::Shader: return Shader::kClassName;
        case AssetKind::Font: return Font::kClassName;
        case AssetKind::AudioClip: return AudioClip::kClassName;
        case AssetKind::Data: return DataAsset::kClassName;
        case AssetKind::Manifest: return AssetBundleManifest::kClassName;
    }
    return "";
}

namespace {

std::string Lower(std::string_view s) { return engine::AsciiLower(s); }

bool KnownKind(uint8_t k) { return k >= 1 && k <= 12; }

// Whether objects of `kind` answer a request for `type`.
bool KindMatches(AssetKind kind, const Type& type) {
    if (type.IsNone()) return true;
    if (type.name == AssetKindClass(kind) || type.name == Asset::kClassName || type.name == Object::kClassName) return true;
    return kind == AssetKind::Template && type.name == GameObject::kClassName;
}

uint16_t RdU16(const char* p) { uint16_t v; std::memcpy(&v, p, 2); return v; }
uint32_t RdU32(const char* p) { uint32_t v; std::memcpy(&v, p, 4); return v; }
uint64_t RdU64(const char* p) { uint64_t v; std::memcpy(&v, p, 8); return v; }
void WrU16(std::string& o, uint16_t v) { o.append(reinterpret_cast<const char*>(&v), 2); }
void WrU32(std::string& o, uint32_t v) { o.append(reinterpret_cast<const char*>(&v), 4); }
void WrU64(std::string& o, uint64_t v) { o.append(reinterpret_cast<const char*>(&v), 8); }

std::vector<AssetBundle*>& OpenBundles() {
    static std::vector<AssetBundle*> open;
    return open;
}

std::string CanonicalPath(const std::string& path) {
    std::error_code ec;
    auto c = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : c.string();
}

std::string StemOf(std::string_view path) {
    auto slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = file.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

bool Floats(const json& j, std::vector<float>& out, size_t group) {
    if (!j.is_array() || j.size() % group != 0) return false;
    out.reserve(j.size());
    for (auto& v : j) {
        if (!v.is_number()) return false;
        out.push_back(v.get<float>());
    }
    return true;
}

bool FixedFloats(const json& j, const char* key, float* out, size_t n) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    std::vector<float> v;
    if (!Floats(*it, v, n) || v.size() != n) return false;
    std::copy(v.begin(), v.end(), out);
    return true;
}

int IntField(const json& j, const char* key, int def, bool& ok) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number_integer()) { ok = false; return def; }
    return it->get<int>();
}

std::string AssetRef(const json& j) {
    if (j.is_object()) {
        auto it = j.find("$asset");
        if (it != j.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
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

std::unique_ptr<AssetBundle> AssetBundle::Parse(std::string bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<AssetBundle> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    const uint64_t n = bytes.size();
    if (n < bf::kHeaderSize) return fail("shorter than the header");
    const char* d = bytes.data();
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
    auto b = std::unique_ptr<AssetBundle>(new AssetBundle());
    b->name_.assign(d + pos, nameLen);
    pos += nameLen;
    // Each entry needs at least its fixed part, so a hostile count cannot
    // make us reserve more than the bytes present can describe.
    constexpr uint64_t kFixed = 2 + 1 + 1 + 8 + 8;
    if (count > (n - pos) / kFixed) return fail("entry table runs past the end");
    b->entries_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (kFixed > n - pos) return fail("entry table runs past the end");
        const uint16_t plen = RdU16(d + pos);
        const uint8_t kind = static_cast<uint8_t>(d[pos + 2]);
        const uint64_t off = RdU64(d + pos + 4);
        const uint64_t sz = RdU64(d + pos + 12);
        pos += kFixed;
        if (plen == 0 || plen > bf::kMaxNameLength) return fail("entry " + std::to_string(i) + ": bad path length");
        if (plen > n - pos) return fail("entry " + std::to_string(i) + ": path runs past the end");
        if (!KnownKind(kind)) return fail("entry " + std::to_string(i) + ": unknown kind " + std::to_string(kind));
        if (off > n || sz > n - off) return fail("entry " + std::to_string(i) + ": payload outside the bundle");
        if (sz < 4) return fail("entry " + std::to_string(i) + ": payload shorter than its metadata length");
        const uint32_t meta = RdU32(d + off);
        if (meta > sz - 4) return fail("entry " + std::to_string(i) + ": metadata runs past its payload");
        Entry e{std::string(d + pos, plen), {}, static_cast<AssetKind>(kind), off, sz};
        pos += plen;
        e.key = Lower(e.path);
        auto range = b->byKey_.equal_range(e.key);
        for (auto it = range.first; it != range.second; ++it)
            if (b->entries_[it->second].kind == e.kind) return fail("entry " + std::to_string(i) + ": path repeats: " + e.path);
        b->byKey_.emplace(e.key, b->entries_.size());
        b->entries_.push_back(std::move(e));
    }
    if (pos > n) return fail("entry table runs past the end");
    // Payloads must not overlap the header or the table.
    for (size_t i = 0; i < b->entries_.size(); ++i)
        if (b->entries_[i].offset < pos) return fail("entry " + std::to_string(i) + ": payload overlaps the entry table");
    b->loaded_.resize(b->entries_.size());
    b->bytes_ = std::move(bytes);
    return b;
}

AssetBundle* AssetBundle::LoadFromFile(const std::string& path, uint64_t offset) {
    auto fail = [&](const std::string& why) -> AssetBundle* {
        Debug::LogError("AssetBundle: cannot load '" + path + "' at offset " + std::to_string(offset) + ": " + why);
        return nullptr;
    };
    if (path.empty()) return fail("empty path");
    std::error_code ec;
    const uint64_t fileSize = std::filesystem::file_size(path, ec);
    if (ec) return fail("no such file");
    if (offset > fileSize || fileSize - offset < bf::kHeaderSize) return fail("file too short for a bundle header");
    const std::string canonical = CanonicalPath(path);
    for (AssetBundle* open : OpenBundles())
        if (open->fileOffset_ == offset && open->canonicalPath_ == canonical)
            return fail("this bundle is already loaded as '" + open->name_ + "'");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open the file");
    char header[bf::kHeaderSize];
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(header, sizeof header)) return fail("cannot read the header");
    if (std::memcmp(header, bf::kMagic, 4) != 0) return fail("not a bundle (bad magic)");
    const uint64_t size = RdU64(header + 8);
    if (size < bf::kHeaderSize || size > bf::kMaxBundleSize || size > fileSize - offset)
        return fail("bundle size " + std::to_string(size) + " exceeds the " + std::to_string(fileSize - offset) + " bytes in the file");
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return fail("cannot read the bundle");
    std::string error;
    auto b = Parse(std::move(bytes), &error);
    if (!b) return fail(error);
    b->filePath_ = path;
    b->canonicalPath_ = canonical;
    b->fileOffset_ = offset;
    b->open_ = true;
    b->token_ = std::make_shared<AssetBundle*>(b.get());
    AssetBundle* raw = b.release();
    OpenBundles().push_back(raw);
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

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    auto open = OpenBundles();
    for (AssetBundle* b : open) b->Unload(unloadAllObjects);
}

AssetBundle::~AssetBundle() = default;

bool AssetBundle::Contains(std::string_view assetPath) const { return byKey_.count(Lower(assetPath)) > 0; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.kind != AssetKind::Manifest) out.push_back(e.key);
    return out;
}

const AssetBundle::Entry* AssetBundle::FindEntry(std::string_view assetPath, const Type& type) const {
    auto range = byKey_.equal_range(Lower(assetPath));
    const Entry* best = nullptr;
    for (auto it = range.first; it != range.second; ++it) {
        const Entry& e = entries_[it->second];
        if (!KindMatches(e.kind, type)) continue;
        if (!best || &e < best) best = &e;  // first in bundle order
    }
    return best;
}

Object* AssetBundle::LoadAsset(std::string_view assetPath, Type type) {
    if (!open_) return nullptr;
    const Entry* e = FindEntry(assetPath, type);
    if (!e) return nullptr;
    return LoadEntry(static_cast<size_t>(e - entries_.data()));
}

std::vector<Object*> AssetBundle::LoadAllAssets(Type type) {
    std::vector<Object*> out;
    if (!open_) return out;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (KindMatches(entries_[i].kind, type))
            if (Object* o = LoadEntry(i)) out.push_back(o);
    return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetPath, Type type) {
    auto req = std::make_shared<AssetBundleRequest>();
    std::string path(assetPath);
    std::weak_ptr<AssetBundle*> token = token_;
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
    std::weak_ptr<AssetBundle*> token = token_;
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
    auto& open = OpenBundles();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    open_ = false;
    token_.reset();
    if (unloadAllObjects)
        for (auto& o : loaded_)
            if (o && !o->IsDestroyed()) detail::DestroyNow(o.get());
    loaded_.clear();
    delete this;
}

// ---------------------------------------------------------------- decoding

Object* AssetBundle::LoadEntry(size_t index) {
    if (auto& cached = loaded_[index]; cached && !cached->IsDestroyed()) return cached.get();
    const Entry& e = entries_[index];
    const char* p = bytes_.data() + e.offset;
    const uint32_t metaLen = RdU32(p);
    std::string_view metaText(p + 4, metaLen);
    std::string blob(p + 4 + metaLen, static_cast<size_t>(e.size - 4 - metaLen));
    auto bad = [&](const std::string& why) -> Object* {
        Debug::LogError("AssetBundle '" + name_ + "': asset '" + e.path + "' (" + std::string(AssetKindName(e.kind)) + ") is malformed: " + why);
        return nullptr;
    };
    json meta = json::object();
    if (e.kind != AssetKind::Text) {
        meta = json::parse(metaText, nullptr, false);
        if (meta.is_discarded() || !meta.is_object()) return bad("metadata is not a JSON object");
    }
    // References to other assets: this bundle first, then the other loaded ones.
    auto resolve = [&](const std::string& path, Type type) -> Object* {
        if (path.empty()) return nullptr;
        if (Object* o = LoadAsset(path, type)) return o;
        return LoadFromLoadedBundles(path, type);
    };
    std::shared_ptr<Asset> asset;
    bool ok = true;
    switch (e.kind) {
        case AssetKind::Text:
            asset = std::make_shared<TextAsset>(std::move(blob));
            break;
        case AssetKind::Template: {
            auto pf = std::make_shared<Prefab>();
            std::string err;
            if (!TemplateNode::Parse(meta, pf->root, err)) return bad(err);
            asset = pf;
            break;
        }
        case AssetKind::Scene: {
            auto sc = std::make_shared<SceneAsset>();
            if (auto it = meta.find("name"); it != meta.end() && it->is_string()) sc->sceneName = it->get<std::string>();
            if (auto it = meta.find("roots"); it != meta.end()) {
                if (!it->is_array()) return bad("\"roots\" is not a list");
                for (auto& r : *it) {
                    TemplateNode n;
                    std::string err;
                    if (!TemplateNode::Parse(r, n, err)) return bad(err);
                    sc->roots.push_back(std::move(n));
                }
            }
            asset = sc;
            break;
        }
        case AssetKind::Sprite: {
            auto sp = std::make_shared<Sprite>();
            float r[4] = {0, 0, 0, 0}, pv[2] = {0.5f, 0.5f}, bd[4] = {0, 0, 0, 0};
            if (!FixedFloats(meta, "rect", r, 4) || !FixedFloats(meta, "pivot", pv, 2) || !FixedFloats(meta, "border", bd, 4))
                return bad("rect, pivot or border has the wrong numbers");
            sp->rect = {r[0], r[1], r[2], r[3]};
            sp->pivot = {pv[0], pv[1]};
            sp->border = {bd[0], bd[1], bd[2], bd[3]};
            if (auto it = meta.find("pixelsPerUnit"); it != meta.end()) {
                if (!it->is_number()) return bad("pixelsPerUnit is not a number");
                sp->pixelsPerUnit = it->get<float>();
            }
            if (auto it = meta.find("texture"); it != meta.end()) {
                sp->texturePath = AssetRef(*it);
                sp->texture = Ref<Texture2D>(dynamic_cast<Texture2D*>(resolve(sp->texturePath, Type::Of<Texture2D>())));
            }
            asset = sp;
            break;
        }
        case AssetKind::Texture: {
            auto tx = std::make_shared<Texture2D>();
            tx->width = IntField(meta, "width", 0, ok);
            tx->height = IntField(meta, "height", 0, ok);
            if (!ok || tx->width < 0 || tx->height < 0) return bad("width and height must be whole numbers >= 0");
            if (auto it = meta.find("format"); it != meta.end() && it->is_string()) tx->format = it->get<std::string>();
            tx->data = std::move(blob);
            asset = tx;
            break;
        }
        case AssetKind::Mesh: {
            auto m = std::make_shared<Mesh>();
            std::vector<float> v, nr, uv;
            if (auto it = meta.find("vertices"); it != meta.end() && !Floats(*it, v, 3)) return bad("vertices need 3 numbers each");
            if (auto it = meta.find("normals"); it != meta.end() && !Floats(*it, nr, 3)) return bad("normals need 3 numbers each");
            if (auto it = meta.find("uv"); it != meta.end() && !Floats(*it, uv, 2)) return bad("uv needs 2 numbers each");
            for (size_t i = 0; i < v.size(); i += 3) m->vertices.push_back({v[i], v[i + 1], v[i + 2]});
            for (size_t i = 0; i < nr.size(); i += 3) m->normals.push_back({nr[i], nr[i + 1], nr[i + 2]});
            for (size_t i = 0; i < uv.size(); i += 2) m->uv.push_back({uv[i], uv[i + 1]});
            if (auto it = meta.find("triangles"); it != meta.end()) {
                if (!it->is_array() || it->size() % 3 != 0) return bad("triangles need 3 indices each");
                for (auto& t : *it) {
                    if (!t.is_number_integer() || t.get<int64_t>() < 0 || t.get<uint64_t>() >= m->vertices.size())
                        return bad("a triangle index is outside the vertices");
                    m->triangles.push_back(t.get<int>());
                }
            }
            asset = m;
            break;
        }
        case AssetKind::Material: {
            auto mat = std::make_shared<Material>();
            if (auto it = meta.find("shader"); it != meta.end()) {
                if (!it->is_string()) return bad("shader is not a name");
                mat->set_shaderName(it->get<std::string>());
            }
            mat->renderQueue = IntField(meta, "renderQueue", -1, ok);
            if (!ok) return bad("renderQueue is not a whole number");
            if (auto it = meta.find("keywords"); it != meta.end()) {
                if (!it->is_array()) return bad("keywords is not a list");
                for (auto& k : *it) {
                    if (!k.is_string()) return bad("a keyword is not a text");
                    mat->EnableKeyword(k.get<std::string>());
                }
            }
            if (auto it = meta.find("properties"); it != meta.end()) {
                if (!it->is_object()) return bad("properties is not an object");
                for (auto& [name, v] : it->items()) {
                    float f[4];
                    if (v.is_number()) {
                        mat->SetFloat(name, v.get<float>());
                    } else if (v.is_object() && v.contains("color")) {
                        if (!FixedFloats(v, "color", f, 4)) return bad("color " + name + " needs 4 numbers");
                        mat->SetColor(name, {f[0], f[1], f[2], f[3]});
                    } else if (v.is_object() && v.contains("vector")) {
                        if (!FixedFloats(v, "vector", f, 4)) return bad("vector " + name + " needs 4 numbers");
                        mat->SetVector(name, {f[0], f[1], f[2], f[3]});
                    } else if (std::string ref = AssetRef(v); !ref.empty()) {
                        mat->SetTexture(name, dynamic_cast<Texture2D*>(resolve(ref, Type::Of<Texture2D>())), ref);
                    } else {
                        return bad("property " + name + " has an unknown form");
                    }
                }
            }
            asset = mat;
            break;
        }
        case AssetKind::Shader: {
            auto sh = std::make_shared<Shader>();
            if (auto it = meta.find("keywords"); it != meta.end() && it->is_array())
                for (auto& k : *it)
                    if (k.is_string()) sh->keywords.push_back(k.get<std::string>());
            asset = sh;
            if (auto it = meta.find("name"); it != meta.end() && it->is_string()) {
                asset->set_assetPath(e.path);
                asset->set_name(it->get<std::string>());
                loaded_[index] = asset;
                return KeepAsset(asset);
            }
            break;
        }
        case AssetKind::Font: {
            auto f = std::make_shared<Font>();
            if (auto it = meta.find("names"); it != meta.end() && it->is_array())
                for (auto& k : *it)
                    if (k.is_string()) f->fontNames.push_back(k.get<std::string>());
            f->fontSize = IntField(meta, "size", 0, ok);
            if (!ok) return bad("size is not a whole number");
            f->data = std::move(blob);
            asset = f;
            break;
        }
        case AssetKind::AudioClip: {
            auto a = std::make_shared<AudioClip>();
            a->frequency = IntField(meta, "frequency", 44100, ok);
            a->channels = IntField(meta, "channels", 1, ok);
            a->samples = IntField(meta, "samples", 0, ok);
            if (!ok || a->frequency < 0 || a->channels < 1 || a->samples < 0) return bad("frequency, channels or samples out of range");
            a->data = std::move(blob);
            asset = a;
            break;
        }
        case AssetKind::Data: {
            auto da = std::make_shared<DataAsset>();
            if (auto it = meta.find("fields"); it != meta.end()) {
                if (!it->is_object()) return bad("fields is not an object");
                da->fields = *it;
            }
            asset = da;
            break;
        }
        case AssetKind::Manifest: {
            auto mf = std::make_shared<AssetBundleManifest>();
            auto it = meta.find("bundles");
            if (it == meta.end() || !it->is_array()) return bad("bundles is not a list");
            for (auto& r : *it) {
                if (!r.is_object() || !r.contains("name") || !r["name"].is_string()) return bad("a bundle record has no name");
                AssetBundleManifest::Record rec{r["name"].get<std::string>(), {}};
                if (auto d = r.find("dependencies"); d != r.end()) {
                    if (!d->is_array()) return bad("dependencies is not a list");
                    for (auto& n : *d) {
                        if (!n.is_string()) return bad("a dependency is not a name");
                        rec.dependencies.push_back(n.get<std::string>());
                    }
                }
                mf->records.push_back(std::move(rec));
            }
            asset = mf;
            break;
        }
    }
    if (!asset) return nullptr;
    asset->set_assetPath(e.path);
    asset->set_name(e.kind == AssetKind::Manifest ? e.path : StemOf(e.path));
    loaded_[index] = asset;
    return KeepAsset(asset);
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
        table += 20 + it.path.size();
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
