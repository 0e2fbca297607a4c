// Level-side frame costs, each beside raw Box2D doing the physics part of the same work.
//
// grow_rooms: a whole defusal stage of 50 rooms growing from its starting room.
//   ours: a fresh GameSession per iteration with "Stage" 9 (a budget of 50 rooms) starts the defusal scene
//         (untimed: building the stage is not growth), then the timed part ticks 60 Hz frames until the
//         growth is over: every spawn point has grown its room or been walled off, and has gone. That is the
//         whole stage frame: room templates built entity by entity (floor tiles and wall blocks included),
//         spawners' delayed calls, the engine's trigger pass between spawn points and destroyer zones, and
//         the rest of the stage (the soldier, the firing range, camera, HUD, mixer) ticking alongside.
//   raw:  a fresh b2World per iteration replays the map a probe run of ours grew: in the same frame ours
//         made them, the same static wall and cover boxes, destroyer sensor boxes and plugs are created on
//         the same 16-unit grid, and kinematic spawn-point sensors come and go when ours had them come and
//         go; the world is stepped at 0.02 s as many times in each frame as ours stepped. Box2D makes no
//         contacts between bodies none of which is dynamic, so the raw side pays for the broad phase only;
//         spawn points meeting each other or a destroyer is the engine's own trigger pass.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "content/scenes/room_templates.h"
#include "content/scenes/scene_list.h"
#include "content/scenes/stage_layout.h"
#include "content/session/game_session.h"
#include "content/session/sound_bank.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "game/level/room_templates.h"

namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
// Stored stage 9 is the tenth stage: 5 * 9 + 5 rooms.
constexpr int32_t kStoredStage = 9;
// Growth of 50 rooms is over in well under this (spawn points live 4 s); the probe says how many it takes.
constexpr int kFrameCap = 60 * 30;

// ---------------------------------------------------------------------------------------------------------
// grow_rooms

std::shared_ptr<const content::SoundBank> sharedSounds() {
  static const std::shared_ptr<const content::SoundBank> bank = content::makeSoundBank();
  return bank;
}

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

// What one growth did, frame by frame, so that the raw side can make the same bodies at the same moments.
struct GrowthRecord {
  struct Piece {
    Vec2 at;
    uint8_t openings = 0;  // 0: a plug
    bool cover = false;
    int born = -1;  // -1: there before the first frame
  };
  struct SpawnPoint {
    engine::EntityRef ref;  // only while recording
    Vec2 at;
    int born = -1;
    int gone = -1;  // -1: still there at the end
  };
  std::vector<Piece> pieces;
  std::vector<SpawnPoint> spawnPoints;
  std::vector<int> stepsPerFrame;
  int rooms = 0;
  int plugs = 0;
  bool finished = false;
  int frames() const { return static_cast<int>(stepsPerFrame.size()); }
};

// Rooms register in the catalogue only when they start, a frame after they were built; finding them by
// name dates them by the frame their colliders joined the world.
void notePieces(engine::Scene& scene, GrowthRecord& record, std::vector<engine::EntityRef>& seen, int frame) {
  scene.forEachEntity(false, [&](engine::Entity& e) {
    uint8_t openings = content::roomOpenings(e.name());
    if (!openings && e.name() != content::kClosedRoom) return true;
    if (std::find(seen.begin(), seen.end(), e.ref()) != seen.end()) return true;
    seen.push_back(e.ref());
    record.pieces.push_back({e.transform().position(), openings, e.name() != content::kStartRoom, frame});
    return true;
  });
}

void noteSpawnPoints(engine::Scene& scene, GrowthRecord& record, int frame) {
  std::vector<engine::EntityRef> alive = scene.findAllWithTag("SpawnPoint");
  for (GrowthRecord::SpawnPoint& point : record.spawnPoints)
    if (point.gone < 0 && std::find(alive.begin(), alive.end(), point.ref) == alive.end()) point.gone = frame;
  for (const engine::EntityRef& ref : alive) {
    bool known = std::any_of(record.spawnPoints.begin(), record.spawnPoints.end(),
                             [&](const GrowthRecord::SpawnPoint& p) { return p.ref == ref; });
    if (!known) record.spawnPoints.push_back({ref, ref->transform().position(), frame, -1});
  }
}

// One growth watched frame by frame; the timed runs then tick exactly as many frames as it needed.
const GrowthRecord& probeGrowth() {
  static const GrowthRecord record = [] {
    GrowthRecord r;
    auto session = startDefusalStage();
    engine::Scene& scene = session->scene();
    std::vector<engine::EntityRef> seen;
    // The starting room and its spawn points are built by start(), before any frame.
    notePieces(scene, r, seen, -1);
    noteSpawnPoints(scene, r, -1);
    for (int frame = 0; frame < kFrameCap && !r.finished; ++frame) {
      scene.tick(kFrame);
      r.stepsPerFrame.push_back(scene.clock().stepsThisFrame());
      notePieces(scene, r, seen, frame);
      noteSpawnPoints(scene, r, frame);
      auto* catalogue = scene.findFirst<game::RoomTemplates>();
      r.finished = catalogue && catalogue->NoofRooms == 0 && scene.findAllWithTag("SpawnPoint").empty();
    }
    r.rooms = grownRooms(scene);
    r.plugs = static_cast<int>(std::count_if(r.pieces.begin(), r.pieces.end(),
                                             [](const GrowthRecord::Piece& p) { return p.openings == 0; }));
    for (GrowthRecord::SpawnPoint& point : r.spawnPoints) point.ref = {};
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
  state.counters["frames"] = record.frames();
}

// The raw side of grow_rooms: the bodies a room template makes, as Box2D bodies with the same shapes and
// layer bits.
class RawGrowth {
 public:
  RawGrowth() : world_(b2Vec2(0, 0)) {}

  void build(const GrowthRecord::Piece& piece) {
    if (piece.openings == 0) {
      staticBox(piece.at, {content::kRoomCell, content::kRoomCell}, kWallFilter, false);
    } else {
      buildWalls(piece.at, piece.openings);
      if (piece.cover)
        for (Vec2 corner : {Vec2{-5, 5}, Vec2{5, -5}, Vec2{5, 5}, Vec2{-5, -5}})
          staticBox(piece.at + corner, {1.1f, 1.1f}, kWallFilter, false);
    }
    staticBox(piece.at, {content::kRoomCell - 4, content::kRoomCell - 4}, kGrowthFilter, true);
    ++rooms_;
  }

  b2Body* spawnPoint(Vec2 at) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position.Set(at.x, at.y);
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.filter = kGrowthFilter;
    body->CreateFixture(&fixture);
    return body;
  }

  void remove(b2Body* body) { world_.DestroyBody(body); }
  void step() { world_.Step(kStep, 8, 3); }
  int rooms() const { return rooms_; }

 private:
  static constexpr uint16_t kGrowthBit = 1u << content::kRoomGrowthLayer;
  // Walls meet everything but the growth layer, which keeps to itself.
  static b2Filter filterOf(uint16_t category, uint16_t mask) {
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = mask;
    return filter;
  }
  const b2Filter kWallFilter = filterOf(1u << content::layers::kWall, static_cast<uint16_t>(~kGrowthBit));
  const b2Filter kGrowthFilter = filterOf(kGrowthBit, kGrowthBit);

  // One static body per collider, as a collider on an entity without a Body gets.
  void staticBox(Vec2 at, Vec2 size, const b2Filter& filter, bool sensor) {
    b2BodyDef def;
    def.position.Set(at.x, at.y);
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = sensor;
    fixture.filter = filter;
    world_.CreateBody(&def)->CreateFixture(&fixture);
  }

  // The wall band is the outer unit of the cell; an opening is a 6-unit gap in the middle of its side.
  void buildWalls(Vec2 centre, uint8_t openings) {
    constexpr float band = 7.5f, doorEdge = 3.5f, sideEnd = 6.5f;
    for (float y : {-band, band}) {
      if (!(openings & (y < 0 ? content::kOpenBottom : content::kOpenTop))) {
        staticBox(centre + Vec2{0, y}, {2 * band + 1, 1}, kWallFilter, false);
        continue;
      }
      for (float side : {-1.0f, 1.0f})
        staticBox(centre + Vec2{side * (band + doorEdge) / 2, y}, {band - doorEdge + 1, 1}, kWallFilter,
                  false);
    }
    for (float x : {-band, band}) {
      if (!(openings & (x < 0 ? content::kOpenLeft : content::kOpenRight))) {
        staticBox(centre + Vec2{x, 0}, {1, 2 * sideEnd + 1}, kWallFilter, false);
        continue;
      }
      for (float side : {-1.0f, 1.0f})
        staticBox(centre + Vec2{x, side * (sideEnd + doorEdge) / 2}, {1, sideEnd - doorEdge + 1}, kWallFilter,
                  false);
    }
  }

  b2World world_;
  int rooms_ = 0;
};

void BM_GrowRooms_raw(benchmark::State& state) {
  const GrowthRecord& record = probeGrowth();
  if (!record.finished) {
    state.SkipWithError("growth did not finish within the frame cap");
    return;
  }
  // The record lists pieces and spawn points in the order they came; departures are sorted here so that
  // the timed loop walks cursors instead of searching.
  std::vector<std::pair<int, size_t>> departures;
  for (size_t i = 0; i < record.spawnPoints.size(); ++i)
    if (record.spawnPoints[i].gone >= 0) departures.emplace_back(record.spawnPoints[i].gone, i);
  std::sort(departures.begin(), departures.end());
  int rooms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto growth = std::make_unique<RawGrowth>();
    std::vector<b2Body*> spawnBodies(record.spawnPoints.size(), nullptr);  // owned by the world
    size_t nextPiece = 0, nextPoint = 0, nextDeparture = 0;
    auto arrive = [&](int frame) {
      for (; nextPiece < record.pieces.size() && record.pieces[nextPiece].born == frame; ++nextPiece)
        growth->build(record.pieces[nextPiece]);
      for (; nextPoint < record.spawnPoints.size() && record.spawnPoints[nextPoint].born == frame;
           ++nextPoint)
        spawnBodies[nextPoint] = growth->spawnPoint(record.spawnPoints[nextPoint].at);
    };
    arrive(-1);
    state.ResumeTiming();
    for (int frame = 0; frame < record.frames(); ++frame) {
      for (int s = 0; s < record.stepsPerFrame[static_cast<size_t>(frame)]; ++s) growth->step();
      for (; nextDeparture < departures.size() && departures[nextDeparture].first == frame; ++nextDeparture)
        growth->remove(spawnBodies[departures[nextDeparture].second]);
      arrive(frame);
    }
    state.PauseTiming();
    rooms = growth->rooms() - record.plugs - 1;
    growth.reset();
    state.ResumeTiming();
  }
  state.counters["rooms"] = rooms;
  state.counters["plugs"] = record.plugs;
  state.counters["frames"] = record.frames();
}

}  // namespace

BENCHMARK(BM_GrowRooms_ours)->Name("grow_rooms/ours/stage_10")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowRooms_raw)->Name("grow_rooms/raw/stage_10")->Unit(benchmark::kMillisecond);
