/*
 * Measures and draws a label along two paths. Layout, Generate and the preferred sizes break lines
 * with estimated advances, while OnPopulateMesh hands the text and its settings to generator_,
 * which measures with the font itself. Both paths ask fontSizeInUse, so a derived label that
 * overrides it changes both. The setters mark everything dirty, and only on a real change; the
 * font listener marks just the vertices.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/TextUnits.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    // No increment here: the decoder reports through len how many bytes it consumed, and i moves
    // by that.
    for (size_t i = 0; i < s.size();) {
        size_t len = 1;
        out.push_back(engine::DecodeUtf8At(s, i, len));
        i += len;
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) engine::AppendUtf8(out, c);
    return out;
}

void Text::set_text(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    SetAllDirty();
}

void Text::set_fontSize(int s) {
    // Clamped before the comparison, so passing -5 to a label already at 0 changes nothing.
    s = std::max(s, 0);
    if (s == fontSize_) return;
    fontSize_ = s;
    SetAllDirty();
}

int Text::GlyphAdvance(char32_t c) const {
    return EstimatedAdvance(c, fontSizeInUse(), fontStyle);
}

TextLayoutResult Text::Layout(const std::string& src, Vector2 extents) const {
    return LayoutSpans(DecodeUtf8(src), extents, nullptr);
}

TextLayoutResult Text::LayoutSpans(const std::u32string& s, Vector2 extents, std::vector<LineSpan>* spans) const {
    const int size = fontSizeInUse();
    return LayoutTextLines(s, extents, size * lineSpacing, supportRichText,
                           horizontalOverflow == HorizontalWrapMode::Wrap, verticalOverflow == VerticalWrapMode::Truncate,
                           [this, size](char32_t c) { return static_cast<float>(EstimatedAdvance(c, size, fontStyle)); },
                           spans);
}

Font* Text::font() const {
    if (Font* f = font_.get()) return f;
    return Font::GetBuiltin(Font::kBuiltinName);
}

Text::~Text() {
    // The listener captures `this`, so it must be gone before the label is, also when the label is
    // destroyed without a prior OnDisable.
    if (fontListener_) Font::TextureRebuilt().RemoveListener(fontListener_);
}

void Text::OnEnable() {
    MaskableGraphic::OnEnable();
    // An id of 0 means not registered; the test keeps a repeated OnEnable from adding a second
    // listener.
    if (!fontListener_)
        fontListener_ = Font::TextureRebuilt().AddListener([this](Font* f) {
            // The font is asked for when the event fires, so changing it needs no new
            // registration.
            if (f == fontInUse()) SetVerticesDirty();
        });
}

void Text::OnDisable() {
    if (fontListener_) Font::TextureRebuilt().RemoveListener(fontListener_);
    // Reset so the next OnEnable registers again and the destructor does not remove the same id
    // twice.
    fontListener_ = 0;
    MaskableGraphic::OnDisable();
}

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings st;
    st.font = fontInUse();
    st.color = colorInUse();
    st.fontSize = fontSizeInUse();
    st.lineSpacing = lineSpacing;
    st.richText = supportRichText;
    st.scaleFactor = pixelsPerUnit();
    st.fontStyle = fontStyle;
    st.textAnchor = alignment;
    st.resizeTextForBestFit = resizeTextForBestFit;
    st.resizeTextMinSize = resizeTextMinSize;
    st.resizeTextMaxSize = resizeTextMaxSize;
    st.verticalOverflow = verticalOverflow;
    st.horizontalOverflow = horizontalOverflow;
    st.generationExtents = extents;
    RectTransform* rt = rectTransform();
    st.pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    return st;
}

void Text::set_font(Font* f) {
    // Compares with the font set on the label, not the one in use: setting the built-in font
    // explicitly where none was set still counts as a change.
    if (font_.get() == f) return;
    font_ = Ref<Font>(f);
    SetAllDirty();
}

TextGeneration Text::Generate(const std::string& src, Vector2 extents) const {
    TextGeneration g;
    const std::u32string s = DecodeUtf8(src);
    g.characterCount = static_cast<int>(s.size());
    std::vector<LineSpan> spans;
    const TextLayoutResult r = LayoutSpans(s, extents, &spans);
    g.extents = {r.width, r.height};
    RectTransform* rt = rectTransform();
    const Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    // The rect is placed so that the pivot is the origin: pivot (0.5, 0.5) and extents 100 x 40
    // give x -50, y -20.
    const Rect rc{-pivot.x * extents.x, -pivot.y * extents.y, extents.x, extents.y};
    const float lineHeight = fontSizeInUse() * lineSpacing;
    // The remainder picks the column (left, centre, right) and the quotient the row (top, middle,
    // bottom): value 5 is column 2, row 1.
    const int a = static_cast<int>(alignment);
    const int col = a % 3, row = a / 3;
    // Top edge of the first line, y up. For a centred rect 40 high and a block 20 high this is 20,
    // 10 or 0 for rows 0, 1 and 2.
    const float firstTop = row == 0 ? rc.yMax() : row == 1 ? rc.center().y + r.height / 2 : rc.y + r.height;
    for (size_t k = 0; k < spans.size(); ++k) {
        const LineSpan& ln = spans[k];
        g.lines.push_back({static_cast<int>(g.characters.size()), lineHeight, firstTop - static_cast<float>(k) * lineHeight});
        float x = col == 0 ? rc.x : col == 1 ? rc.x + (rc.width - ln.width) / 2 : rc.xMax() - ln.width;
        for (size_t i = ln.begin; i < ln.end; ++i) {
            if (supportRichText) {
                if (size_t n = RichTextTagLength(s, i)) {
                    // Each code point of a tag gets a zero-width record, which keeps indices into
                    // characters equal to indices into the source. The loop's own increment
                    // supplies the last step past the tag.
                    for (size_t t = 0; t < n; ++t) g.characters.push_back({x, 0});
                    i += n - 1;
                    continue;
                }
            }
            if (s[i] == U'\n') {
                g.characters.push_back({x, 0});
                continue;
            }
            const float adv = static_cast<float>(GlyphAdvance(s[i]));
            g.characters.push_back({x, adv});
            ++g.characterCountVisible;
            x += adv;
        }
    }
    return g;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    const Rect rc = rt->rect();
    const TextGenerationSettings st = GetGenerationSettings({rc.width, rc.height});
    if (!generator_.Populate(text_, st)) return;
    // The settings carry the canvas scale, so the generator answers in pixels; this brings
    // vertices back to units. At scale 2, pixel 30 becomes unit 15.
    const float unitsPerPixel = 1 / st.scaleFactor;
    const auto& v = generator_.verts();
    UIVertex q[4];
    for (size_t i = 0; i + 4 <= v.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            q[k] = v[i + k];
            q[k].position.x *= unitsPerPixel;
            q[k].position.y *= unitsPerPixel;
        }
        vh.AddUIVertexQuad(q);
    }
}

TextLayoutResult Text::CurrentLayout() const {
    RectTransform* rt = rectTransform();
    Rect rc = rt ? rt->rect() : Rect{};
    return Layout(text_, {rc.width, rc.height});
}

float Text::preferredWidth() const {
    // Zero extents switch off both wrapping and truncation, leaving '\n' as the only line break.
    TextLayoutResult r = Layout(text_, {0, 0});
    return r.width;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float w = rt ? rt->rect().width : 0;
    // A height of 0 lifts truncation, so the result covers all lines even when the current rect is
    // too short for them.
    return Layout(text_, {w, 0}).height;
}

void Text::ApplySerializedFields(const nlohmann::json& j) {
    MaskableGraphic::ApplySerializedFields(j);
    // Text and size are read into locals and passed through their setters, which clamp, compare
    // and mark dirty; set_text is virtual, so derived labels also see the value.
    std::string t = text_;
    if (fields::Read(j, "text", t)) set_text(t);
    fields::Read(j, "font", fontName);
    int s = fontSize_;
    if (fields::Read(j, "fontSize", s)) set_fontSize(s);
    fields::Read(j, "fontStyle", fontStyle);
    fields::Read(j, "alignment", alignment);
    fields::Read(j, "lineSpacing", lineSpacing);
    fields::Read(j, "supportRichText", supportRichText);
    fields::Read(j, "resizeTextForBestFit", resizeTextForBestFit);
    fields::Read(j, "resizeTextMinSize", resizeTextMinSize);
    fields::Read(j, "resizeTextMaxSize", resizeTextMaxSize);
    fields::Read(j, "horizontalOverflow", horizontalOverflow);
    fields::Read(j, "verticalOverflow", verticalOverflow);
}

}  // namespace engine::ui
