/*
 * Checks a static registry of shaders by name: a lookup before it is set up, registering, a second
 * shader under a taken name, and empty or null arguments. The registry is shared by the whole
 * process, so SetUp resets it before each test, and each refusal is recognised by its console
 * text.
 */
#include <gtest/gtest.h>

#include "content/ShaderHelper.h"
#include "support/EngineFixture.h"

namespace {

using vaskor::content::ShaderHelper;

class ShaderHelperTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ShaderHelper::Reset();
    }
    engine::Shader* MakeShader(const std::string& name) {
        auto s = std::make_shared<engine::Shader>();
        s->set_name(name);
        // The raw pointer stays valid after s is gone because KeepAsset holds on to the asset.
        return static_cast<engine::Shader*>(engine::KeepAsset(s));
    }
};

TEST_F(ShaderHelperTest, RegistersFindsAndRefuses) {
    EXPECT_FALSE(ShaderHelper::IsInit());
    EXPECT_EQ(ShaderHelper::Find("vaskor/Water"), nullptr);
    EXPECT_TRUE(console_->Contains("查找shader失败，ShaderHelper未被初始化！"));
    engine::Shader* water = MakeShader("vaskor/Water");
    ShaderHelper::AddShader(water);  // creates the map when needed
    EXPECT_TRUE(ShaderHelper::IsInit());
    // The map already exists from AddShader, so this call only logs, and water stays registered.
    ShaderHelper::Init(10);
    EXPECT_TRUE(console_->Contains("ShaderHelper 已经被初始化！"));
    engine::Shader* second = MakeShader("vaskor/Water");
    ShaderHelper::AddShader(second);
    EXPECT_TRUE(console_->Contains("添加shader失败，已经包含名为 vaskor/Water 的shader！"));
    EXPECT_EQ(ShaderHelper::Find("vaskor/Water"), water);
    EXPECT_EQ(ShaderHelper::Find("nope"), nullptr);
    EXPECT_TRUE(console_->Contains("未找到名为 nope 的shader"));
    EXPECT_EQ(ShaderHelper::Find(""), nullptr);
    EXPECT_TRUE(console_->Contains("查找shader失败，shader名为空！"));
    ShaderHelper::AddShader(nullptr);
    EXPECT_TRUE(console_->Contains("添加shader失败，shader为空！"));
    engine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(ShaderHelper::Find("vaskor/Water"), water) << "registered shaders survive the unused-asset sweep";
}

}  // namespace
