#pragma once
// Image effects: components on a camera's object that take the camera's
// finished image and write the frame's result. After each of its frame
// renders (not one-off Render / RenderWithShader calls) a camera with
// enabled image effects hands them a temporary of its pixel size holding
// the image (source) and its target texture (destination; none: the
// screen). Several effects chain through further temporaries, in component
// order. Every temporary goes back to the pool when the last effect is
// done. Main thread, inside the camera's render.

#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;

class ICameraImageEffect {
public:
    virtual ~ICameraImageEffect() = default;
    virtual void OnRenderImage(Camera& camera, RenderTexture* source, RenderTexture* destination) = 0;
};

// Runs the camera's enabled image effects (the camera calls it).
void RunImageEffects(Camera& camera);

}  // namespace engine
