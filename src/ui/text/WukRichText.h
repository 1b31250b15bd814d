#pragma once
// The rich-text graphic of chat lines, notices and tips. It does its own
// layout instead of the engine's text generator: it parses the tags
// (WukRichTextParser.h), asks the shared dynamic font for every glyph at the
// cursor's size and style, breaks lines itself (no word wrap: a break may
// fall inside a word; letter spacing `offCharX` after every character),
// gives each glyph a two-colour vertical gradient, cuts underline and
// strike-through bars from the solid glyph "▇" (thickness of "_"), adds an
// optional four-way outline, keeps one hit rectangle per link per line and
// writes its own vertex stream.
//
// Chat texts come from other players: the source is cut to `maxChars` UTF-16
// units before parsing, and a <size=N> tag is clamped to `maxTagFontSize`.
//
// Quads are built once per layout pass and kept in the lines; a mesh request
// only copies them. A pass reuses the lines (and their buffers) of the pass
// before, so laying out a text again costs time linear in its length and
// allocates only where it grows. A layout pass runs on every setter, at start, after a
// rebuild of the font's texture (next Update) and when the rect's size has
// changed since the last pass (checked in Update).

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "script/WukDelegateUtil.h"
#include "ui/text/WukRichTextParser.h"

namespace vaskor::ui {

class WukRichText : public engine::ui::MaskableGraphic,
                    public engine::ui::IPointerClickHandler,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IEndDragHandler {
    ENGINE_CLASS("WukRichText")
public:
    using Color = engine::Color;
    using Color32 = engine::Color32;
    using UIVertex = engine::ui::UIVertex;

    enum class CharType { Normal = 0, UnderWire = 1, DeleteWire = 2 };
    enum class WireType { UnderWire = 0, DeleteWire = 1 };

    struct CharData {
        CharType cType = CharType::Normal;
        UIVertex vertices[4];
    };
    struct WireData {
        WireType wireType = WireType::UnderWire;
        float beginX = 0, endX = 0;
        Color32 uColor{0, 0, 255, 255};
    };
    struct LinkData {
        float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        std::string arg;
    };
    struct AssetData {
        std::string assetPath;
        int aType = 0;
        engine::Ref<engine::Object> obj;
        float x = 0, y = 0, width = 0, height = 0;
    };
    struct LineData {
        float x = 0, y = 0, z = 0;
        float width = 0, height = 0;
        float charMaxHeight = 0, charMinY = 0, charMaxY = 0;
        WukRichText* owner = nullptr;
        std::vector<CharData> charDatas;
        std::vector<AssetData> assetDatas;
        std::vector<LinkData> linkDatas;

        // Empties the line for another pass, keeping its buffers.
        void Reset();
        void AddCharData(float beginX, float endX, const engine::ui::CharacterInfo& ci, Color32 top, Color32 bottom);
        // A glyph's metrics without a quad (line breaks).
        void AddCharMetrics(const engine::ui::CharacterInfo& ci);
        bool AddWireData(const WireData* wire);
        void AddAssetData(AssetData asset, float penX);
        void AddLinkData(LinkData link, float endX);
        void OnFinish();
        void OnPopulateCharMesh(engine::ui::VertexHelper& vh, int& quad) const;
    };

    // Shared by every rich text.
    static inline std::string emotePngPathFormat;
    static inline std::string animEmotePrefabPathFormat;
    static inline std::string cIconPngPathFormat = "Assets/WukRichText/Atlas/Icon/{0}.png";
    static engine::ui::Font* font();
    void set_font(engine::ui::Font* f);
    // Largest size a <size=N> tag may ask for (chat texts are outside input).
    static inline int maxTagFontSize = 200;

    const std::string& text() const { return m_Text; }
    void set_text(std::string t);
    int fontSize() const { return m_FontSize; }
    void set_fontSize(int v);
    float lineHeght() const { return m_LineHeght; }
    void set_lineHeght(float v) { m_LineHeght = v; UpdateLines(); }
    float lineSpacing() const { return m_LineSpacing; }
    void set_lineSpacing(float v) { m_LineSpacing = v; UpdateLines(); }
    float offCharX() const { return m_OffCharX; }
    void set_offCharX(float v) { m_OffCharX = v; UpdateLines(); }
    int maxChars() const { return m_MaxChars; }
    void set_maxChars(int v);
    bool isCustomWidthToNewLine() const { return m_IsCustomWidthToNewLine; }
    void set_isCustomWidthToNewLine(bool v) { m_IsCustomWidthToNewLine = v; UpdateLines(); }
    float customWidthToNewLine() const { return m_CustomWidthToNewLine; }
    void set_customWidthToNewLine(float v) { m_CustomWidthToNewLine = v; UpdateLines(); }
    bool isNeedOutLine() const { return m_IsNeedOutLine; }
    void set_isNeedOutLine(bool v) { m_IsNeedOutLine = v; UpdateLines(); }
    Color32 outLineColor() const { return m_OutLineColor; }
    void set_outLineColor(Color32 c);
    Color TColor() const;
    void set_TColor(Color c);
    bool isAutoAdaptiveWidthHeight() const { return m_IsAutoAdaptiveWidthHeight; }
    void set_isAutoAdaptiveWidthHeight(bool v) { m_IsAutoAdaptiveWidthHeight = v; UpdateLines(); }
    int horizontalOverflow() const { return m_HorizontalOverflow; }
    void set_horizontalOverflow(int v) { m_HorizontalOverflow = v; UpdateLines(); }
    int verticalOverflow() const { return m_VerticalOverflow; }
    void set_verticalOverflow(int v) { m_VerticalOverflow = v; UpdateLines(); }
    int alignment() const { return m_Alignment; }
    void set_alignment(int v) { m_Alignment = v; UpdateLines(); }
    bool enableRichText() const { return m_EnableRichText; }
    void set_enableRichText(bool v);

    float x() const;
    void set_x(float v);
    float y() const;
    void set_y(float v);
    float width() const { return m_PreferredWidth; }
    float height() const { return m_PreferredHeight; }
    float preferredWidth() const override { return m_PreferredWidth; }
    float preferredHeight() const override { return m_PreferredHeight; }
    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    engine::Object* mainTexture() const override;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnPointerUp(engine::ui::PointerEventData&) override {}
    void OnBeginDrag(engine::ui::PointerEventData&) override { m_IsDrag = true; }
    void OnEndDrag(engine::ui::PointerEventData&) override { m_IsDrag = false; }
    // The tap with a null event (ignored).
    void OnPointerClick(engine::ui::PointerEventData* eventData) {
        if (eventData) OnPointerClick(*eventData);
    }

    script::WukDelegateUtil::StringDelegate onLinkClick;

    // Read back by tests and tools.
    const std::vector<std::unique_ptr<LineData>>& lines() const { return m_Lines; }
    const std::u16string& parsedText() const { return m_Parse.text; }
    const WukRichTextParser::Result& parseResult() const { return m_Parse; }
    // The asset table: pictures whose path is here are placed as pictures.
    std::map<std::string, AssetData>& assetTable() { return m_AssetDataDict; }
    bool isFontTextureDirty() const { return m_IsFontTextureDirty; }
    int layoutPasses() const { return layoutPasses_; }

    // Fields: Graphic's and "text", "fontSize", "lineHeght", "lineSpacing",
    // "offCharX", "maxChars", "isCustomWidthToNewLine",
    // "customWidthToNewLine", "isNeedOutLine", "outLineColor", "TColor",
    // "isAutoAdaptiveWidthHeight", "horizontalOverflow", "verticalOverflow",
    // "alignment", "enableRichText".
    void ApplySerializedFields(const nlohmann::json& j) override;

    void UpdateLines();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    struct CalcCharData;
    void ParseText();
    bool CalcNewLine(CalcCharData& c, size_t textLen, float& totalWidth, float& totalHeight);
    void CalcAlign();
    bool RunTag(CalcCharData& c);
    void CalcColorBegin(CalcCharData& c);
    void SplitUnderWire(CalcCharData& c);
    void CalcPicture(CalcCharData& c, const engine::ui::CharacterInfo& ci);
    // A line for the pass: a spare one emptied, or a new one.
    std::unique_ptr<LineData> NewLine();
    // Moves the laid-out lines to the spares.
    void ClearLines();

    std::string m_Text;
    int m_FontSize = 28;
    float m_LineHeght = 40;
    float m_LineSpacing = 0;
    float m_OffCharX = 8;
    int m_MaxChars = 1000;
    bool m_IsCustomWidthToNewLine = false;
    float m_CustomWidthToNewLine = 100;
    bool m_IsNeedOutLine = false;
    Color32 m_OutLineColor{0, 0, 0, 255};
    Color32 m_TColor{0, 0, 0, 255};
    bool m_IsAutoAdaptiveWidthHeight = false;
    int m_HorizontalOverflow = 0;
    int m_VerticalOverflow = 0;
    int m_Alignment = 0;
    bool m_EnableRichText = true;

    std::unique_ptr<WukRichTextParser> m_TxtParser;
    WukRichTextParser::Result m_Parse;
    std::vector<std::unique_ptr<LineData>> m_Lines;
    std::vector<std::unique_ptr<LineData>> spareLines_;
    std::map<std::string, AssetData> m_AssetDataDict;
    float m_PreferredWidth = 0, m_PreferredHeight = 0;
    bool m_IsFontTextureDirty = false;
    bool m_IsDrag = false;
    engine::ui::ListenerId fontListener_ = 0;
    engine::Vector2 laidOutSize_;
    int layoutPasses_ = 0;

    static engine::Ref<engine::ui::Font>& SharedFont();
};

// The empty marker component of rich-text assets.
class WukAssetIdentify : public engine::MonoBehaviour {
    ENGINE_CLASS("WukAssetIdentify")
};

}  // namespace vaskor::ui
