#pragma once
// Thousands separators in the numbers of a text, applied whenever the text's
// vertices are marked dirty. The signs come from the game language
// (`GameLanguage::ThousandSign`, `DecimalSign`, "," and "." by default);
// digits after a decimal sign and inside markup tags are left alone.
//
// The matching is by hand: a separator goes at a position inside a run of
// ASCII digits when the digits to its right up to the run's end are a
// positive multiple of three, the run does not follow the decimal sign, and
// the position is not inside a tag (no ">" ahead before a "<").

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace vaskor::ui {

class ThousandsText : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.ThousandsText")
public:
    // With decimal sign ".": separators inserted. Otherwise every "." between
    // two digits becomes the decimal sign first, and the separators are
    // placed with the decimal sign as the mark that ends the integer part.
    static std::string ThousandsFormat(std::string_view str, std::string_view thousandSign, std::string_view decimalSign);
    static std::string ThousandsFormat(std::string_view str);

    void UpdateText();
    engine::ui::Text* text() const { return text_.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Text> text_;
    engine::ui::ListenerId listener_ = 0;
    // The text this component wrote last: formatting it again would read
    // the separators it put in as decimal points when the signs are swapped.
    std::string formatted_;
    bool hasFormatted_ = false;
};

}  // namespace vaskor::ui
