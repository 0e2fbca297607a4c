// A whole frame of a real zombie wave, beside raw Box2D doing the physics of the same frames.
//
// zombie_wave: ten seconds of the zombie stage with a wave of N zombies coming over the north edge at once,
//   the zombie bot defending the yard: it takes its class, kites, shoots, throws grenades into the crowd and
//   picks up what falls. The yard is as authored (mines, oil tanks, barricades that wear down, spikes), so
//   zombies fall, coins fly and blasts go off; only the soldier is made to last the window, so that the
//   frames stay the stage's and not its death screen.
//   The lead-in (untimed): a fresh GameSession with seed 1 plays until the wave has reached the yard. The
//   ten seconds after it are recorded once and played on both sides as stage_frames.h describes: ours is
//   the whole stage frame (zombies, soldier, bullets, grenades, mines, tanks, coins, waves, camera,
//   interface, mixer) without drawing and without the bot; raw is the same bodies, pushes, steps, queries
//   and ray casts in a bare Box2D world.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/stage_frames.h"
#include "content/bot/zombie_bot.h"
#include "content/scenes/scene_list.h"
#include "content/session/game_session.h"
#include "engine/core/scene.h"
#include "game/enemies/wave_spawner.h"
#include "game/enemies/zombie_census.h"
#include "game/hazards/blast.h"
#include "game/player/player_movement.h"

namespace {

// The class choice (a second of play, then the pause), then about four seconds of the wave coming in.
constexpr int kLeadIn = 330;
constexpr int kWindow = 600;

using Played = bench::Played<content::bot::ZombieBot>;

std::unique_ptr<Played> playLeadIn(int zombies) {
  content::SessionOptions options;
  options.seed = 1;
  options.sounds = bench::sharedSounds();
  auto played = std::make_unique<Played>();
  played->session = std::make_unique<content::GameSession>(options);
  played->session->start(content::kZombieScene);
  engine::Scene& scene = played->session->scene();
  bool waveSet = false;
  for (int frame = 0; frame < kLeadIn; ++frame) {
    played->bot.play(scene, scene.input());
    scene.tick(bench::kFrame);
    // Once the stage has started its spawner: the first wave is all of them, at once.
    if (auto* waves = scene.findFirst<game::WaveSpawner>(); waves && !waveSet) {
      waves->SpawnCount = zombies;
      waves->CooldownTime = 0;
      waveSet = true;
    }
    if (auto* soldier = scene.findFirst<game::PlayerMovement>()) soldier->Health = 1 << 30;
  }
  return played;
}

struct Probe {
  bench::WindowRecord record;
  int zombiesAtStart = 0, zombiesAtEnd = 0, killed = 0, explosions = 0;
};

const Probe& probe(int zombies) {
  static std::map<int, Probe> probes;
  auto [at, added] = probes.try_emplace(zombies);
  if (!added) return at->second;
  Probe& p = at->second;
  auto played = playLeadIn(zombies);
  engine::Scene& scene = played->session->scene();
  const auto& census = scene.system<game::ZombieCensus>();
  const auto& blasts = scene.system<game::BlastTally>();
  p.zombiesAtStart = census.alive;
  const int killedBefore = census.killed, blastsBefore = blasts.explosions;
  p.record = bench::recordWindow(*played, kWindow);
  p.zombiesAtEnd = census.alive;
  p.killed = census.killed - killedBefore;
  p.explosions = blasts.explosions - blastsBefore;
  return p;
}

void setCounters(benchmark::State& state, const Probe& p) {
  state.counters["zombies_start"] = p.zombiesAtStart;
  state.counters["zombies_end"] = p.zombiesAtEnd;
  state.counters["killed"] = p.killed;
  state.counters["explosions"] = p.explosions;
}

void BM_ZombieWave_ours(benchmark::State& state) {
  const int zombies = static_cast<int>(state.range(0));
  const Probe& p = probe(zombies);
  bench::playOurs(state, p.record, [zombies] { return playLeadIn(zombies); });
  setCounters(state, p);
}

void BM_ZombieWave_raw(benchmark::State& state) {
  const Probe& p = probe(static_cast<int>(state.range(0)));
  bench::playRaw(state, p.record);
  setCounters(state, p);
}

}  // namespace

BENCHMARK(BM_ZombieWave_ours)->Name("zombie_wave/ours")->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZombieWave_raw)->Name("zombie_wave/raw")->Arg(300)->Unit(benchmark::kMillisecond);
