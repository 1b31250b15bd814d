// The recycling list and the tweens on their per-frame paths.
//
// BM_LoopListScroll: a 10,000-item vertical list (300 x 400 view, 50-unit
// cells) scrolled end to end and back, one value change per 13-unit step,
// through the scroll rect as a drag or the wheel moves it.
//   x_median   anchor: the same Lua fill function called directly as many
//              times as the pass fills cells. It is a floor, not a peer: it
//              leaves out the scroll rect's move and the recycling itself,
//              so the ratio is the list's whole cost over its fills.
//   x2_median  the fair peer: the same scroll rect (its own copy of the
//              template) with a recycler written by hand for this one
//              layout as its listener: nine slots, slot = line mod 9, a slot
//              whose line changed is moved and filled (same fill function,
//              same self table). It does what the list does for this list,
//              without the list's generality (rows, both directions,
//              centring, the count changing under it).
//
// BM_TweenFrame: one frame of 1,000 running object-list tweens (Move, OutQuad).
//   x_median   anchor: a bare loop writing one eased position, worked out
//              once a frame, to the same 1,000 rectangles. It is a floor,
//              not a peer: it keeps no state per tween.
//   x2_median  the fair peer: the tween loop a user would write by hand for
//              these moves: per tween a weak reference to its rectangle
//              (a destroyed target is skipped, as the controller drops it),
//              its own clock, delay and length, its easing function, the
//              end check, and the same write. It leaves out what the
//              controller adds for scripts (the target's active check, the
//              end value and callback, reverse play, removal during a tick).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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

GameObject* BuildList(bool withList = true) {
    nlohmann::json comps = nlohmann::json::array(
        {{{"type", "Engine.UI.ScrollRect"},
          {"data", {{"content", "Content"}, {"horizontal", false}, {"inertia", false}, {"movementType", 0}}}}});
    if (withList) comps.push_back({{"type", "Vaskor.UILoopList"}, {"data", nlohmann::json::object()}});
    nlohmann::json tree = Rect(
        "Scroll", {300, 400}, comps,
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

        // The hand-written recycler on a scroll rect of its own.
        GameObject* handRoot = BuildList(false);
        auto* handScroll = handRoot->GetComponent<engine::ui::ScrollRect>();
        engine::ui::RectTransform* handContent = handScroll->content.get();
        GameObject* tmpl = handContent->GetChild(0)->gameObject();
        constexpr int kSlots = 9;  // ceil(400 / 50) + 1 lines
        constexpr float kStep = 50;
        constexpr int kCount = 10000;
        handContent->SetPivot({0, 1});
        handContent->SetAnchorMin({0, 1});
        handContent->SetAnchorMax({0, 1});
        handContent->SetSizeDelta({300, kCount * kStep});
        std::vector<GameObject*> slotObj;
        std::vector<engine::ui::RectTransform*> slotRect;
        std::vector<int> slotLine(kSlots, -1);
        for (int k = 0; k < kSlots; ++k) {
            auto* go = dynamic_cast<GameObject*>(engine::Instantiate(tmpl));
            go->transform()->SetParent(handContent, false);
            auto* rt = engine::ui::GetRectTransform(go);
            rt->SetPivot({0, 1});
            rt->SetAnchorMin({0, 1});
            rt->SetAnchorMax({0, 1});
            slotObj.push_back(go);
            slotRect.push_back(rt);
        }
        handScroll->onValueChanged.AddListener([&](Vector2) {
            const float y = handContent->anchoredPosition().y;
            const int first = std::clamp(static_cast<int>(std::floor(y / kStep)), 0, kCount - kSlots);
            for (int line = first; line < first + kSlots; ++line) {
                const int k = line % kSlots;
                if (slotLine[k] == line) continue;
                slotLine[k] = line;
                slotRect[k]->SetAnchoredPosition({0, -kStep * static_cast<float>(line)});
                fill.Call(self, slotObj[k], line + 1);
            }
        });
        auto handPass = [&] {
            for (float p = 0; p <= end; p += 13) handScroll->SetContentAnchoredPosition({0, p});
            for (float p = end; p >= 0; p -= 13) handScroll->SetContentAnchoredPosition({0, p});
        };
        handPass();

        ::bench::PairTimer timer;
        for (auto _ : st)
            timer.Round(
                1, pass,
                [&] {
                    for (int i = 0; i < fills; ++i) fill.Call(self, cell, i + 1);
                },
                handPass);
        st.counters["fills_per_pass"] = fills;
        timer.Report(st);
        engine::Object::DestroyImmediate(handRoot);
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
    struct HandTween {
        engine::Ref<engine::ui::RectTransform> target;
        Vector2 from, to;
        float elapsed = 0, delay = 0, length = 1e9f;
        engine::tween::EaseFunction ease;
        bool running = true;
    };
    std::vector<HandTween> hand;
    for (auto* rt : targets) hand.push_back({engine::Ref<engine::ui::RectTransform>(rt), {0, 0}, {100, 50}, 0, 0, 1e9f, ease});
    const auto handFrame = [&](float dt) {
        for (auto& tw : hand) {
            if (!tw.running) continue;
            auto* rt = tw.target.get();
            if (!rt) {
                tw.running = false;
                continue;
            }
            tw.elapsed += dt;
            const float t = tw.elapsed - tw.delay;
            if (t > tw.length) {
                rt->SetAnchoredPosition(tw.to);
                tw.running = false;
            } else if (t >= 0) {
                const float e = tw.ease(t / tw.length);
                rt->SetAnchoredPosition({tw.from.x + (tw.to.x - tw.from.x) * e, tw.from.y + (tw.to.y - tw.from.y) * e});
            }
        }
    };
    ::bench::PairTimer timer;
    for (auto _ : st)
        timer.Round(
            10, [&] { tc->Tick(0.016f); },
            [&] {
                clock += 0.016f;
                const float e = ease(clock / 1e9f);
                for (auto* rt : targets) rt->SetAnchoredPosition({100 * e, 50 * e});
            },
            [&] { handFrame(0.016f); });
    st.SetItemsProcessed(st.iterations() * 10 * kTweens);
    timer.Report(st);
    engine::Object::DestroyImmediate(owner);
}
BENCHMARK(BM_TweenFrame)->Iterations(200)->Repetitions(3);

}  // namespace
