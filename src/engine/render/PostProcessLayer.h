#pragma once
// The post-processing layer of a camera: a behaviour on the camera's object
// whose enabled flag says whether the camera's image goes through the
// post-processing stack. It carries no effects of its own here; image steps
// are added by the client.

#include "engine/Component.h"

namespace engine {

class PostProcessLayer : public Behaviour {
    ENGINE_CLASS("Engine.Rendering.PostProcessing.PostProcessLayer")
};

}  // namespace engine
