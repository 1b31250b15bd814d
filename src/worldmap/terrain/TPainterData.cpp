/*
 * Decodes the metadata of painted terrain assets and writes a terrain's settings into its paint
 * material. DecodeAtlas and DecodeData, once registered, turn JSON into objects: an absent key
 * keeps the field's default, a plain value of the wrong type fails the decode, and a reference
 * that does not resolve becomes null. SyncMaterialData later reads those fields, creates or reuses
 * the material, and sets its textures, numbers and keywords, with mSync guarding against a second
 * pass. Clone and CollectReferences name the reference fields by hand, so a new one has to be
 * added to both.
 */
#include "worldmap/terrain/TPainterData.h"

#include <nlohmann/json.hpp>

#include "core/Logman.h"
#include "engine/AssetDecoder.h"

namespace vaskor::worldmap {

namespace {

using engine::Texture2DArray;
using nlohmann::json;

// A slice count the shader can index; arrays made in code are not decoded.
Texture2DArray* Usable(const engine::Ref<Texture2DArray>& a) {
    Texture2DArray* t = a.get();
    // The depth test comes first because a depth of 0 would make the remainder a division by zero.
    // The data must split evenly over the slices: 10 elements over 4 slices leave 2, which gives
    // null.
    if (!t || t->depth < 1 || t->data.size() % static_cast<size_t>(t->depth) != 0) return nullptr;
    return t;
}

void SetKeyword(engine::Material& m, const char* keyword, bool on) {
    if (on) m.EnableKeyword(keyword);
    else m.DisableKeyword(keyword);
}

// An absent key, an empty path, a path that resolves to nothing and an asset of another type all
// give null. No error is set here, so the decoders go on with an unset reference.
template <class T>
T* Resolve(engine::AssetDecodeInput& in, const char* key) {
    auto it = in.meta.find(key);
    if (it == in.meta.end()) return nullptr;
    std::string path = engine::decode::AssetRef(*it);
    if (path.empty()) return nullptr;
    return dynamic_cast<T*>(in.resolve(path, engine::Type::Of<T>()));
}

// False means present but not a boolean, so 0, 1 and null are refused. An absent key answers true
// and leaves out untouched, which is how the field's default survives.
bool ReadBool(const json& meta, const char* key, bool& out) {
    auto it = meta.find(key);
    if (it == meta.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// Same contract as ReadBool; a whole number is accepted too, so 1 reads as 1.0.
bool ReadFloat(const json& meta, const char* key, float& out) {
    auto it = meta.find(key);
    if (it == meta.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<float>();
    return true;
}

std::shared_ptr<engine::Asset> Fail(engine::AssetDecodeInput& in, std::string why) {
    in.error = std::move(why);
    return nullptr;
}

std::shared_ptr<engine::Asset> DecodeAtlas(engine::AssetDecodeInput& in) {
    auto a = std::make_shared<TPainterAtlas>();
    bool ok = true;
    a->TextonSize = engine::decode::IntField(in.meta, "TextonSize", a->TextonSize, ok);
    if (!ok) return Fail(in, "TextonSize must be a whole number");
    if (auto it = in.meta.find("DataGUID"); it != in.meta.end()) {
        if (!it->is_string()) return Fail(in, "DataGUID must be a text");
        a->DataGUID = it->get<std::string>();
    }
    a->AlbedoMapsArray = Resolve<Texture2DArray>(in, "AlbedoMapsArray");
    a->NormalMapsArray = Resolve<Texture2DArray>(in, "NormalMapsArray");
    a->SpecularMapsArray = Resolve<Texture2DArray>(in, "SpecularMapsArray");
    return a;
}

std::shared_ptr<engine::Asset> DecodeData(engine::AssetDecodeInput& in) {
    auto d = std::make_shared<TPainterData>();
    const json& meta = in.meta;
    d->IndexMap = Resolve<engine::Texture2D>(in, "IndexMap");
    d->BlendMap = Resolve<engine::Texture2D>(in, "BlendMap");
    if (auto it = meta.find("TilingOffset"); it != meta.end()) {
        if (!it->is_array()) return Fail(in, "TilingOffset must be a list of 4-vectors");
        // Checked before the loop because the loop writes straight into the fixed slots. A shorter
        // list is accepted: 3 entries fill slots 0 to 2.
        if (it->size() > TPainterData::kTextonSlots) return Fail(in, "TilingOffset holds at most 16 textons");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& v = (*it)[i];
            // The size test must precede the element tests: on a const json array an index past
            // the end is undefined behaviour, and || stops at the first true condition.
            if (!v.is_array() || v.size() != 4 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number() ||
                !v[3].is_number())
                return Fail(in, "TilingOffset needs 4 numbers per texton");
            d->TilingOffset[i] = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        }
    }
    if (!ReadBool(meta, "EnableNormalMap", d->EnableNormalMap) || !ReadBool(meta, "EnableSpecular", d->EnableSpecular) ||
        !ReadBool(meta, "EnableHeightBasedBlend", d->EnableHeightBasedBlend))
        return Fail(in, "the Enable switches must be true or false");
    d->PainterMaterial = Resolve<engine::Material>(in, "PainterMaterial");
    d->Atlas = Resolve<TPainterAtlas>(in, "Atlas");
    d->PaintShader = Resolve<engine::Shader>(in, "PaintShader");
    bool ok = true;
    d->LayerCount = engine::decode::IntField(meta, "LayerCount", d->LayerCount, ok);
    if (!ok) return Fail(in, "LayerCount must be a whole number");
    if (!ReadFloat(meta, "BumpScale", d->BumpScale) || !ReadFloat(meta, "Metallic", d->Metallic) ||
        !ReadFloat(meta, "Smoothness", d->Smoothness) || !ReadFloat(meta, "HeightBlendWeight", d->HeightBlendWeight))
        return Fail(in, "BumpScale, Metallic, Smoothness and HeightBlendWeight must be numbers");
    // Starts with the field's own default, because c overwrites SpecualrColor on every successful
    // decode.
    float c[4] = {1, 1, 1, 1};
    if (!engine::decode::FixedFloats(meta, "SpecualrColor", c, 4)) return Fail(in, "SpecualrColor needs 4 numbers");
    d->SpecualrColor = {c[0], c[1], c[2], c[3]};
    return d;
}

}  // namespace

// The ids are looked up at the first call and then kept. The initialisers fill the struct by
// position and all are ints, so their order must match the member declaration; a swapped pair
// would still compile and send values to the wrong property.
const TPainterData::PropertyIds& TPainterData::PropertyIds::Get() {
    static const PropertyIds ids{
        engine::Shader::PropertyToID("_TextonTillingOffsets"), engine::Shader::PropertyToID("_TextonCount"),
        engine::Shader::PropertyToID("_IndexMap"),             engine::Shader::PropertyToID("_BlendMap"),
        engine::Shader::PropertyToID("_LayerCount"),           engine::Shader::PropertyToID("_BumpScale"),
        engine::Shader::PropertyToID("_HeightBlendWeight"),    engine::Shader::PropertyToID("_Metallic"),
        engine::Shader::PropertyToID("_Smoothness"),           engine::Shader::PropertyToID("_SpecualrColor"),
        engine::Shader::PropertyToID("_AlbedoMapsArray"),      engine::Shader::PropertyToID("_NormalMapsArray"),
        engine::Shader::PropertyToID("_SpecularMapsArray")};
    return ids;
}

// After one success mSync makes further calls return at once, so a field changed later does not
// reach the material through this object.
bool TPainterData::SyncMaterialData() {
    if (mSync) return true;
    engine::Shader* shader = PaintShader.get();
    if (!shader) {
        core::Logman::LogErrorFormat("TPainter {0} Shader is null!!", name());
        return false;
    }
    engine::Material* m = PainterMaterial.get();
    if (!m) {
        // Data without a material get a new one, named after this asset. The shared pointer is
        // handed to KeepAsset, and PainterMaterial is set from the raw pointer that comes back.
        m = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>(shader->name())));
        m->set_name(name());
        PainterMaterial = m;
    } else if (m->shaderName() != shader->name()) {
        m->set_shaderName(shader->name());
    }

    const PropertyIds& ids = PropertyIds::Get();
    m->SetTexture(ids.IndexMapId, IndexMap.get());
    m->SetTexture(ids.BlendMapId, BlendMap.get());
    m->SetVectorArray(ids.TextonTillingOffsetsId, TilingOffset);

    TPainterAtlas* atlas = Atlas.get();
    // Normal and specular arrays need their switch on as well as an atlas and a usable slice
    // count. Otherwise the pointer is null, and that null is still passed to SetTextureArray
    // below.
    Texture2DArray* albedo = atlas ? Usable(atlas->AlbedoMapsArray) : nullptr;
    Texture2DArray* normal = atlas && EnableNormalMap ? Usable(atlas->NormalMapsArray) : nullptr;
    Texture2DArray* specular = atlas && EnableSpecular ? Usable(atlas->SpecularMapsArray) : nullptr;
    engine::SetTextureArray(*m, ids.AlbedoMapsArrayId, albedo);
    engine::SetTextureArray(*m, ids.NormalMapsArrayId, normal);
    engine::SetTextureArray(*m, ids.SpecularMapsArrayId, specular);
    // The switch alone is not enough: with EnableNormalMap true but a normal array of depth 0,
    // normal is null and the keyword is turned off.
    SetKeyword(*m, PropertyIds::EnableNormalMapKeyword, EnableNormalMap && normal);
    SetKeyword(*m, PropertyIds::EnableSpecularKeyword, EnableSpecular && specular);

    m->SetFloat(ids.BumpScaleId, BumpScale);
    m->SetFloat(ids.HeightBlendWeightId, HeightBlendWeight);
    m->SetFloat(ids.MetallicId, Metallic);
    m->SetFloat(ids.SmoothnessId, Smoothness);
    m->SetColor(ids.SpecualrColorId, SpecualrColor);

    SetKeyword(*m, PropertyIds::EnableHeightBasedBlendKeyword, EnableHeightBasedBlend);
    // 2 layers turn the keyword off, 3 or more turn it on.
    SetKeyword(*m, PropertyIds::EnableThreeLayerKeyword, LayerCount > 2);
    mSync = true;
    return true;
}

std::shared_ptr<engine::Asset> TPainterAtlas::Clone() const {
    auto c = std::make_shared<TPainterAtlas>();
    c->TextonSize = TextonSize;
    c->DataGUID = DataGUID;
    c->AlbedoMapsArray = AlbedoMapsArray;
    c->NormalMapsArray = NormalMapsArray;
    c->SpecularMapsArray = SpecularMapsArray;
    return c;
}

void TPainterAtlas::CollectReferences(std::vector<const engine::Object*>& out) const {
    for (auto* a : {AlbedoMapsArray.get(), NormalMapsArray.get(), SpecularMapsArray.get()})
        if (a) out.push_back(a);
}

std::shared_ptr<engine::Asset> TPainterData::Clone() const {
    // A copy is a newly loaded asset: not synchronised.
    auto c = std::make_shared<TPainterData>();
    c->IndexMap = IndexMap;
    c->BlendMap = BlendMap;
    c->TilingOffset = TilingOffset;
    c->EnableNormalMap = EnableNormalMap;
    c->EnableSpecular = EnableSpecular;
    c->EnableHeightBasedBlend = EnableHeightBasedBlend;
    // The reference is copied, not the material behind it, so source and copy write to the same
    // material when both are synchronised.
    c->PainterMaterial = PainterMaterial;
    c->Atlas = Atlas;
    c->LayerCount = LayerCount;
    c->PaintShader = PaintShader;
    c->BumpScale = BumpScale;
    c->Metallic = Metallic;
    c->Smoothness = Smoothness;
    c->SpecualrColor = SpecualrColor;
    c->HeightBlendWeight = HeightBlendWeight;
    return c;
}

void TPainterData::CollectReferences(std::vector<const engine::Object*>& out) const {
    // The casts give the braced list one element type; pointers to different classes would not
    // deduce.
    for (const engine::Object* o : {static_cast<const engine::Object*>(IndexMap.get()),
                                    static_cast<const engine::Object*>(BlendMap.get()),
                                    static_cast<const engine::Object*>(PainterMaterial.get()),
                                    static_cast<const engine::Object*>(Atlas.get()),
                                    static_cast<const engine::Object*>(PaintShader.get())})
        if (o) out.push_back(o);
}

void RegisterTPainterAssetKinds() {
    // An atlas resolves its three maps as Texture2DArray, so that kind is registered along with
    // the two below.
    engine::RegisterTextureArrayKind();
    engine::RegisterAssetDecoder({kTPainterAtlasKind, "TPainterAtlas", TPainterAtlas::kClassName, &DecodeAtlas});
    engine::RegisterAssetDecoder({kTPainterDataKind, "TPainterData", TPainterData::kClassName, &DecodeData});
}

}  // namespace vaskor::worldmap
