/*
 * Runs the registered benchmarks with the usual console report, then prints how each "ours" time
 * compares with its "raw" partner. While the library runs, ReportRuns hands timings to note, which
 * files them by side under a shared subject. Ratios wait for Finalize, since the two sides of a
 * pair are reported separately.
 */
#include <cstdio>
#include <string_view>

#include "bench/ratio_reporter.h"

namespace bench {

namespace {

// "<subject>/ours/<args>" pairs with "<subject>/raw/<args>"; the side is cut out of the name, and so are the
// run length and repetition count, which both sides carry.
bool splitSide(const benchmark::BenchmarkReporter::Run& run, std::string& subject, bool& ours) {
  benchmark::BenchmarkName name = run.run_name;
  name.min_time.clear();
  name.iterations.clear();
  name.repetitions.clear();
  const std::string full = name.str();
  for (std::string_view side : {std::string_view("/ours"), std::string_view("/raw")}) {
    auto at = full.find(side);
    if (at == std::string::npos) continue;
    // Horde/ours/100 and Horde/raw/100 both become Horde/100, the key that joins them.
    subject = full.substr(0, at) + full.substr(at + side.size());
    ours = side == "/ours";
    return true;
  }
  return false;
}

}  // namespace

void RatioReporter::note(const Run& run, const Timing& timing) {
  std::string subject;
  bool ours = false;
  if (!splitSide(run, subject, ours)) return;
  Timing& kept = (ours ? ours_ : raw_)[subject];
  // A fastest run stands for the case before a median, and a median before a single run.
  if (timing.rank < kept.rank) return;
  // An equal rank also replaces, so among single runs the last one reported stays.
  kept = timing;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    if (run.run_type == Run::RT_Iteration) {
      note(run, {run.GetAdjustedRealTime(), 1, Timing::kSingle});
    } else if (run.aggregate_unit == benchmark::kTime) {
      // Only time aggregates get here; a percentage such as the coefficient of variation is no
      // duration.
      const int runs = static_cast<int>(run.repetitions);
      if (run.aggregate_name == "median") note(run, {run.GetAdjustedRealTime(), runs, Timing::kMedian});
      if (run.aggregate_name == "fastest") note(run, {run.GetAdjustedRealTime(), runs, Timing::kFastest});
    }
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  for (const auto& [subject, ours] : ours_) {
    auto found = raw_.find(subject);
    // A subject without a raw side, such as Wave/100, gets no ratio, and a zero time is never
    // divided by.
    if (found == raw_.end() || found->second.perIteration <= 0) continue;
    const Timing& raw = found->second;
    // Adjusted times are in each benchmark's own unit, so both sides must be registered with the
    // same one. 150 against 100 gives 1.50: ours is slower.
    const double ratio = ours.perIteration / raw.perIteration;
    if (ours.rank == Timing::kFastest && raw.rank == Timing::kFastest) {
      std::printf("ratio %-48s ours/raw = %.2f (fastest of %d and %d runs)\n", subject.c_str(), ratio,
                  ours.runs, raw.runs);
    } else if (ours.runs > 1 || raw.runs > 1) {
      std::printf("ratio %-48s ours/raw = %.2f (medians of %d and %d runs)\n", subject.c_str(), ratio,
                  ours.runs, raw.runs);
    } else {
      std::printf("ratio %-48s ours/raw = %.2f\n", subject.c_str(), ratio);
    }
  }
}

std::vector<char*> withDefaultFlags(int argc, char** argv) {
  // Static, because the returned vector keeps a pointer to it.
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args;
  args.push_back(argv[0]);
  // Placed before the caller's arguments, so the same flag given on the command line comes later
  // and wins.
  args.push_back(interleave);
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  return args;
}

}  // namespace bench

int main(int argc, char** argv) {
  std::vector<char*> args = bench::withDefaultFlags(argc, argv);
  // Leaves out the closing null pointer, as argc does.
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
