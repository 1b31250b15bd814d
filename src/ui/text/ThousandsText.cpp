/*
 * Puts thousands separators into the numbers of a text component and keeps them there as the text
 * changes. Start hooks UpdateText to the component's dirty-vertices callback and runs it once;
 * UpdateText formats the current text and writes the result back. That write may raise the same
 * callback, so formatted_ holds the last result and ends the loop. ThousandsFormat works on plain
 * strings and needs no component.
 */
#include "ui/text/ThousandsText.h"

#include <vector>

#include "content/GameLanguage.h"
#include "engine/GameObject.h"

namespace vaskor::ui {

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// True when position p is inside a tag: a ">" comes before any "<".
bool InsideTag(std::string_view s, size_t p) {
    for (size_t i = p; i < s.size(); ++i) {
        if (s[i] == '<') return false;
        if (s[i] == '>') return true;
    }
    return false;
}

// Inserts `sign` at the separator positions (mark: what ends an integer
// part, e.g. "." or the decimal sign).
std::string InsertSeparators(std::string_view s, std::string_view sign, std::string_view mark) {
    std::string out;
    // A run of L digits takes at most (L - 1) / 3 signs, so this bound spares the string from
    // growing again.
    out.reserve(s.size() + s.size() / 3 * sign.size());
    size_t i = 0;
    while (i < s.size()) {
        if (!IsAsciiDigit(s[i])) {
            out.push_back(s[i++]);
            continue;
        }
        size_t e = i;
        while (e < s.size() && IsAsciiDigit(s[e])) ++e;
        const bool afterMark = !mark.empty() && i >= mark.size() && s.substr(i - mark.size(), mark.size()) == mark;
        for (size_t p = i; p < e; ++p) {
            // For "1234567" the digits left are 6 at p = 1 and 3 at p = 4, which gives
            // "1,234,567"; p > i keeps a sign from leading the run.
            if (p > i && !afterMark && (e - p) % 3 == 0 && !InsideTag(s, p)) out += sign;
            out.push_back(s[p]);
        }
        i = e;
    }
    return out;
}

}  // namespace

std::string ThousandsText::ThousandsFormat(std::string_view str, std::string_view thousandSign, std::string_view decimalSign) {
    if (decimalSign == ".") return InsertSeparators(str, thousandSign, ".");
    std::string swapped;
    swapped.reserve(str.size());
    // The swap must precede the insertion, or an inserted "." would be swapped too: with signs "."
    // and ",", "1234.5" becomes "1234,5" and then "1.234,5".
    for (size_t i = 0; i < str.size(); ++i) {
        if (str[i] == '.' && i > 0 && i + 1 < str.size() && IsAsciiDigit(str[i - 1]) && IsAsciiDigit(str[i + 1]))
            swapped += decimalSign;
        else
            swapped.push_back(str[i]);
    }
    return InsertSeparators(swapped, thousandSign, decimalSign);
}

std::string ThousandsText::ThousandsFormat(std::string_view str) {
    return ThousandsFormat(str, content::GameLanguage::ThousandSign, content::GameLanguage::DecimalSign);
}

void ThousandsText::Start() {
    text_ = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>());
    engine::ui::Text* t = text_.get();
    if (!t) return;
    if (listener_) t->UnregisterDirtyVerticesCallback(listener_);
    listener_ = t->RegisterDirtyVerticesCallback([this] { UpdateText(); });
    UpdateText();
}

void ThousandsText::UpdateText() {
    engine::ui::Text* t = text_.get();
    if (!t) return;
    if (hasFormatted_ && t->text() == formatted_) return;  // our own result
    formatted_ = ThousandsFormat(t->text());
    hasFormatted_ = true;
    t->set_text(formatted_);
}

void ThousandsText::OnDestroy() {
    if (engine::ui::Text* t = text_.get(); t && listener_) t->UnregisterDirtyVerticesCallback(listener_);
    listener_ = 0;
}

}  // namespace vaskor::ui
