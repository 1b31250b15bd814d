#pragma once
// A component that follows the sorting order of the canvas it sits under
// (particle effects and nested canvases inside a UI screen). The UI layer
// helper calls ResetOrder on every follower under a screen whose canvas
// order it changed.

namespace vaskor::render {

class ISortOrderFollower {
public:
    virtual ~ISortOrderFollower() = default;
    virtual void ResetOrder() = 0;
};

}  // namespace vaskor::render
