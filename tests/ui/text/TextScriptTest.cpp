/*
 * Drives the text components from Lua: scripts set properties, hand over callbacks and read
 * results, and the tests compare those with known values. The fixture publishes a rich text and a
 * writer as script globals, so C++ and Lua act on the same objects.
 */
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/ui/EventData.h"
#include "script/ScriptFixture.h"
#include "ui/text/TextClasses.h"
#include "ui/text/TextWidgets.h"
#include "ui/text/WukRichText.h"

namespace {

using namespace vaskor;

class TextScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // Registered before the base SetUp, so that the text classes are known when scripting
        // starts.
        script::LuaBinder::AddRegistrar(&ui::RegisterTextArea);
        ScriptTest::SetUp();
        // Puts the canvas centre at (960, 540), on which the tap position below relies.
        engine::Screen::Set(1920, 1080, 320);
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* go = engine::ui::CreateUIObject("Chat", canvas->transform());
        engine::ui::GetRectTransform(go)->SetSizeDelta({200, 100});
        rich_ = go->AddComponent<ui::WukRichText>();
        rich_->set_font(test::MakeTableFont());
        writer_ = engine::ui::CreateUIObject("Writer", canvas->transform())->AddComponent<ui::TextWriter>();
        Push("rich", rich_);
        Push("writer", writer_);
        Frame();
    }
    void TearDown() override {
        rich_->set_font(nullptr);
        ScriptTest::TearDown();
        engine::Screen::Reset();
    }
    ui::WukRichText* rich_ = nullptr;
    ui::TextWriter* writer_ = nullptr;
};

TEST_F(TextScriptTest, ScriptsSetRichTextAndHearLinkTaps) {
    // The table font's advance is fixed, so four letters measure 40 even at size 1.
    Do(R"(
        taps = {}
        rich.offCharX = 0
        rich.lineHeght = 10
        rich.fontSize = 0
        rich.text = "<url=pos:1,2>ab</url>cd"
        rich.onLinkClick = WukDelegateUtil.OnLuaCallback(function(arg) taps[#taps + 1] = arg end)
        width, height, size = rich.preferredWidth, rich.height, rich.fontSize
    )");
    EXPECT_EQ(Eval("width"), "40");
    EXPECT_EQ(Eval("height"), "10");
    EXPECT_EQ(Eval("size"), "1") << "clamped to 1";
    engine::ui::PointerEventData e;
    e.position = {960 - 90, 540 + 45};
    // The point is (-90, 45) from the centre, on "ab"; colon and comma in the argument arrive
    // unchanged.
    rich_->OnPointerClick(e);
    EXPECT_EQ(Strings("taps"), (std::vector<std::string>{"pos:1,2"}));
    EXPECT_EQ(Eval("WukRichText.cIconPngPathFormat"), "Assets/WukRichText/Atlas/Icon/{0}.png");
}

TEST_F(TextScriptTest, TextWriterCallsItsScriptCallbackWithItsTable) {
    Do(R"(
        owner = { name = "owner" }
        done = ""
        writer:SetPrintSpeed(0)
        writer:Play("ab", function(self) done = self.name end, owner)
    )");
    Frames(2);
    EXPECT_EQ(Global("done"), "owner");
    // Lua decodes the decimal escapes into the four UTF-8 bytes of one emoji, which is removed as
    // a whole.
    EXPECT_EQ(Eval("require('Vaskor.EmojiUtil').Instance:ReplaceEmoji('a\\240\\159\\152\\128b')"), "ab");
}

}  // namespace
