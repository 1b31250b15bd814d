/*
 * Draws the casting layers from the light's direction into a texture with a replacement shader,
 * and a projector lays that texture back over the ground. The quality level switches the unit on
 * or off: enabling runs SetUp, disabling runs Clear, and LateUpdate calls Follow to fit the frame
 * to the visible ground. SetUp builds the texture, camera, material and projector in that order,
 * since each uses earlier ones, and keeps those that still fit.
 */
#include "render/ProjectionShadow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/ShaderHelper.h"
#include "engine/Assets.h"
#include "engine/ComponentFactory.h"
#include "render/cameras/CameraManager.h"

namespace vaskor::render {

namespace {
int ColorId() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}
int MainTexId() {
    static const int id = engine::Shader::PropertyToID("_MainTex");
    return id;
}
// Below this the visible ground has no extent to frame.
constexpr float kMinFrameHeight = 1e-4f;
}  // namespace

// 0 means no shadow; SetUp takes it as a reason to switch the unit off.
int ProjectionShadow::TextureSize(int32_t level) {
    if (level <= 0) return 0;
    // The feature has levels up to 3; every level above 2 keeps the largest size.
    return level == 1 ? 1024 : 2048;
}

engine::RenderTextureFormat ProjectionShadow::TextureFormat() {
    using engine::RenderTextureFormat;
    // The first supported format wins, smallest first: at 2048 x 2048, R8 takes 4 MiB where either
    // 16-bit format takes 8.
    for (RenderTextureFormat f : {RenderTextureFormat::R8, RenderTextureFormat::RGB565, RenderTextureFormat::ARGB4444})
        if (engine::RenderTexture::SupportsFormat(f)) return f;
    return RenderTextureFormat::Default;
}

void ProjectionShadow::ApplyTemplateData(const nlohmann::json& fields) {
    if (auto it = fields.find("ProjectionLayer"); it != fields.end() && it->is_number_integer())
        ProjectionLayer = it->get<int32_t>();
    if (auto it = fields.find("IgnoreLayers"); it != fields.end() && it->is_number_integer())
        IgnoreLayers = it->get<int32_t>();
    if (auto it = fields.find("ShadowColor"); it != fields.end() && it->is_array() && it->size() == 4) {
        // All four values are checked before one is read, because get<float> throws on a string. A
        // colour with a wrong entry or length is ignored as a whole.
        bool numbers = std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) { return v.is_number(); });
        if (numbers)
            ShadowColor = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    }
}

void ProjectionShadow::set_QualityLevel(int32_t level) {
    // The level is passed on first because SetUp, which enabling may run below, reads it through
    // QualityLevel().
    QualityFeatureUnitBase::set_QualityLevel(level);
    mDirty = true;
    set_enabled(level > 0);
    // Enabling ran the set-up; a level change while already on rebuilds here.
    if (enabled() && mDirty) SetUp();
    else mDirty = false;
}

void ProjectionShadow::OnEnable() { SetUp(); }

void ProjectionShadow::OnDisable() { Clear(); }

void ProjectionShadow::SetUp() {
    if (!m_ReplaceShader) m_ReplaceShader = engine::Ref<engine::Shader>(content::ShaderHelper::Find(ReplaceShaderName));
    if (!m_ProjectorShader)
        m_ProjectorShader = engine::Ref<engine::Shader>(content::ShaderHelper::Find(ProjectorShaderName));
    engine::Light* light = MainLight.get();
    const int size = TextureSize(QualityLevel());
    // Both shaders, a light and a size above 0 are required, and without them the unit turns
    // itself off. MainLight therefore has to be set before the unit is enabled. Shaders not found
    // are looked up again at the next SetUp.
    if (!m_ReplaceShader || !m_ProjectorShader || !light || size <= 0) {
        set_enabled(false);
        return;
    }

    // Texture.
    engine::RenderTexture* rt = mProjectionRT.get();
    // Only a change of size replaces the texture: level 1 to 2 goes from 1024 to 2048, while 2 to
    // 3 keeps it. The camera lets go of the old texture before it is destroyed.
    if (rt && rt->width() != size) {
        if (engine::Camera* c = mProjectionCamera.get()) c->set_targetTexture(nullptr);
        engine::Object::DestroyImmediate(rt);
        rt = nullptr;
    }
    if (!rt) {
        rt = engine::RenderTexture::New(size, size, 0, TextureFormat(), engine::RenderTextureReadWrite::Default);
        if (!rt) {
            set_enabled(false);
            return;
        }
        rt->set_name("Projector Shadowmap");
        rt->set_antiAliasing(1);
        rt->set_useMipMap(false);
        rt->Create();
        rt->set_wrapMode(engine::TextureWrapMode::Repeat);
        rt->set_hideFlags(engine::HideFlags::HideAndDontSave);
        mProjectionRT = engine::Ref<engine::RenderTexture>(rt);
    }

    // Camera.
    engine::Camera* camera = mProjectionCamera.get();
    // The shader, layers and clip planes are set once, when the camera is made; later calls reuse
    // it with those values.
    if (!camera) {
        engine::GameObject* go = engine::GameObject::Create("ShadowCamera");
        go->set_hideFlags(engine::HideFlags::HideAndDontSave);
        camera = go->AddComponent<engine::Camera>();
        camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
        camera->set_backgroundColor(engine::Color::clear());
        camera->set_orthographic(true);
        camera->SetReplacementShader(m_ReplaceShader.get(), ReplaceShaderTag);
        camera->set_cullingMask(ProjectionLayer);
        if (engine::Camera* main = CameraManager::Instance().Main()) {
            camera->set_nearClipPlane(main->nearClipPlane());
            camera->set_farClipPlane(main->farClipPlane());
        }
        mProjectionCamera = engine::Ref<engine::Camera>(camera);
    }
    // These steps run for a reused camera too, since Clear took its target away and deactivated
    // it. Follow only moves the camera, so its direction comes from here.
    camera->set_targetTexture(rt);
    camera->gameObject()->SetActive(true);
    camera->transform()->SetRotation(light->transform()->rotation());

    // Material.
    engine::Material* material = mProjectionMat.get();
    if (!material) {
        material = static_cast<engine::Material*>(
            engine::KeepAsset(std::make_shared<engine::Material>(m_ProjectorShader->name())));
        material->set_hideFlags(engine::HideFlags::HideAndDontSave);
        mProjectionMat = engine::Ref<engine::Material>(material);
    }
    // Set on each SetUp, because the texture may have been replaced while the material was kept.
    material->SetRenderTexture(MainTexId(), rt);
    material->SetColor(ColorId(), ShadowColor);

    // Projector.
    engine::Projector* projector = mProjector.get();
    if (!projector) {
        engine::GameObject* go = engine::GameObject::Create("ShadowProjector");
        go->set_hideFlags(engine::HideFlags::HideAndDontSave);
        // Kept inactive while it is configured, so it cannot draw before it has a material; it is
        // activated once that is set.
        go->SetActive(false);
        projector = go->AddComponent<engine::Projector>();
        projector->ignoreLayers = IgnoreLayers;
        projector->orthographic = true;
        // Taking the camera's clip planes gives the projector the same depth range as the rendered
        // view.
        projector->nearClipPlane = camera->nearClipPlane();
        projector->farClipPlane = camera->farClipPlane();
        mProjector = engine::Ref<engine::Projector>(projector);
    }
    projector->set_material(material);
    projector->gameObject()->SetActive(true);

    mDirty = false;
}

void ProjectionShadow::LateUpdate() { Follow(); }

void ProjectionShadow::Follow() {
    engine::Camera* camera = mProjectionCamera.get();
    engine::Projector* projector = mProjector.get();
    engine::Light* light = MainLight.get();
    if (!camera || !projector || !light) return;
    const engine::Vector3 pos = transform()->position();
    // Skips the work while the object stays at the same height and within mSyncDistance of the
    // last framed position. A zero mOldPosition means nothing has been framed since Clear, so the
    // first call always goes on.
    if (!(mOldPosition == engine::Vector3::zero()) && pos.y == mOldPosition.y &&
        engine::Vector3::Distance(pos, mOldPosition) < mSyncDistance)
        return;
    if (!mGround) return;
    const engine::Vector3 c = mGround->CameraVisualAreaCenter();
    // A centre at the origin counts as no visible ground. mOldPosition is still unchanged here, so
    // the next frame tries again.
    if (c == engine::Vector3::zero()) return;

    const engine::Vector3 f = light->transform()->forward();
    const float d = engine::Vector3::Distance(pos, c);
    engine::Transform* ct = camera->transform();
    // Steps back from the ground centre against the light. With the centre at (10, 0, 10), a
    // distance of 20 and light shining straight down, the camera goes to (10, 20, 10). This comes
    // before the corners are measured, since they are taken relative to the camera.
    ct->SetPosition(c - f * d);
    mOldPosition = pos;

    const GroundRect area = mGround->CameraVisualArea();
    // A quarter of the shorter side: a visible area of 40 by 24 is framed again after a move of 6.
    mSyncDistance = 0.25f * std::min(area.MaxX - area.MinX, area.MaxZ - area.MinZ);

    const engine::Vector3 corners[4] = {
        {area.MinX, c.y, area.MinZ}, {area.MinX, c.y, area.MaxZ}, {area.MaxX, c.y, area.MaxZ}, {area.MaxX, c.y, area.MinZ}};
    float maxX = -INFINITY, minX = INFINITY, maxY = -INFINITY, minY = INFINITY;
    for (const engine::Vector3& corner : corners) {
        const engine::Vector3 l = ct->InverseTransformPoint(corner);
        maxX = std::max(maxX, l.x);
        minX = std::min(minX, l.x);
        maxY = std::max(maxY, l.y);
        minY = std::min(minY, l.y);
    }
    // Orthographic size is half the frame's height. Corners from -10 to 10 across and -6 to 6 up
    // give a height of 12, an aspect of 20 / 12 (about 1.67) and a size of 6.
    const float h = std::fabs(maxY) + std::fabs(minY);
    // A visible area without depth has no frame: keep the last one this
    // frame (the sync distance is then about 0, so the next frame tries again).
    if (!(h > kMinFrameHeight)) return;
    const float aspect = (std::fabs(maxX) + std::fabs(minX)) / h;
    camera->set_aspect(aspect);
    camera->set_orthographicSize(h / 2);
    // The projector needs the same size, aspect, position and rotation as the camera, or the
    // shadows would land away from where they were drawn.
    projector->aspectRatio = aspect;
    projector->orthographicSize = h / 2;
    engine::Transform* pt = projector->transform();
    pt->SetPosition(ct->position());
    pt->SetRotation(ct->rotation());
}

// The material and the texture are destroyed, while the camera and projector are only deactivated
// for the next SetUp to reuse. The zeroed position makes Follow frame the ground afresh after
// enabling.
void ProjectionShadow::Clear() {
    if (engine::Material* m = mProjectionMat.get()) engine::Object::DestroyImmediate(m);
    mProjectionMat.reset();
    if (engine::Projector* p = mProjector.get()) p->gameObject()->SetActive(false);
    if (engine::Camera* c = mProjectionCamera.get()) {
        c->gameObject()->SetActive(false);
        c->set_targetTexture(nullptr);
    }
    if (engine::RenderTexture* rt = mProjectionRT.get()) engine::Object::DestroyImmediate(rt);
    mProjectionRT.reset();
    mOldPosition = engine::Vector3::zero();
    mSyncDistance = 0;
}

// The plain pointer is captured and handed to each shadow the factory makes, so the ground has to
// outlive the registration. With a null ground, Follow returns before it frames anything.
void RegisterProjectionShadow(IVisibleGround* ground) {
    engine::ComponentFactory::Register(std::string(ProjectionShadow::kClassName),
                                       [ground] { return std::make_shared<ProjectionShadow>(ground); });
}

}  // namespace vaskor::render
