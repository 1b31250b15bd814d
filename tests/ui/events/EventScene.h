#pragma once
// The scene of the event bridge's tests: a 1920 x 1080 screen, an event
// system and one overlay canvas with a raycaster.

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace vaskor::test {

struct EventScene {
    engine::ui::EventSystem* events = nullptr;
    engine::ui::Canvas* canvas = nullptr;

    static EventScene Build() {
        engine::Screen::Set(1920, 1080, 320);
        engine::ui::SortingLayers::Set({"Default"});
        EventScene s;
        s.events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* root = engine::ui::CreateUIObject("Root");
        s.canvas = root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::GraphicRaycaster>();
        return s;
    }
};

}  // namespace vaskor::test
