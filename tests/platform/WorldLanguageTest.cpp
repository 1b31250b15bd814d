// The hub's world-language table, read from the content bundles when the hub
// wakes.
#include <gtest/gtest.h>

#include "content/AssetContentFixture.h"
#include "platform/PlatformHelper.h"

namespace {

using namespace vaskor;

class WorldLanguageTest : public test::AssetContentTest {
protected:
    // The hub, woken over the loader of the bundles built so far.
    platform::PlatformHelper* Hub() {
        AddLoader();
        return engine::GameObject::Create("VaskorSDK")->AddComponent<platform::PlatformHelper>();
    }
    void WriteTable(const std::string& text) {
        Write(std::string(platform::PlatformHelper::kWorldLanguagePath), text);
        ASSERT_TRUE(Build());
    }
};

TEST_F(WorldLanguageTest, TheSampleBundlesGiveEachFolderItsSdkLanguage) {
    ASSERT_TRUE(BuildSampleSet());
    auto* hub = Hub();
    EXPECT_EQ(hub->map.size(), 2u);
    EXPECT_EQ(hub->GetWorldlanguageValue("Chinese"), "zh");
    EXPECT_EQ(hub->GetWorldlanguageValue("English"), "en");
    EXPECT_EQ(hub->GetWorldlanguageValue("Klingon"), "English") << "a folder the table does not hold";
    EXPECT_EQ(hub->GetWorldlanguageValue(""), "English");
}

TEST_F(WorldLanguageTest, TheFirstEntryOfAFolderWins) {
    WriteTable(R"([{"tmplId":"1","folder":"French","android":"fr"},
                   {"tmplId":"2","folder":"French","android":"fr-CA"},
                   {"tmplId":"3","folder":"German"},
                   {"tmplId":"4","android":"xx"}])");
    auto* hub = Hub();
    EXPECT_EQ(hub->GetWorldlanguageValue("French"), "fr");
    EXPECT_EQ(hub->GetWorldlanguageValue("German"), "") << "an entry without its SDK language";
    EXPECT_EQ(hub->map.size(), 2u) << "an entry without a folder is not kept";
}

TEST_F(WorldLanguageTest, AnUnparsableTableLogsAndLeavesTheTableEmpty) {
    WriteTable(R"([{"folder":"French","android":"fr"},)");
    auto* hub = Hub();
    EXPECT_TRUE(hub->map.empty());
    EXPECT_TRUE(console_->Contains("PlatformHelper --> not parse International/languageconfig/tpl_worldlanguage.json"));
    EXPECT_EQ(hub->GetWorldlanguageValue("French"), "English");
}

}  // namespace
