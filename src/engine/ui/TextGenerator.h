#pragma once
// The engine's text generator: lays a text out in a rect with a font and
// gives the glyph quads, the line and character records and the sizes the
// text components read. The rules are the text label's (Text.h): wrapping
// at the last space that fits, '\n' always breaks, truncation keeps whole
// lines, rich-text tags <b> <i> <color=..> <size=..> take no room.
//
// Records: one character per UTF-16 unit of the placed lines (tags and the
// second half of a pair included, with width 0); `verts` holds four vertices
// (top-left, top-right, bottom-right, bottom-left) per visible character
// (a glyph with a box: not tags, spaces or line breaks), each glyph's box on
// its line's baseline with the font's texture corners. Positions are in
// pixels (the settings' scale factor applied); callers divide by the pixels
// per unit.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Layout.h"
#include "engine/ui/VertexHelper.h"

namespace engine::ui {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextLayoutResult {
    int lineCount = 0;              // lines placed
    int characterCountVisible = 0;  // UTF-16 units of the source placed (tags included)
    float width = 0;                // widest placed line
    float height = 0;               // placed lines times the line height
};

// One laid-out line: the code point range of the source (tags included).
struct LineSpan {
    size_t begin, end;
    float width;
};

// Length of a rich-text tag starting at i (0 when none starts there).
size_t RichTextTagLength(const std::u32string& s, size_t i);
// Line breaking shared by the label and the generator. extents of 0 or
// less: unbounded on that axis.
TextLayoutResult LayoutTextLines(const std::u32string& s, Vector2 extents, float lineHeight, bool richText, bool wrap,
                                 bool truncate, const std::function<float(char32_t)>& advance,
                                 std::vector<LineSpan>* spans);

struct TextGenerationSettings {
    Font* font = nullptr;
    Color color = Color::white();
    int fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;
    float scaleFactor = 1;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool updateBounds = true;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    Vector2 generationExtents;
    Vector2 pivot{0.5f, 0.5f};
};

struct UILineInfo {
    int startCharIdx = 0;
    int height = 0;
    float topY = 0;
};

struct UICharInfo {
    Vector2 cursorPos;  // left edge on the line's baseline
    float charWidth = 0;
    bool visible = false;  // has a quad in verts
};

class TextGenerator {
public:
    TextGenerator() = default;
    // Room for that many characters (the buffers grow as needed).
    explicit TextGenerator(int initialCapacity);

    // Lays the text out; false (and nothing generated) without a font.
    bool Populate(const std::string& text, const TextGenerationSettings& settings);
    // Populate and report whether it placed anything.
    bool PopulateWithErrors(const std::string& text, const TextGenerationSettings& settings, const Object* context);

    const std::vector<UIVertex>& verts() const { return verts_; }
    const std::vector<UILineInfo>& lines() const { return lines_; }
    const std::vector<UICharInfo>& characters() const { return chars_; }
    int vertexCount() const { return static_cast<int>(verts_.size()); }
    int characterCount() const { return static_cast<int>(chars_.size()); }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // UTF-16 units of the source on placed lines (tags included).
    int characterCountVisible() const { return visibleUnits_; }
    // The size best fit settled on (0 when best fit was off).
    int fontSizeUsedForBestFit() const { return bestFitSize_; }
    // The placed text's box in the rect's space (pixels).
    Rect rectExtents() const { return extents_; }

    // Width of the text with no wrapping, height wrapped to the settings'
    // width (both in units: divided by the scale factor).
    float GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings);
    float GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings);

    void Invalidate() { verts_.clear(); lines_.clear(); chars_.clear(); visibleUnits_ = 0; }

private:
    // One layout at `size`; fills the records when `fill` is set.
    TextLayoutResult Run(const std::u32string& s, const TextGenerationSettings& st, int size, bool fill);

    std::vector<UIVertex> verts_;
    std::vector<UILineInfo> lines_;
    std::vector<UICharInfo> chars_;
    std::vector<LineSpan> spans_;
    int visibleUnits_ = 0;
    int bestFitSize_ = 0;
    Rect extents_;
};

}  // namespace engine::ui
