/*
 * Keeps the current colour and the recorded shapes in one static state, which drawing calls append
 * to and DrawSelected fills through the components' callbacks.
 */
#include "engine/Gizmos.h"

#include "engine/GameObject.h"

namespace engine {
namespace {

struct GizmoState {
    Color color{1, 1, 1, 1};
    std::vector<GizmoShape> drawn;
};

GizmoState& State() {
    static GizmoState s;
    return s;
}

}  // namespace

Color Gizmos::color() { return State().color; }
void Gizmos::SetColor(Color c) { State().color = c; }

void Gizmos::DrawWireCube(Vector3 center, Vector3 size) {
    State().drawn.push_back({GizmoShape::Kind::WireCube, center, size, State().color});
}

int Gizmos::DrawSelected(const GameObject* selected) {
    if (!IsAlive(selected)) return 0;
    int drew = 0;
    // A copy: a gizmo callback may add components.
    const auto components = selected->components();
    for (const auto& c : components) {
        // An earlier callback in this pass may have destroyed this one. Components added during
        // the pass are not in the copy, so they first draw on the next pass.
        if (c->IsDestroyed()) continue;
        if (auto* g = dynamic_cast<SelectionGizmo*>(c.get())) {
            g->OnDrawGizmosSelected();
            ++drew;
        }
    }
    return drew;
}

const std::vector<GizmoShape>& Gizmos::Drawn() { return State().drawn; }

void Gizmos::Clear() {
    State().drawn.clear();
    State().color = Color{1, 1, 1, 1};
}

}  // namespace engine
