#include "engine/runtime/frame_times.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FrameTimes::percentile(double fraction) const {
  if (micros_.empty()) return 0;
  std::vector<float> sorted = micros_;
  std::sort(sorted.begin(), sorted.end());
  double clamped = std::clamp(fraction, 0.0, 1.0);
  // Nearest rank: the smallest value that at least this fraction of the frames does not exceed.
  auto rank = static_cast<size_t>(std::ceil(clamped * static_cast<double>(sorted.size())));
  return sorted[rank == 0 ? 0 : rank - 1];
}

}  // namespace engine
