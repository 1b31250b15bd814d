// The engine's own asset kinds, one decoder each, and the kind registry.
#include "engine/AssetDecoder.h"

#include <cstring>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <deque>
#include <forward_list>
#include <mutex>

#include "engine/AssetBundle.h"
#include "engine/Assets.h"
#include "engine/FlatMeta.h"
#include "engine/JsonScan.h"

namespace engine {

using nlohmann::json;

namespace decode {

// Appends every number of a JSON array to `out`, which it does not clear first. The length must be
// a multiple of `group` (which must not be 0): with group 3, six numbers pass and seven fail, as 7
// % 3 is 1. An empty array passes and adds nothing. An item that is not a number stops the read
// with the earlier ones already in `out`, so a caller must drop `out` on false.
bool Floats(const json& j, std::vector<float>& out, size_t group) {
    if (!j.is_array() || j.size() % group != 0) return false;
    out.reserve(j.size());
    for (auto& v : j) {
        if (!v.is_number()) return false;
        out.push_back(v.get<float>());
    }
    return true;
}

// An absent key is a success that leaves `out` as it was, so callers preset their defaults in it
// and need no separate test for presence.
bool FixedFloats(const json& j, const char* key, float* out, size_t n) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // The numbers go to a temporary first, so a list that fails leaves no partial values in `out`.
    std::vector<float> v;
    // Floats accepts any multiple of n, an empty list included. The size test narrows that to
    // exactly n: for n = 4, lists of 0 and 8 numbers fail here.
    if (!Floats(*it, v, n) || v.size() != n) return false;
    std::copy(v.begin(), v.end(), out);
    return true;
}

// `ok` is lowered on a wrong shape and never raised, so a caller can set it to true once, read
// several fields and test it once at the end. An absent key gives `def` and leaves `ok` alone.
int IntField(const json& j, const char* key, int def, bool& ok) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    // A number written with a fraction, such as 3.0, is held as a floating-point value and is
    // refused here, even though it is whole.
    if (!it->is_number_integer()) { ok = false; return def; }
    return it->get<int>();
}

// Anything that is not an object with a text under "$asset" gives an empty string rather than an
// error. The caller decides whether that matters: DecodeMaterial refuses the property,
// DecodeSprite goes on.
std::string AssetRef(const json& j) {
    if (j.is_object()) {
        auto it = j.find("$asset");
        if (it != j.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

}  // namespace decode

namespace {

using namespace decode;

// The bytes, copied once, into the asset's own allocation beside its path.
std::shared_ptr<Asset> DecodeText(AssetDecodeInput& in) { return TextAsset::Make(in.path, in.blob); }

// Sets the reason and returns null together, the pair by which a decoder reports a malformed
// entry. The half-built asset is released when the decoder's own pointer goes out of scope.
std::shared_ptr<Asset> Fail(AssetDecodeInput& in, std::string why) {
    in.error = std::move(why);
    return nullptr;
}

// The document form of the template decoder. The table registers it together with
// DecodeTemplateText for the same kind, so a change to what one accepts or fills in belongs in the
// other too.
std::shared_ptr<Asset> DecodeTemplate(AssetDecodeInput& in) {
    auto pf = MakeAsset<Prefab>(in.path);
    std::string err;
    if (!TemplateNode::Parse(in.meta, pf->root, err)) return Fail(in, err);
    return pf;
}

std::shared_ptr<Asset> FailText(AssetTextDecodeInput& in, std::string why) {
    in.error = std::move(why);
    return nullptr;
}

// Parses from the checked JSON text instead of a document tree. The root is filled inside the new
// Prefab directly, and on failure the Prefab is dropped with it.
std::shared_ptr<Asset> DecodeTemplateText(AssetTextDecodeInput& in) {
    auto pf = MakeAsset<Prefab>(in.path);
    std::string err;
    if (!TemplateNode::ParseInPlace(in.meta, pf->root, err)) return FailText(in, err);
    return pf;
}

std::shared_ptr<Asset> DecodeScene(AssetDecodeInput& in) {
    auto sc = MakeAsset<SceneAsset>(in.path);
    const json& meta = in.meta;
    // The name is optional: when it is missing or not a text, the scene keeps its default name and
    // still loads. A "roots" of the wrong shape, by contrast, fails the load.
    if (auto it = meta.find("name"); it != meta.end() && it->is_string()) sc->sceneName = it->get<std::string>();
    if (auto it = meta.find("roots"); it != meta.end()) {
        if (!it->is_array()) return Fail(in, "\"roots\" is not a list");
        // Each root is parsed into a local node and moved into the scene only after it succeeded.
        // One bad root fails the whole scene, so no scene loads with some of its roots missing.
        for (auto& r : *it) {
            TemplateNode n;
            std::string err;
            if (!TemplateNode::Parse(r, n, err)) return Fail(in, err);
            sc->roots.push_back(std::move(n));
        }
    }
    return sc;
}

std::shared_ptr<Asset> DecodeSprite(AssetDecodeInput& in) {
    auto sp = MakeAsset<Sprite>(in.path);
    const json& meta = in.meta;
    // These are the values a sprite gets for absent keys, since FixedFloats leaves its output
    // alone then: an empty rect, a pivot in the middle and no border.
    float r[4] = {0, 0, 0, 0}, pv[2] = {0.5f, 0.5f}, bd[4] = {0, 0, 0, 0};
    if (!FixedFloats(meta, "rect", r, 4) || !FixedFloats(meta, "pivot", pv, 2) || !FixedFloats(meta, "border", bd, 4))
        return Fail(in, "rect, pivot or border has the wrong numbers");
    sp->rect = {r[0], r[1], r[2], r[3]};
    sp->pivot = {pv[0], pv[1]};
    sp->border = {bd[0], bd[1], bd[2], bd[3]};
    // A trimmed sprite: its packed place in the texture and the margins cut.
    if (meta.contains("textureRect")) {
        float tr[4] = {0, 0, 0, 0};
        if (!FixedFloats(meta, "textureRect", tr, 4)) return Fail(in, "textureRect has the wrong numbers");
        // Set only when the key is present, so an untrimmed sprite is not given an explicit
        // rectangle of zeros.
        sp->set_textureRect({tr[0], tr[1], tr[2], tr[3]});
    }
    // Read whether or not there is a textureRect; without the key the offset is zero.
    float off[2] = {0, 0};
    if (!FixedFloats(meta, "textureRectOffset", off, 2)) return Fail(in, "textureRectOffset has the wrong numbers");
    sp->textureRectOffset = {off[0], off[1]};
    if (auto it = meta.find("pixelsPerUnit"); it != meta.end()) {
        if (!it->is_number()) return Fail(in, "pixelsPerUnit is not a number");
        sp->pixelsPerUnit = it->get<float>();
    }
    if (auto it = meta.find("texture"); it != meta.end()) {
        // The path is kept on the sprite even when the lookup below finds nothing, so it still
        // tells which texture was meant.
        sp->texturePath = AssetRef(*it);
        // The lookup may load another asset, from this bundle or another loaded one. A missing
        // texture, or an object of another class, becomes null through the cast and does not fail
        // the sprite.
        sp->texture = Ref<Texture2D>(dynamic_cast<Texture2D*>(in.resolve(sp->texturePath, Type::Of<Texture2D>())));
    }
    return sp;
}

std::shared_ptr<Asset> FailFlat(AssetFlatDecodeInput& in, std::string why) {
    in.error = std::move(why);
    return nullptr;
}

std::shared_ptr<Asset> DecodeTexture(AssetFlatDecodeInput& in) {
    auto tx = MakeAsset<Texture2D>(in.path);
    // One flag serves all the whole-number fields below. It is tested after each group, so that
    // the error text names the group at fault.
    bool ok = true;
    tx->width = in.meta.IntField("width", 0, ok);
    tx->height = in.meta.IntField("height", 0, ok);
    if (!ok || tx->width < 0 || tx->height < 0) return FailFlat(in, "width and height must be whole numbers >= 0");
    // A missing format, or one that is not a text, leaves the texture's default in place.
    if (const auto* f = in.meta.Find("format"); f && f->IsString()) tx->format = f->s;
    const int filter = in.meta.IntField("filterMode", 1, ok);
    const int wrap = in.meta.IntField("wrapMode", 0, ok);
    tx->anisoLevel = in.meta.IntField("anisoLevel", 1, ok);
    // The ranges are checked before the casts below, so that no number without a named mode, such
    // as a filter of 3, is turned into an enum value.
    if (!ok || filter < 0 || filter > 2 || wrap < 0 || wrap > 1 || tx->anisoLevel < 0)
        return FailFlat(in, "filterMode (0..2), wrapMode (0..1) and anisoLevel (>= 0) must be whole numbers in range");
    tx->filterMode = static_cast<Texture2D::FilterMode>(filter);
    tx->wrapMode = static_cast<Texture2D::WrapMode>(wrap);
    bool readable = false;
    if (const auto* r = in.meta.Find("isReadable")) {
        if (!r->IsBool()) return FailFlat(in, "isReadable is not a flag");
        readable = r->b;
    }
    // The blob is a view into the bundle's bytes, so the texture takes its own copy and does not
    // depend on the bundle staying open.
    tx->data.assign(in.blob);
    if (readable) {
        // A readable texture keeps a CPU copy of its pixels: RGBA32 rows from
        // the bottom, exactly width x height of them.
        const size_t count = static_cast<size_t>(tx->width) * static_cast<size_t>(tx->height);
        // Four bytes per pixel: a 4 x 2 texture has a count of 8 and needs exactly 32 bytes. A
        // zero width or height is refused here, although the check above allows it for textures
        // that are not readable. The exact size also bounds the copy below, whose target holds
        // `count` pixels.
        if (tx->format != "RGBA32" || count == 0 || tx->data.size() != count * 4)
            return FailFlat(in, "a readable texture needs width x height RGBA32 pixels");
        // The copy below moves raw bytes into Color32 values, which is right only while that type
        // is exactly four bytes with no padding.
        static_assert(sizeof(Color32) == 4);
        std::vector<Color32> px(count);
        std::memcpy(px.data(), tx->data.data(), tx->data.size());
        tx->SetPixels32(std::move(px));
    }
    return tx;
}

std::shared_ptr<Asset> DecodeMesh(AssetDecodeInput& in) {
    auto m = MakeAsset<Mesh>(in.path);
    const json& meta = in.meta;
    // The lists arrive flat and are regrouped below. The vertices must be in the mesh before the
    // triangles are read, because each index is checked against their number.
    std::vector<float> v, nr, uv;
    if (auto it = meta.find("vertices"); it != meta.end() && !Floats(*it, v, 3)) return Fail(in, "vertices need 3 numbers each");
    if (auto it = meta.find("normals"); it != meta.end() && !Floats(*it, nr, 3)) return Fail(in, "normals need 3 numbers each");
    if (auto it = meta.find("uv"); it != meta.end() && !Floats(*it, uv, 2)) return Fail(in, "uv needs 2 numbers each");
    // Floats has already made sure that the length is a multiple of 3, so i + 2 stays inside the
    // list. Six numbers give two vertices, from items 0 to 2 and 3 to 5.
    for (size_t i = 0; i < v.size(); i += 3) m->vertices.push_back({v[i], v[i + 1], v[i + 2]});
    for (size_t i = 0; i < nr.size(); i += 3) m->normals.push_back({nr[i], nr[i + 1], nr[i + 2]});
    for (size_t i = 0; i < uv.size(); i += 2) m->uv.push_back({uv[i], uv[i + 1]});
    if (auto it = meta.find("triangles"); it != meta.end()) {
        if (!it->is_array() || it->size() % 3 != 0) return Fail(in, "triangles need 3 indices each");
        for (auto& t : *it) {
            // The tests run from left to right: first that it is a whole number, then that it is
            // not negative, and only then the unsigned comparison, where a negative value would
            // turn into a huge one. With 3 vertices the indices 0 to 2 pass; a mesh without
            // vertices can have no triangles.
            if (!t.is_number_integer() || t.get<int64_t>() < 0 || t.get<uint64_t>() >= m->vertices.size())
                return Fail(in, "a triangle index is outside the vertices");
            m->triangles.push_back(t.get<int>());
        }
    }
    if (auto it = meta.find("isReadable"); it != meta.end()) {
        if (!it->is_boolean()) return Fail(in, "isReadable is not a flag");
        m->isReadable = it->get<bool>();
    }
    return m;
}

// The document form of the material decoder, registered beside DecodeMaterialText. Both apply the
// same defaults, the same order of property forms and the same error texts, and should be changed
// together.
std::shared_ptr<Asset> DecodeMaterial(AssetDecodeInput& in) {
    auto mat = MakeAsset<Material>(in.path);
    const json& meta = in.meta;
    bool ok = true;
    if (auto it = meta.find("shader"); it != meta.end()) {
        if (!it->is_string()) return Fail(in, "shader is not a name");
        mat->set_shaderName(it->get<std::string>());
    }
    // -1 stands for a material whose metadata gives no queue; DecodeMaterialText uses the same
    // value.
    mat->renderQueue = IntField(meta, "renderQueue", -1, ok);
    if (!ok) return Fail(in, "renderQueue is not a whole number");
    if (auto it = meta.find("keywords"); it != meta.end()) {
        if (!it->is_array()) return Fail(in, "keywords is not a list");
        for (auto& k : *it) {
            if (!k.is_string()) return Fail(in, "a keyword is not a text");
            mat->EnableKeyword(k.get<std::string>());
        }
    }
    if (auto it = meta.find("properties"); it != meta.end()) {
        if (!it->is_object()) return Fail(in, "properties is not an object");
        // The form of the value picks the property type, and the first match wins: a number, then
        // "color", then "vector", then a texture reference. An object with both "color" and
        // "vector" is therefore a color.
        for (auto& [name, v] : it->items()) {
            float f[4];
            if (v.is_number()) {
                mat->SetFloat(name, v.get<float>());
            } else if (v.is_object() && v.contains("color")) {
                // FixedFloats also succeeds on an absent key and would then leave `f` unset. The
                // contains() test in the branch condition rules that out, so all four numbers are
                // filled when it returns true.
                if (!FixedFloats(v, "color", f, 4)) return Fail(in, "color " + name + " needs 4 numbers");
                mat->SetColor(name, {f[0], f[1], f[2], f[3]});
            } else if (v.is_object() && v.contains("vector")) {
                if (!FixedFloats(v, "vector", f, 4)) return Fail(in, "vector " + name + " needs 4 numbers");
                mat->SetVector(name, {f[0], f[1], f[2], f[3]});
            } else if (std::string ref = AssetRef(v); !ref.empty()) {
                // The path is passed along with the texture, which may be null when the lookup
                // finds nothing. A missing texture does not fail the material, but an empty or
                // missing "$asset" path falls to the error below.
                mat->SetTexture(name, dynamic_cast<Texture2D*>(in.resolve(ref, Type::Of<Texture2D>())), ref);
            } else {
                return Fail(in, "property " + name + " has an unknown form");
            }
        }
    }
    return mat;
}

// A list of exactly n numbers, as FixedFloats reads one from a document.
bool NumbersText(const JsonValueText& list, float* out, size_t n) {
    if (!list.IsArray()) return false;
    size_t i = 0;
    bool ok = true;
    list.ForEachItem([&](const JsonValueText& v) {
        // The count is tested before the write, so a fifth number for n = 4 fails instead of
        // landing past the end of `out`.
        if (!v.IsNumber() || i >= n) {
            ok = false;
            return false;
        }
        out[i++] = static_cast<float>(v.AsDouble());
        return true;
    });
    // `ok` covers a wrong item or one too many, and the count covers a list that is too short.
    // Unlike FixedFloats, this may leave some of `out` written on failure, so callers must not use
    // it then.
    return ok && i == n;
}

std::shared_ptr<Asset> DecodeMaterialText(AssetTextDecodeInput& in) {
    auto mat = MakeAsset<Material>(in.path);
    std::string scratch;
    // The first walk only notes where each known member's value is; checking and applying come
    // after it. A repeated key thus counts by its last value, and which error is reported first
    // does not depend on the order of members in the text.
    JsonValueText shader, renderQueue, keywords, properties;
    bool hasShader = false, hasQueue = false, hasKeywords = false, hasProperties = false;
    in.meta.ForEachMember(scratch, [&](std::string_view k, const JsonValueText& v) {
        if (k == "shader") shader = v, hasShader = true;
        else if (k == "renderQueue") renderQueue = v, hasQueue = true;
        else if (k == "keywords") keywords = v, hasKeywords = true;
        else if (k == "properties") properties = v, hasProperties = true;
        // Goes on to the end even when all four are found, because a later repeat must replace an
        // earlier value.
        return true;
    });
    if (hasShader) {
        if (!shader.IsString()) return FailText(in, "shader is not a name");
        std::string name;
        shader.ReadString(name);
        mat->set_shaderName(std::move(name));
    }
    mat->renderQueue = -1;
    if (hasQueue) {
        if (!renderQueue.IsInteger()) return FailText(in, "renderQueue is not a whole number");
        mat->renderQueue = static_cast<int>(renderQueue.AsInt64());
    }
    if (hasKeywords) {
        if (!keywords.IsArray()) return FailText(in, "keywords is not a list");
        bool ok = true;
        std::string keyword;
        keywords.ForEachItem([&](const JsonValueText& k) {
            // Assigns and returns in one step: `ok` becomes false, and the same false is the
            // callback's answer.
            if (!k.IsString()) return ok = false;
            k.ReadString(keyword);
            mat->EnableKeyword(keyword);
            return true;
        });
        if (!ok) return FailText(in, "a keyword is not a text");
    }
    if (hasProperties) {
        if (!properties.IsObject()) return FailText(in, "properties is not an object");
        // In name order, a repeated name by its last value: as a document
        // holds its members. Names are views: into the text, or (escaped
        // ones) into `escaped`, whose strings stay put; the first sixteen
        // are kept on the stack.
        using Property = std::pair<std::string_view, JsonValueText>;
        Property few[16];
        std::vector<Property> many;
        size_t count = 0;
        std::forward_list<std::string> escaped;
        const std::string_view within = properties.text();
        properties.ForEachMember(scratch, [&](std::string_view k, const JsonValueText& v) {
            // A name that does not point into the properties text was unescaped into `scratch`,
            // which the next escaped name reuses. It is copied into a list node and the view is
            // moved to that copy. List nodes do not move as the list grows, whereas strings in a
            // growing vector could, taking short texts stored inside them along.
            if (k.data() < within.data() || k.data() >= within.data() + within.size()) k = escaped.emplace_front(k);
            if (many.empty() && count < std::size(few)) {
                few[count++] = {k, v};
            } else {
                // Reached first by the seventeenth property: the sixteen on the stack are copied
                // over, then the new one is added. From then on `many` is not empty, so all later
                // ones go there and the text order is kept.
                if (many.empty()) many.assign(few, few + count);
                many.emplace_back(k, v);
                ++count;
            }
            return true;
        });
        Property* const props = many.empty() ? few : many.data();
        // Compares names alone, so repeats count as equal. Both sorts below keep equal items in
        // text order, and the skipping of repeats in the loop after them relies on that; an
        // unstable sort could make an earlier value win.
        const auto byName = [](const Property& a, const Property& b) { return a.first < b.first; };
        if (count <= std::size(few)) {
            // Insertion sort: stable, and no buffer for the few a material has.
            for (size_t i = 1; i < count; ++i)
                for (size_t j = i; j > 0 && byName(props[j], props[j - 1]); --j) std::swap(props[j], props[j - 1]);
        } else {
            std::stable_sort(props, props + count, byName);
        }
        std::string inner;
        for (size_t i = 0; i < count; ++i) {
            // Skips all but the last of a run of equal names. For a=1, b=2, a=3 the sorted order
            // is a=1, a=3, b=2; the first is skipped, and the material gets a=3 and b=2.
            if (i + 1 < count && props[i + 1].first == props[i].first) continue;
            const std::string_view name = props[i].first;
            const JsonValueText& v = props[i].second;
            float f[4];
            if (v.IsNumber()) {
                mat->SetFloat(Shader::PropertyToID(name), static_cast<float>(v.AsDouble()));
                continue;
            }
            // The forms an object may take, each by its last value, in one walk.
            JsonValueText color, vector, ref;
            // The flags keep the order of the branches below independent of the text: color wins
            // over vector, and vector over a reference, as in DecodeMaterial.
            bool hasColor = false, hasVector = false, hasRef = false;
            if (v.IsObject())
                v.ForEachMember(inner, [&](std::string_view k, const JsonValueText& m) {
                    if (k == "color") color = m, hasColor = true;
                    else if (k == "vector") vector = m, hasVector = true;
                    else if (k == "$asset") ref = m, hasRef = true;
                    return true;
                });
            if (hasColor) {
                if (!NumbersText(color, f, 4)) return FailText(in, "color " + std::string(name) + " needs 4 numbers");
                mat->SetColor(Shader::PropertyToID(name), {f[0], f[1], f[2], f[3]});
            } else if (hasVector) {
                if (!NumbersText(vector, f, 4)) return FailText(in, "vector " + std::string(name) + " needs 4 numbers");
                mat->SetVector(Shader::PropertyToID(name), {f[0], f[1], f[2], f[3]});
            } else if (hasRef && ref.IsString() && ref.text().size() > 2) {
                // The length test above counts the two quotes around the text, so an empty path
                // (length 2) goes to the error below, just as an empty reference does in
                // DecodeMaterial.
                std::string path;
                ref.ReadString(path);
                mat->SetTexture(Shader::PropertyToID(name), dynamic_cast<Texture2D*>(in.resolve(path, Type::Of<Texture2D>())), path);
            } else {
                return FailText(in, "property " + std::string(name) + " has an unknown form");
            }
        }
    }
    return mat;
}

// A shader is found by its own name ("Hidden/vaskor/..."), not its file's.
std::shared_ptr<Asset> DecodeShader(AssetDecodeInput& in) {
    auto sh = MakeAsset<Shader>(in.path);
    // Nothing in this decoder fails the load: keywords that are not texts are skipped, and a field
    // of the wrong shape is ignored, leaving the default.
    if (auto it = in.meta.find("keywords"); it != in.meta.end() && it->is_array())
        for (auto& k : *it)
            if (k.is_string()) sh->keywords.push_back(k.get<std::string>());
    // Replaces the file stem that the asset would otherwise be named by. Without a usable "name"
    // the stem applies.
    if (auto it = in.meta.find("name"); it != in.meta.end() && it->is_string()) in.name = it->get<std::string>();
    if (auto it = in.meta.find("isSupported"); it != in.meta.end() && it->is_boolean()) sh->isSupported = it->get<bool>();
    return sh;
}

std::shared_ptr<Asset> DecodeFont(AssetFlatDecodeInput& in) {
    auto f = MakeAsset<Font>(in.path);
    bool ok = true;
    // Names that are not texts, or a "names" that is not a list, are passed over without an error;
    // only a malformed size fails the font.
    if (const auto* names = in.meta.Find("names"); names && names->kind == FlatMeta::Value::Kind::List)
        for (const auto& k : names->list)
            if (k.IsString()) f->fontNames.push_back(k.s);
    f->fontSize = in.meta.IntField("size", 0, ok);
    if (!ok) return FailFlat(in, "size is not a whole number");
    f->data.assign(in.blob);
    return f;
}

std::shared_ptr<Asset> DecodeAudioClip(AssetFlatDecodeInput& in) {
    auto a = MakeAsset<AudioClip>(in.path);
    bool ok = true;
    // Absent fields give 44100 samples a second, one channel and no samples. The single check
    // below covers all three: zero is allowed for frequency and samples, but a clip needs at least
    // one channel.
    a->frequency = in.meta.IntField("frequency", 44100, ok);
    a->channels = in.meta.IntField("channels", 1, ok);
    a->samples = in.meta.IntField("samples", 0, ok);
    if (!ok || a->frequency < 0 || a->channels < 1 || a->samples < 0)
        return FailFlat(in, "frequency, channels or samples out of range");
    a->data.assign(in.blob);
    return a;
}

std::shared_ptr<Asset> DecodeData(AssetDecodeInput& in) {
    auto da = MakeAsset<DataAsset>(in.path);
    if (auto it = in.meta.find("fields"); it != in.meta.end()) {
        if (!it->is_object()) return Fail(in, "fields is not an object");
        // Copies the whole subtree, because the metadata document is const and only lent to the
        // decoder. The members are not checked here, so whoever reads a field must check its type.
        da->fields = *it;
    }
    return da;
}

// The manifest is found by its entry path ("AssetBundleManifest").
std::shared_ptr<Asset> DecodeManifest(AssetDecodeInput& in) {
    auto mf = MakeAsset<AssetBundleManifest>(in.path);
    auto it = in.meta.find("bundles");
    // Here the list is required: a manifest without "bundles" fails, while one with an empty list
    // loads with no records.
    if (it == in.meta.end() || !it->is_array()) return Fail(in, "bundles is not a list");
    for (auto& r : *it) {
        // The order matters: indexing a const JSON object with a key it lacks is undefined, so
        // contains() has to come before r["name"].
        if (!r.is_object() || !r.contains("name") || !r["name"].is_string()) return Fail(in, "a bundle record has no name");
        AssetBundleManifest::Record rec{r["name"].get<std::string>(), {}};
        if (auto d = r.find("dependencies"); d != r.end()) {
            if (!d->is_array()) return Fail(in, "dependencies is not a list");
            for (auto& n : *d) {
                if (!n.is_string()) return Fail(in, "a dependency is not a name");
                rec.dependencies.push_back(n.get<std::string>());
            }
        }
        mf->records.push_back(std::move(rec));
    }
    // Names the object by its full entry path instead of the file stem.
    in.name = std::string(in.path);
    return mf;
}

// Decoders by kind. Lookups (every entry of every bundle opened or loaded)
// take no lock: each kind's slot points at a decoder that is never changed
// or freed once published; registering a kind again publishes a new one.
struct DecoderTable {
    std::mutex lock;  // writers only
    // A deque, because adding at its end leaves the existing elements where they are, and `byKind`
    // holds pointers to them. A vector would move them as it grows and leave those pointers
    // dangling.
    std::deque<AssetDecoder> decoders;
    // One slot for each value a uint8_t can take, so a kind read from a file can index it without
    // a range check. Null means that the kind has no decoder.
    std::atomic<const AssetDecoder*> byKind[256] = {};

    void Publish(const AssetDecoder& d) {
        // The decoder is complete in the deque before its pointer is stored. The caller holds the
        // lock, or is the constructor, when no other thread can reach the table yet. A replaced
        // decoder stays in the deque, so pointers already handed out remain valid.
        decoders.push_back(d);
        // The release store pairs with the acquire load in FindAssetDecoder: a thread that sees
        // the new pointer also sees the decoder's fields filled in.
        byKind[static_cast<uint8_t>(d.kind)].store(&decoders.back(), std::memory_order_release);
    }

    DecoderTable() {
        const AssetDecoder builtIn[] = {
            {AssetKind::Text, "Text", TextAsset::kClassName, &DecodeText},
            {AssetKind::Template, "Template", Prefab::kClassName, &DecodeTemplate, nullptr, &DecodeTemplateText},
            {AssetKind::Scene, "Scene", SceneAsset::kClassName, &DecodeScene},
            {AssetKind::Sprite, "Sprite", Sprite::kClassName, &DecodeSprite},
            {AssetKind::Texture, "Texture", Texture2D::kClassName, nullptr, &DecodeTexture},
            {AssetKind::Mesh, "Mesh", Mesh::kClassName, &DecodeMesh},
            {AssetKind::Material, "Material", Material::kClassName, &DecodeMaterial, nullptr, &DecodeMaterialText},
            {AssetKind::Shader, "Shader", Shader::kClassName, &DecodeShader},
            {AssetKind::Font, "Font", Font::kClassName, nullptr, &DecodeFont},
            {AssetKind::AudioClip, "AudioClip", AudioClip::kClassName, nullptr, &DecodeAudioClip},
            {AssetKind::Data, "Data", DataAsset::kClassName, &DecodeData},
            {AssetKind::Manifest, "Manifest", AssetBundleManifest::kClassName, &DecodeManifest},
        };
        for (const auto& d : builtIn) Publish(d);
    }
};

DecoderTable& Table() {
    // Built on first use, which the language makes thread-safe for a local static. The built-in
    // kinds are therefore in place before any registration, whatever the start-up order of other
    // source files, and a decoder registered for one of those kinds replaces the built-in one.
    static DecoderTable table;
    return table;
}

}  // namespace

// The decoder is copied, but its name and class name are views: the text behind them must live as
// long as the table, as string literals do.
void RegisterAssetDecoder(const AssetDecoder& decoder) {
    auto& t = Table();
    std::lock_guard<std::mutex> g(t.lock);
    t.Publish(decoder);
}

// The pointer stays valid after the kind is registered again, but then refers to the earlier
// decoder; look it up again to get the current one.
const AssetDecoder* FindAssetDecoder(AssetKind kind) {
    return Table().byKind[static_cast<uint8_t>(kind)].load(std::memory_order_acquire);
}

std::string_view AssetKindName(AssetKind k) {
    const AssetDecoder* d = FindAssetDecoder(k);
    return d ? d->name : std::string_view();
}

std::string_view AssetKindClass(AssetKind k) {
    const AssetDecoder* d = FindAssetDecoder(k);
    return d ? d->className : std::string_view();
}

}  // namespace engine
