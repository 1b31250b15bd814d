#pragma once
// A renderer that draws a polyline through its points, as data: the points
// (in world space unless useWorldSpace is off), the width along the line,
// the colours at both ends, the material (the renderer's first one) and how
// the line turns to face the viewer. Nothing is rasterised.

#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineAlignment { View = 0, TransformZ = 1 };
// How the texture runs along the line: once over its length, or repeated
// once per world unit of width (kept as data).
enum class LineTextureMode { Stretch = 0, Tile = 1, DistributePerSegment = 2, RepeatPerSegment = 3 };

class LineRenderer : public Renderer {
    ENGINE_CLASS("Engine.LineRenderer")
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; a negative count reads as 0.
    void set_positionCount(int n);
    // Out-of-range indices are ignored (set) or read as the origin (get).
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    // Sets the count to the number of points given and copies them; keeps
    // its storage when the count does not grow.
    void SetPositions(std::span<const Vector3> points);
    std::span<const Vector3> positions() const { return positions_; }

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    bool useWorldSpace = true;
    bool loop = false;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
