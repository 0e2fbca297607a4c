// Level-side frame costs, each beside raw Box2D doing the physics and the queries of the same work.
//
// grow_rooms: a whole defusal stage of 50 rooms growing from its starting room.
//   ours: a fresh GameSession per iteration with "Stage" 9 (a budget of 50 rooms) starts the defusal scene
//         (untimed: building the stage is not growth), then the timed part ticks 60 Hz frames until the
//         growth is over: the budget spent and every spawn point gone. A probe run counts those frames
//         first; the timed runs tick exactly that many. Timed is the whole stage frame: room templates
//         built (floor and walls as two tile renderers, wall colliders, doors, the guards), spawners' delayed
//         calls, cover and door choices, the engine's trigger pass between spawn points and destroyer zones,
//         the guards' detection queries, and the rest of the stage (soldier, firing range, camera, HUD,
//         mixer).
//   raw:  a fresh b2World per iteration replays the probe: every collider that was in the world (static
//         wall, cover, door and plug boxes, destroyer sensor boxes, kinematic spawn-point sensors, the
//         guards' kinematic circles) is made as a body of the same type, shape, place and layer bits in the
//         frame ours added it and destroyed in the frame ours removed it, and the world is stepped at
//         0.02 s as many times in each frame as ours stepped. What stood before the first frame (the
//         starting room, the soldier, the firing range) is built untimed. In each frame it also asks what
//         the guards asked: every guard whose frame ran (recorded by the probe before each tick) makes his
//         detection query (box query, exact circle test against the player's layer) and, when that finds
//         the player, casts his sight ray along his facing. It does no other game logic, and Box2D makes
//         no contacts between bodies none of which is dynamic, so spawn points meeting each other or a
//         destroyer cost it nothing: that is the engine's own trigger pass.
//
// soldier_sight: a frame of 100 enemy soldiers watching a player walled in at their centre.
//   ours: one Scene::tick of 0.02 s (one physics step) of a scene holding 100 soldiers spawned from the
//         game's "EnemySoldier" template in rings around the player, with a box of cover walls around the
//         player. Every soldier has the player inside his detection circle and a wall in his line of sight,
//         so every frame each does his circle overlap query, his unlimited sight ray, and turns to face the
//         player, and none ever fires (shots would pile bullets up and make every frame a different one).
//         Around that: the frame's behaviours, transforms of the soldiers' children, the world step.
//   raw:  a b2World with the same colliders (player circle, wall boxes, kinematic soldier circles, the same
//         layer bits) doing, per soldier, a b2World::QueryAABB with exact shape overlap tests filtered to the
//         player's layer and a closest-hit RayCast along his facing (solid fixtures only) 10000 units long,
//         then turning his body to the player; plus one Step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/short_runs.h"
#include "bench/world_replay.h"
#include "content/scenes/enemy_templates.h"
#include "content/scenes/player_template.h"
#include "content/scenes/room_templates.h"
#include "content/scenes/scene_list.h"
#include "content/scenes/stage_layout.h"
#include "content/session/game_session.h"
#include "content/session/sound_bank.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/persist/preferences.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy.h"
#include "game/level/room_templates.h"
#include "game/stage/stage_statics.h"

namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
// Stored stage 9 is the tenth stage: 5 * 9 + 5 rooms.
constexpr int32_t kStoredStage = 9;
// Growth of 50 rooms is over in well under this (each spawn point goes within 4 s of its start); the probe
// says how many frames it takes.
constexpr int kFrameCap = 60 * 30;

// The sound bank takes a while to synthesise; every scene of this program shares one.
std::shared_ptr<const content::SoundBank> sharedSounds() {
  static const std::shared_ptr<const content::SoundBank> bank = content::makeSoundBank();
  return bank;
}

// ---------------------------------------------------------------------------------------------------------
// grow_rooms

std::unique_ptr<content::GameSession> startDefusalStage() {
  content::SessionOptions options;
  options.seed = 1;
  options.sounds = sharedSounds();
  auto session = std::make_unique<content::GameSession>(options);
  session->preferences().setInt("Stage", kStoredStage);
  session->start(content::kDefusalScene);
  return session;
}

// Rooms grown, not counting the starting room.
int grownRooms(engine::Scene& scene) {
  auto* catalogue = scene.findFirst<game::RoomTemplates>();
  return catalogue ? std::max(0, static_cast<int>(catalogue->rooms.size()) - 1) : 0;
}

int plugsPlaced(engine::Scene& scene) {
  int plugs = 0;
  scene.forEachEntity(false, [&](engine::Entity& e) {
    plugs += e.name() == content::kClosedRoom ? 1 : 0;
    return true;
  });
  return plugs;
}

// Every collider that was in the world during one growth, with the frames it joined and left it, so that
// the raw side can make the same bodies at the same moments.
struct GrowthRecord {
  std::vector<bench::RecordedShape> shapes;
  std::vector<int> stepsPerFrame;
  // The detection query of every guard whose frame ran, frame by frame: the circle he looks in for the
  // player's layer, and the way he faces for the sight ray he casts when the circle holds the player.
  struct Look {
    Vec2 centre;
    float radius = 0;
    uint16_t layers = 0;
    Vec2 facing;
  };
  std::vector<std::vector<Look>> looksPerFrame;
  int rooms = 0;
  int plugs = 0;
  bool finished = false;
  int frames() const { return static_cast<int>(stepsPerFrame.size()); }
  size_t looks() const {
    size_t n = 0;
    for (const auto& frame : looksPerFrame) n += frame.size();
    return n;
  }
  int bornDuringGrowth() const {
    return static_cast<int>(std::count_if(shapes.begin(), shapes.end(),
                                          [](const bench::RecordedShape& c) { return c.born >= 0; }));
  }
};

// One growth watched frame by frame; the timed runs then tick exactly as many frames as it needed.
const GrowthRecord& probeGrowth() {
  static const GrowthRecord record = [] {
    GrowthRecord r;
    bench::ColliderRecorder recorder(r.shapes);
    auto session = startDefusalStage();
    engine::Scene& scene = session->scene();
    // The starting room, the soldier and the firing range are built by start(), before any frame.
    recorder.note(scene, -1);
    for (int frame = 0; frame < kFrameCap && !r.finished; ++frame) {
      // Guards live now run their frame in this tick (those spawned during it start in the next).
      std::vector<GrowthRecord::Look>& looks = r.looksPerFrame.emplace_back();
      for (game::Enemy* guard : scene.findAll<game::Enemy>()) {
        if (!guard->isActiveAndEnabled()) continue;
        const engine::Entity* eyes = guard->CheckPlayerpos.get();
        looks.push_back({eyes ? eyes->transform().position() : guard->transform().position(),
                         guard->PlayerFindRadius, guard->PlayerLayer.bits, guard->transform().up()});
      }
      scene.tick(kFrame);
      r.stepsPerFrame.push_back(scene.clock().stepsThisFrame());
      recorder.note(scene, frame);
      auto* catalogue = scene.findFirst<game::RoomTemplates>();
      r.finished = catalogue && catalogue->NoofRooms == 0 && scene.findAllWithTag("SpawnPoint").empty();
    }
    r.rooms = grownRooms(scene);
    r.plugs = plugsPlaced(scene);
    return r;
  }();
  return record;
}

void BM_GrowRooms_ours(benchmark::State& state) {
  const GrowthRecord& record = probeGrowth();
  if (!record.finished) {
    state.SkipWithError("growth did not finish within the frame cap");
    return;
  }
  std::unique_ptr<content::GameSession> session;
  int rooms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    session.reset();
    session = startDefusalStage();
    engine::Scene& scene = session->scene();
    state.ResumeTiming();
    for (int frame = 0; frame < record.frames(); ++frame) scene.tick(kFrame);
    rooms = grownRooms(scene);
  }
  if (rooms != record.rooms) state.SkipWithError("a timed run grew another map than the probe");
  state.counters["rooms"] = rooms;
  state.counters["plugs"] = record.plugs;
  state.counters["colliders"] = record.bornDuringGrowth();
  state.counters["frames"] = record.frames();
  state.counters["looks"] = static_cast<double>(record.looks());
}

// A guard's look on the raw side: the broad phase by box, the exact circle test against fixtures of the
// layers he looks for, and the closest solid fixture along his facing when the circle holds something.
struct RawDetection : b2QueryCallback {
  b2CircleShape area;
  b2Transform at;
  uint16_t layerBits = 0;
  bool found = false;
  bool ReportFixture(b2Fixture* fixture) override {
    if (!(fixture->GetFilterData().categoryBits & layerBits)) return true;
    found = b2TestOverlap(&area, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform());
    return !found;  // a guard asks only whether anyone is there
  }
};

struct RawSight : b2RayCastCallback {
  b2Fixture* hit = nullptr;
  float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
    if (fixture->IsSensor()) return -1;
    hit = fixture;
    return fraction;
  }
};

// The guards' sight ray has no length limit; they cast it this far.
constexpr float kGuardSightRange = 10000;

int rawLook(b2World& world, const GrowthRecord::Look& look) {
  RawDetection detection;
  detection.area.m_radius = look.radius;
  detection.at.Set(b2Vec2(look.centre.x, look.centre.y), 0);
  detection.layerBits = look.layers;
  b2AABB box;
  box.lowerBound.Set(look.centre.x - look.radius, look.centre.y - look.radius);
  box.upperBound.Set(look.centre.x + look.radius, look.centre.y + look.radius);
  world.QueryAABB(&detection, box);
  if (!detection.found) return 0;
  RawSight sight;
  const b2Vec2 from(look.centre.x, look.centre.y);
  world.RayCast(&sight, from, from + kGuardSightRange * b2Vec2(look.facing.x, look.facing.y));
  return 1;
}

void BM_GrowRooms_raw(benchmark::State& state) {
  const GrowthRecord& record = probeGrowth();
  if (!record.finished) {
    state.SkipWithError("growth did not finish within the frame cap");
    return;
  }
  // Shapes are recorded in the order they came; departures are sorted here so that the timed loop walks
  // cursors instead of searching.
  std::vector<std::pair<int, size_t>> departures;
  for (size_t i = 0; i < record.shapes.size(); ++i)
    if (record.shapes[i].gone >= 0) departures.emplace_back(record.shapes[i].gone, i);
  std::sort(departures.begin(), departures.end());
  int made = 0;
  int sightings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sightings = 0;
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    std::vector<b2Body*> bodies(record.shapes.size(), nullptr);  // owned by the world
    size_t next = 0, nextDeparture = 0;
    made = 0;
    auto arrive = [&](int frame) {
      for (; next < record.shapes.size() && record.shapes[next].born == frame; ++next) {
        bodies[next] = bench::makeBody(*world, record.shapes[next]);
        made += frame >= 0 ? 1 : 0;
      }
    };
    arrive(-1);
    state.ResumeTiming();
    for (int frame = 0; frame < record.frames(); ++frame) {
      for (int s = 0; s < record.stepsPerFrame[static_cast<size_t>(frame)]; ++s) world->Step(kStep, 8, 3);
      for (const GrowthRecord::Look& look : record.looksPerFrame[static_cast<size_t>(frame)])
        sightings += rawLook(*world, look);
      for (; nextDeparture < departures.size() && departures[nextDeparture].first == frame; ++nextDeparture)
        world->DestroyBody(bodies[departures[nextDeparture].second]);
      arrive(frame);
    }
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  if (made != record.bornDuringGrowth()) state.SkipWithError("the replay made another number of bodies");
  state.counters["rooms"] = record.rooms;
  state.counters["plugs"] = record.plugs;
  state.counters["colliders"] = made;
  state.counters["frames"] = record.frames();
  state.counters["looks"] = static_cast<double>(record.looks());
  state.counters["sightings"] = sightings;
}

// ---------------------------------------------------------------------------------------------------------
// soldier_sight

constexpr int kSoldiers = 100;
constexpr int kRings = 4;
// The soldier's own collider, as his template has it.
constexpr float kPlayerRadius = content::kPlayerRadius;
// The soldier's sight ray has no length limit; he casts it this far.
constexpr float kSightRange = 10000;
// Frames before timing: the soldiers start, then settle facing the player.
constexpr int kWarmUpFrames = 3;

// Four rings of 25 between 5 and 8 units out, each ring turned half a place from the last, so the rays of
// outer soldiers pass between inner ones to the walls; all of them inside the detection radius.
Vec2 soldierAt(int i) {
  const int perRing = kSoldiers / kRings, ring = i / perRing;
  const float turn =
      2 * std::numbers::pi_v<float> * (static_cast<float>(i % perRing) + 0.5f * ring) / perRing;
  const float radius = 5.0f + static_cast<float>(ring);
  return {radius * std::cos(turn), radius * std::sin(turn)};
}

// A closed box of cover around the player: centre and the collider's full size.
struct WallPiece {
  Vec2 at;
  Vec2 size;
};
constexpr WallPiece kEnclosure[] = {
    {{0, 2.5f}, {6, 1}}, {{0, -2.5f}, {6, 1}}, {{2.5f, 0}, {1, 4}}, {{-2.5f, 0}, {1, 4}}};
// buildCover gives a collider of 0.92 of the drawn size.
constexpr float kCoverShrink = 0.92f;

class SoldierRing {
 public:
  SoldierRing() {
    content::installSounds(scene_, *sharedSounds());
    content::registerTemplates(templates_);
    scene_.setTemplates(&templates_);
    content::configureStageLayers(scene_.system<engine::PhysicsWorld>());
    for (const WallPiece& wall : kEnclosure)
      content::buildCover(scene_, "crate", wall.at, wall.size / kCoverShrink);
    engine::Entity& player = scene_.create("Player", {0, 0});
    player.setTag("Player");
    player.setLayer(content::layers::kPlayer);
    auto& body = player.add<engine::Body>();
    body.setType(engine::BodyType::Dynamic);
    body.setFixedRotation(true);
    body.setLinearDamping(8);
    player.add<engine::CircleCollider>().setRadius(kPlayerRadius);
    scene_.commit(player);
    scene_.system<game::StageStatics>().Player = player.ref();
    for (int i = 0; i < kSoldiers; ++i) {
      engine::EntityRef soldier = scene_.spawn(content::kEnemySoldier, soldierAt(i));
      if (auto* enemy = soldier ? soldier->get<game::Enemy>() : nullptr) soldiers_.push_back(enemy);
    }
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
  }
  void frame() { scene_.tick(kStep); }
  int soldiers() const { return static_cast<int>(soldiers_.size()); }
  // Soldiers with the player inside their circle and a wall in their line of sight, as the frames are meant
  // to find them. Asked once after the timed frames.
  int watching() const {
    return static_cast<int>(
        std::count_if(soldiers_.begin(), soldiers_.end(), [](const engine::Ref<game::Enemy>& s) {
          game::Enemy* enemy = s.get();
          return enemy && enemy->playerFound && !enemy->PlayerCheck();
        }));
  }

 private:
  engine::TemplateRegistry templates_;
  engine::Scene scene_;
  std::vector<engine::Ref<game::Enemy>> soldiers_;
};

void BM_SoldierSight_ours(benchmark::State& state) {
  SoldierRing ring;
  if (ring.soldiers() != kSoldiers) {
    state.SkipWithError("the soldier template did not make 100 soldiers");
    return;
  }
  for (auto _ : state) ring.frame();
  if (ring.watching() != kSoldiers) state.SkipWithError("a soldier lost the player or saw him");
  state.counters["watching"] = ring.watching();
}

// What the raw side copies from the soldier template, read off a soldier built in a scene of its own.
struct AuthoredSoldier {
  float bodyRadius = 0;
  float findRadius = 0;
};

AuthoredSoldier authoredSoldier() {
  engine::TemplateRegistry templates;
  content::registerTemplates(templates);
  engine::Scene scene;
  content::installSounds(scene, *sharedSounds());
  scene.setTemplates(&templates);
  AuthoredSoldier authored;
  if (engine::Entity* soldier = scene.spawn(content::kEnemySoldier).get()) {
    if (auto* body = soldier->get<engine::CircleCollider>()) authored.bodyRadius = body->radius();
    if (auto* enemy = soldier->get<game::Enemy>()) authored.findRadius = enemy->PlayerFindRadius;
  }
  return authored;
}

class RawSoldierRing {
 public:
  RawSoldierRing() : world_(b2Vec2(0, 0)), authored_(authoredSoldier()) {
    for (const WallPiece& wall : kEnclosure) {
      b2BodyDef def;
      def.position.Set(wall.at.x, wall.at.y);
      b2PolygonShape box;
      box.SetAsBox(wall.size.x / 2, wall.size.y / 2);
      b2FixtureDef fixture;
      fixture.shape = &box;
      fixture.filter = filterOf(content::layers::kWall);
      world_.CreateBody(&def)->CreateFixture(&fixture);
    }
    b2BodyDef playerDef;
    playerDef.type = b2_dynamicBody;
    playerDef.fixedRotation = true;
    playerDef.linearDamping = 8;
    player_ = world_.CreateBody(&playerDef);
    player_->CreateFixture(circle(kPlayerRadius, content::layers::kPlayer));
    for (int i = 0; i < kSoldiers; ++i) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.position.Set(soldierAt(i).x, soldierAt(i).y);
      soldiers_.push_back(world_.CreateBody(&def));
      soldiers_.back()->CreateFixture(circle(authored_.bodyRadius, content::layers::kEnemy));
    }
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
  }

  void frame() {
    watching_ = 0;
    const b2Vec2 target = player_->GetPosition();
    for (b2Body* soldier : soldiers_) {
      const b2Vec2 eyes = soldier->GetPosition();
      if (!playerInCircle(eyes)) continue;
      const float facing = soldier->GetAngle();
      Sight sight;
      const b2Vec2 along(-std::sin(facing), std::cos(facing));
      world_.RayCast(&sight, eyes, eyes + kSightRange * along);
      if (!(sight.hit && sight.hit->GetBody() == player_)) ++watching_;
      const b2Vec2 toPlayer = target - eyes;
      soldier->SetTransform(eyes, std::atan2(toPlayer.y, toPlayer.x) - std::numbers::pi_v<float> / 2);
    }
    world_.Step(kStep, 8, 3);
  }
  int watching() const { return watching_; }

 private:
  // The stage's layers collide with one another; the soldier's detection looks at the player's alone.
  static b2Filter filterOf(int layer) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16_t>(1u << layer);
    filter.maskBits = 0xFFFF;
    return filter;
  }
  const b2FixtureDef* circle(float radius, int layer) {
    shape_.m_radius = radius;
    fixture_ = {};
    fixture_.shape = &shape_;
    fixture_.density = 1;
    fixture_.filter = filterOf(layer);
    return &fixture_;
  }

  // Broad phase by box, then the exact test of the detection circle against each candidate's shape.
  struct Detection : b2QueryCallback {
    b2CircleShape area;
    b2Transform at;
    uint16_t layerBits = 0;
    bool found = false;
    bool ReportFixture(b2Fixture* fixture) override {
      if (!(fixture->GetFilterData().categoryBits & layerBits)) return true;
      found = b2TestOverlap(&area, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform());
      return !found;  // the soldier asks only whether the player is there
    }
  };
  bool playerInCircle(b2Vec2 centre) {
    Detection detection;
    detection.area.m_radius = authored_.findRadius;
    detection.at.Set(centre, 0);
    detection.layerBits = static_cast<uint16_t>(1u << content::layers::kPlayer);
    b2AABB box;
    const b2Vec2 reach(authored_.findRadius, authored_.findRadius);
    box.lowerBound = centre - reach;
    box.upperBound = centre + reach;
    world_.QueryAABB(&detection, box);
    return detection.found;
  }

  // The nearest solid fixture along the ray: sensors are seen through.
  struct Sight : b2RayCastCallback {
    b2Fixture* hit = nullptr;
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
      if (fixture->IsSensor()) return -1;
      hit = fixture;
      return fraction;
    }
  };

  b2World world_;
  AuthoredSoldier authored_;
  b2Body* player_ = nullptr;       // owned by the world
  std::vector<b2Body*> soldiers_;  // owned by the world
  b2CircleShape shape_;
  b2FixtureDef fixture_;
  int watching_ = 0;
};

void BM_SoldierSight_raw(benchmark::State& state) {
  RawSoldierRing ring;
  for (auto _ : state) ring.frame();
  if (ring.watching() != kSoldiers) state.SkipWithError("a raw soldier lost the player or saw him");
  state.counters["watching"] = ring.watching();
}

}  // namespace

// Growing a stage takes a few milliseconds a side: five stages a run.
[[maybe_unused]] const bool kGrowthRegistered = bench::pairInShortRuns(
    "grow_rooms", "stage_10", BM_GrowRooms_ours, BM_GrowRooms_raw, 5, {}, benchmark::kMillisecond);
// A sight frame costs about a tenth of a millisecond.
constexpr int kSightFramesPerRun = 500;
[[maybe_unused]] const bool kSightRegistered = bench::pairInShortRuns(
    "soldier_sight", "100_soldiers", BM_SoldierSight_ours, BM_SoldierSight_raw, kSightFramesPerRun);
