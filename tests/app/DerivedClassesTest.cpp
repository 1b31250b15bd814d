// Objects of classes derived from registered classes, as the composed client
// hands them to scripts: each reaches scripts as its nearest registered
// class (its own when that is registered), whatever static type it was
// pushed as, with the base's members; a component lookup by the base's
// registered name finds it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animation/elements/ElementInfo.h"
#include "app/ClientModules.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/lua/Lua.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventTrigger.h"
#include "script/LuaBinder.h"
#include "support/EngineFixture.h"
#include "ui/events/UIEventListener.h"
#include "ui/graphics/BaseImage.h"
#include "ui/graphics/CircleImage.h"
#include "ui/scroll/NormalScrollView.h"
#include "ui/toggles/UIToggleButton.h"
#include "ui/tween/FNode.h"

namespace {

using namespace vaskor;

class DerivedClassesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterClientComponents();
        state_ = std::make_unique<engine::lua::LuaState>();
        state_->OpenLibs();
        script::LuaBinder::Bind(state_->L(), app::ClientRegistrars());
    }
    void TearDown() override {
        state_.reset();
        EngineTest::TearDown();
    }
    lua_State* L() { return state_->L(); }
    std::string Eval(const std::string& expr) {
        state_->DoString("r_ = tostring(" + expr + ")");
        lua_getglobal(L(), "r_");
        std::string out = lua_tostring(L(), -1);
        lua_pop(L(), 1);
        return out;
    }
    std::unique_ptr<engine::lua::LuaState> state_;
};

// A component of `T` on a new object, pushed as a bare engine object (the
// static type a lookup by name answers).
template <class T>
std::function<void(lua_State*)> Component() {
    return [](lua_State* L) {
        T* c = engine::GameObject::Create("holder")->AddComponent<T>();
        engine::lua::Stack<engine::Object*>::Push(L, c);
    };
}

// A plain object of `T` pushed as its registered base `B`.
template <class B, class T>
std::function<void(lua_State*)> Plain() {
    return [](lua_State* L) { engine::lua::Stack<std::shared_ptr<B>>::Push(L, std::make_shared<T>()); };
}

// Every registered class of the registry list with a subclass in the client.
TEST_F(DerivedClassesTest, ObjectsReachScriptsAsTheirNearestRegisteredClass) {
    const struct {
        const char* base;     // the registered base
        const char* member;   // one of its members
        const char* reaches;  // the class the subclass's object reaches scripts as
        bool component;
        std::function<void(lua_State*)> push;
    } rows[] = {
        {"Vaskor.Tovra.ElementInfo", "GetValue", "Vaskor.Tovra.ElementInfo", true, Component<animation::ElementInfo2>()},
        {"Engine.Collider", "isTrigger", "Engine.Collider", true, Component<engine::BoxCollider>()},
        {"Engine.Collider", "isTrigger", "Engine.Collider", true, Component<engine::MeshCollider>()},
        {"Engine.EventSystems.EventTrigger", "GetInstanceID", "Vaskor.UIEventListener", true,
         Component<ui::UIEventListener>()},
        {"Vaskor.UIToggleButton", "SetToggle", "Vaskor.UIToggleSlider", true, Component<ui::UIToggleSlider>()},
        {"Vaskor.BaseImage", "IsRaycastLocationValid", "Vaskor.CircleImage", true, Component<ui::CircleImage>()},
        {"GameCore.UI.Scroll.BaseScrollView", "ShowList", "GameCore.UI.Scroll.BaseScrollView", true,
         Component<ui::NormalScrollView<ui::NormalCellInfo>>()},
        {"Engine.Object", "GetInstanceID", "Engine.Object", false,
         [](lua_State* L) { engine::lua::Stack<engine::Object*>::Push(L, engine::GameObject::Create("plain")); }},
        {"Game.UI.Animation.FNode", "Exec", "Game.UI.Animation.Vec3Bezier", false, Plain<ui::FNode, ui::Vec3Bezier>()},
        {"Game.UI.Animation.FNode", "Exec", "Game.UI.Animation.FNode", false, Plain<ui::FNode, ui::NumberTo>()},
        {"Engine.AsyncOperation", "isDone", "Engine.SceneManagement.SceneOperation", false,
         Plain<engine::AsyncOperation, engine::SceneOperation>()},
        {"Engine.AsyncOperation", "isDone", "Engine.AsyncOperation", false,
         Plain<engine::AsyncOperation, engine::AssetBundleRequest>()},
        {"Engine.EventSystems.BaseEventData", "Use", "Engine.EventSystems.PointerEventData", false,
         Plain<engine::ui::BaseEventData, engine::ui::PointerEventData>()},
        {"Engine.EventSystems.BaseEventData", "Use", "Engine.EventSystems.AxisEventData", false,
         Plain<engine::ui::BaseEventData, engine::ui::AxisEventData>()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.base) + " -> " + row.reaches);
        row.push(L());
        lua_setglobal(L(), "obj");
        EXPECT_EQ(Eval("getmetatable(obj).__name"), row.reaches);
        EXPECT_EQ(Eval(std::string("obj.") + row.member + " ~= nil"), "true");
        if (row.component) {
            // Found by the base's registered name, as the same script object.
            EXPECT_EQ(Eval(std::string("rawequal(obj:GetComponent('") + row.base + "'), obj)"), "true");
        }
    }
}

// An ElementInfo2 (no row of its own) in a script: the ElementInfo members
// answer by the ElementInfo2 rule.
TEST_F(DerivedClassesTest, AnElementInfo2ReachesScriptsWithTheElementInfoMembers) {
    using animation::PropValue;
    engine::GameObject* go = engine::GameObject::Create("Gate");
    go->SetActive(false);
    auto* copy = go->AddComponent<animation::UDynObjectComp>();
    auto* e = go->AddComponent<animation::ElementInfo2>();
    e->UseBaseFileds = {"hp"};
    animation::PropertyView own{{"hp", PropValue(int32_t{100})}, {"name", PropValue(std::string("template"))}};
    animation::PropertyView placed{{"hp", PropValue(int32_t{40})}, {"name", PropValue(std::string("placed"))}};
    ASSERT_EQ(animation::UDynObject::FromDict(own, *e->SerdeValue), animation::DynError::None);
    ASSERT_EQ(animation::UDynObject::FromDict(placed, *copy->SerdeValue), animation::DynError::None);
    go->SetActive(true);  // wakes: the copy's bag, then the template's
    engine::lua::Stack<engine::GameObject*>::Push(L(), go);
    lua_setglobal(L(), "go");
    state_->DoString(R"(
        local e = go:GetComponent('Vaskor.Tovra.ElementInfo')
        hp = e:GetValue('hp')
        name = e:GetValue('name')
        set = e:SetValue('name', 'renamed')
        renamed = e:GetValue('name')
        copied = e.CacheComp ~= nil
        kind = e.ElementType
    )");
    EXPECT_EQ(Eval("hp"), "100") << "hp follows the template";
    EXPECT_EQ(Eval("name"), "placed");
    EXPECT_EQ(Eval("set"), "true");
    EXPECT_EQ(Eval("renamed"), "renamed");
    EXPECT_EQ(Eval("copied"), "true");
    EXPECT_EQ(Eval("kind"), "1");
}

}  // namespace
