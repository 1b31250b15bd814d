#pragma once
// The canvas update's stages for registered elements. Each canvas update
// (Canvas::ForceUpdateCanvases) runs, in order:
//   1. the layout queue, sorted parents first: Prelayout, Layout and
//      PostLayout for every element, stage by stage, then LayoutComplete;
//   2. the clipping of maskable graphics under RectMask2D components;
//   3. the graphics' own mesh rebuilds;
//   4. the graphic queue: PreRender, then LatePreRender for every element,
//      then GraphicUpdateComplete.
// An element is queued once until the update that runs it; one registered
// while its queue runs waits for the next update. Elements destroyed
// meanwhile are skipped.

#include <vector>

namespace engine {
class Transform;
}

namespace engine::ui {

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4 };

class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate stage) = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    // The element's transform (for the parents-first order); nullptr once gone.
    virtual Transform* elementTransform() const = 0;
};

namespace CanvasUpdateRegistry {

// False when the element is already queued (or is null).
bool RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
bool RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
// Takes the element out of both queues (call before it goes away).
void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
bool IsRebuildingLayout();
bool IsRebuildingGraphics();

// Stage 1, and stage 4; the canvas update calls them.
void PerformLayoutUpdate();
void PerformGraphicUpdate();

}  // namespace CanvasUpdateRegistry
}  // namespace engine::ui
