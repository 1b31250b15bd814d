#pragma once
// A planar mirror on a renderer: whenever a camera is about to draw the
// object, the scene as seen in the mirror plane is rendered from a hidden
// reflection camera into a square texture, which every material of the
// object that has "_Ref" samples. Not a quality unit: it reflects for every
// camera that sees it, at a fixed size (`m_TextureSize`, re-made at the next
// render when changed).
//
// One reflection at a time across all mirrors: a mirror seen inside another
// mirror's reflection is not rendered again (two facing mirrors each show
// the other without its reflection). The built-in water layer (4) is never
// reflected. Reflections render without per-pixel lights unless
// `m_DisablePixelLights` is off.
//
// One texture per mirror ("__MirrorReflection" + id) and one reflection
// camera per mirror and rendering camera ("RerIZ_Mirror Refl Camera id" + id
// + " for " + camera id), until the mirror is disabled; those of cameras
// that are gone are dropped at the next render.
//
// Authored fields: {"m_DisablePixelLights": <bool>, "m_TextureSize": <int>,
// "m_ClipPlaneOffset": <float>, "m_IsFlatMirror": <bool>,
// "m_ReflectLayers": <mask>}. Main thread only.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererCallbacks.h"

namespace vaskor::render {

class RerIZ_Mirror : public engine::MonoBehaviour, public engine::IRendererCallbacks {
    ENGINE_CLASS("RerIZ_Mirror")
public:
    static constexpr int kWaterLayer = 4;

    bool m_DisablePixelLights = true;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    bool m_IsFlatMirror = true;
    int m_ReflectLayers = -1;

    // A mirror reflection is being rendered (shared by every mirror).
    static bool InsideRendering() { return s_InsideRendering; }

    void OnWillRenderObject(engine::Camera& camera) override;
    void ApplyTemplateData(const nlohmann::json& fields) override;

    engine::RenderTexture* ReflectionTexture() const { return m_ReflectionTexture.get(); }
    engine::Camera* ReflectionCameraOf(const engine::Camera* camera) const;
    size_t ReflectionCameraCount() const { return m_ReflectionCameras.size(); }

protected:
    void OnDisable() override;

private:
    struct Entry {
        engine::Ref<engine::Camera> camera;
        engine::Ref<engine::Camera> reflection;
    };
    void RenderReflection(engine::Renderer& renderer, engine::Camera& camera);
    // False when the texture cannot be made.
    bool CreateMirrorObjects(engine::Camera& camera, engine::Camera*& reflection);

    std::vector<Entry> m_ReflectionCameras;
    engine::Ref<engine::RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    static inline bool s_InsideRendering = false;
};

}  // namespace vaskor::render
