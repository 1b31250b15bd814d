/*
 * Draws a camera's chosen layers into a depth map just before that camera culls, and hands the map
 * to shaders as a global texture. Awake settles the camera, the map format and the replacement
 * shader, and OnPreCull relies on all three. The map is created on the first draw and kept until
 * ReleaseMap gives it back; an absent map is itself a reason to draw again.
 */
#include "render/DepthRenderer.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "content/ShaderHelper.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/ShaderGlobals.h"

namespace vaskor::render {

int DepthRenderer::DepthMapPropertyId() {
    static const int id = engine::ShaderGlobals::PropertyToID("_CustomDepthMap");
    return id;
}

void DepthRenderer::ApplyTemplateData(const nlohmann::json& fields) {
    if (auto it = fields.find("DepthLayer"); it != fields.end() && it->is_number_integer()) DepthLayer = it->get<int>();
    if (auto it = fields.find("TextureOffset"); it != fields.end() && it->is_number_integer()) {
        // The value is a right shift of the screen size, and shifting by a negative number is
        // undefined. A refused value leaves the earlier one.
        const int v = it->get<int>();
        if (v >= 0 && v < 15) TextureOffset = v;
    }
}

void DepthRenderer::Awake() {
    using engine::ShaderGlobals;
    mCamera = GetComponent<engine::Camera>();
    ShaderGlobals::DisableKeyword(EditorPreviewKeyword);
    if (engine::RenderTexture::SupportsFormat(engine::RenderTextureFormat::Depth)) {
        ShaderGlobals::DisableKeyword(PackedDepthMapKeyword);
        mFormat = engine::RenderTextureFormat::Depth;
    } else {
        mFormat = engine::RenderTextureFormat::ARGB32;
        ShaderGlobals::EnableKeyword(PackedDepthMapKeyword);
    }
    m_DepthShader = content::ShaderHelper::Find(kDepthShaderName);
}

void DepthRenderer::OnPreCull(engine::Camera& camera) {
    engine::Shader* shader = m_DepthShader.get();
    engine::Camera* cam = mCamera.get();
    if (!shader || DepthLayer == 0 || m_Skip || cam != &camera) return;
    const engine::Vector3 pos = cam->transform()->position();
    if (mDepthRenderTexture.get() && !(mLastPos == engine::Vector3::zero()) &&
        (pos - mLastPos).Magnitude() <= std::numeric_limits<float>::denorm_min())
        return;

    // Stays set while the camera renders itself, so an OnPreCull raised by that inner render
    // returns at the top instead of starting another.
    m_Skip = true;
    mLastPos = pos;
    engine::RenderTexture* map = mDepthRenderTexture.get();
    if (!map) {
        engine::RenderTextureDescriptor d;
        // With the default offset of 2, a 1920 x 1080 screen gives a 480 x 270 map.
        d.width = engine::Screen::width() >> TextureOffset;
        d.height = engine::Screen::height() >> TextureOffset;
        d.depthBufferBits = 16;
        d.colorFormat = mFormat;
        d.msaaSamples = 1;
        d.autoGenerateMips = false;
        map = engine::RenderTexture::GetTemporary(d);  // logs a size the screen cannot give
        // No map is stored, so the next call tries again even though mLastPos already holds this
        // position.
        if (!map) {
            m_Skip = false;
            return;
        }
        map->set_name(cam->gameObject()->name() + "_DepthMap");
        mDepthRenderTexture = map;
        engine::ShaderGlobals::SetGlobalTexture(DepthMapPropertyId(), map);
    }
    const int mask = cam->cullingMask();
    mCameraTarget = cam->targetTexture();
    cam->set_cullingMask(DepthLayer);
    cam->set_targetTexture(map);
    cam->RenderWithShader(shader, "RenderType");
    cam->set_targetTexture(mCameraTarget.get());
    cam->set_cullingMask(mask);
    m_Skip = false;
}

void DepthRenderer::ReleaseMap() {
    engine::Camera* cam = mCamera.get();
    engine::RenderTexture* map = mDepthRenderTexture.get();
    // The camera must leave the map before the map is released, as a temporary texture may be
    // handed to another user.
    if (cam && map && cam->targetTexture() == map) cam->set_targetTexture(mCameraTarget.get());
    if (map) engine::RenderTexture::ReleaseTemporary(map);
    mDepthRenderTexture.reset();
}

}  // namespace vaskor::render
