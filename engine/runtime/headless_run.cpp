/*
 * Steps a scene through up to a set number of ticks, feeding each one replayed or blank input, and
 * optionally records that input and measures the tick. A frame's input is settled first, by the
 * replay and then the hook, before it is recorded and handed to the scene.
 */
#include "engine/runtime/headless_run.h"

#include <chrono>
#include <ctime>

#include "engine/core/scene.h"
#include "engine/runtime/platform_requests.h"

namespace engine {

namespace {
double threadMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}
}  // namespace

int runHeadless(Scene& scene, const HeadlessRun& run) {
  int ran = 0;
  for (int frame = 0; frame < run.frames; ++frame) {
    if (run.stopRequested && run.stopRequested()) break;
    InputState input = run.replay ? run.replay->frame(static_cast<size_t>(frame)) : InputState{};
    if (!run.replay) {
      // Held state carries over between frames as it would from a device.
      const InputState& last = scene.input();
      input.screenSize = last.screenSize;
    }
    if (run.beforeFrame) run.beforeFrame(scene, input, frame);
    if (run.record) run.record->frames.push_back(input);
    scene.input() = input;
    // Read before the wall clock starts, so the cost of this call stays out of the wall time.
    const double cpuBegan = run.cpuTimes ? threadMicros() : 0;
    auto began = std::chrono::steady_clock::now();
    scene.tick(run.frameTime);
    if (run.times)
      run.times->add(
          std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - began).count());
    if (run.cpuTimes) run.cpuTimes->add(static_cast<float>(threadMicros() - cpuBegan));
    ++ran;
    // Checked after the tick, so the frame that asks to quit still counts.
    if (auto* requests = scene.findSystem<PlatformRequests>(); requests && requests->quitRequested()) break;
  }
  return ran;
}

}  // namespace engine
