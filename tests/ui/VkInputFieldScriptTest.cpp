/*
 * Drives the two input field components from Lua scripts and checks the outcome from the script
 * side and the C++ side. The fixtures build a field with a label and publish it as the Lua global
 * `field`. The tests then change it with Do, read it back with Eval or through `field_`, and call
 * Frame where a change takes effect in a late update.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "script/ScriptFixture.h"
#include "ui/UiToolkitClasses.h"
#include "ui/VInputField.h"
#include "ui/VkInputField.h"

namespace {

using namespace vaskor;

class VkInputFieldScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // The registrar has to be added before the base SetUp runs, and `state_` is used here
        // after that call.
        script::LuaBinder::AddRegistrar(&ui::RegisterUiToolkitArea);
        ScriptTest::SetUp();
        field_ = engine::ui::CreateUIObject("Field")->AddComponent<ui::VkInputField>();
        field_->set_textComponent(
            engine::ui::CreateUIObject("Label", field_->transform())->AddComponent<engine::ui::Text>());
        engine::lua::Stack<ui::VkInputField*>::Push(state_->L(), field_);
        lua_setglobal(state_->L(), "field");
    }
    ui::VkInputField* field_ = nullptr;
};

TEST_F(VkInputFieldScriptTest, ScriptsSetPropertiesAndAValidator) {
    Do(R"(
        require("Vaskor.VkInputField")
        field.characterLimit = 4
        field.onValidateInput = Vaskor.VkInputField.OnValidateInput(function(text, index, ch)
            if ch == string.byte('x') then return 0 end
            return ch
        end)
        field.text = "axbxcde"
    )");
    // The limit counts characters offered, not characters kept: a, x, b and x use up the four, so
    // c, d and e are not reached.
    EXPECT_EQ(field_->text(), "ab") << "the first four source characters pass the validator, which refuses x";
    EXPECT_EQ(Eval("field.characterLimit"), "4");
    // Setting the content type also rewrites the settings that depend on it, here the input type
    // and the line mode.
    Do("field.contentType = 7");  // Password
    EXPECT_EQ(Eval("field.inputType"), "2");
    EXPECT_EQ(Eval("field.multiLine"), "false");
    EXPECT_EQ(Eval("field.caretPosition"), "2") << "at the end of the kept text";
}

class VInputFieldScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&ui::RegisterUiToolkitArea);
        ScriptTest::SetUp();
        field_ = engine::ui::CreateUIObject("Field")->AddComponent<ui::VInputField>();
        field_->textComponent = engine::Ref<engine::ui::Text>(
            engine::ui::CreateUIObject("Label", field_->transform())->AddComponent<engine::ui::Text>());
        hint_ = engine::ui::CreateUIObject("Hint", field_->transform())->AddComponent<engine::ui::Text>();
        field_->placeholder = engine::Ref<engine::ui::Graphic>(hint_);
        engine::lua::Stack<ui::VInputField*>::Push(state_->L(), field_);
        lua_setglobal(state_->L(), "field");
        Do("require('Vaskor.VInputField')");
        Frame();  // Start
    }
    ui::VInputField* field_ = nullptr;
    engine::ui::Text* hint_ = nullptr;
};

TEST_F(VInputFieldScriptTest, ScriptsReachTheStockMembersAndTheSelectHandlers) {
    Do(R"(
        field.text = "hello"
        field.caretPosition = 2
    )");
    EXPECT_EQ(field_->text(), "hello");
    EXPECT_EQ(Eval("field.caretPosition"), "2");
    EXPECT_EQ(Eval("field.placeholder == nil"), "false");
    EXPECT_EQ(Eval("field.isFocused"), "false");

    Do("field:OnSelect(nil)");  // where selecting activates: in the next late update
    Frame();
    EXPECT_EQ(Eval("field.isFocused"), "true");
    // The anchor is at the end of the five characters and the focus at the start, so the selection
    // runs backwards.
    EXPECT_EQ(Eval("field.selectionAnchorPosition .. ',' .. field.selectionFocusPosition"), "5,0") << "all selected";

    // Deselecting ends the edit at once, so no Frame is needed before the check.
    Do("field.text = '' field:OnDeselect(nil)");
    EXPECT_EQ(Eval("field.isFocused"), "false");
    EXPECT_TRUE(hint_->enabled()) << "an empty text shows the placeholder again";

    Do("field:OnSubmit(nil)");  // selects (not submits): activates in the next late update
    // Still false, because no late update has run since OnSubmit.
    EXPECT_EQ(Eval("field.isFocused"), "false");
    Frame();
    EXPECT_EQ(Eval("field.isFocused"), "true");
    Do("field:DeactivateInputField()");
    EXPECT_EQ(Eval("field.isFocused"), "false");

    // The limit is set first, so it is the assignment to `text` that cuts six characters to three.
    Do("field:SetCharLimit(3) field.text = 'abcdef'");
    EXPECT_EQ(Eval("field.text"), "abc");
    EXPECT_EQ(Eval("field.charLimit"), "3");
}

}  // namespace
