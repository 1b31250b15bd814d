#pragma once
// The text label. There are no font files in the headless engine, so sizes
// come from a fixed estimate of glyph advances, documented here and used by
// every measurement (preferred size, placed characters, advances):
//   advance of a code point at font size s (integer pixels)
//     wide characters (CJK ideographs, kana, hangul, full-width forms, emoji)  s
//     space                                                                    ceil(s / 4)
//     every other character                                                    ceil(s / 2)
//     bold and bold-italic styles add ceil(s / 10) to each of these
//   line height: s * lineSpacing
//   rich-text tags <b> <i> <color=..> <size=..> and their closing tags take no
//   room when supportRichText is on.
// Wrapping (horizontalOverflow Wrap) breaks a line at the last space that
// fits, or before the first character that does not fit when there is none;
// '\n' always breaks. With verticalOverflow Truncate only whole lines that
// fit the rect's height are placed.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

// The text generator's records of one layout, in the label's local space
// (origin at its pivot, y up), for a rect of the given extents.
struct TextGeneration {
    struct Line {
        int startCharIdx = 0;  // index into characters
        float height = 0;
        float topY = 0;
    };
    struct Char {
        float cursorX = 0;  // left edge of the glyph
        float width = 0;    // its advance; 0 for tags and line breaks
    };
    std::vector<Line> lines;       // placed lines only
    std::vector<Char> characters;  // one per code point of the placed lines (index = source index)
    int characterCount = 0;        // code points of the source
    int characterCountVisible = 0; // glyphs placed (tags and line breaks excluded)
    Vector2 extents;               // widest placed line, placed height
};

class Text : public MaskableGraphic {
    ENGINE_CLASS("Engine.UI.Text")
public:
    ~Text() override;
    const std::string& text() const { return text_; }
    // UTF-8. Marks the mesh and the layout dirty when it changes. Kinds of
    // text may take the value in their own way.
    virtual void set_text(std::string t);

    std::string fontName = "Arial";
    // The dynamic font the label draws with: the one set, else the
    // built-in "Arial.ttf".
    Font* font() const;
    void set_font(Font* f);
    // The font set on the label (nullptr: none, the built-in one is used).
    Font* ownFont() const { return font_.get(); }
    int fontSize() const { return fontSize_; }
    void set_fontSize(int s);
    // What the label lays out and draws with: its font, size and colour.
    // Kinds of text that take them from elsewhere (a style sheet) answer
    // their own.
    virtual Font* fontInUse() const { return font(); }
    virtual int fontSizeInUse() const { return fontSize_; }
    virtual Color colorInUse() const { return color(); }
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // Integer advance of one code point at this label's size and style.
    int GlyphAdvance(char32_t codePoint) const;
    // Lays out `s` as this label would in a box of that size (0 or less:
    // unbounded on that axis).
    TextLayoutResult Layout(const std::string& s, Vector2 extents) const;
    // The current text in the current rect.
    TextLayoutResult CurrentLayout() const;
    // Line and character records of `s` laid out in a rect of `extents`
    // with this label's pivot and alignment (the same places the mesh uses).
    TextGeneration Generate(const std::string& s, Vector2 extents) const;

    // The generator settings of this label for a rect of `extents` (units):
    // its font, size, style, colour, alignment, wrap modes, best fit, pivot,
    // and the canvas's scale as pixels per unit.
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    float pixelsPerUnit() const;

    // Width of the text on one unwrapped line per '\n'-line; height of the
    // text wrapped to the current rect width.
    float preferredWidth() const override;
    float preferredHeight() const override;

    // Fields: Graphic's and "text", "font", "fontSize", "fontStyle",
    // "alignment", "lineSpacing", "supportRichText", "resizeTextForBestFit",
    // "resizeTextMinSize", "resizeTextMaxSize", "horizontalOverflow",
    // "verticalOverflow".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    // While enabled, a rebuild of the font's atlas marks the mesh dirty (the
    // glyphs' texture corners moved).
    void OnEnable() override;
    void OnDisable() override;
    // The generator's quads (TextGenerator.h) in units: one per placed
    // glyph (tags, spaces and line breaks make none), vertices in the order
    // top-left, top-right, bottom-right, bottom-left, with the font's
    // texture corners. Kinds of text build their own.
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    TextLayoutResult LayoutSpans(const std::u32string& s, Vector2 extents, std::vector<LineSpan>* spans) const;

    std::string text_;
    int fontSize_ = 14;
    Ref<Font> font_;
    TextGenerator generator_;
    ListenerId fontListener_ = 0;
};

// Decodes UTF-8 (a malformed sequence reads as one U+FFFD; see
// engine/TextUnits.h).
std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(const std::u32string& s);

}  // namespace engine::ui
