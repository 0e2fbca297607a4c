/*
 * Runs a game session with no window and turns its outcome into files and an exit code. The
 * session is started, given its placements and screen size, and run for the planned frames; the
 * screenshot is then drawn from the scene as the last frame left it. Reporting follows, and the
 * scene is told to quit only after that, so both steps still see the finished state.
 */
#include "app/headless_program.h"

#include <cstdio>
#include <cstdlib>

#include "app/autoplay.h"
#include "app/frame_painter.h"
#include "app/offscreen_canvas.h"
#include "app/placements.h"
#include "app/quit_signals.h"
#include "app/screenshot.h"
#include "app/sdl_handles.h"
#include "content/session/game_session.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/runtime/headless_run.h"

namespace app {

bool writeHeadlessScreenshot(engine::Scene& scene, engine::SpriteLibrary& sprites,
                             const std::filesystem::path& file, std::string* error,
                             const engine::WriteFaults* faults) {
  // Headless never opens a window, whatever the environment asks for.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) setenv("SDL_VIDEODRIVER", "dummy", 1);
  // Declared before the canvas and painter, so it is destroyed after them and video stays up while
  // they release what they hold.
  SdlSubsystems video(SDL_INIT_VIDEO);
  if (!video.ok()) {
    if (error) *error = std::string("cannot start SDL's video for a screenshot: ") + SDL_GetError();
    return false;
  }
  // The picture has the size the scene was laid out for, with any fraction of a pixel cut off.
  engine::Vec2 size = scene.input().screenSize;
  OffscreenCanvas canvas(static_cast<int>(size.x), static_cast<int>(size.y));
  if (!canvas.ok()) {
    if (error) *error = std::string("cannot draw a frame in memory: ") + SDL_GetError();
    return false;
  }
  FramePainter painter(canvas.renderer(), sprites);
  painter.draw(scene);
  return saveScreenshot(canvas.renderer(), file, error, faults);
}

int runHeadlessProgram(const ProgramOptions& options, const RunPlan& plan) {
  content::GameSession session({.dataDir = plan.dataDir, .seed = plan.seed});
  int sceneIndex = session.start(plan.scene);
  placeAll(session, options.placements);
  engine::Scene& scene = session.scene();
  // Set before the recording starts and the first frame runs, so the whole run uses one size.
  if (options.size)
    scene.input().screenSize = {static_cast<float>(options.size->width),
                                static_cast<float>(options.size->height)};

  engine::InputRecording recording = startRecording(session, plan, sceneIndex);
  // The run points into the plan and at the local recording, so both must outlive runHeadless. The
  // recording object is made in any case, but frames are recorded into it only when a file was
  // named.
  engine::HeadlessRun run{.frames = plan.frames.value_or(kDefaultHeadlessFrames),
                          .frameTime = plan.frameTime,
                          .replay = plan.replay ? &*plan.replay : nullptr,
                          .record = options.recordFile.empty() ? nullptr : &recording};
  engine::FrameTimes times, cpuTimes;
  run.times = &times;
  run.cpuTimes = &cpuTimes;
  if (options.autoplay) run.beforeFrame = autoplayFor(session);
  run.stopRequested = [] { return QuitSignals::received() != 0; };
  int framesRun = engine::runHeadless(scene, run);

  // Starts true so that a run with no screenshot asked for does not count as a failed one.
  bool pictureWritten = true;
  if (!options.screenshotFile.empty()) {
    std::string error;
    pictureWritten = writeHeadlessScreenshot(scene, session.sprites(), options.screenshotFile, &error,
                                             options.writeFaults);
    if (pictureWritten)
      std::printf("hardpoint: screenshot in %s\n", options.screenshotFile.c_str());
    else
      engine::logError(error);
  }
  int exitCode = finishRun(session, options, plan, framesRun, &recording, &times, &cpuTimes);
  // A missing picture overrides the code from finishRun, while a signal replaces only a 0. SIGINT
  // (2) after a clean run gives 130, but with a failed screenshot kFileNotWrittenExit stands.
  if (!pictureWritten) exitCode = kFileNotWrittenExit;
  // Cut short by a signal: everything is written, and the status says the run did not finish, as a shell
  // expects of a process a signal stopped.
  if (int signal = QuitSignals::received(); signal != 0 && exitCode == 0) exitCode = 128 + signal;
  scene.quit();
  return exitCode;
}

}  // namespace app
