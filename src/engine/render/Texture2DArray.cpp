/*
 * Decodes texture arrays from bundle entries, clones them, and stores them in and reads them from
 * material slots. RegisterTextureArrayKind ties the bundle kind to DecodeTextureArray, which
 * reports a malformed entry by setting in.error and returning null.
 */
#include "engine/render/Texture2DArray.h"

#include <nlohmann/json.hpp>

#include "engine/AssetDecoder.h"

namespace engine {

std::shared_ptr<Asset> Texture2DArray::Clone() const {
    auto c = std::make_shared<Texture2DArray>();
    c->width = width;
    c->height = height;
    c->depth = depth;
    c->format = format;
    c->data = data;
    return c;
}

void SetTextureArray(Material& material, int id, Texture2DArray* array) { material.SetTextureArraySlot(id, array); }

// An empty slot and a slot holding another type both read as null.
Texture2DArray* GetTextureArray(const Material& material, int id) {
    return dynamic_cast<Texture2DArray*>(material.GetTextureArraySlot(id));
}

namespace {

std::shared_ptr<Asset> DecodeTextureArray(AssetDecodeInput& in) {
    auto a = std::make_shared<Texture2DArray>();
    bool ok = true;
    a->width = decode::IntField(in.meta, "width", 0, ok);
    a->height = decode::IntField(in.meta, "height", 0, ok);
    a->depth = decode::IntField(in.meta, "depth", 0, ok);
    if (!ok || a->width < 0 || a->height < 0) {
        in.error = "width and height must be whole numbers >= 0";
        return nullptr;
    }
    if (a->depth < 1 || a->depth > Texture2DArray::kMaxDepth) {
        in.error = "depth must be 1 to " + std::to_string(Texture2DArray::kMaxDepth);
        return nullptr;
    }
    // The depth check above has to come first, since it keeps this divisor from being zero. At
    // depth 2, 7 bytes leave a remainder of 1 and are rejected; an empty blob passes.
    if (in.blob.size() % static_cast<size_t>(a->depth) != 0) {
        in.error = "pixel bytes do not split into " + std::to_string(a->depth) + " equal slices";
        return nullptr;
    }
    if (auto it = in.meta.find("format"); it != in.meta.end() && it->is_string()) a->format = it->get<std::string>();
    // Copies the bytes, so the asset does not depend on the input's buffer.
    a->data.assign(in.blob);
    return a;
}

}  // namespace

void RegisterTextureArrayKind() {
    RegisterAssetDecoder({kTextureArrayKind, "TextureArray", Texture2DArray::kClassName, &DecodeTextureArray});
}

}  // namespace engine
