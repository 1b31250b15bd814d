#pragma once
// Implemented by components that follow how cameras see the renderers on
// their object (enabled ones only; called on the main thread inside the
// frame's render pass).
//
//   OnWillRenderObject(camera)  a camera culled a renderer of the object and
//                               is about to draw it (once per renderer and
//                               render, after the camera's OnPreCull and
//                               before its OnPreRender)
//   OnBecameVisible()           after a frame's render pass in which a
//                               renderer of the object was seen by some
//                               camera and was not in the pass before
//   OnBecameInvisible()         after the first pass in which no camera saw
//                               it again (also when it is disabled or its
//                               object deactivated while visible)

namespace engine {

class Camera;

class IRendererCallbacks {
public:
    virtual ~IRendererCallbacks() = default;
    virtual void OnWillRenderObject(Camera&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

}  // namespace engine
