#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/// How a frame that costs a fraction of a millisecond is timed: many short runs of exactly the same frames
/// (the case builds its world afresh for each), interleaved at random with the other side's runs, and the
/// ratio taken of each side's fastest run. Whatever else the machine does only ever adds time, and on this
/// kind of virtual machine it comes in spells: a third of the runs of one process may take half as long
/// again as the rest, so a median can fall in a slow spell on one side and a quick one on the other. The
/// fastest run is the one least disturbed, on either side.
inline constexpr int kShortRuns = 30;

inline benchmark::internal::Benchmark* inShortRuns(benchmark::internal::Benchmark* b, int iterationsPerRun,
                                                   benchmark::TimeUnit unit = benchmark::kMicrosecond) {
  return b->Unit(unit)
      ->Iterations(iterationsPerRun)
      ->Repetitions(kShortRuns)
      ->ComputeStatistics("fastest",
                          [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ReportAggregatesOnly(true);
}

using Case = void (*)(benchmark::State&);

/// Registers "<subject>/ours/<label>" and "<subject>/raw/<label>" timed in short runs, for the ratio. An
/// empty label leaves it out, for cases that take their arguments from `args` (each adds "/<arg>").
inline bool pairInShortRuns(const std::string& subject, const std::string& label, Case ours, Case raw,
                            int iterationsPerRun, std::initializer_list<int64_t> args = {},
                            benchmark::TimeUnit unit = benchmark::kMicrosecond) {
  const std::string tail = label.empty() ? "" : "/" + label;
  for (auto [side, fn] : {std::pair{"ours", ours}, std::pair{"raw", raw}}) {
    benchmark::internal::Benchmark* b = inShortRuns(
        benchmark::RegisterBenchmark((subject + "/" + side + tail).c_str(), fn), iterationsPerRun, unit);
    for (int64_t arg : args) b->Arg(arg);
  }
  return true;
}

}  // namespace bench
