/*
 * Turns tagged text into positioned quads, picture slots and link boxes. ParseText fills m_Parse
 * with the text, a mask that marks the tags and their arguments; UpdateLines walks it with a
 * CalcCharData cursor, where tags change the cursor's state and characters add quads to the
 * current line. CalcNewLine closes lines into m_Lines, and CalcAlign then moves each from line
 * coordinates into the rect's local space. OnPopulateMesh and OnPointerClick read those finished
 * lines. A change of text or parse settings therefore needs ParseText before UpdateLines, while a
 * change of metrics needs UpdateLines alone.
 */
#include "ui/text/WukRichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Format.h"
#include "engine/TextUnits.h"
#include "engine/ui/RectTransformUtility.h"
#include "render/cameras/CameraManager.h"

namespace vaskor::ui {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using engine::ui::CharacterInfo;
using engine::ui::Font;
using engine::ui::FontStyle;
using engine::ui::VertexHelper;
using P = WukRichTextParser;

namespace {

constexpr char16_t kBlock = u'\u2587';  // ▇, the solid glyph the bars sample
constexpr char16_t kBar = u'_';         // its box gives the bar thickness

Color32 Bytes(Color c) { return engine::ui::ToColor32(c); }
Color Floats(Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

// Expects two valid hex digits at `at`, as nothing is checked here. Setting bit 0x20 folds upper
// case into lower, so "1F" and "1f" both give 1 * 16 + 15 = 31.
int HexPair(std::string_view s, size_t at) {
    auto v = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    return v(s[at]) * 16 + v(s[at + 1]);
}
Color HexColor(std::string_view s, size_t at, bool withAlpha) {
    return {HexPair(s, at) / 255.f, HexPair(s, at + 2) / 255.f, HexPair(s, at + 4) / 255.f,
            withAlpha ? HexPair(s, at + 6) / 255.f : 1.f};
}

// RICHTEXT_ENTER lies in the range but is left out, so that its character goes on to the glyph
// path, where line breaks are made.
bool IsTagCode(int code) { return code >= P::RICHTEXT_COLOR_BASE && code <= P::RICHTEXT_DELETE_LINE_END && code != P::RICHTEXT_ENTER; }
bool IsPictureCode(int code) {
    return code == P::RICHTEXT_EMOTE_BASE || code == P::RICHTEXT_RES_PATH_BASE || code == P::RICHTEXT_CICON_BASE;
}

}  // namespace

// The cursor of one layout pass.
struct WukRichText::CalcCharData {
    size_t i = 0;
    int blockType = 0;
    // Length of the tag in UTF-16 units, counted from i.
    int blockLen = 0;
    // The pen, measured from the start of the current line; CalcAlign adds the line's own x later.
    float charX = 0;
    float charW = 0;
    Color sclr, eclr;
    Color32 sclr32, eclr32;  // the two colours as the quads take them
    // Width of the current character with its letter spacing. CalcNewLine takes it off again when
    // the character moves to the next line.
    float advanceX = 0;
    // Spacing added to the pen after the character; a line break sets it to 0 so that the pen
    // stays at the line's start.
    float offcharX = 0;
    int fontStyle = 0;  // 0 normal, 1 bold, 2 italic, 3 bold and italic
    int fontSize = 0;
    bool isSpaceOrTabChar = false;
    bool isNewLine = false;
    std::unique_ptr<WireData> underWireData, deleteWireData;
    std::unique_ptr<AssetData> assetData;
    std::unique_ptr<LinkData> linkData;
    std::unique_ptr<LineData> current;  // the line being filled, until it is kept
    LineData* linedata = nullptr;       // current, or the last kept line at the end
    float wrapWidth = 0;                // the rect's (or the custom) width
    float rectHeight = 0;

    // Sets the float and byte forms together, since the quads and underlines read the byte form.
    void SetColors(Color top, Color bottom) {
        sclr = top;
        eclr = bottom;
        sclr32 = Bytes(top);
        eclr32 = Bytes(bottom);
    }
};

// ------------------------------------------------------------------ lines

void WukRichText::LineData::AddCharMetrics(const CharacterInfo& ci) {
    // Both extremes start at 0, so the box includes the baseline. A glyph from -5 to 20 gives a
    // height of 25, and the line keeps its m_LineHeght if that is larger.
    charMinY = std::min(charMinY, static_cast<float>(ci.minY));
    charMaxY = std::max(charMaxY, static_cast<float>(ci.maxY));
    charMaxHeight = std::max(charMaxHeight, charMaxY - charMinY);
    height = std::max({height, owner->m_LineHeght, charMaxHeight});
}

void WukRichText::LineData::Reset() {
    x = y = z = 0;
    width = height = 0;
    charMaxHeight = charMinY = charMaxY = 0;
    charDatas.clear();
    assetDatas.clear();
    linkDatas.clear();
}

void WukRichText::LineData::AddCharData(float beginX, float endX, const CharacterInfo& ci, Color32 t, Color32 b) {
    AddCharMetrics(ci);
    // The corners run top left, top right, bottom right, bottom left, the order in which
    // OnPopulateCharMesh builds its triangles. Colour t goes to the upper two and b to the lower
    // two, which makes the gradient. Heights are relative to the baseline until OnFinish.
    CharData& d = charDatas.emplace_back();  // built in place: a quad is four full vertices
    const float maxY = static_cast<float>(ci.maxY), minY = static_cast<float>(ci.minY);
    d.vertices[0] = UIVertex::Simple({beginX, maxY, 0}, t, {ci.uvTopLeft.x, ci.uvTopLeft.y, 0, 0});
    d.vertices[1] = UIVertex::Simple({endX, maxY, 0}, t, {ci.uvTopRight.x, ci.uvTopRight.y, 0, 0});
    d.vertices[2] = UIVertex::Simple({endX, minY, 0}, b, {ci.uvBottomRight.x, ci.uvBottomRight.y, 0, 0});
    d.vertices[3] = UIVertex::Simple({beginX, minY, 0}, b, {ci.uvBottomLeft.x, ci.uvBottomLeft.y, 0, 0});
}

bool WukRichText::LineData::AddWireData(const WireData* wire) {
    // A bar that ends left of its start has nothing above it: opened and closed at pen 50 with a
    // spacing of 8, it would run from 50 to 42. SplitUnderWire relies on the false result.
    if (!wire || wire->beginX > wire->endX) return false;
    Font* f = WukRichText::font();
    if (!f) return false;
    CharacterInfo bar, block;
    // Both glyphs are read at the base size, so a size tag does not change the bar's thickness.
    // UpdateLines requests them at this size before any bar is made.
    f->GetCharacterInfo(kBar, bar, owner->m_FontSize, FontStyle::Normal);
    f->GetCharacterInfo(kBlock, block, owner->m_FontSize, FontStyle::Normal);
    const float h = static_cast<float>(bar.maxY - bar.minY);
    // Each corner moves a quarter of the glyph's texture size towards the
    // middle of its texture box, which keeps it inside the solid block
    // whichever way the glyph is stored in the atlas.
    const Vector2 corners[4] = {block.uvTopLeft, block.uvTopRight, block.uvBottomRight, block.uvBottomLeft};
    float u0 = corners[0].x, u1 = u0, v0 = corners[0].y, v1 = v0;
    for (const Vector2& c : corners) {
        u0 = std::min(u0, c.x), u1 = std::max(u1, c.x), v0 = std::min(v0, c.y), v1 = std::max(v1, c.y);
    }
    // A box from 0.2 to 0.6 has du = 0.1 and centre 0.4, so its edges move to 0.3 and 0.5.
    const float du = (u1 - u0) / 4, dv = (v1 - v0) / 4, cu = (u0 + u1) / 2, cv = (v0 + v1) / 2;
    auto inside = [&](Vector2 c) {
        return engine::Vector4{c.x + (c.x < cu ? du : -du), c.y + (c.y < cv ? dv : -dv), 0, 0};
    };
    CharData d;
    d.cType = wire->wireType == WireType::UnderWire ? CharType::UnderWire : CharType::DeleteWire;
    d.vertices[0] = UIVertex::Simple({wire->beginX, h, 0}, wire->uColor, inside(corners[0]));
    d.vertices[1] = UIVertex::Simple({wire->endX, h, 0}, wire->uColor, inside(corners[1]));
    d.vertices[2] = UIVertex::Simple({wire->endX, 0, 0}, wire->uColor, inside(corners[2]));
    d.vertices[3] = UIVertex::Simple({wire->beginX, 0, 0}, wire->uColor, inside(corners[3]));
    charDatas.push_back(d);
    return true;
}

void WukRichText::LineData::AddAssetData(AssetData asset, float penX) {
    asset.x = penX;  // the pen; OnFinish turns it into the centre
    // A picture taller than the line raises the whole line. CalcNewLine has already run for this
    // character, so the height goes to the line the picture stands on.
    height = std::max(height, asset.height);
    assetDatas.push_back(std::move(asset));
}

void WukRichText::LineData::AddLinkData(LinkData link, float endX) {
    // Only the right edge is known now; the vertical edges wait for OnFinish, when the line's
    // height is final.
    link.xMax = endX;
    linkDatas.push_back(std::move(link));
}

// Moves the line's contents by x and y, with y as its top edge. The offsets are added to the
// stored positions, so it must run just once per layout pass.
void WukRichText::LineData::OnFinish() {
    const float b = y - height;
    for (CharData& d : charDatas) {
        // Glyphs are lifted by the deepest descender so that it rests on the line's bottom: with y
        // = 100, height 40 and charMinY -5, b is 60 and the baseline 65. Underlines lie on b
        // itself, strike-through bars half the glyph height above it.
        const float up = b + (d.cType == CharType::Normal ? std::fabs(charMinY)
                              : d.cType == CharType::UnderWire ? 0.f
                                                               : charMaxHeight / 2);
        for (UIVertex& v : d.vertices) {
            v.position.x += x;
            v.position.y += up;
        }
    }
    for (AssetData& a : assetDatas) {
        a.x = x + a.x + a.width / 2;
        a.y = b + a.height / 2;
    }
    for (LinkData& l : linkDatas) {
        l.xMin += x;
        l.xMax += x;
        l.yMin = b;
        l.yMax = b + charMaxHeight;
    }
}

// j counts the quads written by all lines so far and gives the first vertex index as 4 * j. This
// holds as long as the helper was cleared first and receives nothing but quads.
void WukRichText::LineData::OnPopulateCharMesh(VertexHelper& vh, int& j) const {
    static constexpr float kOutline[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    auto quad = [&](const UIVertex (&q)[4]) {
        for (const UIVertex& v : q) vh.AddVert(v);
        vh.AddTriangle(4 * j, 4 * j + 1, 4 * j + 2);
        vh.AddTriangle(4 * j, 4 * j + 2, 4 * j + 3);
        ++j;
    };
    for (const CharData& d : charDatas) {
        // The four shifted copies are added before the glyph so that the glyph is drawn over them.
        // An outlined glyph thus costs five quads, or 20 vertices; bars get no outline.
        if (owner->m_IsNeedOutLine && d.cType == CharType::Normal) {
            for (const auto& o : kOutline) {
                UIVertex q[4];
                for (int k = 0; k < 4; ++k) {
                    q[k] = d.vertices[k];
                    q[k].position.x += o[0];
                    q[k].position.y += o[1];
                    q[k].color = owner->m_OutLineColor;
                }
                quad(q);
            }
        }
        quad(d.vertices);
    }
}

// ------------------------------------------------------------- settings

engine::Ref<Font>& WukRichText::SharedFont() {
    static engine::Ref<Font> f;
    return f;
}
Font* WukRichText::font() { return SharedFont().get(); }
void WukRichText::set_font(Font* f) {
    // The font is shared, but the layout below is for this object; other rich texts pick the font
    // up in their next pass.
    SharedFont() = engine::Ref<Font>(f);
    UpdateLines();
}

void WukRichText::set_text(std::string t) {
    m_Text = std::move(t);
    ParseText();
    UpdateLines();
}
void WukRichText::set_fontSize(int v) {
    m_FontSize = std::max(v, 1);
    UpdateLines();
}
void WukRichText::set_maxChars(int v) {
    // A negative limit has to become 0, because ParseText casts it to size_t, where -1 would be a
    // huge number.
    m_MaxChars = std::max(v, 0);
    ParseText();
    UpdateLines();
}
void WukRichText::set_outLineColor(Color32 c) {
    m_OutLineColor = c;
    // The colour is read when the mesh is filled and is not stored in the line quads, so without
    // an outline there is nothing to redo.
    if (m_IsNeedOutLine) UpdateLines();
}
Color WukRichText::TColor() const { return Floats(m_TColor); }
void WukRichText::set_TColor(Color c) {
    m_TColor = Bytes(c);
    ParseText();
    UpdateLines();
}
void WukRichText::set_enableRichText(bool v) {
    m_EnableRichText = v;
    ParseText();
    UpdateLines();
}

float WukRichText::x() const { return rectTransform() ? rectTransform()->localPosition().x : 0; }
float WukRichText::y() const { return rectTransform() ? rectTransform()->localPosition().y : 0; }
void WukRichText::set_x(float v) {
    if (auto* rt = rectTransform()) {
        Vector3 p = rt->localPosition();
        p.x = v;
        rt->SetLocalPosition(p);
    }
}
void WukRichText::set_y(float v) {
    if (auto* rt = rectTransform()) {
        Vector3 p = rt->localPosition();
        p.y = v;
        rt->SetLocalPosition(p);
    }
}

engine::Object* WukRichText::mainTexture() const {
    // The font's atlas has no texture object in the headless engine: the
    // material's texture or the white one stands for it.
    return MaskableGraphic::mainTexture();
}

// Stores values without parsing or laying out; Start or a later setter does that. The size and
// character limits are clamped as in their setters, since this path does not go through them.
void WukRichText::ApplySerializedFields(const nlohmann::json& j) {
    MaskableGraphic::ApplySerializedFields(j);
    namespace f = engine::ui::fields;
    f::Read(j, "text", m_Text);
    f::Read(j, "fontSize", m_FontSize);
    m_FontSize = std::max(m_FontSize, 1);
    f::Read(j, "lineHeght", m_LineHeght);
    f::Read(j, "lineSpacing", m_LineSpacing);
    f::Read(j, "offCharX", m_OffCharX);
    f::Read(j, "maxChars", m_MaxChars);
    m_MaxChars = std::max(m_MaxChars, 0);
    f::Read(j, "isCustomWidthToNewLine", m_IsCustomWidthToNewLine);
    f::Read(j, "customWidthToNewLine", m_CustomWidthToNewLine);
    f::Read(j, "isNeedOutLine", m_IsNeedOutLine);
    // The byte colour is replaced just when the field was read, so a missing field leaves it
    // untouched.
    Color c = Floats(m_OutLineColor);
    if (f::Read(j, "outLineColor", c)) m_OutLineColor = Bytes(c);
    c = Floats(m_TColor);
    if (f::Read(j, "TColor", c)) m_TColor = Bytes(c);
    f::Read(j, "isAutoAdaptiveWidthHeight", m_IsAutoAdaptiveWidthHeight);
    f::Read(j, "horizontalOverflow", m_HorizontalOverflow);
    f::Read(j, "verticalOverflow", m_VerticalOverflow);
    f::Read(j, "alignment", m_Alignment);
    f::Read(j, "enableRichText", m_EnableRichText);
}

// ------------------------------------------------------------ lifecycle

void WukRichText::Start() {
    MaskableGraphic::Start();
    // A font set before the start is kept; the built-in one fills in when there is none.
    if (!font()) SharedFont() = engine::Ref<Font>(Font::GetBuiltin(Font::kBuiltinName));
    // A rebuild moves glyphs in the atlas, so the texture coordinates kept in the lines go stale.
    // The listener just sets a flag, because layout itself requests glyphs and must not be entered
    // again in the middle of a pass.
    fontListener_ = Font::TextureRebuilt().AddListener([this](Font* f) {
        if (f && f == font()) m_IsFontTextureDirty = true;
    });
    ParseText();
    UpdateLines();
}

void WukRichText::Update() {
    if (m_IsFontTextureDirty) {
        // Cleared before the pass, so that a rebuild raised by the pass itself sets it again and
        // the next Update repeats the layout.
        m_IsFontTextureDirty = false;
        UpdateLines();
        return;
    }
    if (auto* rt = rectTransform()) {
        const engine::Rect r = rt->rect();
        if (r.width != laidOutSize_.x || r.height != laidOutSize_.y) UpdateLines();
    }
}

void WukRichText::OnDestroy() {
    // The listener captures this and must be gone before the object is.
    if (fontListener_) Font::TextureRebuilt().RemoveListener(fontListener_);
    fontListener_ = 0;
    m_Lines.clear();
    spareLines_.clear();
    m_AssetDataDict.clear();
    onLinkClick = nullptr;
    MaskableGraphic::OnDestroy();
}

// -------------------------------------------------------------- parsing

void WukRichText::ParseText() {
    if (m_Text.empty()) {
        m_Parse = {};
        return;
    }
    std::u16string src = engine::Utf8ToUtf16(m_Text);
    // The cut comes before parsing, so the characters of the tags count towards the limit as well.
    engine::CutUtf16(src, static_cast<size_t>(m_MaxChars));
    if (!m_TxtParser) m_TxtParser = std::make_unique<WukRichTextParser>();
    m_TxtParser->Parse(std::move(src), {emotePngPathFormat, animEmotePrefabPathFormat, cIconPngPathFormat},
                       m_EnableRichText, m_Parse);
}

// --------------------------------------------------------------- layout

void WukRichText::SplitUnderWire(CalcCharData& c) {
    if (!c.underWireData) return;
    c.underWireData->endX = c.charX - m_OffCharX;
    const bool added = c.linedata->AddWireData(c.underWireData.get());
    c.underWireData = std::make_unique<WireData>();
    c.underWireData->wireType = WireType::UnderWire;
    // With a spacing of 8 and the pen at 50, a piece from 0 ends at 42 and the next starts at 42,
    // which leaves no gap. If the piece was refused, nothing has been underlined yet and the new
    // one starts at the pen.
    c.underWireData->beginX = added ? c.charX - m_OffCharX : c.charX;
    c.underWireData->uColor = c.sclr32;
}

void WukRichText::CalcColorBegin(CalcCharData& c) {
    const std::string& s = m_Parse.params[static_cast<int>(c.i)];  // the hex digits
    const int L = c.blockLen;
    // The block length tells one colour from two, and the digit count tells whether alpha is
    // given. "ff0000" is red for both edges, while "ff00000000ff" is red on top and blue below. A
    // length outside both ranges leaves the colours as they are.
    if (L >= 14 && L <= P::FIXED_LEN_COLOR_BLOCK) {
        const Color one = HexColor(s, 0, s.size() == 8);
        c.SetColors(one, one);
    } else if (L >= 20 && L <= P::FIXED_LEN_COLOR_MORPH_BLOCK) {
        if (s.size() == 16) c.SetColors(HexColor(s, 0, true), HexColor(s, 8, true));
        else if (s.size() >= 12) c.SetColors(HexColor(s, 0, false), HexColor(s, 6, false));
    }
    SplitUnderWire(c);
}

// Runs the handler of a tag code; false when it refuses the tag.
bool WukRichText::RunTag(CalcCharData& c) {
    const Color base = Floats(m_TColor);
    auto endSegment = [&](std::unique_ptr<WireData>& w) {
        // The pen already stands past the spacing of the last character, which the bar must not
        // cover.
        w->endX = c.charX - m_OffCharX;
        c.linedata->AddWireData(w.get());
        w.reset();
    };
    switch (c.blockType) {
        case P::RICHTEXT_COLOR_BASE: CalcColorBegin(c); return true;
        case P::RICHTEXT_COLOR_END:
            c.SetColors(base, base);
            SplitUnderWire(c);
            return true;
        case P::RICHTEXT_UNDER_LINE_BASE:
            c.underWireData = std::make_unique<WireData>();
            c.underWireData->beginX = c.charX;
            c.underWireData->uColor = c.sclr32;
            return true;
        case P::RICHTEXT_UNDER_LINE_END:
            // An end without a start is refused, so its first character is laid out as a glyph;
            // the strike-through end below is swallowed instead.
            if (!c.underWireData) return false;
            endSegment(c.underWireData);
            return true;
        case P::RICHTEXT_DELETE_LINE_BASE:
            c.deleteWireData = std::make_unique<WireData>();
            c.deleteWireData->wireType = WireType::DeleteWire;
            c.deleteWireData->beginX = c.charX;
            // Strike-through takes the base colour, not that of an open colour tag, and colour
            // changes do not split it.
            c.deleteWireData->uColor = m_TColor;
            return true;
        case P::RICHTEXT_DELETE_LINE_END:
            if (c.deleteWireData) endSegment(c.deleteWireData);
            return true;
        case P::RICHTEXT_LINK_BASE:
            c.linkData = std::make_unique<LinkData>();
            c.linkData->arg = m_Parse.params[static_cast<int>(c.i)];
            c.linkData->xMin = c.charX;
            return true;
        case P::RICHTEXT_LINK_END:
            if (!c.linkData) return false;
            c.linedata->AddLinkData(std::move(*c.linkData), c.charX - m_OffCharX);
            c.linkData.reset();
            c.SetColors(base, base);
            return true;
        // Styles are a single number, not a stack: bold opened inside italic turns 2 into 3, and
        // its end turns 3 back into 2.
        case P::RICHTEXT_BOLD_BASE: c.fontStyle = c.fontStyle == 2 ? 3 : 1; return true;
        case P::RICHTEXT_BOLD_END: c.fontStyle = (c.fontStyle == 2 || c.fontStyle == 3) ? 2 : 0; return true;
        case P::RICHTEXT_ITALIC_BASE: c.fontStyle = c.fontStyle == 1 ? 3 : 2; return true;
        case P::RICHTEXT_ITALIC_END: c.fontStyle = (c.fontStyle == 1 || c.fontStyle == 3) ? 1 : 0; return true;
        case P::RICHTEXT_SIZE_BASE: {
            const std::string& s = m_Parse.params[static_cast<int>(c.i)];
            int32_t v = 0;
            const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
            // The whole argument must be a number that fits: "30px" is refused, while 500 is
            // accepted and cut to the default limit of 200.
            if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
            c.fontSize = std::min(v, maxTagFontSize);
            return true;
        }
        // Goes back to the component's size, not to that of an enclosing size tag.
        case P::RICHTEXT_SIZE_END: c.fontSize = m_FontSize; return true;
        default: return false;
    }
}

// Builds the picture's path from the tag's argument and looks it up in the asset table; nothing is
// loaded here. With the default icon format the argument "gold" gives
// "Assets/WukRichText/Atlas/Icon/gold.png". A path that is not in the table leaves assetData null,
// which sends the character down the glyph path in UpdateLines.
void WukRichText::CalcPicture(CalcCharData& c, const CharacterInfo& ci) {
    const std::string& arg = m_Parse.params[static_cast<int>(c.i)];
    std::string path;
    if (c.blockType == P::RICHTEXT_EMOTE_BASE) {
        int idx = 0;
        const auto r = std::from_chars(arg.data(), arg.data() + arg.size(), idx);
        if (r.ec == std::errc()) {
            // The number just selects the format; the path gets the argument as written, so "007"
            // keeps its zeros.
            path = engine::FormatV(idx >= P::ANIM_EMOTE_IDX_BEGIN && idx <= P::ANIM_EMOTE_IDX_END ? animEmotePrefabPathFormat
                                                                                                 : emotePngPathFormat,
                                   arg);
        }
    } else if (c.blockType == P::RICHTEXT_CICON_BASE) {
        path = engine::FormatV(cIconPngPathFormat, arg);
    } else {
        path = arg;
    }
    auto it = path.empty() ? m_AssetDataDict.end() : m_AssetDataDict.find(path);
    if (it == m_AssetDataDict.end()) {
        c.charW = static_cast<float>(ci.advance);  // the "<" as a character
        // The picture branch of UpdateLines does not set this flag, so the value of the character
        // before would remain.
        c.isSpaceOrTabChar = false;
        return;
    }
    c.assetData = std::make_unique<AssetData>();
    c.assetData->assetPath = path;
    c.assetData->aType = it->second.aType;
    c.assetData->obj = it->second.obj;
    c.assetData->width = it->second.width;
    c.assetData->height = it->second.height;
    c.charW = it->second.width;
}

// Runs after the current character is counted in totalWidth but before it is placed, so an
// overflowing character opens the next line. Returns false when the closed line no longer fits the
// rect's height, which ends the pass.
bool WukRichText::CalcNewLine(CalcCharData& c, size_t textLen, float& totalWidth, float& totalHeight) {
    // The trailing spacing does not count. With width 100, spacing 8 and characters 20 wide, the
    // fourth gives 112 - 8 = 104 and breaks the line.
    const bool brk = (m_HorizontalOverflow == 0 && totalWidth - m_OffCharX >= c.wrapWidth) || c.isNewLine;
    if (!brk) return true;
    LineData* line = c.linedata;
    // Takes off the character that moves on: 112 - 28 - 8 = 76 for the three that stay. An empty
    // line would come out at -8, hence the lower bound of 0.
    line->width = std::max(totalWidth - c.advanceX - m_OffCharX, 0.f);
    // A bar that is still open is closed on this line and goes on from 0 on the next with the same
    // type and colour.
    auto carry = [&](std::unique_ptr<WireData>& w) {
        if (!w) return;
        w->endX = c.charX - m_OffCharX;
        line->AddWireData(w.get());
        auto next = std::make_unique<WireData>();
        next->wireType = w->wireType;
        next->uColor = w->uColor;
        next->beginX = 0;
        w = std::move(next);
    };
    carry(c.underWireData);
    carry(c.deleteWireData);
    if (c.linkData) {
        LinkData next;
        // The argument is copied first, because the move below empties linkData. Each line gets
        // its own hit box for the same link.
        next.arg = c.linkData->arg;
        line->AddLinkData(std::move(*c.linkData), c.charX - m_OffCharX);
        *c.linkData = std::move(next);
    }
    totalHeight += line->height;
    // Returning before the push leaves the line in c.current, from where UpdateLines takes it back
    // to the spares.
    if (m_VerticalOverflow == 0 && totalHeight > c.rectHeight) return false;
    totalHeight += m_LineSpacing;
    m_PreferredWidth = std::max(m_PreferredWidth, line->width);
    c.charX = 0;
    if (c.isNewLine) {
        // The break character takes no room: with its width and spacing at 0, the pen is still at
        // 0 after UpdateLines advances it.
        totalWidth = 0;
        c.offcharX = 0;
        c.charW = 0;
    } else {
        // The character that caused the wrap is the first of the new line and already counts
        // there.
        totalWidth = c.advanceX;
    }
    m_Lines.push_back(std::move(c.current));
    // After the last unit no line is opened. linedata stays valid, because moving the unique_ptr
    // does not move the line itself.
    if (c.i + 1 < textLen) {
        c.current = NewLine();
        c.linedata = c.current.get();
    }
    return true;
}

std::unique_ptr<WukRichText::LineData> WukRichText::NewLine() {
    std::unique_ptr<LineData> line;
    if (!spareLines_.empty()) {
        line = std::move(spareLines_.back());
        spareLines_.pop_back();
        line->Reset();
    } else {
        line = std::make_unique<LineData>();
    }
    line->owner = this;
    // The configured height is a minimum; glyphs and pictures can raise it.
    line->height = m_LineHeght;
    return line;
}

void WukRichText::ClearLines() {
    for (auto& line : m_Lines) spareLines_.push_back(std::move(line));
    m_Lines.clear();
}

void WukRichText::UpdateLines() {
    ++layoutPasses_;
    ClearLines();
    m_PreferredWidth = m_PreferredHeight = 0;
    // The pass changes no rect: measured once.
    const engine::Rect rc = rectTransform() ? rectTransform()->rect() : engine::Rect{};
    // Recorded before the font check, so that Update does not start a pass every frame while there
    // is no font.
    laidOutSize_ = {rc.width, rc.height};
    Font* f = font();
    if (!f) return;
    f->RequestCharactersInTexture(std::u16string_view(u"\u2587_"), m_FontSize, FontStyle::Normal);

    CalcCharData c;
    c.fontSize = m_FontSize;
    c.SetColors(Floats(m_TColor), Floats(m_TColor));
    c.wrapWidth = m_IsCustomWidthToNewLine ? m_CustomWidthToNewLine : rc.width;
    c.rectHeight = rc.height;
    c.current = NewLine();
    c.linedata = c.current.get();
    float totalWidth = 0, totalHeight = 0;

    const std::u16string& s = m_Parse.text;
    const std::u16string_view sv(s);
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        c.i = i;
        const int entry = i < m_Parse.mask.size() ? m_Parse.mask[i] : 0;
        // A mask entry is a multiple of RICHTEXT_MULL_BASE plus the tag's length: 3 * base + 7
        // splits into type 3 * base and length 7. Entry 0 is a plain character.
        c.blockType = entry / P::RICHTEXT_MULL_BASE * P::RICHTEXT_MULL_BASE;
        c.blockLen = entry - c.blockType;
        if (IsTagCode(c.blockType) && RunTag(c)) {
            // The loop's own increment skips the last unit: a tag of length 7 at 10 sets i to 16,
            // and the next round starts at 17.
            i += static_cast<size_t>(c.blockLen) - 1;
            continue;
        }
        char32_t ch = s[i];
        size_t extra = 0;
        if (engine::IsHighSurrogate(s[i]) && i + 1 < n && engine::IsLowSurrogate(s[i + 1])) {
            // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. A lone surrogate is laid out as it stands.
            ch = 0x10000 + ((ch - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            extra = 1;
        }
        const FontStyle style = static_cast<FontStyle>(c.fontStyle);
        // A dynamic font has metrics just for glyphs it has been asked for, so the request must
        // precede GetCharacterInfo.
        f->RequestCharactersInTexture(sv.substr(i, extra + 1), c.fontSize, style);
        CharacterInfo ci;
        f->GetCharacterInfo(ch, ci, c.fontSize, style);
        c.isNewLine = ch == U'\n';
        if (IsPictureCode(c.blockType)) {
            CalcPicture(c, ci);
        } else {
            c.isSpaceOrTabChar = ch == U' ' || ch == U'\t';
            c.charW = static_cast<float>(ci.advance);
        }
        c.advanceX = c.charW + m_OffCharX;
        c.offcharX = m_OffCharX;
        totalWidth += c.advanceX;
        if (!CalcNewLine(c, n, totalWidth, totalHeight)) break;
        if (c.assetData) {
            c.linedata->AddAssetData(std::move(*c.assetData), c.charX);
            c.assetData.reset();
            i += static_cast<size_t>(c.blockLen) - 1;
        } else if (c.isNewLine) {
            // The break has been made by now, so the metrics go to the line just begun; at the end
            // of the text they go to the last kept line.
            c.linedata->AddCharMetrics(ci);
        } else if (!c.isSpaceOrTabChar) {
            c.linedata->AddCharData(c.charX + ci.minX, c.charX + ci.maxX, ci, c.sclr32, c.eclr32);
        }
        i += extra;
        c.charX += c.charW + c.offcharX;
    }
    // A line reaches m_Lines through CalcNewLine alone, so text after the last break is not shown.
    if (c.current) spareLines_.push_back(std::move(c.current));  // the line the pass did not keep
    // Spacing was added after each line, so the last one comes off: two lines of 40 with spacing 5
    // give 90 - 5 = 85.
    m_PreferredHeight = std::max(totalHeight - m_LineSpacing, 0.f);
    CalcAlign();
    SetVerticesDirty();
}

// Values 0 to 8 form a grid: a / 3 picks top, middle or bottom, a % 3 left, centre or right. Other
// values start the lines at the pivot. It needs the final m_PreferredHeight and line widths.
void WukRichText::CalcAlign() {
    const engine::Rect rc = rectTransform() ? rectTransform()->rect() : engine::Rect{};
    const Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
    const float W = rc.width, H = rc.height;
    const int a = m_Alignment;
    const bool known = a >= 0 && a <= 8;
    // Local coordinates have the pivot as origin. With pivot 0.5, H 100 and text 40 high, the
    // first line's top is 50, 20 or -10 for the three rows. The min below keeps text taller than
    // the rect at the top edge, so that it runs over downwards.
    float top = (1 - pivot.y) * H;
    if (!known) top = 0;
    else if (a / 3 == 1) top = std::min(top, top - (H - m_PreferredHeight) / 2);
    else if (a / 3 == 2) top = std::min(top, top - (H - m_PreferredHeight));
    for (auto& line : m_Lines) {
        float x = 0;
        if (known) {
            const int col = a % 3;
            // With W 200, a line of 80 and pivot 0.5, x is -100, -40 or 20.
            x = col == 0 ? -pivot.x * W : col == 1 ? (W - line->width) / 2 - pivot.x * W : (W - line->width) - pivot.x * W;
        }
        line->x = x;
        line->y = top;
        line->OnFinish();
        top = top - line->height - m_LineSpacing;
    }
}

void WukRichText::OnPopulateMesh(VertexHelper& vh) {
    // The quad count starts at 0 with an empty helper, which keeps vertices and indices in step
    // across the lines.
    vh.Clear();
    int j = 0;
    for (const auto& line : m_Lines) line->OnPopulateCharMesh(vh, j);
}

void WukRichText::OnPointerClick(engine::ui::PointerEventData& eventData) {
    if (!onLinkClick || m_IsDrag) return;
    engine::Camera* cam = render::CameraManager::Instance().UI();
    Vector2 local;
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), eventData.position, cam,
                                                                             local))
        return;
    // The boxes are in the same local space as the point since OnFinish. Edges count as hits, and
    // where boxes touch the first in line order wins.
    for (const auto& line : m_Lines)
        for (const LinkData& l : line->linkDatas)
            if (local.x >= l.xMin && local.x <= l.xMax && local.y >= l.yMin && local.y <= l.yMax) {
                const auto cb = onLinkClick;  // the callback may replace itself
                cb(l.arg);
                // The callback may set a new text and so rebuild m_Lines; the loops must not go on
                // after it.
                return;
            }
}

}  // namespace vaskor::ui
