/*
 * Turns UI graphics into meshes, materials and clip rectangles for their canvas renderers, and
 * answers pointer hits. Changes only mark a graphic and queue it; RebuildDirtyGraphics later
 * empties the queue and calls Rebuild, which runs OnPopulateMesh, then the mesh modifiers, then
 * hands the result to the renderer. Enabled graphics also sit in a second list, which
 * RectMask2D::ClipAll walks to set clipping and culling. Clipping leaves the mesh alone, so a
 * moved mask needs no rebuild. Raycast uses no mesh either: it tests the rect, masks, canvas
 * groups and filters directly.
 */
#include "engine/ui/Graphic.h"

#include "engine/ScratchList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

#include "engine/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UiRegistry.h"

namespace engine::ui {

void Graphic::Awake() { AddRectTransform(gameObject()); }

namespace {
// Raw pointers, valid because OnEnable adds a graphic and OnDisable takes it out again. ClipAll
// uses the entries without a null check, so that pairing must hold.
std::vector<Graphic*>& ActiveGraphics() {
    static std::vector<Graphic*> a;
    return a;
}
}  // namespace

void Graphic::OnEnable() {
    registry::AddGraphic(this);
    ActiveGraphics().push_back(this);
    SetAllDirty();
}

// The layout is marked because a disabled graphic no longer counts as a layout element. A mesh
// still queued is dropped by RebuildDirtyGraphics, which skips inactive graphics.
void Graphic::OnDisable() {
    registry::RemoveGraphic(this);
    std::erase(ActiveGraphics(), this);
    SetLayoutDirty();
}

// ---------------------------------------------------------------- materials

Material* Graphic::defaultGraphicMaterial() {
    // Process-wide built-ins, outside every scene.
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>("UI/Default");
        mat->set_name("Default UI Material");
        return mat;
    }();
    return m.get();
}

Texture2D* Graphic::whiteTexture() {
    // Built at the first call and shared by every graphic without a texture of its own, so a
    // change to it shows in all of them. The static keeps ownership; callers get a plain pointer.
    static const std::shared_ptr<Texture2D> t = [] {
        auto tex = std::make_shared<Texture2D>();
        tex->set_name("UnityWhite");
        tex->width = 4;
        tex->height = 4;
        return tex;
    }();
    return t.get();
}

Material* Graphic::material() const {
    Material* m = material_.get();
    return m ? m : defaultGraphicMaterial();
}

// The mark is enough to deliver the material, since Rebuild passes it on together with the mesh.
// UpdateMaterial does the same at once, without building a mesh.
void Graphic::set_material(Material* m) {
    material_ = Ref<Material>(m);
    SetVerticesDirty();
}

Material* Graphic::materialForRendering() const {
    Material* m = material();
    const GameObject* go = gameObject();
    if (!go) return m;
    // A MaskableGraphic is itself an IMaterialModifier, so the graphic takes its own turn in this
    // chain, at its place among the components. Destroyed or disabled modifiers leave the material
    // as it was.
    for (auto& c : go->components())
        if (auto* mod = dynamic_cast<IMaterialModifier*>(c.get()); mod && !c->IsDestroyed() && c->isEnabledComponent())
            m = mod->GetModifiedMaterial(m);
    return m;
}

Object* Graphic::mainTexture() const { return whiteTexture(); }

Object* Image::mainTexture() const {
    // The handle holds a plain Object, so one that is not a Sprite, or a sprite without a texture,
    // falls through to white.
    if (auto* s = dynamic_cast<const Sprite*>(sprite.get()); s && s->texture.get()) return s->texture.get();
    return whiteTexture();
}

Object* RawImage::mainTexture() const {
    if (Object* t = texture.get()) return t;
    return whiteTexture();
}

// Adds a component although it is const, so a call can lengthen the object's component list.
// ClipAll looks the renderer up with GetComponent instead and so creates none.
CanvasRenderer* Graphic::canvasRenderer() const {
    GameObject* go = gameObject();
    if (!go) return nullptr;
    auto* cr = go->GetComponent<CanvasRenderer>();
    return cr ? cr : go->AddComponent<CanvasRenderer>();
}

void Graphic::UpdateMaterial() {
    if (CanvasRenderer* cr = canvasRenderer()) cr->SetMaterial(materialForRendering(), mainTexture());
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect r = rt->rect();
    Canvas* cv = canvas();
    if (!cv || !cv->pixelPerfect() || cv->renderMode() == RenderMode::WorldSpace) return r;
    // Both corners are snapped and the size is taken from the results, so the size can change too.
    // With one unit per pixel, an edge pair at 10.4 and 20.6 becomes 10 and 21, and the width goes
    // from 10.2 to 11.
    const Vector2 a = PixelAdjustPoint({r.x, r.y});
    const Vector2 b = PixelAdjustPoint({r.xMax(), r.yMax()});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Vector2 Graphic::PixelAdjustPoint(Vector2 local) const {
    Canvas* cv = canvas();
    RectTransform* rt = rectTransform();
    if (!cv || !rt || !cv->pixelPerfect() || cv->renderMode() == RenderMode::WorldSpace) return local;
    // Rounding has to happen in screen space, so the point goes from local to screen, is rounded
    // there and comes back through the same camera. If the way back fails, the point is returned
    // unsnapped.
    const Vector2 s = RectTransformUtility::WorldToScreenPoint(EventCamera(cv), rt->TransformPoint({local.x, local.y, 0}));
    const Vector2 snapped{std::round(s.x), std::round(s.y)};
    Vector2 out;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, snapped, EventCamera(cv), out)) return local;
    return out;
}

// ---------------------------------------------------------------- clipping

void RectMask2D::ClipAll() {
    for (Graphic* g : ActiveGraphics()) {
        auto* m = dynamic_cast<MaskableGraphic*>(g);
        if (!m) continue;
        CanvasRenderer* cr = g->gameObject()->GetComponent<CanvasRenderer>();
        if (!cr) continue;  // nothing built yet: the first rebuild adds it
        Canvas* cv = g->canvas();
        Canvas* root = cv ? cv->rootCanvas() : nullptr;
        bool clipped = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // A rect in root canvas space, from a rect transform's world corners.
        auto inRoot = [root](const RectTransform* rt, float& a0, float& b0, float& a1, float& b1) {
            // Taking the smallest and largest of all four corners gives an upright box, so a
            // rotated rect yields its bounding box and not its exact outline. Without a root
            // canvas the box stays in world space.
            const auto corners = rt->GetWorldCorners();
            const Matrix4x4 toRoot = root ? root->transform()->worldToLocalMatrix() : Matrix4x4::identity();
            for (int i = 0; i < 4; ++i) {
                const Vector3 p = toRoot.MultiplyPoint3x4(corners[static_cast<size_t>(i)]);
                if (i == 0 || p.x < a0) a0 = p.x;
                if (i == 0 || p.y < b0) b0 = p.y;
                if (i == 0 || p.x > a1) a1 = p.x;
                if (i == 0 || p.y > b1) b1 = p.y;
            }
        };
        if (m->maskable) {
            // The walk starts at the graphic's own object, so a mask beside the graphic clips it
            // as well.
            for (const Transform* t = g->transform(); t; t = t->parent()) {
                bool has = false;
                for (auto& c : t->gameObject()->components())
                    if (auto* rm = dynamic_cast<RectMask2D*>(c.get()); rm && rm->isActiveAndEnabled()) has = true;
                if (!has) continue;
                float a0, b0, a1, b1;
                inRoot(GetRectTransform(t->gameObject()), a0, b0, a1, b1);
                if (!clipped) {
                    x0 = a0, y0 = b0, x1 = a1, y1 = b1;
                    clipped = true;
                } else {
                    // Keeps the overlap of the masks met so far. Masks spanning 0 to 100 and 60 to
                    // 200 leave 60 to 100.
                    x0 = std::max(x0, a0), y0 = std::max(y0, b0), x1 = std::min(x1, a1), y1 = std::min(y1, b1);
                }
            }
        }
        if (!clipped) {
            // Resets what an earlier pass may have set, so a graphic that has left its mask is
            // drawn in full again.
            cr->DisableRectClipping();
            cr->cull = false;
            continue;
        }
        // Masks that do not overlap give a right edge below the left one: 0 to 50 and 80 to 120
        // leave x0 = 80 and x1 = 50. Clamping turns that width of -30 into 0, which the cull test
        // below catches.
        const Rect clip{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        cr->EnableRectClipping(clip);
        float g0, h0, g1, h1;
        inRoot(g->rectTransform(), g0, h0, g1, h1);
        // Edges that merely touch count as outside, so a graphic ending exactly where the clip
        // begins is culled.
        cr->cull = clip.width <= 0 || clip.height <= 0 || g1 <= clip.x || g0 >= clip.xMax() || h1 <= clip.y || h0 >= clip.yMax();
    }
}

namespace {
// Holds handles and not raw pointers, because a graphic may be destroyed between being marked and
// the pass that rebuilds it; the pass skips handles that give null.
std::vector<Ref<Graphic>>& DirtyGraphics() {
    static std::vector<Ref<Graphic>> d;
    return d;
}

// Each corner carries the uv of the same corner, so a caller that shortens the quad must shorten
// the uv range by the same share or the texture is squeezed.
void AddQuad(VertexHelper& vh, float x0, float y0, float x1, float y1, Color32 c, Vector4 uv) {
    // uv: (uMin, vMin, uMax, vMax)
    UIVertex q[4] = {UIVertex::Simple({x0, y0, 0}, c, {uv.x, uv.y, 0, 0}), UIVertex::Simple({x0, y1, 0}, c, {uv.x, uv.w, 0, 0}),
                     UIVertex::Simple({x1, y1, 0}, c, {uv.z, uv.w, 0, 0}), UIVertex::Simple({x1, y0, 0}, c, {uv.z, uv.y, 0, 0})};
    vh.AddUIVertexQuad(q);
}
}  // namespace

void Graphic::SetVerticesDirty() {
    ++verticesDirty_;
    // The flag keeps repeated marks from queuing the graphic again, while the counter above still
    // counts each call.
    if (!meshDirty_) {
        meshDirty_ = true;
        DirtyGraphics().emplace_back(this);
    }
    if (dirtyVertices_.GetListenerCount() > 0) dirtyVertices_.Invoke();
}

void Graphic::Rebuild() {
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    if (GameObject* go = gameObject()) {
        // By index over the live list: a modifier may add components (they
        // join this pass), and a rebuild copies no list.
        for (size_t i = 0; i < go->components().size(); ++i) {
            // The copied pointer keeps the component alive during ModifyMesh, even if the modifier
            // changes the list it came from.
            std::shared_ptr<Component> c = go->components()[i];
            if (auto* m = dynamic_cast<IMeshModifier*>(c.get()); m && !c->IsDestroyed() && c->isEnabledComponent()) m->ModifyMesh(mesh_);
        }
    }
    // Cleared only after the modifiers have run, so a mark made while the mesh was being built
    // does not lead to another build. A mark made from here on queues the graphic for the next
    // pass.
    meshDirty_ = false;
    ++rebuilds_;
    if (CanvasRenderer* cr = canvasRenderer()) {
        cr->SetMesh(mesh_);
        cr->SetColor(color_);
        cr->SetMaterial(materialForRendering(), mainTexture());
    }
}

void Graphic::RebuildDirtyGraphics() {
    // The pass walks its own list while rebuilds may mark graphics for the
    // next pass; a lent list keeps a graphic marked every frame from
    // allocating, and a nested pass gets a list of its own.
    ScratchList<Ref<Graphic>> list;
    list->swap(DirtyGraphics());
    for (auto& r : *list) {
        Graphic* g = r.get();
        // A direct Rebuild clears the flag but leaves the queue entry, so a later mark can queue
        // the same graphic twice. The first entry then rebuilds it and the second is skipped here.
        if (!g || !g->meshDirty_) continue;
        if (!g->IsActive()) {
            g->meshDirty_ = false;  // built again when it is next enabled (OnEnable marks it)
            continue;
        }
        g->Rebuild();
    }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    AddQuad(vh, r.x, r.y, r.xMax(), r.yMax(), ToColor32(color_), {0, 0, 1, 1});
}

void BaseMeshEffect::OnEnable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

// The rebuild leaves this effect out, since Rebuild passes over disabled modifiers, and so
// restores the mesh without its changes.
void BaseMeshEffect::OnDisable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Color32 c = ToColor32(color());
    // A full image needs no cropping whatever its method, so the switch below sees only amounts
    // strictly between 0 and 1. At 0 the mesh stays empty.
    if (type_ != Type::Filled || fillAmount_ >= 1) {
        AddQuad(vh, r.x, r.y, r.xMax(), r.yMax(), c, {0, 0, 1, 1});
        return;
    }
    if (fillAmount_ <= 0) return;
    const float f = fillAmount_;
    const bool fromEnd = fillOrigin == 1;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float x0 = r.x, x1 = r.xMax(), u0 = 0, u1 = 1;
            // Position and uv are cut by the same share, so the texture is cropped and not
            // squeezed. For a rect from 0 to 200 and f = 0.25, the left fill spans 0 to 50 with u
            // 0 to 0.25, and the right fill 150 to 200 with u 0.75 to 1.
            if (fromEnd) {
                x0 = r.xMax() - r.width * f;
                u0 = 1 - f;
            } else {
                x1 = r.x + r.width * f;
                u1 = f;
            }
            AddQuad(vh, x0, r.y, x1, r.yMax(), c, {u0, 0, u1, 1});
            break;
        }
        case FillMethod::Vertical: {
            float y0 = r.y, y1 = r.yMax(), v0 = 0, v1 = 1;
            if (fromEnd) {
                y0 = r.yMax() - r.height * f;
                v0 = 1 - f;
            } else {
                y1 = r.y + r.height * f;
                v1 = f;
            }
            AddQuad(vh, r.x, y0, r.xMax(), y1, c, {0, v0, 1, v1});
            break;
        }
        default:
            AddQuad(vh, r.x, r.y, r.xMax(), r.yMax(), c, {0, 0, 1, 1});
            break;
    }
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    AddQuad(vh, r.x, r.y, r.xMax(), r.yMax(), ToColor32(color()), {uvRect.x, uvRect.y, uvRect.xMax(), uvRect.yMax()});
}

void Graphic::set_color(Color c) {
    // Setting the current colour again costs nothing: no mark, no callbacks, no rebuild.
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

Canvas* Graphic::canvas() const { return FindCanvas(gameObject()); }

bool Graphic::Raycast(Vector2 sp) const {
    if (!IsActive() || !raycastTarget) return false;
    RectTransform* rt = rectTransform();
    Canvas* cv = canvas();
    const Camera* eventCam = EventCamera(cv);
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, sp, eventCam)) return false;
    // Each mask is tested in screen space by itself, so this does not depend on the clip
    // rectangles ClipAll last computed.
    if (auto* m = dynamic_cast<const MaskableGraphic*>(this); m && m->maskable && !PassesRectMasks(gameObject(), sp, eventCam))
        return false;
    if (!EvaluateCanvasGroups(gameObject()).blocksRaycasts) return false;
    // The filter interface takes a non-const object, hence the cast.
    Object* cam = const_cast<Camera*>(eventCam);
    for (const Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components()) {
            auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (f && !c->IsDestroyed() && c->isEnabledComponent() && !f->IsRaycastLocationValid(sp, cam)) return false;
        }
    return true;
}

void Graphic::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    Color c = color_;
    // Goes through the setter so that a changed colour marks the mesh; a missing key leaves the
    // current colour.
    if (fields::Read(j, "color", c)) set_color(c);
    fields::Read(j, "raycastTarget", raycastTarget);
    fields::Read(j, "material", materialName);
}

bool PassesRectMasks(const GameObject* go, Vector2 sp, const Camera* cam) {
    // A null object has no masks above it and passes. Otherwise one enabled mask that misses the
    // point is enough to fail.
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (RectMask2D* m : t->gameObject()->GetComponents<RectMask2D>()) {
            if (!m->enabled()) continue;
            RectTransform* rt = GetRectTransform(t->gameObject());
            if (rt && !RectTransformUtility::RectangleContainsScreenPoint(rt, sp, cam)) return false;
        }
    }
    return true;
}

void Image::SetSprite(Object* s, std::string name, Vector2 pixelSize) {
    sprite = Ref<Object>(s);
    // An explicit name wins over the sprite's own. With neither a name nor a sprite the stored
    // name becomes empty.
    spriteName = name.empty() && s ? s->name() : std::move(name);
    spriteSize = pixelSize;
    SetAllDirty();
}

void Image::ApplySerializedFields(const nlohmann::json& j) {
    MaskableGraphic::ApplySerializedFields(j);
    fields::Read(j, "spriteName", spriteName);
    fields::Read(j, "spriteSize", spriteSize);
    Type t = type_;
    // The setters mark the mesh, and set_fillAmount also clamps, so an authored 1.5 is stored as
    // 1. Marking only queues the graphic, so the fields read further down are in place by the next
    // pass.
    if (fields::Read(j, "type", t)) set_type(t);
    fields::Read(j, "fillMethod", fillMethod);
    float f = fillAmount_;
    if (fields::Read(j, "fillAmount", f)) set_fillAmount(f);
    fields::Read(j, "fillOrigin", fillOrigin);
    fields::Read(j, "fillClockwise", fillClockwise);
    fields::Read(j, "fillCenter", fillCenter);
    fields::Read(j, "preserveAspect", preserveAspect);
    fields::Read(j, "pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

void RawImage::ApplySerializedFields(const nlohmann::json& j) {
    MaskableGraphic::ApplySerializedFields(j);
    fields::Read(j, "uvRect", uvRect);
    fields::Read(j, "textureSize", textureSize);
}

}  // namespace engine::ui
