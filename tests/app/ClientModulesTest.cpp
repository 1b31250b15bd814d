// The client's composition: the adventure-map editor is a tool of its own,
// so nothing the client composes can create its components.

#include <gtest/gtest.h>

#include "app/ClientModules.h"
#include "engine/ComponentFactory.h"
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

}  // namespace
