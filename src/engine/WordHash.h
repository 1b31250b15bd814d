#pragma once
// A string's bytes read eight at a time, for hashes of paths and names on
// hot lookups: one multiply per word instead of one per byte.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

// The bytes of `s` from `at`, up to eight, as one word (missing bytes 0).
inline uint64_t WordAt(std::string_view s, size_t at) {
    uint64_t w = 0;
    // A whole word in one load; only the last, short one copied byte-wise.
    if (s.size() - at >= 8) std::memcpy(&w, s.data() + at, 8);
    else std::memcpy(&w, s.data() + at, s.size() - at);
    return w;
}

// Hashes `s` word by word, each word passed through `fold` first (ASCII
// lower-casing, say, for keys compared without case).
template <class Fold>
uint64_t HashWords(std::string_view s, Fold fold) {
    uint64_t h = 1469598103934665603ull ^ s.size();
    for (size_t i = 0; i < s.size(); i += 8) {
        h ^= fold(WordAt(s, i));
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return h;
}

inline uint64_t HashWords(std::string_view s) {
    return HashWords(s, [](uint64_t w) { return w; });
}

}  // namespace engine
