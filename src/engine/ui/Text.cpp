#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t extra = 0;
        char32_t cp = 0;
        if ((c >> 5) == 0x6) {
            extra = 1, cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            extra = 2, cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            extra = 3, cp = c & 0x07;
        }
        bool ok = extra > 0 && i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || c >= 0x20000;
}

int Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

// Length of a rich-text tag starting at i (0 when none starts there).
size_t TagLength(const std::u32string& s, size_t i) {
    if (s[i] != U'<') return 0;
    size_t end = s.find(U'>', i);
    if (end == std::u32string::npos) return 0;
    std::u32string name = s.substr(i + 1, end - i - 1);
    if (!name.empty() && name[0] == U'/') name.erase(0, 1);
    size_t eq = name.find(U'=');
    if (eq != std::u32string::npos) name.resize(eq);
    if (name == U"b" || name == U"i" || name == U"color" || name == U"size") return end - i + 1;
    return 0;
}

}  // namespace

void Text::set_text(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    SetAllDirty();
}

void Text::set_fontSize(int s) {
    s = std::max(s, 0);
    if (s == fontSize_) return;
    fontSize_ = s;
    SetAllDirty();
}

int Text::GlyphAdvance(char32_t c) const {
    const int s = fontSize_;
    int a = IsWide(c) ? s : (c == U' ' ? (s + 3) / 4 : (s + 1) / 2);
    if (fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic) a += (s + 9) / 10;
    return a;
}

TextLayoutResult Text::Layout(const std::string& src, Vector2 extents) const {
    return LayoutSpans(DecodeUtf8(src), extents, nullptr);
}

TextLayoutResult Text::LayoutSpans(const std::u32string& s, Vector2 extents, std::vector<LineSpan>* spans) const {
    const float lineHeight = fontSize_ * lineSpacing;
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && extents.x > 0;
    const bool truncate = verticalOverflow == VerticalWrapMode::Truncate && extents.y > 0;
    const int maxLines = truncate ? (lineHeight > 0 ? static_cast<int>(std::floor(extents.y / lineHeight + 1e-4f)) : 0) : -1;

    TextLayoutResult r;
    size_t lineBegin = 0;
    float lineWidth = 0;
    int lineUnits = 0;        // UTF-16 units of the current line
    size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0;   // width up to and including the last space
    int unitsAtSpace = 0;
    int placedUnits = 0;
    bool stopped = false;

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
        if (supportRichText) {
            if (size_t n = TagLength(s, i)) {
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
        const float adv = static_cast<float>(GlyphAdvance(c));
        if (wrap && lineWidth + adv > extents.x && lineWidth > 0) {
            if (lastSpace != std::u32string::npos && c != U' ') {
                // Break after the last space; the rest of the word moves down.
                closeLine(lastSpace + 1, widthAtSpace, unitsAtSpace);
                lineBegin = lastSpace + 1;
                lineWidth -= widthAtSpace;
                lineUnits -= unitsAtSpace;
            } else {
                closeLine(i, lineWidth, lineUnits);
                lineBegin = i;
                lineWidth = 0;
                lineUnits = 0;
            }
            lastSpace = std::u32string::npos;
            if (stopped) break;
        }
        lineWidth += adv;
        lineUnits += Utf16Units(c);
        if (c == U' ') {
            lastSpace = i;
            widthAtSpace = lineWidth;
            unitsAtSpace = lineUnits;
        }
    }
    if (!stopped && lineUnits > 0) closeLine(s.size(), lineWidth, lineUnits);
    r.characterCountVisible = placedUnits;
    r.height = r.lineCount * lineHeight;
    return r;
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
    const Rect rc{-pivot.x * extents.x, -pivot.y * extents.y, extents.x, extents.y};
    const float lineHeight = fontSize_ * lineSpacing;
    const int a = static_cast<int>(alignment);
    const int col = a % 3, row = a / 3;
    const float firstTop = row == 0 ? rc.yMax() : row == 1 ? rc.center().y + r.height / 2 : rc.y + r.height;
    for (size_t k = 0; k < spans.size(); ++k) {
        const LineSpan& ln = spans[k];
        g.lines.push_back({static_cast<int>(g.characters.size()), lineHeight, firstTop - static_cast<float>(k) * lineHeight});
        float x = col == 0 ? rc.x : col == 1 ? rc.x + (rc.width - ln.width) / 2 : rc.xMax() - ln.width;
        for (size_t i = ln.begin; i < ln.end; ++i) {
            if (supportRichText) {
                if (size_t n = TagLength(s, i)) {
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
    const TextGeneration g = Generate(text_, {rc.width, rc.height});
    const Color32 c = ToColor32(color());
    const float h = static_cast<float>(fontSize_);
    for (size_t k = 0; k < g.lines.size(); ++k) {
        const size_t end = k + 1 < g.lines.size() ? static_cast<size_t>(g.lines[k + 1].startCharIdx) : g.characters.size();
        const float top = g.lines[k].topY;
        for (size_t i = static_cast<size_t>(g.lines[k].startCharIdx); i < end; ++i) {
            const auto& ch = g.characters[i];
            if (ch.width <= 0) continue;  // tags and line breaks draw nothing
            UIVertex q[4] = {UIVertex::Simple({ch.cursorX, top, 0}, c), UIVertex::Simple({ch.cursorX + ch.width, top, 0}, c),
                             UIVertex::Simple({ch.cursorX + ch.width, top - h, 0}, c), UIVertex::Simple({ch.cursorX, top - h, 0}, c)};
            vh.AddUIVertexQuad(q);
        }
    }
}

TextLayoutResult Text::CurrentLayout() const {
    RectTransform* rt = rectTransform();
    Rect rc = rt ? rt->rect() : Rect{};
    return Layout(text_, {rc.width, rc.height});
}

float Text::preferredWidth() const {
    TextLayoutResult r = Layout(text_, {0, 0});
    return r.width;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float w = rt ? rt->rect().width : 0;
    return Layout(text_, {w, 0}).height;
}

void Text::ApplySerializedFields(const nlohmann::json& j) {
    MaskableGraphic::ApplySerializedFields(j);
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
