#pragma once
// The world-space canvas that floats 3 units in front of the main camera and
// holds layered 3D UI. Layer n is the child "Layer<n>" with a canvas that
// overrides sorting at order n x LayerSortOrderInterval, made on first use.

#include <string_view>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace vaskor::render {

class UI3DRoot : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Core.Runtime.UI3DRoot")
public:
    static constexpr std::string_view LayerName = "Layer";
    static constexpr int LayerSortOrderInterval = 30;
    // World units per canvas unit of the root.
    static constexpr float kRootScale = 0.00185f;
    // Distance of the root in front of the main camera.
    static constexpr float kDistance = 3.0f;

    // The root that started most recently, while it lives.
    static UI3DRoot* Instance() { return sInstance.get(); }

    // Kept for scripts; nothing reads it.
    bool isSyncRotation = true;

    engine::ui::Canvas* canvas() const { return canvas_.get(); }

    // With a canvas and a Main camera: the camera becomes the canvas's event
    // camera, and the root takes its rotation, kDistance in front of it.
    void SyncRotation();
    // Puts the object under the layer's object (local placement reset) on
    // the engine layer "UI3D". None: nothing.
    void Set3DUI(engine::GameObject* go, int layer);
    void Set3DUI(engine::Transform* tf, int layer);
    // Enables or disables the layer's canvas and its ray-cast receiver; a
    // layer object without a canvas stays as it is.
    void ShowLayer(int layer, bool show);
    // Puts ui at the world position, or, with resetLocalPosZ, at that point
    // in its parent's space moved onto the parent's plane (local z 0).
    void SetUIPosition(engine::Transform* ui, float x, float y, float z, bool resetLocalPosZ);
    void SetSyncRotation(bool sync) { isSyncRotation = sync; }

    // The layer's object: the known one, else an existing child "Layer<n>",
    // else a new one.
    engine::GameObject* getLayer(int layer);

protected:
    void Start() override;

private:
    static inline engine::Ref<UI3DRoot> sInstance;
    engine::Ref<engine::ui::Canvas> canvas_;
    std::unordered_map<int, engine::Ref<engine::GameObject>> mUILayers = MakeLayers();
    static std::unordered_map<int, engine::Ref<engine::GameObject>> MakeLayers() {
        std::unordered_map<int, engine::Ref<engine::GameObject>> m;
        m.reserve(10);
        return m;
    }
};

}  // namespace vaskor::render
