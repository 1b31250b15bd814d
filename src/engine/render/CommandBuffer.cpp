/*
 * Records rendering work as plain data and turns targets, events and command types into text. Each
 * recording method gets a fresh RenderCommand from Add and fills in the fields its type uses;
 * nothing is drawn, allocated or looked up on the GPU at that point. Commands stay in call order,
 * so a temporary has to be requested before the commands that use it. RenderTargetIdentifier
 * carries its kind with it, and comparison and text output look only at the fields of that kind.
 */
#include "engine/render/CommandBuffer.h"

#include <cstdio>

#include "engine/MaterialProperties.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

const char* CameraEventName(CameraEvent e) {
    // Indexed by the event's number, so the order must match CameraEvent exactly: 10 gives
    // "BeforeForwardOpaque". A new event needs its name here and a larger kCameraEventCount.
    static const char* const kNames[kCameraEventCount] = {
        "BeforeDepthTexture", "AfterDepthTexture", "BeforeDepthNormalsTexture", "AfterDepthNormalsTexture",
        "BeforeGBuffer", "AfterGBuffer", "BeforeLighting", "AfterLighting", "BeforeFinalPass", "AfterFinalPass",
        "BeforeForwardOpaque", "AfterForwardOpaque", "BeforeImageEffectsOpaque", "AfterImageEffectsOpaque",
        "BeforeSkybox", "AfterSkybox", "BeforeForwardAlpha", "AfterForwardAlpha", "BeforeImageEffects",
        "AfterImageEffects", "AfterEverything", "BeforeReflections", "AfterReflections", "BeforeHaloAndLensFlares",
        "AfterHaloAndLensFlares"};
    const int i = static_cast<int>(e);
    // The range check covers integers cast to CameraEvent, which may lie outside the table.
    return i >= 0 && i < kCameraEventCount ? kNames[i] : "Unknown";
}

const char* CommandTypeName(CommandType t) {
    switch (t) {
        case CommandType::Blit: return "Blit";
        case CommandType::SetRenderTarget: return "SetRenderTarget";
        case CommandType::ClearRenderTarget: return "ClearRenderTarget";
        case CommandType::DrawMesh: return "DrawMesh";
        case CommandType::DrawRenderer: return "DrawRenderer";
        case CommandType::GetTemporaryRT: return "GetTemporaryRT";
        case CommandType::ReleaseTemporaryRT: return "ReleaseTemporaryRT";
        case CommandType::SetGlobalFloat: return "SetGlobalFloat";
        case CommandType::SetGlobalVector: return "SetGlobalVector";
        case CommandType::SetGlobalColor: return "SetGlobalColor";
        case CommandType::SetGlobalMatrix: return "SetGlobalMatrix";
        case CommandType::SetGlobalTexture: return "SetGlobalTexture";
        case CommandType::EnableShaderKeyword: return "EnableShaderKeyword";
        case CommandType::DisableShaderKeyword: return "DisableShaderKeyword";
    }
    // Reached only by a value that is no named CommandType. With no default case above, compilers
    // can warn when a new type lacks a name.
    return "Unknown";
}

// The name is turned into an id at once, so this identifier equals one built from the same integer
// id.
RenderTargetIdentifier::RenderTargetIdentifier(std::string_view propertyName)
    : kind(Kind::PropertyId), nameId(ShaderProperty::ToID(propertyName)) {}

RenderTargetIdentifier::RenderTargetIdentifier(RenderBuffer buffer) {
    // kind keeps its default of Builtin here, so only the built-in target needs setting.
    if (!buffer.texture) {
        builtin = BuiltinRenderTextureType::CameraTarget;
        return;
    }
    kind = Kind::Texture;
    texture = Ref<RenderTexture>(buffer.texture);
    depthBuffer = buffer.depth;
}

// Fields of other kinds are ignored, so leftovers in them can't make two equal targets differ. The
// colour and depth buffers of one texture count as different targets.
bool RenderTargetIdentifier::operator==(const RenderTargetIdentifier& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
        case Kind::Builtin: return builtin == o.builtin;
        case Kind::PropertyId: return nameId == o.nameId;
        case Kind::Texture: return texture.get() == o.texture.get() && depthBuffer == o.depthBuffer;
    }
    return false;
}

std::string RenderTargetIdentifier::ToString() const {
    std::string out;
    WriteText(out);
    return out;
}

// Each path replaces what out held before, so a caller can pass the same string again and again
// without clearing it.
void RenderTargetIdentifier::WriteText(std::string& out) const {
    switch (kind) {
        case Kind::Builtin:
            switch (builtin) {
                case BuiltinRenderTextureType::None: out = "None"; return;
                case BuiltinRenderTextureType::CurrentActive: out = "CurrentActive"; return;
                case BuiltinRenderTextureType::CameraTarget: out = "CameraTarget"; return;
                case BuiltinRenderTextureType::Depth: out = "Depth"; return;
                case BuiltinRenderTextureType::DepthNormals: out = "DepthNormals"; return;
                case BuiltinRenderTextureType::ResolvedDepth: out = "ResolvedDepth"; return;
                case BuiltinRenderTextureType::MotionVectors: out = "MotionVectors"; return;
                case BuiltinRenderTextureType::Reflections: out = "Reflections"; return;
                // The GBuffer values start at 10, so GBuffer2, with value 12, prints as
                // "GBuffer2". Reflections (14) and MotionVectors (15) follow them in number and
                // therefore need their own cases above.
                default: {
                    char digits[16];
                    const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(builtin) - 10);
                    out = "GBuffer";
                    // snprintf returns a negative number on failure; in that case no digits are
                    // appended.
                    out.append(digits, static_cast<size_t>(n > 0 ? n : 0));
                    return;
                }
            }
        case Kind::PropertyId:
            out = "#";
            shader_property::AppendNameOf(nameId, out);
            return;
        case Kind::Texture: {
            RenderTexture* t = texture.get();
            // An identifier made from a null RenderTexture pointer also ends up here, whereas a
            // RenderBuffer without a texture becomes CameraTarget instead.
            if (!t) {
                out = "(destroyed)";
                return;
            }
            out = t->name();
            if (depthBuffer) out += ".depth";
            return;
        }
    }
    // Only a kind outside the enum gets here; clearing keeps the caller from seeing old text.
    out.clear();
}

// The reference is good only until the next Add, since growing the vector may move the commands.
// Callers fill it in straight away and don't keep it.
RenderCommand& CommandBuffer::Add(CommandType t) {
    // A disposed buffer hands out scratch_, so the recording methods need no check of their own.
    // It is reset each time, so values from one ignored recording don't carry over to the next.
    if (disposed_) {
        scratch_ = RenderCommand{};
        return scratch_;
    }
    RenderCommand& c = commands_.emplace_back();
    c.type = t;
    return c;
}

void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier dest) { Blit(std::move(source), std::move(dest), nullptr, -1); }

// A null material is allowed and is what the two-argument form records, along with pass -1.
void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier dest, Object* material, int pass) {
    RenderCommand& c = Add(CommandType::Blit);
    c.source = std::move(source);
    c.dest = std::move(dest);
    c.material = Ref<Object>(material);
    c.pass = pass;
}

// depth is left as the default identifier, Builtin with None, which tells this form apart from the
// one with a separate depth target.
void CommandBuffer::SetRenderTarget(RenderTargetIdentifier color) { Add(CommandType::SetRenderTarget).dest = std::move(color); }

void CommandBuffer::SetRenderTarget(RenderTargetIdentifier color, RenderTargetIdentifier depth) {
    RenderCommand& c = Add(CommandType::SetRenderTarget);
    c.dest = std::move(color);
    c.depth = std::move(depth);
}

// The clear depth goes into value, the field SetGlobalFloat also uses, so read it only after
// checking the type.
void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color background, float depth) {
    RenderCommand& c = Add(CommandType::ClearRenderTarget);
    c.clearDepth = clearDepth;
    c.clearColor = clearColor;
    c.color = background;
    c.value = depth;
}

// The matrix is copied, so later changes to the caller's matrix don't reach the recorded draw.
// Mesh and material are held as handles.
void CommandBuffer::DrawMesh(Object* mesh, const Matrix4x4& matrix, Object* material, int submesh, int pass) {
    RenderCommand& c = Add(CommandType::DrawMesh);
    c.mesh = Ref<Object>(mesh);
    c.matrix = matrix;
    c.material = Ref<Object>(material);
    c.submesh = submesh;
    c.pass = pass;
}

void CommandBuffer::DrawRenderer(Renderer* renderer, Object* material, int submesh, int pass) {
    RenderCommand& c = Add(CommandType::DrawRenderer);
    c.renderer = Ref<Renderer>(renderer);
    c.material = Ref<Object>(material);
    c.submesh = submesh;
    c.pass = pass;
}

// Sizes are stored as given, negative ones included, because the camera's size is known only when
// the buffer runs. A width of -2 then means 960 for a camera 1920 pixels wide.
void CommandBuffer::GetTemporaryRT(int nameId, int width, int height, int depth, FilterMode filter,
                                   RenderTextureFormat format, RenderTextureReadWrite readWrite, int antiAliasing) {
    RenderCommand& c = Add(CommandType::GetTemporaryRT);
    c.nameId = nameId;
    c.desc.width = width;
    c.desc.height = height;
    c.desc.depthBufferBits = depth;
    c.desc.colorFormat = format;
    c.desc.readWrite = readWrite;
    c.desc.msaaSamples = antiAliasing;
    c.filter = filter;
}

// Pairs with GetTemporaryRT through nameId alone; recording doesn't check that such a temporary
// was requested.
void CommandBuffer::ReleaseTemporaryRT(int nameId) { Add(CommandType::ReleaseTemporaryRT).nameId = nameId; }

void CommandBuffer::SetGlobalFloat(int nameId, float v) {
    RenderCommand& c = Add(CommandType::SetGlobalFloat);
    c.nameId = nameId;
    c.value = v;
}

void CommandBuffer::SetGlobalVector(int nameId, Vector4 v) {
    RenderCommand& c = Add(CommandType::SetGlobalVector);
    c.nameId = nameId;
    c.vector = v;
}

void CommandBuffer::SetGlobalColor(int nameId, Color col) {
    RenderCommand& c = Add(CommandType::SetGlobalColor);
    c.nameId = nameId;
    c.color = col;
}

void CommandBuffer::SetGlobalMatrix(int nameId, const Matrix4x4& m) {
    RenderCommand& c = Add(CommandType::SetGlobalMatrix);
    c.nameId = nameId;
    c.matrix = m;
}

// The texture is something to read, so it goes into source rather than dest. It may name a
// temporary by property id, which is resolved when the command runs.
void CommandBuffer::SetGlobalTexture(int nameId, RenderTargetIdentifier texture) {
    RenderCommand& c = Add(CommandType::SetGlobalTexture);
    c.nameId = nameId;
    c.source = std::move(texture);
}

void CommandBuffer::EnableShaderKeyword(std::string keyword) { Add(CommandType::EnableShaderKeyword).keyword = std::move(keyword); }
void CommandBuffer::DisableShaderKeyword(std::string keyword) { Add(CommandType::DisableShaderKeyword).keyword = std::move(keyword); }

}  // namespace engine
