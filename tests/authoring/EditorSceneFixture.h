#pragma once
// The editor's scene over a loaded 10 x 10 map: "Main Camera" looking down
// at the map, the walk plane, the canvas with its window roots "UIRoot" and
// "UIHide" and a UI panel over the left 200 pixels of the screen, an event
// system, the scene's config (30 x 20, heights 4 to 30, wide edges), the
// cameras set up and the map loaded; with mouse steps of one frame each.

#include <gtest/gtest.h>

#include <memory>

#include "authoring/CameraManager.h"
#include "authoring/MapNodeFixture.h"
#include "authoring/OrthCameraController.h"
#include "authoring/PersCameraController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::test {

class EditorSceneTest : public MapNodeSceneTest {
protected:
    using Input = engine::Input;
    using KeyCode = engine::KeyCode;
    using Vector3 = engine::Vector3;
    using CameraManager = tools::CameraManager;
    using CameraState = tools::CameraState;
    using MapGrid = tools::MapGrid;
    using ModeState = tools::ModeState;

    void SetUp() override {
        MapNodeSceneTest::SetUp();
        Input::Reset();
        auto cfg = std::make_shared<tools::tpl_scene_config>();
        cfg->width = 30;
        cfg->height = 20;
        cfg->low = 4;
        cfg->high = 30;
        cfg->edgeMinX = cfg->edgeMinZ = -50;
        cfg->edgeMaxX = cfg->edgeMaxZ = 50;
        tools::DataManager::I().scene = cfg;
        BuildUi();
        mainCamera_ = engine::GameObject::Create("Main Camera");
        mainCamera_->transform()->SetPosition({0, 12, -8});
        mainCamera_->transform()->SetEulerAngles({55, 0, 0});
        mainCamera_->AddComponent<engine::Camera>();
        if (withWalkplane_) {
            auto* plane = engine::GameObject::Create("Adventure_Walkplane");
            plane->AddComponent<engine::BoxCollider>()->size = {200, 0, 200};
        }
        if (!initCameras_) return;
        Cams()->Init();
        Loaded(MapFile(10, 10));
        Frame();  // the game view starts
        closeAll_ = Count(tools::Events::UI_CLOSE_ALL);
    }
    void TearDown() override {
        Input::Reset();
        MapNodeSceneTest::TearDown();
    }
    void BuildUi() {
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
        engine::GameObject* root = engine::ui::CreateUIObject("UIRoot", canvas->transform());
        auto* rootRect = dynamic_cast<engine::ui::RectTransform*>(root->transform());
        rootRect->SetAnchorMin({0, 0});
        rootRect->SetAnchorMax({1, 1});
        rootRect->SetSizeDelta({0, 0});
        engine::GameObject* hide = engine::ui::CreateUIObject("UIHide", canvas->transform());
        hide->SetActive(false);
        engine::GameObject* panel = engine::ui::CreateUIObject("Panel", root->transform());
        panel->AddComponent<engine::ui::Image>();
        auto* rt = dynamic_cast<engine::ui::RectTransform*>(panel->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta({200, 0});
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        Frame();
    }

    static CameraManager* Cams() { return CameraManager::I(); }
    tools::PersCameraController* Pers() { return Cams()->pers.get(); }
    tools::OrthCameraController* Orth() { return Cams()->orth.get(); }
    Vector3 CamPos() { return Cams()->main()->transform()->position(); }
    // The screen point of a cell's centre through the active camera.
    Vector3 ScreenOf(const MapGrid* g) {
        Vector3 s = Cams()->main()->WorldToScreenPoint(g->transform()->position());
        return {s.x, s.y, 0};
    }
    // The cell under a screen point in the active view.
    MapGrid* CellAt(Vector3 screen) {
        return Grid().GetGridByPos(Cams()->MousePos2WorldPos(screen) - tools::AdventureConst::MapOffset);
    }
    void Mode(ModeState m) { Cams()->SetModeState(m); }

    // Mouse steps, one frame each.
    void Press(KeyCode button, Vector3 at) {
        Input::SetMousePosition(at);
        Input::PressKey(button);
        Frame();
    }
    void MoveTo(Vector3 at) {
        Input::SetMousePosition(at);
        Frame();
    }
    void Release(KeyCode button) {
        Input::ReleaseKey(button);
        Frame();
    }
    void Click(KeyCode button, Vector3 at) {
        Press(button, at);
        Release(button);
    }
    // A drag in `steps` frames from `from` to `to`, released at `to`.
    void Drag(KeyCode button, Vector3 from, Vector3 to, int steps) {
        Press(button, from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(button);
    }
    void Wheel(float axis, int frames) {
        Input::SetAxis("Mouse ScrollWheel", axis);
        Frames(frames);
        Input::SetAxis("Mouse ScrollWheel", 0);
        Frame();
    }
    void SettleFrames(int limit = 200) {
        for (int i = 0; i < limit && Cams()->state != CameraState::eDefault; ++i) Frame();
    }
    int RoadCells() {
        int n = 0;
        for (int r = 0; r < Grid().rows; ++r)
            for (int c = 0; c < Grid().cols; ++c) n += Grid().GetGrid(r, c)->state == tools::MapGridState::Road;
        return n;
    }

    static constexpr Vector3 kCentre{960, 540, 0};
    static constexpr Vector3 kOverUi{100, 540, 0};
    engine::GameObject* mainCamera_ = nullptr;
    std::shared_ptr<int> closeAll_ = std::make_shared<int>(0);
    bool initCameras_ = true;
    bool withWalkplane_ = true;
};

}  // namespace vaskor::test
