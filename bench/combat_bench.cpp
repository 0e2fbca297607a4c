// A frame of a fire fight: 200 player bullets in flight through a field of 100 training dummies, built from
// the game's own templates, against raw Box2D doing the same work: sensor bullets and static targets with
// the stage's layer bits (bullets pass through one another), a bullet gone once it hits or once its three
// seconds of flight are over, and a new one fired in its place.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "bench/short_runs.h"
#include "content/scenes/scene_list.h"
#include "content/scenes/stage_layout.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/dummy.h"

namespace {

constexpr int kBullets = 200;
constexpr int kTargets = 100;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kSpeed = 12;
// As the bullet template has it: a shot that meets nothing is gone after this long.
constexpr float kBulletLifetime = 3;
// The engine's tolerance on summed times, so that both sides let a bullet go in the same frame.
constexpr double kTimeTolerance = 1e-5;

// The stage's layer bits of a layer, read from the engine's own layer setup.
b2Filter stageFilter(int layer) {
  engine::Scene scene;
  auto& physics = scene.system<engine::PhysicsWorld>();
  content::configureStageLayers(physics);
  b2Filter filter;
  filter.categoryBits = engine::LayerMask::of(layer).bits;
  filter.maskBits = physics.layers().collidesWith(layer).bits;
  return filter;
}

engine::Vec2 targetAt(int i) { return {-18.0f + (i % 10) * 4.0f, 4.0f + (i / 10) * 3.0f}; }
// Bullets leave from a firing line below the field, each column aimed a little differently.
engine::Vec2 muzzleOf(int i) { return {-19.0f + (i % 40), -6.0f - (i / 40) * 1.5f}; }
engine::Vec2 headingOf(int i) { return engine::directionAt(90.0f + ((i * 7) % 21) - 10.0f); }

class Firefight {
 public:
  Firefight() {
    content::registerTemplates(templates_);
    scene_.setTemplates(&templates_);
    content::configureStageLayers(scene_.system<engine::PhysicsWorld>());
    for (int i = 0; i < kTargets; ++i) {
      engine::EntityRef dummy = scene_.spawn("Dummy", targetAt(i));
      if (auto* d = dummy->get<game::Dummy>()) d->Health = 1 << 30;  // stands all run
    }
    bullets_.resize(kBullets);
    for (int i = 0; i < kBullets; ++i) fire(i);
    scene_.tick(0);
  }
  void frame() {
    scene_.tick(kStep);
    // Keep the air full: a bullet that hit or whose time ran out is replaced by a new shot from its gun.
    // (None can fly off first: three seconds at this speed take a shot from the firing line to y = 30 at
    // most, inside the field.)
    for (int i = 0; i < kBullets; ++i)
      if (!bullets_[i]) fire(i);
  }

 private:
  void fire(int i) {
    bullets_[i] = scene_.spawn("Bullet", muzzleOf(i), engine::angleOf(headingOf(i)) - 90);
    if (auto* body = bullets_[i] ? bullets_[i]->get<engine::Body>() : nullptr)
      body->setVelocity(headingOf(i) * kSpeed);
  }
  engine::TemplateRegistry templates_;
  engine::Scene scene_;
  std::vector<engine::EntityRef> bullets_;
};

void BM_Firefight_ours(benchmark::State& state) {
  Firefight fight;
  for (auto _ : state) fight.frame();
}

class RawFirefight : public b2ContactListener {
 public:
  RawFirefight()
      : world_(b2Vec2(0, 0)),
        bulletFilter_(stageFilter(content::layers::kBullet)),
        targetFilter_(stageFilter(content::layers::kTarget)) {
    world_.SetContactListener(this);
    for (int i = 0; i < kTargets; ++i) {
      b2BodyDef def;
      def.position.Set(targetAt(i).x, targetAt(i).y);
      b2PolygonShape box;
      box.SetAsBox(0.55f, 0.4f);
      b2FixtureDef fixture;
      fixture.shape = &box;
      fixture.density = 0;
      fixture.filter = targetFilter_;
      world_.CreateBody(&def)->CreateFixture(&fixture);
    }
    bullets_.resize(kBullets, nullptr);
    hit_.resize(kBullets, false);
    firedAt_.resize(kBullets, 0);
    for (int i = 0; i < kBullets; ++i) fire(i);
  }
  void frame() {
    // Our frame steps physics from an accumulator at 0.02 s; at 60 frames a second that is the same work.
    accumulator_ += kStep;
    time_ += kStep;
    while (accumulator_ >= 0.02f) {
      accumulator_ -= 0.02f;
      world_.Step(0.02f, 8, 3);
    }
    for (int i = 0; i < kBullets; ++i)
      if (hit_[i] || time_ + kTimeTolerance >= firedAt_[i] + kBulletLifetime) {
        world_.DestroyBody(bullets_[i]);
        fire(i);
      }
  }
  void BeginContact(b2Contact* contact) override {
    for (b2Fixture* f : {contact->GetFixtureA(), contact->GetFixtureB()})
      if (f->IsSensor()) hit_[static_cast<size_t>(f->GetUserData().pointer)] = true;
  }

 private:
  void fire(int i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.bullet = true;
    def.position.Set(muzzleOf(i).x, muzzleOf(i).y);
    def.linearVelocity.Set(headingOf(i).x * kSpeed, headingOf(i).y * kSpeed);
    b2CircleShape circle;
    circle.m_radius = 0.08f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    fixture.density = 1;
    fixture.userData.pointer = static_cast<uintptr_t>(i);
    fixture.filter = bulletFilter_;
    bullets_[i] = world_.CreateBody(&def);
    bullets_[i]->CreateFixture(&fixture);
    hit_[i] = false;
    firedAt_[i] = time_;
  }
  b2World world_;
  b2Filter bulletFilter_;
  b2Filter targetFilter_;
  std::vector<b2Body*> bullets_;  // owned by the world
  std::vector<bool> hit_;
  std::vector<double> firedAt_;
  float accumulator_ = 0;
  double time_ = 0;
};

void BM_Firefight_raw(benchmark::State& state) {
  RawFirefight fight;
  for (auto _ : state) fight.frame();
}

}  // namespace

// A frame of either side costs about a tenth of a millisecond.
constexpr int kFramesPerRun = 800;
[[maybe_unused]] const bool kRegistered = bench::pairInShortRuns(
    "Firefight", "200_bullets_100_targets", BM_Firefight_ours, BM_Firefight_raw, kFramesPerRun);
