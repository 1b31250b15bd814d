/*
 * Supplies integer glyph metrics, computed from the font size or read from a replacement table,
 * and packs the requested glyphs into a growing atlas. A request measures each missing glyph,
 * records it in a map and in an insertion-order list, and places it at a shared pen position. Once
 * one does not fit, the texture grows and the whole list is placed again from the origin, then
 * listeners are told. Lookups read the stored placement, so a glyph has to be requested before its
 * corners can be read.
 */
#include "engine/ui/Font.h"

#include <algorithm>

#include "engine/TextUnits.h"

namespace engine::ui {

namespace {

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || c >= 0x20000;
}

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }
bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }

constexpr int kPad = 1;

}  // namespace

// The added constants make integer division round up. At size 14 a space is 17 / 4 = 4, a letter
// 15 / 2 = 7 and a wide character 14; bold adds 23 / 10 = 2.
int EstimatedAdvance(char32_t c, int s, FontStyle style) {
    int a = IsWide(c) ? s : (c == U' ' ? (s + 3) / 4 : (s + 1) / 2);
    if (IsBold(style)) a += (s + 9) / 10;
    return a;
}

Font* Font::GetBuiltin(std::string_view name) {
    if (name != kBuiltinName) return nullptr;
    // The engine keeps its built-in font for the whole run; a test restart
    // that tears the assets down gets a new one.
    static Ref<Font> builtin;
    if (Font* f = builtin.get()) return f;
    auto f = std::make_shared<Font>(std::string(kBuiltinName));
    builtin = Ref<Font>(static_cast<Font*>(KeepAsset(f)));
    f->set_hideFlags(HideFlags::DontUnloadUnusedAsset);
    static std::shared_ptr<Font> keep;
    keep = f;
    return builtin.get();
}

UIEvent<Font*>& Font::TextureRebuilt() {
    static UIEvent<Font*> e;
    return e;
}

bool Font::HasCharacter(char32_t ch) const {
    if (hasTable_) return table_.count(ch) > 0;
    // Surrogate code units are refused, so an unpaired one in a text gets no glyph unless a table
    // lists it.
    return !IsControl(ch) && ch != 0xFFFE && ch != 0xFFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
}

// A table box is returned as it stands, ignoring size and style. Otherwise, at size 14 the descent
// is 2, so a letter spans y -2 to 12 and an underscore -2 to 0.
GlyphBox Font::Measure(char32_t ch, int s, FontStyle style) const {
    if (!HasCharacter(ch)) return {};
    if (hasTable_) return table_.at(ch);
    s = std::max(s, 0);
    GlyphBox b;
    b.advance = EstimatedAdvance(ch, s, style);
    if (ch == U' ' || ch == U'\t' || ch == 0xA0 || ch == 0x3000) return b;
    const int d = s / 5;
    b.maxX = b.advance;
    b.minY = -d;
    b.maxY = ch == U'_' ? -d + std::max(1, (s + 9) / 10) : s - d;
    return b;
}

void Font::SetGlyphTable(std::unordered_map<char32_t, GlyphBox> table) {
    table_ = std::move(table);
    hasTable_ = true;
    glyphs_.clear();
    order_.clear();
    penX_ = penY_ = rowH_ = 0;
}

void Font::RequestCharactersInTexture(std::string_view chars, int size, FontStyle style) {
    // The converted text is a temporary that lives until this call returns, so the view must not
    // be kept beyond it.
    RequestCharactersInTexture(std::u16string_view(Utf8ToUtf16(chars)), size, style);
}

// Puts one glyph at the pen and advances it. At size 20 a normal letter is 10 x 20, so it is
// turned and takes 21 x 11 with padding; twelve fill 252 of 256 texels and the thirteenth starts a
// row at y = 11.
bool Font::Place(Glyph& g) {
    const int w = g.box.maxX - g.box.minX, h = g.box.maxY - g.box.minY;
    // An empty box needs no texels and counts as success, so spaces never make the atlas grow.
    if (w <= 0 || h <= 0) {
        g.placed = false;
        return true;
    }
    g.flipped = h > w;
    const int sw = (g.flipped ? h : w) + kPad, sh = (g.flipped ? w : h) + kPad;
    if (penX_ + sw > texW_) {
        penX_ = 0;
        penY_ += rowH_;
        rowH_ = 0;
    }
    if (sw > texW_ || penY_ + sh > texH_) return false;
    g.x = penX_;
    g.y = penY_;
    g.placed = true;
    penX_ += sw;
    rowH_ = std::max(rowH_, sh);
    return true;
}

bool Font::Pack(int w, int h) {
    texW_ = w;
    texH_ = h;
    penX_ = penY_ = rowH_ = 0;
    // Packing follows order_ because the map's iteration order is unspecified.
    for (const Key& k : order_)
        if (!Place(glyphs_.at(k))) return false;
    return true;
}

namespace {
// Calls fn(ch) for each character of UTF-16 text (a lone surrogate as itself).
template <class Fn>
void ForEachChar(std::u16string_view chars, Fn&& fn) {
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t ch = chars[i];
        if (IsHighSurrogate(chars[i]) && i + 1 < chars.size() && IsLowSurrogate(chars[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            ch = 0x10000 + ((ch - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        }
        fn(ch);
    }
}
}  // namespace

void Font::RequestCharactersInTexture(std::u16string_view chars, int size, FontStyle style) {
    size = std::max(size, 0);
    // Texts ask for their glyphs at every layout, mostly for glyphs already
    // there: that path only looks them up.
    bool overflow = false;
    ForEachChar(chars, [&](char32_t ch) {
        if (!HasCharacter(ch)) return;
        const Key k{ch, size, static_cast<int>(style)};
        if (glyphs_.count(k)) return;
        Glyph g;
        g.box = Measure(ch, size, style);
        // After the first failure the remaining glyphs are only recorded, since the repack below
        // places them all.
        if (!overflow && !Place(g)) overflow = true;
        glyphs_.emplace(k, g);
        order_.push_back(k);
    });
    if (!overflow) return;
    // Grow, alternating the sides, and place everything again.
    int w = texW_, h = texH_;
    bool fits = false;
    // Sizes go 256 x 256, 512 x 256, 512 x 512 and so on. When both sides are already at the
    // maximum, the loop is skipped and older glyphs are dropped below.
    while (!fits && (w < kMaxTextureSize || h < kMaxTextureSize)) {
        if (w <= h && w < kMaxTextureSize) w *= 2;
        else h *= 2;
        fits = Pack(w, h);
    }
    if (!fits) {
        // Only this request's glyphs stay; a request larger than the largest
        // texture keeps what fits of it.
        std::unordered_map<Key, Glyph, KeyHash> kept;
        std::vector<Key> order;
        ForEachChar(chars, [&](char32_t ch) {
            if (!HasCharacter(ch)) return;
            const Key k{ch, size, static_cast<int>(style)};
            if (!kept.count(k)) {
                // The first pass recorded every character that passes the same check, so at()
                // finds its key.
                kept.emplace(k, glyphs_.at(k));
                order.push_back(k);
            }
        });
        glyphs_ = std::move(kept);
        order_ = std::move(order);
        texW_ = texH_ = kMaxTextureSize;
        penX_ = penY_ = rowH_ = 0;
        for (size_t n = 0; n < order_.size(); ++n)
            if (!Place(glyphs_.at(order_[n]))) {
                // Everything from the first misfit on is dropped, even smaller glyphs that might
                // fit, which keeps the map and order_ holding the same keys.
                for (size_t m = n; m < order_.size(); ++m) glyphs_.erase(order_[m]);
                order_.resize(n);
                break;
            }
    }
    // Placement is finished before listeners run, so they read the new coordinates and count.
    ++rebuilds_;
    TextureRebuilt().Invoke(this);
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) const {
    info = CharacterInfo{};
    auto it = glyphs_.find(Key{ch, std::max(size, 0), static_cast<int>(style)});
    if (it == glyphs_.end()) return false;
    const Glyph& g = it->second;
    info.index = ch;
    info.size = size;
    info.style = style;
    info.advance = g.box.advance;
    info.minX = g.box.minX;
    info.maxX = g.box.maxX;
    info.minY = g.box.minY;
    info.maxY = g.box.maxY;
    info.flipped = g.flipped;
    // An empty glyph still reports its advance and returns true, with its corners left at their
    // defaults.
    if (!g.placed) return true;
    const int w = g.box.maxX - g.box.minX, h = g.box.maxY - g.box.minY;
    const float u0 = static_cast<float>(g.x) / texW_, v0 = static_cast<float>(g.y) / texH_;
    // The stored extent swaps width and height for a turned glyph and leaves out the padding
    // texel.
    const float u1 = static_cast<float>(g.x + (g.flipped ? h : w)) / texW_;
    const float v1 = static_cast<float>(g.y + (g.flipped ? w : h)) / texH_;
    if (!g.flipped) {
        info.uvTopLeft = {u0, v1};
        info.uvTopRight = {u1, v1};
        info.uvBottomRight = {u1, v0};
        info.uvBottomLeft = {u0, v0};
    } else {
        // Turned a quarter: the glyph's x runs up the atlas, its top edge
        // is the stored box's right side.
        info.uvTopLeft = {u1, v0};
        info.uvTopRight = {u1, v1};
        info.uvBottomRight = {u0, v1};
        info.uvBottomLeft = {u0, v0};
    }
    return true;
}

// The copy shares no atlas: it starts with no glyphs at the starting texture size.
std::shared_ptr<Asset> Font::Clone() const {
    auto c = std::make_shared<Font>();
    c->table_ = table_;
    c->hasTable_ = hasTable_;
    return c;
}

}  // namespace engine::ui
