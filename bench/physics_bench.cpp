// A frame of the engine with N bodies bouncing in a walled box, against the same bodies in a bare b2World.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "bench/short_runs.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr float kHalf = 20;
constexpr float kStep = 0.02f;

// Balls fill rows of 38 from the lower left, 1 apart across and 1.2 up; ball 40 is column 2 of row
// 1, at (-17, -17.8). Both spacings exceed the 0.8 diameter, so no two balls start overlapping.
engine::Vec2 startOf(int i) { return {-kHalf + 1 + (i % 38), -kHalf + 1 + (i / 38) * 1.2f}; }
// Derived from the index alone, so both sides launch identical balls: x runs from -5 to 5 and y
// from -6 to 6, and ball 1 gets (-1, -5).
engine::Vec2 velocityOf(int i) { return {((i * 37) % 11) - 5.0f, ((i * 53) % 13) - 6.0f}; }

void buildEngineBox(engine::Scene& scene, int bodies) {
  const engine::Vec2 walls[4][2] = {{{0, kHalf}, {2 * kHalf, 1}},
                                    {{0, -kHalf}, {2 * kHalf, 1}},
                                    {{kHalf, 0}, {1, 2 * kHalf}},
                                    {{-kHalf, 0}, {1, 2 * kHalf}}};
  for (const auto& w : walls) scene.create("Wall", w[0]).add<engine::BoxCollider>().setSize(w[1]);
  for (int i = 0; i < bodies; ++i) {
    engine::Entity& e = scene.create("Ball", startOf(i));
    auto& body = e.add<engine::Body>();
    body.setType(engine::BodyType::Dynamic);
    auto& c = e.add<engine::CircleCollider>();
    c.setRadius(0.4f);
    c.setRestitution(1);
    c.setFriction(0);
    scene.commit(e);
    body.setVelocity(velocityOf(i));
  }
  // A zero-length frame runs here, before the timing loop, so its cost stays out of the
  // measurement.
  scene.tick(0);
}

void BM_PhysicsFrame_ours(benchmark::State& state) {
  engine::Scene scene;
  buildEngineBox(scene, static_cast<int>(state.range(0)));
  // The scene carries over between iterations, so a run of 300 frames covers 6 simulated seconds
  // from the same start.
  for (auto _ : state) scene.tick(kStep);
}

void BM_PhysicsFrame_raw(benchmark::State& state) {
  b2World world(b2Vec2(0, 0));
  // Centre, then half extents as SetAsBox expects: the 40 by 1 wall of the engine side becomes 20
  // by 0.5 here.
  const float walls[4][4] = {
      {0, kHalf, kHalf, 0.5f}, {0, -kHalf, kHalf, 0.5f}, {kHalf, 0, 0.5f, kHalf}, {-kHalf, 0, 0.5f, kHalf}};
  for (const auto& w : walls) {
    b2BodyDef def;
    def.position.Set(w[0], w[1]);
    b2PolygonShape box;
    box.SetAsBox(w[2], w[3]);
    world.CreateBody(&def)->CreateFixture(&box, 0);
  }
  for (int i = 0; i < state.range(0); ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    engine::Vec2 p = startOf(i), v = velocityOf(i);
    def.position.Set(p.x, p.y);
    def.linearVelocity.Set(v.x, v.y);
    b2CircleShape circle;
    circle.m_radius = 0.4f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    // Box2D takes the larger restitution of a touching pair, so balls bounce off walls left at the
    // default 0.
    fixture.restitution = 1;
    fixture.friction = 0;
    world.CreateBody(&def)->CreateFixture(&fixture);
  }
  for (auto _ : state) world.Step(kStep, 8, 3);
}

}  // namespace

// A frame of 200 bodies costs about a tenth of a millisecond, one of 800 about half of one.
constexpr int kFramesPerRun = 300;
// The empty label leaves names such as PhysicsFrame/ours/200; each argument reaches the cases as
// state.range(0), the number of balls.
[[maybe_unused]] const bool kRegistered = bench::pairInShortRuns(
    "PhysicsFrame", "", BM_PhysicsFrame_ours, BM_PhysicsFrame_raw, kFramesPerRun, {200, 800});
