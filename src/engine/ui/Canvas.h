#pragma once
// Canvases, the canvas scaler and canvas groups.
//
// A root canvas (no enabled canvas above it) in a screen-space mode drives
// its own rect transform to cover the screen: anchors and pivot at the
// centre, size = screen size / scaleFactor, local scale = scaleFactor and its
// position at the screen centre, so world units on it are screen pixels.
// That happens when the canvas is enabled, when its scaler applies, and in
// Canvas::ForceUpdateCanvases, which also runs pending layout rebuilds; the engine runs it once per frame from the canvases' late update,
// and raycasts run it before they look.
//
// Screen-space camera canvases are laid out like overlay ones: the headless
// engine has no cameras to project with. World-space canvases keep their own
// transform and are not hit by screen raycasts.

#include <string>
#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
namespace AdditionalCanvasShaderChannels {
constexpr int None = 0, TexCoord1 = 1, TexCoord2 = 2, TexCoord3 = 4, Normal = 8, Tangent = 16;
}

// The ordered sorting layers; a later layer draws over an earlier one.
// "Default" is always there. Unknown names sort as "Default".
class SortingLayers {
public:
    static void Set(std::vector<std::string> namesInOrder);  // "Default" is added first when missing
    static const std::vector<std::string>& Names();
    static int ValueOf(const std::string& name);  // index in Names(), 0 when unknown
};

class Canvas : public UIBehaviour {
    ENGINE_CLASS("Engine.Canvas")
public:
    RenderMode renderMode() const { return renderMode_; }
    void set_renderMode(RenderMode m) { renderMode_ = m; }
    // The canvas's own sorting values, as set. A nested canvas draws with
    // the canvas above it unless it overrides sorting: the effective values
    // are its own when it is a root canvas or overrides, else those of the
    // nearest enabled canvas above it that decides.
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int o) { sortingOrder_ = o; }
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool o) { overrideSorting_ = o; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void set_sortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }
    int effectiveSortingOrder() const;
    std::string effectiveSortingLayerName() const;
    int effectiveSortingLayerValue() const { return SortingLayers::ValueOf(effectiveSortingLayerName()); }
    float planeDistance() const { return planeDistance_; }
    void set_planeDistance(float d) { planeDistance_ = d; }
    // The camera of a screen-space camera canvas, held as any engine object
    // (the headless engine has no camera class of its own).
    Ref<Object> worldCamera;

    // Graphics of a pixel-perfect canvas put their rect corners on whole
    // pixels (Graphic::GetPixelAdjustedRect).
    bool pixelPerfect() const;
    void set_pixelPerfect(bool v) { pixelPerfect_ = v; }
    // Vertex channels beyond position, colour and uv0 that the canvas's
    // meshes carry (flags of AdditionalCanvasShaderChannels); the root's
    // decides for nested canvases.
    int additionalShaderChannels = 0;

    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float f) { scaleFactor_ = f > 0 ? f : scaleFactor_; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void set_referencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    bool isRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas* rootCanvas() const;
    // The nearest enabled canvas above this one's object, or nullptr.
    Canvas* ParentCanvas() const;
    // Order in which root canvases were enabled; later ones draw on top
    // when nothing else decides.
    uint64_t renderOrder() const { return renderOrder_; }

    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& Active();
    // Applies canvas scalers, drives root canvases to the screen, runs
    // pending layout rebuilds and the update registry's layout queue, sets
    // the rect-mask clipping, rebuilds dirty graphics' meshes, runs the
    // registry's graphic queue (CanvasUpdateRegistry.h). Then raises
    // willRenderCanvases.
    static void ForceUpdateCanvases();
    static UIEvent<>& willRenderCanvases();

    // Fields: "renderMode", "sortingOrder", "overrideSorting",
    // "sortingLayerName", "planeDistance", "scaleFactor", "referencePixelsPerUnit",
    // "pixelPerfect", "additionalShaderChannels".
    void ApplySerializedFields(const nlohmann::json& j) override;

    // Drives this root canvas's rect to the screen (see the header comment).
    void DriveRootRect();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    float planeDistance_ = 100;
    bool pixelPerfect_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    uint64_t renderOrder_ = 0;
};

// The nearest enabled canvas on the object or above it, or nullptr.
Canvas* FindCanvas(const GameObject* go);

class CanvasScaler : public UIBehaviour {
    ENGINE_CLASS("Engine.UI.CanvasScaler")
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                    // ConstantPixelSize
    Vector2 referenceResolution{800, 600};    // ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;             // 0 width, 1 height, between: log-blend
    Unit physicalUnit = Unit::Points;         // ConstantPhysicalSize
    float fallbackScreenDPI = 96;
    float referencePixelsPerUnit = 100;

    // The factor for a screen of that size and density:
    //   ConstantPixelSize    scaleFactor
    //   ScaleWithScreenSize  Match: 2^lerp(log2(w/refW), log2(h/refH), match)
    //                        Expand: min(w/refW, h/refH); Shrink: max(...)
    //   ConstantPhysicalSize dpi (fallback when 0) / units per inch of physicalUnit
    float ComputeScaleFactor(int screenWidth, int screenHeight, float dpi) const;
    // Applies the factor for the current screen to the canvas on this object
    // when it is a root canvas (a scaler on a nested canvas does nothing).
    void Handle();

    // Fields: "uiScaleMode", "scaleFactor", "referenceResolution",
    // "screenMatchMode", "matchWidthOrHeight", "physicalUnit",
    // "fallbackScreenDPI", "referencePixelsPerUnit".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void OnEnable() override { Handle(); }
    void Update() override { Handle(); }
};

// Alpha, interactability and raycast blocking of a subtree. Groups multiply
// down the hierarchy until a group that ignores its parent groups.
class CanvasGroup : public UIBehaviour {
    ENGINE_CLASS("Engine.CanvasGroup")
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
    void ApplySerializedFields(const nlohmann::json& j) override;
};

// What the enabled canvas groups on the object and above it allow.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState EvaluateCanvasGroups(const GameObject* go);

}  // namespace engine::ui
