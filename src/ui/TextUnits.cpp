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

void CutToUtf8Bytes(std::u16string& units, size_t maxBytes) {
    auto unitBytes = [](char16_t u) -> size_t { return u < 0x80 ? 1 : u < 0x800 ? 2 : 3; };
    size_t n = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        if (engine::IsHighSurrogate(units[i]) && i + 1 < units.size() && engine::IsLowSurrogate(units[i + 1])) {
            n += 4;
            ++i;
        } else {
            n += unitBytes(units[i]);  // a lone half counts as the 3-byte replacement
        }
    }
    while (n > maxBytes && !units.empty()) {
        const size_t last = units.size() - 1;
        if (last > 0 && engine::IsLowSurrogate(units[last]) && engine::IsHighSurrogate(units[last - 1])) {
            n -= 4;
            units.resize(last - 1);
        } else {
            n -= unitBytes(units[last]);
            units.pop_back();
        }
    }
}

}  // namespace vaskor::ui
