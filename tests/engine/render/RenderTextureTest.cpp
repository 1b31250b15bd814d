/*
 * Checks how render textures are pooled, created, lost and destroyed, and how the global shader
 * values behave. Temporaries go from GetTemporary to ReleaseTemporary and back, and poolStats
 * shows whether a request made a texture or reused one. Textures from New stay outside that pool
 * and need Create before they hold anything. The pool, the active texture and the shader globals
 * are reached through static calls, so the tests compare exact counts that rely on a fresh engine
 * for each test.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderGlobals.h"

namespace {

using namespace engine;

class RenderTextureTest : public vaskor::test::RenderTest {};

// Follows the pool's counters through a series of requests. Made: a, b, the five variants and d17,
// which is 8. Reused: a once and d17 once, which is 2.
TEST_F(RenderTextureTest, TemporaryPoolReusesAReleasedTextureOfTheSameDescription) {
    RenderTexture* a = RenderTexture::GetTemporary(960, 540, 16);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsCreated());
    EXPECT_TRUE(a->isTemporary());
    RenderTexture* b = RenderTexture::GetTemporary(960, 540, 16);
    EXPECT_NE(a, b);  // a is still in use
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(960, 540, 16), a);
    // a goes back to the pool here so that it is free during the next five requests; a description
    // compared too loosely would hand it out again.
    RenderTexture::ReleaseTemporary(a);
    // Any difference in the description makes a new one.
    RenderTexture* other[] = {
        RenderTexture::GetTemporary(960, 540, 0),
        RenderTexture::GetTemporary(960, 540, 16, RenderTextureFormat::R8),
        RenderTexture::GetTemporary(960, 540, 16, RenderTextureFormat::Default, RenderTextureReadWrite::sRGB),
        RenderTexture::GetTemporary(960, 540, 16, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 4),
        RenderTexture::GetTemporary(961, 540, 16),
    };
    for (RenderTexture* t : other) EXPECT_NE(t, a);
    // A depth request of 17 is a 24-bit buffer, and matches one.
    RenderTexture* d17 = RenderTexture::GetTemporary(64, 64, 17);
    EXPECT_EQ(d17->depth(), 24);
    RenderTexture::ReleaseTemporary(d17);
    // Depth is compared after rounding, so a request for 24 finds the texture that was asked for
    // with 17.
    EXPECT_EQ(RenderTexture::GetTemporary(64, 64, 24), d17);

    const auto s = RenderTexture::poolStats();
    EXPECT_EQ(s.created, 8);
    EXPECT_EQ(s.reused, 2);
    EXPECT_EQ(s.inUse, 7);  // b, the five others, d17
    EXPECT_EQ(s.free, 1);   // a
}

// A second release must not put the texture on the free list twice, or the next two requests would
// both draw into it. It is reported on the console and otherwise ignored.
TEST_F(RenderTextureTest, ReleasingTwiceDoesNotHandTheSameTextureToTwoUsers) {
    RenderTexture* a = RenderTexture::GetTemporary(128, 128);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_TRUE(console_->Contains("is not a temporary in use"));
    RenderTexture* first = RenderTexture::GetTemporary(128, 128);
    RenderTexture* second = RenderTexture::GetTemporary(128, 128);
    EXPECT_NE(first, second);
    // Not a temporary at all: left alone.
    RenderTexture* owned = RenderTexture::New(128, 128);
    RenderTexture::ReleaseTemporary(owned);
    RenderTexture::ReleaseTemporary(nullptr);
    // first and second are both in use, and neither owned nor the null call added an entry, so
    // nothing is free.
    EXPECT_EQ(RenderTexture::poolStats().free, 0);
    EXPECT_FALSE(owned->IsDestroyed());
}

// A free temporary outlives kTemporaryFramesUnused idle frames and is gone two frames later. The
// count starts again at each release, and a texture in use is not counted at all.
TEST_F(RenderTextureTest, ReleasedTemporariesAreEvictedAfterFramesWithoutUse) {
    RenderTexture* kept = RenderTexture::GetTemporary(256, 256);
    RenderTexture* idle = RenderTexture::GetTemporary(512, 512);
    // The Ref turns false once the texture is destroyed, so it can be tested after eviction, when
    // the raw pointer may no longer be used.
    Ref<RenderTexture> idleRef(idle);
    RenderTexture::ReleaseTemporary(idle);
    Frames(RenderTexture::kTemporaryFramesUnused);
    EXPECT_TRUE(idleRef);  // not yet
    // Reuse resets its clock.
    RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary(512, 512));
    Frames(RenderTexture::kTemporaryFramesUnused);
    EXPECT_TRUE(idleRef);
    Frames(2);
    EXPECT_FALSE(idleRef);
    EXPECT_TRUE(kept->IsCreated());  // in use: never evicted
    const auto s = RenderTexture::poolStats();
    EXPECT_EQ(s.evicted, 1);
    EXPECT_EQ(s.free, 0);
    EXPECT_EQ(s.inUse, 1);
    // A new request after eviction makes a fresh texture.
    RenderTexture* fresh = RenderTexture::GetTemporary(512, 512);
    // The three are the 256 texture, the first 512 one and this one; the reuse in between made
    // nothing.
    EXPECT_EQ(RenderTexture::poolStats().created, 3);
    EXPECT_TRUE(fresh->IsCreated());
}

// Textures leave the pool by two other ways: freeing the idle ones in one go, and destroying one
// that is still in use. Both must lower the counts, and the pool must not hand out the destroyed
// 64x64 texture afterwards.
TEST_F(RenderTextureTest, LowMemoryReleaseAndDestroyKeepTheCountsStraight) {
    RenderTexture* a = RenderTexture::GetTemporary(32, 32);
    RenderTexture* b = RenderTexture::GetTemporary(64, 64);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseFreeTemporaries();
    EXPECT_EQ(RenderTexture::poolStats().free, 0);
    Object::DestroyImmediate(b);
    EXPECT_EQ(RenderTexture::poolStats().inUse, 0);
    EXPECT_NE(RenderTexture::GetTemporary(64, 64), nullptr);
}

// Zero, negative and too large sizes give null and one console message each, for temporaries and
// owned textures alike, and the created count stays at 0.
TEST_F(RenderTextureTest, SizesAreCheckedBeforeAnythingIsMade) {
    EXPECT_EQ(RenderTexture::GetTemporary(0, 540), nullptr);
    EXPECT_EQ(RenderTexture::GetTemporary(960, -3), nullptr);
    EXPECT_EQ(RenderTexture::New(RenderTexture::kMaxSize + 1, 4), nullptr);
    EXPECT_EQ(console_->Count("invalid size"), 3u);
    EXPECT_EQ(RenderTexture::poolStats().created, 0);
}

// The description can change only while the texture isn't created. After Create a new width is
// refused, reported under the texture's name and leaves the old value; Release opens it for change
// again.
TEST_F(RenderTextureTest, CreatedTexturesKeepTheirDescriptionAndLoseContentsWithTheDevice) {
    RenderTexture* rt = RenderTexture::New(1024, 1024, 0, RenderTextureFormat::R8);
    rt->set_name("Projector Shadowmap");
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_TRUE(rt->set_width(2048));
    ASSERT_TRUE(rt->Create());
    // R8 takes one byte per pixel and no depth was asked for: 2048 * 1024 = 2097152 bytes. The
    // width is the one set after New.
    EXPECT_EQ(rt->EstimatedBytes(), 2048LL * 1024);
    EXPECT_FALSE(rt->set_width(512));
    EXPECT_TRUE(console_->Contains("already created render texture Projector Shadowmap"));
    EXPECT_EQ(rt->width(), 2048);
    rt->Release();
    EXPECT_TRUE(rt->set_width(512));

    RenderTexture* t = RenderTexture::GetTemporary(16, 16);
    ASSERT_TRUE(rt->Create());
    // A lost device empties owned and temporary textures alike. The objects survive, but IsCreated
    // turns false until they are created again.
    RenderTexture::LoseAllContents();
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_FALSE(t->IsCreated());
    // A temporary lost while waiting in the pool comes back created.
    RenderTexture::ReleaseTemporary(t);
    EXPECT_TRUE(RenderTexture::GetTemporary(16, 16)->IsCreated());
}

TEST_F(RenderTextureTest, UnsupportedFormatsFailToCreate) {
    RenderTexture::SetFormatSupported(RenderTextureFormat::R8, false);
    EXPECT_FALSE(RenderTexture::SupportsFormat(RenderTextureFormat::R8));
    RenderTexture* rt = RenderTexture::New(64, 64, 0, RenderTextureFormat::R8);
    EXPECT_FALSE(rt->Create());
    EXPECT_FALSE(rt->IsCreated());
    // Support is switched back on so the change doesn't reach later tests. The same object can
    // then be created, so an earlier failure doesn't stick to it.
    RenderTexture::SetFormatSupported(RenderTextureFormat::R8, true);
    EXPECT_TRUE(rt->Create());
}

// The active texture and the global slot must not keep a texture alive or leave a dangling
// pointer: once it is destroyed both read as null.
TEST_F(RenderTextureTest, ActiveTextureAndGlobalsForgetDestroyedTextures) {
    RenderTexture* rt = RenderTexture::New(8, 8);
    RenderTexture::set_active(rt);
    ShaderGlobals::SetGlobalTexture("_CustomDepthMap", rt);
    EXPECT_EQ(RenderTexture::active(), rt);
    EXPECT_EQ(ShaderGlobals::GetGlobalTexture("_CustomDepthMap"), rt);
    Object::Destroy(rt);
    // Destroy takes effect with the frame, so the checks wait for one to pass.
    Frame();
    EXPECT_EQ(RenderTexture::active(), nullptr);
    EXPECT_EQ(ShaderGlobals::GetGlobalTexture("_CustomDepthMap"), nullptr);
}

// One name maps to one id, and values can be read back as a related type: a vector as a colour, an
// int as a float. An unset matrix has 1 in its first cell, not 0.
TEST_F(RenderTextureTest, ShaderGlobalsShareSlotsAndResetAtShutdown) {
    const int id = ShaderGlobals::PropertyToID("_MainTex_TexelSize");
    EXPECT_EQ(ShaderGlobals::PropertyToID("_MainTex_TexelSize"), id);
    EXPECT_NE(ShaderGlobals::PropertyToID("_BlurTempTex"), id);
    EXPECT_EQ(ShaderProperty::Name(id), "_MainTex_TexelSize");
    ShaderGlobals::SetGlobalVector(id, {0.5f, 0.25f, 0, 0});
    EXPECT_EQ(ShaderGlobals::GetGlobalColor(id), (Color{0.5f, 0.25f, 0, 0}));
    ShaderGlobals::SetGlobalInt("_Level", 3);
    EXPECT_FLOAT_EQ(ShaderGlobals::GetGlobalFloat("_Level"), 3.0f);
    EXPECT_EQ(ShaderGlobals::GetGlobalMatrix("_Unset").m[0][0], 1.0f);
    ShaderGlobals::EnableKeyword("_EdtorPreview");
    ShaderGlobals::DisableKeyword("_EdtorPreview");
    // Switching off a keyword that was not on must be harmless.
    ShaderGlobals::DisableKeyword("_NeverOn");
    EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("_EdtorPreview"));
    ShaderGlobals::EnableKeyword("_PackedDepthMap");
    Restart();
    EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("_PackedDepthMap"));
    EXPECT_FLOAT_EQ(ShaderGlobals::GetGlobalFloat("_Level"), 0.0f);
    // Values and keywords are gone after the restart but ids are not, so code that keeps an id in
    // a static may go on using it.
    EXPECT_EQ(ShaderGlobals::PropertyToID("_MainTex_TexelSize"), id);
}

}  // namespace
