// Frames of the zombie horde.
//
// horde: a frame of N zombies pushing at a player walled in on three sides.
//   ours: one Scene::tick of 0.02 s (one physics step) of a scene holding N zombies (a dynamic circle, the
//         Zombie behaviour) in rings around a static player, with three wall boxes (Wall behaviours that
//         never fall) round him, open to the south. Every frame each zombie faces the player and asks its
//         body to step towards him; the crowd presses on the walls, the player and itself, and every
//         touching contact is reported to the zombie, which paces a wall's wear or a bite.
//   Both worlds run without continuous collision, as the zombie stage does.
//   raw:  a b2World with the same bodies (circles, boxes, same mass, damping and fixed rotation) where, per
//         step, every zombie's velocity is set to reach its step towards the player (and restored after
//         the step, as ours does), its facing stored, then one Step, then the world's contact list walked
//         once: every touching contact between a zombie and a wall or the player does the same pacing.
//
// wave: a frame of the real zombie stage with a wave of N walkers on screen: the game's session, scene,
//   templates (sprites, health bars), stage controller, wave spawner, player and camera, the interface, and
//   the drawing model (RenderView) built from the scene as the app would before drawing. Reported with the
//   cost per zombie, which should stay flat as N grows, and the part of it Box2D's own steps took (its
//   profile's step time): a crowd of 1000 makes one big pile whose solving costs Box2D more per body.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/stage_frames.h"
#include "content/scenes/player_template.h"
#include "content/scenes/stage_layout.h"
#include "content/scenes/zombie_templates.h"
#include "content/session/game_session.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/zombie.h"
#include "game/hazards/wall.h"
#include "game/stage/stage_statics.h"

namespace {

using engine::Vec2;

constexpr float kStep = 0.02f;
constexpr float kZombieRadius = 0.36f;
// The soldier's own collider, as his template has it.
constexpr float kPlayerRadius = content::kPlayerRadius;
constexpr float kDamping = 6;
constexpr float kSpeed = 1.8f;
constexpr float kBiteRate = 1;
constexpr float kWallRate = 0.5f;
// Frames before timing, so the crowd has reached the walls and presses on them.
constexpr int kWarmUp = 250;
// The same for a wave coming over the north edge of the stage: those from its far ends need about twelve
// seconds to reach the yard, and a crowd of 1000 is still shoving its way into place until then. Timed
// before that, each N would be timed at another moment of its wave (and at a later one the more iterations
// the run takes); from here on the cost of a frame holds steady for every N.
constexpr int kWaveWarmUp = 800;

struct WallBox {
  Vec2 at, size;
};
constexpr WallBox kWalls[] = {{{0, 4}, {12, 1}}, {{-6, -1}, {1, 9}}, {{6, -1}, {1, 9}}};

// Rings of zombies around the player, 1.1 units apart along each ring.
Vec2 zombieAt(int i) {
  float radius = 9;
  int index = i;
  for (;;) {
    int onRing = static_cast<int>(2 * std::numbers::pi_v<float> * radius / 1.1f);
    if (index < onRing) {
      float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(index) / static_cast<float>(onRing);
      return {radius * std::cos(angle), radius * std::sin(angle)};
    }
    index -= onRing;
    radius += 1.1f;
  }
}

class Horde {
 public:
  explicit Horde(int zombies) {
    engine::PhysicsWorld& physics = scene_.system<engine::PhysicsWorld>();
    content::configureStageLayers(physics);
    // As the zombie stage has it.
    physics.setContinuousCollision(false);
    engine::Entity& player = scene_.create("Player");
    player.setTag("Player");
    player.setLayer(content::layers::kPlayer);
    player.add<engine::Body>().setType(engine::BodyType::Static);
    player.add<engine::CircleCollider>().setRadius(kPlayerRadius);
    scene_.commit(player);
    scene_.system<game::StageStatics>().Player = player.ref();
    for (const WallBox& w : kWalls) {
      engine::Entity& wall = scene_.create("Wall", w.at);
      wall.setLayer(content::layers::kWall);
      wall.add<engine::BoxCollider>().setSize(w.size);
      auto& pace = wall.add<game::Wall>();
      pace.WallHealth = 1 << 30;
      pace.damagerate = kWallRate;
      scene_.commit(wall);
    }
    for (int i = 0; i < zombies; ++i) {
      engine::Entity& e = scene_.create("Zombie", zombieAt(i));
      e.setTag("Enemy");
      e.setLayer(content::layers::kEnemy);
      auto& body = e.add<engine::Body>();
      body.setType(engine::BodyType::Dynamic);
      body.setFixedRotation(true);
      body.setMass(1);
      body.setLinearDamping(kDamping);
      e.add<engine::CircleCollider>().setRadius(kZombieRadius);
      // The turning look, as the zombie template has it (without its sprite: nothing is drawn here).
      engine::Entity& look = scene_.create("Body", e.transform().position(), 0, e.ref());
      auto& z = e.add<game::Zombie>();
      z.Look = look.ref();
      z.Health = 1 << 30;
      z.MoveSpeed = kSpeed;
      z.givedamgerate = kBiteRate;
      z.givedamage = 0;
      scene_.commit(e);
    }
    for (int i = 0; i < kWarmUp; ++i) frame();
  }
  void frame() { scene_.tick(kStep); }

 private:
  engine::Scene scene_;
};

void BM_Horde_ours(benchmark::State& state) {
  Horde horde(static_cast<int>(state.range(0)));
  for (auto _ : state) horde.frame();
  state.counters["us_per_zombie"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

class RawHorde {
 public:
  explicit RawHorde(int zombies) : world_(b2Vec2(0, 0)) {
    world_.SetContinuousPhysics(false);
    b2BodyDef playerDef;
    playerDef.userData.pointer = kPlayerTag;
    b2Body* player = world_.CreateBody(&playerDef);
    b2CircleShape playerShape;
    playerShape.m_radius = kPlayerRadius;
    player->CreateFixture(&playerShape, 1);
    for (size_t w = 0; w < std::size(kWalls); ++w) {
      b2BodyDef def;
      def.position.Set(kWalls[w].at.x, kWalls[w].at.y);
      def.userData.pointer = kWallTag + w;
      b2PolygonShape box;
      box.SetAsBox(kWalls[w].size.x / 2, kWalls[w].size.y / 2);
      world_.CreateBody(&def)->CreateFixture(&box, 1);
    }
    nextWallTick_.assign(std::size(kWalls), 0);
    for (int i = 0; i < zombies; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.linearDamping = kDamping;
      def.position.Set(zombieAt(i).x, zombieAt(i).y);
      def.userData.pointer = static_cast<uintptr_t>(i);
      b2Body* body = world_.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kZombieRadius;
      body->CreateFixture(&circle, 1);
      b2MassData mass;
      body->GetMassData(&mass);
      mass.mass = 1;
      body->SetMassData(&mass);
      zombies_.push_back(body);
    }
    facing_.assign(zombies_.size(), 0);
    before_.assign(zombies_.size(), b2Vec2_zero);
    nextBite_.assign(zombies_.size(), 0);
    for (int i = 0; i < kWarmUp; ++i) frame();
  }

  void frame() {
    const float boost = 1 + kStep * kDamping;
    for (size_t i = 0; i < zombies_.size(); ++i) {
      b2Body* z = zombies_[i];
      b2Vec2 towards = -z->GetPosition();
      towards.Normalize();
      facing_[i] = std::atan2(towards.y, towards.x) * 180.0f / std::numbers::pi_v<float> - 90;
      before_[i] = z->GetLinearVelocity();
      z->SetLinearVelocity((kSpeed * boost) * towards);
    }
    world_.Step(kStep, 8, 3);
    for (size_t i = 0; i < zombies_.size(); ++i) zombies_[i]->SetLinearVelocity(before_[i]);
    clock_ += kStep;
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching()) continue;
      uintptr_t a = c->GetFixtureA()->GetBody()->GetUserData().pointer;
      uintptr_t b = c->GetFixtureB()->GetBody()->GetUserData().pointer;
      touch(a, b);
      touch(b, a);
    }
  }

 private:
  static constexpr uintptr_t kPlayerTag = 1u << 30;
  static constexpr uintptr_t kWallTag = kPlayerTag + 1;

  void touch(uintptr_t zombie, uintptr_t other) {
    if (zombie >= zombies_.size()) return;
    if (other >= kWallTag) {
      float& next = nextWallTick_[other - kWallTag];
      if (clock_ > next) next = clock_ + kWallRate;
    } else if (other == kPlayerTag && clock_ > nextBite_[zombie]) {
      nextBite_[zombie] = clock_ + kBiteRate;
    }
  }

  b2World world_;
  std::vector<b2Body*> zombies_;  // owned by the world
  std::vector<float> facing_;
  std::vector<b2Vec2> before_;
  std::vector<float> nextBite_;
  std::vector<float> nextWallTick_;
  float clock_ = 0;
};

void BM_Horde_raw(benchmark::State& state) {
  RawHorde horde(static_cast<int>(state.range(0)));
  for (auto _ : state) horde.frame();
}

// ---------------------------------------------------------------------------------------------------------
// wave

class WaveFrame {
 public:
  explicit WaveFrame(int zombies) : session_(bench::heldYard(zombies)) {
    for (int i = 0; i < kWaveWarmUp; ++i) frame();
    alive_ = static_cast<int>(session_->scene().findAll<game::Zombie>().size());
  }
  void frame() {
    engine::Scene& scene = session_->scene();
    bench::drawnFrame(scene);
    // Box2D times each of its steps; a frame takes one step or none (a frame is shorter than a step).
    const int steps = scene.clock().stepsThisFrame();
    if (steps > 0)
      box2dSeconds_ +=
          steps * engine::physics_detail::box2dWorld(scene.system<engine::PhysicsWorld>()).GetProfile().step /
          1000.0;
  }
  int alive() const { return alive_; }
  double box2dSeconds() const { return box2dSeconds_; }

 private:
  std::unique_ptr<content::GameSession> session_;
  int alive_ = 0;
  double box2dSeconds_ = 0;
};

void BM_Wave_ours(benchmark::State& state) {
  WaveFrame wave(static_cast<int>(state.range(0)));
  const double box2dBefore = wave.box2dSeconds();
  for (auto _ : state) wave.frame();
  const double zombieFrames = static_cast<double>(state.iterations()) * static_cast<double>(wave.alive());
  state.counters["zombies"] = wave.alive();
  state.counters["us_per_zombie"] = benchmark::Counter(
      zombieFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  // Of that, what Box2D's own steps took (by its profile): the rest is the game's and the engine's.
  state.counters["box2d_us_per_zombie"] = (wave.box2dSeconds() - box2dBefore) * 1e6 / zombieFrames;
}

}  // namespace

BENCHMARK(BM_Horde_ours)->Name("Horde/ours")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Horde_raw)->Name("Horde/raw")->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Wave_ours)->Name("Wave/ours")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
