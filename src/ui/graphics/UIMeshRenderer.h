#pragma once
// Shows a mesh through the UI canvas renderer on its object, as it is
// (no layout, no culling, no rectangle clipping).

#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/VertexHelper.h"

namespace vaskor::ui {

class UIMeshRenderer : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.UIMeshRenderer")
public:
    engine::Ref<engine::Mesh> mesh;
    engine::Ref<engine::Material> material;
    engine::Ref<engine::Texture2D> mainTexture;
    float scale = 1;
    bool Skinned = false;
    engine::Ref<engine::Mesh> newmesh;

    // Clears the canvas renderer, then hands it the texture, material and
    // mesh; a warning and nothing drawn without a mesh or a material.
    void SetMesh();
    // The mesh as UI vertices: per triangle (a, b, c) the four vertices
    // a, a, b, c, centred on the mesh bounds and scaled by `scale`.
    std::vector<engine::ui::UIVertex> ConvertMesh() const;
    engine::ui::CanvasRenderer* canvasRenderer() const { return canvasRenderer_.get(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::CanvasRenderer> canvasRenderer_;
    engine::ui::VertexHelper shown_;
};

}  // namespace vaskor::ui
