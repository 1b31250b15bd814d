#pragma once
// Text lengths as the toolkit counts them. Labels and fields measure texts in
// UTF-16 units (a character outside the basic plane, an emoji for one, is
// two), but every cut the toolkit makes falls between code points, so a text
// it shortens never ends in half of a surrogate pair.

#include <cstddef>
#include <string>
#include <string_view>

namespace vaskor::ui {

// UTF-16 units of one code point: 2 outside the basic plane, else 1.
constexpr size_t Utf16Units(char32_t c) { return c > 0xFFFF ? 2 : 1; }
size_t Utf16Length(std::u32string_view codePoints);
// The same for UTF-8 text (invalid bytes count one unit each).
size_t Utf16Length(std::string_view utf8);
// UTF-8 bytes of one code point.
constexpr size_t Utf8Bytes(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Drops code points from the end until the UTF-16 length is at most
// maxUnits.
void CutToUtf16(std::u32string& codePoints, size_t maxUnits);
// Drops code points from the end until the UTF-8 encoding is at most
// maxBytes bytes.
void CutToUtf8Bytes(std::u32string& codePoints, size_t maxBytes);
// The same on UTF-16 units: a pair goes as a whole (4 bytes); the length is
// counted once and then reduced by each dropped character.
void CutToUtf8Bytes(std::u16string& units, size_t maxBytes);

}  // namespace vaskor::ui
