#pragma once
// 32-bit hash of a text that names temporary download files after the file's
// download path, so one path always maps to one temp file name.
//
// Over the text's UTF-16 code units, all arithmetic wrapping in 32 bits:
//   h1 = h2 = 5381
//   for each pair of units (stopping at the end or at a unit 0):
//     h1 = (h1 * 33) ^ first;  if there is a second: h2 = (h2 * 33) ^ second, else stop
//   result = h1 + h2 * 1566083941, as a signed 32-bit integer
// "abc" -> 1099313834, "" -> 371857150. The file name is the signed decimal
// text of the result (a leading "-" when negative).

#include <cstdint>
#include <string>
#include <string_view>

namespace vaskor::core {

// `text` is UTF-8; it is hashed as the UTF-16 code units it stands for
// (a malformed byte counts as U+FFFD).
int32_t StringHash32(std::string_view text);
int32_t StringHash32(std::u16string_view units);
// The decimal text of StringHash32(text): the temp file name.
std::string StringHash32Text(std::string_view text);

// UTF-8 to UTF-16 code units; malformed bytes become U+FFFD (the engine's
// one conversion, engine/TextUnits.h).
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace vaskor::core
