/*
 * Covers LuaHelper's static services for the UI: the layer stack and its sorting orders, the
 * single blur image moved between dialogs, pointer tests and the entry points that Lua scripts
 * call. The base fixture builds a UI root and eight layers; the derived ones add a camera with the
 * blur shader, or two stacked images. LuaHelper keeps its layers and blur list in static state, so
 * TearDown resets it before the engine goes down. Blur tests depend on frames, because a new blur
 * is finished only when one has been rendered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/cameras/CamerasFixture.h"
#include "engine/animator/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/lua/LuaState.h"
#include "script/LuaBinder.h"
#include "ui/binding/LuaBehaviour.h"
#include "ui/layers/LuaHelper.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::ui::Canvas;
using engine::ui::RectTransform;
using ui::LuaHelper;

// Counts how often its canvas's order reached it.
struct OrderFollower final : engine::MonoBehaviour, ui::ISortOrderFollower {
    // A running count rather than a flag, so tests can also see a refresh that should not have
    // happened.
    void ResetOrder() override { ++resets; }
    int resets = 0;
};

// A 1920 x 1080 overlay UI root with its two blur images, the helper on an
// application object and its eight layers.
class LuaHelperTest : public test::CamerasTest {
protected:
    void SetUp() override {
        CamerasTest::SetUp();
        root_ = engine::ui::CreateUIObject("UIRoot");
        // Set before AddAllLayer, since the new layers and the dialogs put into them take over the
        // root's object layer.
        root_->set_layer(5);
        root_->AddComponent<Canvas>();
        root_->AddComponent<engine::ui::GraphicRaycaster>();
        for (const char* name : {"BlurImage", "BlurImageGuide"})
            engine::ui::CreateUIObject(name, root_->transform())->AddComponent<engine::ui::RawImage>();
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        GameObject::Create("App")->AddComponent<LuaHelper>()->hooks.uiRoot = [this] { return root_; };
        LuaHelper::AddAllLayer(root_, 8);
    }
    void TearDown() override {
        // The statics refer to objects of this test's scene, so they are dropped while the engine
        // is still up.
        LuaHelper::ResetStatics();
        CamerasTest::TearDown();
    }
    // The dialog starts without a parent and without a raycaster; putting it into a layer is left
    // to the test.
    static GameObject* Dialog(const std::string& name) {
        GameObject* go = engine::ui::CreateUIObject(name);
        go->AddComponent<Canvas>();
        return go;
    }
    // The object must have a Canvas, as the result of GetComponent is used without a check.
    static int Order(GameObject* go) { return go->GetComponent<Canvas>()->sortingOrder(); }
    static GameObject* BlurObject() { return LuaHelper::BlurNormal()->gameObject.get(); }
    static engine::Transform* ParentOfBlur() { return BlurObject()->transform()->parent(); }

    GameObject* root_ = nullptr;
};

TEST_F(LuaHelperTest, EightFullScreenLayersAreBuiltOnceAndFoundAgain) {
    ASSERT_EQ(LuaHelper::LayerCount(), 8);
    for (int i = 0; i < 8; ++i) {
        GameObject* layer = LuaHelper::GetLayerObject(i);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->name(), "Layer" + std::to_string(i));
        EXPECT_EQ(layer->transform()->parent(), root_->transform());
        EXPECT_EQ(layer->layer(), 5);
        auto* rt = dynamic_cast<RectTransform*>(layer->transform());
        ASSERT_NE(rt, nullptr);
        // Anchors at both corners with zero offsets make the layer fill its parent at whatever
        // size that has.
        EXPECT_EQ(rt->anchorMin(), (engine::Vector2{0, 0}));
        EXPECT_EQ(rt->anchorMax(), (engine::Vector2{1, 1}));
        EXPECT_EQ(rt->offsetMin(), (engine::Vector2{0, 0}));
        EXPECT_EQ(rt->offsetMax(), (engine::Vector2{0, 0}));
    }
    // An index just past either end gives null, without an exception.
    EXPECT_EQ(LuaHelper::GetLayerObject(8), nullptr);
    EXPECT_EQ(LuaHelper::GetLayerObject(-1), nullptr);

    GameObject* layer7 = LuaHelper::GetLayerObject(7);
    LuaHelper::AddAllLayer(root_, 8);  // a relaunch
    EXPECT_EQ(LuaHelper::GetLayerObject(7), layer7);
    // Two blur images plus eight layers; a second set of layers would make it 18.
    EXPECT_EQ(root_->transform()->childCount(), 2 + 8);
}

// The order is layer * 3000 + 1 + sibling index * 50, so layer 2 gives 6001, 6051 and 6101. The
// gap of 50 leaves room for effects between two screens, and a dialog's order depends on its
// current position, so inserting one renumbers those after it.
TEST_F(LuaHelperTest, SiblingsOfALayerGetOrdersByLayerAndPosition) {
    GameObject* a = Dialog("A");
    GameObject* b = Dialog("B");
    GameObject* c = Dialog("C");
    for (GameObject* d : {a, b, c}) LuaHelper::AddChild(2, d);
    EXPECT_EQ(Order(a), 6001);
    EXPECT_EQ(Order(b), 6051);
    EXPECT_EQ(Order(c), 6101);
    EXPECT_TRUE(a->GetComponent<Canvas>()->overrideSorting());

    // Placed first: everyone below moves up one stride.
    GameObject* first = Dialog("First");
    first->transform()->SetLocalScale({3, 3, 3});
    // The last argument, false, keeps the dialog's own scale; AddChildByIndex further down resets
    // it to one.
    LuaHelper::AddChildByIndex_SetScale(2, first, 0, false);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(first->transform()->localScale(), (engine::Vector3{3, 3, 3}));
    EXPECT_EQ(Order(first), 6001);
    EXPECT_EQ(Order(a), 6051);
    // C has moved from index 2 to index 3: 6001 + 3 * 50 = 6151.
    EXPECT_EQ(Order(c), 6151);

    // A plain UI object gets a canvas and a raycaster, and its scale back.
    GameObject* plain = engine::ui::CreateUIObject("Plain");
    plain->transform()->SetLocalPosition({4, 5, 6});
    plain->transform()->SetLocalScale({2, 2, 2});
    LuaHelper::AddChildByIndex(2, plain, 1);
    EXPECT_NE(plain->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(plain->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(plain->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(plain->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(plain->layer(), 5);
    EXPECT_EQ(Order(plain), 6051);
    EXPECT_EQ(Order(a), 6101);
}

TEST_F(LuaHelperTest, OrderFollowersAreRefreshedOnlyWhenTheOrderChanges) {
    // Three dialogs fill indices 0 to 2, so the next one gets index 3 and 7 * 3000 + 1 + 150 =
    // 21151.
    for (int i = 0; i < 3; ++i) LuaHelper::AddChild(7, Dialog("D" + std::to_string(i)));
    GameObject* fourth = Dialog("Fourth");
    GameObject* effect = GameObject::Create("Effect");
    // The follower sits on a child object, so the refresh has to search below the canvas and not
    // only on it.
    effect->transform()->SetParent(fourth->transform(), false);
    auto* follower = effect->AddComponent<OrderFollower>();
    LuaHelper::AddChild(7, fourth);
    EXPECT_EQ(Order(fourth), 21151) << "the fourth screen of layer 7";
    EXPECT_EQ(follower->resets, 1);
    LuaHelper::ResetSortOrderByLayer(7);
    EXPECT_EQ(follower->resets, 1) << "an order already right touches nothing";

    // An inactive follower is left alone by a re-sort but not by
    // SetCanvasSortOrder, which also keeps the object's active state.
    effect->SetActive(false);
    // Moving from index 3 to 0 does change the order, so the unchanged count is due to the
    // inactive follower and not to an unchanged order.
    LuaHelper::AddChildByIndex(7, fourth, 0);
    EXPECT_EQ(follower->resets, 1);
    fourth->SetActive(false);
    LuaHelper::SetCanvasSortOrder(fourth, 42);
    EXPECT_FALSE(fourth->activeSelf());
    EXPECT_EQ(LuaHelper::GetSortOrderByObj(fourth), 42);
    EXPECT_EQ(follower->resets, 2);
}

TEST_F(LuaHelperTest, ALayerNumberOutsideTheBuiltLayersIsRefusedWithAnError) {
    GameObject* d = Dialog("D");
    for (int layer : {8, -1}) {
        // The count is taken anew for each layer number, because the messages of the first pass
        // remain in the console. Each of the three calls must log exactly once.
        size_t before = console_->Count("is not a built layer");
        LuaHelper::AddChild(layer, d);
        LuaHelper::SetLayerActive(layer, false);
        LuaHelper::ResetSortOrderByLayer(layer);
        EXPECT_EQ(console_->Count("is not a built layer"), before + 3) << layer;
    }
    // A refused AddChild leaves the dialog where it was, here without a parent.
    EXPECT_EQ(d->transform()->parent(), nullptr);
}

TEST_F(LuaHelperTest, AddChild2ReparentsAndResetsThePlacement) {
    GameObject* parent = engine::ui::CreateUIObject("Parent");
    parent->set_layer(9);
    GameObject* p = engine::ui::CreateUIObject("Item");
    p->transform()->SetLocalPosition({1, 2, 3});
    p->transform()->SetLocalScale({2, 2, 2});
    p->transform()->SetLocalEulerAngles({0, 0, 30});
    LuaHelper::AddChild2(parent->transform(), p);
    EXPECT_EQ(p->transform()->parent(), parent->transform());
    EXPECT_EQ(p->layer(), 9);
    EXPECT_EQ(p->transform()->localScale(), engine::Vector3::one());
    // A quaternion and its negative describe the same rotation, so w may be 1 or -1 when the
    // rotation has been reset.
    EXPECT_NEAR(std::abs(p->transform()->localRotation().w), 1.0f, 1e-5f);
    EXPECT_EQ(dynamic_cast<RectTransform*>(p->transform())->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_NO_THROW(LuaHelper::AddChild2(parent->transform(), nullptr));
}

TEST_F(LuaHelperTest, SetLayerActiveTurnsOverrideSortingBackOn) {
    GameObject* d = Dialog("D");
    LuaHelper::AddChild(1, d);
    // Cleared by hand, so the last expectation passes only if reactivating the layer sets the flag
    // again.
    d->GetComponent<Canvas>()->set_overrideSorting(false);
    LuaHelper::SetLayerActive(1, false);
    EXPECT_FALSE(LuaHelper::GetLayerObject(1)->activeSelf());
    LuaHelper::SetLayerActive(1, true);
    EXPECT_TRUE(LuaHelper::GetLayerObject(1)->activeSelf());
    EXPECT_TRUE(d->GetComponent<Canvas>()->overrideSorting());
}

TEST_F(LuaHelperTest, CachePanelIsMadeOnceAsTheRootsFirstChild) {
    GameObject* panel = LuaHelper::CachePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "CacheUIPanel");
    EXPECT_EQ(panel->transform()->parent(), root_->transform());
    EXPECT_EQ(panel->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(LuaHelper::CachePanel(), panel);
    // The panel is cached, so after its destruction the helper has to notice that the cached
    // object is gone and make another.
    engine::Object::DestroyImmediate(panel);
    GameObject* again = LuaHelper::CachePanel();
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, panel);
}

// --- blur stack ---

class LuaHelperBlurTest : public LuaHelperTest {
protected:
    // Adds what a blur needs, the shader and a Main camera, and runs two frames so the camera is
    // up before the first request. Tests of failing blurs use the plain fixture, which has
    // neither.
    void SetUp() override {
        LuaHelperTest::SetUp();
        LoadBlurShader();
        main_ = MakeUnitCamera("Main", ECameraType::Main);
        Frames(2);
    }
    render::CameraUnit* main_ = nullptr;
};

TEST_F(LuaHelperBlurTest, ABlurForADialogOnAnotherLayerIsRenderedAndShownWhenReady) {
    GameObject* a = Dialog("A");
    LuaHelper::AddChild(5, a);
    int aShown = 0;
    LuaHelper::ShowBlur(5, a, false, [&] { ++aShown; }, false);
    EXPECT_FALSE(a->activeSelf()) << "the dialog is deactivated";
    EXPECT_EQ(ParentOfBlur(), LuaHelper::GetLayerObject(5)->transform());
    // Later siblings draw on top, so the blur belongs directly before its dialog: above the older
    // content of the layer and under the dialog.
    EXPECT_EQ(BlurObject()->transform()->GetSiblingIndex() + 1, a->transform()->GetSiblingIndex());
    EXPECT_EQ(aShown, 0) << "not before the blurred frame is rendered";
    // This frame renders the blur; afterwards the texture is in the list and the callback has run.
    Frame();
    EXPECT_EQ(aShown, 1);
    ASSERT_EQ(LuaHelper::BlurInfoList().size(), 1u);
    engine::Object* aTex = LuaHelper::BlurInfoList()[0].texture.get();
    EXPECT_NE(aTex, nullptr);
    EXPECT_EQ(aTex, render::BlurManager::Instance()->screenShot());
    EXPECT_FLOAT_EQ(LuaHelper::BlurNormal()->rawImage->color().a, 1.0f);

    // A dialog on layer 3 over the blurred one on layer 5.
    GameObject* b = Dialog("B");
    // A dialog below B gives B an index above 0, so the blur has to be slotted between two
    // siblings. There is only one blur object, and it moves here from layer 5.
    LuaHelper::AddChild(3, Dialog("Under"));
    LuaHelper::AddChild(3, b);
    int bShown = 0;
    LuaHelper::ShowBlur(3, b, false, [&] { ++bShown; }, false);
    EXPECT_EQ(ParentOfBlur(), LuaHelper::GetLayerObject(3)->transform());
    EXPECT_EQ(BlurObject()->transform()->GetSiblingIndex() + 1, b->transform()->GetSiblingIndex());
    EXPECT_FALSE(b->activeSelf());
    // The image still belongs to the previous blur, so it is made transparent until the new one is
    // rendered.
    EXPECT_FLOAT_EQ(LuaHelper::BlurNormal()->rawImage->color().a, 0.0f) << "hidden until ready";
    EXPECT_EQ(bShown, 0);
    Frame();
    EXPECT_EQ(bShown, 1);
    // Further frames would expose a callback that stays registered after it has run.
    Frames(2);
    EXPECT_EQ(aShown, 1);
    EXPECT_EQ(bShown, 1) << "once only";
}

// A blur made for a layer serves later dialogs on that same layer. The second ShowBlur therefore
// finishes inside the call: the callback has run and the dialog is still active without any frame
// in between.
TEST_F(LuaHelperBlurTest, ASecondDialogOnTheSameLayerReusesTheTextureAtOnce) {
    GameObject* a = Dialog("A");
    LuaHelper::AddChild(4, a);
    LuaHelper::ShowBlur(4, a, false, {}, false);
    Frame();
    engine::Object* tex = LuaHelper::BlurInfoList()[0].texture.get();
    ASSERT_NE(tex, nullptr);

    GameObject* b = Dialog("B");
    LuaHelper::AddChild(4, b);
    int shown = 0;
    LuaHelper::ShowBlur(4, b, false, [&] { ++shown; }, false);
    EXPECT_EQ(shown, 1) << "no new blur is rendered";
    EXPECT_TRUE(b->activeSelf());
    // Entries are appended, so index 1 is the newest dialog, and it shares the texture of entry 0.
    EXPECT_EQ(LuaHelper::BlurInfoList()[1].texture.get(), tex);
    EXPECT_EQ(BlurObject()->transform()->GetSiblingIndex() + 1, b->transform()->GetSiblingIndex());

    // Hiding the top dialog puts the blur back under the remaining one.
    LuaHelper::SetBlurLocalScale(2);
    LuaHelper::HideBlur(b, false);
    ASSERT_EQ(LuaHelper::BlurInfoList().size(), 1u);
    EXPECT_EQ(ParentOfBlur(), LuaHelper::GetLayerObject(4)->transform());
    EXPECT_EQ(BlurObject()->transform()->GetSiblingIndex() + 1, a->transform()->GetSiblingIndex());
    EXPECT_EQ(LuaHelper::BlurNormal()->rawImage->texture.get(), tex);
    EXPECT_TRUE(LuaHelper::BlurNormal()->enabled());
    EXPECT_EQ(BlurObject()->transform()->localScale(), engine::Vector3::one()) << "placing resets the scale";
}

TEST_F(LuaHelperBlurTest, ADialogThatIsItsLayersFirstChildGetsTheBlurUnderIt) {
    GameObject* a = Dialog("A");
    LuaHelper::AddChild(4, a);
    LuaHelper::ShowBlur(4, a, false, {}, false);
    Frame();
    GameObject* b = Dialog("B");
    // The layer now holds B, the blur and A in that order. The blur must move to index 0, which
    // pushes B to 1; staying at index 1 it would be drawn over B.
    LuaHelper::AddChildByIndex(4, b, 0);
    LuaHelper::ShowBlur(4, b, false, {}, false);
    EXPECT_EQ(BlurObject()->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    EXPECT_LT(Order(BlurObject()), Order(b)) << "the blur does not cover the new dialog";
}

TEST_F(LuaHelperBlurTest, HidingTheLastBackgroundReleasesTheBlurAndEnablesTheMainCamera) {
    GameObject* a = Dialog("A");
    LuaHelper::AddChild(5, a);
    LuaHelper::ShowBlur(5, a, false, {}, false);
    Frame();
    ASSERT_NE(render::BlurManager::Instance()->screenShot(), nullptr);
    // Switched off by hand so that the check below shows HideBlur turning it on. Once the list is
    // empty, the screenshot is also released and the blur object goes back under the root,
    // disabled.
    main_->GetComponent<engine::Camera>()->set_enabled(false);
    LuaHelper::HideBlur(a, false);
    EXPECT_TRUE(LuaHelper::BlurInfoList().empty());
    EXPECT_EQ(render::BlurManager::Instance()->screenShot(), nullptr);
    EXPECT_TRUE(main_->GetComponent<engine::Camera>()->enabled());
    EXPECT_FALSE(LuaHelper::BlurNormal()->enabled());
    EXPECT_EQ(ParentOfBlur(), root_->transform());
}

// --- pointer tests ---

class LuaHelperPointerTest : public LuaHelperTest {
protected:
    // Two full-screen images stacked on layer 1.
    void SetUp() override {
        // The base SetUp must come first because it builds layer 1, to which both images are
        // added.
        LuaHelperTest::SetUp();
        for (GameObject** go : {&lower_, &upper_}) {
            *go = Dialog(go == &lower_ ? "Lower" : "Upper");
            (*go)->AddComponent<engine::ui::Image>();
            // The images are added in order, so the second one lies on top. Stretched anchors with
            // a zero size delta then make both cover the whole layer, and each screen point used
            // below hits both.
            LuaHelper::AddChild(1, *go);
            auto* rt = dynamic_cast<RectTransform*>((*go)->transform());
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1, 1});
            rt->SetSizeDelta({0, 0});
        }
        Frame();
    }
    GameObject* lower_ = nullptr;
    GameObject* upper_ = nullptr;
};

TEST_F(LuaHelperPointerTest, PointsOverStackedUiAndOffTheScreen) {
    // The cast counter separates the two ways to a true result: a point off the screen answers at
    // once without a raycast, while x = 1920 on a 1920-wide screen still counts as on it and
    // casts.
    int casts = LuaHelper::RaycastCount();
    EXPECT_TRUE(LuaHelper::IsPointerOverUIObject(-1, 100));
    EXPECT_EQ(LuaHelper::RaycastCount(), casts) << "off the screen counts as over UI";
    LuaHelper::IsPointerOverUIObject(1920, 100);  // the screen's own edge is on it
    EXPECT_EQ(LuaHelper::RaycastCount(), casts + 1);
    EXPECT_TRUE(LuaHelper::IsPointerOverUIObject(960, 540));

    // The lower image is found although the upper one covers it, so the search goes through all
    // hits and not just the topmost. An object that is not hit, or null, gives false.
    EXPECT_TRUE(LuaHelper::IsPointerOverUIObjectExpectElse(960, 540, lower_));
    EXPECT_TRUE(LuaHelper::IsPointerOverUIObjectExpectElse(960, 540, upper_));
    EXPECT_FALSE(LuaHelper::IsPointerOverUIObjectExpectElse(960, 540, root_->transform()->GetChild(0)->gameObject()));
    EXPECT_FALSE(LuaHelper::IsPointerOverUIObjectExpectElse(960, 540, nullptr));

    // The list has opposite meanings in the two functions. IsPointerOverUIObjectsExpectElse is
    // true when a listed object is hit, so a null or empty list gives false; for IsClickUIObject a
    // listed object is an exception, so a null or empty list leaves the plain answer.
    std::vector<GameObject*> none, justUpper{upper_};
    EXPECT_FALSE(LuaHelper::IsPointerOverUIObjectsExpectElse(960, 540, nullptr));
    EXPECT_FALSE(LuaHelper::IsPointerOverUIObjectsExpectElse(960, 540, &none));
    EXPECT_TRUE(LuaHelper::IsPointerOverUIObjectsExpectElse(960, 540, &justUpper));

    EXPECT_TRUE(LuaHelper::IsClickUIObject(960, 540, nullptr));
    EXPECT_TRUE(LuaHelper::IsClickUIObject(960, 540, &none));
    // Listing the upper image is enough for false, even though the unlisted lower image is hit as
    // well.
    EXPECT_FALSE(LuaHelper::IsClickUIObject(960, 540, &justUpper));

    // Deactivating the layer takes both images out of the raycast, leaving nothing under the
    // point.
    LuaHelper::SetLayerActive(1, false);
    EXPECT_FALSE(LuaHelper::IsPointerOverUIObject(960, 540));
    EXPECT_FALSE(LuaHelper::IsClickUIObject(960, 540, nullptr));
}

// What scripts see: the static operations and properties, and a blur
// callback given as a bare script function.
TEST_F(LuaHelperBlurTest, ScriptsReachTheHelperStatically) {
    // The registrar has to be added before Bind, which is what exposes the registered types to
    // this Lua state.
    script::LuaBinder::AddRegistrar(&ui::RegisterScriptComponentsArea);
    engine::lua::LuaState lua;
    lua.OpenLibs();
    script::LuaBinder::Bind(lua.L());
    GameObject* d = Dialog("ScriptDialog");
    // Pushes the object and gives it a global name, so the script below can refer to it as dlg.
    engine::lua::Stack<GameObject*>::Push(lua.L(), d);
    lua_setglobal(lua.L(), "dlg");
    lua.DoString(R"(
        local H = Vaskor.LuaHelper
        H.AddChild(6, dlg)
        r = H.GetLayerObject(7).name .. ',' .. tostring(H.GetLayerObject(8)) .. ',' .. H.LongToInt(4294967301)
            .. ',' .. H.PackerType .. ',' .. H.GetSortOrderByObj(dlg) .. ',' .. tostring(H.IsPointerOverUIObject(-1, 5))
        H.PackerType = 3
        shown = 0
        H.ShowBlur(6, dlg, false, function() shown = shown + 1 end, false)
        function State() return r .. ',' .. shown end)");
    auto state = [&] { return lua.GetFunction("State").Invoke<std::string>(); };
    // 4294967301 is 2^32 + 5 and comes back as 5; 18001 is the first place on layer 6 (6 * 3000 +
    // 1). The 0 before it is PackerType, read before the script assigns 3, and the last 0 says
    // that the blur callback is still waiting.
    EXPECT_EQ(state(), "Layer7,nil,5,0,18001,true,0");
    // The script's assignment reaches the C++ static itself, not a copy kept on the Lua side.
    EXPECT_EQ(LuaHelper::PackerType, 3);
    Frame();
    EXPECT_EQ(state(), "Layer7,nil,5,0,18001,true,1");
    lua.Close();
}

// When the blurred image cannot be made the dialog is not left hidden: it
// shows without the blur, its function runs and the failure is logged.
TEST_F(LuaHelperTest, ADialogWhoseBlurCannotBeMadeShowsWithoutItAndRunsItsFunction) {
    // The cases build on one another, since cameras made by one setup stay in the scene for the
    // next. The case without any camera must therefore come first.
    struct Case {
        const char* name;
        void (*setup)();
        const char* error;
    } cases[] = {
        {"no camera", [] {}, "Blur: no Main camera"},
        {"no camera unit", [] { MakeCamera("Bare", "MainCamera"); }, "has no CameraUnit"},
        {"no shader",
         [] {
             content::ShaderHelper::Init(4);  // the registry holds no blur shader
             MakeUnitCamera("Main", ECameraType::Main);
         },
         "未找到名为 Hidden/vaskor/ImageEffect/Blur 的shader"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        GameObject* d = Dialog(std::string("Dialog ") + c.name);
        LuaHelper::AddChild(5, d);
        // Cleared for each case, so that a message from an earlier one cannot satisfy the checks
        // below.
        console_->Clear();
        int shown = 0;
        LuaHelper::ShowBlur(5, d, false, [&] { ++shown; }, false);
        EXPECT_TRUE(d->activeSelf()) << "the dialog shows";
        // No frame has run yet: on failure the callback comes synchronously, unlike the next-frame
        // callback of a blur that is rendered.
        EXPECT_EQ(shown, 1) << "its function runs at once";
        EXPECT_TRUE(console_->Contains(c.error));
        EXPECT_TRUE(console_->Contains("[LuaHelper] ShowBlur: no blurred background"));
        Frames(2);
        EXPECT_EQ(shown, 1) << "once only";
        EXPECT_FLOAT_EQ(LuaHelper::BlurNormal()->rawImage->color().a, 0.0f) << "no blurred image shows";
        // Empties the blur list so that the next case starts without this dialog's entry.
        LuaHelper::HideAllBlur();
    }
}

TEST_F(LuaHelperTest, ForcePlayAnimatorStatePlaysFromTheGivenPointAndEvaluatesAtOnce) {
    GameObject* go = engine::ui::CreateUIObject("Chest");
    struct Hits final : engine::MonoBehaviour {
        std::vector<std::string> seen;
        // Animation events find their target by the registered name, so "Open" here must match the
        // name in the clip's event.
        Hits() { RegisterMethod("Open", std::function<void(const std::string&)>([this](const std::string& s) { seen.push_back(s); })); }
    };
    auto* hits = go->AddComponent<Hits>();
    auto* animator = go->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->animationClips.push_back({"idle", 1.0f, true, {}});
    // The clip lasts 2 seconds and calls Open with "lid" at second 1, exactly the point at which
    // the script starts it.
    controller->animationClips.push_back({"open", 2.0f, false, {{1.0f, "Open", "lid"}}});
    animator->set_runtimeAnimatorController(controller);
    animator->Play("idle");

    script::LuaBinder::AddRegistrar(&ui::RegisterScriptComponentsArea);
    engine::lua::LuaState lua;
    lua.OpenLibs();
    script::LuaBinder::Bind(lua.L());
    engine::lua::Stack<GameObject*>::Push(lua.L(), go);
    lua_setglobal(lua.L(), "chest");
    lua.DoString("Vaskor.LuaHelper.ForcePlayAnimatorState(chest:GetComponent('Engine.Animator'), 'open', 0.5)");
    EXPECT_EQ(animator->currentStateName(), "open");
    // The start point is a fraction of the clip: 0.5 of 2 seconds is second 1. The event there
    // fires within the call, before any frame.
    EXPECT_FLOAT_EQ(animator->stateTime(), 1.0f);
    EXPECT_EQ(hits->seen, std::vector<std::string>{"lid"}) << "evaluated in the same frame";
    Frame(0.1);
    // Moving on by 0.1 s must not fire the event at the starting point a second time.
    EXPECT_EQ(hits->seen, std::vector<std::string>{"lid"});

    console_->Clear();
    // A nil animator is reported in the console and does not raise a Lua error.
    lua.DoString("Vaskor.LuaHelper.ForcePlayAnimatorState(nil, 'open', 0)");
    EXPECT_TRUE(console_->Contains("[LuaHelper] ForcePlayAnimatorState open: no animator"));
    lua.Close();
}

// The upper half is cut off without clamping: 2^32 + 5 gives 5, and 0x80000000 has just the sign
// bit set in 32 bits and becomes INT32_MIN. A plain TEST is enough, as no engine is involved.
TEST(LuaHelperValues, LongToIntKeepsTheLow32Bits) {
    struct Case { int64_t in; int32_t out; } cases[] = {
        {(int64_t{1} << 32) + 5, 5}, {-1, -1}, {int64_t{0x80000000}, INT32_MIN}, {42, 42}};
    for (auto c : cases) EXPECT_EQ(LuaHelper::LongToInt(c.in), c.out) << c.in;
}

}  // namespace
