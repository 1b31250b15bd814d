/*
 * Runs Lua snippets against the language settings and the sprite replacement list, then checks
 * from C++ that both sides see the same state. Values come back through Lua globals: a snippet run
 * by Do assigns them and Global reads them as text, so even counts compare as strings. The
 * settings object, the thousand sign and the list are process-wide, which is why the fixture
 * resets them around the tests.
 */
#include <gtest/gtest.h>

#include "content/GameLanguage.h"
#include "content/LanguageResources.h"
#include "content/lua_content.h"
#include "engine/PlayerPrefs.h"
#include "script/ScriptFixture.h"

namespace {

using vaskor::content::GameLanguage;

class LanguageScriptTest : public vaskor::test::ScriptTest {
protected:
    void SetUp() override {
        // The registrar goes in ahead of the base set-up, so the language area is already on the
        // binder's list when that runs.
        vaskor::script::LuaBinder::AddRegistrar(&vaskor::content::RegisterLanguageArea);
        ScriptTest::SetUp();
        GameLanguage::DestroyInstance();
    }
    void TearDown() override {
        vaskor::content::SpriteLanguageManager::DestroyInstance();
        // A new dictionary replaces the list instead of clearing it, because a script may have put
        // its own object into this static.
        vaskor::content::SpriteLanguageManager::map = std::make_shared<engine::StringDictionary>();
        GameLanguage::DestroyInstance();
        GameLanguage::ThousandSign = ",";
        ScriptTest::TearDown();
    }
};

TEST_F(LanguageScriptTest, ScriptsReadAndStoreTheLanguageAndTheSigns) {
    // Stored before the script first asks for Instance: set-up dropped the old object, so the new
    // one starts from this value and cur reads Japanese.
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

TEST_F(LanguageScriptTest, ScriptsReadAndWriteTheSpriteListByReference) {
    using vaskor::content::SpriteLanguageManager;
    SpriteLanguageManager::Instance();  // reads its (absent) table once, emptying the list
    SpriteLanguageManager::map->Set("btn", "btn");
    GameLanguage::Instance().SetCurrentLanguage("English");
    Do("SLM = require('Vaskor.Asset.Runtime.SpriteLanguageManager') m = SLM.map n = m.Count v = m['btn'] "
       "m['icon'] = 'icon'");
    EXPECT_EQ(Global("n"), "1");
    EXPECT_EQ(Global("v"), "btn");
    EXPECT_EQ(SpriteLanguageManager::Instance().getSpriteLanguagePrefabPath("icon"),
              "International/image/English/exchange/icon_International.png")
        << "a script's write reaches the list the client reads";

    // Another dictionary in its place: the static holds the script's object,
    // so later writes through it reach the client too.
    Do("d = require('System.Collections.Generic.Dictionary_string_string').New() d:Add('flag', 'flag') SLM.map = d d['hero'] = 'hero' "
       "k = table.concat(SLM.map:Keys(), ',') old = tostring(m:ContainsKey('flag'))");
    // flag went in before the assignment and hero after it through d, so seeing both shows no copy
    // was taken; m still names the first dictionary.
    EXPECT_EQ(Global("k"), "flag,hero");
    EXPECT_EQ(Global("old"), "false");
    EXPECT_EQ(SpriteLanguageManager::Instance().getSpriteLanguagePrefabPath("hero"),
              "International/image/English/exchange/hero_International.png");
    EXPECT_EQ(SpriteLanguageManager::Instance().getSpriteLanguagePrefabPath("btn"), "");

    // A key that names a member goes through the explicit accessors.
    Do("SLM.map:set_Item('Count', 'Count') c = SLM.map:get_Item('Count') .. SLM.map.Count");
    // The stored value Count, then the member Count, which is 3 for flag, hero and Count itself.
    EXPECT_EQ(Global("c"), "Count3");
    Do("ok, err = pcall(function() SLM.map = nil end) ok = tostring(ok) err = tostring(err) "
       "ok2, err2 = pcall(function() return SLM.map['absent'] end) err2 = tostring(err2)");
    EXPECT_EQ(Global("ok"), "false");
    EXPECT_NE(Global("err").find("cannot be nil"), std::string::npos) << Global("err");
    EXPECT_NE(Global("err2").find("not present"), std::string::npos) << Global("err2");
    // Neither the refused nil assignment nor the failed lookup changed the list.
    EXPECT_EQ(SpriteLanguageManager::map->Count(), 3u);
}

}  // namespace
