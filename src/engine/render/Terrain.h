#pragma once
// A terrain as the client reads it: the material its surface is drawn with
// (the headless engine keeps no height data of its own).

#include "engine/Assets.h"
#include "engine/Component.h"

namespace engine {

class Terrain : public Behaviour {
    ENGINE_CLASS("Engine.Terrain")
public:
    Ref<Material> materialTemplate;
};

}  // namespace engine
