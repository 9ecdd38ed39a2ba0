#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

// How far each tick of a timer lands from its due time, Start + k periods of 1000 ms, on a
// clock in milliseconds; shared by the tick benchmarks of both front ends.
struct TickOffsets {
    double start = 0;
    std::vector<double> late; // ms after the due time; negative is early

    void Tick(double nowMs, std::uint64_t periods = 1) {
        for (std::uint64_t i = 0; i < periods; ++i) {
            late.push_back(nowMs - (start + 1000.0 * static_cast<double>(late.size() + 1)));
        }
    }
    double Largest() const { return *std::max_element(late.begin(), late.end()); }
    // Early or late: a coarse timer may fire before its time.
    double Worst() const {
        double worst = 0;
        for (const double l : late) {
            worst = std::max(worst, std::abs(l));
        }
        return worst;
    }
    double Mean() const {
        double sum = 0;
        for (const double l : late) {
            sum += l;
        }
        return sum / static_cast<double>(late.size());
    }
};

inline void Report(const char* phase, const char* name, const TickOffsets& o) {
    std::printf(
        "%-8s %-24s largest %+8.3f ms  worst |off| %7.3f ms  mean %+8.3f ms  last %+8.3f ms\n",
        phase, name, o.Largest(), o.Worst(), o.Mean(), o.late.back());
}
