#pragma once
// Composite formatting as the content's texts use it: "{index[,alignment][:format]}"
// with "{{" and "}}" as literal braces. Format texts may come from scripts or
// downloaded files, so nothing here can fail: a placeholder whose index is out
// of range or that is malformed is copied to the output as it stands.
//
// Number formats understood: F/f<n> fixed, N/n<n> fixed with thousands
// separators, D/d<n> zero-padded integer, X/x<n> hexadecimal, P/p<n> percent,
// G/g or empty for the shortest round-trip text. Other formats print the value
// as if none were given.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class FormatArg {
public:
    enum class Kind { Null, Text, Int, UInt, Float, Bool };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(const char* s) : kind_(s ? Kind::Text : Kind::Null), text_(s ? s : "") {}
    FormatArg(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
    FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
    FormatArg(bool b) : kind_(Kind::Bool), i_(b ? 1 : 0) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>)
    FormatArg(T v) : kind_(Kind::Int), i_(static_cast<int64_t>(v)) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>)
    FormatArg(T v) : kind_(Kind::UInt), u_(static_cast<uint64_t>(v)) {}
    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T v) : kind_(Kind::Int), i_(static_cast<int64_t>(v)) {}
    FormatArg(double d) : kind_(Kind::Float), d_(d) {}
    FormatArg(float f) : kind_(Kind::Float), d_(f), single_(true) {}
    // Anything with a ToString() member formats as its text.
    template <class T>
        requires requires(const T& t) { { t.ToString() } -> std::convertible_to<std::string>; }
    FormatArg(const T& v) : kind_(Kind::Text), text_(v.ToString()) {}

    Kind kind() const { return kind_; }
    // The value's text under a format ("" for the default text).
    std::string ToString(std::string_view format = {}) const;

private:
    Kind kind_ = Kind::Null;
    std::string text_;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    bool single_ = false;
};

std::string Format(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string FormatV(std::string_view format, A&&... args) {
    const FormatArg list[] = {FormatArg(std::forward<A>(args))..., FormatArg()};
    return Format(format, std::span<const FormatArg>(list, sizeof...(A)));
}

// ASCII letters lower-cased, every other byte kept (bundle and asset
// lookups compare this way).
inline std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Shortest text that reads back as the same number ("1", "0.5", "1E+20" style is
// not used: plain decimal, the runtime's default text of a number).
std::string NumberToText(double v, bool single = false);

}  // namespace engine
