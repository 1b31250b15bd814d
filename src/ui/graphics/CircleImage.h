#pragma once
// A disc or ring drawn from `segements` rim points, filled over
// `fillPercent` of the circle counter-clockwise from angle 0 (only a full
// fill closes it), with a touch area that matches the drawn shape: the rim
// points of the last rebuild are kept, so the touch test needs no geometry
// work.
//
// `segements` is script-written: a rebuild takes at most MaxSegements
// (10000: a ring of 20000 vertices, well inside one UI mesh) and stores that
// back, logging the first time.

#include <vector>

#include "ui/graphics/BaseImage.h"

namespace vaskor::ui {

class CircleImage : public BaseImage {
    ENGINE_CLASS("Vaskor.CircleImage")
public:
    static constexpr int MaxSegements = 10000;

    float fillPercent = 1;
    bool fill = true;      // disc; false: ring of `thickness`
    float thickness = 5;
    int segements = 20;    // vertices of a full circle

    const std::vector<engine::Vector3>& innerVertices() const { return innerVertices_; }
    const std::vector<engine::Vector3>& outterVertices() const { return outterVertices_; }

    // Every point hits without a sprite; otherwise an odd number of
    // crossings of a ray towards +x with the inner and the outer rim.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Object* eventCamera) override;

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    std::vector<engine::Vector3> innerVertices_;
    std::vector<engine::Vector3> outterVertices_;
    bool warnedNoSegments_ = false;
    bool warnedTooManySegments_ = false;
};

}  // namespace vaskor::ui
