#include "net/Utf8.h"

#include <cstdint>
#include <cstring>

namespace vaskor::net {
namespace {

// Length of the valid sequence at s[i], or 0 when none starts there; on 0,
// `bad` is the length of the maximal invalid subpart (at least 1).
size_t SequenceAt(std::string_view s, size_t i, size_t& bad) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t c = b(i);
    bad = 1;
    if (c < 0x80) return 1;
    size_t need;
    uint8_t lo = 0x80, hi = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size()) {
            bad = k;
            return 0;
        }
        const uint8_t x = b(i + k);
        const bool ok = k == 1 ? (x >= lo && x <= hi) : (x >= 0x80 && x <= 0xBF);
        if (!ok) {
            bad = k;
            return 0;
        }
    }
    return need + 1;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
    size_t i = 0, bad = 0;
    while (i < s.size()) {
        // ASCII runs are the common case: eight bytes at a time.
        while (i + 8 <= s.size()) {
            uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            if (w & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= s.size()) break;
        if (static_cast<uint8_t>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t n = SequenceAt(s, i, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

void RepairUtf8(std::string& text) {
    if (IsValidUtf8(text)) return;
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0, bad = 0;
    while (i < text.size()) {
        const size_t n = SequenceAt(text, i, bad);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            i += bad;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    text.swap(out);
}

}  // namespace vaskor::net
