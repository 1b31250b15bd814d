/*
 * Breaks text into lines and turns the placed lines into glyph quads and records. LayoutTextLines
 * takes the advance as a function, which lets callers with different measurements share it; Run
 * calls it with the font's advances in pixels, then either stops at the measurement or fills the
 * buffers. Populate clears the old result, settles the size through measuring runs if best fit is
 * on, and ends with one filling run. The preferred sizes only measure. spans_ is scratch space
 * that each Run overwrites.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/Console.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Drops one leading slash, cuts the name at '=' and compares exactly, so "<size=20>" gives 9 while
// "<B>" and "<b >" give 0 and are laid out as ordinary characters. Opening and closing tags are
// not matched up.
size_t RichTextTagLength(const std::u32string& s, size_t i) {
    if (s[i] != U'<') return 0;
    const size_t end = s.find(U'>', i);
    if (end == std::u32string::npos) return 0;
    std::u32string name = s.substr(i + 1, end - i - 1);
    if (!name.empty() && name[0] == U'/') name.erase(0, 1);
    const size_t eq = name.find(U'=');
    if (eq != std::u32string::npos) name.resize(eq);
    if (name == U"b" || name == U"i" || name == U"color" || name == U"size") return end - i + 1;
    return 0;
}

namespace {
// Code points from 0x10000 up take a surrogate pair in UTF-16.
int Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }
}  // namespace

TextLayoutResult LayoutTextLines(const std::u32string& s, Vector2 extents, float lineHeight, bool richText, bool wrapMode,
                                 bool truncateMode, const std::function<float(char32_t)>& advance,
                                 std::vector<LineSpan>* spans) {
    const bool wrap = wrapMode && extents.x > 0;
    const bool truncate = truncateMode && extents.y > 0;
    // -1 means no limit. The small tolerance lets a quotient such as 2.99999 count as three whole
    // lines; with truncation on, a line height of 0 or less places none.
    const int maxLines = truncate ? (lineHeight > 0 ? static_cast<int>(std::floor(extents.y / lineHeight + 1e-4f)) : 0) : -1;

    TextLayoutResult r;
    size_t lineBegin = 0;
    float lineWidth = 0;
    int lineUnits = 0;  // UTF-16 units of the current line
    size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0;  // width up to and including the last space
    int unitsAtSpace = 0;
    int placedUnits = 0;
    bool stopped = false;

    // Records a line, or refuses it once the limit is reached. A refused line adds nothing to the
    // count, width, units or spans, and `stopped` ends the main loop.
    auto closeLine = [&](size_t end, float width, int units) {
        if (maxLines >= 0 && r.lineCount >= maxLines) {
            stopped = true;
            return;
        }
        ++r.lineCount;
        r.width = std::max(r.width, width);
        placedUnits += units;
        if (spans) spans->push_back({lineBegin, end, width});
    };

    for (size_t i = 0; i < s.size() && !stopped; ++i) {
        if (richText) {
            if (size_t n = RichTextTagLength(s, i)) {
                // A tag counts towards the units placed but adds no width, and is skipped whole,
                // so a line never breaks inside it.
                lineUnits += static_cast<int>(n);
                i += n - 1;
                continue;
            }
        }
        const char32_t c = s[i];
        if (c == U'\n') {
            closeLine(i + 1, lineWidth, lineUnits + 1);  // the break belongs to its line
            lineBegin = i + 1;
            lineWidth = 0;
            lineUnits = 0;
            lastSpace = std::u32string::npos;
            continue;
        }
        const float adv = advance(c);
        // Requiring a width above 0 lets a character wider than the box stay on its line;
        // otherwise an empty line would be closed in front of it.
        if (wrap && lineWidth + adv > extents.x && lineWidth > 0) {
            if (lastSpace != std::u32string::npos && c != U' ') {
                // Break after the last space; the rest of the word moves down.
                closeLine(lastSpace + 1, widthAtSpace, unitsAtSpace);
                lineBegin = lastSpace + 1;
                // Only the part after the space is carried over. With advances of 10 and a width
                // of 40, "ab cdef" overflows at 'd': "ab " closes with width 30, and 'c' starts
                // the next line with 10.
                lineWidth -= widthAtSpace;
                lineUnits -= unitsAtSpace;
            } else {
                // With no earlier space, or when the overflowing character is itself a space, the
                // line ends right before that character.
                closeLine(i, lineWidth, lineUnits);
                lineBegin = i;
                lineWidth = 0;
                lineUnits = 0;
            }
            // The remembered space now lies in a closed line; keeping it would move lineBegin
            // backwards at the next overflow.
            lastSpace = std::u32string::npos;
            if (stopped) break;
        }
        lineWidth += adv;
        lineUnits += Units(c);
        if (c == U' ') {
            // Noted after the advance was added, so the stored width and units include the space.
            lastSpace = i;
            widthAtSpace = lineWidth;
            unitsAtSpace = lineUnits;
        }
    }
    // Closes the last line only if it holds something: "a\n" is one line, "a\n\n" two, and empty
    // text none.
    if (!stopped && lineUnits > 0) closeLine(s.size(), lineWidth, lineUnits);
    r.characterCountVisible = placedUnits;
    r.height = r.lineCount * lineHeight;
    return r;
}

TextGenerator::TextGenerator(int initialCapacity) {
    const size_t n = static_cast<size_t>(std::max(initialCapacity, 0));
    verts_.reserve(n * 4);
    chars_.reserve(n);
}

TextLayoutResult TextGenerator::Run(const std::u32string& s, const TextGenerationSettings& st, int size, bool fill) {
    Font* font = st.font;
    const float scale = st.scaleFactor > 0 ? st.scaleFactor : 1;
    // The size is scaled first and then rounded to whole pixels: 14 at scale 1.5 gives 21. A scale
    // of 0 or less counts as 1.
    const int px = std::max(0, static_cast<int>(std::lround(size * scale)));
    const Vector2 ext{st.generationExtents.x * scale, st.generationExtents.y * scale};
    const float lineHeight = px * st.lineSpacing;
    std::u16string units;
    for (char32_t c : s) {
        // Splits into a surrogate pair: U+1F600 leaves 0xF600 after the subtraction, giving 0xD83D
        // and 0xDE00.
        if (c >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    // The glyphs are requested with the same px and style that the measuring and lookups below
    // use.
    font->RequestCharactersInTexture(units, px, st.fontStyle);
    // Best fit forces wrapping and truncation, so text that is too large shows up as units not
    // placed, which is what Populate tests.
    const bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap || st.resizeTextForBestFit;
    const bool truncate = st.verticalOverflow == VerticalWrapMode::Truncate || st.resizeTextForBestFit;
    auto advance = [&](char32_t c) { return static_cast<float>(font->Measure(c, px, st.fontStyle).advance); };
    spans_.clear();
    const TextLayoutResult r = LayoutTextLines(s, ext, lineHeight, st.richText, wrap, truncate, advance, &spans_);
    // Measuring runs leave here, before the vertices and records are touched.
    if (!fill) return r;

    verts_.clear();
    lines_.clear();
    chars_.clear();
    visibleUnits_ = r.characterCountVisible;
    const Rect rc{-st.pivot.x * ext.x, -st.pivot.y * ext.y, ext.x, ext.y};
    const int a = static_cast<int>(st.textAnchor);
    const int col = a % 3, row = a / 3;
    const float firstTop = row == 0 ? rc.yMax() : row == 1 ? rc.center().y + r.height / 2 : rc.y + r.height;
    // The baseline sits four fifths of the size below the line's top, in integer steps: 21 - 4 =
    // 17 for 21 pixels.
    const float ascent = static_cast<float>(px - px / 5);
    const Color32 color = ToColor32(st.color);
    // Starts at the right edge so that the minimum over the lines finds the leftmost start.
    float left = rc.xMax();
    for (size_t k = 0; k < spans_.size(); ++k) {
        const LineSpan& ln = spans_[k];
        const float top = firstTop - static_cast<float>(k) * lineHeight;
        const float baseline = top - ascent;
        lines_.push_back({static_cast<int>(chars_.size()), static_cast<int>(std::lround(lineHeight)), top});
        float x = col == 0 ? rc.x : col == 1 ? rc.x + (rc.width - ln.width) / 2 : rc.xMax() - ln.width;
        left = std::min(left, x);
        for (size_t i = ln.begin; i < ln.end; ++i) {
            if (st.richText) {
                if (size_t n = RichTextTagLength(s, i)) {
                    for (size_t t = 0; t < n; ++t) chars_.push_back({{x, baseline}, 0, false});
                    i += n - 1;
                    continue;
                }
            }
            const char32_t c = s[i];
            if (c == U'\n') {
                chars_.push_back({{x, baseline}, 0, false});
                continue;
            }
            CharacterInfo ci;
            font->GetCharacterInfo(c, ci, px, st.fontStyle);
            const float adv = advance(c);
            // A glyph without a box, such as a space, still gets a record and moves the cursor,
            // but no quad.
            const bool visible = ci.glyphWidth() > 0 && ci.glyphHeight() > 0;
            chars_.push_back({{x, baseline}, adv, visible});
            // The second half of a pair gets its own zero-width record, which keeps chars_ indexed
            // by UTF-16 unit.
            if (c >= 0x10000) chars_.push_back({{x + adv, baseline}, 0, false});
            if (visible) {
                auto vert = [&](float vx, float vy, Vector2 uv) {
                    UIVertex v = UIVertex::Simple({vx, vy, 0}, color, {uv.x, uv.y, 0, 0});
                    verts_.push_back(v);
                };
                vert(x + ci.minX, baseline + ci.maxY, ci.uvTopLeft);
                vert(x + ci.maxX, baseline + ci.maxY, ci.uvTopRight);
                vert(x + ci.maxX, baseline + ci.minY, ci.uvBottomRight);
                vert(x + ci.minX, baseline + ci.minY, ci.uvBottomLeft);
            }
            x += adv;
        }
    }
    extents_ = spans_.empty() ? Rect{} : Rect{left, firstTop - r.height, r.width, r.height};
    return r;
}

bool TextGenerator::Populate(const std::string& text, const TextGenerationSettings& st) {
    Invalidate();
    // Invalidate leaves the best-fit size and the extents alone, so they are reset here, before
    // the early return.
    bestFitSize_ = 0;
    extents_ = {};
    if (!st.font) return false;
    const std::u32string s = DecodeUtf8(text);
    int size = st.fontSize;
    if (st.resizeTextForBestFit) {
        // The largest size whose layout places every unit inside the rect.
        size_t total = 0;
        // Counted in UTF-16 units because the layout reports placed units, not code points.
        for (char32_t c : s) total += static_cast<size_t>(Units(c));
        const int lo = std::max(1, st.resizeTextMinSize);
        size = lo;
        // Tries sizes from the largest down and stops at the first that fits. The minimum is never
        // tested, it is the fallback: with 10 and 40, sizes 40 to 11 are tried, then 10 is used
        // even if text is cut off. A maximum below the minimum skips the search.
        for (int cand = std::max(lo, st.resizeTextMaxSize); cand > lo; --cand) {
            const TextLayoutResult r = Run(s, st, cand, false);
            if (static_cast<size_t>(r.characterCountVisible) >= total) {
                size = cand;
                break;
            }
        }
        bestFitSize_ = size;
    }
    Run(s, st, size, true);
    return true;
}

bool TextGenerator::PopulateWithErrors(const std::string& text, const TextGenerationSettings& st, const Object* context) {
    if (!st.font) {
        Debug::LogError("Text generation without a font" + std::string(context ? " on " + context->name() : ""));
        Invalidate();
        return false;
    }
    return Populate(text, st);
}

float TextGenerator::GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings) {
    if (!settings.font) return 0;
    // Works on a copy, so the caller's settings keep their wrap modes and extents.
    TextGenerationSettings st = settings;
    st.horizontalOverflow = HorizontalWrapMode::Overflow;
    st.verticalOverflow = VerticalWrapMode::Overflow;
    st.resizeTextForBestFit = false;
    st.generationExtents = {0, 0};
    const float scale = st.scaleFactor > 0 ? st.scaleFactor : 1;
    // Run measures in pixels; dividing by the scale returns units.
    return Run(DecodeUtf8(text), st, st.fontSize, false).width / scale;
}

float TextGenerator::GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings) {
    if (!settings.font) return 0;
    TextGenerationSettings st = settings;
    st.verticalOverflow = VerticalWrapMode::Overflow;
    st.resizeTextForBestFit = false;
    // Only the height limit is lifted. The width stays, so lines still wrap as horizontalOverflow
    // says, and turning best fit off keeps it from forcing the wrap.
    st.generationExtents.y = 0;
    const float scale = st.scaleFactor > 0 ? st.scaleFactor : 1;
    return Run(DecodeUtf8(text), st, st.fontSize, false).height / scale;
}

}  // namespace engine::ui
