/*
 * Checks how a graphic gets from its settings to its CanvasRenderer: materials pass through
 * modifiers and stencil masks, rect masks set clipping and culling, and the update registry runs
 * the rebuild stages. Renderers are filled by a canvas update, so the tests call
 * Canvas::ForceUpdateCanvases before they read from one. materialForRendering, in contrast, gives
 * its result on demand. The tests with recorders compare a whole log, which fixes the order of the
 * calls as well as their number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

using GraphicPipelineTest = vaskor::test::UiTest;

// Appends its name and what it did to a shared log.
class Tint : public MonoBehaviour, public IMaterialModifier {
    ENGINE_CLASS("Test.Tint")
public:
    std::string tag;
    std::vector<std::string>* log = nullptr;
    // Owns the last material handed out, since GetModifiedMaterial returns a plain pointer. The
    // next call replaces it, so an earlier result must not be kept.
    std::shared_ptr<Material> made;
    Material* GetModifiedMaterial(Material* base) override {
        log->push_back(tag + "<" + base->name());
        // Takes over nothing but the shader name, so the name set next tells which modifier made
        // the material.
        made = std::make_shared<Material>(base->shaderName());
        made->set_name(tag);
        return made.get();
    }
};

TEST_F(GraphicPipelineTest, MaterialModifiersChainAndTheRendererGetsTheResult) {
    Canvas* c = MakeCanvas("Root");
    GameObject* go = MakeImage("Img", c->transform(), {0, 0}, {100, 100});
    auto* img = go->GetComponent<Image>();
    EXPECT_EQ(img->material(), Graphic::defaultGraphicMaterial()) << "no material: the default UI material";
    EXPECT_EQ(img->material()->shaderName(), "UI/Default");
    EXPECT_EQ(img->mainTexture(), Graphic::whiteTexture()) << "no sprite: the white texture";

    std::vector<std::string> log;
    auto* a = go->AddComponent<Tint>();
    a->tag = "A";
    a->log = &log;
    auto* b = go->AddComponent<Tint>();
    b->tag = "B";
    b->log = &log;
    // The image is given a plain pointer, so this local keeps the material alive through the test.
    auto own = std::make_shared<Material>("Custom/Shader");
    own->set_name("Own");
    img->set_material(own.get());
    EXPECT_EQ(img->materialForRendering()->name(), "B");
    EXPECT_EQ(log, (std::vector<std::string>{"A<Own", "B<A"})) << "in component order, each on the last one's result";
    log.clear();
    b->set_enabled(false);
    EXPECT_EQ(img->materialForRendering()->name(), "A") << "a disabled modifier is skipped";

    // The sprite's texture is the main texture; a rebuild fills the renderer.
    auto tex = std::make_shared<Texture2D>();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Ref<Texture2D>(tex.get());
    img->SetSprite(sprite.get());
    // Brings the renderer up to date at once. Both the new sprite and the material chain, now
    // without B, have to reach it here.
    Canvas::ForceUpdateCanvases();
    auto* cr = go->GetComponent<CanvasRenderer>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->texture(), tex.get());
    EXPECT_EQ(cr->GetMaterial()->name(), "A");
    // One quad for the whole sprite.
    EXPECT_EQ(cr->mesh().currentVertCount(), 4);
    // Code may clear what the renderer holds.
    cr->Clear();
    EXPECT_FALSE(cr->hasMesh());
    EXPECT_EQ(cr->GetMaterial(), nullptr);
}

TEST_F(GraphicPipelineTest, StencilMasksActThroughTheModifiedMaterial) {
    Canvas* c = MakeCanvas("Root");
    GameObject* outer = MakeImage("Outer", c->transform(), {0, 0}, {400, 400});
    outer->AddComponent<Mask>();
    GameObject* inner = MakeImage("Inner", outer->transform(), {0, 0}, {200, 200});
    inner->AddComponent<Mask>()->set_showMaskGraphic(false);
    GameObject* leaf = MakeImage("Leaf", inner->transform(), {0, 0}, {50, 50});
    // Joins the values as reference/operation/comparison/read mask/write mask/color mask, so that
    // one string compare covers the whole stencil state.
    auto stencil = [](GameObject* g) {
        Material* m = g->GetComponent<Image>()->materialForRendering();
        return std::to_string(m->GetInt("_Stencil")) + "/" + std::to_string(m->GetInt("_StencilOp")) + "/" +
               std::to_string(m->GetInt("_StencilComp")) + "/" + std::to_string(m->GetInt("_StencilReadMask")) + "/" +
               std::to_string(m->GetInt("_StencilWriteMask")) + "/" + std::to_string(m->GetInt("_ColorMask"));
    };
    EXPECT_EQ(stencil(outer), "1/2/8/255/255/15") << "the first mask writes bit 1 always";
    // Reference 3 is both bits together, while read mask 1 tests just the outer mask's bit. The
    // final 0 is the color mask, which keeps the hidden mask graphic from being drawn.
    EXPECT_EQ(stencil(inner), "3/2/3/1/3/0") << "a mask inside it writes bit 2 where bit 1 is set, hidden";
    // Read mask 3 tests both bits, and write mask 0 leaves the stencil as the masks set it.
    EXPECT_EQ(stencil(leaf), "3/0/3/3/0/15") << "a graphic under two masks draws where both bits are set";
    // Taken after all three materials exist, so asking for the leaf's again must find the one
    // already made.
    const int copies = StencilMaterial::Count();
    stencil(leaf);
    EXPECT_EQ(StencilMaterial::Count(), copies) << "stencil materials are shared, not made again";
    leaf->GetComponent<Image>()->maskable = false;
    // An unmaskable graphic gets the default material itself and not a copy, though it still sits
    // under both masks.
    EXPECT_EQ(leaf->GetComponent<Image>()->materialForRendering(), Graphic::defaultGraphicMaterial());
    // Raycasts outside a mask miss what is under it.
    GameObject* poking = MakeImage("Poking", outer->transform(), {300, 0}, {300, 100});
    (void)poking;
    EXPECT_TRUE(events_->IsPointerOverUI({960 + 150, 540}));
    // Poking is 300 wide around x 1260, so it spans 1110 to 1410, while Outer ends at 1160. The
    // point at 1380 is therefore on the graphic but cut off by the mask.
    EXPECT_FALSE(events_->IsPointerOverUI({960 + 420, 540})) << "inside the graphic but outside the mask";
}

TEST_F(GraphicPipelineTest, RectMasksClipAndCullEachUpdate) {
    Canvas* c = MakeCanvas("Root");
    GameObject* view = CreateUIObject("View", c->transform());
    GetRectTransform(view)->SetSizeDelta({200, 100});
    view->AddComponent<RectMask2D>();
    GameObject* inside = MakeImage("Inside", view->transform(), {0, 0}, {50, 50});
    // Spans x 75 to 125, across the mask's right edge at 100.
    GameObject* half = MakeImage("Half", view->transform(), {100, 0}, {50, 50});
    GameObject* outside = MakeImage("Outside", view->transform(), {0, 300}, {50, 50});
    // Has the same offset as Outside but no mask above it, so any difference between the two comes
    // from the mask.
    GameObject* free = MakeImage("Free", c->transform(), {0, 300}, {50, 50});
    Canvas::ForceUpdateCanvases();  // builds, then the next update clips what was built
    Canvas::ForceUpdateCanvases();
    auto cr = [](GameObject* g) { return g->GetComponent<CanvasRenderer>(); };
    ASSERT_TRUE(cr(inside)->hasRectClipping());
    EXPECT_EQ(cr(inside)->clipRect(), (Rect{-100, -50, 200, 100})) << "the mask's rect in root canvas space";
    EXPECT_FALSE(cr(inside)->cull);
    EXPECT_FALSE(cr(half)->cull) << "partly inside: clipped, not culled";
    EXPECT_TRUE(cr(outside)->cull);
    EXPECT_FALSE(cr(free)->hasRectClipping());
    EXPECT_FALSE(cr(free)->cull);
    // A second mask narrows the clip; moving back in un-culls.
    GameObject* narrow = CreateUIObject("Narrow", view->transform());
    GetRectTransform(narrow)->SetSizeDelta({100, 200});
    narrow->AddComponent<RectMask2D>();
    // The false keeps the local position, so the image stays centred in its new parent.
    inside->transform()->SetParent(narrow->transform(), false);
    GetRectTransform(outside)->SetAnchoredPosition({0, 0});
    Canvas::ForceUpdateCanvases();
    // The clip is the overlap of both masks: Narrow gives the width, -50 to 50, and View the
    // height, also -50 to 50.
    EXPECT_EQ(cr(inside)->clipRect(), (Rect{-50, -50, 100, 100}));
    EXPECT_FALSE(cr(outside)->cull);
    view->GetComponent<RectMask2D>()->set_enabled(false);
    Canvas::ForceUpdateCanvases();
    // This image hangs directly under View, so Narrow has no say in its clipping.
    EXPECT_FALSE(cr(outside)->hasRectClipping()) << "no mask left above it";
}

// Records the stages it is rebuilt in.
class Element : public ICanvasElement {
public:
    // Keeps a reference to the log, which must outlive the element.
    Element(std::string n, Transform* t, std::vector<std::string>& log) : name_(std::move(n)), t_(t), log_(log) {}
    // Writes the stage as its number, so p0 is element p in stage 0.
    void Rebuild(CanvasUpdate stage) override { log_.push_back(name_ + std::to_string(static_cast<int>(stage))); }
    void LayoutComplete() override { log_.push_back(name_ + "L"); }
    void GraphicUpdateComplete() override {
        log_.push_back(name_ + "G");
        // Registers from inside the callback, while the registry is still working through its
        // graphic queue.
        if (again) CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    }
    Transform* elementTransform() const override { return t_; }
    bool again = false;

private:
    std::string name_;
    Transform* t_;
    std::vector<std::string>& log_;
};

TEST_F(GraphicPipelineTest, TheUpdateRegistryRunsItsStagesInOrder) {
    GameObject* parent = CreateUIObject("Parent");
    GameObject* child = CreateUIObject("Child", parent->transform());
    std::vector<std::string> log;
    Element deep("c", child->transform(), log), top("p", parent->transform(), log), gone("x", parent->transform(), log);
    // The child is registered before its parent on purpose: the layout stages must sort parents
    // first, while the graphic stages keep the order of registration, hence p0 before c0 but c3
    // before p3.
    EXPECT_TRUE(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(&deep));
    EXPECT_TRUE(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(&top));
    EXPECT_FALSE(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(&top)) << "queued once";
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(&gone);
    // Taken out before the update, so no entry with x may appear in the log.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(&gone);
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(&deep);
    top.again = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(&top);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(log, (std::vector<std::string>{"p0", "c0", "p1", "c1", "p2", "c2", "pL", "cL", "c3", "p3", "c4", "p4", "cG", "pG"}))
        << "layout parents first, stage by stage; then pre-render and late pre-render";
    log.clear();
    // Turned off so that the next update does not queue the element once more; it is a local and
    // must not stay registered after the test.
    top.again = false;
    Canvas::ForceUpdateCanvases();
    // No layout stages this time: that queue was emptied by the first update, and the element
    // registered again for graphics alone.
    EXPECT_EQ(log, (std::vector<std::string>{"p3", "p4", "pG"})) << "registered while its queue ran: the next update";
}

TEST_F(GraphicPipelineTest, PixelPerfectCanvasesSnapRectCorners) {
    Canvas* c = MakeCanvas("Root");
    GameObject* go = MakeImage("Img", c->transform(), {0.3f, 0.2f}, {100.4f, 50});
    auto* img = go->GetComponent<Image>();
    Canvas::ForceUpdateCanvases();
    const Rect plain = img->GetPixelAdjustedRect();
    EXPECT_NEAR(plain.width, 100.4f, 1e-4f) << "not pixel perfect: the rect as it is";
    c->set_pixelPerfect(true);
    // Read without an update in between, so the setting takes effect on the next call.
    const Rect snapped = img->GetPixelAdjustedRect();
    // Screen corners: 960 + 0.3 -/+ 50.2 -> 910.1 and 1010.5, snapped to 910 and 1011 (rounded to even at .5 -> 1010).
    EXPECT_NEAR(snapped.x + 960.3f, 910, 1e-3f);
    // The lower edge is at 540.2 - 25 = 515.2 and snaps to 515.
    EXPECT_NEAR(snapped.y + 540.2f, 515, 1e-3f);
    EXPECT_NEAR(std::fmod(snapped.x + 960.3f + snapped.width, 1.0f), 0, 1e-3f) << "the far corner on a whole pixel too";
    c->additionalShaderChannels = AdditionalCanvasShaderChannels::TexCoord1 | AdditionalCanvasShaderChannels::Normal;
    // The channels are flags, so the two values combine into one number.
    EXPECT_EQ(c->additionalShaderChannels, 9);
}

}  // namespace
