/*
 * Checks the geometry that images and text produce for drawing, and how a filter can refuse
 * pointer hits. A graphic marks its mesh dirty when a property or its rect changes; the next
 * canvas update rebuilds it and passes the vertices through the enabled mesh effects on the same
 * object. Positions are in the graphic's local space, relative to its pivot. Text can also be
 * rebuilt directly, and its generator reports per-character records that have to agree with the
 * mesh.
 */
#include "engine/ui/VertexHelper.h"

#include "UiFixture.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using vaskor::test::Near;

namespace {

using MeshTest = vaskor::test::UiTest;

// Shifts every vertex right by 1 and counts its calls.
class ShiftEffect : public BaseMeshEffect {
    ENGINE_CLASS("Test.ShiftEffect")
public:
    int calls = 0;
    int vertsSeen = 0;
    void ModifyMesh(VertexHelper& vh) override {
        ++calls;
        vertsSeen = vh.currentVertCount();
        UIVertex v;
        // PopulateUIVertex fills a local vertex, so the shift reaches the mesh only when
        // SetUIVertex writes it back under the same index.
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            vh.PopulateUIVertex(v, i);
            v.position.x += 1;
            vh.SetUIVertex(v, i);
        }
    }
};

// Accepts hits only on the left half of the screen.
class LeftHalfOnly : public MonoBehaviour, public ICanvasRaycastFilter {
    ENGINE_CLASS("Test.LeftHalfOnly")
public:
    // 960 is half of the 1920 wide screen; the middle column itself is already refused.
    bool IsRaycastLocationValid(Vector2 sp, Object*) override { return sp.x < 960; }
};

TEST_F(MeshTest, GraphicsBuildQuadsAndEffectsRewriteThem) {
    Canvas* c = MakeCanvas("Root");
    GameObject* go = MakeImage("Img", c->transform(), {0, 0}, {100, 40});
    auto* img = go->GetComponent<Image>();
    img->set_color({1, 0, 0, 0.5f});
    Canvas::ForceUpdateCanvases();
    // Held by reference, so the checks after each later update read the rebuilt mesh without
    // fetching it again.
    const VertexHelper& m = img->mesh();
    ASSERT_EQ(m.currentVertCount(), 4);
    // Two triangles share the diagonal between vertex 0, bottom-left, and vertex 2, top-right.
    EXPECT_EQ(m.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_TRUE(Near(m.vertices()[0].position, {-50, -20, 0}));
    EXPECT_TRUE(Near(m.vertices()[2].position, {50, 20, 0}));
    // An alpha of 0.5 is 127.5 in bytes and rounds up to 128.
    EXPECT_EQ(m.vertices()[1].color, (Color32{255, 0, 0, 128}));
    EXPECT_FALSE(img->meshDirty());

    // A horizontal fill from the right keeps the right 30 %.
    img->set_type(Image::Type::Filled);
    img->fillMethod = Image::FillMethod::Horizontal;
    // Origin 1 is the right side. The image spans -50 to 50, so 30 % leaves 20 to 50, and the
    // texture is cut to match with u starting at 0.7. The effect then adds 1 to each x.
    img->fillOrigin = 1;
    img->set_fillAmount(0.3f);
    EXPECT_TRUE(img->meshDirty());
    auto* fx = go->AddComponent<ShiftEffect>();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(fx->calls, 1);
    EXPECT_EQ(fx->vertsSeen, 4);
    EXPECT_TRUE(Near(m.vertices()[0].position, {20 + 1, -20, 0}));
    EXPECT_NEAR(m.vertices()[0].uv0.x, 0.7f, 1e-5f);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(fx->calls, 1) << "a clean graphic is not rebuilt";

    // A layout change of the rect marks the mesh dirty.
    GetRectTransform(go)->SetSizeDelta({200, 40});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(fx->calls, 2);
    EXPECT_TRUE(Near(m.vertices()[2].position, {100 + 1, 20, 0}));
    // Turning the effect off has to rebuild the mesh as well, or the edge would stay at the
    // shifted 101.
    fx->set_enabled(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(fx->calls, 2);
    EXPECT_TRUE(Near(m.vertices()[2].position, {100, 20, 0})) << "a disabled effect leaves the mesh alone";
}

TEST_F(MeshTest, TextEmitsOneQuadPerGlyphPlacedByAlignment) {
    Canvas* c = MakeCanvas("Root");
    auto* t = CreateUIObject("T", c->transform())->AddComponent<Text>();
    t->rectTransform()->SetSizeDelta({100, 40});  // rect (-50, -20) .. (50, 20)
    t->set_fontSize(10);
    t->alignment = TextAnchor::UpperRight;
    t->set_text("<b>ab</b>\nc");  // each narrow glyph 5 wide
    t->Rebuild();
    const auto& v = t->mesh().vertices();
    ASSERT_EQ(v.size(), 12u) << "three glyphs, tags and the line break make none";
    // First line "ab" (10 wide) against the right edge, top at 20.
    EXPECT_TRUE(Near(v[0].position, {40, 20, 0}));   // a: top-left
    EXPECT_TRUE(Near(v[1].position, {45, 20, 0}));   // top-right
    EXPECT_TRUE(Near(v[2].position, {45, 10, 0}));   // bottom-right
    EXPECT_TRUE(Near(v[3].position, {40, 10, 0}));   // bottom-left
    EXPECT_TRUE(Near(v[4].position, {45, 20, 0}));   // b
    EXPECT_TRUE(Near(v[8].position, {45, 10, 0}));   // c on the second line
    // The generator's records give the same places.
    TextGeneration g = t->Generate(t->text(), {100, 40});
    ASSERT_EQ(g.lines.size(), 2u);
    // Counts the units of the source string, tags included: 3 for the opening tag, 2 letters, 4
    // for the closing tag, the line break and "c". The same indexing makes characters[3] the "a".
    EXPECT_EQ(g.characterCount, 11);
    EXPECT_EQ(g.characters.size(), 11u);
    EXPECT_EQ(g.characterCountVisible, 3);
    EXPECT_EQ(g.lines[1].startCharIdx, 10) << "3 + a + b + 4 tag units + the line break";
    EXPECT_FLOAT_EQ(g.characters[9].width, 0) << "the line break";
    EXPECT_FLOAT_EQ(g.lines[1].topY, 10);
    EXPECT_FLOAT_EQ(g.characters[3].cursorX, 40);
    EXPECT_FLOAT_EQ(g.characters[3].width, 5);
    EXPECT_FLOAT_EQ(g.extents.y, 20);

    t->alignment = TextAnchor::MiddleCenter;
    t->set_text("abcd");
    t->Rebuild();
    EXPECT_TRUE(Near(t->mesh().vertices()[0].position, {-10, 5, 0}));
}

TEST_F(MeshTest, RaycastFiltersVetoHits) {
    Canvas* c = MakeCanvas("Root");
    GameObject* panel = CreateUIObject("Panel", c->transform());
    panel->AddComponent<LeftHalfOnly>();
    // Spans x 560 to 1360, so both points lie on the image. The filter sits on its parent, and
    // only its veto makes the second point miss.
    MakeImage("Wide", panel->transform(), {0, 0}, {800, 100});
    EXPECT_TRUE(events_->IsPointerOverUI({700, 540}));
    EXPECT_FALSE(events_->IsPointerOverUI({1200, 540}));
}

}  // namespace
