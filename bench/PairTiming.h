#pragma once
// Case against anchor, interleaved: each benchmark iteration times one batch
// of the anchor and one batch of the case back to back (the order swapping
// every round), so a slow spell of the shared machine falls on both. The
// ratio is reported as the ratio of the two sides' fastest rounds ("x_min")
// and as the median of the per-round ratios ("x_median"), beside the median
// time of one batch item of each side.
//
// A round may time a second anchor as well (the three sides in an order
// that rotates every round): "x2_median" and "anchor2_ns" report the case
// against it. Benchmarks use it where one anchor is only a floor (it omits
// part of the work) and the fair peer stands beside it.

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

    template <class Case, class Anchor, class Anchor2>
    void Round(int batch, Case&& runCase, Anchor&& runAnchor, Anchor2&& runAnchor2) {
        const int order = rounds_++ % 3;
        for (int slot = 0; slot < 3; ++slot) {
            switch ((slot + order) % 3) {
                case 0: caseNs_.push_back(Time(batch, runCase)); break;
                case 1: anchorNs_.push_back(Time(batch, runAnchor)); break;
                default: anchor2Ns_.push_back(Time(batch, runAnchor2)); break;
            }
        }
    }

    // Counters "x_min", "x_median", "case_ns" and "anchor_ns" (and
    // "x2_median" and "anchor2_ns" with a second anchor).
    void Report(benchmark::State& st) const {
        if (caseNs_.empty()) return;
        st.counters["x_min"] = *std::min_element(caseNs_.begin(), caseNs_.end()) /
                               *std::min_element(anchorNs_.begin(), anchorNs_.end());
        st.counters["x_median"] = MedianRatio(anchorNs_);
        st.counters["case_ns"] = Median(caseNs_);
        st.counters["anchor_ns"] = Median(anchorNs_);
        if (anchor2Ns_.size() == caseNs_.size()) {
            st.counters["x2_median"] = MedianRatio(anchor2Ns_);
            st.counters["anchor2_ns"] = Median(anchor2Ns_);
        }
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
    double MedianRatio(const std::vector<double>& anchor) const {
        std::vector<double> ratio;
        for (size_t i = 0; i < caseNs_.size() && i < anchor.size(); ++i) ratio.push_back(caseNs_[i] / anchor[i]);
        return Median(ratio);
    }

    int rounds_ = 0;
    std::vector<double> caseNs_;
    std::vector<double> anchorNs_;
    std::vector<double> anchor2Ns_;
};

}  // namespace bench
