#pragma once
// The number and text forms the editor's tables and map files are written
// with: every text uses a point as decimal separator, whatever the locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace vaskor::tools {

// General format with up to `digits` significant digits: no trailing zeros,
// no point for whole values (1 -> "1", 0.25 -> "0.25"), exponent form
// "1E+15" / "1E-05" where the plain form would need more digits.
std::string GeneralNumber(double value, int digits);
// A 32-bit float: up to 7 significant digits.
inline std::string FloatText(float value) { return GeneralNumber(value, 7); }
// A double: up to 15 significant digits.
inline std::string DoubleText(double value) { return GeneralNumber(value, 15); }

// Rounds to `decimals` places, halves to the even neighbour (of the
// double's exact value).
double RoundHalfEven(double value, int decimals);

// Numbers typed or read as text: blanks around are allowed, then an
// optional sign and the number itself, nothing else. False (and `out` left
// as it was) for anything else, a value out of the type's range included.
// Whole numbers are digits only; decimals take a point and an exponent.
bool TryParseInt32(std::string_view text, int32_t& out);
bool TryParseDouble(std::string_view text, double& out);
// A double that is also finite as a float.
bool TryParseFloat(std::string_view text, float& out);

// Text for the inside of a double-quoted literal in a Lua file: backslash,
// quote and every control character escaped (\r, \n, \t and \ddd).
std::string LuaQuoted(std::string_view text);
// Text for the inside of a JSON string: backslash, quote and every control
// character escaped (\r, \n, \t, \b, \f and \u00XX).
std::string JsonQuoted(std::string_view text);

}  // namespace vaskor::tools
