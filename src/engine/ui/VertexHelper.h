#pragma once
// UI geometry: the vertex list a graphic builds when it is rebuilt, and the
// hooks that let other components rewrite it.
//
// A graphic's mesh is in its local space with the origin at its pivot;
// quads are added as four vertices with the triangles (0, 1, 2) and
// (2, 3, 0). Rebuilding a graphic: clear the helper, OnPopulateMesh, then
// ModifyMesh of every enabled mesh modifier on the object, in component
// order. Graphics marked dirty are rebuilt at the next canvas update (or at
// once with Graphic::Rebuild).

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector4 uv0, uv1, uv2, uv3;
    Vector3 normal;
    Vector4 tangent;
    static UIVertex Simple(Vector3 p, Color32 c, Vector4 uv = {}) {
        UIVertex v;
        v.position = p;
        v.color = c;
        v.uv0 = uv;
        return v;
    }
};

class VertexHelper {
public:
    void Clear() { verts_.clear(); indices_.clear(); }
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddVert(Vector3 position, Color32 color, Vector4 uv0) { verts_.push_back(UIVertex::Simple(position, color, uv0)); }
    // Indices must name vertices already added; others are ignored.
    void AddTriangle(int a, int b, int c);
    // Four vertices and the triangles (0, 1, 2) and (2, 3, 0) over them.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // Clears, then adds three vertices per triangle of the stream.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // One vertex per index: the mesh as a plain triangle list.
    void GetUIVertexStream(std::vector<UIVertex>& out) const;

    void PopulateUIVertex(UIVertex& v, int i) const { v = verts_.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { verts_.at(static_cast<size_t>(i)) = v; }

    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

// Components that rewrite their graphic's mesh after it is built (outlines,
// gradients, shadows).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Components that veto raycast hits on their object and its descendants
// (custom hit shapes).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // eventCamera: the canvas's camera object, nullptr for overlay canvases.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Object* eventCamera) = 0;
};

Color32 ToColor32(Color c);

}  // namespace engine::ui
