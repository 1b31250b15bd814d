#pragma once
// A renderer that leaves a trail of points behind its moving object, as
// data: each frame (after the updates) the object's position becomes a new
// point once it has moved at least minVertexDistance from the newest one;
// a point older than `time` seconds (scaled game time) is dropped. Clear
// forgets every point, so the trail starts again from where the object is.
// Nothing is rasterised.
//
// Template data: {"time": s, "minVertexDistance": d, "emitting": b}.

#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
    ENGINE_CLASS("Engine.TrailRenderer")
public:
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Point i, oldest first (the origin when out of range).
    Vector3 GetPosition(int index) const;
    void Clear();

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double born = 0;
    };
    std::vector<Point> points_;
};

}  // namespace engine
