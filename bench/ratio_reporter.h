#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

/// Prints the usual table, then for every pair "<case>/ours/<args>" and "<case>/raw/<args>" measured in this
/// run the ratio of their times: how much our layer costs over the library it stands on.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::map<std::string, double> ours_;
  std::map<std::string, double> raw_;
};

}  // namespace bench
