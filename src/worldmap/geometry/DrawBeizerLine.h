#pragma once
// A curved line between two scene objects, redrawn each frame while both are
// set: the two turn to face each other, and the line runs from the start
// through numsPos samples of the quadratic Bezier curve
// B(t) = (1 - t)^2 start + 2 (1 - t) t control + t^2 end, t = i / numsPos,
// to the end (numsPos + 2 points). The control point is the midpoint plus
// the start's up direction times (distance / 2 + addHeight), or, with a
// centre object, the midpoint plus that object's position. The points are
// kept in _poss and handed to the object's line renderer (taken at start).
// A steady frame allocates nothing.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class LineRenderer;
}

namespace vaskor::worldmap {

class DrawBeizerLine : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.DrawBeizerLine")
public:
    // Samples a script may ask for per line.
    static constexpr int32_t kMaxSamples = 4096;

    engine::Ref<engine::LineRenderer> _lineRender;
    engine::Ref<engine::GameObject> _startPoint;
    engine::Ref<engine::GameObject> _endPoint;
    engine::Ref<engine::GameObject> _centerControl;
    float addHeight = 0;
    std::vector<engine::Vector3> _poss;

    int32_t numsPos() const { return numsPos_; }
    // 0..kMaxSamples, else std::invalid_argument.
    void set_numsPos(int32_t n);

    // One frame's drawing (what Update runs).
    void Draw();

protected:
    void Start() override;
    void Update() override { Draw(); }

private:
    int32_t numsPos_ = 0;
};

}  // namespace vaskor::worldmap
