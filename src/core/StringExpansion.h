#pragma once
// Ordinal text tests and culture-free number parsing.
//
// Texts are UTF-8. Comparing bytes one by one gives the same answer as
// comparing UTF-16 code units for valid text (UTF-8 keeps prefixes and
// suffixes of whole characters), and no culture rule ever applies.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vaskor::core {

class StringExpansion {
public:
    // True when `value` is a prefix of `str`; every text starts with "".
    static bool BetterStartsWith(std::string_view str, std::string_view value);
    // True when `value` is a suffix of `str`; every text ends with "".
    static bool BetterEndsWith(std::string_view str, std::string_view value);

    // Invariant-culture parsing: surrounding white space and a leading sign
    // allowed, "." as the decimal point, no thousands separators. Malformed
    // or out-of-range text gives nullopt.
    static std::optional<float> ParseInvariantFloat(std::string_view text);
    static std::optional<int32_t> ParseInvariantInt(std::string_view text);
};

}  // namespace vaskor::core
