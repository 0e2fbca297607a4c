#include <cstdio>

#include "bench/ratio_reporter.h"

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
    std::string name = run.benchmark_name();
    double perIteration = run.GetAdjustedRealTime();
    // "<subject>/ours/<args>" pairs with "<subject>/raw/<args>".
    for (const char* side : {"/ours", "/raw"}) {
      auto at = name.find(side);
      if (at == std::string::npos) continue;
      std::string subject = name.substr(0, at) + name.substr(at + std::char_traits<char>::length(side));
      (side[1] == 'o' ? ours_ : raw_)[subject] = perIteration;
    }
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  for (const auto& [subject, ours] : ours_) {
    auto raw = raw_.find(subject);
    if (raw == raw_.end() || raw->second <= 0) continue;
    std::printf("ratio %-48s ours/raw = %.2f\n", subject.c_str(), ours / raw->second);
  }
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
