#pragma once
// Lights as data: their type, colour, intensity and shadows. Nothing is lit
// here; components that hand a light's colour to shaders read it back.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
    ENGINE_CLASS("Engine.Light")
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    LightShadows shadows = LightShadows::None;
    // The layers the light lights (every layer by default).
    int cullingMask = -1;

    // The enabled lights of that type on active objects whose culling mask
    // takes `layer` (0..31), in the order the engine lists its objects.
    static std::vector<Light*> GetLights(LightType type, int layer);

    // Authored fields: {"type": n, "color": [r,g,b,a], "intensity": v, "shadows": n}.
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

}  // namespace engine
