#pragma once
// Command buffers: named lists of rendering commands that a camera runs at
// one of its events (CameraEvent). Commands are recorded as data; running
// them (Camera) resolves targets, takes and gives back temporaries, sets
// global values and logs every blit and draw in the camera's render record.
//
// Materials, meshes and textures other than render textures are taken as
// engine object handles (their classes live with the assets).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Renderer;

// The points of a camera's frame at which command buffers run. The numbers
// are those content and scripts use. The forward path runs them in the
// order of Camera::kForwardEventOrder; the deferred-only ones never run here.
enum class CameraEvent {
    BeforeDepthTexture = 0, AfterDepthTexture = 1, BeforeDepthNormalsTexture = 2, AfterDepthNormalsTexture = 3,
    BeforeGBuffer = 4, AfterGBuffer = 5, BeforeLighting = 6, AfterLighting = 7, BeforeFinalPass = 8, AfterFinalPass = 9,
    BeforeForwardOpaque = 10, AfterForwardOpaque = 11, BeforeImageEffectsOpaque = 12, AfterImageEffectsOpaque = 13,
    BeforeSkybox = 14, AfterSkybox = 15, BeforeForwardAlpha = 16, AfterForwardAlpha = 17,
    BeforeImageEffects = 18, AfterImageEffects = 19, AfterEverything = 20,
    BeforeReflections = 21, AfterReflections = 22, BeforeHaloAndLensFlares = 23, AfterHaloAndLensFlares = 24,
};
constexpr int kCameraEventCount = 25;
const char* CameraEventName(CameraEvent e);

enum class BuiltinRenderTextureType {
    None = 0, CurrentActive = 1, CameraTarget = 2, Depth = 3, DepthNormals = 4, ResolvedDepth = 5,
    GBuffer0 = 10, GBuffer1 = 11, GBuffer2 = 12, GBuffer3 = 13, Reflections = 14, MotionVectors = 15,
};

// What a command reads or draws into: a built-in target, a temporary bound
// to a shader property id, or a render texture.
struct RenderTargetIdentifier {
    enum class Kind { Builtin, PropertyId, Texture };
    Kind kind = Kind::Builtin;
    BuiltinRenderTextureType builtin = BuiltinRenderTextureType::None;
    int nameId = 0;
    Ref<RenderTexture> texture;
    bool depthBuffer = false;  // Texture: its depth buffer rather than its colour

    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(BuiltinRenderTextureType t) : builtin(t) {}
    RenderTargetIdentifier(int propertyId) : kind(Kind::PropertyId), nameId(propertyId) {}
    RenderTargetIdentifier(std::string_view propertyName);
    RenderTargetIdentifier(const char* propertyName) : RenderTargetIdentifier(std::string_view(propertyName)) {}
    RenderTargetIdentifier(RenderTexture* rt) : kind(Kind::Texture), texture(rt) {}
    // One buffer of a texture; the screen's buffer (no texture) is the camera target.
    RenderTargetIdentifier(RenderBuffer buffer);
    bool operator==(const RenderTargetIdentifier& o) const;
    // "CameraTarget", "CurrentActive", "#_BlurTempTex" (a property), the
    // texture's name, or its name + ".depth" for its depth buffer.
    std::string ToString() const;
    // The same text written into `out` (its storage reused: no allocation
    // once it has room).
    void WriteText(std::string& out) const;
};

enum class CommandType {
    Blit, SetRenderTarget, ClearRenderTarget, DrawMesh, DrawRenderer, GetTemporaryRT, ReleaseTemporaryRT,
    SetGlobalFloat, SetGlobalVector, SetGlobalColor, SetGlobalMatrix, SetGlobalTexture,
    EnableShaderKeyword, DisableShaderKeyword,
};
const char* CommandTypeName(CommandType t);

// One recorded command; only the fields of its type are meaningful.
struct RenderCommand {
    CommandType type = CommandType::Blit;
    RenderTargetIdentifier source;   // Blit, SetGlobalTexture
    RenderTargetIdentifier dest;     // Blit, SetRenderTarget (colour)
    RenderTargetIdentifier depth;    // SetRenderTarget with a separate depth target
    Ref<Object> material;            // Blit (optional), DrawMesh, DrawRenderer
    int pass = -1;                   // -1: every pass
    Ref<Object> mesh;                // DrawMesh
    Ref<Renderer> renderer;          // DrawRenderer
    int submesh = 0;
    Matrix4x4 matrix;                // DrawMesh, SetGlobalMatrix
    int nameId = 0;                  // temporaries and global values
    // GetTemporaryRT: width/height -1 mean the camera's pixel size, -n that size / n.
    RenderTextureDescriptor desc;
    FilterMode filter = FilterMode::Point;
    float value = 0;                 // SetGlobalFloat; ClearRenderTarget depth
    Vector4 vector;                  // SetGlobalVector
    Color color;                     // SetGlobalColor; ClearRenderTarget colour
    bool clearDepth = false, clearColor = false;
    std::string keyword;
};

class CommandBuffer {
public:
    CommandBuffer() = default;
    explicit CommandBuffer(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::vector<RenderCommand>& commands() const { return commands_; }
    int commandCount() const { return static_cast<int>(commands_.size()); }
    void Clear() { commands_.clear(); }
    // Clears it for good; recording into a disposed buffer is ignored.
    void Dispose() { commands_.clear(); disposed_ = true; }
    bool disposed() const { return disposed_; }

    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier dest);
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier dest, Object* material, int pass = -1);
    void SetRenderTarget(RenderTargetIdentifier color);
    void SetRenderTarget(RenderTargetIdentifier color, RenderTargetIdentifier depth);
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color background, float depth = 1.0f);
    void DrawMesh(Object* mesh, const Matrix4x4& matrix, Object* material, int submesh = 0, int pass = -1);
    void DrawRenderer(Renderer* renderer, Object* material, int submesh = 0, int pass = -1);
    void GetTemporaryRT(int nameId, int width, int height, int depth = 0, FilterMode filter = FilterMode::Point,
                        RenderTextureFormat format = RenderTextureFormat::Default,
                        RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default, int antiAliasing = 1);
    void ReleaseTemporaryRT(int nameId);
    void SetGlobalFloat(int nameId, float v);
    void SetGlobalVector(int nameId, Vector4 v);
    void SetGlobalColor(int nameId, Color c);
    void SetGlobalMatrix(int nameId, const Matrix4x4& m);
    void SetGlobalTexture(int nameId, RenderTargetIdentifier texture);
    void EnableShaderKeyword(std::string keyword);
    void DisableShaderKeyword(std::string keyword);

private:
    RenderCommand& Add(CommandType t);
    std::string name_;
    std::vector<RenderCommand> commands_;
    bool disposed_ = false;
    RenderCommand scratch_;  // where a disposed buffer's recordings go
};

}  // namespace engine
