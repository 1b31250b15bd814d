/*
 * Runs one panel through the real asset loader. A template is built into a bundle, opened through
 * UiManager as a copy and closed again, and the loader's reference map and the open bundle are
 * checked at both ends. The same loader is then set up again, once as it stands and once after a
 * Reset.
 */
#include <gtest/gtest.h>

#include "content/AssetContentFixture.h"
#include "launcher/AssetLoaderSetup.h"
#include "launcher/UiManager.h"

namespace {

using namespace vaskor;
using launcher::UIDefine;
using launcher::UiManager;

class PanelLoaderTest : public test::AssetContentTest {
protected:
    void TearDown() override {
        // Reset comes first because it closes open panels through the template loader's functions,
        // which the next call removes.
        UiManager::Instance().Reset();
        UiManager::Instance().SetTemplateLoader(nullptr, nullptr);
        AssetContentTest::TearDown();
    }
};

TEST_F(PanelLoaderTest, PanelsLoadAsCopiesThroughTheLoaderAndGoBackWhenClosed) {
    launcher::RegisterPanelComponents();
    WriteTemplate("Prefabs/ui/Loading/ProgressPanel/ProgressPanel.prefab", "ProgressPanel");
    ASSERT_TRUE(Build());
    core::CurrentManifest::Clear();  // the setup publishes the package manifest itself
    auto* owner = engine::GameObject::Create("Launcher");
    content::GameLoader* loader = launcher::SetupAssetLoader(owner);
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(console_->Contains("Init Loader"));
    auto* mobile = dynamic_cast<content::MobileLoader*>(loader);
    ASSERT_NE(mobile, nullptr);

    auto* panel = UiManager::Instance().OpenUI(UIDefine::eProgressPanel, nullptr);
    ASSERT_NE(panel, nullptr);
    // The Ref turns false once its object is destroyed, so it can still be tested after the close,
    // when a plain pointer could not.
    engine::Ref<engine::GameObject> obj = panel->uObj;
    EXPECT_EQ(obj->name(), "ProgressPanel(Clone)");
    EXPECT_EQ(mobile->RefMap().size(), 1u);
    EXPECT_TRUE(IsOpen("prefabs/ui/loading/progresspanel.motor3d.bytes"));

    UiManager::Instance().CloseUIById(UIDefine::eProgressPanel);
    // The destroyed object and the released bundle are checked only after a frame has passed.
    Frame();
    EXPECT_FALSE(obj);
    EXPECT_TRUE(mobile->RefMap().empty());
    EXPECT_FALSE(IsOpen("prefabs/ui/loading/progresspanel.motor3d.bytes"));

    // A second setup keeps the one loader; after a Reset it initialises it again.
    EXPECT_EQ(launcher::SetupAssetLoader(owner), loader);
    loader->Reset();
    EXPECT_EQ(Abm().ABManifest(), nullptr);
    EXPECT_EQ(launcher::SetupAssetLoader(owner), loader);
    EXPECT_FALSE(loader->ResetFlag());
    EXPECT_NE(Abm().ABManifest(), nullptr);
    // Repeated setups on one owner must not stack a second loader component.
    EXPECT_EQ(owner->GetComponents<content::MobileLoader>().size(), 1u);
    // A panel whose template is missing opens nothing.
    console_->Clear();
    EXPECT_EQ(UiManager::Instance().OpenUI(UIDefine::eConfirmPanel, nullptr), nullptr);
    EXPECT_TRUE(console_->Contains("not load path:Prefabs/ui/common/ConfirmPanel.prefab"));
}

}  // namespace
