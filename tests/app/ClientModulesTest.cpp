// The client's composition: the adventure-map editor is a tool of its own,
// so nothing the client composes can create its components; the platform
// bridges it composes by class name get what they need of the launcher.

#include <gtest/gtest.h>

#include "app/ClientModules.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "launcher/PlatformDialogs.h"
#include "platform/IOSSDK.h"
#include "support/EngineFixture.h"

namespace {

class ClientModulesTest : public vaskor::test::EngineTest {};

TEST_F(ClientModulesTest, TheClientOffersNoEntryIntoTheEditor) {
    vaskor::app::RegisterClientComponents();
    for (const vaskor::script::AreaModule* m : vaskor::app::ClientModules()) EXPECT_NE(m->name, "authoring");
    EXPECT_FALSE(engine::ComponentFactory::IsRegistered("com.vaskor.tools.Launcher"));
    // The client's own components are there.
    EXPECT_TRUE(engine::ComponentFactory::IsRegistered("Vaskor.LuaBehaviour"));
    for (const char* name : {"Vaskor.Quality.Runtime.Water", "Vaskor.Quality.Runtime.ProjectionShadow", "RerIZ_Mirror",
                             "Vaskor.LightSystem.Runtime.LDynamicGroup", "Engine.Light", "Engine.Skybox"})
        EXPECT_TRUE(engine::ComponentFactory::IsRegistered(name)) << name;
}

TEST_F(ClientModulesTest, AnIosBridgeComposedByClassNameGetsTheLauncherDialogs) {
    vaskor::app::RegisterClientComponents();
    auto* ios = dynamic_cast<vaskor::platform::IOSSDK*>(engine::GameObject::Create("VaskorSDK")->AddComponent("Vaskor.IOSSDK"));
    ASSERT_NE(ios, nullptr);
    EXPECT_NE(dynamic_cast<vaskor::launcher::PlatformDialogs*>(ios->dialogs.get()), nullptr);
}

}  // namespace
