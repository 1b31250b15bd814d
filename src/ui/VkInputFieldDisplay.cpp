// The display half of the input field: the label's visible window, the
// caret and selection mesh, the caret blink, positions under the pointer and
// the line moves.

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TextUnits.h"
#include "engine/Time.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/VkInputField.h"

namespace vaskor::ui {

using namespace engine::ui;
using engine::Vector2;
using engine::Vector3;

namespace {

int DetermineCharacterLine(int charPos, const TextGenerator& gen) {
    const auto& lines = gen.lines();
    for (int i = 0; i + 1 < static_cast<int>(lines.size()); ++i)
        if (charPos < lines[i + 1].startCharIdx) return i;
    return std::max(0, static_cast<int>(lines.size()) - 1);
}
int GetLineStartPosition(const TextGenerator& gen, int line) {
    line = std::clamp(line, 0, static_cast<int>(gen.lines().size()) - 1);
    return gen.lines()[line].startCharIdx;
}
int GetLineEndPosition(const TextGenerator& gen, int line) {
    line = std::max(line, 0);
    if (line + 1 < static_cast<int>(gen.lines().size())) return gen.lines()[line + 1].startCharIdx - 1;
    return gen.characterCountVisible();
}
// The cursor x of position i. The generator keeps no record past the last
// character, so the end of the text reads as the last character's right
// edge.
float CursorX(const TextGenerator& gen, int i) {
    const auto& ch = gen.characters();
    if (i >= 0 && i < static_cast<int>(ch.size())) return ch[i].cursorPos.x;
    if (!ch.empty() && i >= static_cast<int>(ch.size())) return ch.back().cursorPos.x + ch.back().charWidth;
    return 0;
}
// Y grows upward in the layout, so lower lines have smaller topY values and a bottom is the top
// minus the height.
float LineBottom(const UILineInfo& l) { return l.topY - static_cast<float>(l.height); }

// Treats the enum as a three by three grid read row by row from the upper left. Value 5 gives x =
// 2 * 0.5 = 1 and y = 1 - 1 * 0.5 = 0.5, the middle of the right edge. The division by 3 has to
// stay an integer division.
Vector2 TextAnchorPivot(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1 - (i / 3) * 0.5f};
}

// Compares the squared distance, so the tolerance is a distance of 0.00001.
bool NearlyEqual(Vector3 a, Vector3 b) {
    const Vector3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
bool NearlyEqual(Vector2 a, Vector2 b) {
    const Vector2 d{a.x - b.x, a.y - b.y};
    return d.x * d.x + d.y * d.y < 1e-10f;
}

// Rotations count as equal when their dot product is within float
// precision of one (q and -q are the same rotation).
bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return std::fabs(dot) > 1.0f - 1e-6f;
}

}  // namespace

// Holds the layout of the whole processed text, with indexes that match the caret positions, which
// is why the line moves read it. labelGen_ holds only the windowed text and serves the caret mesh
// and pointer hits; indexes of one must not be used in the other without shifting by m_DrawStart.
TextGenerator* VkInputField::cachedInputTextGenerator() {
    if (!m_InputTextCache) m_InputTextCache = std::make_unique<TextGenerator>();
    return m_InputTextCache.get();
}

engine::GameObject* VkInputField::caretObject() const { return m_CaretObject.get(); }

RectTransform* VkInputField::caretRectTrans() const {
    return m_CaretObject ? GetRectTransform(m_CaretObject.get()) : nullptr;
}

// ------------------------------------------------------------------ label

void VkInputField::UpdateLabel() {
    Text* label = m_TextComponent.get();
    // The flag stops re-entry: anything below that leads back here returns at once. It is cleared
    // on the last line, so a new early return after this point would have to clear it too, or the
    // label would never refresh again.
    if (!label || !label->font() || m_PreventFontCallback) return;
    m_PreventFontCallback = true;

    // A copy, because the pending IME composition is shown at the caret but must not become part
    // of m_Text before it is committed.
    std::u16string fullText = m_Text;
    const std::u16string composition = engine::Utf8ToUtf16(engine::Ime::compositionString());
    if (!m_ReadOnly && !composition.empty()) {
        // insert throws when the index is past the end, hence the clamp.
        const size_t at = static_cast<size_t>(std::clamp(m_CaretPosition, 0, static_cast<int>(m_Text.size())));
        fullText.insert(at, composition);
    }
    // One mask character per UTF-16 unit keeps the masked text as long as the real one, so caret
    // positions fit both. A character stored as a surrogate pair therefore shows as two masks.
    if (m_InputType == InputType::Password) processed_.assign(fullText.size(), m_AsteriskChar);
    else processed_ = fullText;

    const bool isEmpty = fullText.empty();
    // Tests the text with the composition included, so the placeholder already goes away while the
    // first character is being composed.
    if (Graphic* p = m_Placeholder.get()) p->set_enabled(isEmpty);
    // Outside editing the window goes back to the start of the text, so a field that was scrolled
    // shows its beginning again. FitWindow then trims the end to what fits.
    if (!m_AllowInput) {
        m_DrawStart = 0;
        m_DrawEnd = static_cast<int>(m_Text.size());
    }
    if (!isEmpty) {
        const engine::Rect r = GetRectTransform(label->gameObject())->rect();
        TextGenerationSettings settings = label->GetGenerationSettings({r.width, r.height});
        // Glyphs out of bounds: every line is laid out; a single line is
        // never wrapped, the window decides what shows.
        settings.verticalOverflow = VerticalWrapMode::Overflow;
        if (!multiLine()) settings.horizontalOverflow = HorizontalWrapMode::Overflow;
        TextGenerator* gen = cachedInputTextGenerator();
        gen->Populate(engine::Utf16ToUtf8(processed_), settings);
        FitWindow(*gen, CaretSelectPositionInternal());
        // The window can still carry values from an earlier, longer text. Clamping start to the
        // length and end to at least start keeps substr from throwing and the count from going
        // negative.
        const int len = static_cast<int>(processed_.size());
        const int start = std::clamp(m_DrawStart, 0, len);
        const int end = std::clamp(std::min(m_DrawEnd, len), start, len);
        processed_ = processed_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        // Restarts the blink at its visible half, so the caret stays solid while the user types.
        SetCaretVisible();
    }
    label->set_text(engine::Utf16ToUtf8(processed_));
    MarkGeometryAsDirty();
    m_PreventFontCallback = false;
}

void VkInputField::FitWindow(const TextGenerator& gen, int caretPos) {
    // Without lines there is nothing to measure, and the old window is kept.
    if (gen.lineCount() <= 0) return;
    const float ppu = m_TextComponent->pixelsPerUnit();
    const engine::Rect r = GetRectTransform(m_TextComponent->gameObject())->rect();
    // The rect is in local units while the generator's widths and heights are in pixels, so the
    // rect is scaled once here and everything below compares pixels.
    const float w = r.width * ppu, h = r.height * ppu;
    const auto& chars = gen.characters();
    const int visible = std::min(gen.characterCountVisible(), static_cast<int>(chars.size()));

    if (!multiLine()) {
        m_DrawEnd = std::min(m_DrawEnd, visible);
        float width = 0;
        // The caret is at or past the right edge, so the window is rebuilt backwards from it. With
        // 10 wide characters, a width of 50, window [0, 5) and caret 8, the loop takes characters
        // 7 down to 3 and stops at 2, giving [3, 8).
        if (caretPos > m_DrawEnd || (caretPos == m_DrawEnd && m_DrawStart > 0)) {
            m_DrawEnd = std::min(caretPos, visible);
            for (m_DrawStart = m_DrawEnd - 1; m_DrawStart >= 0; --m_DrawStart) {
                if (width + chars[m_DrawStart].charWidth > w) break;
                width += chars[m_DrawStart].charWidth;
            }
            // The loop stops on the character that did not fit, or on -1, so the window begins one
            // further on.
            ++m_DrawStart;
        } else {
            // The start stays unless the caret is left of it. The end is collapsed to the start
            // and grown again below, because the characters in between may have changed.
            if (caretPos < m_DrawStart) m_DrawStart = caretPos;
            m_DrawEnd = m_DrawStart;
        }
        // In the first case width already counts the characters before the caret, so only the
        // remaining room is filled; in the second it starts at 0 and measures the whole window.
        while (m_DrawEnd < visible) {
            width += chars[m_DrawEnd].charWidth;
            if (width > w) break;
            ++m_DrawEnd;
        }
        return;
    }

    const auto& lines = gen.lines();
    const int caretLine = DetermineCharacterLine(caretPos, gen);
    if (caretPos > m_DrawEnd) {
        m_DrawEnd = GetLineEndPosition(gen, caretLine);
        const float bottomY = LineBottom(lines[caretLine]);
        int startLine = caretLine;
        while (startLine > 0 && lines[startLine - 1].topY - bottomY <= h) --startLine;
        m_DrawStart = GetLineStartPosition(gen, startLine);
        return;
    }
    if (caretPos < m_DrawStart) m_DrawStart = GetLineStartPosition(gen, caretLine);
    int startLine = DetermineCharacterLine(m_DrawStart, gen);
    int endLine = startLine;
    const float topY = lines[startLine].topY;
    float bottomY = LineBottom(lines[endLine]);
    while (endLine < static_cast<int>(lines.size()) - 1) {
        bottomY = LineBottom(lines[endLine + 1]);
        if (topY - bottomY > h) break;
        ++endLine;
    }
    // If the loop above broke off, bottomY belongs to the line that did not fit, and the upward
    // pass below cannot add anything. Only when the last line was reached does it pull earlier
    // lines in, which fills the space left after text was deleted from a scrolled field.
    m_DrawEnd = GetLineEndPosition(gen, endLine);
    while (startLine > 0 && lines[startLine - 1].topY - bottomY <= h) --startLine;
    m_DrawStart = GetLineStartPosition(gen, startLine);
}

// ------------------------------------------------------------------ positions

int VkInputField::GetCharacterIndexFromPosition(Vector2 pt) const {
    // The result counts from the start of the label's windowed text: 0 stands for position
    // m_DrawStart of the field's text. The point is in the label's local units.
    const Text* label = m_TextComponent.get();
    if (!label) return 0;
    PopulateLabelGenerator();
    const TextGenerator& gen = labelGen_;
    if (gen.lineCount() == 0) return 0;
    const float ppu = label->pixelsPerUnit();
    int line = 0;
    if (multiLine()) {
        const float y = pt.y * ppu;
        float lastBottom = 0;
        // Stands for "below every line" and remains if no line claims the point; the end of the
        // visible text is returned then.
        line = gen.lineCount();
        for (int i = 0; i < gen.lineCount(); ++i) {
            const UILineInfo& l = gen.lines()[i];
            const float top = l.topY, bottom = LineBottom(l);
            // The point lies in the gap above line i and goes to the nearer line. With the
            // previous bottom at -20 and this top at -24 the border is -22: -21 gives i - 1, -23
            // gives i. Above the first line this can give -1, which ends as index 0.
            if (y > top) {
                line = y > top - 0.5f * (top - lastBottom) ? i - 1 : i;
                break;
            }
            if (y > bottom) {
                line = i;
                break;
            }
            lastBottom = bottom;
        }
    }
    if (line < 0) return 0;
    if (line >= gen.lineCount()) return gen.characterCountVisible();
    const int start = gen.lines()[line].startCharIdx;
    const int end = GetLineEndPosition(gen, line);
    const auto& chars = gen.characters();
    for (int c = start; c < end && c < gen.characterCountVisible() && c < static_cast<int>(chars.size()); ++c) {
        const float x = chars[c].cursorPos.x / ppu;
        // Picks the side of the character nearer to the point. For a character at x 10 and 8 wide,
        // 13 gives its own index, while 14 is a tie and moves on to the next.
        if (pt.x - x < x + chars[c].charWidth / ppu - pt.x) return c;
    }
    return end;
}

int VkInputField::LineUpCharacterPosition(int originalPos, bool goToFirstChar) {
    TextGenerator& gen = *cachedInputTextGenerator();
    if (originalPos > gen.characterCountVisible() || gen.lineCount() == 0) return 0;
    const float x = CursorX(gen, originalPos);
    const int line = DetermineCharacterLine(originalPos, gen);
    if (line <= 0) return goToFirstChar ? 0 : originalPos;
    // The last character of the line above, returned when that line is too short to reach x, so
    // the caret lands at its end.
    const int last = gen.lines()[line].startCharIdx - 1;
    for (int i = gen.lines()[line - 1].startCharIdx; i < last; ++i)
        if (CursorX(gen, i) >= x) return i;
    return last;
}

int VkInputField::LineDownCharacterPosition(int originalPos, bool goToLastChar) {
    TextGenerator& gen = *cachedInputTextGenerator();
    const int len = static_cast<int>(m_Text.size());
    // At or past the end there is no line below to look for, so the end of the text is the answer
    // whatever goToLastChar says.
    if (originalPos >= gen.characterCountVisible() || gen.lineCount() == 0) return len;
    const float x = CursorX(gen, originalPos);
    const int line = DetermineCharacterLine(originalPos, gen);
    if (line + 1 >= gen.lineCount()) return goToLastChar ? len : originalPos;
    const int lineEnd = GetLineEndPosition(gen, line + 1);
    for (int i = gen.lines()[line + 1].startCharIdx; i < lineEnd; ++i)
        if (CursorX(gen, i) >= x) return i;
    return lineEnd;
}

// ------------------------------------------------------------------ caret mesh

void VkInputField::MarkGeometryAsDirty() { CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this); }

void VkInputField::Rebuild(CanvasUpdate stage) {
    if (stage == CanvasUpdate::LatePreRender) UpdateGeometry();
}

void VkInputField::UpdateGeometry() {
    if (!shouldHideMobileInput()) return;
    Text* label = m_TextComponent.get();
    if (!m_CachedInputRenderer && label) {
        engine::Transform* parent = label->transform()->parent();
        engine::GameObject* go = CreateUIObject(gameObject()->name() + " Input Caret", parent);
        go->set_hideFlags(engine::HideFlags::DontSave);
        // Siblings draw in order, so being first puts the highlight behind the label's glyphs.
        go->transform()->SetAsFirstSibling();
        go->set_layer(gameObject()->layer());
        m_CaretObject = engine::Ref<engine::GameObject>(go);
        auto* renderer = go->AddComponent<CanvasRenderer>();
        renderer->SetMaterial(Graphic::defaultGraphicMaterial(), Graphic::whiteTexture());
        m_CachedInputRenderer = engine::Ref<CanvasRenderer>(renderer);
        // Keeps a layout group on the shared parent from giving the caret object a slot of its
        // own.
        go->AddComponent<LayoutElement>()->ignoreLayout = true;
        AssignPositioningIfNeeded();
    }
    if (!m_CachedInputRenderer) return;
    // Runs without focus too: the mesh is then empty, and handing it over removes the caret drawn
    // before.
    OnFillVBO(m_Mesh);
    m_CachedInputRenderer->SetMesh(m_Mesh);
}

void VkInputField::AssignPositioningIfNeeded() {
    if (!m_TextComponent) return;
    RectTransform* c = caretRectTrans();
    if (!c) return;
    RectTransform* t = GetRectTransform(m_TextComponent->gameObject());
    const bool same = NearlyEqual(c->localPosition(), t->localPosition()) &&
                      SameRotation(c->localRotation(), t->localRotation()) && NearlyEqual(c->localScale(), t->localScale()) &&
                      NearlyEqual(c->anchorMin(), t->anchorMin()) && NearlyEqual(c->anchorMax(), t->anchorMax()) &&
                      NearlyEqual(c->anchoredPosition(), t->anchoredPosition()) &&
                      NearlyEqual(c->sizeDelta(), t->sizeDelta()) && NearlyEqual(c->pivot(), t->pivot());
    if (same) return;
    c->SetLocalPosition(t->localPosition());
    c->SetLocalRotation(t->localRotation());
    c->SetLocalScale(t->localScale());
    c->SetAnchorMin(t->anchorMin());
    c->SetAnchorMax(t->anchorMax());
    // Measured from the anchors, so it is set after them.
    c->SetAnchoredPosition(t->anchoredPosition());
    c->SetSizeDelta(t->sizeDelta());
    c->SetPivot(t->pivot());
}

void VkInputField::OnFillVBO(VertexHelper& vbo) {
    vbo.Clear();
    if (!isFocused() || !m_TextComponent) return;
    Text* label = m_TextComponent.get();
    const engine::Rect r = GetRectTransform(label->gameObject())->rect();
    PopulateLabelGenerator();
    const Vector2 pivot = TextAnchorPivot(label->alignment);
    const Vector2 refPoint{r.x + (r.xMax() - r.x) * pivot.x, r.y + (r.yMax() - r.y) * pivot.y};
    const Vector2 adjusted = label->PixelAdjustPoint(refPoint);
    Vector2 offset{adjusted.x - refPoint.x + r.width * pivot.x, adjusted.y - refPoint.y + r.height * pivot.y};
    // Keeps only the distance to the nearest whole number, from -0.5 up to 0.5: 100.3 leaves 0.3
    // and 100.7 leaves -0.3. The quads shift by that fraction and not by the full offset.
    offset.x -= std::floor(offset.x + 0.5f);
    offset.y -= std::floor(offset.y + 0.5f);
    if (!HasSelection()) GenerateCaret(vbo, offset);
    else GenerateHighlight(vbo, offset);
}

void VkInputField::PopulateLabelGenerator() const {
    const Text* label = m_TextComponent.get();
    if (!label) return;
    const engine::Rect r = GetRectTransform(label->gameObject())->rect();
    // The caret blinks several times a second; the layout is kept while
    // the label's text, size and font settings stay.
    const engine::Vector2 extents{r.width, r.height};
    // The valid flag matters on the first call, when an empty label would already equal the empty
    // cached text.
    if (labelGenValid_ && label->text() == labelGenText_ && extents == labelGenExtents_ &&
        label->fontSize() == labelGenFontSize_ && multiLine() == labelGenMultiLine_)
        return;
    TextGenerationSettings settings = label->GetGenerationSettings(extents);
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    if (!multiLine()) settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    labelGen_.Populate(label->text(), settings);
    labelGenText_ = label->text();
    labelGenExtents_ = extents;
    labelGenFontSize_ = label->fontSize();
    labelGenMultiLine_ = multiLine();
    labelGenValid_ = true;
}

void VkInputField::GenerateCaret(VertexHelper& vbo, Vector2 offset) {
    if (!m_CaretVisible) return;
    const TextGenerator& gen = labelGen_;
    if (gen.lineCount() == 0) return;
    Text* label = m_TextComponent.get();
    const float ppu = label->pixelsPerUnit();
    const engine::Rect r = GetRectTransform(label->gameObject())->rect();
    // Turns a position in the whole text into one in the window: caret 8 with m_DrawStart 3 is
    // character 5 of the label.
    const int i = std::max(0, CaretPositionInternal() - m_DrawStart);
    float x = CursorX(gen, i) / ppu;
    x = std::min(x, r.xMax());
    const UILineInfo& line = gen.lines()[DetermineCharacterLine(i, gen)];
    const float top = line.topY / ppu, height = static_cast<float>(line.height) / ppu;
    const engine::Color32 color = ToColor32(caretColor());
    const float w = static_cast<float>(m_CaretWidth);
    const Vector2 corners[4] = {{x, top - height}, {x + w, top - height}, {x + w, top}, {x, top}};
    for (int k = 0; k < 4; ++k) {
        m_CursorVerts[k] = UIVertex::Simple({corners[k].x + offset.x, corners[k].y + offset.y, 0}, color, {0, 0, 0, 0});
    }
    vbo.AddUIVertexQuad(m_CursorVerts);
    engine::Ime::set_compositionCursorPos({x, static_cast<float>(engine::Screen::height()) - top});
}

void VkInputField::GenerateHighlight(VertexHelper& vbo, Vector2 offset) {
    const TextGenerator& gen = labelGen_;
    if (gen.lineCount() == 0) return;
    Text* label = m_TextComponent.get();
    const float ppu = label->pixelsPerUnit();
    const engine::Rect r = GetRectTransform(label->gameObject())->rect();
    int start = std::max(0, CaretPositionInternal() - m_DrawStart);
    int end = std::max(0, CaretSelectPositionInternal() - m_DrawStart);
    if (start > end) std::swap(start, end);
    // The selection's end is exclusive, this index is inclusive. A selection wholly left of the
    // window clamps to 0 and 0, making last -1, and nothing is drawn.
    const int last = end - 1;
    if (last < start) return;
    int line = DetermineCharacterLine(start, gen);
    int lineEnd = GetLineEndPosition(gen, line);
    int quadStart = start;
    const engine::Color32 color = ToColor32(m_SelectionColor);
    const auto& chars = gen.characters();
    for (int c = start; c <= last && c < static_cast<int>(chars.size()); ++c) {
        // A quad is emitted only where a line or the selection ends. With lines starting at 0 and
        // 6 and a selection from 3 to 9, character 5 closes the quad for 3 to 5 and character 8
        // the one for 6 to 8.
        if (c != lineEnd && c != last) continue;
        const float x0 = CursorX(gen, quadStart) / ppu;
        float x1 = (chars[c].cursorPos.x + chars[c].charWidth) / ppu;
        // A right edge outside the rect, on either side, is drawn up to the rect's right border.
        if (x1 > r.xMax() || x1 < r.x) x1 = r.xMax();
        const UILineInfo& l = gen.lines()[std::min(line, gen.lineCount() - 1)];
        const float top = l.topY / ppu, bottom = (l.topY - static_cast<float>(l.height)) / ppu;
        const int base = vbo.currentVertCount();
        vbo.AddVert({x0 + offset.x, bottom + offset.y, 0}, color, {0, 0, 0, 0});
        vbo.AddVert({x1 + offset.x, bottom + offset.y, 0}, color, {0, 0, 0, 0});
        vbo.AddVert({x1 + offset.x, top + offset.y, 0}, color, {0, 0, 0, 0});
        vbo.AddVert({x0 + offset.x, top + offset.y, 0}, color, {0, 0, 0, 0});
        vbo.AddTriangle(base, base + 1, base + 2);
        vbo.AddTriangle(base + 2, base + 3, base);
        quadStart = c + 1;
        ++line;
        lineEnd = GetLineEndPosition(gen, line);
    }
}

// ------------------------------------------------------------------ blink

void VkInputField::SetCaretVisible() {
    if (!m_AllowInput) return;
    m_CaretVisible = true;
    m_BlinkStartTime = engine::Time::unscaledTime();
    SetCaretActive();
}

void VkInputField::SetCaretActive() {
    if (!m_AllowInput) return;
    if (m_CaretBlinkRate > 0) {
        // At most one blink routine runs; a running one picks up the new m_BlinkStartTime by
        // itself.
        if (!m_BlinkCoroutine) m_BlinkCoroutine = StartCoroutine(CaretBlink());
    } else {
        m_CaretVisible = true;
    }
}

engine::Routine VkInputField::CaretBlink() {
    m_CaretVisible = true;
    co_await engine::NextFrame{};
    while (isFocused() && m_CaretBlinkRate > 0) {
        // The rate is in blinks per second: 0.85 gives a period of about 1.18 seconds, with the
        // caret shown for the first 0.59.
        const double period = 1.0 / m_CaretBlinkRate;
        const bool blinkState = std::fmod(engine::Time::unscaledTime() - m_BlinkStartTime, period) < period / 2;
        if (m_CaretVisible != blinkState) {
            m_CaretVisible = blinkState;
            // The highlight does not blink, so with a selection the mesh needs no rebuild.
            if (!HasSelection()) MarkGeometryAsDirty();
        }
        co_await engine::NextFrame{};
    }
    // Clearing the handle lets SetCaretActive start a new routine at the next edit.
    m_BlinkCoroutine = {};
}

}  // namespace vaskor::ui
