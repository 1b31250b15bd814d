#pragma once
// A graphic that draws an arbitrary mesh scaled to its rectangle (about the
// mesh's own origin, not moved into the rectangle), with an image's sprite,
// preserve-aspect and alpha touch test (sliced borders taken into account).
// Without a sprite it draws the material's main texture on the "UI/Custom"
// shader, else a 1 x 1 texture of (10, 27, 55, 255).

#include "engine/Assets.h"
#include "engine/ui/Graphic.h"

namespace vaskor::ui {

class FakeImage : public engine::ui::MaskableGraphic, public engine::ui::ICanvasRaycastFilter {
    ENGINE_CLASS("Vaskor.FakeImage")
public:
    static constexpr const char* mShader = "UI/Custom";

    engine::Ref<engine::Mesh> m_mesh;
    bool m_PreserveAspect = false;
    float m_EventAlphaThreshold = 1;

    engine::Sprite* sprite() const { return m_Sprite.get(); }
    void set_sprite(engine::Sprite* s);
    engine::Sprite* overrideSprite() const;
    void set_overrideSprite(engine::Sprite* s);
    bool preserveAspect() const { return m_PreserveAspect; }
    void set_preserveAspect(bool v);
    float eventAlphaThreshold() const { return m_EventAlphaThreshold; }
    void set_eventAlphaThreshold(float v) { m_EventAlphaThreshold = v; }

    engine::Object* mainTexture() const override;
    // The process-wide fallback texture, made once.
    static engine::Texture2D* m_defaultTex();
    float pixelsPerUnit() const;

    void SetNativeSize();
    // (min x, min y, max x, max y) of the mesh's vertices; an error and zero
    // without a mesh.
    engine::Vector4 GetMeshDimensions() const;
    void Cull(engine::Rect clipRect, bool validRect);
    void SetClipRect(engine::Rect clipRect, bool validRect);
    engine::Material* GetModifiedMaterial(engine::Material* m) override { return MaskableGraphic::GetModifiedMaterial(m); }
    void RecalculateClipping() {}
    void RecalculateMasking() { SetMaterialDirty(); }
    void SetLayoutHorizontal() { SetMaterialDirty(); }
    void SetLayoutVertical() { SetMaterialDirty(); }
    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() override {}
    // Layout: minimum 0, flexible -1 and priority 0 (the defaults);
    // preferred = the sprite's size / pixelsPerUnit, 0 without a sprite.
    float preferredWidth() const override;
    float preferredHeight() const override;

    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Object* eventCamera) override;
    int materialDirtyCount() const { return materialDirty_; }

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    void SetMaterialDirty() {
        ++materialDirty_;
        UpdateMaterial();
    }
    engine::Ref<engine::Sprite> m_Sprite;
    engine::Ref<engine::Sprite> m_OverrideSprite;
    int materialDirty_ = 0;
    bool warnedFlatMesh_ = false;
};

}  // namespace vaskor::ui
