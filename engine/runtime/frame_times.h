#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// What each frame of a run cost, in microseconds of the frame's own work (no drawing, no bot), so that a
/// long run shows its spikes and not only its average.
class FrameTimes {
 public:
  void add(float micros) { micros_.push_back(micros); }
  size_t count() const { return micros_.size(); }
  /// The value at the fraction (0 the fastest, 1 the slowest) of the sorted frames; 0 with no frames.
  float percentile(double fraction) const;
  float median() const { return percentile(0.5); }
  float max() const { return percentile(1.0); }

 private:
  std::vector<float> micros_;
};

}  // namespace engine
