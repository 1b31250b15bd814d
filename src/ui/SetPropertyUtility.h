#pragma once

// Set-if-changed helpers for component properties: each stores the new value
// and answers true only when it differs from the stored one, so a setter can
// skip its dirty marking when nothing changed.

#include "engine/Math.h"

#include <utility>

namespace vaskor::ui {

struct SetPropertyUtility {
    // Colours compare their four components exactly.
    static bool SetColor(engine::Color& current, const engine::Color& value) {
        if (current == value) return false;
        current = value;
        return true;
    }

    template <typename T>
    static bool SetStruct(T& current, const T& value) {
        if (current == value) return false;
        current = value;
        return true;
    }

    // Reference-like values (pointers, handles): two empty ones count as
    // equal.
    template <typename T>
    static bool SetClass(T& current, T value) {
        const bool currentEmpty = !current;
        const bool valueEmpty = !value;
        if (currentEmpty && valueEmpty) return false;
        if (!currentEmpty && !valueEmpty && current == value) return false;
        current = std::move(value);
        return true;
    }
};

// The same helpers under the name the image components use.
struct SetPropertyUtility2 : SetPropertyUtility {};

}  // namespace vaskor::ui
