#include <gtest/gtest.h>

#include "content/GameLanguage.h"
#include "content/lua_content.h"
#include "engine/PlayerPrefs.h"
#include "script/ScriptFixture.h"

namespace {

using vaskor::content::GameLanguage;

class LanguageScriptTest : public vaskor::test::ScriptTest {
protected:
    void SetUp() override {
        vaskor::script::LuaBinder::AddRegistrar(&vaskor::content::RegisterLanguageArea);
        ScriptTest::SetUp();
        GameLanguage::DestroyInstance();
    }
    void TearDown() override {
        GameLanguage::DestroyInstance();
        GameLanguage::ThousandSign = ",";
        ScriptTest::TearDown();
    }
};

TEST_F(LanguageScriptTest, ScriptsReadAndStoreTheLanguageAndTheSigns) {
    engine::PlayerPrefs::SetString("ZandorGameLanguage", "Japanese");
    Do("GL = require('Vaskor.Asset.Runtime.GameLanguage') g = GL.Instance cur = g.CurrentLanguage "
       "g.CurrentLanguage = 'English' g.DefaultLanguage = 'French' ios = g:CurIOSLang() "
       "GL.ThousandSign = ' ' sign = GL.ThousandSign dec = GL.DecimalSign");
    EXPECT_EQ(Global("cur"), "Japanese");
    EXPECT_EQ(engine::PlayerPrefs::GetString("ZandorGameLanguage"), "English") << "a write is stored at once";
    EXPECT_EQ(GameLanguage::Instance().DefaultLanguage(), "French");
    EXPECT_EQ(Global("ios"), "zh-Hans");
    EXPECT_EQ(GameLanguage::ThousandSign, " ");
    EXPECT_EQ(Global("dec"), ".");
    Do("p = require('Vaskor.Asset.Runtime.SpriteLanguageManager').Instance:getSpriteLanguagePrefabPath('btn')");
    EXPECT_EQ(Global("p"), "") << "no image table: no replacement";
}

}  // namespace
