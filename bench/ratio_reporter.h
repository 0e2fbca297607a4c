#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

/// Prints the usual table, then for every pair "<case>/ours/<args>" and "<case>/raw/<args>" measured in this
/// run the ratio of their times: how much our layer costs over the library it stands on. A case timed
/// several times (repetitions) is compared by its fastest run when it reports one (short_runs.h), else by
/// the median of its runs, so that a moment when the machine was busy with something else does not decide
/// the ratio; a case timed once, by that one time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // One side's time per iteration, how many runs it stands for and how it was taken from them.
  struct Timing {
    enum Rank { kNone, kSingle, kMedian, kFastest };
    double perIteration = 0;
    int runs = 0;
    Rank rank = kNone;
  };
  void note(const Run& run, const Timing& timing);
  std::map<std::string, Timing> ours_;
  std::map<std::string, Timing> raw_;
};

/// The arguments the benchmark library is started with: the caller's, after a default that interleaves the
/// repetitions of all cases in a random order, so that ours and raw share the machine's good and bad
/// moments alike. A caller's own --benchmark_enable_random_interleaving comes later and wins.
std::vector<char*> withDefaultFlags(int argc, char** argv);

}  // namespace bench
