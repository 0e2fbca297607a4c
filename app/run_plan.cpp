#include "app/run_plan.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>

#include "content/catalog/store_table.h"
#include "content/scenes/scene_list.h"
#include "content/session/game_session.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/persist/atomic_file.h"
#include "engine/persist/data_dir.h"
#include "engine/persist/preferences.h"
#include "engine/runtime/frame_times.h"
#include "engine/runtime/report.h"
#include "engine/runtime/scene_loader.h"
#include "game/store/save_codec.h"
#include "game/store/save_file.h"

namespace app {

RunPlan combinePlan(const ProgramOptions& options, std::optional<engine::InputRecording> replay,
                    std::filesystem::path dataDir, uint64_t windowSeed) {
  RunPlan plan;
  plan.dataDir = dataDir;
  plan.pictureDir = std::move(dataDir);
  // A player who starts the game again meets other rooms and another horde; a headless run, which the
  // tests and benches compare, keeps the fixed seed. The recording and the report keep the one played.
  if (!options.headless) plan.seed = windowSeed;
  if (replay) {
    plan.seed = replay->seed;
    plan.scene = replay->scene;
    plan.frames = static_cast<int>(replay->frames.size());
    plan.frameTime = replay->frameTime;
  }
  if (options.seed) plan.seed = *options.seed;
  if (options.scene) plan.scene = *options.scene;
  if (options.frames) plan.frames = *options.frames;
  if (!plan.frames && options.headless) plan.frames = kDefaultHeadlessFrames;
  plan.replay = std::move(replay);
  return plan;
}

std::optional<RunPlan> planRun(const ProgramOptions& options, std::string* error) {
  std::optional<engine::InputRecording> replay;
  if (!options.replayFile.empty()) {
    std::string why;
    replay = engine::loadRecording(options.replayFile, &why);
    if (replay && !content::findSceneName(replay->scene)) {
      why = "scene: " + unknownSceneMessage(replay->scene);
      replay.reset();
    }
    // The save it carries is checked as the game checks its own file, before anything runs.
    std::string saveProblem;
    if (replay && replay->save && !game::decodeSaveText(*replay->save, nullptr, &saveProblem)) {
      why = "save: " + saveProblem;
      replay.reset();
    }
    if (!replay) {
      if (error) *error = "cannot replay " + options.replayFile.string() + ": " + why;
      return std::nullopt;
    }
  }
  std::filesystem::path dataDir = engine::resolveDataDir(options.dataDir, engine::processEnv());
  std::string folderError;
  // The game goes on without its folder; preferences then say once that they cannot be saved.
  if (!engine::ensureDir(dataDir, &folderError)) engine::logWarning(folderError);
  std::shared_ptr<engine::ScratchFolder> scratch;
  if (replay && !options.dataDir) {
    // The same recording plays the same game on any machine, and never spends the player's coins.
    std::string why;
    scratch = std::make_shared<engine::ScratchFolder>("replay", &why);
    // The recorded save goes there too; without one the replay starts from the starting kit, as it did.
    if (scratch->path().empty() ||
        !engine::writeFileAtomically(scratch->path() / "preferences",
                                     engine::encodePreferences(replay->stored), &why) ||
        (replay->save &&
         !engine::writeFileAtomically(game::saveFilePath(scratch->path(), content::kStoreVersion),
                                      game::encodeSaveFile(*replay->save), &why))) {
      if (error) *error = "cannot replay " + options.replayFile.string() + ": " + why;
      return std::nullopt;
    }
  }
  RunPlan plan = combinePlan(options, std::move(replay), std::move(dataDir), freshSeed());
  if (scratch) plan.dataDir = scratch->path();
  plan.scratch = std::move(scratch);
  return plan;
}

uint64_t freshSeed() {
  // The device's randomness, and the clock and a count in case a platform gives the same numbers each
  // run; mixed so that neighbouring clock readings give unrelated seeds.
  static std::atomic<uint64_t> calls{0};
  std::random_device device;
  uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  seed ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) +
          0x9e3779b97f4a7c15ULL * ++calls;
  seed ^= seed >> 30;
  seed *= 0xbf58476d1ce4e5b9ULL;
  seed ^= seed >> 27;
  seed *= 0x94d049bb133111ebULL;
  return seed ^ (seed >> 31);
}

engine::InputRecording startRecording(const content::GameSession& session, const RunPlan& plan, int scene) {
  engine::InputRecording recording{.seed = plan.seed,
                                   .scene = scene,
                                   .frameTime = plan.frameTime,
                                   .stored = session.storedAtStart(),
                                   .save = session.saveAtStart()};
  if (plan.replay && plan.replay->stored != recording.stored)
    engine::logWarning("this replay starts from the stored values in " + plan.dataDir.string() +
                       ", not the recording's: its game may go another way");
  if (plan.replay && plan.replay->save != recording.save)
    engine::logWarning("this replay starts from the save file in " + plan.dataDir.string() +
                       ", not the recording's: it may wear and carry another kit");
  return recording;
}

int finishRun(content::GameSession& session, const ProgramOptions& options, const RunPlan& plan,
              int framesRun, const engine::InputRecording* recording, const engine::FrameTimes* times,
              const engine::FrameTimes* cpuTimes) {
  int exitCode = 0;
  if (recording && !options.recordFile.empty()) {
    std::string error;
    if (!engine::saveRecording(*recording, options.recordFile, &error, options.writeFaults)) {
      engine::logError("cannot save the recording: " + error);
      exitCode = kFileNotWrittenExit;
    }
  }
  engine::Scene& scene = session.scene();
  int sceneIndex = session.loader().currentIndex();
  nlohmann::ordered_json report = session.report().build(scene, sceneIndex, framesRun, plan.seed);
  if (times && times->count() > 0)
    report["frameMicros"] = {
        {"median", times->median()}, {"p99", times->percentile(0.99)}, {"max", times->max()}};
  // The same frames in processor time: on a shared machine the wall-clock maximum is often another
  // program's turn on the processor, this one is the frame's own work.
  if (cpuTimes && cpuTimes->count() > 0)
    report["frameCpuMicros"] = {
        {"median", cpuTimes->median()}, {"p99", cpuTimes->percentile(0.99)}, {"max", cpuTimes->max()}};
  bool reportWritten = false;
  if (!options.reportFile.empty()) {
    std::string error;
    reportWritten = true;
    if (!engine::writeNamedFile(options.reportFile, report.dump(2) + "\n", &error, options.writeFaults)) {
      engine::logError("cannot write the report: " + error);
      exitCode = kFileNotWrittenExit;
      reportWritten = false;
    }
  }
  std::printf("hardpoint: scene %d, %d frames, %.2f s of game time, seed %llu, state %s%s%s\n", sceneIndex,
              framesRun, scene.clock().gameTime(), static_cast<unsigned long long>(plan.seed),
              report["stateHash"].get<std::string>().c_str(), reportWritten ? ", report in " : "",
              reportWritten ? options.reportFile.c_str() : "");
  std::fflush(stdout);
  return exitCode;
}

}  // namespace app
