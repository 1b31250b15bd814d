#pragma once
// Dynamic fonts. There are no font files in the headless engine: a glyph's
// metrics come from the estimate documented below (or from a glyph table a
// test gives the font), and the font keeps a real atlas of the glyphs asked
// for, so texture coordinates, atlas growth and the rebuilt notice behave as
// a device's dynamic font does.
//
// Estimate at font size s (integer pixels; d = floor(s / 5) is the descent):
//   advance   wide characters (CJK ideographs, kana, hangul, full-width forms,
//             emoji) s; space ceil(s / 4); every other character ceil(s / 2);
//             bold and bold-italic add ceil(s / 10)
//   box       x from 0 to the advance (spaces and tabs: empty box);
//             y from -d to s - d, the baseline at 0; '_' is a bar from -d to
//             -d + max(1, ceil(s / 10))
//   controls  (below U+0020 and U+007F) are not in the font
// Atlas: glyphs are packed in rows with one texel of padding, starting in a
// 256 x 256 texture. A glyph taller than wide is stored turned a quarter
// (`flipped`): its top edge runs up the atlas's right side. When a request
// does not fit, the texture doubles (up to 4096 on a side) and every glyph
// is placed again; at the largest size only the glyphs of that request are
// kept. Either way the old texture coordinates are void and every listener
// of TextureRebuilt() hears it once, after the request.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Assets.h"
#include "engine/Math.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Size-independent metrics a test font gives a character.
struct GlyphBox {
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// The estimate's advance (the engine's text label measures with it too).
int EstimatedAdvance(char32_t ch, int size, FontStyle style);

struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool flipped = false;
    Vector2 uvTopLeft, uvTopRight, uvBottomRight, uvBottomLeft;
    int glyphWidth() const { return maxX - minX; }
    int glyphHeight() const { return maxY - minY; }
};

// Not the bundles' font asset (engine::Font, the font file as authored):
// this is the font texts draw with. Building one from a bundle's font file
// comes with real glyph shapes; the headless texts use the built-in one or
// fonts made in code.
class Font final : public Asset {
    ENGINE_CLASS("Engine.DynamicFont")
public:
    static constexpr std::string_view kBuiltinName = "Arial.ttf";
    static constexpr int kStartTextureSize = 256;
    static constexpr int kMaxTextureSize = 4096;

    Font() = default;
    explicit Font(std::string fontName) { set_name(std::move(fontName)); }

    // The engine's built-in font of that name ("Arial.ttf" only), made at
    // the first use and kept; nullptr for any other name.
    static Font* GetBuiltin(std::string_view name);
    // Raised with the font whose atlas was rebuilt.
    static UIEvent<Font*>& TextureRebuilt();

    // Puts the glyphs of `chars` (UTF-8) at that size and style into the
    // atlas. Characters the font lacks are skipped.
    void RequestCharactersInTexture(std::string_view chars, int size, FontStyle style = FontStyle::Normal);
    void RequestCharactersInTexture(std::u16string_view chars, int size, FontStyle style = FontStyle::Normal);
    // The metrics and atlas corners of a requested glyph; false (and `info`
    // zeroed) when it was not requested at that size and style or the font
    // lacks it.
    bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style = FontStyle::Normal) const;
    bool HasCharacter(char32_t ch) const;
    // Metrics without the atlas (what a request would place).
    GlyphBox Measure(char32_t ch, int size, FontStyle style) const;

    // Replaces the estimate: only these characters exist, each with its box
    // at every size and style. Clears the atlas.
    void SetGlyphTable(std::unordered_map<char32_t, GlyphBox> table);

    int textureWidth() const { return texW_; }
    int textureHeight() const { return texH_; }
    int textureRebuildCount() const { return rebuilds_; }
    size_t glyphCount() const { return glyphs_.size(); }

    std::shared_ptr<Asset> Clone() const override;

private:
    struct Key {
        char32_t ch;
        int size;
        int style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()((static_cast<uint64_t>(k.ch) << 24) ^ (static_cast<uint64_t>(k.size) << 2) ^
                                         static_cast<uint64_t>(k.style));
        }
    };
    struct Glyph {
        GlyphBox box;
        int x = 0, y = 0;  // atlas texel place (bottom-left) of the stored box
        bool flipped = false;
        bool placed = false;  // false for empty boxes
    };
    // Places every glyph of order_ in a texture of w x h; false when they do
    // not all fit.
    bool Pack(int w, int h);
    bool Place(Glyph& g);

    std::unordered_map<char32_t, GlyphBox> table_;
    bool hasTable_ = false;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::vector<Key> order_;  // insertion order, the packing order
    int texW_ = kStartTextureSize, texH_ = kStartTextureSize;
    int penX_ = 0, penY_ = 0, rowH_ = 0;
    int rebuilds_ = 0;
};

}  // namespace engine::ui
