#pragma once
// Light shell: kind, colour and intensity as data; a light shines along the
// forward direction (+z) of its object.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };

class Light : public Behaviour {
    ENGINE_CLASS("Engine.Light")
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
};

}  // namespace engine
