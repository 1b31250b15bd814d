#include "authoring/TextForms.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vaskor::tools {
namespace {

// The number part of a text: blanks trimmed, a leading '+' dropped (a sign
// after it is not a number); empty when nothing is left.
std::string_view NumberPart(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) return {};
    }
    return s;
}

template <class T>
bool ParseFullText(std::string_view text, T& out) {
    const std::string_view s = NumberPart(text);
    if (s.empty()) return false;
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = v;
    return true;
}

}  // namespace

bool TryParseInt32(std::string_view text, int32_t& out) { return ParseFullText(text, out); }
bool TryParseDouble(std::string_view text, double& out) { return ParseFullText(text, out); }

bool TryParseFloat(std::string_view text, float& out) {
    double d = 0;
    if (!TryParseDouble(text, d) || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

std::string GeneralNumber(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also -0
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    std::string s(buf);
    // printf's %g already drops trailing zeros; only its exponent form
    // differs ("1e+15" -> "1E+15", "1e-05" -> "1E-05").
    auto e = s.find('e');
    if (e != std::string::npos) s[e] = 'E';
    // A locale with a decimal comma must not leak into the files.
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

double RoundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    double r = std::nearbyint(scaled);  // the default rounding mode rounds halves to even
    // nearbyint already picked the even neighbour for an exact half; away
    // from halves it is the nearest integer.
    return r / scale;
}

std::string LuaQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // Three digits always: a digit after the escape cannot join it.
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\%03u", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

std::string JsonQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

}  // namespace vaskor::tools
