#pragma once
// A dictionary from int to int in insertion order (OrderedDictionary.h).

#include "engine/OrderedDictionary.h"

namespace engine {

using IntDictionary = OrderedDictionary<int, int>;

}  // namespace engine
