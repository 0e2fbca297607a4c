// A whole frame of a real defusal stage, beside raw Box2D doing the physics of the same frames.
//
// defusal_frame: ten seconds of play on a grown third stage (15 rooms), the bot fighting its way through.
//   A fresh GameSession with "Stage" 2 and seed 1 plays three seconds with the bot (growth, the count) as
//   the lead-in; the ten seconds after it are recorded once and played on both sides as stage_frames.h
//   describes: ours is the whole stage frame (soldier, guards, bullets, doors, pickups, camera, interface,
//   mixer) without drawing and without the bot; raw is the same bodies, steps and queries in a bare world.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/stage_frames.h"
#include "content/bot/stage_bot.h"
#include "content/scenes/scene_list.h"
#include "content/session/game_session.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"

namespace {

// Stored stage 2 is the third stage: 5 * 2 + 5 rooms.
constexpr int32_t kStoredStage = 2;
constexpr int kLeadIn = 180;
constexpr int kWindow = 600;

using Played = bench::Played<content::bot::StageBot>;

std::unique_ptr<Played> playLeadIn() {
  content::SessionOptions options;
  options.seed = 1;
  options.sounds = bench::sharedSounds();
  auto played = std::make_unique<Played>();
  played->session = std::make_unique<content::GameSession>(options);
  played->session->preferences().setInt("Stage", kStoredStage);
  played->session->start(content::kDefusalScene);
  engine::Scene& scene = played->session->scene();
  for (int frame = 0; frame < kLeadIn; ++frame) {
    played->bot.play(scene, scene.input());
    scene.tick(bench::kFrame);
  }
  return played;
}

const bench::WindowRecord& probeWindow() {
  static const bench::WindowRecord record = [] {
    auto played = playLeadIn();
    return bench::recordWindow(*played, kWindow);
  }();
  return record;
}

void BM_DefusalFrame_ours(benchmark::State& state) { bench::playOurs(state, probeWindow(), playLeadIn); }

void BM_DefusalFrame_raw(benchmark::State& state) { bench::playRaw(state, probeWindow()); }

}  // namespace

BENCHMARK(BM_DefusalFrame_ours)->Name("defusal_frame/ours/stage_3")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefusalFrame_raw)->Name("defusal_frame/raw/stage_3")->Unit(benchmark::kMillisecond);
