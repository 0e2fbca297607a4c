#pragma once

#include <chrono>

namespace app {

/// Keeps the window's loop at a target rate by sleeping out the rest of each frame, since vsync is not
/// always honoured (some drivers, every minimised window). It also measures each frame's real length.
class FrameLimiter {
 public:
  explicit FrameLimiter(double framesPerSecond);

  /// Sleeps until the current frame's time is up, then starts the next one. Returns the real seconds
  /// since the previous call (the first call measures from construction).
  double endFrame();
  double framesPerSecond() const { return 1.0 / period_.count(); }

 private:
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double> period_;
  Clock::time_point deadline_;
  Clock::time_point lastFrame_;
};

/// The rate to pace at: the display's refresh rate when it is known and sensible, else 60.
double pacingRate(int displayRefreshRate);

}  // namespace app
