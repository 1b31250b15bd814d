/*
 * Compares text byte by byte and parses numbers without any locale, reporting bad input as nullopt
 * instead of throwing. Both parsers trim white space, deal with the sign themselves where
 * from_chars would not, and accept a number only when from_chars consumed the whole remaining
 * text.
 */
#include "core/StringExpansion.h"

#include <charconv>
#include <cmath>

namespace vaskor::core {

namespace {
std::string_view TrimWhite(std::string_view s) {
    auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

bool StringExpansion::BetterStartsWith(std::string_view str, std::string_view value) {
    if (value.size() > str.size()) return false;
    for (size_t i = 0; i < value.size(); ++i)
        if (str[i] != value[i]) return false;
    return true;
}

bool StringExpansion::BetterEndsWith(std::string_view str, std::string_view value) {
    if (value.size() > str.size()) return false;
    const size_t off = str.size() - value.size();
    for (size_t i = value.size(); i-- > 0;)
        if (str[off + i] != value[i]) return false;
    return true;
}

std::optional<float> StringExpansion::ParseInvariantFloat(std::string_view text) {
    std::string_view s = TrimWhite(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // These two names match in this exact spelling only; "-Infinity" keeps its sign, while a sign
    // before "NaN" has no effect.
    if (s == "Infinity") return negative ? -INFINITY : INFINITY;
    if (s == "NaN") return NAN;
    if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    // from_chars would also take "inf"/"nan" spellings the invariant culture
    // does not know; a number starts with a digit or the decimal point.
    if (!(s.front() == '.' || (s.front() >= '0' && s.front() <= '9'))) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The end check refuses trailing text: "1,000" stops at the comma and gives nullopt, not 1.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    float f = static_cast<float>(negative ? -v : v);
    // For example, "1e39" fits the double but not a float.
    if (std::isinf(f)) return std::nullopt;  // overflow of a single
    return f;
}

std::optional<int32_t> StringExpansion::ParseInvariantInt(std::string_view text) {
    std::string_view s = TrimWhite(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars reads a minus itself but no plus, so the plus is stripped above; without this
        // test "+-5" would parse as -5.
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace vaskor::core
