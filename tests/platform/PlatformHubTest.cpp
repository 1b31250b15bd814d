#include <gtest/gtest.h>

#include "content/LanguageResources.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "platform/PlatformHelper.h"
#include "platform/RecordPointManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;

class PlatformHubTest : public test::EngineTest {
protected:
    void TearDown() override {
        content::PrefabString::Instance().ScriptAction = nullptr;
        platform::RecordPointManager::Instance().sender = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(PlatformHubTest, TheScriptsHookBecomesTheTemplateTextHook) {
    auto* host = engine::GameObject::Create("VaskorSDK");
    auto* helper = host->AddComponent<platform::PlatformHelper>();
    EXPECT_EQ(platform::PlatformHelper::instance(), helper);
    std::vector<engine::Object*> seen;
    helper->SetPrefabStringCallBackFuns([&](engine::Object* o) { seen.push_back(o); });
    EXPECT_TRUE(console_->Contains("================设置预设字符串替换"));
    auto& ps = content::PrefabString::Instance();
    ps.isLoad = true;  // no tables in this test
    auto* go = engine::GameObject::Create("tpl");
    ps.LoadStaticText("x", go);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], go);
    engine::Object::DestroyImmediate(host);
    ps.LoadStaticText("x", go);
    EXPECT_EQ(seen.size(), 1u) << "a destroyed hub calls nothing";
    EXPECT_EQ(platform::PlatformHelper::instance(), nullptr);
}

TEST_F(PlatformHubTest, RepeatedMotorErrorsAreSentOnce) {
    auto& r = platform::RecordPointManager::Instance();
    std::vector<std::string> sent;
    r.sender = [&](const std::string& p, const std::string& m) { sent.push_back(m); };
    r.RecordPoinWithLocal("Game_Motor_Error", "a");
    r.RecordPoinWithLocal("Game_Motor_Error", "a");
    r.RecordPoinWithLocal("Game_Motor_Error", "b");
    r.RecordPoinWithLocal("Launch_Start", "");
    r.RecordPoinWithLocal("Launch_Start", "");
    EXPECT_EQ(sent, (std::vector<std::string>{"Game_Motor_Error::a", "Game_Motor_Error::b", "Launch_Start", "Launch_Start"}));
}

}  // namespace
