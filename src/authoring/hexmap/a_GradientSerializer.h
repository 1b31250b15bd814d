#pragma once
// A colour gradient as text.
//
// Format: one line of colour keys, a line feed, one line of alpha keys:
//   RGBA(r, g, b, a)&time|RGBA(r, g, b, a)&time|...\n
//   alpha&time|alpha&time|...
// Colour components and times with three decimals, alphas with four. On
// reading, a line of fewer than two "|" pieces fails the whole text; single
// keys that do not parse are skipped. The fourth number of a colour is
// divided by 255 on reading (it is written from 0 to 1): the gradient's
// opacity lives in its alpha keys, which read back as written.

#include <string>
#include <string_view>

#include "engine/Gradient.h"
#include "engine/Math.h"

namespace vaskor::authoring::hexmap::HexMapEditor {

struct a_GradientSerializer {
    static std::string Serialize(const engine::Gradient& gradient);
    // False (and `gradient` untouched) when the text is not in that shape.
    static bool Deserialize(std::string_view text, engine::Gradient& gradient);
    // "RGBA(r, g, b, a)": exactly four numbers, else white and false.
    static bool TryParseColor(std::string_view text, engine::Color& color);
};

}  // namespace vaskor::authoring::hexmap::HexMapEditor
