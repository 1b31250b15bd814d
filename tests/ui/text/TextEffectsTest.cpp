/*
 * Checks the effects that rewrite a graphic's mesh: an outline that enlarges quads, colour bands
 * that cut them, and a gradient that recolours their vertices. Each test puts hand-made quads into
 * a QuadGraphic, adds an effect to the same object, calls Rebuild and reads the resulting mesh.
 * Because the quads are known exactly, positions, texture coordinates and tangents can be worked
 * out by hand. Changes to the quads or to the effect's fields show up in the mesh only after
 * another Rebuild.
 */
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/ui/Graphic.h"
#include "ui/text/OutlineEx.h"
#include "ui/text/TextGradient.h"

namespace {

using namespace vaskor;
using engine::Color;
using engine::Color32;
using engine::Vector3;
using engine::Vector4;
using engine::ui::UIVertex;
using engine::ui::VertexHelper;

// A graphic whose mesh is the quads it is given (TL, TR, BR, BL each).
class QuadGraphic : public engine::ui::MaskableGraphic {
    ENGINE_CLASS("Test.QuadGraphic")
public:
    std::vector<UIVertex> verts;
    // A glyph box from (x, y) (bottom-left) of w x h with the atlas rect
    // u0..u1, v0..v1; `turned` stores it turned a quarter in the atlas.
    void AddGlyph(float x, float y, float w, float h, float u0, float v0, float u1, float v1, bool turned = false) {
        const Vector4 tl = turned ? Vector4{u1, v0, 0, 0} : Vector4{u0, v1, 0, 0};
        const Vector4 tr = turned ? Vector4{u1, v1, 0, 0} : Vector4{u1, v1, 0, 0};
        const Vector4 br = turned ? Vector4{u0, v1, 0, 0} : Vector4{u1, v0, 0, 0};
        const Vector4 bl = turned ? Vector4{u0, v0, 0, 0} : Vector4{u0, v0, 0, 0};
        const Color32 c{255, 255, 255, 255};
        verts.push_back(UIVertex::Simple({x, y + h, 0}, c, tl));
        verts.push_back(UIVertex::Simple({x + w, y + h, 0}, c, tr));
        verts.push_back(UIVertex::Simple({x + w, y, 0}, c, br));
        verts.push_back(UIVertex::Simple({x, y, 0}, c, bl));
    }

protected:
    // Complete groups of four become quads with triangles. Vertices left over are added without
    // any, so that a test can hand an effect a mesh whose vertex count is not a multiple of four.
    void OnPopulateMesh(VertexHelper& vh) override {
        for (size_t i = 0; i + 4 <= verts.size(); i += 4) {
            const UIVertex q[4] = {verts[i], verts[i + 1], verts[i + 2], verts[i + 3]};
            vh.AddUIVertexQuad(q);
        }
        for (size_t i = verts.size() / 4 * 4; i < verts.size(); ++i) vh.AddVert(verts[i]);
    }
};

// The expected texture coordinates come from float divisions and products, so exact comparison
// would fail on rounding.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-5f; }

class TextEffectsTest : public test::TextTest {
protected:
    QuadGraphic* MakeGraphic() { return MakeUi("G", {100, 100})->AddComponent<QuadGraphic>(); }
};

TEST_F(TextEffectsTest, OutlineGrowsTheGlyphAndKeepsItsTexels) {
    QuadGraphic* g = MakeGraphic();
    // 10 x 20 units over 0.1 x 0.2 of the texture: 0.01 per unit each way.
    g->AddGlyph(0, 0, 10, 20, 0.5f, 0.5f, 0.6f, 0.7f);
    auto* o = g->gameObject()->AddComponent<ui::OutlineEx>();
    // The glyph's texture rectangle travels in the tangent, and a canvas passes tangents to the
    // shader only when that channel is switched on.
    EXPECT_TRUE(canvas_->additionalShaderChannels & engine::ui::AdditionalCanvasShaderChannels::Tangent);
    ASSERT_NE(o->material(), nullptr);
    EXPECT_EQ(g->material(), o->material());
    o->shadowType = ui::OutlineEx::ShadowType::OutLine;
    o->OutlineWidth = 2;
    o->OutlineColor = {1, 0, 0, 1};
    // Hands the fields just set to the material; the width read back below comes from there.
    o->_Refresh();
    EXPECT_EQ(o->material()->GetInt("_OutlineWidth"), 2);
    g->Rebuild();
    // A reference to the mesh's own list, so the checks after each later Rebuild read the new
    // vertices through it.
    const auto& v = g->mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    // Two units are added on every side, and the texture coordinates grow at the same rate: 2 x
    // 0.01 = 0.02, so u starts at 0.5 - 0.02 = 0.48 and v ends at 0.7 + 0.02 = 0.72.
    EXPECT_TRUE(Near(v[0].position.x, -2) && Near(v[0].position.y, 22));  // TL
    EXPECT_TRUE(Near(v[2].position.x, 12) && Near(v[2].position.y, -2));  // BR: 14 x 24
    EXPECT_TRUE(Near(v[0].uv0.x, 0.48f) && Near(v[0].uv0.y, 0.72f));
    EXPECT_TRUE(Near(v[2].uv0.x, 0.62f) && Near(v[2].uv0.y, 0.48f));
    for (const auto& x : v) EXPECT_EQ(x.tangent, (Vector4{0.5f, 0.5f, 0.6f, 0.7f})) << "the unexpanded rectangle";

    // A glyph stored turned: its top edge steps in v, so x moves map to v.
    g->verts.clear();
    g->AddGlyph(0, 0, 10, 20, 0.5f, 0.5f, 0.7f, 0.6f, true);
    g->Rebuild();
    EXPECT_TRUE(Near(v[0].position.x, -2) && Near(v[0].position.y, 22));
    // TL sits at (u1, v0) = (0.7, 0.5): -2 units of x is -0.02 in v, +2 of y is +0.02 in u.
    EXPECT_TRUE(Near(v[0].uv0.x, 0.72f) && Near(v[0].uv0.y, 0.48f)) << v[0].uv0.x << " " << v[0].uv0.y;

    // A quad whose first edge runs up: the second edge is its x axis.
    g->verts.clear();
    const Color32 c{255, 255, 255, 255};
    g->verts = {UIVertex::Simple({0, 0, 0}, c, {0.5f, 0.5f, 0, 0}), UIVertex::Simple({0, 20, 0}, c, {0.5f, 0.7f, 0, 0}),
                UIVertex::Simple({10, 20, 0}, c, {0.6f, 0.7f, 0, 0}), UIVertex::Simple({10, 0, 0}, c, {0.6f, 0.5f, 0, 0})};
    g->Rebuild();
    // The list now starts at the bottom left, so vertex 0 moves down and left and vertex 2 is the
    // top right corner. Taking the first edge as x would swap the two texture steps.
    EXPECT_TRUE(Near(v[0].position.x, -2) && Near(v[0].position.y, -2));
    EXPECT_TRUE(Near(v[0].uv0.x, 0.48f) && Near(v[0].uv0.y, 0.48f)) << v[0].uv0.x << " " << v[0].uv0.y;
    EXPECT_TRUE(Near(v[2].uv0.x, 0.62f) && Near(v[2].uv0.y, 0.72f));

    // The handle is taken while the effect still exists, since o must not be used after
    // DestroyImmediate. It turns false once the material is destroyed.
    engine::Ref<engine::Material> material(o->material());
    engine::Object::DestroyImmediate(o);
    EXPECT_FALSE(material) << "the effect's own material goes with it";
}

// Only the outline type enlarges quads. For the other two the material's width is 0 even though
// OutlineWidth is 3, and positions and texture coordinates pass through unchanged, while each
// vertex still receives its glyph's rectangle.
TEST_F(TextEffectsTest, ShadowAndNoneLeaveTheQuadButFillTheTangent) {
    for (auto type : {ui::OutlineEx::ShadowType::Shadow, ui::OutlineEx::ShadowType::None}) {
        QuadGraphic* g = MakeGraphic();
        g->AddGlyph(0, 0, 10, 20, 0.5f, 0.5f, 0.6f, 0.7f);
        g->AddGlyph(20, 0, 10, 20, 0.1f, 0.1f, 0.2f, 0.3f);
        g->verts.push_back(g->verts[0]);  // a trailing incomplete group
        auto* o = g->gameObject()->AddComponent<ui::OutlineEx>();
        o->shadowType = type;
        o->OutlineWidth = 3;
        o->_Refresh();
        EXPECT_EQ(o->material()->GetInt("_OutlineWidth"), 0);
        g->Rebuild();
        const auto& v = g->mesh().vertices();
        ASSERT_EQ(v.size(), 8u) << "the incomplete group is dropped";
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(v[i].position, g->verts[i].position);
            EXPECT_EQ(v[i].uv0, g->verts[i].uv0);
        }
        // Vertex 5 belongs to the second glyph, so it must carry that glyph's rectangle and not
        // the first one's.
        EXPECT_EQ(v[5].tangent, (Vector4{0.1f, 0.1f, 0.2f, 0.3f}));
    }
}

TEST_F(TextEffectsTest, BandsSplitEachGlyph) {
    QuadGraphic* g = MakeGraphic();
    g->AddGlyph(0, 0, 10, 30, 0, 0, 0.1f, 0.3f);
    auto* t = g->gameObject()->AddComponent<ui::TextGradient>();
    t->top = {1, 0, 0, 1};
    t->center = {0, 1, 0, 1};
    t->bottom = {0, 0, 1, 1};
    g->Rebuild();
    const auto& v = g->mesh().vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(v[3].color, (Color32{0, 255, 0, 255}));
    EXPECT_TRUE(Near(v[3].position.y, 30 - 30 * 0.333f)) << "upper cut";
    EXPECT_TRUE(Near(v[3].uv0.y, 0.3f - 0.3f * 0.333f));
    EXPECT_TRUE(Near(v[7].position.y, 30 - 30 * 0.666f)) << "lower cut";
    EXPECT_EQ(v[10].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(v[10].position, (Vector3{10, 0, 0}));

    // Cuts at the very ends leave the outer bands with no height, but they keep their vertices, so
    // the indices used below stay the same.
    t->control0 = 0;
    t->control1 = 1;
    g->Rebuild();
    EXPECT_EQ(v[0].position.y, v[3].position.y) << "empty top band";
    EXPECT_EQ(v[4].position.y, 30);
    EXPECT_EQ(v[7].position.y, 0) << "the middle covers the glyph";
    EXPECT_EQ(v[8].position.y, v[11].position.y) << "empty bottom band";

    // Three vertices make no quad and reach the effect without triangles.
    g->verts.resize(3);
    g->Rebuild();
    EXPECT_EQ(v.size(), 0u) << "under four vertices nothing is drawn";
}

TEST_F(TextEffectsTest, TwoColoursAndTheThreeBandOutline) {
    QuadGraphic* g = MakeGraphic();
    g->AddGlyph(0, 0, 10, 20, 0, 0, 0.1f, 0.2f);
    auto* o = g->gameObject()->AddComponent<ui::OutlineEx>();
    o->gradientType = ui::OutlineEx::GradientType::TwoColor;
    o->top = {1, 1, 1, 1};
    o->bottom = {0, 0, 0, 1};
    // No _Refresh is needed here, because the gradient settings take effect when the mesh is
    // built.
    g->Rebuild();
    const auto& v = g->mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(v[2].color, (Color32{0, 0, 0, 255}));
    o->gradientType = ui::OutlineEx::GradientType::ThreeColor;
    g->Rebuild();
    ASSERT_EQ(v.size(), 12u);
    // Vertex 3 lies on the cut, yet its tangent holds the whole glyph's rectangle and not the
    // band's.
    EXPECT_EQ(v[3].tangent, v[0].tangent) << "the upper cut keeps the glyph's rectangle";
}

TEST_F(TextEffectsTest, UpDownGradientFromEachGlyphsOwnEdge) {
    QuadGraphic* g = MakeGraphic();
    g->AddGlyph(0, 0, 10, 20, 0, 0, 1, 1);
    g->AddGlyph(20, 5, 10, 20, 0, 0, 1, 1);  // as tall, set higher
    auto* t = g->gameObject()->AddComponent<ui::TextGradientUpDown>();
    t->gradient.SetKeys({{Color{0, 0, 0, 1}, 0}, {Color{1, 1, 1, 1}, 1}}, {{1, 0}, {1, 1}});
    // The offset is subtracted from the position within the glyph: a bottom gets 0 - 0.5 and a top
    // 1 - 0.5. The second glyph is measured from its own bottom at 5, so its top gives (25 - 5) /
    // 20 - 0.5 = 0.5, the same as the first.
    t->Offset = 0.5f;
    g->Rebuild();
    const auto& v = g->mesh().vertices();
    ASSERT_EQ(v.size(), 8u);
    const Color32 atMinusHalf = engine::ui::ToColor32(t->gradient.Evaluate(-0.5f));
    const Color32 atHalf = engine::ui::ToColor32(t->gradient.Evaluate(0.5f));
    for (int i : {2, 3, 6, 7}) EXPECT_EQ(v[i].color, atMinusHalf) << "bottoms";
    for (int i : {0, 1, 4, 5}) EXPECT_EQ(v[i].color, atHalf) << "tops";

    t->GradientType = ui::TextGradientUpDown::Type::Horizontal;
    t->Offset = 0;
    g->Rebuild();
    // Vertices 4 and 5 are the second glyph's top left and top right, so the gradient starts
    // afresh at x 20 and ends at 30.
    EXPECT_EQ(v[4].color, engine::ui::ToColor32(t->gradient.Evaluate(0)));
    EXPECT_EQ(v[5].color, engine::ui::ToColor32(t->gradient.Evaluate(1)));

    // A first glyph with no height gives no scale: colours stay.
    t->GradientType = ui::TextGradientUpDown::Type::Vertical;
    g->verts.clear();
    g->AddGlyph(0, 0, 10, 0, 0, 0, 1, 1);
    g->AddGlyph(20, 0, 10, 20, 0, 0, 1, 1);
    g->Rebuild();
    // The second glyph is 20 tall and keeps its white as well, since the scale is taken from the
    // first.
    for (const auto& x : v) EXPECT_EQ(x.color, (Color32{255, 255, 255, 255}));
}

}  // namespace
