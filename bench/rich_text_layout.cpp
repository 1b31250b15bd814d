// Laying out a chat text of 1,000 UTF-16 units with colour, link and size
// tags (the rich-text graphic's own parse and layout) against the engine
// text generator's plain layout of the same visible text in the same rect,
// interleaved; the ratio is the cost of the rich text's own layout.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "PairTiming.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/TextUnits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"
#include "ui/text/WukRichText.h"

namespace {

using namespace engine;
using namespace engine::ui;

void BM_RichTextLayoutVsGenerator(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    EngineOptions o;
    o.clock = clock;
    Engine::Boot(o);
    Screen::Set(1920, 1080);
    GameObject* root = CreateUIObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* go = CreateUIObject("Chat", root->transform());
    GetRectTransform(go)->SetSizeDelta({600, 4000});
    auto* rich = go->AddComponent<vaskor::ui::WukRichText>();
    rich->set_font(engine::ui::Font::GetBuiltin(engine::ui::Font::kBuiltinName));
    rich->set_maxChars(1000);

    // Segments of tagged chat until the source reaches 1,000 units.
    const std::string seg = "<color=#FFCC00>[World]</color> Knight <size=30>says</size>: <url=pos:120,80>meet here</url> now ";
    const std::string plainSeg = "[World] Knight says: meet here now ";
    std::string tagged, plain;
    while (Utf16Length(tagged) + Utf16Length(seg) <= 1000) {
        tagged += seg;
        plain += plainSeg;
    }
    TextGenerator gen;
    TextGenerationSettings st;
    st.font = rich->font();
    st.fontSize = rich->fontSize();
    st.generationExtents = {600, 4000};
    st.richText = false;

    auto runCase = [&] {
        rich->set_text(tagged);
        benchmark::DoNotOptimize(rich->lines().data());
    };
    auto runAnchor = [&] {
        gen.Populate(plain, st);
        benchmark::DoNotOptimize(gen.verts().data());
    };
    runCase();
    runAnchor();
    if (rich->lines().empty() || gen.vertexCount() == 0) state.SkipWithError("nothing laid out");
    bench::PairTimer timer;
    for (auto _ : state) timer.Round(20, runCase, runAnchor);
    timer.Report(state);
    rich->set_font(nullptr);
    Engine::Shutdown();
    Screen::Reset();
}
BENCHMARK(BM_RichTextLayoutVsGenerator)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3);

}  // namespace
