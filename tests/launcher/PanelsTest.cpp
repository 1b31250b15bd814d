/*
 * Drives the launcher's panels through UiManager without any asset files. SetUp installs a
 * template loader that builds panel trees from the builders map and records every path asked for
 * and every object given back, so tests can count loads and closes. Panels find their parts by
 * object name through NamedObjectsProvider, and buttons are pressed directly to follow the
 * callbacks. UiManager, the provider and the component factory are process-wide, so what a test
 * changes there has to be put back. A last, separate fixture covers the frame counter and its time
 * scale keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/AssemblyLinker.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ComponentFactory.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "launcher/FpsUI.h"
#include "content/GameLanguage.h"
#include "engine/NativeMessages.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "platform/IOSSDK.h"
#include "platform/PlatformHelper.h"
#include "launcher/UiManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::launcher;
using engine::GameObject;
namespace ui = engine::ui;

// Panel templates built in code: each named part is a child object; the
// provider hands every descendant out by name, as a binding component would.
class PanelsTest : public vaskor::test::EngineTest {
protected:
    // Order matters here: the component classes, the name provider and the template loader are all
    // in place before a test opens its first panel.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterLauncherComponents();
        UIComponent::NamedObjectsProvider = [](GameObject* go) {
            UIComponent::NamedObjects out;
            // The walk is depth first and lists a part before its own children. It is a
            // std::function because a plain lambda cannot call itself by name. The root object
            // itself is not listed.
            std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
                for (engine::Transform* c : t->children()) {
                    out.emplace_back(c->gameObject()->name(), c->gameObject());
                    walk(c);
                }
            };
            walk(go->transform());
            return out;
        };
        UiManager::Instance().SetTemplateLoader(
            [this](const std::string& path) -> GameObject* {
                // The path is recorded before the lookup, so a request for a template with no
                // builder still counts as opened. Such a request answers null, as a missing asset
                // would.
                opened.push_back(path);
                auto it = builders.find(path);
                return it == builders.end() ? nullptr : it->second();
            },
            [this](GameObject* go) {
                // The name is taken before Destroy and kept as a copy, so tests can compare it
                // after the object is gone.
                closed.push_back(go->name());
                engine::Object::Destroy(go);
            });
        root = GameObject::Create("Canvas");
        // The hide test expects a panel to be on this layer again after Hide(false).
        root->set_layer(5);
        UiManager::Instance().Init(root);
        // Each call builds a fresh tree, so a panel can be closed and opened again within one
        // test.
        builders[confirmPath] = [] {
            GameObject* p = GameObject::Create("ConfirmPanel");
            p->AddComponent<ui::Canvas>();
            auto child = [&](const char* n, GameObject* parent) {
                GameObject* c = GameObject::Create(n);
                c->transform()->SetParent(parent->transform(), false);
                return c;
            };
            child("BtnOK", p)->AddComponent<ui::Button>();
            // BtnCancel sits one level deeper than the other buttons. The hide test relies on this
            // to tell direct children from deeper descendants, and the cancel test checks both the
            // button and its root.
            child("BtnCancel", child("CancelRoot", p))->AddComponent<ui::Button>();
            child("Bg", p)->AddComponent<ui::Button>();
            child("ToggleGroup", p);
            for (const char* t : {"TxtTitle", "TxtContent", "TxtOK", "TxtCancel"}) child(t, p)->AddComponent<ui::Text>();
            return p;
        };
        builders[progressPath] = [] {
            GameObject* p = GameObject::Create("ProgressPanel");
            auto child = [&](const char* n) {
                GameObject* c = GameObject::Create(n);
                c->transform()->SetParent(p->transform(), false);
                return c;
            };
            child("SliderDownload")->AddComponent<ui::Slider>();
            child("txt")->AddComponent<ui::Text>();
            child("TextDownload")->AddComponent<ui::Text>();
            child("effect");
            return p;
        };
    }
    void TearDown() override {
        // Reset has to run while the closing function is still set, because open panels are given
        // back through it. Both loader functions capture this fixture, so they are removed before
        // it is destroyed.
        UiManager::Instance().Reset();
        UiManager::Instance().SetTemplateLoader(nullptr, nullptr);
        // The provider is static and would otherwise stay in place for later tests.
        UIComponent::NamedObjectsProvider = nullptr;
        EngineTest::TearDown();
    }
    template <class T>
    static T* Part(UIComponent* p, const std::string& name) {
        return p->Member<T>(name);
    }
    // Answers null both when the open is refused and when the component is not a ConfirmPanel.
    // Only the address of params is handed on, so a braced list passed by a test is gone once the
    // calling statement ends.
    ConfirmPanel* Confirm(const PanelParams& params) {
        return dynamic_cast<ConfirmPanel*>(UiManager::Instance().OpenUI(UIDefine::eConfirmPanel, &params));
    }

    // The object given to UiManager's Init, under which opened panels are placed.
    GameObject* root = nullptr;
    // Maps a template path to the function that builds it. Tests add entries for panels beyond the
    // two that SetUp provides.
    std::map<std::string, std::function<GameObject*()>> builders;
    // opened holds requested template paths and closed holds the names of objects given back, both
    // in call order.
    std::vector<std::string> opened, closed;
    const std::string confirmPath = "Prefabs/ui/common/ConfirmPanel.prefab";
    const std::string progressPath = "Prefabs/ui/Loading/ProgressPanel/ProgressPanel.prefab";
};

TEST_F(PanelsTest, OpenPutsThePanelUnderTheRootAndASecondOpenAnswersNone) {
    ConfirmPanel* p = Confirm({{"content", std::string("Update?")}, {"ok", std::string("Yes")}});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->transform()->parent(), root->transform());
    EXPECT_EQ(p->panelId, UIDefine::eConfirmPanel);
    EXPECT_EQ(Part<ui::Text>(p, "TxtContent")->text(), "Update?");
    EXPECT_EQ(Part<ui::Text>(p, "TxtOK")->text(), "Yes");
    EXPECT_EQ(p->gameObject()->GetComponent<ui::Canvas>()->sortingOrder(), 22001);
    EXPECT_FALSE(p->MemberObject("ToggleGroup")->activeSelf());

    console_->Clear();
    // The refusal comes before any template is requested, which is why opened still holds a single
    // path below.
    EXPECT_EQ(Confirm({}), nullptr);
    EXPECT_TRUE(console_->Contains("already open panelId:eConfirmPanel,eConfirmPanel"));
    EXPECT_EQ(UiManager::Instance().GetUI(UIDefine::eConfirmPanel), p) << "the open panel is untouched";
    EXPECT_EQ(opened.size(), 1u);
}

// The callback opens the very panel it belongs to. A second open of an open panel answers null, so
// a non-null result proves that the close came first.
TEST_F(PanelsTest, ConfirmCallbacksRunAfterThePanelClosedAndMayReopenIt) {
    int ok = 0, cancel = 0;
    UIComponent* reopened = nullptr;
    PanelParams params{{"okCallBack", std::function<void()>([&] {
                            ++ok;
                            reopened = UiManager::Instance().OpenUI(UIDefine::eConfirmPanel, nullptr);
                        })},
                       {"cancelCallBack", std::function<void()>([&] { ++cancel; })}};
    ConfirmPanel* p = Confirm(params);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->MemberObject("BtnCancel")->activeInHierarchy()) << "a cancel callback shows the cancel button";
    Part<ui::Button>(p, "BtnOK")->Press();
    EXPECT_EQ(ok, 1);
    EXPECT_NE(reopened, nullptr) << "the dialog was closed before the callback ran";
    // The reopened panel has to go before the next Confirm, which would otherwise be refused and
    // answer null.
    UiManager::Instance().CloseUIById(UIDefine::eConfirmPanel);

    // The same params serve again, so cancel starts at 0 and the single background press takes it
    // to 1.
    p = Confirm(params);
    Part<ui::Button>(p, "Bg")->Press();  // without "CloseToOK" the background cancels
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(UiManager::Instance().GetUI(UIDefine::eConfirmPanel), nullptr);
}

TEST_F(PanelsTest, WithoutCancelCallbackTheBackgroundOnlyClosesUnlessCloseToOK) {
    int ok = 0;
    PanelParams params{{"okCallBack", std::function<void()>([&] { ++ok; })}};
    ConfirmPanel* p = Confirm(params);
    // The button and its root are each switched off themselves; activeSelf would not show a button
    // hidden only through its parent.
    EXPECT_FALSE(p->MemberObject("BtnCancel")->activeSelf());
    EXPECT_FALSE(p->MemberObject("CancelRoot")->activeSelf());
    Part<ui::Button>(p, "Bg")->Press();
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(UiManager::Instance().GetUI(UIDefine::eConfirmPanel), nullptr);

    // With this entry the same background press counts as OK: ok stayed 0 after the first press
    // and becomes 1 after the second. The first panel closed itself, so the new open is not
    // refused.
    params["CloseToOK"] = true;
    p = Confirm(params);
    Part<ui::Button>(p, "Bg")->Press();
    EXPECT_EQ(ok, 1);
}

TEST_F(PanelsTest, MessageDialogShowsItsTextsAndClosesBeforeItsCallback) {
    builders["Prefabs/ui/common/OkDialogPanel.prefab"] = [] {
        GameObject* p = GameObject::Create("OkDialogPanel");
        auto child = [&](const char* n) {
            GameObject* c = GameObject::Create(n);
            c->transform()->SetParent(p->transform(), false);
            return c;
        };
        child("btnOk")->AddComponent<ui::Button>();
        child("msg")->AddComponent<ui::Text>();
        child("textOk")->AddComponent<ui::Text>();
        return p;
    };
    // Starts as true so that the final check also fails if the callback never runs.
    bool openWhenCalled = true;
    PanelParams params{{"content", std::string("No network")}, {"ok", std::string("Retry")},
                       {"okCallBack", std::function<void()>([&] {
                            // Asks the manager from inside the callback, the only moment at which
                            // the order of close and callback can be seen.
                            openWhenCalled = UiManager::Instance().GetUI(UIDefine::eOkPanel) != nullptr;
                        })}};
    auto* p = dynamic_cast<OkPanel*>(UiManager::Instance().OpenUI(UIDefine::eOkPanel, &params));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Part<ui::Text>(p, "msg")->text(), "No network");
    EXPECT_EQ(Part<ui::Text>(p, "textOk")->text(), "Retry");
    Part<ui::Button>(p, "btnOk")->Press();
    EXPECT_FALSE(openWhenCalled);
}

TEST_F(PanelsTest, TheIosSdkBridgesNoNetworkMessageOpensTheMessageDialog) {
    builders["Prefabs/ui/common/OkDialogPanel.prefab"] = [] {
        GameObject* p = GameObject::Create("OkDialogPanel");
        for (const char* n : {"btnOk", "msg", "textOk"}) {
            GameObject* c = GameObject::Create(n);
            c->transform()->SetParent(p->transform(), false);
            // Comparing through string_view compares the characters; two plain char pointers would
            // compare addresses.
            if (std::string_view(n) == "btnOk") c->AddComponent<ui::Button>();
            else c->AddComponent<ui::Text>();
        }
        return p;
    };
    // Drops any texts loaded earlier, so the dialog can only show what the JSON below provides.
    LauncherMultiLanguage::DestroyInstance();
    // The table is keyed by text id and then by language name, so this name has to match the
    // "English" entries below.
    vaskor::content::GameLanguage::Instance().SetCurrentLanguage("English");
    ASSERT_TRUE(LauncherMultiLanguage::Instance().InitFromText(
        R"({"NO_NET":{"English":"No network"},"RETRY":{"English":"Retry"}})"));
    // Composed as the client composes it: by class name, after the launcher
    // registered its components (SetUp; the platform area's own
    // registration, run again afterwards, keeps the launcher's dialogs).
    vaskor::platform::RegisterPlatformComponents();
    // The bridge is made by class name, so this also proves the class is registered. The object's
    // name matters too, since the native message is addressed to "VaskorSDK".
    auto* ios = dynamic_cast<vaskor::platform::IOSSDK*>(GameObject::Create("VaskorSDK")->AddComponent("Vaskor.IOSSDK"));
    ASSERT_NE(ios, nullptr);
    engine::NativeMessages::Send("VaskorSDK", "NotReachable", "");
    // The dialog is looked for only after a frame has passed since the message was sent.
    Frame();
    auto* p = dynamic_cast<OkPanel*>(UiManager::Instance().GetUI(UIDefine::eOkPanel));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Part<ui::Text>(p, "msg")->text(), "No network");
    EXPECT_EQ(Part<ui::Text>(p, "textOk")->text(), "Retry");
    Part<ui::Button>(p, "btnOk")->Press();
    EXPECT_TRUE(console_->Contains("IOSSDK NotReachable: retry pressed"));
    // Removes this test's texts so that later tests do not read them.
    LauncherMultiLanguage::DestroyInstance();
}

// The percent is cut, not rounded: 3 of 8 is 37.5 and shows "37%". A current and total of -1 show
// "100%". In the tip, {0} becomes the current value and {1} the total, so "{0}/{1}" with 3 and 8
// gives "3/8". A tip that has {1} but no {0} is expected to stay as it is.
TEST_F(PanelsTest, ProgressShowsRatioAndReplacesPlaceholdersLiterally) {
    auto* p = dynamic_cast<ProgressPanel*>(UiManager::Instance().OpenUI(UIDefine::eProgressPanel, nullptr));
    ASSERT_NE(p, nullptr);
    GameObject* effect = p->MemberObject("effect");
    // The effect is off when the panel opens and on after the progress calls below.
    EXPECT_FALSE(effect->activeSelf());
    struct {
        int64_t current, total;
        const char* tip;
        const char* percent;
        const char* shown;
    } cases[] = {
        {25, 100, "", "25%", ""},
        {-1, -1, "tip {x}", "100%", "tip {x}"},
        {3, 8, "{0}/{1}", "37%", "3/8"},
        {3, 8, "got {0} {0}", "37%", "got 3 3"},
        {3, 8, "only {1}", "37%", "only {1}"},
        {1, 2, "{0} {0:N2} {{ {1} {2}", "50%", "1 {0:N2} {{ 2 {2}"},  // downloaded text is never a format
    };
    // One panel serves all cases in turn, so each call must also replace whatever the previous
    // case left in both texts.
    for (auto& c : cases) {
        p->SetShowContent(c.current, c.total, c.tip);
        EXPECT_EQ(Part<ui::Text>(p, "txt")->text(), c.percent) << c.tip;
        EXPECT_EQ(Part<ui::Text>(p, "TextDownload")->text(), c.shown) << c.tip;
    }
    EXPECT_TRUE(effect->activeSelf());
    p->HideSlider(true);
    EXPECT_FALSE(p->MemberObject("SliderDownload")->activeSelf());
}

TEST_F(PanelsTest, ClosedIdsAndMissingRowsDoNothingAndAssemblyMessagesOpenAndClose) {
    // Showing or closing a panel that is not open gives nothing back to the loader, hence the
    // empty closed list.
    UiManager::Instance().ShowUIById(UIDefine::eOkPanel, false);
    UiManager::Instance().CloseUIById(UIDefine::eOkPanel);
    EXPECT_TRUE(closed.empty());

    console_->Clear();
    // A message without a PanelId is treated as eNone, which has no row in the panel table, so it
    // is logged and loads nothing.
    vaskor::core::AssemblyLinker::Send(vaskor::core::MessageDefine::OpenUI, {});
    EXPECT_TRUE(console_->Contains("not find panelId:eNone,eNone"));

    // The count is compared with itself rather than with a fixed number, because other code may
    // have listeners of its own.
    const size_t listeners = vaskor::core::AssemblyLinker::ListenerCount();
    UiManager::Instance().Init(root);  // a restart's Init adds no second listener
    EXPECT_EQ(vaskor::core::AssemblyLinker::ListenerCount(), listeners);
    // PanelId 1 stands for eConfirmPanel, as the next check shows.
    vaskor::core::AssemblyLinker::Send(vaskor::core::MessageDefine::OpenUI,
                                       {{"PanelId", int32_t(1)}, {"content", std::string("c")}});
    ASSERT_NE(UiManager::Instance().GetUI(UIDefine::eConfirmPanel), nullptr);
    // The eNone request never reached the template loader, so this is the only path recorded.
    EXPECT_EQ(opened.size(), 1u) << "one message, one panel";
    vaskor::core::AssemblyLinker::Send(vaskor::core::MessageDefine::CloseUI, {{"PanelId", int32_t(1)}});
    EXPECT_EQ(UiManager::Instance().GetUI(UIDefine::eConfirmPanel), nullptr);
    EXPECT_EQ(closed, (std::vector<std::string>{"ConfirmPanel"}));
}

// The loader has already handed out a copy when the class turns out to be wrong. The copy must be
// returned through the closing function, or it would stay in the scene unowned.
TEST_F(PanelsTest, ACopyWithoutThePanelClassGoesBackToTheLoader) {
    // The black panel's class name made to give a component that is not a panel.
    engine::ComponentFactory::Register("UIComponent", [] { return std::make_shared<ui::Text>(); });
    builders["Prefabs/ui/start/BlackPanel/BlackPanel.prefab"] = [] { return GameObject::Create("BlackPanel"); };
    console_->Clear();
    EXPECT_EQ(UiManager::Instance().OpenUI(UIDefine::eBlackPanel, nullptr), nullptr);
    EXPECT_TRUE(console_->Contains("not instantiate class:UIComponent"));
    EXPECT_EQ(closed, (std::vector<std::string>{"BlackPanel"}));
    // Destroy is not relied on to act at once; the object is searched for after a frame.
    Frame();
    EXPECT_EQ(GameObject::Find("BlackPanel"), nullptr);
    // The factory outlives the test, so the replaced "UIComponent" entry is registered again.
    RegisterPanelComponents();
}

// Hiding changes layers and leaves the object active. The panel and its direct children go to
// layer 8, while BtnCancel, a grandchild below CancelRoot, keeps its own layer.
TEST_F(PanelsTest, HideMovesThePanelAndItsChildrenToTheHiddenLayerAndResetClosesAll) {
    ConfirmPanel* p = Confirm({});
    auto* prog = UiManager::Instance().OpenUI(UIDefine::eProgressPanel, nullptr);
    p->Hide(true);
    EXPECT_EQ(p->gameObject()->layer(), 8);
    EXPECT_EQ(p->MemberObject("BtnOK")->layer(), 8);
    EXPECT_NE(p->MemberObject("BtnCancel")->layer(), 8) << "deeper descendants keep theirs";
    EXPECT_TRUE(p->gameObject()->activeSelf());
    p->Hide(false);
    EXPECT_EQ(p->gameObject()->layer(), 5);
    ASSERT_NE(prog, nullptr);
    UiManager::Instance().Reset();
    // Confirm and progress were both open, so Reset gives back two objects.
    EXPECT_EQ(closed.size(), 2u);
    EXPECT_EQ(UiManager::Instance().GetUI(UIDefine::eProgressPanel), nullptr);
}

TEST_F(PanelsTest, LaunchPanelGoesOnAScriptLayerOpeningItWhenNeeded) {
    builders["Prefabs/ui/start/LauncherPanel/LauncherPanel.prefab"] = [] { return GameObject::Create("LauncherPanel"); };
    std::vector<std::pair<int, std::string>> placed;
    // The hook stands in for the script side and notes each layer and object name it is given.
    UiManager::AddChildByIndex = [&](int layer, GameObject* go) { placed.emplace_back(layer, go->name()); };
    UiManager::Instance().OpenLaunchPanelOnLayer(UIDefine::eLaunchPanel, 7);
    UIComponent* p = UiManager::Instance().GetUI(UIDefine::eLaunchPanel);
    ASSERT_NE(p, nullptr);
    // Switched off by hand so that the second call has to activate the open panel again as well as
    // place it.
    p->gameObject()->SetActive(false);
    UiManager::Instance().OpenLaunchPanelOnLayer(UIDefine::eLaunchPanel, 7);
    EXPECT_EQ(opened.size(), 1u) << "the open panel is reused";
    EXPECT_TRUE(p->gameObject()->activeSelf());
    // The hook runs on both calls, for the panel just opened and for the one reused.
    EXPECT_EQ(placed, (std::vector<std::pair<int, std::string>>{{7, "LauncherPanel"}, {7, "LauncherPanel"}}));
    // The hook holds a reference to the local placed list, so it must be gone before the test
    // returns.
    UiManager::AddChildByIndex = nullptr;
}

// Follows the texture over the panel's whole life: none right after opening, one on the camera
// after a short delay, and back in the pool after closing.
TEST_F(PanelsTest, LaunchPanelShowsItsSceneThroughARenderTextureAndGivesItBack) {
    builders["Prefabs/ui/start/LauncherPanel/LauncherPanel.prefab"] = [] {
        GameObject* p = GameObject::Create("LauncherPanel");
        auto child = [&](const char* n) {
            GameObject* c = GameObject::Create(n);
            c->transform()->SetParent(p->transform(), false);
            return c;
        };
        for (const char* t : {"txtDescEnglish", "txtDescChinese", "Version"}) child(t)->AddComponent<ui::Text>();
        // The image is made with CreateUIObject because its size is set through a RectTransform.
        // The 200 by 100 size gives the 2:1 shape that the texture must follow.
        GameObject* raw = engine::ui::CreateUIObject("RawImage", p->transform());
        raw->AddComponent<ui::RawImage>();
        engine::ui::GetRectTransform(raw)->SetSizeDelta({200, 100});
        child("LanuncherCamera")->AddComponent<engine::Camera>();
        child("LauncherPanelAni");
        return p;
    };
    UIComponent* p = UiManager::Instance().OpenUI(
        UIDefine::eLaunchPanel, nullptr);
    ASSERT_NE(p, nullptr);
    // rfind with position 0 matches only at the start, so this is a prefix test that leaves the
    // version itself open.
    EXPECT_EQ(Part<ui::Text>(p, "Version")->text().rfind("ver:", 0), 0u);
    auto* cam = p->Member<engine::Camera>("LanuncherCamera");
    EXPECT_EQ(cam->targetTexture(), nullptr);
    // The 0.02 s step is longer than the 0.01 s delay, so a single frame is enough.
    Frame(0.02);
    ASSERT_NE(cam->targetTexture(), nullptr) << "shown 0.01 s later";
    EXPECT_EQ(cam->targetTexture()->height(), engine::Screen::height());
    // The height follows the screen and the width follows the image's shape: 200 / 100 is 2, so a
    // screen 720 high would give a texture 1440 wide.
    EXPECT_EQ(cam->targetTexture()->width(), 2 * engine::Screen::height());
    engine::RenderTexture* rt = cam->targetTexture();
    // Size and pointer are saved now, because the panel and its camera are gone when the pool is
    // asked.
    const int w = rt->width(), h = rt->height();
    engine::Ref<GameObject> ani(p->MemberObject("LauncherPanelAni"));
    UiManager::Instance().CloseUIById(UIDefine::eLaunchPanel);
    Frame();
    EXPECT_FALSE(ani);
    // The pool can hand out this same texture again only if it was released. The request has to
    // repeat the size, depth and format, or a different texture would be given.
    EXPECT_EQ(engine::RenderTexture::GetTemporary(w, h, 16, engine::RenderTextureFormat::ARGB32), rt)
        << "the texture went back to the temporary pool";
}

}  // namespace

namespace {

// Needs only the engine; no panel manager or templates take part.
class FpsPanelTest : public vaskor::test::EngineTest {};

TEST_F(FpsPanelTest, CountsHalfSecondsOfRealTimeAndChangesTheTimeScaleByKey) {
    auto* go = engine::GameObject::Create("FPS");
    auto* text = go->AddComponent<engine::ui::Text>();
    auto* fps = go->AddComponent<vaskor::launcher::FpsUI>();
    Frames(40, 0.02);  // 0.8 s: one half-second period has ended
    // Frames of 0.02 s are 50 per second. The range leaves room for a frame or two more or less at
    // the half-second border: 26 frames in 0.5 s would give 52.
    EXPECT_GE(fps->m_CurrentFps, 48);
    EXPECT_LE(fps->m_CurrentFps, 54);
    EXPECT_EQ(text->text(), std::to_string(fps->m_CurrentFps));
    using engine::Input;
    using engine::KeyCode;
    // The press gets a frame of its own so the component can see it. The release gets one too, so
    // the next tap of the same key counts as a new press.
    auto tap = [&](KeyCode k) {
        Input::PressKey(k);
        Frame();
        Input::ReleaseKey(k);
        Frame();
    };
    // Equals doubles the scale, Minus halves it and Alpha0 sets it to 1. The taps below go 1, 2,
    // 4, back to 2 and then straight to 1.
    tap(KeyCode::Equals);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    tap(KeyCode::Equals);
    EXPECT_EQ(engine::Time::timeScale(), 4.0f);
    tap(KeyCode::Minus);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    tap(KeyCode::Alpha0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
