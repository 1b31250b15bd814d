#pragma once
// Case against anchor, interleaved: each benchmark iteration times one batch
// of the anchor and one batch of the case back to back (the order swapping
// every round), so a slow spell of the shared machine falls on both. The
// ratio is reported as the ratio of the two sides' fastest rounds ("x_min")
// and as the median of the per-round ratios ("x_median"), beside the median
// time of one batch item of each side.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

class PairTimer {
public:
    template <class Case, class Anchor>
    void Round(int batch, Case&& runCase, Anchor&& runAnchor) {
        const bool caseFirst = (rounds_++ & 1) != 0;
        if (caseFirst) caseNs_.push_back(Time(batch, runCase));
        anchorNs_.push_back(Time(batch, runAnchor));
        if (!caseFirst) caseNs_.push_back(Time(batch, runCase));
    }

    // Counters "x_min", "x_median", "case_ns" and "anchor_ns".
    void Report(benchmark::State& st) const {
        if (caseNs_.empty()) return;
        std::vector<double> ratio;
        for (size_t i = 0; i < caseNs_.size(); ++i) ratio.push_back(caseNs_[i] / anchorNs_[i]);
        st.counters["x_min"] = *std::min_element(caseNs_.begin(), caseNs_.end()) /
                               *std::min_element(anchorNs_.begin(), anchorNs_.end());
        st.counters["x_median"] = Median(ratio);
        st.counters["case_ns"] = Median(caseNs_);
        st.counters["anchor_ns"] = Median(anchorNs_);
    }

private:
    template <class Fn>
    static double Time(int batch, Fn& fn) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i) fn();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / batch;
    }
    static double Median(std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }

    int rounds_ = 0;
    std::vector<double> caseNs_;
    std::vector<double> anchorNs_;
};

}  // namespace bench
