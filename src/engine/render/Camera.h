#pragma once
// Cameras as data with real projection math. Nothing is rasterised: a
// render runs the camera's callbacks, culls the renderers, runs its command
// buffers in event order and keeps a record of what it did.
//
// Frames: a camera looks down +z of its object; camera space is right-handed
// and looks down -z (worldToCameraMatrix flips z); the projection maps the
// view volume to clip space -w..w on every axis. Screen points are pixels
// from the bottom-left corner of the screen (or of the target texture), with
// z the distance in front of the camera in world units; viewport points are
// 0..1 across the camera's own pixel rectangle.
//
// Every frame, after LateUpdate, each enabled camera on an active object
// renders, in order of depth (ties: enable order). Components on the
// camera's object that implement ICameraRenderCallbacks are called around
// its renders.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;
class Renderer;

// Implemented by components that follow the renders of the camera on their
// object (enabled ones only). Called on the main thread inside the render.
class ICameraRenderCallbacks {
public:
    virtual ~ICameraRenderCallbacks() = default;
    virtual void OnPreCull(Camera&) {}
    virtual void OnPreRender(Camera&) {}
    virtual void OnPostRender(Camera&) {}
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
// How the camera lights its scene; kept as data (the stand-in draws nothing).
enum class RenderingPath { UsePlayerSettings = -1, VertexLit = 0, Forward = 1, DeferredLighting = 2, DeferredShading = 3 };
enum DepthTextureMode { DepthTextureNone = 0, DepthTextureDepth = 1, DepthTextureDepthNormals = 2, DepthTextureMotionVectors = 4 };

// What one render of a camera did.
struct CameraRenderRecord {
    struct Op {
        CameraEvent event = CameraEvent::AfterEverything;
        std::string buffer;            // the command buffer's name
        CommandType type = CommandType::Blit;
        std::string source, dest;      // resolved target texts ("CameraTarget", "#_X", texture names)
        Ref<RenderTexture> sourceTexture, destTexture;  // none: the camera target or screen
        Ref<Object> material;
        int pass = -1;
    };
    int frame = 0;
    bool oneOff = false;               // Render() / RenderWithShader rather than the frame's pass
    Rect pixelRect;
    int cullingMask = 0;
    bool invertCulling = false;        // GL::invertCulling during the render
    Ref<RenderTexture> target;         // none: the screen
    Ref<Object> replacementShader;
    std::string replacementTag;
    std::vector<Ref<Renderer>> visible;  // culled renderers that passed, in registration order
    std::vector<std::string> buffersRun;  // "Event:Name" in run order
    std::vector<Op> ops;               // blits, draws, target changes, clears

    // Empties the lists for the next render and keeps their entries aside,
    // so that the entries the render adds reuse their texts' storage: a
    // steady frame records without allocating.
    void Restart();
    // A new entry at the end of ops (handles cleared, texts to be assigned).
    Op& AddOp();
    // A new entry at the end of buffersRun (to be assigned).
    std::string& AddBufferRun();

private:
    std::vector<Op> spareOps_;
    std::vector<std::string> spareTexts_;
};

class Camera : public Behaviour {
    ENGINE_CLASS("Engine.Camera")
public:
    // Order in which the forward path runs the events (the depth-texture
    // events only when the matching depthTextureMode bit is set).
    static constexpr std::array<CameraEvent, 17> kForwardEventOrder = {
        CameraEvent::BeforeDepthTexture, CameraEvent::AfterDepthTexture,
        CameraEvent::BeforeDepthNormalsTexture, CameraEvent::AfterDepthNormalsTexture,
        CameraEvent::BeforeForwardOpaque, CameraEvent::AfterForwardOpaque,
        CameraEvent::BeforeImageEffectsOpaque, CameraEvent::AfterImageEffectsOpaque,
        CameraEvent::BeforeSkybox, CameraEvent::AfterSkybox,
        CameraEvent::BeforeForwardAlpha, CameraEvent::AfterForwardAlpha,
        CameraEvent::BeforeHaloAndLensFlares, CameraEvent::AfterHaloAndLensFlares,
        CameraEvent::BeforeImageEffects, CameraEvent::AfterImageEffects,
        CameraEvent::AfterEverything};

    ~Camera() override;

    // The first enabled camera (in enable order) on an active object tagged
    // "MainCamera"; none when there is none.
    static Camera* main();
    // Enabled cameras on active objects, in enable order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();
    // The camera rendering right now; none outside renders.
    static Camera* current();

    // Lens
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void set_fieldOfView(float deg) { fieldOfView_ = Clamp(deg, 1e-5f, 179.0f); }
    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthographicSize_; }  // half the view height
    void set_orthographicSize(float s) { orthographicSize_ = s; }
    float nearClipPlane() const { return near_; }
    void set_nearClipPlane(float n) { near_ = n; }
    float farClipPlane() const { return far_; }
    void set_farClipPlane(float f) { far_ = f; }
    // Width / height of the pixel rectangle unless set; ResetAspect goes back.
    float aspect() const;
    void set_aspect(float a) { aspect_ = a; aspectSet_ = true; }
    void ResetAspect() { aspectSet_ = false; }

    // Takes the other camera's lens: clip planes, projection kind, field of
    // view, aspect and orthographic size.
    void CopyLensFrom(const Camera& other);

    // Viewport, as fractions of the target (clamped to 0..1 when used).
    Rect rect() const { return rect_; }
    void set_rect(Rect r) { rect_ = r; }
    // The viewport in pixels of the target (texture or screen).
    Rect pixelRect() const;
    void set_pixelRect(Rect r);
    int pixelWidth() const;
    int pixelHeight() const;

    float depth() const { return depth_; }
    void set_depth(float d) { depth_ = d; }
    int cullingMask() const { return cullingMask_; }
    void set_cullingMask(int m) { cullingMask_ = m; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void set_clearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return backgroundColor_; }
    void set_backgroundColor(Color c) { backgroundColor_ = c; }
    RenderingPath renderingPath() const { return renderingPath_; }
    void set_renderingPath(RenderingPath p) { renderingPath_ = p; }
    int depthTextureMode() const { return depthTextureMode_; }
    void set_depthTextureMode(int m) { depthTextureMode_ = m; }
    bool allowHDR() const { return allowHDR_; }
    void set_allowHDR(bool b) { allowHDR_ = b; }
    bool allowMSAA() const { return allowMSAA_; }
    void set_allowMSAA(bool b) { allowMSAA_ = b; }
    // Render into an intermediate texture even without image effects.
    bool forceIntoRenderTexture() const { return forceIntoRT_; }
    void set_forceIntoRenderTexture(bool b) { forceIntoRT_ = b; }

    // Per-layer cull distances (0: the far plane) and whether they are
    // measured as spheres around the camera rather than along its view axis.
    // Kept as data: the stand-in culls by frustum only.
    bool layerCullSpherical() const { return layerCullSpherical_; }
    void set_layerCullSpherical(bool b) { layerCullSpherical_ = b; }
    const std::array<float, 32>& layerCullDistances() const { return layerCullDistances_; }
    void set_layerCullDistances(const std::array<float, 32>& d) { layerCullDistances_ = d; }

    // Target: a render texture, or none for the screen.
    RenderTexture* targetTexture() const { return target_.get(); }
    void set_targetTexture(RenderTexture* rt);
    // Separate colour and depth buffers; clears targetTexture.
    void SetTargetBuffers(RenderBuffer color, RenderBuffer depth);
    RenderBuffer targetColorBuffer() const { return {colorBuffer_.get(), false}; }
    RenderBuffer targetDepthBuffer() const { return {depthBuffer_.get(), true}; }

    // Replacement shader for every render until reset (shader handle from
    // the assets; tag empty: every sub-shader replaced).
    void SetReplacementShader(Object* shader, std::string tag);
    void ResetReplacementShader();
    Object* replacementShader() const { return replacement_.get(); }

    // Matrices. Both can be overridden; Reset* goes back to the computed ones.
    Matrix4x4 projectionMatrix() const;
    void set_projectionMatrix(const Matrix4x4& m) { projection_ = m; projectionSet_ = true; }
    void ResetProjectionMatrix() { projectionSet_ = false; }
    Matrix4x4 worldToCameraMatrix() const;
    void set_worldToCameraMatrix(const Matrix4x4& m) { view_ = m; viewSet_ = true; }
    void ResetWorldToCameraMatrix() { viewSet_ = false; }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().Inverse(); }
    Matrix4x4 worldToProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Conversions. A point in the camera plane (no depth) maps as if it lay
    // a hair in front of it, so answers stay finite.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Rays start on the near plane: through the point from the eye
    // (perspective) or along the view direction (orthographic).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    // The four corners (bottom-left, top-left, top-right, bottom-right) of
    // the viewport rectangle at distance z, in camera-local space (+z ahead).
    std::array<Vector3, 4> CalculateFrustumCorners(Rect viewport, float z) const;

    // Command buffers by event. The same buffer may be added twice (it then
    // runs twice); RemoveCommandBuffer takes away one occurrence.
    void AddCommandBuffer(CameraEvent evt, std::shared_ptr<CommandBuffer> buffer);
    // True when an occurrence was removed.
    bool RemoveCommandBuffer(CameraEvent evt, const CommandBuffer* buffer);
    void RemoveCommandBuffers(CameraEvent evt);
    void RemoveAllCommandBuffers();
    std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(CameraEvent evt) const;
    int commandBufferCount() const;

    // One render now (outside the frame's pass); the replacement variant
    // uses the shader for this render only. With the solid-colour or sky
    // clear it fills its target's pixel rectangle with backgroundColor.
    void Render();
    void RenderWithShader(Object* shader, std::string tag);
    // Renderers this camera would draw now: drawable, on a layer of the
    // culling mask, inside the frustum.
    std::vector<Renderer*> Cull() const;

    // What the last render did, and how many renders there were.
    const CameraRenderRecord& lastRender() const { return record_; }
    int renderCount() const { return renderCount_; }

    // The frame's render pass over all cameras (the engine calls it).
    static void RenderAll();

    // The record of the render in progress, or none outside renders.
    CameraRenderRecord* renderInProgress() const { return inFlight_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct Graphics;
    Vector2 TargetSize() const;
    // Unprojects a viewport point to its near (ndc z -1) and far (+1) points.
    void Unproject(Vector3 viewport, Vector3& nearPoint, Vector3& farPoint) const;
    void DoRender(bool oneOff, Object* shaderOverride, const std::string* tagOverride);
    void ClearTarget(RenderTexture* target) const;
    template <class Fn>
    void ForCallbacks(Fn&& fn);

    float fieldOfView_ = 60;
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    float near_ = 0.3f;
    float far_ = 1000;
    float aspect_ = 1;
    bool aspectSet_ = false;
    Rect rect_{0, 0, 1, 1};
    float depth_ = 0;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.192f, 0.302f, 0.475f, 0.0f};
    int depthTextureMode_ = DepthTextureNone;
    RenderingPath renderingPath_ = RenderingPath::UsePlayerSettings;
    bool allowHDR_ = false;
    bool allowMSAA_ = false;
    bool forceIntoRT_ = false;
    bool layerCullSpherical_ = false;
    std::array<float, 32> layerCullDistances_{};
    Ref<RenderTexture> target_;
    Ref<RenderTexture> colorBuffer_, depthBuffer_;
    Ref<Object> replacement_;
    std::string replacementTag_;
    Matrix4x4 projection_, view_;
    bool projectionSet_ = false, viewSet_ = false;
    std::array<std::vector<std::shared_ptr<CommandBuffer>>, kCameraEventCount> buffers_;
    bool listed_ = false;
    CameraRenderRecord record_;
    CameraRenderRecord* inFlight_ = nullptr;
    int renderCount_ = 0;
    bool rendering_ = false;
};

}  // namespace engine
