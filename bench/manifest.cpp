// Manifest throughput: read, compare and write a 50,000-record manifest, next
// to nlohmann-json's bare parse of the same text. Counters report records per
// second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/VersionInfos.h"
#include "core/EncryptUtil.h"

namespace {

using namespace vaskor::content;

// Both the number of records BuildText writes and the path count BM_ManifestRead insists on, so
// the generator must give every record a distinct path.
constexpr int kRecords = 50000;

// The result depends only on i and version, so two manifests differ just where version enters a
// digest. The part number is i itself, which keeps paths unique although the panel folders repeat
// every 997 records.
ABRecordPtr MakeOne(int i, int version) {
    const std::string folder = "assets/ui/panel" + std::to_string(i % 997) + "/part" + std::to_string(i);
    std::vector<std::string> kinds = {i % 5 == 0 ? "Launcher" : "Default"};
    if (i % 7 == 0) kinds.push_back("OndemandMap");
    // Version enters the first digest when i is a multiple of 11 and the second when it is a
    // multiple of 13. For i = 11 the first digest's input is 34 in version 1 and 35 in version 2.
    // Over 50,000 records that changes 4,546 first and 3,847 second digests, 350 records having
    // both, so 8,043 records differ.
    auto r = MakeRecord(folder + ".motor3d.bytes", vaskor::core::EncryptUtil::CalculateMD5Text(std::to_string(i * 3 + (i % 11 == 0 ? version : 0))),
                        vaskor::core::EncryptUtil::CalculateMD5Text(std::to_string(i + (i % 13 == 0 ? version : 0))),
                        1000 + i * 17, std::move(kinds));
    r->m_InPackage = i % 3 == 0 ? ABInPackageState::InPackage : ABInPackageState::None;
    return r;
}

std::string BuildText(int version) {
    VersionInfos vi;
    vi.m_Version = "1.0." + std::to_string(version);
    vi.m_Platform = "Android";
    for (int i = 0; i < kRecords; ++i) vi.m_ABRecords.push_back(MakeOne(i, version));
    // Kept apart from m_ABRecords; the read benchmark expects exactly kRecords paths, without this
    // one.
    vi.m_MainAssetBundle = MakeRecord("AssetBundles", "h", "m", 1, {});
    return vi.ToJson();
}

// Built on the first call and then shared by the benchmarks, which must not change it.
const std::string& LocalText() {
    static const std::string t = BuildText(1);
    return t;
}
const std::string& NewerText() {
    static const std::string t = BuildText(2);
    return t;
}

void SetRate(benchmark::State& state) {
    // kIsRate divides the total by the elapsed time, so one iteration counts as kRecords records
    // whatever work it does on them.
    state.counters["records_per_s"] =
        benchmark::Counter(static_cast<double>(kRecords) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(LocalText().size()) * state.iterations());
}

void BM_NlohmannBareParse(benchmark::State& state) {
    // Fetched before the loop so that generating the text is not timed.
    const std::string& text = LocalText();
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    SetRate(state);
}
BENCHMARK(BM_NlohmannBareParse)->Unit(benchmark::kMillisecond);

void BM_ManifestRead(benchmark::State& state) {
    const std::string& text = LocalText();
    for (auto _ : state) {
        auto vi = VersionInfos::AnalysisVersionInfos(text, true);
        if (!vi || vi->PathMap.size() != static_cast<size_t>(kRecords)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(vi);
    }
    SetRate(state);
}
BENCHMARK(BM_ManifestRead)->Unit(benchmark::kMillisecond);

void BM_ManifestCompare(benchmark::State& state) {
    auto local = VersionInfos::AnalysisVersionInfos(LocalText(), true);
    auto newer = VersionInfos::AnalysisVersionInfos(NewerText(), true);
    // MakeOne gives every record one of these two kinds.
    const KindList kinds = {"Default", "Launcher"};
    size_t listed = 0;
    for (auto _ : state) {
        // Compare tests hash and MD5 of every record; the in-package flag spares
        // most file-system checks, which HotCompare adds for the rest.
        auto list = local->Compare(newer.get(), &kinds);
        // Holds the last iteration's size, not a sum; a null list counts as 0.
        listed = list ? list->size() : 0;
        benchmark::DoNotOptimize(list);
    }
    state.counters["listed"] = static_cast<double>(listed);
    SetRate(state);
}
BENCHMARK(BM_ManifestCompare)->Unit(benchmark::kMillisecond);

void BM_ManifestWrite(benchmark::State& state) {
    auto vi = VersionInfos::AnalysisVersionInfos(LocalText(), true);
    const std::string path = (std::filesystem::temp_directory_path() / "vaskor-bench-VersionInfos.vis").string();
    for (auto _ : state) {
        // Set on every pass, so each write starts from the same flag whatever the one before left.
        vi->m_Dirty = true;  // rebuild the array from the path map, as after a merge
        if (!vi->OutputVersionInfos(path)) state.SkipWithError("write failed");
    }
    std::filesystem::remove(path);
    SetRate(state);
}
BENCHMARK(BM_ManifestWrite)->Unit(benchmark::kMillisecond);

void BM_ManifestReadCompareWrite(benchmark::State& state) {
    auto newer = VersionInfos::AnalysisVersionInfos(NewerText(), true);
    const std::string path = (std::filesystem::temp_directory_path() / "vaskor-bench-merge.vis").string();
    for (auto _ : state) {
        // Parsed afresh inside the loop, so its cost is timed and each comparison starts from an
        // unmodified local manifest; the newer one is parsed once, outside.
        auto local = VersionInfos::AnalysisVersionInfos(LocalText(), true);
        auto list = local->HotCompare(newer.get(), nullptr);
        benchmark::DoNotOptimize(list);
        local->m_Dirty = true;
        if (!local->OutputVersionInfos(path)) state.SkipWithError("write failed");
    }
    std::filesystem::remove(path);
    SetRate(state);
}
BENCHMARK(BM_ManifestReadCompareWrite)->Unit(benchmark::kMillisecond);

}  // namespace
