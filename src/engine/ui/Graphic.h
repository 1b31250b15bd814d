#pragma once
// Graphics: what a canvas draws and what pointer raycasts hit. Nothing is
// drawn here; a graphic keeps its colour, its raycast switch and counts the
// times it was marked for a new mesh, so callers can see that it would redraw.

#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
class Camera;
class Material;
class Texture2D;
}

namespace engine::ui {

class Canvas;
class CanvasRenderer;

// A component that changes the material a graphic on its object renders
// with (masks, effects). Graphic::materialForRendering runs them all, in
// component order, each on the previous one's result.
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual Material* GetModifiedMaterial(Material* baseMaterial) = 0;
};

class Graphic : public UIBehaviour, public ILayoutElement {
public:
    static constexpr std::string_view kClassName = "Engine.UI.Graphic";
    std::string_view ClassName() const override { return kClassName; }

    Color color() const { return color_; }
    void set_color(Color c);
    bool raycastTarget = true;
    std::string materialName;  // of an authored material; see material()

    // The material set by code, else the default UI material ("UI/Default").
    Material* material() const;
    void set_material(Material* m);
    static Material* defaultGraphicMaterial();
    // The material after every material modifier on the object.
    Material* materialForRendering() const;
    // The texture drawn: a built-in white texture unless the graphic kind
    // has one of its own (an image's sprite texture, a raw image's texture).
    virtual Object* mainTexture() const;
    static Texture2D* whiteTexture();
    // The object's canvas renderer (added at the first use).
    CanvasRenderer* canvasRenderer() const;

    // The rect, with its corners on whole screen pixels when the canvas is
    // pixel perfect.
    Rect GetPixelAdjustedRect() const;
    Vector2 PixelAdjustPoint(Vector2 local) const;

    // The nearest enabled canvas on this object or above it.
    Canvas* canvas() const;

    // Whether a screen point (overlay pixels) hits this graphic: active,
    // raycastTarget, inside its rect, (for maskable graphics) not outside an
    // enclosing RectMask2D, not
    // below a canvas group that blocks raycasts off, and accepted by every
    // enabled raycast filter on the object and above it.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Marks the mesh for a rebuild at the next canvas update; every call
    // (dirty already or not) runs the dirty-vertices callbacks.
    void SetVerticesDirty();
    ListenerId RegisterDirtyVerticesCallback(std::function<void()> fn) { return dirtyVertices_.AddListener(std::move(fn)); }
    void UnregisterDirtyVerticesCallback(ListenerId id) { dirtyVertices_.RemoveListener(id); }
    void SetLayoutDirty();
    void SetAllDirty() { SetVerticesDirty(); SetLayoutDirty(); }
    int verticesDirtyCount() const { return verticesDirty_; }
    bool meshDirty() const { return meshDirty_; }

    // Builds the mesh now (see VertexHelper.h), hands the mesh, the
    // material for rendering and the main texture to the canvas renderer and
    // clears the dirty mark.
    void Rebuild();
    // Hands the current material and texture to the canvas renderer.
    void UpdateMaterial();
    // The mesh of the last rebuild.
    const VertexHelper& mesh() const { return mesh_; }
    int rebuildCount() const { return rebuilds_; }
    // Rebuilds every graphic marked dirty; run by the canvas update.
    static void RebuildDirtyGraphics();

    // Fields: "enabled", "color", "raycastTarget", "material".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The graphic's own geometry: by default its rect as one quad (corners
    // bottom-left, top-left, top-right, bottom-right; uv 0..1) in its colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    Color color_ = Color::white();
    Ref<Material> material_;
    int verticesDirty_ = 0;
    bool meshDirty_ = false;
    int rebuilds_ = 0;
    VertexHelper mesh_;
    UIEvent<> dirtyVertices_;
};

// Base of mesh effects: a behaviour next to a graphic that rewrites its mesh;
// enabling or disabling it marks the graphic dirty.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    static constexpr std::string_view kClassName = "Engine.UI.BaseMeshEffect";
    std::string_view ClassName() const override { return kClassName; }
    Graphic* graphic() const { return GetComponent<Graphic>(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A graphic that masks clip: RectMask2D above it clips its raycast hits and
// its drawing, and stencil masks above it mask its material, while
// `maskable` is set (the engine's image, raw image and text are of this
// kind).
class MaskableGraphic : public Graphic, public IMaterialModifier {
public:
    static constexpr std::string_view kClassName = "Engine.UI.MaskableGraphic";
    std::string_view ClassName() const override { return kClassName; }
    bool maskable = true;

    // Under stencil masks (and not a mask's own graphic): a stencil copy of
    // the material that draws only inside them.
    Material* GetModifiedMaterial(Material* baseMaterial) override;

    // Fields: Graphic's and "maskable".
    void ApplySerializedFields(const nlohmann::json& j) override {
        Graphic::ApplySerializedFields(j);
        fields::Read(j, "maskable", maskable);
    }
};

class Image : public MaskableGraphic {
    ENGINE_CLASS("Engine.UI.Image")
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    // The sprite as an engine object handle and/or a name (a sprite asset
    // from a bundle, or only its name when content is not loaded); its pixel
    // size gives the image's preferred size.
    Ref<Object> sprite;
    std::string spriteName;
    Vector2 spriteSize;
    void SetSprite(Object* s, std::string name = {}, Vector2 pixelSize = {});

    Type type() const { return type_; }
    void set_type(Type t) { type_ = t; SetVerticesDirty(); }
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float f) { fillAmount_ = Clamp01(f); SetVerticesDirty(); }
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    float preferredWidth() const override { return spriteSize.x; }
    float preferredHeight() const override { return spriteSize.y; }
    // The sprite's texture, else the white texture.
    Object* mainTexture() const override;

    // Fields: Graphic's and "spriteName", "spriteSize", "type", "fillMethod",
    // "fillAmount", "fillOrigin", "fillClockwise", "fillCenter",
    // "preserveAspect", "pixelsPerUnitMultiplier".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    // Simple, sliced and tiled images build their rect. Filled images with a
    // horizontal or vertical method build the filled part (from the left or
    // bottom with fillOrigin 0, from the right or top with 1); radial
    // methods build the rect while any of it is filled (the headless engine
    // has no use for the wedge shape).
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Type type_ = Type::Simple;
    float fillAmount_ = 1;
};

class RawImage : public MaskableGraphic {
    ENGINE_CLASS("Engine.UI.RawImage")
public:
    // Any texture object (a loaded texture or a render target).
    Ref<Object> texture;
    Vector2 textureSize;  // pixels; the preferred size
    Rect uvRect{0, 0, 1, 1};
    void SetTexture(Object* t, Vector2 pixelSize = {}) { texture = Ref<Object>(t); textureSize = pixelSize; SetAllDirty(); }

    float preferredWidth() const override { return textureSize.x; }
    float preferredHeight() const override { return textureSize.y; }
    // The texture, else the white texture.
    Object* mainTexture() const override;

    // Fields: Graphic's and "uvRect", "textureSize".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;  // the rect with uvRect's corners as uv
};

// Clips its descendants to its rect: raycasts outside it miss them, and
// each canvas update gives every maskable graphic below it the clip
// rectangle (the overlap of all rect masks above it, in root canvas space)
// and culls those wholly outside it.
class RectMask2D : public UIBehaviour {
    ENGINE_CLASS("Engine.UI.RectMask2D")
public:
    // Sets the clipping of every active graphic; run by the canvas update.
    static void ClipAll();
};

// False when an enabled RectMask2D on the object or above it does not
// contain the screen point (seen through `cam`; none for overlay canvases).
bool PassesRectMasks(const GameObject* go, Vector2 screenPoint, const Camera* cam = nullptr);

}  // namespace engine::ui
