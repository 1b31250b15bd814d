/*
 * Checks a button that holds back its clicks until the asset bundles it depends on have been
 * downloaded. A test gives the button asset paths, which become a list of files with a progress
 * tracker; a press starts the download, later steps update the wait indicator, and once all files
 * are local a press reaches the script function. The test server can hold or refuse a file, which
 * freezes the button in a chosen state long enough to inspect it. Trackers are registered in the
 * FileSync singleton under the button's key, and that is how a newly built button finds a download
 * already running.
 */
#include <gtest/gtest.h>

#include "content/DynAssetManager.h"
#include "content/OnDemandFixture.h"
#include "ui/gated/WaitForDownloadButton.h"
#include "script/NotificationCenter.h"
#include "engine/lua/Lua.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClasses.h"
#include "script/LuaBinder.h"

namespace {

using namespace vaskor;
using ui::WaitForDownloadButton;
using engine::GameObject;
using engine::ui::CreateUIObject;
using BtnState = WaitForDownloadButton::State;

// A screen with one gated button over on-demand assets: "sub/Sub.prefab"
// (bundle sub, remote) references "dyn/a.txt" (bundle dyn, remote); the
// button's script function records its clicks.
class WaitForDownloadButtonTest : public test::OnDemandTest {
protected:
    void SetUp() override {
        OnDemandTest::SetUp();
        Write("dyn/a.txt", "downloaded");
        Write("loc/b.txt", "packaged");
        WriteTemplate("sub/Sub.prefab", "Sub");
        // The lines come in pairs of GUID and path, with a marker line ahead of the prefabs. The
        // three pairs are the three assets counted below.
        Write("DynLoad/RuntimeAssetInfo.txt", "ga\ndyn/a.txt\ngb\nloc/b.txt\n*prefabs*\ngs\nsub/Sub.prefab\n0\n");
        // The bundle of "loc/b.txt" is left out of the remote list, so that asset counts as
        // packaged and needs no download.
        StartContent({"dyn.motor3d.bytes", "sub.motor3d.bytes"});
        // Init reads the asset table, so the files have to be written and the content started
        // before it runs.
        manager_ = std::make_unique<content::DynAssetManager>();
        manager_->Init();
        ASSERT_EQ(manager_->Count(), 3u);

        // The classes and registrars must all be in place before Bind, which applies them to the
        // new Lua state.
        engine::ui::RegisterUiClasses();
        script::LuaBinder::AddRegistrar(&script::RegisterCoreScriptingArea);
        script::LuaBinder::AddRegistrar(&ui::RegisterScriptComponentsArea);
        script::LuaBinder::AddRegistrar(&ui::RegisterWaitForDownloadButtonArea);
        lua_ = std::make_unique<engine::lua::LuaState>();
        lua_->OpenLibs();
        script::LuaBinder::Bind(lua_->L());
        // Both are static and outlive a test. A value left by an earlier test could make a quick
        // second press be dropped.
        ui::LuaBehaviour::clickTime = 0;
        ui::LuaBehaviour::clickDeltaTime = 0;  // every press counts here
        lua_->DoString("clicks = 0 owner = {} function onClick(self) clicks = clicks + 1 end");
        screen_ = CreateUIObject("Screen")->AddComponent<ui::LuaBehaviour>();
    }
    void TearDown() override {
        // Released by hand, because members would otherwise be destroyed only after the base
        // tear-down has run. The notification centre is a process-wide singleton, so its observers
        // are cleared too and cannot be called in the next test.
        lua_.reset();
        manager_.reset();
        script::NotificationCenter::Instance().ClearObservers();
        OnDemandTest::TearDown();
    }

    // A gated button keyed `key` with its wait indicator; the component wakes
    // once its fields are set, as a built template's would.
    WaitForDownloadButton* MakeButton(const std::string& key) {
        GameObject* go = CreateUIObject("Btn", screen_->transform());
        // While the object is inactive, adding the gate component does not wake it. On waking it
        // looks for a running tracker under ButtonGUID, so the key and the wait object must be set
        // before the object is activated again.
        go->SetActive(false);
        button_ = go->AddComponent<engine::ui::Button>();
        GameObject* wait = CreateUIObject("Wait", go->transform());
        text_ = CreateUIObject("Pct", wait->transform())->AddComponent<engine::ui::Text>();
        image_ = CreateUIObject("Bar", wait->transform())->AddComponent<engine::ui::Image>();
        retry_ = CreateUIObject("Retry", wait->transform());
        hidden_ = CreateUIObject("Spinner", wait->transform());
        auto* parts = wait->AddComponent<ui::LuaBehaviour>();
        // The gate finds the parts of its indicator by these names. "SliImage" refers to the game
        // object that carries the image, whereas "Text" refers to the text component itself.
        parts->aObjs = {{"Text", engine::Ref<engine::Object>(text_)},
                        {"SliImage", engine::Ref<engine::Object>(image_->gameObject())},
                        {"RetryG", engine::Ref<engine::Object>(retry_)},
                        {"HiddenOnRetry", engine::Ref<engine::Object>(hidden_)}};
        auto* w = go->AddComponent<WaitForDownloadButton>();
        w->ButtonGUID = key;
        w->WaitUI = wait;
        go->SetActive(true);
        wait_ = wait;
        engine::lua::Stack<engine::ui::Button*>::Push(lua_->L(), button_);
        lua_setglobal(lua_->L(), "btn");
        engine::lua::Stack<ui::LuaBehaviour*>::Push(lua_->L(), screen_);
        lua_setglobal(lua_->L(), "lb");
        // The script's click is attached after the gate has woken, as a screen's code would do it,
        // and the gate must still be able to hold it back.
        lua_->DoString("lb:AddClick(btn, onClick, owner)");
        return w;
    }
    // Counts the clicks that got through to the script. The value is read as text and popped
    // again, so repeated calls leave the Lua stack as it was.
    int Clicks() {
        lua_->DoString("r = tostring(clicks)");
        lua_getglobal(lua_->L(), "r");
        int n = std::stoi(lua_tostring(lua_->L(), -1));
        lua_pop(lua_->L(), 1);
        return n;
    }
    // The request path as the test server sees it, used to set faults and to count requests for a
    // bundle.
    std::string Path(const char* bundle) { return "/" + File(bundle)->DownloadPath(); }

    // Members are destroyed in reverse order of declaration, so the Lua state would go before the
    // manager here as well, as in TearDown.
    std::unique_ptr<content::DynAssetManager> manager_;
    std::unique_ptr<engine::lua::LuaState> lua_;
    // These point at the most recently made button and its parts; another MakeButton call
    // overwrites all but the screen.
    ui::LuaBehaviour* screen_ = nullptr;
    engine::ui::Button* button_ = nullptr;
    engine::ui::Text* text_ = nullptr;
    engine::ui::Image* image_ = nullptr;
    GameObject* wait_ = nullptr;
    GameObject* retry_ = nullptr;
    GameObject* hidden_ = nullptr;
};

TEST_F(WaitForDownloadButtonTest, AssetsByPathAndTheirReferencedBundles) {
    auto* w = MakeButton("shop");
    EXPECT_TRUE(w->IsFinish()) << "nothing to wait for";
    EXPECT_FALSE(wait_->activeSelf()) << "the indicator starts hidden";
    // The string is split at commas. The unknown path is dropped and the known one is enough for a
    // true result.
    EXPECT_TRUE(w->SetAssetIdByPath("sub/Sub.prefab,nope/x.png"));
    ASSERT_EQ(w->curAssetList.size(), 1u);
    ASSERT_NE(w->progressTracker, nullptr);
    std::vector<std::string> files;
    for (auto& f : *w->progressTracker->VFileList) files.push_back(f->Path());
    // Referenced GUIDs first, then the asset's own.
    EXPECT_EQ(files, (std::vector<std::string>{"dyn.motor3d.bytes", "sub.motor3d.bytes"}));
    EXPECT_EQ(w->progressTracker->Key, "shop");
    EXPECT_FALSE(w->IsFinish());
    // Setting the assets only prepares the tracker; the state leaves None when the button is
    // pressed.
    EXPECT_EQ(w->curState, BtnState::None);

    EXPECT_FALSE(w->SetAssetIdByPath("  ")) << "blank: false";
    EXPECT_EQ(w->curAssetList.size(), 1u) << "and the list stays";
    // Unlike the blank string, which leaves everything as it was, a string of unknown paths also
    // returns false but replaces the list with an empty one.
    EXPECT_FALSE(w->SetAssetIdByPath("nope/x.png"));
    EXPECT_TRUE(w->IsFinish()) << "no known asset: nothing to wait for";

    // Scripts see the component and its operations.
    engine::lua::Stack<WaitForDownloadButton*>::Push(lua_->L(), w);
    lua_setglobal(lua_->L(), "w");
    lua_->DoString("ok = w:InitButton('other', 'loc/b.txt') r = tostring(ok) .. ',' .. w.ButtonGUID .. ',' .. tostring(w:IsFinish())");
    lua_getglobal(lua_->L(), "r");
    EXPECT_STREQ(lua_tostring(lua_->L(), -1), "true,other,true") << "a packaged asset is local already";
    lua_pop(lua_->L(), 1);
}

TEST_F(WaitForDownloadButtonTest, ClickDownloadsShows99ThenFinishesAt100AndLetsClicksThrough) {
    // Held requests keep both files unfinished, so the state during the download can be checked
    // without a race.
    server.Fault(Path("dyn.motor3d.bytes"), test::HttpFault::Hold);
    server.Fault(Path("sub.motor3d.bytes"), test::HttpFault::Hold);
    auto* w = MakeButton("shop");
    ASSERT_TRUE(w->SetAssetIdByPath("sub/Sub.prefab"));
    button_->Press();
    EXPECT_EQ(Clicks(), 0) << "the click went to the download, not the script";
    EXPECT_EQ(w->curState, BtnState::TrackProgress);
    EXPECT_TRUE(wait_->activeSelf());
    EXPECT_EQ(text_->text(), "0%");
    EXPECT_FALSE(retry_->activeSelf());
    EXPECT_TRUE(hidden_->activeSelf());
    auto& fs = content::FileSync::Instance();
    EXPECT_EQ(fs.GetProgressTracker("shop"), w->progressTracker) << "registered under the button's key";
    EXPECT_EQ(w->progressTracker->AutoRemoveFrame, 1);

    button_->Press();  // a second click while downloading does nothing
    EXPECT_EQ(Clicks(), 0);
    // Both requests must have reached the server before the sizes are edited, or a starting
    // download could overwrite them.
    ASSERT_TRUE(StepUntil([&] { return server.HeldCount() >= 2; }));

    // Two bytes short of the total: 99.x % shows 99 %.
    int64_t total = 0;
    // Each of the two files is made one byte short. With a total of 1000 that is 998 / 1000 = 99.8
    // %, which must show as 99 %: the text rounds down, so 100 % is kept for the real end. A total
    // above 200 keeps the two missing bytes under one percent.
    for (auto& f : *w->progressTracker->VFileList) {
        total += f->FileSize();
        f->DownloadSize = f->FileSize() - 1;
    }
    ASSERT_GT(total, 200);
    // The indicator is refreshed by a step, not at the moment the sizes change.
    Step();
    EXPECT_EQ(text_->text(), "99%");
    EXPECT_GT(image_->fillAmount(), 0.99f);

    server.ReleaseAll();
    // Waiting for any change of state, not for Finish alone, makes a failed download end the wait
    // and show up in the next check.
    ASSERT_TRUE(StepUntil([&] { return w->curState != BtnState::TrackProgress; }));
    EXPECT_EQ(w->curState, BtnState::Finish);
    EXPECT_EQ(text_->text(), "100%");
    EXPECT_FLOAT_EQ(image_->fillAmount(), 1.0f);
    EXPECT_FALSE(wait_->activeSelf());
    EXPECT_EQ(fs.GetProgressTracker("shop"), nullptr) << "the button removed its tracker";
    button_->Press();
    EXPECT_EQ(Clicks(), 1) << "finished: the click reaches the script";
}

TEST_F(WaitForDownloadButtonTest, FailedDownloadShowsRetryAndTheNextClickRetries) {
    server.Fault(Path("dyn.motor3d.bytes"), test::HttpFault::NotFound);
    auto* w = MakeButton("bag");
    ASSERT_TRUE(w->SetAssetIdByPath("sub/Sub.prefab"));
    button_->Press();
    ASSERT_TRUE(StepUntil([&] { return w->curState != BtnState::TrackProgress; }));
    EXPECT_EQ(w->curState, BtnState::Fail);
    EXPECT_TRUE(wait_->activeSelf());
    EXPECT_TRUE(retry_->activeSelf());
    EXPECT_FALSE(hidden_->activeSelf());
    EXPECT_EQ(Clicks(), 0);
    // How often a missing file is requested before the download gives up is not fixed here, so the
    // count is remembered and later compared with the one after the retry.
    const int hitsAtFail = server.Hits(Path("dyn.motor3d.bytes"));
    ASSERT_GT(hitsAtFail, 0);

    server.ClearFaults();
    // The retried file is held so that the reset state can be seen before the download completes.
    // One held request is enough below, because the other bundle was never made to fail.
    server.Fault(Path("dyn.motor3d.bytes"), test::HttpFault::Hold);
    button_->Press();
    EXPECT_EQ(w->curState, BtnState::TrackProgress);
    EXPECT_EQ(w->progressTracker->GetFailCount(), 0) << "the failed files were reset";
    EXPECT_EQ(text_->text(), "0%");
    EXPECT_FALSE(retry_->activeSelf());
    EXPECT_TRUE(hidden_->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return server.HeldCount() >= 1; }));
    server.ReleaseAll();
    ASSERT_TRUE(StepUntil([&] { return w->curState == BtnState::Finish; }));
    EXPECT_GT(server.Hits(Path("dyn.motor3d.bytes")), hitsAtFail) << "downloaded again";
    EXPECT_TRUE(w->IsFinish());
    button_->Press();
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(WaitForDownloadButtonTest, AButtonMadeAgainPicksUpTheRunningDownload) {
    server.Fault(Path("dyn.motor3d.bytes"), test::HttpFault::Hold);
    server.Fault(Path("sub.motor3d.bytes"), test::HttpFault::Hold);
    auto* first = MakeButton("mail");
    ASSERT_TRUE(first->SetAssetIdByPath("sub/Sub.prefab"));
    button_->Press();
    // Keeps the tracker alive and comparable after the first button is gone. The download belongs
    // to FileSync and not to the button, so it carries on.
    auto tracker = first->progressTracker;
    engine::Object::DestroyImmediate(first->gameObject());  // the screen closes

    // No assets are set on this button. The key alone leads it to the same tracker, and it resumes
    // in the progress state without a press.
    auto* again = MakeButton("mail");
    EXPECT_EQ(again->progressTracker, tracker);
    EXPECT_EQ(again->curState, BtnState::TrackProgress);
    EXPECT_TRUE(wait_->activeSelf()) << "it goes on showing the progress";
    EXPECT_FALSE(retry_->activeSelf());
    server.ReleaseAll();
    ASSERT_TRUE(StepUntil([&] { return again->curState == BtnState::Finish; }));
    EXPECT_FALSE(wait_->activeSelf());

    // Once finished, a button made with the key again starts finished.
    content::FileSync::Instance().AddProgressTracker(tracker);
    // The tracker was put back by hand, since the button that finished had removed it. This button
    // finds it complete on waking, goes straight to Finish and removes it again.
    auto* third = MakeButton("mail");
    EXPECT_EQ(third->curState, BtnState::Finish);
    EXPECT_TRUE(third->IsFinish());
    EXPECT_EQ(content::FileSync::Instance().GetProgressTracker("mail"), nullptr);
}

}  // namespace
