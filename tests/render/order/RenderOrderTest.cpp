/*
 * Checks how effects take their sorting order from a UI canvas, how particles in a scroll view get
 * their stencil values, and how trails are cleared. The sorting tests put an effect whose parts
 * all have order 7 under a screen canvas, so a 7 found afterwards means the part was not touched.
 * The mask tests extend the same fixture with a shader registry and materials that have or lack
 * the stencil properties. A mask works at the moment it is added, so the particle systems must be
 * there before it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "content/ShaderHelper.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "render/order/AutoLayerOrder.h"
#include "render/order/EffectStatusReset.h"
#include "render/order/ParticleMask.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using vaskor::render::AutoLayerOrder;
using vaskor::render::EffectStatusReset;
using vaskor::render::ParticleMask;
using vaskor::render::RendererAutoResetOrder;

class RenderOrderTest : public vaskor::test::EngineTest {
protected:
    void TearDown() override {
        // The shader registry outlives a single test; without this a mask shader could remain for
        // the test that expects none.
        vaskor::content::ShaderHelper::Clear();
        EngineTest::TearDown();
    }
    // The object is already below its parent when it is returned, so a component added to it can
    // find what is above it as soon as it wakes.
    static GameObject* Child(const char* name, GameObject* parent) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static ui::Canvas* Screen(int order) {
        auto* go = ui::CreateUIObject("Screen");
        auto* c = go->AddComponent<ui::Canvas>();
        c->set_sortingOrder(order);
        return c;
    }
    // Effect under the screen: one active and one inactive renderer, a
    // nested canvas and a sorting group, all at order 7.
    struct Effect {
        GameObject* root;
        Renderer* active;
        Renderer* inactive;
        ui::Canvas* canvas;
        SortingGroup* group;
    };
    static Effect MakeEffect(GameObject* parent) {
        Effect e;
        e.root = Child("Fx", parent);
        e.active = Child("Mesh", e.root)->AddComponent<MeshRenderer>();
        GameObject* off = Child("Sparks", e.root);
        e.inactive = off->AddComponent<ParticleSystemRenderer>();
        // Switched off only after the renderer has been added, to check that the search for
        // targets includes inactive objects.
        off->SetActive(false);
        e.canvas = Child("Label", e.root)->AddComponent<ui::Canvas>();
        e.group = Child("Group", e.root)->AddComponent<SortingGroup>();
        for (Renderer* r : {e.active, e.inactive}) r->set_sortingOrder(7);
        e.canvas->set_sortingOrder(7);
        e.group->set_sortingOrder(7);
        return e;
    }
    static AutoLayerOrder* AddOrder(GameObject* go, AutoLayerOrder::OrderType type, int offset) {
        // While the object is inactive the new component does not wake, so type and offset are set
        // before it first runs.
        go->SetActive(false);
        auto* a = go->AddComponent<AutoLayerOrder>();
        a->orderType = type;
        a->orderOffset = offset;
        go->SetActive(true);
        return a;
    }
};

TEST_F(RenderOrderTest, RenderOrderFollowsTheScreenCanvasWithItsOffset) {
    ui::Canvas* screen = Screen(300);
    Effect fx = MakeEffect(screen->gameObject());
    auto* order = AddOrder(fx.root, AutoLayerOrder::OrderType::Render, 5);
    Frame();  // applied once before the first frame
    EXPECT_EQ(fx.active->sortingOrder(), 305);
    EXPECT_EQ(fx.inactive->sortingOrder(), 305) << "inactive renderers are included";
    // The type Render leaves the other two kinds of target at 7.
    EXPECT_EQ(fx.canvas->sortingOrder(), 7);
    EXPECT_EQ(fx.group->sortingOrder(), 7);

    screen->set_sortingOrder(400);  // what the UI layer helper does before it resets the followers
    // The reset starts from the canvas again and not from the 305 written before: 400 + 5 = 405.
    // rootOrder keeps the canvas's order without the offset.
    order->ResetOrder();
    EXPECT_EQ(fx.active->sortingOrder(), 405);
    EXPECT_EQ(fx.inactive->sortingOrder(), 405);
    EXPECT_EQ(order->rootOrder, 400);
}

TEST_F(RenderOrderTest, EachOrderTypeReachesOnlyItsTargets) {
    struct Case {
        AutoLayerOrder::OrderType type;
        int renderer, canvas, group;
    };
    using T = AutoLayerOrder::OrderType;
    // With a canvas at 300 and an offset of -1 a reached target gets 299. The value 9 is not one
    // of the named types and must reach nothing.
    const Case cases[] = {
        {T::All, 299, 299, 299},
        {T::Canvas, 7, 299, 7},
        {T::SortingGroup, 7, 7, 299},
        {static_cast<T>(9), 7, 7, 7},
    };
    for (const Case& c : cases) {
        ui::Canvas* screen = Screen(300);
        Effect fx = MakeEffect(screen->gameObject());
        AddOrder(fx.root, c.type, -1)->ResetOrder();
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(fx.active->sortingOrder(), c.renderer);
        EXPECT_EQ(fx.inactive->sortingOrder(), c.renderer);
        EXPECT_EQ(fx.canvas->sortingOrder(), c.canvas);
        EXPECT_EQ(fx.group->sortingOrder(), c.group);
    }
}

TEST_F(RenderOrderTest, OutsideAnyCanvasNothingChangesAndALostCanvasKeepsTheLastOrder) {
    Effect fx = MakeEffect(GameObject::Create("World"));
    auto* order = AddOrder(fx.root, AutoLayerOrder::OrderType::All, 5);
    Frame();
    order->ResetOrder();
    // No canvas was found, so rootOrder holds its marker value and the offset of 5 is not added to
    // anything.
    EXPECT_EQ(order->rootOrder, AutoLayerOrder::kNoCanvas);
    EXPECT_EQ(fx.active->sortingOrder(), 7);
    EXPECT_EQ(fx.canvas->sortingOrder(), 7);

    // Once found, a canvas that is gone leaves the last known order in force.
    ui::Canvas* screen = Screen(50);
    fx.root->transform()->SetParent(screen->transform(), false);
    order->ResetOrder();
    fx.root->transform()->SetParent(nullptr, false);
    // The first reset already wrote 50 + 5 = 55. Putting 0 in its place shows that the second
    // reset, now without a canvas, writes 55 again from the remembered order.
    fx.active->set_sortingOrder(0);
    order->ResetOrder();
    EXPECT_EQ(fx.active->sortingOrder(), 55);
}

TEST_F(RenderOrderTest, OrderRootChoosesWhereTheCanvasSearchStarts) {
    ui::Canvas* screenA = Screen(100);
    ui::Canvas* screenB = Screen(900);
    Effect fx = MakeEffect(screenA->gameObject());
    auto* order = AddOrder(fx.root, AutoLayerOrder::OrderType::Render, 1);
    // The effect stays below the screen at 100, but the search now starts at the other one: 900 +
    // 1 = 901, not 101.
    order->orderRoot = Ref<GameObject>(screenB->gameObject());
    order->ResetOrder();
    EXPECT_EQ(fx.active->sortingOrder(), 901);
}

TEST_F(RenderOrderTest, ACanvasOnTheOwnObjectAddsTheOffsetAgainOnEveryReset) {
    ui::Canvas* screen = Screen(300);
    GameObject* fx = Child("Fx", screen->gameObject());
    auto* own = fx->AddComponent<ui::Canvas>();
    own->set_sortingOrder(300);
    auto* order = AddOrder(fx, AutoLayerOrder::OrderType::Canvas, 5);
    // The search begins at the component's own object, so the same canvas is both source and
    // target: 300 + 5 = 305, then 305 + 5 = 310. No frame is run here, because the automatic reset
    // before the first frame would add another 5.
    order->ResetOrder();
    EXPECT_EQ(own->sortingOrder(), 305);
    order->ResetOrder();
    EXPECT_EQ(own->sortingOrder(), 310);
}

TEST_F(RenderOrderTest, TheSumWrapsAsThirtyTwoBitTwosComplement) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Signed overflow is undefined in C++, so the sum has to wrap explicitly: 2147483647 + 1 gives
    // -2147483648.
    EXPECT_EQ(AutoLayerOrder::WrappedSum(kMax, 1), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(AutoLayerOrder::WrappedSum(-5, 3), -2);
    ui::Canvas* screen = Screen(kMax);
    Effect fx = MakeEffect(screen->gameObject());
    // The same wrap through a real canvas: the largest order plus 2 ends one above the smallest.
    AddOrder(fx.root, AutoLayerOrder::OrderType::Render, 2)->ResetOrder();
    EXPECT_EQ(fx.active->sortingOrder(), std::numeric_limits<int32_t>::min() + 1);
}

TEST_F(RenderOrderTest, RendererAutoResetOrderTakesTheNearestCanvasAboveItsObject) {
    ui::Canvas* screen = Screen(120);
    // This object has no canvas, so the search must pass it and go on up to the screen at 120.
    GameObject* middle = Child("Middle", screen->gameObject());
    GameObject* fx = Child("Fx", middle);
    auto* r = fx->AddComponent<MeshRenderer>();
    fx->AddComponent<RendererAutoResetOrder>();

    // Its own canvas is not examined; the parents have none.
    GameObject* alone = GameObject::Create("Alone");
    alone->AddComponent<ui::Canvas>()->set_sortingOrder(40);
    auto* aloneRenderer = alone->AddComponent<MeshRenderer>();
    aloneRenderer->set_sortingOrder(3);
    alone->AddComponent<RendererAutoResetOrder>();
    Frame();
    EXPECT_EQ(r->sortingOrder(), 120);
    EXPECT_EQ(aloneRenderer->sortingOrder(), 3);
}

// Adds what a mask needs: the shader registry, particle materials and a scroll view. The mask
// shader is not registered in SetUp, so a test can leave it out to see what happens without it.
class ParticleMaskTest : public RenderOrderTest {
protected:
    void SetUp() override {
        RenderOrderTest::SetUp();
        vaskor::content::ShaderHelper::Init(4);
    }
    static void AddMaskShader() {
        auto shader = std::make_shared<Shader>();
        shader->set_name(ParticleMask::kShaderName);
        // AddShader gets a raw pointer and the local shared pointer ends with this method, so the
        // asset has to be kept alive elsewhere.
        KeepAsset(shader);
        vaskor::content::ShaderHelper::AddShader(shader.get());
    }
    // Setting a value is what gives the material the property, so a false flag leaves it missing.
    // The starting values 0 and 8 differ from the 1 and 3 a mask writes.
    static Material* ParticleMaterial(bool stencil, bool comp) {
        auto* m = static_cast<Material*>(KeepAsset(std::make_shared<Material>("Particles/Additive")));
        if (stencil) m->SetInt("_Stencil", 0);
        if (comp) m->SetInt("_StencilComp", 8);
        return m;
    }
    static void AddSystem(GameObject* go, Material* m) {
        go->AddComponent<ParticleSystem>();
        // The shared material is the very object the test holds, so what the mask writes can be
        // read through that pointer.
        go->AddComponent<ParticleSystemRenderer>()->set_sharedMaterial(m);
    }
    GameObject* View() {
        auto* view = ui::CreateUIObject("ScrollView");
        view->AddComponent<ui::ScrollRect>();
        return view;
    }
};

TEST_F(ParticleMaskTest, StencilGoesOnlyToMaterialsWithBothPropertiesAndTheViewGetsAClearMaskImage) {
    AddMaskShader();
    GameObject* view = View();
    GameObject* fx = Child("Fx", view);
    Material* both = ParticleMaterial(true, true);
    Material* onlyStencil = ParticleMaterial(true, false);
    Material* none = ParticleMaterial(false, false);
    AddSystem(Child("A", fx), both);
    AddSystem(Child("B", fx), onlyStencil);
    AddSystem(Child("C", fx), none);
    // Added last, since the mask looks for particle systems when it wakes; the results are there
    // without running a frame.
    auto* mask = fx->AddComponent<ParticleMask>();

    EXPECT_EQ(both->GetInt("_Stencil"), 1);
    EXPECT_EQ(both->GetInt("_StencilComp"), 3);
    // One property alone is not enough: the mask neither changes the existing _Stencil nor adds
    // the missing _StencilComp.
    EXPECT_EQ(onlyStencil->GetInt("_Stencil"), 0);
    EXPECT_FALSE(onlyStencil->HasProperty("_StencilComp"));
    EXPECT_FALSE(none->HasProperty("_Stencil"));

    auto* image = view->GetComponent<ui::Image>();
    ASSERT_NE(image, nullptr) << "an image is added to the scroll view";
    // The image is fully transparent: it draws nothing visible and serves to carry the mask's
    // material.
    EXPECT_EQ(image->color(), Color::clear());
    ASSERT_NE(mask->material(), nullptr);
    EXPECT_EQ(image->material(), mask->material());
    EXPECT_EQ(mask->material()->shaderName(), ParticleMask::kShaderName);
}

TEST_F(ParticleMaskTest, EachMaskDestroysOnlyItsOwnMaterial) {
    AddMaskShader();
    GameObject* view = View();
    auto* first = Child("Fx1", view)->AddComponent<ParticleMask>();
    auto* second = Child("Fx2", view)->AddComponent<ParticleMask>();
    // The references tell later whether each material still exists, which a plain pointer could
    // not.
    Ref<Material> firstMat(first->material());
    Ref<Material> secondMat(second->material());
    ASSERT_TRUE(firstMat && secondMat);
    ASSERT_NE(firstMat.get(), secondMat.get());

    Object::Destroy(first);
    Frames(2);
    EXPECT_FALSE(firstMat);
    EXPECT_TRUE(secondMat) << "the mask that woke last keeps its material";
    // Both masks share the view's single image, which shows the material of the second. Destroying
    // the first must not pull that material away.
    EXPECT_EQ(view->GetComponent<ui::Image>()->material(), secondMat.get());
}

TEST_F(ParticleMaskTest, WithoutScrollViewNothingAndWithoutShaderOnlyTheImageStepIsSkipped) {
    GameObject* loose = GameObject::Create("Loose");
    Material* m = ParticleMaterial(true, true);
    AddSystem(loose, m);
    loose->AddComponent<ParticleMask>();
    // With no scroll view above it the mask leaves the particles as they were and adds no image.
    EXPECT_EQ(m->GetInt("_Stencil"), 0);
    EXPECT_EQ(loose->GetComponent<ui::Image>(), nullptr);

    GameObject* view = View();  // no mask shader registered
    GameObject* fx = Child("Fx", view);
    Material* inView = ParticleMaterial(true, true);
    AddSystem(fx, inView);
    auto* mask = fx->AddComponent<ParticleMask>();
    EXPECT_EQ(mask->material(), nullptr);
    EXPECT_TRUE(console_->Contains("[ParticleMask] shader not found"));
    // A missing shader costs only the mask's own material and is logged; the particles still get
    // their stencil value.
    EXPECT_EQ(inView->GetInt("_Stencil"), 1);
}

TEST_F(ParticleMaskTest, SetParticleMaskReplacesTheMaskToTakeNewParticles) {
    AddMaskShader();
    GameObject* view = View();
    GameObject* fx = Child("Fx", view);
    // The object has no mask yet, so this first call simply adds one.
    vaskor::render::SetParticleMask(fx);
    Ref<ParticleMask> old(fx->GetComponent<ParticleMask>());
    Ref<Material> oldMat(old->material());
    // This system arrives after the first mask has done its search, so its material keeps _Stencil
    // at 0 until a new mask is made.
    Material* late = ParticleMaterial(true, true);
    AddSystem(Child("Late", fx), late);

    vaskor::render::SetParticleMask(fx);
    // The old mask is gone at once, without a frame in between, so the object never holds two
    // after the call.
    EXPECT_FALSE(old);
    EXPECT_EQ(fx->GetComponents<ParticleMask>().size(), 1u);
    EXPECT_EQ(late->GetInt("_Stencil"), 1);
    vaskor::render::SetParticleMask(nullptr);  // nothing
    // The old mask's material may go later than the mask itself, so frames are run before checking
    // it.
    Frames(2);
    EXPECT_FALSE(oldMat);
}

TEST_F(RenderOrderTest, EffectStatusResetClearsTheTrailsItFoundThatStillExist) {
    GameObject* fx = GameObject::Create("Fx");
    auto* near = Child("Near", fx)->AddComponent<TrailRenderer>();
    auto* far = Child("Far", fx)->AddComponent<TrailRenderer>();
    // Added after both trails, because it later clears the ones it has found.
    auto* reset = fx->AddComponent<EffectStatusReset>();
    for (int i = 0; i < 3; ++i) {
        fx->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    ASSERT_EQ(near->positionCount(), 3);
    Ref<TrailRenderer> gone(far);
    // One of the found trails is destroyed, so Reset has to skip it and still clear the other.
    Object::DestroyImmediate(far->gameObject());
    EXPECT_FALSE(gone);
    reset->Reset();
    EXPECT_EQ(near->positionCount(), 0);
    fx->transform()->SetPosition({50, 0, 0});
    Frame();
    // A single point at 50 shows that no segment is left from the old position at 2 to the new
    // one.
    EXPECT_EQ(near->positionCount(), 1) << "the trail starts again where the effect is";
    EXPECT_EQ(near->GetPosition(0).x, 50);
}

}  // namespace
