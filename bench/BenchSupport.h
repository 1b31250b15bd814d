#pragma once
// Shared pieces of the benchmarks: an engine booted over temporary folders,
// and a main that interleaves every repetition of every benchmark (random
// interleaving unless the command line sets it, so a slow spell of the
// machine falls on case and anchor alike) and prints the ratios of the mean
// times of (case, anchor) pairs at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace vaskor::bench {

inline void BootEngine(const char* folder) {
    if (engine::Engine::IsRunning()) return;
    const auto root = std::filesystem::temp_directory_path() / folder;
    engine::EngineOptions o;
    o.persistentDataPath = (root / "p").string();
    o.streamingAssetsPath = (root / "s").string();
    o.temporaryCachePath = (root / "t").string();
    o.dataPath = (root / "d").string();
    engine::Engine::Boot(o);
}

// A benchmark's own list argument, "--flag=a,b,c" (sizes of a scale sweep):
// taken out of the command line before the library reads it; `fallback`
// when it is not given. Non-positive entries are dropped.
inline std::vector<int> ListArg(int& argc, char** argv, std::string_view flag, std::vector<int> fallback) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a(argv[i]);
        if (a.rfind(flag, 0) != 0) continue;
        fallback.clear();
        const std::string list(a.substr(flag.size()));
        for (size_t p = 0; p < list.size();) {
            size_t q = list.find(',', p);
            if (q == std::string::npos) q = list.size();
            const int v = std::atoi(list.substr(p, q - p).c_str());
            if (v > 0) fallback.push_back(v);
            p = q + 1;
        }
        for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
        --argc;
        --i;
    }
    return fallback;
}

// Console output plus the mean real time of each benchmark, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> means;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean")
                means[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the benchmarks (after `prepare`, outside any timing) and prints
// "case / anchor = ratio" for each pair.
inline int RunInterleaved(int argc, char** argv, const std::vector<std::pair<const char*, const char*>>& ratios,
                          const std::function<void()>& prepare = {}) {
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(argv, argv + argc, [](const char* a) {
            return std::string_view(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
        }))
        args.insert(args.begin() + 1, interleave);
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (prepare) prepare();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [c, a] : ratios) {
        auto ic = reporter.means.find(c), ia = reporter.means.find(a);
        if (ic == reporter.means.end() || ia == reporter.means.end() || ia->second <= 0) continue;
        std::printf("%s / %s = %.2f\n", c, a, ic->second / ia->second);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace vaskor::bench
