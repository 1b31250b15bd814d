/*
 * Copies a mesh into UI vertices, either straight to the canvas renderer found in Awake (SetMesh)
 * or as a list for the caller (ConvertMesh). Disabling clears what is shown and enabling does not
 * bring it back, so SetMesh has to be called again.
 */
#include "ui/graphics/UIMeshRenderer.h"

#include "core/Logman.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasRenderer.h"

namespace vaskor::ui {

void UIMeshRenderer::Awake() {
    canvasRenderer_ = engine::Ref<engine::ui::CanvasRenderer>(GetComponent<engine::ui::CanvasRenderer>());
}

void UIMeshRenderer::OnDisable() {
    if (auto* cr = canvasRenderer_.get()) cr->Clear();
}

void UIMeshRenderer::SetMesh() {
    auto* cr = canvasRenderer_.get();
    // Cleared before the checks, so a failed call leaves no earlier mesh on screen.
    if (cr) cr->Clear();
    const engine::Mesh* m = mesh.get();
    if (!m) {
        core::Logman::LogWarning("Mesh is null.");
        return;
    }
    if (!material) {
        core::Logman::LogWarning("Material is null.");
        return;
    }
    if (!cr) return;
    shown_.Clear();
    const engine::Color32 white{255, 255, 255, 255};
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        // Vertices beyond the end of the uv array get (0, 0).
        const engine::Vector2 uv = i < m->uv.size() ? m->uv[i] : engine::Vector2{};
        shown_.AddVert(m->vertices[i], white, {uv.x, uv.y, 0, 0});
    }
    // Comparing i + 2 drops an incomplete last triple and also holds for an empty list.
    for (size_t i = 0; i + 2 < m->triangles.size(); i += 3)
        shown_.AddTriangle(m->triangles[i], m->triangles[i + 1], m->triangles[i + 2]);
    cr->SetMaterial(material.get(), mainTexture.get());
    cr->SetMesh(shown_);
    cr->cull = false;
    cr->DisableRectClipping();
}

std::vector<engine::ui::UIVertex> UIMeshRenderer::ConvertMesh() const {
    std::vector<engine::ui::UIVertex> out;
    const engine::Mesh* m = mesh.get();
    if (!m) return out;
    const engine::Vector3 centre = m->bounds().center;
    const auto& t = m->triangles;
    out.reserve(t.size() / 3 * 4);
    auto vertex = [&](int i) {
        engine::ui::UIVertex v{};
        // A negative index becomes a huge size_t and fails the bounds checks, which leaves the
        // vertex at its defaults.
        const size_t k = static_cast<size_t>(i);
        if (k < m->vertices.size()) v.position = (m->vertices[k] - centre) * scale;
        if (k < m->normals.size()) v.normal = m->normals[k];
        if (k < m->uv.size()) v.uv0 = {m->uv[k].x, m->uv[k].y, 0, 0};
        return v;
    };
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        out.push_back(vertex(t[i]));
        out.push_back(vertex(t[i]));
        out.push_back(vertex(t[i + 1]));
        out.push_back(vertex(t[i + 2]));
    }
    return out;
}

}  // namespace vaskor::ui
