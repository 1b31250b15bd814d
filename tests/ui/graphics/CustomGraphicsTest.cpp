/*
 * Checks the meshes, touch areas and console messages of the custom UI graphics. A test sets the
 * fields of a component, calls Rebuild and reads the resulting mesh; touch checks turn a point
 * relative to the object's centre into a screen point with ScreenOf. Most objects are 100 by 100
 * around their centre, so their local coordinates run from -50 to 50. Where bad input must be
 * reported a single time, the test rebuilds twice and counts the messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GraphicsScene.h"
#include "engine/Assets.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/CanvasRenderer.h"
#include "ui/graphics/BaseImage.h"
#include "ui/graphics/CircleImage.h"
#include "ui/graphics/FakeImage.h"
#include "ui/graphics/PolygonImage.h"
#include "ui/graphics/UIRadarMap.h"

namespace {

using namespace vaskor;
using engine::Vector2;
using engine::Vector3;

// Compares axis by axis with an absolute tolerance that absorbs the rounding of sines and cosines.
// A NaN on any axis makes the result false.
bool Near(Vector3 a, Vector3 b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

// KeepAsset takes the shared pointer, so the raw pointer returned here stays valid after `s` goes
// out of scope. Without `tex` the sprite has a size but no texture.
engine::Sprite* MakeSprite(float w, float h, engine::Texture2D* tex = nullptr) {
    auto s = std::make_shared<engine::Sprite>();
    s->rect = {0, 0, w, h};
    s->texture = engine::Ref<engine::Texture2D>(tex);
    return static_cast<engine::Sprite*>(engine::KeepAsset(s));
}

class CustomGraphicsTest : public test::GraphicsTest {};

TEST_F(CustomGraphicsTest, CircleFillsPartOfTheRimAndOnlyAFullFillCloses) {
    auto* c = MakeUi("Circle", {100, 100})->AddComponent<ui::CircleImage>();
    c->segements = 100;
    // Half of 100 segments gives 50 rim vertices, 3.6 degrees apart. Between them lie 49 gaps and
    // so 49 triangles, and the last vertex stands at 49 * 3.6 = 176.4 degrees, short of 180.
    c->fillPercent = 0.5f;
    c->Rebuild();
    const auto& half = c->mesh();
    EXPECT_EQ(c->outterVertices().size(), 50u);
    EXPECT_EQ(half.currentVertCount(), 51) << "centre and 50 rim vertices";
    EXPECT_EQ(half.currentIndexCount(), 49 * 3);
    const float last = 49 * 3.6f * 3.14159265f / 180;
    EXPECT_TRUE(Near(half.vertices()[50].position, {50 * std::cos(last), 50 * std::sin(last), 0})) << "176.4 degrees";

    c->fillPercent = 1;
    c->Rebuild();
    const auto& idx = c->mesh().indices();
    ASSERT_EQ(idx.size(), 100u * 3);
    // Vertex 0 is the centre and 1 to 100 are the rim. The last triangle joins the last rim vertex
    // to the first one, which a partial fill must not do.
    EXPECT_EQ((std::vector<int>(idx.end() - 3, idx.end())), (std::vector<int>{100, 0, 1})) << "closed";
}

TEST_F(CustomGraphicsTest, RingTouchMissesTheHoleAndHitsTheBand) {
    engine::GameObject* go = MakeUi("Ring", {100, 100});
    auto* c = go->AddComponent<ui::CircleImage>();
    c->fill = false;
    // The outer radius is 50 and the band is 20 wide, so the hole has a radius of 30. The points
    // below lie at distances 0 and about 20.6 (hole), 40 and about 38.3 (band), and 60 (outside).
    c->thickness = 20;
    c->segements = 40;
    EXPECT_TRUE(c->IsRaycastLocationValid(ScreenOf(go, {0, 0}), nullptr)) << "no sprite: every point";
    c->set_sprite(MakeSprite(64, 64));
    // The rims are laid out by the rebuild, so it has to come before the touch checks that tell
    // the hole from the band.
    c->Rebuild();
    EXPECT_EQ(c->innerVertices().size(), 40u);
    EXPECT_FALSE(c->IsRaycastLocationValid(ScreenOf(go, {0, 0}), nullptr)) << "hole";
    EXPECT_FALSE(c->IsRaycastLocationValid(ScreenOf(go, {5, 20}), nullptr)) << "hole";
    EXPECT_TRUE(c->IsRaycastLocationValid(ScreenOf(go, {0, 40}), nullptr)) << "band";
    EXPECT_TRUE(c->IsRaycastLocationValid(ScreenOf(go, {-38, -5}), nullptr)) << "band";
    EXPECT_FALSE(c->IsRaycastLocationValid(ScreenOf(go, {0, 60}), nullptr)) << "outside";
}

TEST_F(CustomGraphicsTest, CircleAndRadarWithoutCornersDrawNothingAndSayItOnce) {
    auto* c = MakeUi("Circle", {100, 100})->AddComponent<ui::CircleImage>();
    c->segements = 0;
    auto* r = MakeUi("Radar", {100, 100})->AddComponent<ui::UIRadarMap>();
    r->sides = 0;
    // The second round repeats the same bad values; the counts of 1 below show that the message is
    // not repeated on each rebuild.
    for (int i = 0; i < 2; ++i) {
        c->Rebuild();
        r->Rebuild();
    }
    EXPECT_EQ(c->mesh().currentVertCount(), 0);
    EXPECT_EQ(r->mesh().currentVertCount(), 0);
    EXPECT_EQ(console_->Count("segements must be above 0"), 1u);
    EXPECT_EQ(console_->Count("sides must be above 0"), 1u);
}

TEST_F(CustomGraphicsTest, CircleAndRadarCapTheirCornerCountsAndSayItOnce) {
    auto* c = MakeUi("Circle", {100, 100})->AddComponent<ui::CircleImage>();
    auto* r = MakeUi("Radar", {100, 100})->AddComponent<ui::UIRadarMap>();
    r->fill = false;
    for (int i = 0; i < 2; ++i) {
        // Assigned again in each round, because a rebuild writes the capped value back into the
        // field. Without that the second round would start from a legal value and prove nothing
        // about the message.
        c->segements = 2000000000;  // a script's runaway value
        r->sides = 2000000000;
        c->Rebuild();
        r->Rebuild();
    }
    EXPECT_EQ(c->segements, 10000);
    EXPECT_EQ(c->outterVertices().size(), 10000u);
    EXPECT_EQ(c->mesh().currentVertCount(), 10001) << "centre and the capped rim";
    EXPECT_EQ(r->sides, 360);
    EXPECT_EQ(r->verticesDistances.size(), 360u);
    // That is 719 quads, or 2876 vertices: an outline has no joint for the first corner.
    EXPECT_EQ(r->mesh().currentVertCount(), (360 + 359) * 4) << "a line quad per corner and 359 joints";
    EXPECT_EQ(console_->Count("segements 2000000000 is above the most of 10000"), 1u);
    EXPECT_EQ(console_->Count("sides 2000000000 is above the most of 360"), 1u);
    // Tests the boundary: the highest allowed value is accepted unchanged, with one vertex per
    // segment plus the centre.
    c->segements = 10000;  // the most itself is drawn as asked
    c->Rebuild();
    EXPECT_EQ(c->mesh().currentVertCount(), 10001);
}

TEST_F(CustomGraphicsTest, PolygonFillDrawsNothingUpToHalfAndTwoMirroredHalvesAbove) {
    auto* p = MakeUi("Poly", {100, 100})->AddComponent<ui::PolygonImage>();
    p->SetSprite(MakeSprite(100, 100, engine::Texture2D::Create(100, 100, false)));
    // A fill of a half or less leaves no shape, so the mesh stays empty.
    p->set_fillAmount(0.4f);
    p->Rebuild();
    EXPECT_EQ(p->mesh().currentVertCount(), 0);

    p->set_fillAmount(0.75f);
    p->Rebuild();
    const auto& v = p->mesh().vertices();
    // Both halves keep four vertices and two triangles even when cut down to a triangle. The spare
    // vertex is moved onto its neighbour, which is why the first two positions below coincide, as
    // do the last two.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(p->mesh().currentIndexCount(), 12);
    // Each half is cut on its quad's diagonal (45 degrees in the half's own
    // square space): the triangle from the bottom centre to the outer top
    // corner and the top of the centre line.
    const Vector3 want[8] = {{-50, 50, 0}, {-50, 50, 0}, {0, 50, 0}, {0, -50, 0},
                             {0, -50, 0}, {0, 50, 0}, {50, 50, 0}, {50, 50, 0}};
    for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(Near(v[i].position, want[i])) << i;
    // This vertex moved from the bottom outer corner to the top one, so its texture coordinate has
    // to move along, or the picture would be stretched.
    EXPECT_NEAR(v[0].uv0.y, 1, 1e-5) << "the uv quad is cut alike";

    p->isPolygon = false;
    p->Rebuild();
    EXPECT_EQ(p->mesh().currentVertCount(), 4) << "the image's own mesh";
}

TEST_F(CustomGraphicsTest, RadarReplacesMismatchedDistancesAndStepsInWholeDegrees) {
    auto* r = MakeUi("Radar", {200, 100})->AddComponent<ui::UIRadarMap>();
    // Three distances do not fit five sides, so all are replaced by 1, a full-length spoke for
    // each of the five corners. The radius is half of the shorter side: 100 / 2 = 50.
    r->OnInit(5, {0.5f, 0.5f, 0.5f});
    r->Rebuild();
    EXPECT_EQ(r->verticesDistances, (std::vector<float>(5, 1.0f)));
    EXPECT_FLOAT_EQ(r->radius(), 50);

    // 360 / 7 is about 51.43 and is cut to 51 degrees, so the corners stand at 0, 51, 102 and so
    // on up to 6 * 51 = 306. The last edge has to return to corner 0 itself; one more step would
    // end at 357 degrees and leave a gap.
    r->OnInit(7, std::vector<float>(7, 1.0f));
    r->Rebuild();
    const auto& v = r->mesh().vertices();
    // Filled: a wedge per corner, and a joint quad after every wedge but the first.
    ASSERT_EQ(v.size(), 4u + 6 * 8);
    auto corner = [](int deg) {
        const float a = static_cast<float>(deg) * 3.14159265f / 180;
        return Vector3{50 * std::cos(a), 50 * std::sin(a), 0};
    };
    EXPECT_TRUE(Near(v[0].position, corner(0)));
    EXPECT_TRUE(Near(v[1].position, corner(51)));
    // The first wedge takes 4 vertices; each later corner takes 8, its wedge first and then its
    // joint. The seventh corner therefore starts at 4 + 5 * 8 = 44.
    const size_t lastWedge = 4 + 5 * 8;
    EXPECT_TRUE(Near(v[lastWedge].position, corner(306)));
    EXPECT_TRUE(Near(v[lastWedge + 1].position, corner(0))) << "the last edge closes on the first corner";
}

TEST_F(CustomGraphicsTest, RadarCornersOnOnePointGiveNoBrokenVertices) {
    auto* r = MakeUi("Radar", {100, 100})->AddComponent<ui::UIRadarMap>();
    r->fill = false;
    r->lineWidth = 4;
    // Two distances of 0 put two corners on the centre. The edge between them has no length and so
    // no direction, and dividing by that length would yield NaN or infinite positions.
    r->OnInit(3, {0, 0, 1});
    r->Rebuild();
    for (const auto& v : r->mesh().vertices()) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
}

// A rectangle with its origin at the bottom left corner, made of two triangles. A height of 0
// gives the flat mesh that cannot be scaled to a rectangle. As with the sprite, KeepAsset keeps it
// alive.
engine::Mesh* MakeMesh(float w, float h) {
    auto m = std::make_shared<engine::Mesh>();
    m->vertices = {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->triangles = {0, 1, 2, 2, 3, 0};
    return static_cast<engine::Mesh*>(engine::KeepAsset(m));
}

TEST_F(CustomGraphicsTest, FakeImageScalesItsMeshToTheRectangle) {
    auto* f = MakeUi("Fake", {100, 100})->AddComponent<ui::FakeImage>();
    // The mesh is 200 by 100 and the rectangle 100 by 100, so the axes ask for 0.5 and 1. Keeping
    // the aspect uses the smaller factor for both, which takes the corner (200, 100) to (100, 50);
    // without it the corner lands on (100, 100).
    f->m_mesh = engine::Ref<engine::Mesh>(MakeMesh(200, 100));
    f->set_preserveAspect(true);
    f->Rebuild();
    ASSERT_EQ(f->mesh().currentVertCount(), 4);
    EXPECT_TRUE(Near(f->mesh().vertices()[2].position, {100, 50, 0})) << "x0.5 on both axes, about the mesh origin";
    EXPECT_EQ(f->mesh().currentIndexCount(), 6);

    f->set_preserveAspect(false);
    f->Rebuild();
    EXPECT_TRUE(Near(f->mesh().vertices()[2].position, {100, 100, 0}));

    f->m_mesh = engine::Ref<engine::Mesh>(MakeMesh(200, 0));
    f->Rebuild();
    f->Rebuild();
    EXPECT_EQ(f->mesh().currentVertCount(), 0) << "a flat mesh draws nothing";
    EXPECT_EQ(console_->Count("no width or height"), 1u);

    // With no mesh the dimensions come back as all zeros together with a console message, so a
    // caller gets a usable value and no crash.
    f->m_mesh = {};
    EXPECT_EQ(f->GetMeshDimensions(), (engine::Vector4{}));
    EXPECT_TRUE(console_->Contains("fatal error !!! ---  mesh is null"));
}

TEST_F(CustomGraphicsTest, FakeImageCullsAndClipsOnlyWithAValidRectangle) {
    engine::GameObject* go = MakeUi("Fake", {100, 100});
    auto* f = go->AddComponent<ui::FakeImage>();
    const Vector2 centre = ScreenOf(go, {0, 0});
    // The second argument says whether the rectangle is valid. This one starts 200 to the right of
    // the centre, well past the graphic's edge at 50, so it would cull if it counted.
    f->Cull({centre.x + 200, centre.y, 50, 50}, false);
    EXPECT_FALSE(f->canvasRenderer()->cull) << "an invalid rectangle changes nothing";
    f->Cull({centre.x + 200, centre.y, 50, 50}, true);
    EXPECT_TRUE(f->canvasRenderer()->cull);
    // A small rectangle inside the graphic overlaps it, and that must also undo the cull set by
    // the call before.
    f->Cull({centre.x - 10, centre.y - 10, 20, 20}, true);
    EXPECT_FALSE(f->canvasRenderer()->cull);
    f->SetClipRect({1, 2, 3, 4}, false);
    EXPECT_FALSE(f->canvasRenderer()->hasRectClipping());
    f->SetClipRect({1, 2, 3, 4}, true);
    EXPECT_EQ(f->canvasRenderer()->clipRect(), (engine::Rect{1, 2, 3, 4}));
}

TEST_F(CustomGraphicsTest, FakeImageFallsBackToItsDarkBlueTexture) {
    auto* f = MakeUi("Fake", {100, 100})->AddComponent<ui::FakeImage>();
    auto* tex = dynamic_cast<engine::Texture2D*>(f->mainTexture());
    ASSERT_NE(tex, nullptr);
    // The fallback is a single shared texture, so the pointers must be equal and not just the
    // pixels.
    EXPECT_EQ(tex, ui::FakeImage::m_defaultTex());
    EXPECT_EQ(tex->width, 1);
    EXPECT_EQ(tex->GetPixel(0, 0), (engine::Color32{10, 27, 55, 255}));
}

TEST_F(CustomGraphicsTest, FakeImageAlphaTouchSamplesTheSpriteAndLetsUnreadableTexturesThrough) {
    engine::GameObject* go = MakeUi("Fake", {100, 100});
    auto* f = go->AddComponent<ui::FakeImage>();
    // Left half transparent, right half opaque.
    engine::Texture2D* tex = engine::Texture2D::Create(100, 100, false);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) tex->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(x < 50 ? 0 : 255)});
    // Sprite and rectangle are both 100 wide, so a point at -40 falls on pixel column 10 with
    // alpha 0, below the threshold, and a point at 40 falls on column 90 with full alpha.
    f->set_sprite(MakeSprite(100, 100, tex));
    f->set_eventAlphaThreshold(0.5f);
    EXPECT_FALSE(f->IsRaycastLocationValid(ScreenOf(go, {-40, 0}), nullptr));
    EXPECT_TRUE(f->IsRaycastLocationValid(ScreenOf(go, {40, 0}), nullptr));

    // This texture has a size but was given no pixels, so its alpha cannot be sampled. The point
    // that missed above is now accepted, and the reason is logged.
    auto unread = std::make_shared<engine::Texture2D>();
    unread->width = 8;
    unread->height = 8;
    auto* plain = static_cast<engine::Texture2D*>(engine::KeepAsset(unread));
    f->set_sprite(MakeSprite(8, 8, plain));
    EXPECT_TRUE(f->IsRaycastLocationValid(ScreenOf(go, {-40, 0}), nullptr));
    EXPECT_EQ(console_->Count("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read."), 1u);
}

TEST_F(CustomGraphicsTest, RayCastAreaDrawsNothingButIsHit) {
    engine::GameObject* go = MakeUi("Touch", {100, 100});
    auto* r = go->AddComponent<ui::UIRayCast>();
    r->Rebuild();
    EXPECT_EQ(r->mesh().currentVertCount(), 0);
    // Raycasts test the rectangle and not the mesh, so an empty graphic can still take touches. 10
    // lies within the half width of 50 and 60 does not.
    EXPECT_TRUE(r->Raycast(ScreenOf(go, {10, 10})));
    EXPECT_FALSE(r->Raycast(ScreenOf(go, {60, 10})));
}

TEST_F(CustomGraphicsTest, ColliderImageIsHitOnlyInsideItsCollider) {
    engine::GameObject* go = MakeUi("Shape", {100, 100});
    auto* img = go->AddComponent<ui::Collider2DImage>();
    EXPECT_TRUE(img->Raycast(ScreenOf(go, {40, 40}))) << "no collider: the image's own test";
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    // The point (10, 10) is about 14 from the centre and inside the circle. (40, 40) is about 57
    // away: still in the rectangle, which accepted it before, but outside the collider.
    circle->radius = 30;
    EXPECT_TRUE(img->Raycast(ScreenOf(go, {10, 10})));
    EXPECT_FALSE(img->Raycast(ScreenOf(go, {40, 40})));
    // Disabling the collider does not bring back the image's own test. That test applies when
    // there is no collider at all.
    circle->set_enabled(false);
    EXPECT_FALSE(img->Raycast(ScreenOf(go, {10, 10}))) << "a disabled collider contains nothing";
}

}  // namespace
