#pragma once
// Render textures (targets a camera or a blit draws into) and the engine's
// pool of temporary ones. A render texture is its description plus a
// created / released state, which is what the client reads back, and the
// colour pixels that copies from 2-D textures write (nothing rasterises:
// a camera's render leaves them as they were).
//
// Lifetime: RenderTexture::New makes one owned by the engine; it lives until
// Object::Destroy / DestroyImmediate (or engine shutdown). Temporaries come
// from GetTemporary and go back with ReleaseTemporary; a released temporary
// is reused by a later GetTemporary of the same description and destroyed
// after kTemporaryFramesUnused frames without use.
//
// Bounds: width and height 1..kMaxSize, depth 0/16/24/32 (other requests are
// rounded up to the next of these, 17 giving 24), anti-aliasing 1/2/4/8.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

enum class RenderTextureFormat {
    ARGB32 = 0, Depth = 1, ARGBHalf = 2, Shadowmap = 3, RGB565 = 4, ARGB4444 = 5, ARGB1555 = 6,
    Default = 7, ARGB2101010 = 8, DefaultHDR = 9, ARGB64 = 10, ARGBFloat = 11, RGFloat = 12,
    RGHalf = 13, RFloat = 14, RHalf = 15, R8 = 16, ARGBInt = 17, RGInt = 18, RInt = 19, BGRA32 = 20,
    RGB111110Float = 22, RG32 = 23, RGBAUShort = 24, RG16 = 25, R16 = 28,
};
enum class RenderTextureReadWrite { Default = 0, Linear = 1, sRGB = 2 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBufferBits = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::Default;
    RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default;
    int msaaSamples = 1;
    bool useMipMap = false;
    bool autoGenerateMips = true;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

class RenderTexture;

// One buffer of a render texture, as a camera's target buffers take them.
struct RenderBuffer {
    RenderTexture* texture = nullptr;  // none: the screen's buffer
    bool depth = false;
};

class RenderTexture final : public Object {
    ENGINE_CLASS("Engine.RenderTexture")
public:
    static constexpr int kMaxSize = 16384;
    static constexpr int kTemporaryFramesUnused = 15;

    RenderTexture() = default;  // use New or GetTemporary: those register it with the engine

    // A new, not yet created texture owned by the engine. The description is
    // normalised (see the bounds above); nullptr (logged) when the size is
    // outside 1..kMaxSize.
    static RenderTexture* New(int width, int height, int depth = 0,
                              RenderTextureFormat format = RenderTextureFormat::Default,
                              RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    static RenderTexture* New(const RenderTextureDescriptor& desc);

    // A created temporary of that description: a released one when the pool
    // has it, else a new one. nullptr (logged) for a size outside 1..kMaxSize.
    static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default,
                                       RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                                       int antiAliasing = 1);
    static RenderTexture* GetTemporary(const RenderTextureDescriptor& desc);
    // Back to the pool. none: nothing. A texture that is not an unreleased
    // temporary is left alone (a warning): releasing twice must not put the
    // same texture into the pool twice, or two later users would share it.
    static void ReleaseTemporary(RenderTexture* rt);

    // The texture that reads and copies act on; none: the screen.
    static RenderTexture* active();
    static void set_active(RenderTexture* rt);

    // Pool counters (since the engine booted).
    struct PoolStats {
        int created = 0;   // temporaries made because none fitted
        int reused = 0;    // GetTemporary answered from the pool
        int released = 0;  // ReleaseTemporary calls that returned a texture
        int evicted = 0;   // released temporaries destroyed for lack of use
        int inUse = 0;     // handed out now
        int free = 0;      // waiting in the pool now
    };
    static PoolStats poolStats();
    // Temporaries taken minus temporaries given back, since boot: a frame
    // that gives back all it takes leaves it where it was.
    static int TemporaryBalance();
    // Destroys every released temporary at once (low memory).
    static void ReleaseFreeTemporaries();
    // Frame step of the pool: destroys released temporaries unused for more
    // than kTemporaryFramesUnused frames. The engine calls it once a frame.
    static void UpdatePool(int frame);

    // Device side. Which formats the device renders into; all but the
    // integer and 16-bit-per-channel formats by default; set by hosts/tests.
    static bool SupportsFormat(RenderTextureFormat format);
    static void SetFormatSupported(RenderTextureFormat format, bool supported);
    // A lost graphics context: every created texture reads as not created
    // until created again (content must be rendered anew).
    static void LoseAllContents();

    // Description. Size, depth, format and anti-aliasing can change only
    // while the texture is not created (an error is logged otherwise).
    int width() const { return desc_.width; }
    int height() const { return desc_.height; }
    int depth() const { return desc_.depthBufferBits; }
    RenderTextureFormat format() const { return desc_.colorFormat; }
    RenderTextureReadWrite readWrite() const { return desc_.readWrite; }
    int antiAliasing() const { return desc_.msaaSamples; }
    bool useMipMap() const { return desc_.useMipMap; }
    bool autoGenerateMips() const { return desc_.autoGenerateMips; }
    const RenderTextureDescriptor& descriptor() const { return desc_; }
    bool set_width(int w);
    bool set_height(int h);
    bool set_depth(int bits);
    bool set_format(RenderTextureFormat f);
    bool set_antiAliasing(int samples);
    bool set_useMipMap(bool b);
    bool set_autoGenerateMips(bool b);

    FilterMode filterMode() const { return filterMode_; }
    void set_filterMode(FilterMode f) { filterMode_ = f; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(TextureWrapMode w) { wrapMode_ = w; }

    // Created: the device holds its memory. Create answers false (logged)
    // when the format cannot be rendered on this device.
    bool IsCreated() const { return created_; }
    bool Create();
    void Release();

    bool isTemporary() const { return temporary_; }
    // Device memory while created: colour + depth bytes per pixel x samples.
    int64_t EstimatedBytes() const;

    // The colour pixels of a created texture: RGBA, 8 bits a channel, row by
    // row from the bottom, (0, 0, 0, 0) until written; empty while not
    // created. Release and a lost context drop them.
    std::span<Color32> pixels();

    RenderBuffer colorBuffer() { return {this, false}; }
    RenderBuffer depthBuffer() { return {this, true}; }

    static int BytesPerPixel(RenderTextureFormat f);
    static RenderTextureDescriptor Normalise(RenderTextureDescriptor d);

protected:
    void OnEngineDestroy() override;

private:
    friend struct RenderTexturePool;
    bool Changeable(const char* what) const;
    RenderTextureDescriptor desc_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    bool created_ = false;
    std::vector<Color32> pixels_;  // made on first use
    bool temporary_ = false;
    bool inPool_ = false;    // temporary waiting to be reused
    int lastUsedFrame_ = 0;  // temporary: frame of its last release
};

class Texture2D;

// Copies `source` (pixels, from the bottom-left, of the active render
// texture) to (destX, destY) of `into`, which becomes readable; the parts
// outside either texture are left out. False (logged) without an active
// created render texture or with a texture of no size.
bool ReadPixels(Texture2D& into, Rect source, int destX, int destY);

}  // namespace engine
