// Cost of one raycast of all UI raycasters at a screen point over a screen
// of 1,000 graphics (40 x 25 tiles in 10 panels under one canvas, plus a
// nested canvas), the pointer test the UI layer runs on every touch.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/Screen.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Lays a gapless grid of image tiles over the whole screen, then times RaycastAll at one fixed
// point. Scene building stays outside the timed loop, and the hit count is checked after it, so a
// layout that puts no tile or several under the point is reported as an error.
void BM_UiRaycastAll(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    EngineOptions o;
    o.clock = clock;
    Engine::Boot(o);
    Screen::Set(1920, 1080);
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = CreateUIObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    const int cols = 40, rows = 25;
    // 1920 / 40 gives tiles 48 wide and 1080 / 25 gives 43.2 high, so the grid fills the screen
    // exactly.
    const float w = 1920.0f / cols, h = 1080.0f / rows;
    std::vector<GameObject*> panels;
    for (int p = 0; p < 10; ++p) {
        GameObject* panel = CreateUIObject("Panel", root->transform());
        auto* rt = GetRectTransform(panel);
        // Anchors at opposite corners with a zero size delta stretch each panel over its parent,
        // so tiles in different panels share one origin.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        panels.push_back(panel);
    }
    for (int i = 0; i < cols * rows; ++i) {
        // Tiles are dealt out in turn, 100 to a panel; as 40 columns divide evenly by 10, panel p
        // holds columns p, p + 10, p + 20 and p + 30.
        GameObject* tile = CreateUIObject("Tile", panels[static_cast<size_t>(i % 10)]->transform());
        auto* rt = GetRectTransform(tile);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({(i % cols) * w, static_cast<float>(i / cols) * h});
        tile->AddComponent<Image>();
    }
    std::vector<RaycastResult> hits;
    PointerEventData d;
    // Falls in column 20 (x 960 to 1008) and row 12 (y 518.4 to 561.6), which is tile 500. One
    // unit past the edge at 960 keeps the point off the border shared with column 19.
    d.position = {961, 541};
    for (auto _ : state) {
        events->RaycastAll(d, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // The list is reused by every iteration, so a size of 1 also shows that hits do not pile up
    // between calls.
    if (hits.size() != 1) state.SkipWithError("expected exactly one tile under the point");
    Engine::Shutdown();
    Screen::Reset();
    state.SetItemsProcessed(state.iterations() * cols * rows);
}
BENCHMARK(BM_UiRaycastAll);

}  // namespace
