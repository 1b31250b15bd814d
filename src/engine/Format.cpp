/*
 * Renders numbers, texts and whole format strings without depending on a runtime library's
 * composite formatter. Format walks the text once, splits each placeholder into index, alignment
 * and spec, and asks the chosen FormatArg for its text. FormatArg::ToString picks the number style
 * by the spec's first letter and builds it from the helpers above it. What cannot be parsed falls
 * back to plain output: the default number text, or the placeholder copied as written.
 */
#include "engine/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Reads the digits after the format letter: "F" gives the fallback, "F3" gives 3, while "F2x" and
// "F100" give -1, which callers take as an unknown format. Stopping above 99 also keeps v from
// overflowing.
int ParsePrecision(std::string_view spec, int fallback) {
    if (spec.size() <= 1) return fallback;
    int v = 0;
    for (size_t i = 1; i < spec.size(); ++i) {
        if (spec[i] < '0' || spec[i] > '9') return -1;
        v = v * 10 + (spec[i] - '0');
        if (v > 99) return -1;
    }
    return v;
}

std::string Fixed(double v, int prec) {
    // Large enough for the longest finite double: a sign, 309 whole digits, the point and 99
    // decimals come to 410 characters.
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, "%.*f", prec, v);
    if (n < 0) return {};
    return std::string(buf, static_cast<size_t>(std::min<int>(n, sizeof buf - 1)));
}

std::string GroupThousands(const std::string& fixed) {
    size_t start = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
    size_t dot = fixed.find('.');
    size_t intEnd = dot == std::string::npos ? fixed.size() : dot;
    std::string out = fixed.substr(0, start);
    size_t digits = intEnd - start;
    for (size_t i = 0; i < digits; ++i) {
        out += fixed[start + i];
        // A comma follows each digit that has a multiple of three still to its right:
        // "-1234567.50" becomes "-1,234,567.50". The sign was copied beforehand, so it is not
        // counted as a digit.
        size_t left = digits - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    out += fixed.substr(intEnd);
    return out;
}

}  // namespace

std::string NumberToText(double v, bool single) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::to_chars_result r;
    if (single) {
        // The shortest text depends on the type: 0.1f printed as a double would come out as
        // 0.10000000149011612.
        r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    } else {
        r = std::to_chars(buf, buf + sizeof buf, v);
    }
    std::string s(buf, r.ptr);
    // to_chars may pick scientific notation for large or tiny values; the
    // runtime's text stays decimal for the ranges the content uses.
    if (s.find('e') != std::string::npos) {
        // Decimal text is padded to a fixed count of places, so the zeros are trimmed afterwards:
        // 1e-5 becomes 0.00001000000000000 and then 0.00001. Zeros are cut only behind a point, so
        // those of a whole number stay.
        s = Fixed(v, single ? 9 : 17);
        if (s.find('.') != std::string::npos) {
            while (!s.empty() && s.back() == '0') s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
        }
    }
    // Reached by negative zero itself and by tiny negative values whose decimals were all trimmed
    // away.
    if (s == "-0") s = "0";
    return s;
}

std::string FormatArg::ToString(std::string_view spec) const {
    // Null, text and bool values ignore the spec; only numbers go on to the letters below.
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::Text:
            return text_;
        case Kind::Bool:
            return i_ ? "True" : "False";
        default:
            break;
    }
    const bool isFloat = kind_ == Kind::Float;
    const double dv = isFloat ? d_ : (kind_ == Kind::Int ? static_cast<double>(i_) : static_cast<double>(u_));
    auto intText = [&] { return kind_ == Kind::Int ? std::to_string(i_) : std::to_string(u_); };
    if (spec.empty()) return isFloat ? NumberToText(d_, single_) : intText();

    const char c = spec[0];
    switch (c) {
        case 'F': case 'f': {
            int p = ParsePrecision(spec, 2);
            if (p < 0) break;
            return Fixed(dv, p);
        }
        case 'N': case 'n': {
            int p = ParsePrecision(spec, 2);
            if (p < 0) break;
            return GroupThousands(Fixed(dv, p));
        }
        case 'P': case 'p': {
            int p = ParsePrecision(spec, 2);
            if (p < 0) break;
            return GroupThousands(Fixed(dv * 100.0, p)) + " %";
        }
        case 'D': case 'd': {
            int p = ParsePrecision(spec, 0);
            if (p < 0 || isFloat) break;
            bool neg = kind_ == Kind::Int && i_ < 0;
            // Negating in unsigned arithmetic keeps the lowest int64 value from overflowing. The
            // sign is put back after padding, so -5 under D3 gives "-005".
            uint64_t mag = kind_ == Kind::Int ? (neg ? uint64_t(0) - static_cast<uint64_t>(i_) : static_cast<uint64_t>(i_)) : u_;
            std::string digits = std::to_string(mag);
            while (static_cast<int>(digits.size()) < p) digits.insert(digits.begin(), '0');
            return neg ? "-" + digits : digits;
        }
        case 'X': case 'x': {
            int p = ParsePrecision(spec, 0);
            if (p < 0 || isFloat) break;
            uint64_t v = kind_ == Kind::Int ? static_cast<uint64_t>(i_) : u_;
            // Signed values are stored widened to 64 bits. Negative ones that fit in 32 bits are
            // cut back, so -1 prints as FFFFFFFF and not as sixteen digits.
            if (kind_ == Kind::Int && i_ < 0 && i_ >= INT32_MIN) v &= 0xFFFFFFFFULL;
            char buf[32];
            std::snprintf(buf, sizeof buf, c == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(v));
            std::string s = buf;
            while (static_cast<int>(s.size()) < p) s.insert(s.begin(), '0');
            return s;
        }
        case 'G': case 'g':
            return isFloat ? NumberToText(d_, single_) : intText();
        default:
            break;
    }
    // Unknown letters, bad precisions and D or X on a float end up here, so 1.5 under D2 prints as
    // 1.5.
    return isFloat ? NumberToText(d_, single_) : intText();
}

std::string Format(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    size_t i = 0;
    while (i < fmt.size()) {
        char ch = fmt[i];
        if (ch == '}') {
            out += '}';
            i += (i + 1 < fmt.size() && fmt[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = fmt.find('}', i + 1);
        if (close == std::string_view::npos) {
            out.append(fmt.substr(i));
            break;
        }
        std::string_view body = fmt.substr(i + 1, close - i - 1);
        std::string_view spec;
        // The colon is split off before the comma, so a comma inside the spec is not taken for an
        // alignment. "{0,6:F1}" gives index 0, width 6 and spec F1; the value 2.5 then prints with
        // three leading spaces.
        if (size_t colon = body.find(':'); colon != std::string_view::npos) {
            spec = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        int align = 0;
        bool ok = true;
        if (size_t comma = body.find(','); comma != std::string_view::npos) {
            std::string_view a = body.substr(comma + 1);
            body = body.substr(0, comma);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            auto r = std::from_chars(a.data(), a.data() + a.size(), align);
            // The whole text must be a number, and the limit of 999 either way bounds the padding
            // a format text can ask for.
            ok = r.ec == std::errc() && r.ptr == a.data() + a.size() && align > -1000 && align < 1000;
        }
        while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
        size_t index = 0;
        if (ok) {
            auto r = std::from_chars(body.data(), body.data() + body.size(), index);
            // The index is unsigned, so "{-1}" fails to parse just as "{}" and "{0x}" do, and is
            // copied as it stands.
            ok = !body.empty() && r.ec == std::errc() && r.ptr == body.data() + body.size() && index < args.size();
        }
        if (!ok) {
            out.append(fmt.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        std::string text = args[index].ToString(spec);
        // A negative alignment pads on the right, a positive one on the left. The width counts
        // bytes, and longer text is never cut.
        size_t width = static_cast<size_t>(align < 0 ? -align : align);
        if (text.size() < width) {
            std::string pad(width - text.size(), ' ');
            text = align < 0 ? text + pad : pad + text;
        }
        out += text;
        i = close + 1;
    }
    return out;
}

}  // namespace engine
