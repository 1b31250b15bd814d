#pragma once
// Stencil masking. A Mask draws its object's graphic into the stencil
// buffer (shown or not, by showMaskGraphic) and every maskable graphic
// below it draws only where the stencil says: both through stencil copies
// of their materials (StencilMaterial), so the masking is visible as
// material values. Raycasts outside a mask's rect miss what is under it.
//
// Stencil values: a mask at depth d (masks above it) writes bit 1 << d
// (comparing Always at depth 0, else Equal to the bits below); a graphic
// under n masks compares Equal to (1 << n) - 1 without writing. The
// material properties are "_Stencil", "_StencilOp", "_StencilComp",
// "_StencilReadMask", "_StencilWriteMask" and "_ColorMask".

#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace engine::ui {

enum class StencilOp { Keep = 0, Zero = 1, Replace = 2 };
enum class CompareFunction { Equal = 3, Always = 8 };
constexpr int kColorWriteAll = 15;

namespace StencilMaterial {
// A stencil copy of `base` with those values, made once per distinct set
// and kept for the process; `base` itself when it is none.
Material* Add(Material* base, int stencilRef, StencilOp op, CompareFunction comp, int colorWriteMask,
              int readMask = 255, int writeMask = 255);
// Copies made so far.
int Count();
}  // namespace StencilMaterial

class Mask : public UIBehaviour, public IMaterialModifier, public ICanvasRaycastFilter {
    ENGINE_CLASS("Engine.UI.Mask")
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void set_showMaskGraphic(bool v);
    Graphic* graphic() const { return GetComponent<Graphic>(); }
    // Enabled, active, with an active graphic.
    bool MaskEnabled() const;

    Material* GetModifiedMaterial(Material* baseMaterial) override;
    bool IsRaycastLocationValid(Vector2 screenPoint, Object* eventCamera) override;

    // Fields: "enabled", "showMaskGraphic".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Marks the graphics below (and its own) for a new material.
    void MarkBelow();
    bool showMaskGraphic_ = true;
};

// Enabled masks on the parents of `t` (up to the root), as MaskableGraphic
// and Mask count them.
int GetStencilDepth(const Transform* t);

}  // namespace engine::ui
