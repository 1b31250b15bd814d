/*
 * Converts text between UTF-8 and UTF-16 and measures and cuts it in UTF-16 units. Utf8ToUtf16,
 * Utf16Length and CutUtf8ToUtf16Units all step through the bytes with DecodeUtf8At, so they agree
 * on how malformed input counts. A code point from 0x10000 up costs two units, anything else one,
 * U+FFFD included.
 */
#include "engine/TextUnits.h"

namespace engine {

// The caller must keep i below s.size(), since s[i] is read unchecked. len is at least 1 on
// return, which keeps the callers' loops moving.
char32_t DecodeUtf8At(std::string_view s, size_t i, size_t& len) {
    const size_t n = s.size();
    auto cont = [&](size_t k) { return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[k]) & 0x3Fu); };
    const unsigned char c = static_cast<unsigned char>(s[i]);
    len = 1;
    if (c < 0x80) return c;
    // Leads 0xC0 and 0xC1 are left out because they could encode just values below 0x80. C3 A9
    // gives (3 << 6) | 0x29 = 0xE9.
    if (c >= 0xC2 && c < 0xE0 && cont(i + 1)) {
        len = 2;
        return ((c & 0x1Fu) << 6) | b(i + 1);
    }
    if (c >= 0xE0 && c < 0xF0 && cont(i + 1) && cont(i + 2)) {
        len = 3;
        const char32_t cp = ((c & 0x0Fu) << 12) | (b(i + 1) << 6) | b(i + 2);
        // A well-shaped but forbidden value uses up its three bytes as one U+FFFD, as ED A0 80
        // (0xD800) does. A truncated E2 82 instead falls through to the last return with len 1,
        // and gives two.
        return (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) ? 0xFFFD : cp;
    }
    if (c >= 0xF0 && c < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        len = 4;
        const char32_t cp = ((c & 0x07u) << 18) | (b(i + 1) << 12) | (b(i + 2) << 6) | b(i + 3);
        return (cp < 0x10000 || cp > 0x10FFFF) ? 0xFFFD : cp;
    }
    return 0xFFFD;
}

// Encodes c as given, without a range check; Utf16ToUtf8 replaces lone surrogates before it calls
// this.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // A byte yields at most one unit (four bytes make two), so this never has to grow.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t len = 1;
        char32_t cp = DecodeUtf8At(s, i, len);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: the high ten bits 0x3D give D83D, the low ten 0x200 give
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view u) {
    std::string out;
    out.reserve(u.size());
    for (size_t i = 0; i < u.size(); ++i) {
        const char16_t c = u[i];
        if (IsHighSurrogate(c) && i + 1 < u.size() && IsLowSurrogate(u[i + 1])) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (u[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len = 1;
        n += DecodeUtf8At(s, i, len) >= 0x10000 ? 2 : 1;
        i += len;
    }
    return n;
}

void CutUtf16(std::u16string& units, size_t maxUnits) {
    if (units.size() <= maxUnits) return;
    // The return above ensures maxUnits is a valid index here. One letter plus a pair is three
    // units; cut to two, it keeps just the letter.
    if (maxUnits > 0 && IsHighSurrogate(units[maxUnits - 1]) && IsLowSurrogate(units[maxUnits])) --maxUnits;
    units.resize(maxUnits);
}

std::string CutUtf8ToUtf16Units(std::string_view utf8, size_t maxUnits) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = 1;
        const size_t w = DecodeUtf8At(utf8, i, len) >= 0x10000 ? 2 : 1;
        // Stops before the first code point that doesn't fit, so the result can be one unit short
        // of maxUnits. Kept bytes are copied as they are; malformed ones are not replaced by
        // U+FFFD.
        if (n + w > maxUnits) return std::string(utf8.substr(0, i));
        n += w;
        i += len;
    }
    return std::string(utf8);
}

}  // namespace engine
