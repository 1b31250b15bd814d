/*
 * Hashes text in two interleaved lanes, one for units at even positions and one for odd, and mixes
 * them at the end.
 */
#include "core/StringHash32.h"

#include "engine/TextUnits.h"

namespace vaskor::core {

std::u16string Utf8ToUtf16(std::string_view text) { return engine::Utf8ToUtf16(text); }

int32_t StringHash32(std::u16string_view units) {
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    size_t i = 0;
    while (i < units.size() && units[i] != 0) {
        h1 = (h1 * 33u) ^ static_cast<uint32_t>(units[i]);
        // With "abc", h1 takes a and c, h2 takes b, and the loop leaves here in its second round.
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ static_cast<uint32_t>(units[i + 1]);
        i += 2;
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

int32_t StringHash32(std::string_view text) { return StringHash32(std::u16string_view(Utf8ToUtf16(text))); }

std::string StringHash32Text(std::string_view text) { return std::to_string(StringHash32(text)); }

}  // namespace vaskor::core
