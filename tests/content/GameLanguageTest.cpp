/*
 * Checks how the game's language is chosen and what then follows it: fonts, font bundles and
 * images. The default comes from the device language looked up in two JSON tables, and a stored
 * preference goes before it. The singletons read tables, device and preferences when they are
 * first used, so a test writes its files, builds, adds the loader and sets device or preference
 * before it touches an instance. Destroying the instance stands for a new start of the game.
 */
#include <gtest/gtest.h>

#include "content/AssetContentFixture.h"
#include "content/GameLanguage.h"
#include "content/LanguageResources.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace {

using namespace vaskor;
using content::GameLanguage;
using engine::SystemLanguage;

// The language, sprite and font managers are process-wide, so they are cleared both before and
// after a test; otherwise a language chosen in one test would reach the next.
class GameLanguageTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        GameLanguage::DestroyInstance();
        content::SpriteLanguageManager::DestroyInstance();
        content::FontVariantManager::Clear();
    }
    void TearDown() override {
        GameLanguage::DestroyInstance();
        content::SpriteLanguageManager::DestroyInstance();
        content::FontVariantManager::Clear();
        // Takes back what Device has set.
        engine::SystemInfo::Reset();
        AssetContentTest::TearDown();
    }
    // Changes the language alone and keeps the other device values as they are.
    void Device(SystemLanguage l) {
        engine::DeviceInfo d = engine::SystemInfo::Get();
        d.systemLanguage = l;
        engine::SystemInfo::Set(d);
    }
    // Tables: the first Chinese entry has no template, the second one does.
    void WriteTables(bool withEnglish) {
        // Value and tmplId appear both as text and as number, and they must still match: the
        // number 1 finds the template "1", and "2" finds 2. The value "99" has no template.
        std::string config = R"([{"key":"Chinese","value":"99"},{"key":"Chinese","value":1},)";
        // Without this entry there is nothing to fall back to when the device language is unknown.
        config += withEnglish ? R"({"key":"English","value":"2"},)" : "";
        config += R"({"key":"Japanese","value":"3"}])";
        Write("International/languageconfig/languageConfig.json", config);
        Write("International/languageconfig/tpl_worldlanguage.json",
              R"([{"tmplId":"1","folder":"Chinese","normalFont":"n","boldFont":"b"},)"
              R"({"tmplId":2,"folder":"English"},{"tmplId":"3","folder":"Japanese"}])");
    }
};

// Each case runs a whole start: new tables, new build, no instance, no stored choice, then the
// device language.
TEST_F(GameLanguageTest, DefaultFollowsTheDeviceLanguageThroughTheTables) {
    struct {
        SystemLanguage device;
        bool withEnglish;
        const char* expected;
        const char* logged;  // the default the log line shows, before the English fall-back
    } cases[] = {
        {SystemLanguage::ChineseSimplified, true, "Chinese", "Chinese"},  // taken as "Chinese"; the later entry's template wins
        {SystemLanguage::Japanese, true, "Japanese", "Japanese"},
        {SystemLanguage::ChineseTraditional, true, "English", "Chinese"},  // unknown key: the English fall-back
        {SystemLanguage::Korean, true, "English", "Chinese"},
        {SystemLanguage::ChineseTraditional, false, "Chinese", "Chinese"},  // no English entry: the default stays
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(engine::SystemLanguageName(c.device)) + (c.withEnglish ? " with English" : ""));
        WriteTables(c.withEnglish);
        // Named with its class so that only the base part runs; the fixture's own clean-up is not
        // wanted between cases.
        AssetContentTest::TearDown();  // a new process start over the rebuilt tables
        AssetContentTest::SetUp();
        ASSERT_TRUE(Build());
        AddLoader();
        GameLanguage::DestroyInstance();
        // The case before stored its language, and a stored choice would win over the device.
        engine::PlayerPrefs::DeleteAll();
        Device(c.device);
        GameLanguage& g = GameLanguage::Instance();
        EXPECT_EQ(g.DefaultLanguage(), c.expected);
        EXPECT_EQ(g.CurrentLanguage(), c.expected);
        EXPECT_EQ(engine::PlayerPrefs::GetString("ZandorGameLanguage"), c.expected) << "the first start stores it";
        EXPECT_TRUE(console_->Contains(std::string("-----------------当前系统默认语言：") + c.logged));
    }
}

TEST_F(GameLanguageTest, TheStoredChoiceWinsAndAWriteIsStoredAtOnce) {
    WriteTables(true);
    ASSERT_TRUE(Build());
    AddLoader();
    Device(SystemLanguage::English);
    // Stored before the first use of the instance, which reads it then.
    engine::PlayerPrefs::SetString("ZandorGameLanguage", "Klingon");  // unknown to the tables: kept
    EXPECT_EQ(GameLanguage::Instance().CurrentLanguage(), "Klingon");
    // The default is still worked out from the device, even though the stored choice is in use.
    EXPECT_EQ(GameLanguage::Instance().DefaultLanguage(), "English");
    GameLanguage::Instance().SetCurrentLanguage("Japanese");
    // Nothing is flushed by the test, so the value survives only if SetCurrentLanguage saved it
    // itself.
    Restart();  // a new process start reads the saved preferences
    GameLanguage::DestroyInstance();
    AddLoader();
    EXPECT_EQ(GameLanguage::Instance().CurrentLanguage(), "Japanese");
}

TEST_F(GameLanguageTest, MissingTablesLeaveChineseAndAreLogged) {
    // Gives the build something to pack while both language tables are absent.
    Write("a/x.txt", "x");
    ASSERT_TRUE(Build());
    AddLoader();
    Device(SystemLanguage::English);
    // The device speaks English, but without tables not even the English fall-back applies.
    EXPECT_EQ(GameLanguage::Instance().CurrentLanguage(), "Chinese");
    EXPECT_TRUE(console_->Contains("not parse International/languageconfig/languageConfig.json"));
}

TEST_F(GameLanguageTest, FontVariantGoesToTheCurrentLanguagesBundleWhenItIsOnTheDevice) {
    WriteTables(true);
    Write("Arts/UI/Fonts/Variant/English/f.txt", "en");
    contentpack::ProjectSettings settings;
    // Gives the English font folder its own bundle name. GetFontVariant can switch to a language
    // only if a bundle of that name exists.
    settings.names = {{"Arts/UI/Fonts/Variant/English/", "arts/ui/fonts/variant.english"}};
    ASSERT_TRUE(Build(settings));
    AddLoader();
    engine::PlayerPrefs::SetString("ZandorGameLanguage", "English");
    // The second argument says whether the name carries a language ending. With true
    // "variant.chinese" matches, with false it does not, but the bare folder does, whatever its
    // case and slashes.
    EXPECT_TRUE(content::FontVariantManager::isFontVariant("arts/ui/fonts/variant.chinese", true));
    EXPECT_FALSE(content::FontVariantManager::isFontVariant("arts/ui/fonts/variant.chinese", false));
    EXPECT_TRUE(content::FontVariantManager::isFontVariant("Arts\\UI\\Fonts\\Variant", false));
    // The bundle "arts/ui/fonts/variant.english" is in the package.
    EXPECT_EQ(content::FontVariantManager::GetFontVariant("arts/ui/fonts/variant.chinese"), "arts/ui/fonts/variant.english");
    // Forgets the English result before the language changes.
    content::FontVariantManager::Clear();
    GameLanguage::Instance().SetCurrentLanguage("Japanese");
    const std::string jp = content::FontVariantManager::GetFontVariant("arts/ui/fonts/variantx.chinese");
    EXPECT_EQ(jp, "arts/ui/fonts/variantx.chinese") << "no such bundle: the requested name, remembered";
    EXPECT_EQ(content::FontVariantManager::curFontVariantName, jp);
}

TEST_F(GameLanguageTest, TemplateHookSeesTemplatesOnlyAndFillsTheTableFirst) {
    WriteTables(true);
    WriteTemplate("ui/Panel.prefab", "Panel");
    Write("ui/t.txt", "text");
    ASSERT_TRUE(Build());
    auto* loader = AddLoader();
    content::InstallLanguageHooks();
    auto& ps = content::PrefabString::Instance();
    // The table is emptied by hand so that the load of the template has to fill it.
    ps.isLoad = false;
    ps.map.clear();
    std::vector<std::string> seen;
    // Captures the local list by reference, so it must be taken off before the test ends.
    ps.ScriptAction = [&](engine::Object* o) { seen.push_back(o->name()); };
    engine::Object* text = loader->LoadAssetSync("ui/t.txt");
    EXPECT_TRUE(seen.empty()) << "a text asset is not a template";
    engine::Object* copy = loader->LoadAssetSync("ui/Panel.prefab", {}, true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(ps.isLoad);
    EXPECT_EQ(ps.map.size(), 3u);
    loader->UnLoadGameObject(copy);
    loader->UnLoadGameObject(text);
    // The hooks are static or belong to objects that may outlive this test. Left in place, they
    // would run during later loads.
    ps.ScriptAction = nullptr;
    content::MobileLoader::StaticTextHook = nullptr;
    Abm().FontVariantOf = nullptr;
}

TEST_F(GameLanguageTest, ImagesSwapToTheirReplacementOutsideChinese) {
    WriteTables(true);
    // The list of sprite names that have a replacement. A name outside it gives an empty path.
    Write("International/languageconfig/tpl_i18nphoto.json", R"([{"name":"btn_start"}])");
    Write("International/image/English/exchange/btn_start_International.png.m3d",
          R"({"kind":"sprite","rect":[0,0,2,2],"texture":{"$asset":"Arts/t.tex"}})");
    Write("Arts/t.tex.m3d", R"({"kind":"texture","width":2,"height":2})");
    ASSERT_TRUE(Build());
    AddLoader();
    engine::PlayerPrefs::SetString("ZandorGameLanguage", "Chinese");
    auto& sprites = content::SpriteLanguageManager::Instance();
    EXPECT_EQ(sprites.getSpriteLanguagePrefabPath("btn_start"), "") << "Chinese uses the authored sprites";
    GameLanguage::Instance().SetCurrentLanguage("English");
    // The path is put together from the language and the sprite name: English and btn_start give
    // the file written above.
    EXPECT_EQ(sprites.getSpriteLanguagePrefabPath("btn_start"), "International/image/English/exchange/btn_start_International.png");
    EXPECT_EQ(sprites.getSpriteLanguagePrefabPath("other"), "");

    // The object stays inactive until image and sprite name are set, so the language component
    // starts with both in place.
    auto make = [](const std::string& spriteName) {
        auto* go = engine::GameObject::Create("img");
        go->SetActive(false);
        auto* img = go->AddComponent<engine::ui::Image>();
        // The placeholder is a GameObject, not a Sprite, so the casts below tell whether the
        // sprite was replaced.
        auto* placeholder = engine::GameObject::Create("placeholder");
        img->SetSprite(placeholder, spriteName);
        go->AddComponent<content::imageLanguageChange>();
        go->SetActive(true);
        return img;
    };
    engine::ui::Image* swapped = make("btn_start");
    ASSERT_NE(dynamic_cast<engine::Sprite*>(swapped->sprite.get()), nullptr);
    engine::ui::Image* kept = make("other");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(kept->sprite.get()), nullptr);
    GameLanguage::Instance().SetCurrentLanguage("Japanese");  // listed, but no image of that language
    console_->Clear();
    make("btn_start");
    // The name is listed, so the path is built and tried, and the failed load is logged.
    EXPECT_TRUE(console_->Contains("error ====  International/image/Japanese/exchange/btn_start_International.png"));
}

}  // namespace

namespace {

TEST_F(GameLanguageTest, TextsTakeTheCurrentLanguagesFontsByTheirOldFontName) {
    Write("International/languageconfig/languageConfig.json", R"([{"key":"English","value":"2"}])");
    Write("International/languageconfig/tpl_worldlanguage.json",
          R"([{"tmplId":"2","folder":"English","normalFont":"EnRegular","boldFont":"EnBold"}])");
    // The template names the file, EnRegular, while the text receives the first name inside the
    // font, "En Regular".
    Write("Arts/UI/Fonts/EnRegular.ttf.m3d", R"({"kind":"font","names":["En Regular"]})");
    Write("Arts/UI/Fonts/EnBold.ttf.m3d", R"({"kind":"font","names":["En Bold"]})");
    ASSERT_TRUE(Build());
    AddLoader();
    engine::PlayerPrefs::SetString("ZandorGameLanguage", "English");
    auto& ps = content::PrefabString::Instance();
    ps.Init();
    auto* root = engine::GameObject::Create("root");
    auto text = [&](const char* font) {
        auto* go = engine::GameObject::Create(font);
        go->transform()->SetParent(root->transform(), false);
        auto* t = go->AddComponent<engine::ui::Text>();
        t->fontName = font;
        return t;
    };
    // An empty name and the old regular font take the normal font, the old bold font takes the
    // bold one, and a font of another name is left alone.
    auto* none = text("");
    auto* regular = text("SourceHanSansCN-Regular-Lite");
    auto* bold = text("SourceHanSansCN-Bold-Lite");
    auto* other = text("Arial");
    ps.UpdataTextFont(root);
    EXPECT_EQ(none->fontName, "En Regular");
    EXPECT_EQ(regular->fontName, "En Regular");
    EXPECT_EQ(bold->fontName, "En Bold");
    EXPECT_EQ(other->fontName, "Arial");
    EXPECT_EQ(ps.currFontLanguage, "English");
    ps.UpdataTextFont(root);  // the held fonts are reused: still one reference each
    // Two fonts from one bundle hold one reference each. A second pass that loaded them again
    // would give more.
    EXPECT_EQ(Count("arts/ui/fonts.motor3d.bytes"), 2);
}

}  // namespace
