/*
 * Manages render textures as data: their descriptors, creation state, CPU-side pixels and a pool
 * of temporaries. The shared State() list owns each texture made here, and callers get raw
 * pointers. A temporary goes from GetTemporary to ReleaseTemporary and back into use when a
 * request matches its descriptor; UpdatePool destroys those left unused too long and drops
 * destroyed textures from the list. Size and format can change only while a texture is not
 * created, and its pixels can be reached only while it is.
 */
#include "engine/render/RenderTexture.h"

#include "engine/Assets.h"

#include <algorithm>
#include <array>

#include "engine/Console.h"
#include "engine/render/RenderState.h"

namespace engine {

using render_detail::State;

namespace {

constexpr int kFormatSlots = 32;

// A changeable table indexed by the format's enum value. Formats not listed, such as ARGB64 or
// RGInt, start as unsupported until SetFormatSupported turns them on.
std::array<bool, kFormatSlots>& Supported() {
    static std::array<bool, kFormatSlots> s = [] {
        std::array<bool, kFormatSlots> a{};
        for (auto f : {RenderTextureFormat::ARGB32, RenderTextureFormat::Depth, RenderTextureFormat::ARGBHalf,
                       RenderTextureFormat::Shadowmap, RenderTextureFormat::RGB565, RenderTextureFormat::ARGB4444,
                       RenderTextureFormat::ARGB1555, RenderTextureFormat::Default, RenderTextureFormat::ARGB2101010,
                       RenderTextureFormat::DefaultHDR, RenderTextureFormat::ARGBFloat, RenderTextureFormat::RGFloat,
                       RenderTextureFormat::RGHalf, RenderTextureFormat::RFloat, RenderTextureFormat::RHalf,
                       RenderTextureFormat::R8, RenderTextureFormat::BGRA32, RenderTextureFormat::RGB111110Float,
                       RenderTextureFormat::RG16})
            a[static_cast<size_t>(f)] = true;
        return a;
    }();
    return s;
}

bool ValidSize(int w, int h) { return w >= 1 && h >= 1 && w <= RenderTexture::kMaxSize && h <= RenderTexture::kMaxSize; }

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// The raw pointer is taken before the move empties rt. From here the list is the owner, so the
// caller must not delete the result.
RenderTexture* Register(std::shared_ptr<RenderTexture> rt) {
    RenderTexture* raw = rt.get();
    State().textures.push_back(std::move(rt));
    return raw;
}

}  // namespace

// Bytes of one colour sample, without depth. Formats not named in a case, such as ARGB32 or
// RFloat, count as 4.
int RenderTexture::BytesPerPixel(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::R8: return 1;
        case RenderTextureFormat::RGB565:
        case RenderTextureFormat::ARGB4444:
        case RenderTextureFormat::ARGB1555:
        case RenderTextureFormat::RHalf:
        case RenderTextureFormat::RG16:
        case RenderTextureFormat::R16: return 2;
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::DefaultHDR:
        case RenderTextureFormat::ARGB64:
        case RenderTextureFormat::RGFloat:
        case RenderTextureFormat::RGInt:
        case RenderTextureFormat::RGBAUShort: return 8;
        case RenderTextureFormat::ARGBFloat:
        case RenderTextureFormat::ARGBInt: return 16;
        case RenderTextureFormat::Depth:
        case RenderTextureFormat::Shadowmap: return 0;  // depth only: counted as the depth buffer
        default: return 4;
    }
}

// Rounds depth and sample counts up to the next supported step, with 32 and 8 as the top: depth 1
// becomes 16, 17 becomes 24, 3 samples become 4. Depth-only formats get 24 bits when none were
// asked for, since they would otherwise hold nothing.
RenderTextureDescriptor RenderTexture::Normalise(RenderTextureDescriptor d) {
    const int bits = d.depthBufferBits;
    d.depthBufferBits = bits <= 0 ? 0 : bits <= 16 ? 16 : bits <= 24 ? 24 : 32;
    const int aa = d.msaaSamples;
    d.msaaSamples = aa <= 1 ? 1 : aa <= 2 ? 2 : aa <= 4 ? 4 : 8;
    if ((d.colorFormat == RenderTextureFormat::Depth || d.colorFormat == RenderTextureFormat::Shadowmap) &&
        d.depthBufferBits == 0)
        d.depthBufferBits = 24;
    return d;
}

namespace {
RenderTextureDescriptor Describe(int width, int height, int depth, RenderTextureFormat format,
                                 RenderTextureReadWrite readWrite) {
    RenderTextureDescriptor d;
    d.width = width;
    d.height = height;
    d.depthBufferBits = depth;
    d.colorFormat = format;
    d.readWrite = readWrite;
    return d;
}
}  // namespace

RenderTexture* RenderTexture::New(int width, int height, int depth, RenderTextureFormat format,
                                  RenderTextureReadWrite readWrite) {
    return New(Describe(width, height, depth, format, readWrite));
}

RenderTexture* RenderTexture::New(const RenderTextureDescriptor& desc) {
    if (!ValidSize(desc.width, desc.height)) {
        Debug::LogError("RenderTexture: invalid size " + SizeText(desc.width, desc.height));
        return nullptr;
    }
    // Unlike GetTemporary, this does not call Create, so the setters can still adjust the
    // descriptor.
    auto rt = std::make_shared<RenderTexture>();
    rt->desc_ = Normalise(desc);
    return Register(std::move(rt));
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format,
                                           RenderTextureReadWrite readWrite, int antiAliasing) {
    RenderTextureDescriptor d = Describe(width, height, depth, format, readWrite);
    d.msaaSamples = antiAliasing;
    return GetTemporary(d);
}

RenderTexture* RenderTexture::GetTemporary(const RenderTextureDescriptor& desc) {
    if (!ValidSize(desc.width, desc.height)) {
        Debug::LogError("RenderTexture.GetTemporary: invalid size " + SizeText(desc.width, desc.height));
        return nullptr;
    }
    auto& s = State();
    // Pooled descriptors are normalised too, so the request must be as well before comparing:
    // asking for depth 20 then finds a temporary with depth 24.
    const RenderTextureDescriptor want = Normalise(desc);
    for (auto& sp : s.textures) {
        RenderTexture* t = sp.get();
        // Only an idle, living temporary with an equal descriptor will do. Its pixels are not
        // cleared, so the new user may find what the last one left.
        if (!t->temporary_ || !t->inPool_ || t->IsDestroyed() || !(t->desc_ == want)) continue;
        t->inPool_ = false;
        s.stats.free -= 1;
        s.stats.inUse += 1;
        s.stats.reused += 1;
        if (!t->created_) t->Create();  // lost with the context while waiting
        return t;
    }
    auto rt = std::make_shared<RenderTexture>();
    rt->desc_ = want;
    rt->temporary_ = true;
    s.stats.created += 1;
    s.stats.inUse += 1;
    // The running count of created temporaries makes the name unique: the first at 64 by 32 is
    // "TempBuffer 1 64x32". Reuse keeps the old name.
    rt->set_name("TempBuffer " + std::to_string(s.stats.created) + " " + SizeText(want.width, want.height));
    rt->Create();
    return Register(std::move(rt));
}

void RenderTexture::ReleaseTemporary(RenderTexture* rt) {
    if (!rt) return;
    // Refusing a texture already in the pool keeps a double release from counting twice in the
    // statistics.
    if (rt->IsDestroyed() || !rt->temporary_ || rt->inPool_) {
        Debug::LogWarning("RenderTexture.ReleaseTemporary: " + rt->name() + " is not a temporary in use");
        return;
    }
    auto& s = State();
    rt->inPool_ = true;
    // Starts the idle time that UpdatePool measures.
    rt->lastUsedFrame_ = render_detail::CurrentFrame();
    s.stats.inUse -= 1;
    s.stats.free += 1;
    s.stats.released += 1;
    // A pooled texture may go to another user at any time, so it must not stay the active target.
    if (s.active.get() == rt) s.active.reset();
}

RenderTexture* RenderTexture::active() { return State().active.get(); }
void RenderTexture::set_active(RenderTexture* rt) { State().active = Ref<RenderTexture>(rt); }

RenderTexture::PoolStats RenderTexture::poolStats() { return State().stats; }

// Hand-outs minus returns: 2 created, 1 reused and 2 released leave 1. Destroying a temporary in
// use lowers inUse but not this balance, so the missing release still shows.
int RenderTexture::TemporaryBalance() {
    const PoolStats& s = State().stats;
    return s.created + s.reused - s.released;
}

void RenderTexture::ReleaseFreeTemporaries() {
    auto& s = State();
    std::vector<RenderTexture*> doomed;
    for (auto& sp : s.textures)
        if (sp->temporary_ && sp->inPool_ && !sp->IsDestroyed()) doomed.push_back(sp.get());
    // Collected first, so the list is not being walked while textures are destroyed. Only
    // evictions are counted here; OnEngineDestroy lowers the free count, for which inPool_ must
    // still be set.
    for (RenderTexture* t : doomed) {
        s.stats.evicted += 1;
        Object::DestroyImmediate(t);
    }
    // Removes the entries just destroyed from the list, along with other textures idle for too
    // long.
    UpdatePool(render_detail::CurrentFrame());
}

// The comparison is strict: a temporary idle for exactly kTemporaryFramesUnused frames survives,
// and goes one frame later.
void RenderTexture::UpdatePool(int frame) {
    auto& s = State();
    std::vector<RenderTexture*> doomed;
    for (auto& sp : s.textures)
        if (sp->temporary_ && sp->inPool_ && !sp->IsDestroyed() && frame - sp->lastUsedFrame_ > kTemporaryFramesUnused)
            doomed.push_back(sp.get());
    for (RenderTexture* t : doomed) {
        s.stats.evicted += 1;
        Object::DestroyImmediate(t);
    }
    std::erase_if(s.textures, [](const std::shared_ptr<RenderTexture>& t) { return t->IsDestroyed(); });
}

bool RenderTexture::SupportsFormat(RenderTextureFormat format) {
    // A negative value turns into a huge size_t, so the single upper bound rejects both ends.
    const auto i = static_cast<size_t>(format);
    return i < kFormatSlots && Supported()[i];
}

void RenderTexture::SetFormatSupported(RenderTextureFormat format, bool supported) {
    const auto i = static_cast<size_t>(format);
    if (i < kFormatSlots) Supported()[i] = supported;
}

// Descriptors and pool flags stay as they are. Pooled temporaries are created again when
// GetTemporary hands them out; other textures need a new Create.
void RenderTexture::LoseAllContents() {
    for (auto& sp : State().textures) {
        sp->created_ = false;
        sp->pixels_ = {};
    }
}

std::span<Color32> RenderTexture::pixels() {
    if (!created_ || IsDestroyed()) return {};
    const size_t n = static_cast<size_t>(desc_.width) * static_cast<size_t>(desc_.height);
    // Storage is allocated on first access, as transparent black, one entry per pixel whatever the
    // sample count. The returned span dies when Release or LoseAllContents drops the vector.
    if (pixels_.size() != n) pixels_.assign(n, Color32{0, 0, 0, 0});
    return pixels_;
}

bool ReadPixels(Texture2D& into, Rect source, int destX, int destY) {
    RenderTexture* rt = RenderTexture::active();
    if (!rt || !rt->IsCreated()) {
        Debug::LogError("ReadPixels: no active render texture to read from");
        return false;
    }
    if (into.width < 1 || into.height < 1) {
        Debug::LogError("ReadPixels: the texture " + into.name() + " has no size");
        return false;
    }
    // Works on a copy of the target's pixels, so those outside the copied area keep their values;
    // resize fills in pixels the target did not have yet.
    std::vector<Color32> out(into.GetPixels32().begin(), into.GetPixels32().end());
    out.resize(static_cast<size_t>(into.width) * static_cast<size_t>(into.height), Color32{0, 0, 0, 0});
    const std::span<Color32> src = rt->pixels();
    // The casts cut fractions towards zero: 2.9 becomes 2.
    const int sx0 = static_cast<int>(source.x), sy0 = static_cast<int>(source.y);
    const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    for (int y = 0; y < h; ++y) {
        const int sy = sy0 + y, dy = destY + y;
        // Pixels outside either texture are skipped, not shifted. With source x = -2, width 4 and
        // destX = 0, target columns 0 and 1 stay as they were and source column 0 lands in column
        // 2.
        if (sy < 0 || sy >= rt->height() || dy < 0 || dy >= into.height) continue;
        for (int x = 0; x < w; ++x) {
            const int sx = sx0 + x, dx = destX + x;
            if (sx < 0 || sx >= rt->width() || dx < 0 || dx >= into.width) continue;
            out[static_cast<size_t>(dy) * static_cast<size_t>(into.width) + static_cast<size_t>(dx)] =
                src[static_cast<size_t>(sy) * static_cast<size_t>(rt->width()) + static_cast<size_t>(sx)];
        }
    }
    return into.SetPixels32(out);
}

// Guards the setters below: the descriptor must not change under a created texture, whose pixel
// buffer is sized from it. Release the texture first, then set and Create again.
bool RenderTexture::Changeable(const char* what) const {
    if (!created_) return true;
    Debug::LogError(std::string("Setting ") + what + " of already created render texture " + name() + " is not supported");
    return false;
}

bool RenderTexture::set_width(int w) {
    // The created check comes first and logs; a size out of range is refused without a message.
    if (!Changeable("width") || w < 1 || w > kMaxSize) return false;
    desc_.width = w;
    return true;
}

bool RenderTexture::set_height(int h) {
    if (!Changeable("height") || h < 1 || h > kMaxSize) return false;
    desc_.height = h;
    return true;
}

bool RenderTexture::set_depth(int bits) {
    if (!Changeable("depth")) return false;
    desc_.depthBufferBits = bits;
    // With a depth-only format, 0 bits turns into 24 here.
    desc_ = Normalise(desc_);
    return true;
}

bool RenderTexture::set_format(RenderTextureFormat f) {
    if (!Changeable("format")) return false;
    desc_.colorFormat = f;
    // Switching to a depth-only format may add 24 depth bits, and switching back to a colour
    // format keeps them.
    desc_ = Normalise(desc_);
    return true;
}

bool RenderTexture::set_antiAliasing(int samples) {
    if (!Changeable("antiAliasing")) return false;
    desc_.msaaSamples = samples;
    desc_ = Normalise(desc_);
    return true;
}

bool RenderTexture::set_useMipMap(bool b) {
    if (!Changeable("useMipMap")) return false;
    desc_.useMipMap = b;
    return true;
}

bool RenderTexture::set_autoGenerateMips(bool b) {
    if (!Changeable("autoGenerateMips")) return false;
    desc_.autoGenerateMips = b;
    return true;
}

bool RenderTexture::Create() {
    if (IsDestroyed()) return false;
    // Calling Create again is harmless and keeps the pixels. Support is checked only on the way to
    // creation, so turning a format off later does not affect textures already created.
    if (created_) return true;
    if (!SupportsFormat(desc_.colorFormat)) {
        Debug::LogError("RenderTexture.Create failed: format " + std::to_string(static_cast<int>(desc_.colorFormat)) +
                        " is not supported on this device (" + name() + ")");
        return false;
    }
    created_ = true;
    return true;
}

// Drops the contents but keeps the descriptor and the list entry, so Create can bring the same
// texture back, blank.
void RenderTexture::Release() {
    created_ = false;
    pixels_ = {};
    if (render_detail::State().active.get() == this) render_detail::State().active.reset();
}

int64_t RenderTexture::EstimatedBytes() const {
    if (!created_) return 0;
    const int64_t px = static_cast<int64_t>(desc_.width) * desc_.height;
    // For 300 x 100 in ARGB32 with 24 depth bits and one sample: 4 + 3 = 7 bytes a pixel, 210000
    // in all. Mipmaps add a third, the sum of 1/4 + 1/16 and so on, giving 280000.
    int64_t perPixel = BytesPerPixel(desc_.colorFormat) + desc_.depthBufferBits / 8;
    int64_t bytes = px * perPixel * desc_.msaaSamples;
    if (desc_.useMipMap) bytes += bytes / 3;
    return bytes;
}

void RenderTexture::OnEngineDestroy() {
    created_ = false;
    auto& s = State();
    // Takes the texture out of whichever count it was in, free or in use. The list entry stays
    // until the next UpdatePool, as the list may not shrink during a destroy.
    if (temporary_) {
        if (inPool_)
            s.stats.free -= 1;
        else
            s.stats.inUse -= 1;
        inPool_ = false;
    }
}

}  // namespace engine
