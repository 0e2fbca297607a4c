// A defence line holding the zombie stage.
//
// defence: a frame of the real zombie stage with one wave of N zombies pressing on ten of the player's
//   turrets and five damaging lasers placed round the soldier, by their templates.
//   ours: the game's session, scene, templates, stage controller, wave spawner, player, camera and interface,
//         one Scene::tick of 1/60 s (a physics step of 0.02 s when its time has come), and the drawing model
//         (RenderView) built as the app would before drawing. The zombies are too tough to fall, so the crowd
//         stays the same: the turrets fire their bullets into it and the lasers burn it all along.
//   raw:  a b2World with the same bodies, built from the stage after its warm-up (every collider of the
//         stage but the bullets in flight: the zombies, walls, barricades, bases and the soldier, with the
//         same types, shapes, masses and damping). Per step every zombie's velocity is set to reach its step
//         towards the soldier, one Step, the contact list walked for bites, wall wear and bullets striking.
//         Per frame each turret and laser makes the same nearest-enemy query (a circle over the enemy
//         layer, nearest by position), each turret fires a sensor bullet at its pace, and each laser casts
//         its ray to its target; bullets go on their first zombie or when their lifetime ends.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/stage_frames.h"
#include "content/scenes/scene_list.h"
#include "content/scenes/stage_layout.h"
#include "content/session/game_session.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "game/enemies/player_bullet.h"
#include "game/enemies/zombie.h"
#include "game/hazards/laser_gun.h"
#include "game/hazards/sentry_gun.h"
#include "game/names.h"
#include "game/player/player_movement.h"

namespace {

using engine::Vec2;

using bench::kFrame;
constexpr int kTurrets = 10;
constexpr int kLasers = 5;
// Frames before timing: the wave is in and pressing on the line.
constexpr int kWarmUp = 300;

// The line: turrets on an inner ring round the soldier's start, lasers between them further in.
Vec2 turretAt(int i) {
  const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kTurrets;
  return Vec2{std::cos(a), std::sin(a)} * 3.0f;
}
Vec2 laserAt(int i) {
  const float a = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / kLasers;
  return Vec2{std::cos(a), std::sin(a)} * 1.8f;
}

class DefenceFrame {
 public:
  explicit DefenceFrame(int zombies) : session_(bench::heldYard(zombies)) {
    engine::Scene& scene = session_->scene();
    const auto* player = scene.findFirst<game::PlayerMovement>();
    const Vec2 centre = player ? player->transform().position() : Vec2{};
    for (int i = 0; i < kTurrets; ++i) scene.spawn(game::names::kPlayerTurret, centre + turretAt(i));
    for (int i = 0; i < kLasers; ++i) scene.spawn(game::names::kDamageLaser, centre + laserAt(i));
    for (game::SentryGun* gun : scene.findAll<game::SentryGun>()) gun->EffectTime = 1e9f;
    for (game::LaserGun* laser : scene.findAll<game::LaserGun>()) laser->EffectTime = 1e9f;
    for (int i = 0; i < kWarmUp; ++i) {
      // The wave comes in over several frames: each newcomer is made too tough to fall.
      for (game::Zombie* z : scene.findAll<game::Zombie>()) {
        if (z->Health < (1 << 29)) z->Health = 1 << 30;
        z->giveCoins = 0;
      }
      frame();
    }
    alive_ = static_cast<int>(scene.findAll<game::Zombie>().size());
  }
  void frame() { bench::drawnFrame(session_->scene()); }
  int alive() const { return alive_; }
  engine::Scene& scene() { return session_->scene(); }

 private:
  std::unique_ptr<content::GameSession> session_;
  int alive_ = 0;
};

void BM_Defence_ours(benchmark::State& state) {
  DefenceFrame defence(static_cast<int>(state.range(0)));
  for (auto _ : state) defence.frame();
  state.counters["zombies"] = defence.alive();
  state.counters["bullets"] = static_cast<double>(defence.scene().findAll<game::PlayerBullet>().size());
}

// What the raw world tells apart in its user data.
enum class Kind : uintptr_t { Scenery, Zombie, Player, Bullet };

struct Emplacement {
  b2Vec2 at;
  float radius = 0;
  float rate = 0;
  float next = 0;
  bool laser = false;
};

class RawDefence {
 public:
  explicit RawDefence(int zombies) {
    // The bodies of the stage as ours has them after its warm-up.
    DefenceFrame stage(zombies);
    engine::Scene& scene = stage.scene();
    stepLength_ = scene.clock().stepLength();
    scene.forEachEntity(false, [this](engine::Entity& e) {
      if (e.get<game::PlayerBullet>()) return true;
      copyColliders(e);
      return true;
    });
    for (game::SentryGun* gun : scene.findAll<game::SentryGun>()) {
      const Vec2 p = gun->transform().position();
      emplacements_.push_back({{p.x, p.y}, gun->FireRadius, gun->firerate, 0, false});
      bulletSpeed_ = gun->bullet_Travel_speed;
    }
    for (game::LaserGun* laser : scene.findAll<game::LaserGun>()) {
      const Vec2 p = laser->transform().position();
      emplacements_.push_back({{p.x, p.y}, laser->FireRadius, laser->damagegiverate, 0, true});
    }
    for (int i = 0; i < 60; ++i) frame();
  }

  size_t bullets() const { return bullets_.size(); }
  size_t zombies() const { return zombies_.size(); }

  void frame() {
    clock_ += kFrame;
    accumulator_ += kFrame;
    while (accumulator_ >= stepLength_) {
      accumulator_ -= stepLength_;
      step();
    }
    for (Emplacement& e : emplacements_) fight(e);
  }

 private:
  struct Zombie {
    b2Body* body;
    float speed;
    float damping;
    b2Vec2 before;
    float nextBite = 0;
  };
  struct Bullet {
    b2Body* body;
    float dies;
    bool spent = false;
  };

  void copyColliders(engine::Entity& e) {
    const auto* circle = e.get<engine::CircleCollider>();
    const auto* box = e.get<engine::BoxCollider>();
    if (!circle && !box) return;
    const engine::Body* source = e.get<engine::Body>();
    b2BodyDef def;
    const Vec2 p = e.transform().position();
    def.position.Set(p.x, p.y);
    def.angle = e.transform().rotation() * std::numbers::pi_v<float> / 180;
    const game::Zombie* zombie = e.get<game::Zombie>();
    const bool player = e.get<game::PlayerMovement>() != nullptr;
    if (source && source->type() == engine::BodyType::Dynamic) {
      def.type = b2_dynamicBody;
      def.fixedRotation = source->fixedRotation();
      def.linearDamping = source->linearDamping();
    } else if (source && source->type() == engine::BodyType::Kinematic) {
      def.type = b2_kinematicBody;
    }
    def.userData.pointer = static_cast<uintptr_t>(zombie   ? Kind::Zombie
                                                  : player ? Kind::Player
                                                           : Kind::Scenery);
    b2Body* body = world_.CreateBody(&def);
    b2FixtureDef fixture;
    fixture.density = 1;
    b2CircleShape c;
    b2PolygonShape b;
    if (circle) {
      c.m_radius = circle->radius();
      c.m_p.Set(circle->offset().x, circle->offset().y);
      fixture.shape = &c;
      fixture.isSensor = circle->isTrigger();
    } else {
      b.SetAsBox(box->size().x / 2, box->size().y / 2, b2Vec2(box->offset().x, box->offset().y),
                 box->angle() * std::numbers::pi_v<float> / 180);
      fixture.shape = &b;
      fixture.isSensor = box->isTrigger();
    }
    body->CreateFixture(&fixture);
    if (source && source->type() == engine::BodyType::Dynamic && source->mass() > 0) {
      b2MassData mass;
      body->GetMassData(&mass);
      mass.mass = source->mass();
      body->SetMassData(&mass);
    }
    if (zombie) zombies_.push_back({body, zombie->MoveSpeed, source ? source->linearDamping() : 0, {}});
    if (player) player_ = body;
  }

  void step() {
    const b2Vec2 target = player_ ? player_->GetPosition() : b2Vec2_zero;
    for (Zombie& z : zombies_) {
      b2Vec2 towards = target - z.body->GetPosition();
      towards.Normalize();
      z.before = z.body->GetLinearVelocity();
      z.body->SetLinearVelocity((z.speed * (1 + stepLength_ * z.damping)) * towards);
    }
    world_.Step(stepLength_, 8, 3);
    for (Zombie& z : zombies_) z.body->SetLinearVelocity(z.before);
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching()) continue;
      touch(c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody());
      touch(c->GetFixtureB()->GetBody(), c->GetFixtureA()->GetBody());
    }
    for (size_t i = 0; i < bullets_.size();) {
      if (bullets_[i].spent || clock_ > bullets_[i].dies) {
        world_.DestroyBody(bullets_[i].body);
        bullets_[i] = bullets_.back();
        bullets_.pop_back();
      } else {
        ++i;
      }
    }
  }

  static Kind kindOf(const b2Body* body) {
    return static_cast<Kind>(
        const_cast<b2Body*>(body)->GetUserData().pointer);  // Box2D 2.4 has no const getter
  }

  void touch(b2Body* a, b2Body* b) {
    if (kindOf(a) == Kind::Bullet && kindOf(b) == Kind::Zombie) {
      for (Bullet& bullet : bullets_)
        if (bullet.body == a) bullet.spent = true;
    } else if (kindOf(a) == Kind::Zombie && kindOf(b) != Kind::Bullet) {
      ++touches_;  // a bite or a wall's wear, paced by the zombie
    }
  }

  // The nearest zombie by position among those whose shapes overlap the circle.
  const b2Body* nearest(const Emplacement& e) {
    struct Query : b2QueryCallback {
      b2CircleShape circle;
      b2Transform at;
      const b2Body* best = nullptr;
      float bestDistance = 0;
      bool ReportFixture(b2Fixture* f) override {
        const b2Body* body = f->GetBody();
        if (kindOf(body) != Kind::Zombie) return true;
        if (!b2TestOverlap(f->GetShape(), 0, &circle, 0, body->GetTransform(), at)) return true;
        const float d = b2DistanceSquared(body->GetPosition(), at.p);
        if (!best || d < bestDistance) {
          best = body;
          bestDistance = d;
        }
        return true;
      }
    } query;
    query.circle.m_radius = e.radius;
    query.at.Set(e.at, 0);
    b2AABB box;
    box.lowerBound = e.at - b2Vec2(e.radius, e.radius);
    box.upperBound = e.at + b2Vec2(e.radius, e.radius);
    world_.QueryAABB(&query, box);
    return query.best;
  }

  void fight(Emplacement& e) {
    const b2Body* target = nearest(e);
    if (!target) {
      if (e.laser) e.next = 0;
      return;
    }
    b2Vec2 d = target->GetPosition() - e.at;
    d.Normalize();
    if (e.laser) {
      struct Ray : b2RayCastCallback {
        b2Vec2 point;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float fraction) override {
          if (kindOf(f->GetBody()) != Kind::Zombie) return -1;
          point = p;
          return fraction;
        }
      } ray;
      world_.RayCast(&ray, e.at, e.at + 100 * d);
      benchmark::DoNotOptimize(ray.point);
    }
    if (clock_ <= e.next) return;
    e.next = clock_ + e.rate;
    if (e.laser) return;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.bullet = true;
    def.position = e.at + 0.62f * d;
    def.userData.pointer = static_cast<uintptr_t>(Kind::Bullet);
    b2Body* body = world_.CreateBody(&def);
    b2CircleShape round;
    round.m_radius = 0.08f;
    b2FixtureDef fixture;
    fixture.shape = &round;
    fixture.isSensor = true;
    body->CreateFixture(&fixture);
    body->SetLinearVelocity(bulletSpeed_ * d);
    bullets_.push_back({body, clock_ + 2});
  }

  b2World world_{b2Vec2(0, 0)};
  b2Body* player_ = nullptr;
  std::vector<Zombie> zombies_;
  std::vector<Bullet> bullets_;
  std::vector<Emplacement> emplacements_;
  float stepLength_ = 0.02f;
  float bulletSpeed_ = 16;
  float clock_ = 0;
  float accumulator_ = 0;
  long touches_ = 0;
};

void BM_Defence_raw(benchmark::State& state) {
  RawDefence defence(static_cast<int>(state.range(0)));
  for (auto _ : state) defence.frame();
  state.counters["zombies"] = static_cast<double>(defence.zombies());
  state.counters["bullets"] = static_cast<double>(defence.bullets());
}

}  // namespace

BENCHMARK(BM_Defence_ours)->Name("Defence/ours")->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Defence_raw)->Name("Defence/raw")->Arg(500)->Unit(benchmark::kMicrosecond);
