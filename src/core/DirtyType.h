#pragma once
// Change marks of shared values (the animation area's material pool).

#include <cstdint>

namespace vaskor::core {

enum class EDirtyType : int32_t { None = 0, Add = 1, Modify = 2, Delete = 3 };

}  // namespace vaskor::core
