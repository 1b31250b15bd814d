/*
 * Lays out a label's text and, when it is cut off, replaces the end of the last line with a
 * suffix. OnPopulateMesh() runs the main generator first, then GenerationSuffixUV() lays out the
 * suffix and stores its width, and GetVertCount() uses that width to decide how many vertices
 * stay. The order matters, since the count depends on the width just measured. Generator positions
 * and widths are in pixels and are divided by the scale factor when quads are added to the mesh.
 */
#include "ui/text/TextEllipsis.h"

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "engine/TextUnits.h"

namespace vaskor::ui {

using engine::Vector2;
using engine::Vector3;
using engine::ui::TextGenerationSettings;
using engine::ui::TextGenerator;
using engine::ui::UIVertex;
using engine::ui::VertexHelper;

std::string TextEllipsis::ReplaceSpaces(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ' ') {
            out += "\u00A0";
        } else if (s.compare(i, 3, "\u3000") == 0) {
            out += "\u00A0";
            // The ideographic space takes three bytes in UTF-8: two are skipped here and the third
            // by the loop's own step.
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

void TextEllipsis::set_text(std::string t) {
    if (t.empty()) {
        if (text().empty()) return;
        Text::set_text({});
        return;
    }
    if (t == text()) return;
    Text::set_text(noBreak ? ReplaceSpaces(t) : std::move(t));
}

void TextEllipsis::ApplySerializedFields(const nlohmann::json& j) {
    Text::ApplySerializedFields(j);
    namespace f = engine::ui::fields;
    f::Read(j, "suffix", suffix);
    f::Read(j, "suffixColor", suffixColor);
    f::Read(j, "noBreak", noBreak);
}

void TextEllipsis::GenerationSuffixUV(const TextGenerationSettings& textSettings, int bestFitSize) {
    if (!suffixGenerator) suffixGenerator = std::make_unique<TextGenerator>(static_cast<int>(engine::Utf16Length(suffix)));
    TextGenerationSettings st = textSettings;
    // Zero extents with overflow both ways lay the suffix out without wrapping or cutting it. If
    // best fit chose a size for the main text, the suffix takes that size and is not fitted again.
    st.generationExtents = {0, 0};
    st.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    st.verticalOverflow = engine::ui::VerticalWrapMode::Overflow;
    if (bestFitSize > 0) {
        st.fontSize = bestFitSize;
        st.resizeTextForBestFit = false;
    }
    if (suffixColor.a > 0.01f) st.color = suffixColor;
    if (!suffixGenerator->PopulateWithErrors(suffix, st, this)) {
        engine::Debug::LogError("GenerationSuffixUV Error");
        // With no suffix width the main text may use the whole rect.
        suffixWidth_ = 0;
        return;
    }
    suffixWidth_ = suffixGenerator->rectExtents().width;
}

int TextEllipsis::GetVertCount(const TextGenerator& gen, float rectWidthPx) const {
    if (rectWidthPx < suffixWidth_ || gen.lines().empty()) return 0;
    const auto& chars = gen.characters();
    const size_t lastStart = static_cast<size_t>(gen.lines().back().startCharIdx);
    int quads = 0;
    // Lines before the last are kept whole. Invisible characters are not counted, because the
    // result is used as an index into the vertex list.
    for (size_t i = 0; i < lastStart && i < chars.size(); ++i) quads += chars[i].visible ? 1 : 0;
    // Starting from the suffix width reserves its place. In a rect of 100 with a suffix of 12 and
    // characters of 30, the sums are 42, 72 and 102, so two characters stay; with five visible
    // ones on earlier lines that makes 7 quads, or 28 vertices.
    float width = suffixWidth_;
    for (size_t i = lastStart; i < chars.size(); ++i) {
        width += chars[i].charWidth;
        if (width > rectWidthPx) break;
        quads += chars[i].visible ? 1 : 0;
    }
    return quads * 4;
}

void TextEllipsis::OnPopulateMesh(VertexHelper& vh) {
    engine::ui::RectTransform* rt = rectTransform();
    if (!font() || !rt) return;
    const engine::Rect rc = rt->rect();
    const TextGenerationSettings st = GetGenerationSettings({rc.width, rc.height});
    generator_.PopulateWithErrors(text(), st, this);
    vh.Clear();
    const auto& verts = generator_.verts();
    if (verts.empty()) return;

    const bool ellipsis = !suffix.empty() && horizontalOverflow == engine::ui::HorizontalWrapMode::Wrap &&
                          verticalOverflow == engine::ui::VerticalWrapMode::Truncate &&
                          static_cast<size_t>(generator_.characterCountVisible()) < engine::Utf16Length(text());
    const float ppu = st.scaleFactor;
    int keep = static_cast<int>(verts.size());
    if (ellipsis) {
        GenerationSuffixUV(st, generator_.fontSizeUsedForBestFit());
        keep = GetVertCount(generator_, rc.width * ppu);
        // The mesh is already cleared, so nothing is drawn when neither a glyph nor the suffix can
        // be placed.
        if (keep == 0) return;
    }
    const float unitsPerPixel = 1 / ppu;
    const Vector2 first{verts[0].position.x * unitsPerPixel, verts[0].position.y * unitsPerPixel};
    // Snapping the first vertex to the pixel grid gives one offset for the whole text, so the
    // spacing between glyphs doesn't change.
    const Vector2 offset = PixelAdjustPoint(first) - first;
    UIVertex quad[4];
    auto addScaled = [&](const std::vector<UIVertex>& src, int count, Vector2 shift) {
        for (int i = 0; i + 4 <= count; i += 4) {
            for (int k = 0; k < 4; ++k) {
                quad[k] = src[static_cast<size_t>(i + k)];
                quad[k].position.x = quad[k].position.x * unitsPerPixel + shift.x;
                quad[k].position.y = quad[k].position.y * unitsPerPixel + shift.y;
            }
            vh.AddUIVertexQuad(quad);
        }
    };
    addScaled(verts, keep, offset);
    if (ellipsis && suffixGenerator && suffixGenerator->vertexCount() >= 4) {
        // The suffix's first bottom-left corner meets the last kept glyph's
        // bottom-right corner.
        const UIVertex& anchor = verts[static_cast<size_t>(keep - 2)];
        const UIVertex& bl = suffixGenerator->verts()[3];
        // keep is a multiple of four and at least 4 here: with 28 kept, the last quad is 24 to 27
        // and its bottom-right corner is 26. The text's pixel offset is added so the suffix moves
        // along with it.
        const Vector2 shift{(anchor.position.x - bl.position.x) * unitsPerPixel + offset.x,
                            (anchor.position.y - bl.position.y) * unitsPerPixel + offset.y};
        addScaled(suffixGenerator->verts(), suffixGenerator->vertexCount(), shift);
    }
}

}  // namespace vaskor::ui
