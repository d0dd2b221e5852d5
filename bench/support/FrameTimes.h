// Frames timed one by one in a benchmark's loop, reported as the median and the 99th percentile.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace vorrowdun::bench {

class FrameTimes {
public:
    // Runs `frame` once and keeps its wall time.
    template <class F> void Time(F&& frame) {
        const auto t = std::chrono::steady_clock::now();
        frame();
        seconds_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
    }
    // The counters "median_ms" and "p99_ms".
    void Report(benchmark::State& state) {
        if (seconds_.empty()) return;
        std::sort(seconds_.begin(), seconds_.end());
        state.counters["median_ms"] = seconds_[seconds_.size() / 2] * 1000.0;
        state.counters["p99_ms"]    = seconds_[seconds_.size() * 99 / 100] * 1000.0;
    }

private:
    std::vector<double> seconds_;
};

} // namespace vorrowdun::bench
