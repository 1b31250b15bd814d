#pragma once
// Editor gizmos: the shapes an editor view draws over the scene for the
// selected object. Nothing is drawn here; each call is recorded with the
// colour current at the time, so an editor view (or a test) can read back
// what was asked for. The record grows until Clear, which an editor view
// calls before it repaints. Main thread only.

#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

struct GizmoShape {
    enum class Kind { WireCube };
    Kind kind = Kind::WireCube;
    Vector3 center;
    Vector3 size;
    Color color;
};

// A component that draws gizmos while its object is selected.
class SelectionGizmo {
public:
    virtual ~SelectionGizmo() = default;
    virtual void OnDrawGizmosSelected() = 0;
};

struct Gizmos {
    // Colour of the shapes drawn from now on (white at start and after Clear).
    static Color color();
    static void SetColor(Color c);
    static void DrawWireCube(Vector3 center, Vector3 size);

    // The editor view's selection pass: every live component of `selected`
    // that draws selection gizmos does so, in component order. Answers how
    // many components drew.
    static int DrawSelected(const GameObject* selected);

    static const std::vector<GizmoShape>& Drawn();
    static void Clear();
};

}  // namespace engine
