// A whole frame of a real defusal stage, beside raw Box2D doing the physics of the same frames.
//
// defusal_frame: ten seconds of play on a grown third stage (15 rooms), the bot fighting its way through.
//   probe: once, a fresh GameSession with "Stage" 2 and seed 1 plays three seconds with the bot (growth,
//          the count), then ten seconds more while everything is written down frame by frame: the input the
//          bot gave, the physics steps taken, every collider that joined or left the world, where each moving
//          one stood after the frame, and every query the game asked (rays, circles, boxes, points).
//   ours:  a fresh session per iteration plays the same three seconds with the bot (untimed), then the
//          timed part runs the ten seconds from the recorded input: the whole stage frame (soldier, guards,
//          bullets, doors, pickups, camera, interface, mixer) without drawing and without the bot.
//   raw:   a fresh b2World per iteration holds every collider that stood at the window's start (untimed);
//          then, frame by frame, each moving body is pushed to where ours had it by the end of the frame
//          (its velocity set to get there in the frame's steps), the world is stepped as often as ours, its
//          touching contacts are walked once a step, the frame's queries are asked with the same layer masks
//          and trigger rules, and bodies are made and destroyed in the frames ours made and destroyed them.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "bench/world_replay.h"
#include "content/bot/stage_bot.h"
#include "content/scenes/scene_list.h"
#include "content/session/game_session.h"
#include "content/session/sound_bank.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "engine/physics/physics_world.h"

namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
// Stored stage 2 is the third stage: 5 * 2 + 5 rooms.
constexpr int32_t kStoredStage = 2;
constexpr int kLeadIn = 180;
constexpr int kWindow = 600;

std::shared_ptr<const content::SoundBank> sharedSounds() {
  static const std::shared_ptr<const content::SoundBank> bank = content::makeSoundBank();
  return bank;
}

// A stage played by the bot up to the window.
struct Played {
  std::unique_ptr<content::GameSession> session;
  content::bot::StageBot bot;
};

std::unique_ptr<Played> playLeadIn() {
  content::SessionOptions options;
  options.seed = 1;
  options.sounds = sharedSounds();
  auto played = std::make_unique<Played>();
  played->session = std::make_unique<content::GameSession>(options);
  played->session->preferences().setInt("Stage", kStoredStage);
  played->session->start(content::kDefusalScene);
  engine::Scene& scene = played->session->scene();
  for (int frame = 0; frame < kLeadIn; ++frame) {
    played->bot.play(scene, scene.input());
    scene.tick(kFrame);
  }
  return played;
}

struct FrameRecord {
  std::vector<engine::QueryAsked> queries;
  std::vector<bench::Placement> placements;
  engine::InputState input;
  int steps = 0;
};

struct WindowRecord {
  std::vector<bench::RecordedShape> shapes;
  std::vector<FrameRecord> frames;
  uint64_t endHash = 0;
  size_t queries() const {
    size_t n = 0;
    for (const FrameRecord& f : frames) n += f.queries.size();
    return n;
  }
  int bornInWindow() const {
    return static_cast<int>(
        std::count_if(shapes.begin(), shapes.end(), [](const auto& s) { return s.born >= 0; }));
  }
};

const WindowRecord& probeWindow() {
  static const WindowRecord record = [] {
    WindowRecord r;
    auto played = playLeadIn();
    engine::Scene& scene = played->session->scene();
    bench::ColliderRecorder recorder(r.shapes);
    recorder.note(scene, -1);
    engine::PhysicsWorld& physics = scene.system<engine::PhysicsWorld>();
    for (int frame = 0; frame < kWindow; ++frame) {
      FrameRecord& f = r.frames.emplace_back();
      physics.setQueryWatcher([&f](const engine::QueryAsked& q) { f.queries.push_back(q); });
      played->bot.play(scene, scene.input());
      f.input = scene.input();
      scene.tick(kFrame);
      physics.setQueryWatcher({});
      f.steps = scene.clock().stepsThisFrame();
      recorder.note(scene, frame, &f.placements);
    }
    r.endHash = scene.stateHash();
    return r;
  }();
  return record;
}

void BM_DefusalFrame_ours(benchmark::State& state) {
  const WindowRecord& record = probeWindow();
  std::unique_ptr<Played> played;
  uint64_t hash = 0;
  for (auto _ : state) {
    state.PauseTiming();
    played.reset();
    played = playLeadIn();
    engine::Scene& scene = played->session->scene();
    state.ResumeTiming();
    for (const FrameRecord& f : record.frames) {
      scene.input() = f.input;
      scene.tick(kFrame);
    }
    state.PauseTiming();
    hash = scene.stateHash();
    state.ResumeTiming();
  }
  if (hash != record.endHash) state.SkipWithError("a timed run played another game than the probe");
  state.counters["frames"] = kWindow;
  state.counters["colliders"] = static_cast<double>(record.shapes.size());
  state.counters["queries"] = static_cast<double>(record.queries());
}

// The layer and trigger rules our queries apply, on a fixture of the bare world.
bool counts(const b2Fixture& fixture, const engine::QueryAsked& q) {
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
  int hits = 0;
  bool ReportFixture(b2Fixture* fixture) override {
    if (!counts(*fixture, *query)) return true;
    const b2Transform& at = fixture->GetBody()->GetTransform();
    bool overlaps =
        probe ? b2TestOverlap(probe, 0, fixture->GetShape(), 0, b2Transform(b2Vec2_zero, b2Rot(0)), at)
              : fixture->TestPoint(point);
    hits += overlaps ? 1 : 0;
    return true;
  }
};

int ask(b2World& world, const engine::QueryAsked& q) {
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
  if (q.kind == Kind::Circle) {
    if (!(q.extent > 0)) return 0;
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

void BM_DefusalFrame_raw(benchmark::State& state) {
  const WindowRecord& record = probeWindow();
  std::vector<std::pair<int, size_t>> departures;
  for (size_t i = 0; i < record.shapes.size(); ++i)
    if (record.shapes[i].gone >= 0) departures.emplace_back(record.shapes[i].gone, i);
  std::sort(departures.begin(), departures.end());
  int hits = 0, touching = 0;
  for (auto _ : state) {
    state.PauseTiming();
    hits = touching = 0;
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    std::vector<b2Body*> bodies(record.shapes.size(), nullptr);  // owned by the world
    size_t next = 0, nextDeparture = 0;
    auto arrive = [&](int frame) {
      for (; next < record.shapes.size() && record.shapes[next].born == frame; ++next)
        bodies[next] = bench::makeBody(*world, record.shapes[next]);
    };
    arrive(-1);
    state.ResumeTiming();
    for (int frame = 0; frame < kWindow; ++frame) {
      const FrameRecord& f = record.frames[static_cast<size_t>(frame)];
      if (f.steps > 0) {
        const float span = static_cast<float>(f.steps) * kStep;
        for (const bench::Placement& p : f.placements)
          if (b2Body* body = bodies[p.shape]) {
            const b2Vec2 goal(p.at.x, p.at.y);
            body->SetLinearVelocity((1 / span) * (goal - body->GetPosition()));
          }
      }
      for (int s = 0; s < f.steps; ++s) {
        world->Step(kStep, 8, 3);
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
  state.counters["frames"] = kWindow;
  state.counters["colliders"] = static_cast<double>(record.shapes.size());
  state.counters["queries"] = static_cast<double>(record.queries());
}

}  // namespace

BENCHMARK(BM_DefusalFrame_ours)->Name("defusal_frame/ours/stage_3")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefusalFrame_raw)->Name("defusal_frame/raw/stage_3")->Unit(benchmark::kMillisecond);
