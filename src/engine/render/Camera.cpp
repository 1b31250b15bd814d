/*
 * Runs camera renders as bookkeeping over one shared RenderState, which holds the registered
 * cameras and renderers, the current camera and the active texture. The engine's render hook
 * enters RenderAll, which sorts the enabled cameras by depth and sends each through DoRender;
 * Render and RenderWithShader reach the same DoRender as one-off renders. DoRender calls the
 * callbacks, culls, replays the command buffers in event order and stores the outcome in a
 * CameraRenderRecord. The view and projection matrices serve both that culling and the conversions
 * between world, viewport and screen points. Callbacks may start further renders, so DoRender
 * saves the shared state on entry and puts it back on exit.
 */
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ScratchList.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderState.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererCallbacks.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

using render_detail::State;

// ---------------------------------------------------------------- module state

namespace render_detail {

namespace {
// Being a function-local static, the state is built on first use, whatever order other static
// objects are initialised in.
RenderState& Raw() {
    static RenderState s;
    return s;
}

void ShutdownRendering() {
    // Goes through Raw() rather than State(), so that shutting down never registers the hooks.
    RenderState& s = Raw();
    s.textures.clear();
    s.active.reset();
    s.stats = {};
    s.cameras.clear();
    s.renderers.clear();
    s.current = nullptr;
    s.lastRenderedFrame = 0;
    s.blitCount = 0;
    s.invertCulling = false;
    ShaderGlobals::Clear();
}
}  // namespace

void EnsureHooks() {
    // The initialiser of a local static runs once, so the first State() call registers both hooks
    // and later calls cost just the check.
    static const bool hooked = [] {
        Engine::AddHook(EngineHook::Render, [] { Camera::RenderAll(); });
        Engine::AddHook(EngineHook::Shutdown, [] { ShutdownRendering(); });
        return true;
    }();
    (void)hooked;
}

RenderState& State() {
    EnsureHooks();
    return Raw();
}

// Outside a running engine the frame is 0, so renders made then are recorded as frame 0.
int CurrentFrame() { return Engine::IsRunning() ? Time::frameCount() : 0; }

}  // namespace render_detail

// ---------------------------------------------------------------- registry

Camera::~Camera() {
    // The registry holds raw pointers, so a camera destroyed while still listed must take itself
    // out. After OnDisable the flag is already false and nothing is searched.
    if (listed_) {
        auto& c = State().cameras;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
}

void Camera::OnEnable() {
    // Guards against a second entry, which would make the camera render twice in a pass. Enabling
    // after a disable appends again, so the camera moves to the end of the enable order.
    if (listed_) return;
    listed_ = true;
    State().cameras.push_back(this);
}

void Camera::OnDisable() {
    if (!listed_) return;
    listed_ = false;
    auto& c = State().cameras;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

Camera* Camera::main() {
    for (Camera* c : State().cameras)
        if (c->isActiveAndEnabled() && c->gameObject()->tag() == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : State().cameras)
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

int Camera::allCamerasCount() {
    int n = 0;
    for (Camera* c : State().cameras)
        if (c->isActiveAndEnabled()) ++n;
    return n;
}

Camera* Camera::current() { return State().current; }

// ---------------------------------------------------------------- viewport

Vector2 Camera::TargetSize() const {
    // The colour buffer wins over the target texture, and the screen comes last. DoRender picks
    // rec.target by the same order; the two must agree, or the pixel rectangle would be measured
    // on another surface than the one rendered to.
    if (RenderTexture* t = colorBuffer_.get()) return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    if (RenderTexture* t = target_.get()) return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
    const Vector2 size = TargetSize();
    // Clamps the two edges rather than position and size, so a rectangle hanging over the border
    // is cut, not shifted: x -0.25 with width 0.5 on an 800 pixel target gives edges 0 and 0.25,
    // thus 200 pixels starting at 0.
    const float x0 = Clamp01(rect_.x), x1 = Clamp01(rect_.x + rect_.width);
    const float y0 = Clamp01(rect_.y), y1 = Clamp01(rect_.y + rect_.height);
    return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

void Camera::set_pixelRect(Rect r) {
    // Stored as fractions of the present target: 400 pixels of an 800 pixel width become 0.5. A
    // later change of target therefore rescales the rectangle, so choose the target first when
    // exact pixels matter.
    const Vector2 size = TargetSize();
    rect_ = {r.x / size.x, r.y / size.y, r.width / size.x, r.height / size.y};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    const Rect pr = pixelRect();
    // A rectangle without height gives 1 instead of a division by zero, which would spoil the
    // projection matrix.
    return pr.height > 0 ? pr.width / pr.height : 1.0f;
}

void Camera::set_targetTexture(RenderTexture* rt) {
    target_ = Ref<RenderTexture>(rt);
    // The separate buffers have to go, because TargetSize and DoRender look at the colour buffer
    // first and would keep using it in place of the new texture.
    colorBuffer_.reset();
    depthBuffer_.reset();
}

void Camera::SetTargetBuffers(RenderBuffer color, RenderBuffer depth) {
    target_.reset();
    colorBuffer_ = Ref<RenderTexture>(color.texture);
    depthBuffer_ = Ref<RenderTexture>(depth.texture);
}

void Camera::SetReplacementShader(Object* shader, std::string tag) {
    replacement_ = Ref<Object>(shader);
    replacementTag_ = std::move(tag);
}

void Camera::ResetReplacementShader() {
    replacement_.reset();
    replacementTag_.clear();
}

void Camera::CopyLensFrom(const Camera& o) {
    far_ = o.far_;
    near_ = o.near_;
    orthographic_ = o.orthographic_;
    fieldOfView_ = o.fieldOfView_;
    // Takes the other camera's effective aspect, computed or set, and fixes it here. This camera
    // then stops following its own pixel rectangle until ResetAspect. Matrix overrides are not
    // part of the copy.
    set_aspect(o.aspect());
    orthographicSize_ = o.orthographicSize_;
}

// ---------------------------------------------------------------- matrices

Matrix4x4 Camera::projectionMatrix() const {
    // An override hides the lens: changes to field of view, clip planes or aspect do not show in
    // this matrix until ResetProjectionMatrix.
    if (projectionSet_) return projection_;
    const float a = aspect();
    if (orthographic_) {
        // The size is half the view height, and the aspect widens it: size 5 with aspect 2 spans
        // -10 to 10 across and -5 to 5 up.
        const float s = orthographicSize_;
        return Matrix4x4::Ortho(-s * a, s * a, -s, s, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (viewSet_) return view_;
    const Transform* t = transform();
    const Vector3 p = t ? t->position() : Vector3{};
    const Quaternion q = t ? t->rotation() : Quaternion::identity();
    // Inverse of the rigid frame (scale ignored): transposed rotation and
    // the rotated-back position; then z negated to look down -z.
    const Matrix4x4 r = Matrix4x4::TRS({}, q, Vector3::one());
    Matrix4x4 v;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) v.m[i][j] = r.m[j][i];
        v.m[i][3] = -(r.m[0][i] * p.x + r.m[1][i] * p.y + r.m[2][i] * p.z);
    }
    // Runs after the translation column is filled, so the offset is flipped too. For an unrotated
    // camera at z -10, the world origin gets +10 in that column and then -10, which is 10 units
    // ahead when looking down -z.
    for (int j = 0; j < 4; ++j) v.m[2][j] = -v.m[2][j];
    return v;
}

// ---------------------------------------------------------------- conversions

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4{v.x, v.y, v.z, 1};
    float w = clip.w;
    // Keeps the divisor away from zero for points in the camera plane while preserving its sign,
    // so points just behind the camera stay on their own side. An exact zero, negative zero
    // included, counts as positive.
    if (std::fabs(w) < 1e-6f) w = std::copysign(1e-6f, w == 0 ? 1.0f : w);
    // The division gives -1..1, which is moved to 0..1: 0.5 becomes 0.75. The z returned is the
    // view distance in world units, not clip depth, and ViewportToWorldPoint expects it in that
    // form.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    const Rect pr = pixelRect();
    return {pr.x + vp.x * pr.width, pr.y + vp.y * pr.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect pr = pixelRect();
    // An empty rectangle divides by 1 instead of 0, so the result stays finite.
    const float w = pr.width > 0 ? pr.width : 1.0f, h = pr.height > 0 ? pr.height : 1.0f;
    return {(s.x - pr.x) / w, (s.y - pr.y) / h, s.z};
}

void Camera::Unproject(Vector3 vp, Vector3& nearPoint, Vector3& farPoint) const {
    const Matrix4x4 inv = worldToProjectionMatrix().Inverse();
    // Inverts the last step of WorldToViewportPoint, taking 0..1 back to -1..1. The z of vp is not
    // used here; callers choose the depth along the line between the two points.
    const float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    nearPoint = inv.MultiplyPoint({nx, ny, -1});
    farPoint = inv.MultiplyPoint({nx, ny, 1});
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    Vector3 a, b;
    Unproject(vp, a, b);
    // Both lie on the line through the viewport point; pick the point on it
    // at view depth vp.z (view space looks down -z). Works for any
    // projection, off-centre and oblique ones included.
    const Matrix4x4 view = worldToCameraMatrix();
    const float za = view.MultiplyPoint3x4(a).z, zb = view.MultiplyPoint3x4(b).z;
    // Without a difference in view depth the division below has no meaning, so the near point is
    // the answer.
    if (std::fabs(zb - za) < 1e-12f) return a;
    // With clip planes 0.3 and 1000, za is -0.3 and zb is -1000; a depth of 10 gives t = -9.7 /
    // -999.7, about 0.0097. Depths outside the clip planes extrapolate along the same line, since
    // t is not clamped.
    const float t = (-vp.z - za) / (zb - za);
    return a + (b - a) * t;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    Vector3 a, b;
    Unproject(vp, a, b);
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

std::array<Vector3, 4> Camera::CalculateFrustumCorners(Rect vp, float z) const {
    float halfH, halfW;
    const float a = aspect();
    if (orthographic_) {
        halfH = orthographicSize_;
    } else {
        // The half height grows with distance: a 60 degree view at z 10 gives tan(30°) * 10, about
        // 5.77. The orthographic branch ignores z here. Both work from the lens fields, so a
        // projection override has no influence on the corners.
        halfH = std::tan(fieldOfView_ * kDeg2Rad * 0.5f) * z;
    }
    halfW = halfH * a;
    auto at = [&](float u, float v) { return Vector3{(u * 2 - 1) * halfW, (v * 2 - 1) * halfH, z}; };
    return {at(vp.x, vp.y), at(vp.x, vp.yMax()), at(vp.xMax(), vp.yMax()), at(vp.xMax(), vp.y)};
}

// ---------------------------------------------------------------- command buffers

void Camera::AddCommandBuffer(CameraEvent evt, std::shared_ptr<CommandBuffer> buffer) {
    const int i = static_cast<int>(evt);
    // The event becomes an array index, so values outside the table are refused here, as are null
    // buffers, which DoRender would otherwise dereference.
    if (!buffer || i < 0 || i >= kCameraEventCount) return;
    buffers_[static_cast<size_t>(i)].push_back(std::move(buffer));
}

bool Camera::RemoveCommandBuffer(CameraEvent evt, const CommandBuffer* buffer) {
    const int i = static_cast<int>(evt);
    if (!buffer || i < 0 || i >= kCameraEventCount) return false;
    auto& list = buffers_[static_cast<size_t>(i)];
    // Finds the first occurrence by address, so a buffer added twice at this event still runs once
    // after one removal.
    auto it = std::find_if(list.begin(), list.end(), [buffer](const auto& b) { return b.get() == buffer; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void Camera::RemoveCommandBuffers(CameraEvent evt) {
    const int i = static_cast<int>(evt);
    if (i >= 0 && i < kCameraEventCount) buffers_[static_cast<size_t>(i)].clear();
}

void Camera::RemoveAllCommandBuffers() {
    for (auto& l : buffers_) l.clear();
}

std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent evt) const {
    const int i = static_cast<int>(evt);
    if (i < 0 || i >= kCameraEventCount) return {};
    // Returns a copy of the list: editing it leaves the camera's list alone, though its handles
    // still refer to the same buffers.
    return buffers_[static_cast<size_t>(i)];
}

int Camera::commandBufferCount() const {
    size_t n = 0;
    for (const auto& l : buffers_) n += l.size();
    return static_cast<int>(n);
}

// ---------------------------------------------------------------- render records

void CameraRenderRecord::Restart() {
    visible.clear();
    for (Op& o : ops) {
        // Handles are dropped so that a spare entry does not keep textures or materials alive. The
        // strings move along with their storage, ready for reuse.
        o.sourceTexture.reset();
        o.destTexture.reset();
        o.material.reset();
        spareOps_.push_back(std::move(o));
    }
    ops.clear();
    for (std::string& t : buffersRun) spareTexts_.push_back(std::move(t));
    buffersRun.clear();
}

CameraRenderRecord::Op& CameraRenderRecord::AddOp() {
    if (spareOps_.empty()) return ops.emplace_back();
    // A reused entry still has its old event, type, pass and texts, so callers must assign those
    // fields. The returned reference lasts until the next AddOp, which may move the vector's
    // storage.
    ops.push_back(std::move(spareOps_.back()));
    spareOps_.pop_back();
    return ops.back();
}

std::string& CameraRenderRecord::AddBufferRun() {
    if (spareTexts_.empty()) return buffersRun.emplace_back();
    buffersRun.push_back(std::move(spareTexts_.back()));
    spareTexts_.pop_back();
    return buffersRun.back();
}

// ---------------------------------------------------------------- rendering

namespace {
// Calls fn on each renderer the camera draws now (drawable, on a layer of
// its mask, inside its frustum), in registration order.
template <class Fn>
void ForEachCulled(const Camera& camera, Fn&& fn) {
    // The planes are computed once for the whole walk. The loop runs over the live registry, so fn
    // must not register or remove renderers; callbacks that could do so are called later, from a
    // list of handles.
    const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(camera.worldToProjectionMatrix());
    const LayerMask mask(camera.cullingMask());
    for (Renderer* r : State().renderers)
        if (r->IsDrawable() && mask.Contains(r->gameObject()->layer()) && GeometryUtility::TestPlanesAABB(planes, r->bounds()))
            fn(r);
}
}  // namespace

std::vector<Renderer*> Camera::Cull() const {
    std::vector<Renderer*> out;
    // Just collects: lastVisibleFrame_ is left untouched, so asking this question cannot cause
    // visibility callbacks in RenderAll.
    ForEachCulled(*this, [&out](Renderer* r) { out.push_back(r); });
    return out;
}

namespace {
// Calls fn on the enabled components of `go` that are an I. Runs for every
// camera and every visible renderer of every render, so it allocates nothing
// for objects with up to kInline such components (handles, taken before the
// first call: a callback may add or remove components).
template <class I, class Fn>
void ForEnabledOf(GameObject* go, Fn&& fn) {
    if (!go) return;
    constexpr size_t kInline = 8;
    std::array<Ref<Component>, kInline> inlineList;
    std::vector<Ref<Component>> more;
    size_t n = 0;
    for (const auto& c : go->components()) {
        if (!dynamic_cast<I*>(c.get())) continue;
        if (n < kInline) inlineList[n] = Ref<Component>(c.get());
        else more.emplace_back(c.get());
        // Counts both stores together. The tenth match has index 9 and therefore sits at more[1].
        ++n;
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = i < kInline ? inlineList[i].get() : more[i - kInline].get();
        // Checked at the moment of the call, not when collected, because an earlier callback may
        // have destroyed, disabled or enabled this component.
        if (!c || c->IsDestroyed() || !c->isEnabledComponent()) continue;
        if (auto* cb = dynamic_cast<I*>(c)) Engine::Guarded([&] { fn(*cb); });
    }
}

template <class Fn>
void ForRendererCallbacks(Renderer* r, Fn&& fn) {
    ForEnabledOf<IRendererCallbacks>(r->gameObject(), std::forward<Fn>(fn));
}

// Stable insertion sort: a frame has a handful of cameras, and
// std::stable_sort would take a heap buffer every frame.
template <class T, class Less>
void StableSortSmall(std::vector<T>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i) {
        // Swaps only when strictly less, so equal items keep their order: depths 1, 0, 0 become 0,
        // 0, 1 with the two zeros as they were.
        for (size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
    }
}
}  // namespace

template <class Fn>
void Camera::ForCallbacks(Fn&& fn) {
    ForEnabledOf<ICameraRenderCallbacks>(gameObject(), std::forward<Fn>(fn));
}

void Camera::Render() { DoRender(true, nullptr, nullptr); }

void Camera::ClearTarget(RenderTexture* target) const {
    // Nothing is drawn, so what a one-off render leaves in its texture is
    // the clear: the background colour over the camera's pixel rectangle
    // (the sky reads as that colour too). Depth-only and no clear keep the
    // pixels.
    if (!target || (clearFlags_ != CameraClearFlags::SolidColor && clearFlags_ != CameraClearFlags::Skybox)) return;
    std::span<Color32> px = target->pixels();
    if (px.empty()) return;
    // Rounds to the nearest step instead of truncating: 0.192 * 255 is 48.96 and becomes 49.
    // Clamping first keeps the value within a byte.
    auto channel = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    const Color32 c{channel(backgroundColor_.r), channel(backgroundColor_.g), channel(backgroundColor_.b),
                    channel(backgroundColor_.a)};
    const Rect r = pixelRect();
    const int w = target->width(), h = target->height();
    // Edges are truncated to whole pixels and held within the texture, so the loop cannot index
    // outside it. The far edge is exclusive: 0 to 200 fills columns 0 through 199.
    const int x0 = std::clamp(static_cast<int>(r.x), 0, w), x1 = std::clamp(static_cast<int>(r.xMax()), 0, w);
    const int y0 = std::clamp(static_cast<int>(r.y), 0, h), y1 = std::clamp(static_cast<int>(r.yMax()), 0, h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = c;
}

// Passing the tag by pointer lets DoRender tell "no override" from an empty tag, which does
// replace the stored one. The parameter outlives the call, so its address stays valid.
void Camera::RenderWithShader(Object* shader, std::string tag) { DoRender(true, shader, &tag); }

namespace {

// Bounds the recursion when callbacks render cameras, themselves included. The depth is shared by
// all cameras: eight renders may be open at once, and a ninth logs an error and does nothing.
constexpr int kMaxNestedRenders = 8;
int gRenderDepth = 0;

// Where a command reads or draws: the texture (none: the camera target or
// the screen) and the identifier that named it, whose text the record
// shows. A target that was never set shows an empty text.
struct Target {
    Ref<RenderTexture> texture;
    RenderTargetIdentifier id;
    bool set = false;
    void WriteText(std::string& out) const {
        if (set) id.WriteText(out);
        else out.clear();
    }
};

}  // namespace

void Camera::DoRender(bool oneOff, Object* shaderOverride, const std::string* tagOverride) {
    if (gRenderDepth >= kMaxNestedRenders) {
        Debug::LogError("Camera.Render: renders nested too deep (" + name() + ")");
        return;
    }
    auto& s = State();
    ++gRenderDepth;
    // Kept for the end of the render, so that a render started from another camera's callback
    // leaves the outer one with its own current camera and active texture.
    Camera* prevCurrent = s.current;
    Ref<RenderTexture> prevActive = s.active;
    s.current = this;
    renderCount_ += 1;
    const int frame = render_detail::CurrentFrame();

    // Reuse the last record's storage for this one.
    CameraRenderRecord rec = std::move(record_);
    rec.frame = frame;
    rec.oneOff = oneOff;
    // Until the end of the render record_ is moved from, so callbacks that need this render's data
    // must read renderInProgress, not lastRender.
    rec.Restart();
    CameraRenderRecord* prevInFlight = inFlight_;
    inFlight_ = &rec;

    ForCallbacks([this](ICameraRenderCallbacks& cb) { cb.OnPreCull(*this); });

    // State is read after OnPreCull: the callback may retarget or re-mask.
    rec.pixelRect = pixelRect();
    rec.cullingMask = cullingMask_;
    rec.invertCulling = s.invertCulling;
    rec.target = colorBuffer_.get() ? colorBuffer_ : target_;
    rec.replacementShader = shaderOverride ? Ref<Object>(shaderOverride) : replacement_;
    rec.replacementTag = tagOverride ? *tagOverride : replacementTag_;
    CullingGroup::CullFor(*this);
    // Culled straight into the record's reused list (no list per render).
    ForEachCulled(*this, [&](Renderer* r) {
        // RenderAll compares this mark with the frame to decide visibility. One-off renders set it
        // too, so a renderer seen only by one of them in this frame still counts as visible.
        r->lastVisibleFrame_ = frame;
        rec.visible.emplace_back(r);
    });
    // Handles: a callback may destroy a renderer further down the list.
    for (size_t i = 0; i < rec.visible.size(); ++i) {
        Renderer* r = rec.visible[i].get();
        if (!r) continue;
        ForRendererCallbacks(r, [this](IRendererCallbacks& cb) { cb.OnWillRenderObject(*this); });
    }
    // Set after the culling callbacks, so a Graphics::Blit in one of them does not leave its
    // destination active for OnPreRender.
    s.active = rec.target;
    // The frame's pass skips this clear; only one-off renders write the background colour into the
    // texture.
    if (oneOff) ClearTarget(rec.target.get());

    ForCallbacks([this](ICameraRenderCallbacks& cb) { cb.OnPreRender(*this); });

    const Target cameraTarget{rec.target, RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget), true};
    // Declared outside the event loop, so a target set by one buffer carries over to the following
    // buffers and events until another command changes it.
    Target currentTarget = cameraTarget;
    // Lists lent for this render (per nesting level, kept between frames):
    // the temporaries the buffers took, and the buffers run so far (copied
    // handles: each stays alive through the render even if a holder lets go
    // meanwhile).
    ScratchList<std::pair<int, RenderTexture*>> temps;
    ScratchList<std::shared_ptr<CommandBuffer>> running;
    // Returns the address of the slot, not the texture, so that GetTemporaryRT can swap the
    // texture in place. The pointer is good only until temps grows or shrinks.
    auto findTemp = [&temps](int id) -> RenderTexture** {
        for (auto& t : *temps)
            if (t.first == id) return &t.second;
        return nullptr;
    };
    auto resolve = [&](const RenderTargetIdentifier& id) -> Target {
        switch (id.kind) {
            case RenderTargetIdentifier::Kind::Builtin:
                if (id.builtin == BuiltinRenderTextureType::CurrentActive) return currentTarget;
                if (id.builtin == BuiltinRenderTextureType::CameraTarget) return cameraTarget;
                // Other built-in targets, like unknown temporary ids below, have no texture; the
                // identifier is kept so the record can still name them.
                return {{}, id, true};
            case RenderTargetIdentifier::Kind::PropertyId:
                if (RenderTexture** t = findTemp(id.nameId)) return {Ref<RenderTexture>(*t), id, true};
                return {{}, id, true};
            case RenderTargetIdentifier::Kind::Texture:
                return {id.texture, id, true};
        }
        return {};
    };
    const int pw = pixelWidth(), ph = pixelHeight();
    // Zero and positive sizes are taken as given, while a negative one divides the camera's size:
    // -2 on 1920 gives 960. The result of a division is at least 1, so -4 on a width of 1 gives 1,
    // not 0.
    auto size = [](int want, int full) { return want >= 0 ? want : std::max(1, full / -want); };

    for (CameraEvent evt : kForwardEventOrder) {
        // Buffers at the depth events are skipped, and leave no trace in the record, unless the
        // matching bit of depthTextureMode_ is set.
        if ((evt == CameraEvent::BeforeDepthTexture || evt == CameraEvent::AfterDepthTexture) &&
            !(depthTextureMode_ & DepthTextureDepth))
            continue;
        if ((evt == CameraEvent::BeforeDepthNormalsTexture || evt == CameraEvent::AfterDepthNormalsTexture) &&
            !(depthTextureMode_ & DepthTextureDepthNormals))
            continue;
        const auto& atEvent = buffers_[static_cast<size_t>(evt)];
        if (atEvent.empty()) continue;
        // The list keeps the buffers of earlier events alive, so this event's start after them:
        // with two already run, first is 2. Starting from 0 would run those again.
        const size_t first = running->size();
        running->insert(running->end(), atEvent.begin(), atEvent.end());
        for (size_t b = first; b < running->size(); ++b) {
            const CommandBuffer* buf = (*running)[b].get();
            std::string& run = rec.AddBufferRun();
            run = CameraEventName(evt);
            run += ':';
            run += buf->name();
            for (const RenderCommand& c : buf->commands()) {
                auto op = [&](const Target& src, const Target& dst) {
                    CameraRenderRecord::Op& o = rec.AddOp();
                    o.event = evt;
                    o.buffer = buf->name();
                    o.type = c.type;
                    src.WriteText(o.source);
                    dst.WriteText(o.dest);
                    o.sourceTexture = src.texture;
                    o.destTexture = dst.texture;
                    o.material = c.material;
                    o.pass = c.pass;
                };
                switch (c.type) {
                    case CommandType::Blit: {
                        // Both ends are resolved before currentTarget changes, so a source of
                        // CurrentActive means the target in force before this blit.
                        Target src = resolve(c.source), dst = resolve(c.dest);
                        op(src, dst);
                        currentTarget = dst;
                        break;
                    }
                    case CommandType::SetRenderTarget:
                        currentTarget = resolve(c.dest);
                        // The empty source writes an empty text, which also wipes whatever a
                        // reused entry held there.
                        op({}, currentTarget);
                        break;
                    case CommandType::ClearRenderTarget:
                    case CommandType::DrawMesh:
                    case CommandType::DrawRenderer:
                        op({}, currentTarget);
                        break;
                    case CommandType::GetTemporaryRT: {
                        // Works on a copy, since the buffer is const and the same command may
                        // yield another size on a camera with other pixel dimensions.
                        RenderTextureDescriptor d = c.desc;
                        d.width = size(d.width, pw);
                        d.height = size(d.height, ph);
                        RenderTexture* t = RenderTexture::GetTemporary(d);
                        if (t) t->set_filterMode(c.filter);
                        if (RenderTexture** old = findTemp(c.nameId)) {
                            // Taking an id again replaces its texture and gives the old one back.
                            // There is thus one entry per id, and the closing loop releases each
                            // texture once.
                            RenderTexture::ReleaseTemporary(*old);
                            *old = t;
                        } else {
                            temps->emplace_back(c.nameId, t);
                        }
                        break;
                    }
                    case CommandType::ReleaseTemporaryRT: {
                        auto it = std::find_if(temps->begin(), temps->end(), [&](auto& t) { return t.first == c.nameId; });
                        if (it != temps->end()) {
                            RenderTexture::ReleaseTemporary(it->second);
                            // The entry has to leave the list, or the closing loop would release
                            // the texture a second time. An id that was not taken, or was already
                            // released, is ignored.
                            temps->erase(it);
                        }
                        break;
                    }
                    // These commands write to the shared ShaderGlobals and are not undone at the
                    // end of the render, so cameras rendering later see the values. They add no
                    // entry to ops.
                    case CommandType::SetGlobalFloat: ShaderGlobals::SetGlobalFloat(c.nameId, c.value); break;
                    case CommandType::SetGlobalVector: ShaderGlobals::SetGlobalVector(c.nameId, c.vector); break;
                    case CommandType::SetGlobalColor: ShaderGlobals::SetGlobalColor(c.nameId, c.color); break;
                    case CommandType::SetGlobalMatrix: ShaderGlobals::SetGlobalMatrix(c.nameId, c.matrix); break;
                    case CommandType::SetGlobalTexture:
                        ShaderGlobals::SetGlobalTexture(c.nameId, resolve(c.source).texture.get());
                        break;
                    case CommandType::EnableShaderKeyword: ShaderGlobals::EnableKeyword(c.keyword); break;
                    case CommandType::DisableShaderKeyword: ShaderGlobals::DisableKeyword(c.keyword); break;
                }
            }
        }
    }
    // Temporaries a buffer did not give back are released when the camera
    // has rendered.
    for (auto& t : *temps) RenderTexture::ReleaseTemporary(t.second);

    // The buffers' temporaries are already released here, but s.current and inFlight_ still point
    // to this render, so blits made by the callback or by the image effects below are recorded in
    // it.
    ForCallbacks([this](ICameraRenderCallbacks& cb) { cb.OnPostRender(*this); });
    if (!oneOff) RunImageEffects(*this);

    inFlight_ = prevInFlight;
    // When a callback rendered this same camera again, the outer record replaces the inner one, so
    // lastRender shows the outermost render.
    record_ = std::move(rec);
    s.active = prevActive;
    s.current = prevCurrent;
    --gRenderDepth;
}

void Graphics::Blit(RenderTexture* source, RenderTexture* dest, Object* material, int pass) {
    // A null destination is valid and means the screen. A destroyed or uncreated one is refused
    // before anything is counted, recorded or made active.
    if (dest && (dest->IsDestroyed() || !dest->IsCreated())) {
        Debug::LogError("Graphics.Blit: destination " + dest->name() + " is not created");
        return;
    }
    auto& s = State();
    ++s.blitCount;
    if (Camera* cam = s.current; cam && cam->inFlight_) {
        CameraRenderRecord::Op& o = cam->inFlight_->AddOp();
        // The entry carries this fixed event whichever callback made the blit; the buffer text
        // "Graphics" tells it apart from command buffer entries.
        o.event = CameraEvent::AfterEverything;
        o.buffer = "Graphics";
        o.type = CommandType::Blit;
        o.sourceTexture = Ref<RenderTexture>(source);
        o.destTexture = Ref<RenderTexture>(dest);
        if (source) o.source = source->name();
        else o.source = "CameraTarget";
        if (dest) o.dest = dest->name();
        else o.dest = "Screen";
        o.material = Ref<Object>(material);
        o.pass = pass;
    }
    // The destination stays active after the call, also for a blit made outside a render; null
    // makes the screen active.
    s.active = Ref<RenderTexture>(dest);
}

void Graphics::Blit(Texture2D* source, RenderTexture* dest) {
    if (dest && (dest->IsDestroyed() || !dest->IsCreated())) {
        Debug::LogError("Graphics.Blit: destination " + dest->name() + " is not created");
        return;
    }
    if (!source || source->IsDestroyed() || !source->isReadable()) {
        Debug::LogError("Graphics.Blit: the source texture has no readable pixels");
        return;
    }
    auto& s = State();
    ++s.blitCount;
    s.active = Ref<RenderTexture>(dest);
    // For the screen there are no pixels to write, so just the count and the active target change.
    // Unlike the other overload, this one adds nothing to the camera's record.
    if (!dest) return;
    const std::span<Color32> out = dest->pixels();
    const int dw = dest->width(), dh = dest->height();
    for (int y = 0; y < dh; ++y) {
        // Nearest-pixel scaling by integer division: from 4 columns to 8, column 5 reads 5 * 4 / 8
        // = 2. The product is taken in 64 bits so that large sizes do not overflow.
        const int sy = static_cast<int>((static_cast<int64_t>(y) * source->height) / dh);
        for (int x = 0; x < dw; ++x) {
            const int sx = static_cast<int>((static_cast<int64_t>(x) * source->width) / dw);
            out[static_cast<size_t>(y) * static_cast<size_t>(dw) + static_cast<size_t>(x)] = source->GetPixel(sx, sy);
        }
    }
}

int Graphics::blitCount() { return State().blitCount; }

bool GL::invertCulling() { return State().invertCulling; }
void GL::set_invertCulling(bool invert) { State().invertCulling = invert; }

void Camera::RenderAll() {
    auto& s = State();
    auto& list = s.renderScratch;
    list.clear();
    // The pass works from this snapshot: a camera enabled by a callback waits for the next pass,
    // and one disabled meanwhile is dropped by the second check before DoRender.
    for (Camera* c : s.cameras)
        if (c->isActiveAndEnabled()) list.emplace_back(c);
    StableSortSmall(list, [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth_ < b->depth_; });
    // Handles: a callback may destroy a camera further down the list.
    for (size_t i = 0; i < list.size(); ++i) {
        Camera* c = list[i].get();
        if (c && c->isActiveAndEnabled()) c->DoRender(false, nullptr, nullptr);
    }
    list.clear();
    const int frame = render_detail::CurrentFrame();
    s.lastRenderedFrame = frame;
    // Visibility changes of the pass. Handles, and the list is copied: a
    // callback may add or destroy renderers. The buffer is reused (taken out
    // of the state while in use, should a callback render again).
    std::vector<Ref<Renderer>> changed = std::move(s.changedScratch);
    changed.clear();
    for (Renderer* r : s.renderers) {
        // Compares with the result of the previous pass, so a renderer that stays visible, or
        // stays hidden, gets no callback. The flags are brought up to date for the whole registry
        // before the first callback runs.
        const bool seen = r->lastVisibleFrame_ == frame && r->IsDrawable();
        if (seen != r->seenInLastPass_) {
            r->seenInLastPass_ = seen;
            changed.emplace_back(r);
        }
    }
    for (const auto& h : changed) {
        Renderer* r = h.get();
        if (!r) continue;
        if (r->seenInLastPass_) ForRendererCallbacks(r, [](IRendererCallbacks& cb) { cb.OnBecameVisible(); });
        else ForRendererCallbacks(r, [](IRendererCallbacks& cb) { cb.OnBecameInvisible(); });
    }
    changed.clear();
    // Hands the emptied buffer back so the next pass can reuse its capacity. Clearing it first
    // means no renderer handles are held between frames.
    State().changedScratch = std::move(changed);
    RenderTexture::UpdatePool(frame);
}

}  // namespace engine
