#pragma once
// A text label that, when its text does not fit (wrapping on, truncating
// on, fewer characters placed than the text has), cuts the last placed line
// and ends it with `suffix` ("…"), in `suffixColor` when that is not
// transparent. It also turns ordinary and ideographic spaces into no-break
// spaces (`noBreak`). A rect narrower than the suffix draws nothing.

#include <memory>
#include <string>

#include "engine/ui/Text.h"

namespace vaskor::ui {

class TextEllipsis : public engine::ui::Text {
    ENGINE_CLASS("Vaskor.TextEllipsis")
public:
    std::string suffix = "\u2026";
    engine::Color suffixColor{0, 0, 0, 0};
    bool noBreak = true;
    float suffixWidth() const { return suffixWidth_; }

    void set_text(std::string t) override;

    // "…" with the text's spaces as U+00A0, as `noBreak` stores them.
    static std::string ReplaceSpaces(const std::string& s);

    // Fields: Text's and "suffix", "suffixColor", "noBreak".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    int GetVertCount(const engine::ui::TextGenerator& gen, float rectWidthPx) const;
    void GenerationSuffixUV(const engine::ui::TextGenerationSettings& textSettings, int bestFitSize);

    engine::ui::TextGenerator generator_;
    std::unique_ptr<engine::ui::TextGenerator> suffixGenerator;
    float suffixWidth_ = 0;
};

}  // namespace vaskor::ui
