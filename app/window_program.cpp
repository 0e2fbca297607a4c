#include "app/window_program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "app/audio_output.h"
#include "app/autoplay.h"
#include "app/device_input.h"
#include "app/frame_limiter.h"
#include "app/frame_painter.h"
#include "app/game_window.h"
#include "app/gamepads.h"
#include "app/placements.h"
#include "app/quit_signals.h"
#include "app/screenshot.h"
#include "app/sdl_handles.h"
#include "content/session/game_session.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/runtime/platform_requests.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

// The longest frame the game is told about: after a stall it steps on as if a tenth of a second had
// passed, rather than jumping.
constexpr float kLongestFrame = 0.1f;
// The "F1: controls" reminder shows for this many seconds after start.
constexpr double kHintSeconds = 6;
// How long the line about an F12 screenshot stays on screen.
constexpr double kNoticeSeconds = 4;

class WindowRun {
 public:
  WindowRun(const ProgramOptions& options, const RunPlan& plan, GameWindow& window)
      : options_(options),
        plan_(plan),
        window_(window),
        session_({.dataDir = plan.dataDir, .seed = plan.seed}),
        sceneIndex_(session_.start(plan.scene)),
        audio_(session_.scene().system<engine::AudioMixer>()),
        painter_(window.renderer(), session_.sprites()),
        devices_(options.touchMouse),
        recording_(startRecording(session_, plan, sceneIndex_)) {
    if (options.autoplay) autoplay_ = autoplayFor(session_);
    placeAll(session_, options.placements);
  }

  int run();

 private:
  bool replaying() const { return plan_.replay.has_value(); }
  bool recording() const { return !options_.recordFile.empty(); }
  /// False once the player closed the window.
  bool pollEvents();
  void runCommand(WindowCommand command);
  void prepareInput(float dt);
  void carryOutRequests();
  bool quitRequested();
  /// False (after saying why, also in `why`) when the picture was not written.
  bool saveFrame(const std::filesystem::path& file, std::string* why = nullptr);
  void tell(std::string line);

  const ProgramOptions& options_;
  const RunPlan& plan_;
  GameWindow& window_;
  content::GameSession session_;
  int sceneIndex_;
  AudioOutput audio_;
  FramePainter painter_;
  DeviceInput devices_;
  Gamepads pads_;
  engine::InputRecording recording_;
  Autoplay autoplay_;
  bool showControls_ = false;
  bool screenshotWanted_ = false;
  std::string notice_;
  double noticeUntil_ = 0;
  double secondsRun_ = 0;
  int frame_ = 0;
};

bool WindowRun::pollEvents() {
  engine::Scene& scene = session_.scene();
  // During a replay the devices still work the window (F1, F12, fullscreen) but the game hears the recording.
  engine::InputState ignored;
  engine::InputState& input = replaying() ? ignored : scene.input();
  PixelSpace space = window_.pixelSpace();
  // A signal closes the window as the player would (SDL would turn SIGINT and SIGTERM into SDL_QUIT).
  bool open = QuitSignals::received() == 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
      open = false;
    pads_.handle(event);
    audio_.handle(event, scene.system<engine::AudioMixer>());
    runCommand(devices_.handle(event, input, space));
  }
  return open;
}

void WindowRun::runCommand(WindowCommand command) {
  switch (command) {
    case WindowCommand::ToggleFullscreen:
      window_.toggleFullscreen();
      break;
    case WindowCommand::ToggleControls:
      showControls_ = !showControls_;
      // The table covers the game: it waits for the player to close it.
      session_.scene().clock().setHeld(engine::Clock::Hold::Help, showControls_);
      break;
    case WindowCommand::Screenshot:
      screenshotWanted_ = true;
      break;
    case WindowCommand::None:
      break;
  }
}

void WindowRun::prepareInput(float dt) {
  engine::Scene& scene = session_.scene();
  engine::InputState& input = scene.input();
  if (replaying()) {
    input = plan_.replay->frame(static_cast<size_t>(frame_));
    // The recording's screen, scaled into the window, so its pointers land where they were meant to.
    SDL_RenderSetLogicalSize(window_.renderer(), static_cast<int>(input.screenSize.x),
                             static_cast<int>(input.screenSize.y));
  } else {
    input.screenSize = window_.drawableSize();
    bool mouseOnInterface = false;
    if (const auto* ui = scene.findSystem<engine::UiSystem>())
      // A press this frame is judged where it lands; a held button by where it went down.
      mouseOnInterface = devices_.mousePressedThisFrame()
                             ? ui->hitTest(devices_.mousePosition()).get() != nullptr
                             : ui->isPointerOverUi(engine::kMousePointer);
    devices_.finishFrame(input, dt, mouseOnInterface);
  }
  if (autoplay_) autoplay_(scene, input, frame_);
  if (recording()) recording_.frames.push_back(input);
}

void WindowRun::carryOutRequests() {
  auto* requests = session_.scene().findSystem<engine::PlatformRequests>();
  if (!requests) return;
  for (const std::string& url : requests->takeNewUrls())
    if (SDL_OpenURL(url.c_str()) != 0) engine::logWarning("cannot open " + url + ": " + SDL_GetError());
}

bool WindowRun::quitRequested() {
  const auto* requests = session_.scene().findSystem<engine::PlatformRequests>();
  return requests && requests->quitRequested();
}

bool WindowRun::saveFrame(const std::filesystem::path& file, std::string* why) {
  std::string error;
  bool saved = saveScreenshot(window_.renderer(), file, &error, options_.writeFaults);
  if (saved)
    std::printf("hardpoint: screenshot in %s\n", file.c_str());
  else
    engine::logError(error);
  if (why) *why = error;
  std::fflush(stdout);
  return saved;
}

void WindowRun::tell(std::string line) {
  notice_ = std::move(line);
  noticeUntil_ = secondsRun_ + kNoticeSeconds;
}

int WindowRun::run() {
  FrameLimiter limiter(pacingRate(window_.refreshRate()));
  engine::Scene& scene = session_.scene();
  float dt = plan_.frameTime;
  bool closed = false;
  bool pictureWritten = true;
  while (true) {
    if (!pollEvents()) {
      closed = true;
      break;
    }
    prepareInput(dt);
    // A recording or a replay needs the same step every frame to repeat exactly; otherwise the game runs on
    // real time and its fixed physics step takes up the difference.
    scene.tick(replaying() || recording() ? plan_.frameTime : std::min(dt, kLongestFrame));
    ++frame_;
    carryOutRequests();
    audio_.pump(scene.system<engine::AudioMixer>());

    bool last = quitRequested() || (plan_.frames && frame_ >= *plan_.frames);
    bool pictureNow = screenshotWanted_ || (last && !options_.screenshotFile.empty());
    // A picture shows the game, not the line about the previous picture.
    painter_.draw(scene, {.controls = showControls_,
                          .controlsHint = !showControls_ && secondsRun_ < kHintSeconds,
                          .notice = !pictureNow && secondsRun_ < noticeUntil_ ? notice_ : std::string{}});
    if (screenshotWanted_) {
      std::filesystem::path file = freshScreenshotPath(plan_.pictureDir, std::time(nullptr));
      std::string why;
      bool saved = saveFrame(file, &why);
      if (const std::string said = "cannot write the screenshot: "; why.rfind(said, 0) == 0)
        why.erase(0, said.size());
      tell(saved ? "Screenshot saved: " + file.string() : "Screenshot NOT saved: " + why);
      screenshotWanted_ = false;
    }
    // Read back before presenting: after it the back buffer's content is undefined.
    if (last && !options_.screenshotFile.empty()) pictureWritten = saveFrame(options_.screenshotFile);
    SDL_RenderPresent(window_.renderer());
    if (last) break;
    double real = limiter.endFrame();
    secondsRun_ += real;
    dt = static_cast<float>(real);
  }
  if (closed && !options_.screenshotFile.empty()) {
    // The last frame shown is gone with the present; the same state draws the same picture again.
    painter_.draw(scene);
    pictureWritten = saveFrame(options_.screenshotFile);
  }
  // The report shows the last frame as played; the game's quit hooks come after it.
  int exitCode = finishRun(session_, options_, plan_, frame_, recording() ? &recording_ : nullptr);
  if (!pictureWritten) exitCode = kFileNotWrittenExit;
  scene.quit();
  return exitCode;
}

// SDL falls back on drivers that open windows nobody can see when there is no display. Those count as no
// display, unless someone asked for one by name (the tests run the windowed loop on the dummy driver).
bool showsNothing(const char* driver) {
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return !asked || std::strcmp(asked, driver) != 0;
}

}  // namespace

std::optional<int> runWindowProgram(const ProgramOptions& options, const RunPlan& plan) {
  SdlSubsystems video(SDL_INIT_VIDEO);
  std::string error;
  std::optional<GameWindow> window;
  if (!video.ok())
    error = std::string("no display (") + SDL_GetError() + ")";
  else if (showsNothing(SDL_GetCurrentVideoDriver()))
    error = std::string("no display (SDL found only its ") + SDL_GetCurrentVideoDriver() + " driver)";
  else
    window = GameWindow::open(options.size.value_or(ScreenSize{}), &error);
  if (!window) {
    engine::logWarning(error + "; running a headless demo instead");
    return std::nullopt;
  }
  SdlSubsystems controllers(SDL_INIT_GAMECONTROLLER);
  if (!controllers.ok()) engine::logWarning(std::string("gamepads are not available: ") + SDL_GetError());
  WindowRun run(options, plan, *window);
  return run.run();
}

}  // namespace app
