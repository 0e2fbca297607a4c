#include "app/frame_limiter.h"

#include <thread>

namespace app {

FrameLimiter::FrameLimiter(double framesPerSecond)
    : period_(1.0 / framesPerSecond), deadline_(Clock::now()), lastFrame_(deadline_) {}

double FrameLimiter::endFrame() {
  deadline_ += std::chrono::duration_cast<Clock::duration>(period_);
  Clock::time_point now = Clock::now();
  if (now < deadline_)
    std::this_thread::sleep_until(deadline_);
  else if (now - deadline_ > period_)
    // Far behind (a stall, a dragged window): start counting again rather than racing to catch up.
    deadline_ = now;
  Clock::time_point end = Clock::now();
  double seconds = std::chrono::duration<double>(end - lastFrame_).count();
  lastFrame_ = end;
  return seconds;
}

double pacingRate(int displayRefreshRate) {
  return displayRefreshRate >= 30 && displayRefreshRate <= 360 ? displayRefreshRate : 60;
}

}  // namespace app
