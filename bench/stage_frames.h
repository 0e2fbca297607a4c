#pragma once

// What the stage benchmarks share: the game's sounds made once, the frame, the zombie yard held still for a
// steady crowd, and a window of real play written down once and played again on both sides:
//   record: the game played by its bot, frame by frame: the input the bot gave, the physics steps taken,
//           every collider that joined or left the world, where each moving one stood after the frame, and
//           every query the frame itself asked (rays, circles, boxes, points; not the bot's own looks).
//   ours:   a fresh session per iteration plays the lead-in with the bot (untimed), then the timed part runs
//           the window from the recorded input: the whole stage frame without drawing and without the bot.
//   raw:    a fresh b2World per iteration holds every collider that stood at the window's start (untimed);
//           then, frame by frame, each moving body is pushed to where ours had it by the end of the frame
//           (its velocity set to get there in the frame's steps), except a zombie, which is pushed as ours
//           pushes it: each step straight at the player's body at its own speed; the world is stepped as
//           often as ours, its
//           touching contacts are walked once a step, the frame's queries are asked with the same layer
//           masks and trigger rules, and bodies are made and destroyed in the frames ours made and
//           destroyed them.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bench/world_replay.h"
#include "content/scenes/scene_list.h"
#include "content/session/game_session.h"
#include "content/session/sound_bank.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_view.h"
#include "engine/ui/button.h"
#include "game/enemies/wave_spawner.h"
#include "game/enemies/zombie.h"
#include "game/hazards/land_mine.h"
#include "game/hazards/oil_tank.h"
#include "game/hazards/wall.h"
#include "game/player/player_movement.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kStep = 0.02f;

inline std::shared_ptr<const content::SoundBank> sharedSounds() {
  static const std::shared_ptr<const content::SoundBank> bank = content::makeSoundBank();
  return bank;
}

/// One frame as the app runs it before drawing: the tick, then the drawing model built from the scene.
inline void drawnFrame(engine::Scene& scene) {
  scene.tick(kFrame);
  engine::RenderView view(scene);
  benchmark::DoNotOptimize(view.drawOrder().size());
}

/// The zombie stage, its class chosen, held so that its crowd stays the same: nothing in the yard kills a
/// zombie and nothing kills the soldier. `zombies` come as one wave at once.
inline std::unique_ptr<content::GameSession> heldYard(int zombies) {
  content::SessionOptions options;
  options.sounds = sharedSounds();
  auto session = std::make_unique<content::GameSession>(options);
  session->start(content::kZombieScene);
  engine::Scene& scene = session->scene();
  for (int i = 0; i < 70; ++i) scene.tick(kFrame);
  if (engine::Entity* card = scene.findByName("RECON").get()) card->get<engine::Button>()->click();
  for (game::LandMine* mine : scene.findAll<game::LandMine>()) scene.destroy(mine->self());
  for (game::OilTank* tank : scene.findAll<game::OilTank>()) scene.destroy(tank->self());
  for (game::Wall* wall : scene.findAll<game::Wall>()) {
    wall->walltype = game::Wall::Walltype::Normal;
    wall->WallHealth = 1 << 30;
  }
  if (auto* player = scene.findFirst<game::PlayerMovement>()) player->Health = 1 << 30;
  if (auto* waves = scene.findFirst<game::WaveSpawner>()) {
    waves->SpawnCount = zombies;
    waves->CooldownTime = 0;
  }
  return session;
}

// ---------------------------------------------------------------------------------------------------------
// A recorded window of play

struct FrameRecord {
  std::vector<engine::QueryAsked> queries;
  std::vector<Placement> placements;
  engine::InputState input;
  int steps = 0;
};

/// A shape that chases the player as a zombie does: the raw side pushes it the same way, straight at the
/// player's body at its speed each step, rather than to where ours had it.
struct Chaser {
  size_t shape = 0;
  float speed = 0;
};

struct WindowRecord {
  std::vector<RecordedShape> shapes;
  std::vector<FrameRecord> frames;
  std::vector<Chaser> chasers;
  /// The player's shape, chased; none when the stage has no player.
  std::optional<size_t> chased;
  uint64_t endHash = 0;
  size_t queries() const {
    size_t n = 0;
    for (const FrameRecord& f : frames) n += f.queries.size();
    return n;
  }
};

/// A stage played by its bot up to the window. `Bot` fills in the input with play(scene, input).
template <class Bot>
struct Played {
  std::unique_ptr<content::GameSession> session;
  Bot bot;
};

/// Plays `frames` frames of `played` with its bot, writing everything down.
/// Finds the shapes of zombies and the player's as the recorder numbers them: it appends each collider the
/// first time it sees one in the world, in the scene's order, and so does this.
class ChaserFinder {
 public:
  void note(engine::Scene& scene, WindowRecord& r) {
    for (engine::Collider* collider : scene.findAll<engine::Collider>()) {
      if (!collider->isInWorld()) continue;
      const engine::SlotId id = engine::Ref<engine::Collider>(collider).id();
      if (!seen_.insert((static_cast<uint64_t>(id.index) << 32) | id.generation).second) continue;
      const engine::Entity& e = collider->entity();
      if (const auto* zombie = e.get<game::Zombie>(); zombie && !collider->isTrigger())
        r.chasers.push_back({count_, zombie->MoveSpeed});
      if (e.get<game::PlayerMovement>() && !collider->isTrigger()) r.chased = count_;
      ++count_;
    }
    // Numbered otherwise than the recorder: push nothing the zombies' way rather than the wrong shapes.
    if (count_ != r.shapes.size()) {
      r.chasers.clear();
      r.chased.reset();
    }
  }

 private:
  std::unordered_set<uint64_t> seen_;
  size_t count_ = 0;
};

template <class Bot>
WindowRecord recordWindow(Played<Bot>& played, int frames) {
  WindowRecord r;
  engine::Scene& scene = played.session->scene();
  ColliderRecorder recorder(r.shapes);
  ChaserFinder chasers;
  recorder.note(scene, -1);
  chasers.note(scene, r);
  engine::PhysicsWorld& physics = scene.system<engine::PhysicsWorld>();
  for (int frame = 0; frame < frames; ++frame) {
    FrameRecord& f = r.frames.emplace_back();
    played.bot.play(scene, scene.input());
    f.input = scene.input();
    // Only the frame's own queries: the timed runs play without the bot.
    physics.setQueryWatcher([&f](const engine::QueryAsked& q) { f.queries.push_back(q); });
    scene.tick(kFrame);
    physics.setQueryWatcher({});
    f.steps = scene.clock().stepsThisFrame();
    recorder.note(scene, frame, &f.placements);
    chasers.note(scene, r);
  }
  if (!r.chased) r.chasers.clear();
  r.endHash = scene.stateHash();
  return r;
}

inline void setCounters(benchmark::State& state, const WindowRecord& record) {
  state.counters["frames"] = static_cast<double>(record.frames.size());
  state.counters["colliders"] = static_cast<double>(record.shapes.size());
  state.counters["queries"] = static_cast<double>(record.queries());
  state.counters["chasers"] = static_cast<double>(record.chasers.size());
}

/// Ours: per iteration `leadIn()` (untimed) gives a fresh stage at the window's start, whose frames are then
/// played from the recorded input. A timed run that ends in another state than the recording is an error.
template <class LeadIn>
void playOurs(benchmark::State& state, const WindowRecord& record, LeadIn leadIn) {
  uint64_t hash = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto played = leadIn();
    engine::Scene& scene = played->session->scene();
    state.ResumeTiming();
    for (const FrameRecord& f : record.frames) {
      scene.input() = f.input;
      scene.tick(kFrame);
    }
    state.PauseTiming();
    hash = scene.stateHash();
    played.reset();
    state.ResumeTiming();
  }
  if (hash != record.endHash) state.SkipWithError("a timed run played another game than the recording");
  setCounters(state, record);
}

// The layer and trigger rules our queries apply, on a fixture of the bare world.
inline bool counts(const b2Fixture& fixture, const engine::QueryAsked& q) {
  if (!(fixture.GetFilterData().categoryBits & q.mask.bits)) return false;
  return q.includeTriggers || !fixture.IsSensor();
}

struct RawRay : b2RayCastCallback {
  const engine::QueryAsked* query = nullptr;
  bool all = false;
  int hits = 0;
  float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
    if (!counts(*fixture, *query)) return -1;
    ++hits;
    return all ? 1 : fraction;
  }
};

struct RawOverlap : b2QueryCallback {
  const engine::QueryAsked* query = nullptr;
  const b2Shape* probe = nullptr;  // null: a point
  b2Vec2 point{};
  bool anyWill = false;  // the first hit ends the search
  int hits = 0;
  bool ReportFixture(b2Fixture* fixture) override {
    if (!counts(*fixture, *query)) return true;
    const b2Transform& at = fixture->GetBody()->GetTransform();
    bool overlaps =
        probe ? b2TestOverlap(probe, 0, fixture->GetShape(), 0, b2Transform(b2Vec2_zero, b2Rot(0)), at)
              : fixture->TestPoint(point);
    hits += overlaps ? 1 : 0;
    return !(anyWill && overlaps);
  }
};

/// One recorded query asked of the bare world: how many colliders it found.
inline int ask(b2World& world, const engine::QueryAsked& q) {
  using Kind = engine::QueryAsked::Kind;
  const b2Vec2 at(q.at.x, q.at.y);
  if (q.kind == Kind::Ray || q.kind == Kind::RayAll) {
    b2Vec2 along(q.along.x, q.along.y);
    if (along.Normalize() == 0 || !(q.extent > 0)) return 0;
    RawRay ray;
    ray.query = &q;
    ray.all = q.kind == Kind::RayAll;
    world.RayCast(&ray, at, at + q.extent * along);
    return ray.hits;
  }
  RawOverlap overlap;
  overlap.query = &q;
  b2CircleShape circle;
  b2PolygonShape box;
  b2AABB area;
  if (q.kind == Kind::Circle || q.kind == Kind::AnyCircle) {
    if (!(q.extent > 0)) return 0;
    overlap.anyWill = q.kind == Kind::AnyCircle;
    circle.m_p = at;
    circle.m_radius = q.extent;
    overlap.probe = &circle;
  } else if (q.kind == Kind::Box) {
    if (!(q.along.x > 0) || !(q.along.y > 0)) return 0;
    box.SetAsBox(q.along.x / 2, q.along.y / 2, at, q.extent * b2_pi / 180);
    overlap.probe = &box;
  } else {
    overlap.point = at;
    area.lowerBound = area.upperBound = at;
  }
  if (overlap.probe) overlap.probe->ComputeAABB(&area, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
  world.QueryAABB(&overlap, area);
  return overlap.hits;
}

/// Raw: the recorded window's physics in a bare Box2D world, once per iteration.
inline void playRaw(benchmark::State& state, const WindowRecord& record) {
  std::vector<std::pair<int, size_t>> departures;
  for (size_t i = 0; i < record.shapes.size(); ++i)
    if (record.shapes[i].gone >= 0) departures.emplace_back(record.shapes[i].gone, i);
  std::sort(departures.begin(), departures.end());
  const int window = static_cast<int>(record.frames.size());
  std::vector<bool> chases(record.shapes.size(), false);
  for (const Chaser& c : record.chasers) chases[c.shape] = true;
  std::vector<b2Vec2> before(record.chasers.size());
  int hits = 0, touching = 0;
  for (auto _ : state) {
    state.PauseTiming();
    hits = touching = 0;
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    std::vector<b2Body*> bodies(record.shapes.size(), nullptr);  // owned by the world
    size_t next = 0, nextDeparture = 0;
    auto arrive = [&](int frame) {
      for (; next < record.shapes.size() && record.shapes[next].born == frame; ++next)
        bodies[next] = makeBody(*world, record.shapes[next]);
    };
    arrive(-1);
    state.ResumeTiming();
    for (int frame = 0; frame < window; ++frame) {
      const FrameRecord& f = record.frames[static_cast<size_t>(frame)];
      if (f.steps > 0) {
        const float span = static_cast<float>(f.steps) * kStep;
        for (const Placement& p : f.placements)
          if (b2Body* body = bodies[p.shape]; body && !chases[p.shape]) {
            const b2Vec2 goal(p.at.x, p.at.y);
            body->SetLinearVelocity((1 / span) * (goal - body->GetPosition()));
          }
      }
      for (int s = 0; s < f.steps; ++s) {
        // Each zombie asks for a step straight at the player, as much more as its damping will take off,
        // and keeps its own velocity after the step, as our bodies' moves do.
        const b2Body* player = record.chased ? bodies[*record.chased] : nullptr;
        for (size_t i = 0; i < record.chasers.size() && player; ++i)
          if (b2Body* z = bodies[record.chasers[i].shape]) {
            b2Vec2 towards = player->GetPosition() - z->GetPosition();
            towards.Normalize();
            before[i] = z->GetLinearVelocity();
            z->SetLinearVelocity((record.chasers[i].speed * (1 + kStep * z->GetLinearDamping())) * towards);
          }
        world->Step(kStep, 8, 3);
        for (size_t i = 0; i < record.chasers.size() && player; ++i)
          if (b2Body* z = bodies[record.chasers[i].shape]) z->SetLinearVelocity(before[i]);
        for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
      }
      for (const engine::QueryAsked& q : f.queries) hits += ask(*world, q);
      for (; nextDeparture < departures.size() && departures[nextDeparture].first == frame; ++nextDeparture) {
        world->DestroyBody(bodies[departures[nextDeparture].second]);
        bodies[departures[nextDeparture].second] = nullptr;
      }
      arrive(frame);
    }
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(hits + touching);
  setCounters(state, record);
}

}  // namespace bench
