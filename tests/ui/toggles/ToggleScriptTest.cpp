/*
 * Runs Lua snippets against tab bars, a radar map and toggle buttons, and checks what reaches the
 * script and what the script changes in the components. The fixture builds three tabs and a radar
 * under one canvas and publishes them as the globals tabs and radar. Control goes both ways:
 * presses made here call Lua functions, and Lua calls set component fields. Script indices count
 * from one, child indices here from zero.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "script/ScriptFixture.h"
#include "script/NotificationCenter.h"
#include "ui/BtnAudioComponent.h"
#include "ui/NoviceGuideComponent.h"
#include "ui/graphics/GraphicsClasses.h"
#include "ui/graphics/UIRadarMap.h"
#include "ui/toggles/UITabUtil.h"
#include "ui/toggles/UIToggleButton.h"

namespace {

using namespace vaskor;

class ToggleScriptTest : public test::ScriptTest {
protected:
    // The registrars are added before the base SetUp, while Push comes after it because it needs
    // the running script state.
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&ui::RegisterGraphicsArea);
        script::LuaBinder::AddRegistrar(&ui::RegisterToggleArea);
        script::LuaBinder::AddRegistrar(&script::RegisterCoreScriptingArea);
        ScriptTest::SetUp();
        engine::Screen::Set(1920, 1080, 320);
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        bar_ = engine::ui::CreateUIObject("Tabs", canvas->transform());
        for (int i = 0; i < 3; ++i) engine::ui::CreateUIObject("Tab" + std::to_string(i), bar_->transform());
        Push("tabs", bar_->AddComponent<ui::UITabUtil>());
        radar_ = engine::ui::CreateUIObject("Radar", canvas->transform())->AddComponent<ui::UIRadarMap>();
        Push("radar", radar_);
    }
    // The observers sit in a singleton and hold functions of this test's script state, so they are
    // cleared before the base class takes the fixture down.
    void TearDown() override {
        script::NotificationCenter::Instance().ClearObservers();
        ScriptTest::TearDown();
        engine::Screen::Reset();
    }
    // Takes a zero-based child index, so Button(1) is the tab that scripts call 2. The tests call
    // it only after tabs:Init, since the tabs are created without a Button here.
    engine::ui::Button* Button(int i) { return bar_->transform()->GetChild(i)->gameObject()->GetComponent<engine::ui::Button>(); }
    engine::GameObject* bar_ = nullptr;
    ui::UIRadarMap* radar_ = nullptr;
};

TEST_F(ToggleScriptTest, TabsCallTheScriptWithItsTableAndTheOneBasedIndex) {
    // The table given as the second argument does two jobs: its addclick field turns click binding
    // off, and it is passed to the callback as self.
    Do(R"(
        require('Vaskor.UITabUtil')
        panel = {addclick = false}
        function panel.OnTab(self, i) self.got = i end
        tabs:Init(panel.OnTab, panel)
    )");
    Button(1)->Press();
    EXPECT_EQ(Eval("panel.got"), "nil") << "addclick false binds no clicks";
    Do("tabs:SelectOne(2)");
    EXPECT_EQ(Eval("panel.got"), "2");

    // A second Init replaces the callback, and without a table the clicks are bound. The callback
    // then receives the index alone.
    Do("got = {} tabs:Init(function(i) got[#got + 1] = i end)");
    Button(2)->Press();
    EXPECT_EQ(Strings("got"), (std::vector<std::string>{"3"}));
    const std::string err = Error("tabs:SelectOne(4)");
    EXPECT_NE(err.find("SelectOne"), std::string::npos) << err;
    EXPECT_NE(err.find("outside 1..3"), std::string::npos) << err;
    Do("tabs:Init(function(i) alone = i end, nil) tabs:SelectOne(1)");
    EXPECT_EQ(Eval("alone"), "1") << "a nil table: call(index)";
    Do("tabs:DisposeAll()");
    Button(2)->Press();
    EXPECT_EQ(Eval("alone"), "1") << "released by DisposeAll";
}

TEST_F(ToggleScriptTest, ATabClickPlaysItsClickSoundThenChoosesThenMovesTheGuideOn) {
    engine::GameObject* second = bar_->transform()->GetChild(1)->gameObject();
    // Only the second tab gets a sound and a guide marker, so the log can tell its values from the
    // defaults.
    second->AddComponent<ui::BtnAudioComponent>()->audioID = 42;
    second->AddComponent<ui::NoviceGuideComponent>()->componentId = 7;
    // Both observers and the tab callback append to the same log, which makes the order of the
    // three steps visible.
    Do(R"(
        log = {}
        local NC = require('Vaskor.NotificationCenter').Instance
        for _, id in ipairs({'PlayClickAudio', 'startNextGuide'}) do
            NC:RegisterObserver(id, function(_, a) log[#log + 1] = id .. ' ' .. tostring(a) end, {})
        end
        require('Vaskor.UITabUtil')
        tabs:Init(function(i) log[#log + 1] = 'tab ' .. i end)
    )");
    Button(1)->Press();
    EXPECT_EQ(Strings("log"), (std::vector<std::string>{"PlayClickAudio 42", "tab 2", "startNextGuide 7"}));
    Do("log = {}");
    Button(0)->Press();  // no sound of its own, no guide marker
    // A tab without a sound component still sends the message, with -1 as its id, while a missing
    // guide marker sends nothing.
    EXPECT_EQ(Strings("log"), (std::vector<std::string>{"PlayClickAudio -1", "tab 1"}));
    Do("log = {} tabs:SelectOne(2)");  // chosen by the script: no click sound
    EXPECT_EQ(Strings("log"), (std::vector<std::string>{"tab 2", "startNextGuide 7"}));
}

TEST_F(ToggleScriptTest, ScriptsDriveTheRadarAndToggleRows) {
    Do("require('Vaskor.UIRadarMap') radar:OnInit(4, {1, 0.5, 1, 0.5}) radar.lineWidth = 3");
    EXPECT_EQ(radar_->sides, 4);
    EXPECT_EQ(radar_->verticesDistances, (std::vector<float>{1, 0.5f, 1, 0.5f}));
    EXPECT_FLOAT_EQ(radar_->lineWidth, 3);
    // This object only takes up a place in the row: the toggle made next is the fifth child, and
    // its Index of 4 counts from zero.
    engine::ui::CreateUIObject("First", bar_->transform());
    auto* t = engine::ui::CreateUIObject("Toggle", bar_->transform())->AddComponent<ui::UIToggleButton>();
    Push("toggle", t);
    Do("require('Vaskor.UIToggleButton') seen = {} toggle:AddListener(function(on) seen[#seen + 1] = tostring(on) end)");
    t->Press();
    t->Press();
    EXPECT_EQ(Strings("seen"), (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(Eval("toggle.IsOn"), "false");
    EXPECT_EQ(Eval("toggle.Index"), "4") << "after the three tabs and First";
}

}  // namespace
