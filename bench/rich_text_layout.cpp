// Laying out a chat text with colour, link and size tags (the rich-text
// graphic's own parse and layout: setting its text runs both) against the
// engine text generator's plain layout of the same visible text in the same
// rect with the same font, interleaved.
//
// Why the anchor is the fair peer: a screen that did without rich text would
// show this chat line through the engine's text generator; both place the
// same visible glyphs (one quad each, from the same dynamic font's atlas)
// into a 600-unit-wide rect, break lines and align them, and both keep their
// buffers from one layout to the next. The tags are the rich text's own
// work; the generator has none to parse.
//
// BM_RichTextLayout/<units>: the source is <units> UTF-16 units long (the
// graphic's character limit is raised to it and nothing is cut by the
// rect's height), so the sizes sweep the layout's growth. The sizes come
// from the command line, --sizes=1000,4000,16000 by default. At the end the
// case's growth exponent k (time ~ units^k) is printed between the smallest
// and the largest size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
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

void BM_RichTextLayout(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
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
    rich->set_maxChars(units);
    rich->set_verticalOverflow(1);

    // Segments of tagged chat until the source reaches the size.
    const std::string seg = "<color=#FFCC00>[World]</color> Knight <size=30>says</size>: <url=pos:120,80>meet here</url> now ";
    const std::string plainSeg = "[World] Knight says: meet here now ";
    std::string tagged, plain;
    while (Utf16Length(tagged) + Utf16Length(seg) <= static_cast<size_t>(units)) {
        tagged += seg;
        plain += plainSeg;
    }
    TextGenerator gen;
    TextGenerationSettings st;
    st.font = rich->font();
    st.fontSize = rich->fontSize();
    st.generationExtents = {600, 4000};
    st.verticalOverflow = VerticalWrapMode::Overflow;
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
    const int batch = std::max(1, 20000 / units);
    for (auto _ : state) timer.Round(batch, runCase, runAnchor);
    timer.Report(state);
    state.counters["units"] = static_cast<double>(Utf16Length(tagged));
    state.counters["lines"] = static_cast<double>(rich->lines().size());
    rich->set_font(nullptr);
    Engine::Shutdown();
    Screen::Reset();
}

// Console output, and the growth exponent of the case from the medians.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    std::map<double, double> caseNs;  // units -> median case time
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            auto u = r.counters.find("units"), c = r.counters.find("case_ns");
            if (u != r.counters.end() && c != r.counters.end()) caseNs[u->second.value] = c->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = vaskor::bench::ListArg(argc, argv, "--sizes=", {1000, 4000, 16000});
    std::erase_if(sizes, [](int v) { return v < 200 || v > 1000000; });
    for (int units : sizes)
        benchmark::RegisterBenchmark("BM_RichTextLayout", BM_RichTextLayout)
            ->Arg(units)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(30)
            ->Repetitions(3);
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.caseNs.size() >= 2) {
        const auto lo = *reporter.caseNs.begin(), hi = *reporter.caseNs.rbegin();
        const double k = std::log(hi.second / lo.second) / std::log(hi.first / lo.first);
        std::printf("rich-text layout time ~ units^%.3f (%.0f to %.0f units)\n", k, lo.first, hi.first);
    }
    benchmark::Shutdown();
    return 0;
}
