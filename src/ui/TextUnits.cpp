#include "ui/TextUnits.h"

#include "engine/TextUnits.h"

namespace vaskor::ui {

size_t Utf16Length(std::u32string_view codePoints) {
    size_t n = 0;
    for (char32_t c : codePoints) n += Utf16Units(c);
    return n;
}

size_t Utf16Length(std::string_view utf8) { return engine::Utf16Length(utf8); }

void CutToUtf16(std::u32string& codePoints, size_t maxUnits) {
    size_t n = Utf16Length(codePoints);
    while (n > maxUnits) {
        n -= Utf16Units(codePoints.back());
        codePoints.pop_back();
    }
}

void CutToUtf8Bytes(std::u32string& codePoints, size_t maxBytes) {
    size_t n = 0;
    for (char32_t c : codePoints) n += Utf8Bytes(c);
    while (n > maxBytes) {
        n -= Utf8Bytes(codePoints.back());
        codePoints.pop_back();
    }
}

}  // namespace vaskor::ui
