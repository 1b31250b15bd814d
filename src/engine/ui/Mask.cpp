/*
 * Clipping works by handing each graphic a cached stencil copy of its material in place of its
 * own. Mask and MaskableGraphic both count the enabled masks above them with GetStencilDepth and
 * turn that count into stencil bits, so the numbers they compute must keep matching. The count
 * follows the parent chain, so enabling or disabling a mask marks the graphics in its whole
 * subtree dirty.
 */
#include "engine/ui/Mask.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace StencilMaterial {

namespace {
using Key = std::tuple<const Material*, int, int, int, int, int, int>;
// Nothing here erases an entry, and the map's shared_ptr is what keeps the raw pointers returned
// by Add valid.
std::map<Key, std::shared_ptr<Material>>& Cache() {
    static std::map<Key, std::shared_ptr<Material>> c;
    return c;
}
}  // namespace

Material* Add(Material* base, int stencilRef, StencilOp op, CompareFunction comp, int colorWriteMask, int readMask,
              int writeMask) {
    if (!base) return nullptr;
    const Key key{base, stencilRef, static_cast<int>(op), static_cast<int>(comp), colorWriteMask, readMask, writeMask};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    auto m = std::make_shared<Material>(base->shaderName());
    m->set_name("Stencil Id:" + std::to_string(stencilRef) + ", Op:" + std::to_string(static_cast<int>(op)) +
                ", Comp:" + std::to_string(static_cast<int>(comp)) + " (" + base->name() + ")");
    m->renderQueue = base->renderQueue;
    m->SetInt("_Stencil", stencilRef);
    m->SetInt("_StencilOp", static_cast<int>(op));
    m->SetInt("_StencilComp", static_cast<int>(comp));
    m->SetInt("_StencilReadMask", readMask);
    m->SetInt("_StencilWriteMask", writeMask);
    m->SetInt("_ColorMask", colorWriteMask);
    // Taken before the move, which leaves m empty.
    Material* raw = m.get();
    cache.emplace(key, std::move(m));
    return raw;
}

int Count() { return static_cast<int>(Cache().size()); }

}  // namespace StencilMaterial

// The walk starts at the parent, so a mask on t itself is not counted; a null t gives 0.
int GetStencilDepth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
        for (auto& c : p->gameObject()->components())
            if (auto* m = dynamic_cast<Mask*>(c.get()); m && !c->IsDestroyed() && m->MaskEnabled()) {
                ++depth;
                // An object adds one level at most, however many masks it carries.
                break;
            }
    }
    return depth;
}

bool Mask::MaskEnabled() const {
    if (!IsActive()) return false;
    Graphic* g = graphic();
    return g && g->IsActive();
}

void Mask::set_showMaskGraphic(bool v) {
    if (v == showMaskGraphic_) return;
    showMaskGraphic_ = v;
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

Material* Mask::GetModifiedMaterial(Material* base) {
    if (!MaskEnabled()) return base;
    const int depth = GetStencilDepth(transform());
    if (depth >= 8) {
        Debug::LogWarning("Attempting to use a stencil mask with depth > 8");
        return base;
    }
    const int bit = 1 << depth;
    // A colour mask of 0 hides the graphic while its stencil write still happens.
    const int colorMask = showMaskGraphic_ ? kColorWriteAll : 0;
    if (bit == 1) return StencilMaterial::Add(base, 1, StencilOp::Replace, CompareFunction::Always, colorMask);
    // At depth 2, bit is 4: the reference is 7, the read mask 3 and the write mask 7. Pixels
    // holding 3 in the low bits pass and become 7.
    return StencilMaterial::Add(base, bit | (bit - 1), StencilOp::Replace, CompareFunction::Equal, colorMask, bit - 1,
                                bit | (bit - 1));
}

bool Mask::IsRaycastLocationValid(Vector2 sp, Object* eventCamera) {
    // This tests IsActive, not MaskEnabled, so a mask without an active graphic still limits
    // raycasts.
    if (!IsActive()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, dynamic_cast<Camera*>(eventCamera));
}

void Mask::MarkBelow() {
    std::vector<Transform*> stack{transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (Graphic* g : t->gameObject()->GetComponents<Graphic>()) g->SetVerticesDirty();
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

void Mask::OnEnable() { MarkBelow(); }
void Mask::OnDisable() { MarkBelow(); }

void Mask::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    // Read into a copy so the setter sees the change and marks the graphic.
    bool v = showMaskGraphic_;
    if (fields::Read(j, "showMaskGraphic", v)) set_showMaskGraphic(v);
}

Material* MaskableGraphic::GetModifiedMaterial(Material* base) {
    if (!maskable) return base;
    if (auto* own = GetComponent<Mask>(); own && own->MaskEnabled()) return base;  // a mask's own graphic
    const int depth = GetStencilDepth(transform());
    if (depth <= 0) return base;
    // Under 3 masks this is 7. Masks at depth 8 and deeper write no bit, so the count stops at 8,
    // giving 255.
    const int bits = (1 << std::min(depth, 8)) - 1;
    return StencilMaterial::Add(base, bits, StencilOp::Keep, CompareFunction::Equal, kColorWriteAll, bits, 0);
}

}  // namespace engine::ui
