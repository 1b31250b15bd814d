/*
 * Copies style sheets, reports the font they refer to and decodes them from bundle metadata. The
 * decoder starts from a default sheet and overwrites what the metadata gives; a malformed value
 * sets the error and returns null, so a half-read sheet never gets out.
 */
#include "engine/ui/HyperTextStyles.h"

#include <nlohmann/json.hpp>

#include "engine/AssetDecoder.h"

namespace engine::ui {

std::shared_ptr<Asset> HyperTextStyles::Clone() const {
    auto c = std::make_shared<HyperTextStyles>();
    // The copy refers to the same font; the font itself is not cloned.
    c->font = font;
    c->fontSize = fontSize;
    c->color = color;
    return c;
}

void HyperTextStyles::CollectReferences(std::vector<const Object*>& out) const {
    if (const Font* f = font.get()) out.push_back(f);
}

namespace {

std::shared_ptr<Asset> DecodeHyperTextStyles(AssetDecodeInput& in) {
    auto s = std::make_shared<HyperTextStyles>();
    bool ok = true;
    // The current value serves as the fallback, so a missing key keeps 14.
    s->fontSize = decode::IntField(in.meta, "fontSize", s->fontSize, ok);
    if (!ok || s->fontSize < 1 || s->fontSize > HyperTextStyles::kMaxFontSize) {
        in.error = "fontSize must be a whole number from 1 to " + std::to_string(HyperTextStyles::kMaxFontSize);
        return nullptr;
    }
    float c[4] = {s->color.r, s->color.g, s->color.b, s->color.a};
    if (!decode::FixedFloats(in.meta, "color", c, 4)) {
        in.error = "color needs 4 numbers";
        return nullptr;
    }
    s->color = {c[0], c[1], c[2], c[3]};
    if (auto it = in.meta.find("font"); it != in.meta.end()) {
        const std::string path = decode::AssetRef(*it);
        if (path.empty()) {
            in.error = "font is not an asset reference";
            return nullptr;
        }
        // A null result or an object of another type leaves the font empty without failing the
        // sheet.
        s->font = Ref<Font>(dynamic_cast<Font*>(in.resolve(path, Type::Of<Font>())));
    }
    return s;
}

}  // namespace

void RegisterHyperTextStylesKind() {
    RegisterAssetDecoder({kHyperTextStylesKind, "HyperTextStyles", HyperTextStyles::kClassName, &DecodeHyperTextStyles});
}

}  // namespace engine::ui
