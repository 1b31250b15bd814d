#pragma once
// Texts are UTF-8 everywhere in the client; the widgets that count, cut or
// index "characters" do it in UTF-16 units, as the engine's text components
// and the game's scripts count them (a character outside the basic plane,
// an emoji for one, is two units). This is the one place that converts and
// counts; a cut never splits a surrogate pair.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 to UTF-16 units. A malformed or overlong sequence, an encoded
// surrogate and a value above U+10FFFF each become one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// UTF-16 units to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);
// UTF-16 units of a UTF-8 text (as Utf8ToUtf16 would give).
size_t Utf16Length(std::string_view utf8);

// The code point at byte i of a UTF-8 text (U+FFFD for a malformed
// sequence); len gets the bytes it took (at least 1).
char32_t DecodeUtf8At(std::string_view utf8, size_t i, size_t& len);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

constexpr bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Keeps at most maxUnits units; when the cut would fall inside a pair the
// pair's first half goes too.
void CutUtf16(std::u16string& units, size_t maxUnits);
// The same cut on a UTF-8 text.
std::string CutUtf8ToUtf16Units(std::string_view utf8, size_t maxUnits);

}  // namespace engine
