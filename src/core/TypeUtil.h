#pragma once
// The engine type handles that loaders pass as the type of an asset load.
//
// The base object and the scene object are the engine's own classes. Sprite,
// mesh and audio clip handles are matched by full class name
// ("Engine.Sprite", "Engine.Mesh", "Engine.AudioClip") until those asset
// classes are part of the engine layer; then they become Type::Of<...>()
// like the others, with the same names.

#include "engine/Type.h"

namespace vaskor::core {

class TypeUtil {
public:
    static const engine::Type TypeObject;
    static const engine::Type TypeGameObject;
    static const engine::Type TypeSprite;
    static const engine::Type TypeMesh;
    static const engine::Type TypeAudioClip;
};

}  // namespace vaskor::core
