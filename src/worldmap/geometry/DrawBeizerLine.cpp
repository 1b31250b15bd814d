/*
 * Turns the two end objects toward each other, then samples a curve between them into a reused
 * point buffer and passes that to the line renderer. Without both ends, the previous points stay
 * as they are.
 */
#include "worldmap/geometry/DrawBeizerLine.h"

#include <stdexcept>
#include <string>

#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"

namespace vaskor::worldmap {

using engine::Vector3;

void DrawBeizerLine::set_numsPos(int32_t n) {
    if (n < 0 || n > kMaxSamples)
        throw std::invalid_argument("DrawBeizerLine.numsPos: " + std::to_string(n) + " is outside 0.." +
                                    std::to_string(kMaxSamples));
    numsPos_ = n;
}

void DrawBeizerLine::Start() { _lineRender = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>()); }

void DrawBeizerLine::Draw() {
    engine::GameObject* startObj = _startPoint.get();
    engine::GameObject* endObj = _endPoint.get();
    if (!startObj || !endObj) return;
    engine::Transform* st = startObj->transform();
    engine::Transform* et = endObj->transform();
    const Vector3 start = st->position(), end = et->position();
    st->LookAt(end);
    et->LookAt(start);
    const Vector3 mid = (start + end) * 0.5f;
    engine::GameObject* center = _centerControl.get();
    // st->up() is read after LookAt, so the bulge follows the new facing. From (0,0,0) to (10,0,0)
    // with up (0,1,0) and addHeight 2, control is (5,7,0).
    const Vector3 control = center ? mid + center->transform()->position()
                                   : mid + st->up() * (Vector3::Distance(start, end) / 2 + addHeight);
    const int n = numsPos_;
    _poss.resize(static_cast<size_t>(n) + 2);
    _poss[0] = start;
    // For n = 4, t runs 0, 0.25, 0.5, 0.75, so the first sample repeats start. For n = 0 the loop,
    // and its division, never run.
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1 - t;
        _poss[static_cast<size_t>(i) + 1] = start * (u * u) + control * (2 * u * t) + end * (t * t);
    }
    _poss[static_cast<size_t>(n) + 1] = end;
    if (engine::LineRenderer* line = _lineRender.get()) line->SetPositions(_poss);
}

}  // namespace vaskor::worldmap
