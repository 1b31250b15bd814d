// The recycling list and the tweens on their per-frame paths.
//
// BM_LoopListScroll: a 10,000-item vertical list (300 x 400 view, 50-unit
// cells) scrolled end to end and back, one value change per 13-unit step;
// the anchor calls the same Lua fill function directly as many times as the
// pass fills cells. The ratio is the list's own cost over the fills.
//
// BM_TweenFrame: one frame of 1,000 running object-list tweens (Move, OutQuad)
// next to a bare loop writing the same eased positions to the same 1,000
// rectangles.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "PairTiming.h"
#include "engine/Assets.h"
#include "engine/lua/Lua.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiClasses.h"
#include "script/LuaBinder.h"
#include "ui/lists/ListClasses.h"
#include "ui/lists/NormalLoopList.h"
#include "ui/lists/UILoopList.h"
#include "ui/tween/TweenController.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector2;

nlohmann::json Rect(const char* name, Vector2 size, const nlohmann::json& extra, const nlohmann::json& children) {
    nlohmann::json comps = nlohmann::json::array();
    comps.push_back({{"type", "Engine.RectTransform"}, {"data", {{"sizeDelta", {size.x, size.y}}}}});
    for (auto& c : extra) comps.push_back(c);
    return {{"name", name}, {"components", comps}, {"children", children}};
}

GameObject* BuildList() {
    nlohmann::json tree = Rect(
        "Scroll", {300, 400},
        nlohmann::json::array({{{"type", "Engine.UI.ScrollRect"},
                                {"data", {{"content", "Content"}, {"horizontal", false}, {"inertia", false}, {"movementType", 0}}}},
                               {{"type", "Vaskor.UILoopList"}, {"data", nlohmann::json::object()}}}),
        nlohmann::json::array({Rect("Content", {300, 0}, nlohmann::json::array(),
                                    nlohmann::json::array({Rect("Cell", {300, 50}, nlohmann::json::array(),
                                                                nlohmann::json::array())}))}));
    auto prefab = std::make_shared<engine::Prefab>();
    std::string error;
    if (!engine::TemplateNode::Parse(tree, prefab->root, error)) return nullptr;
    return prefab->Instantiate();
}

void BM_LoopListScroll(benchmark::State& st) {
    vaskor::bench::BootEngine("vaskor_bench_loop_list");
    engine::ui::RegisterUiClasses();
    ui::RegisterListClasses();
    {
        engine::lua::LuaState lua;
        lua.OpenLibs();
        script::LuaBinder::Bind(lua.L());
        lua.DoString("fills = 0 function fill(self, obj, n) fills = fills + 1 end self = {}");
        GameObject* root = BuildList();
        if (!root || !root->GetComponent<ui::UILoopList>()) {
            st.SkipWithError("the list template did not build");
            return;
        }
        auto* front = root->GetComponent<ui::UILoopList>();
        auto* scroll = root->GetComponent<engine::ui::ScrollRect>();
        front->Init(lua.GetFunction("fill"), lua.GetTable("self"));
        front->ShowList(10000);
        const float end = 10000 * 50 - 400;
        auto pass = [&] {
            for (float p = 0; p <= end; p += 13) scroll->SetContentAnchoredPosition({0, p});
            for (float p = end; p >= 0; p -= 13) scroll->SetContentAnchoredPosition({0, p});
        };
        pass();  // every cell object exists from here on
        lua.DoString("fills = 0");
        pass();
        lua_State* L = lua.L();
        lua_getglobal(L, "fills");
        const int fills = static_cast<int>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        engine::lua::LuaFunction fill = lua.GetFunction("fill");
        engine::lua::LuaTable self = lua.GetTable("self");
        GameObject* cell = dynamic_cast<ui::NormalLoopList*>(front->List())->Records().front()->CellObj();
        ::bench::PairTimer timer;
        for (auto _ : st)
            timer.Round(1, pass, [&] {
                for (int i = 0; i < fills; ++i) fill.Call(self, cell, i + 1);
            });
        st.counters["fills_per_pass"] = fills;
        timer.Report(st);
        engine::Object::DestroyImmediate(root);
    }
}
BENCHMARK(BM_LoopListScroll)->Iterations(20)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_TweenFrame(benchmark::State& st) {
    vaskor::bench::BootEngine("vaskor_bench_loop_list");
    GameObject* owner = engine::ui::CreateUIObject("Tweens");
    auto* tc = owner->AddComponent<ui::TweenController>();
    constexpr int kTweens = 1000;
    std::vector<engine::ui::RectTransform*> targets;
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = engine::ui::CreateUIObject("T", owner->transform());
        targets.push_back(engine::ui::GetRectTransform(go));
        ui::TweenCall call;
        call.time = 1e9f;  // runs for the whole benchmark
        call.delay = 0;
        call.ease = ui::Ease::OutQuad;
        tc->StartMove(go, {0, 0, 0}, {100, 50, 0}, std::move(call));
    }
    tc->Tick(0);  // every tween in the list
    const auto ease = ui::EasingFunctionOf(static_cast<int32_t>(ui::Ease::OutQuad));
    float clock = 0;
    ::bench::PairTimer timer;
    for (auto _ : st)
        timer.Round(
            10, [&] { tc->Tick(0.016f); },
            [&] {
                clock += 0.016f;
                const float e = ease(clock / 1e9f);
                for (auto* rt : targets) rt->SetAnchoredPosition({100 * e, 50 * e});
            });
    st.SetItemsProcessed(st.iterations() * 10 * kTweens);
    timer.Report(st);
    engine::Object::DestroyImmediate(owner);
}
BENCHMARK(BM_TweenFrame)->Iterations(200)->Repetitions(3);

}  // namespace
