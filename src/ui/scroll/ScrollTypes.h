#pragma once
// Enumerations of the scroll view with its own physics. The numbers are
// stored in scenes and templates. The axis is the lists' ScrollDirection
// (Vertical 0, Horizontal 1).

#include <cstdint>

#include "ui/lists/ListTypes.h"

namespace vaskor::ui {

enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };
// Which end a drag pulled past.
enum class EndsType : int32_t { None = 0, Top = 1, Bottom = 2 };
// Where ShowList leaves the view.
enum class InitPlace : int32_t { First = 0, Center = 1, End = 2 };

}  // namespace vaskor::ui
