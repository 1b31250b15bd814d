#pragma once
// What a canvas would draw for one graphic: the mesh, material and texture
// of the graphic's last rebuild, its colour, whether it is culled and the
// clip rectangle (in its root canvas's space) a RectMask2D gave it. Graphics
// fill it on every rebuild and every canvas update sets the clipping; code
// may also set or clear it directly.

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/ui/VertexHelper.h"

namespace engine::ui {

class CanvasRenderer : public Component {
    ENGINE_CLASS("Engine.CanvasRenderer")
public:
    void SetMesh(const VertexHelper& mesh) {
        mesh_ = mesh;
        hasMesh_ = true;
    }
    const VertexHelper& mesh() const { return mesh_; }
    bool hasMesh() const { return hasMesh_; }

    void SetMaterial(Material* material, Object* texture) {
        material_ = Ref<Material>(material);
        texture_ = Ref<Object>(texture);
    }
    Material* GetMaterial() const { return material_.get(); }
    void SetTexture(Object* texture) { texture_ = Ref<Object>(texture); }
    Object* texture() const { return texture_.get(); }

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    bool cull = false;
    void EnableRectClipping(Rect r) {
        clipRect_ = r;
        hasClipping_ = true;
    }
    void DisableRectClipping() { hasClipping_ = false; }
    bool hasRectClipping() const { return hasClipping_; }
    Rect clipRect() const { return clipRect_; }

    // Forgets the mesh, the material and the texture.
    void Clear() {
        mesh_.Clear();
        hasMesh_ = false;
        material_ = {};
        texture_ = {};
    }

private:
    VertexHelper mesh_;
    bool hasMesh_ = false;
    Ref<Material> material_;
    Ref<Object> texture_;
    Color color_ = Color::white();
    Rect clipRect_;
    bool hasClipping_ = false;
};

}  // namespace engine::ui
