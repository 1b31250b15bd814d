#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "script/ScriptFixture.h"
#include "ui/UiToolkitClasses.h"
#include "ui/VkInputField.h"

namespace {

using namespace vaskor;

class VkInputFieldScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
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
    EXPECT_EQ(field_->text(), "ab") << "the first four source characters pass the validator, which refuses x";
    EXPECT_EQ(Eval("field.characterLimit"), "4");
    Do("field.contentType = 7");  // Password
    EXPECT_EQ(Eval("field.inputType"), "2");
    EXPECT_EQ(Eval("field.multiLine"), "false");
    EXPECT_EQ(Eval("field.caretPosition"), "2") << "at the end of the kept text";
}

}  // namespace
