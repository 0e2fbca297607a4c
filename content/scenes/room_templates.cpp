#include "content/scenes/room_templates.h"

#include <array>
#include <bit>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>

#include "content/scenes/build_parts.h"
#include "content/scenes/enemy_templates.h"
#include "content/scenes/pickup_templates.h"
#include "content/scenes/stage_layout.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_renderer.h"
#include "game/hazards/breachable.h"
#include "game/level/add_room.h"
#include "game/level/destroyer.h"
#include "game/level/room_spawner.h"
#include "game/level/room_templates.h"
#include "game/level/wall_gen.h"
#include "game/names.h"

namespace content {

namespace {

using engine::Vec2;

// The floor inside the walls is 14 by 14; a door is a 6-unit gap in the middle of a side, wide enough to
// fight through and to walk through beside a soldier standing in it.
constexpr float kInner = 7;
constexpr float kDoorHalf = 3;
// A spawn point is a unit square; the zone that removes those reaching into a cell is twice as wide.
constexpr float kDestroyerSize = 2;

struct Side {
  RoomOpening opening;
  Vec2 outward;
  // What the neighbour beyond this side needs: a room with an exit on its top needs one with a bottom.
  int32_t neighbourNeeds;
};
constexpr std::array<Side, 4> kSides{{{kOpenBottom, {0, -1}, game::kOpeningTop},
                                      {kOpenTop, {0, 1}, game::kOpeningBottom},
                                      {kOpenLeft, {-1, 0}, game::kOpeningRight},
                                      {kOpenRight, {1, 0}, game::kOpeningLeft}}};

std::string roomName(uint8_t openings) {
  std::string name = "Room ";
  for (auto [bit, letter] :
       {std::pair{kOpenBottom, 'B'}, {kOpenTop, 'T'}, {kOpenLeft, 'L'}, {kOpenRight, 'R'}})
    if (openings & bit) name += letter;
  return name;
}

// One collider for the run, and one-unit blocks of the room's wall renderer to draw it (a stretched wall
// sprite smears its bricks). `from` and `to` are the centres of the first and last block, in the room's
// space.
void wallRun(engine::Entity& room, engine::TileRenderer& blocks, Vec2 from, Vec2 to) {
  Vec2 span = to - from;
  engine::Entity& wall = childAt(room, "Wall", (from + to) * 0.5f);
  wall.setLayer(layers::kWall);
  wall.add<engine::BoxCollider>().setSize({std::abs(span.x) + 1, std::abs(span.y) + 1});
  int count = static_cast<int>(std::round(std::max(std::abs(span.x), std::abs(span.y)))) + 1;
  Vec2 step = count > 1 ? span / static_cast<float>(count - 1) : Vec2{};
  for (int i = 0; i < count; ++i) blocks.tiles.push_back(from + step * static_cast<float>(i));
}

// Tiles drawn for a whole room (or plug) by one renderer on its root.
engine::TileRenderer& addTiles(engine::Entity& e, const char* id, Vec2 tileSize, int order) {
  auto& tiles = e.add<engine::TileRenderer>();
  tiles.sprite = id;
  tiles.tileSize = tileSize;
  tiles.order = order;
  return tiles;
}

// The wall band runs from 7 to 8 out from the centre; blocks sit on its middle line. Horizontal sides take
// the corners.
void buildWalls(engine::Entity& room, uint8_t openings, const char* wallSprite) {
  engine::TileRenderer& blocks = addTiles(room, wallSprite, {1, 1}, 5);
  constexpr float band = kInner + 0.5f, corner = kInner + 0.5f, doorEdge = kDoorHalf + 0.5f;
  for (float y : {-band, band}) {
    bool open = openings & (y < 0 ? kOpenBottom : kOpenTop);
    if (!open) {
      wallRun(room, blocks, {-corner, y}, {corner, y});
      continue;
    }
    wallRun(room, blocks, {-corner, y}, {-doorEdge, y});
    wallRun(room, blocks, {doorEdge, y}, {corner, y});
  }
  for (float x : {-band, band}) {
    bool open = openings & (x < 0 ? kOpenLeft : kOpenRight);
    constexpr float end = kInner - 0.5f;
    if (!open) {
      wallRun(room, blocks, {x, -end}, {x, end});
      continue;
    }
    wallRun(room, blocks, {x, -end}, {x, -doorEdge});
    wallRun(room, blocks, {x, doorEdge}, {x, end});
  }
}

// The floor runs under the walls to the cell's edge, so a doorway shows floor and not the void beyond.
void buildFloor(engine::Entity& room, const char* floorSprite) {
  engine::TileRenderer& floor = addTiles(room, floorSprite, {2, 2}, -20);
  for (float x = -kInner; x <= kInner; x += 2)
    for (float y = -kInner; y <= kInner; y += 2) floor.tiles.push_back({x, y});
}

// Removes spawn points that reach into this room before they can grow another room on top of it. Every
// spawn point stands at the centre of a cell, so the zone need only cover the centre: a zone over the whole
// floor met the same spawn points but looked through every wall, crate and guard of the room each step.
void buildDestroyer(engine::Entity& room) {
  engine::Entity& zone = childAt(room, "Destroyer", {});
  zone.setLayer(kRoomGrowthLayer);
  auto& box = zone.add<engine::BoxCollider>();
  box.setTrigger(true);
  box.setSize({kDestroyerSize, kDestroyerSize});
  zone.add<game::Destroyer>();
}

// At the centre of the neighbouring cell, where the room grown for this exit will stand. Spawn points also
// mark where soldiers can enter a room later, so keep them at the cell centres.
void buildSpawnPoint(engine::Entity& room, const Side& side) {
  engine::Entity& point = childAt(room, "SpawnPoint", side.outward * kRoomCell);
  point.setTag(game::names::kSpawnPointTag);
  point.setLayer(kRoomGrowthLayer);
  // Static colliders never meet each other; a kinematic body lets two spawn points notice one another.
  point.add<engine::Body>().setType(engine::BodyType::Kinematic);
  auto& trigger = point.add<engine::BoxCollider>();
  trigger.setTrigger(true);
  trigger.setSize({1, 1});
  auto& spawner = point.add<game::RoomSpawner>();
  spawner.openingDirection = side.neighbourNeeds;
  spawner.spawned = false;
  spawner.waitTime = 4;
}

struct CoverPiece {
  const char* sprite;
  Vec2 at;
  Vec2 size;
  float rotation = 0;
};

// Cover keeps to the four corners of a room: the lanes between opposite doors (6 units wide) stay clear, so
// every opening can be reached whatever layout is drawn.
const std::array<std::array<CoverPiece, 4>, 3> kCoverLayouts{{
    {{{"crate", {-5, 5}, {1.2f, 1.2f}, 5},
      {"crate", {5, -5}, {1.2f, 1.2f}, -8},
      {"barrel_oil", {5, 5}, {0.9f, 0.9f}},
      {"barrel_oil", {-5, -5}, {0.9f, 0.9f}}}},
    {{{"sandbags", {-5, 4.8f}, {2.4f, 1.1f}},
      {"sandbags", {5, -4.8f}, {2.4f, 1.1f}},
      {"crate", {5, 5}, {1.2f, 1.2f}, 12},
      {"crate", {-5, -5}, {1.2f, 1.2f}}}},
    {{{"sandbags", {4.8f, 5}, {2.4f, 1.1f}, 90},
      {"sandbags", {-4.8f, -5}, {2.4f, 1.1f}, 90},
      {"barrel_oil", {-5, 5}, {0.9f, 0.9f}},
      {"crate", {5, -5}, {1.2f, 1.2f}, -4}}},
}};

static_assert(std::size(kCoverLayoutTemplates) == std::tuple_size_v<decltype(kCoverLayouts)>,
              "a template for every cover layout");

// Where the guards of each layout stand: off the lanes, between the room's middle and its cover, so a player
// coming through any door meets them across open floor. Two, one or two guards: about eight on a first stage.
const std::array<std::vector<Vec2>, 3> kGuards{{
    {{4.2f, 3.4f}, {-3.6f, -4.2f}},
    {{-4.4f, 3.6f}},
    {{3.6f, -4.4f}, {-4.0f, 3.9f}},
}};

// The layout with a single guard has a turret behind its sandbags as well: one room in three is guarded
// by a gun that must be shot down or walked round.
const std::array<std::vector<Vec2>, 3> kTurrets{{{}, {{3.9f, 3.9f}}, {}}};

// One layout of a room's cover with its guards, built hidden at the cover's place when the room draws it.
void buildCoverLayout(engine::Entity& variant, size_t layout) {
  variant.setName("Cover Layout");
  variant.transform().setLocalPosition({});
  variant.setActive(false);  // the choice shows it once it is built
  for (const CoverPiece& piece : kCoverLayouts[layout]) {
    engine::Entity& block = childAt(variant, piece.sprite, piece.at);
    block.transform().setRotation(piece.rotation);
    block.setLayer(layers::kWall);
    addSprite(block, piece.sprite, piece.size, 3);
    block.add<engine::BoxCollider>().setSize(piece.size * 0.92f);
  }
  // The cover stands at the room's centre, so this is where the room puts its guards.
  const Vec2 centre = variant.transform().position();
  for (Vec2 at : kGuards[layout]) variant.scene().spawn(kEnemySoldier, centre + at, 0, variant.ref());
  for (Vec2 at : kTurrets[layout])
    variant.scene().spawn(game::names::kEnemyTurret, centre + at, 0, variant.ref());
}

// The layouts are drawn when the room starts, and only the one drawn is built: the guards of the others
// would be made only to be thrown away.
void buildCoverChoice(engine::Entity& room) {
  engine::Entity& cover = childAt(room, "Cover", {});
  auto& choice = cover.add<game::WallGen>();
  for (const char* layout : kCoverLayoutTemplates) choice.variants.emplace_back(layout);
}

// A door across an opening, hidden until its opening draws it; turned to stand upright in a side opening.
void buildDoor(engine::Entity& door, bool upright) {
  door.setName("Door");
  door.transform().setLocalPosition({});
  door.setActive(false);
  door.setLayer(layers::kWall);
  if (upright) door.transform().setRotation(90);
  door.add<engine::BoxCollider>().setSize({2 * kDoorHalf, 0.5f});
  for (float along : {-kDoorHalf / 2, kDoorHalf / 2}) {
    engine::Entity& leaf = childAt(door, "Door Leaf", {along, 0});
    leaf.transform().setLocalRotation(along < 0 ? 0 : 180);  // hinges at the frame, handles meeting
    addSprite(leaf, "door_wood", {kDoorHalf, kDoorHalf / 2}, 6);
  }
  // The wreck comes with no rotation, so a side door leaves the wreck that is drawn upright.
  door.add<game::Breachable>().brechaeble = upright ? kBrokenSideDoor : kBrokenDoor;
}

// A door across an opening, or none: each opening draws one of the two when the room starts.
void buildDoorChoice(engine::Entity& room, const Side& side) {
  constexpr float band = kInner + 0.5f;
  engine::Entity& choice = childAt(room, "Door Choice", side.outward * band);
  choice.add<game::WallGen>().variants = {side.outward.x != 0 ? kUprightDoor : kDoorAcross, kDoorway};
}

struct RoomLook {
  const char* floor;
  const char* wall;
};

// Neighbours mostly differ, so the player reads where one room ends.
RoomLook lookOf(uint8_t openings) {
  static constexpr std::array<const char*, 3> floors{"floor_concrete", "floor_tile", "floor_wood"};
  return {floors[openings % 3], openings % 2 ? "wall_concrete" : "wall_brick"};
}

void buildRoom(engine::Entity& room, uint8_t openings, bool withCover, RoomLook look) {
  room.add<game::AddRoom>();
  buildFloor(room, look.floor);
  buildWalls(room, openings, look.wall);
  buildDestroyer(room);
  if (withCover) {
    buildCoverChoice(room);
    buildRoomItems(room);
  }
  for (const Side& side : kSides) {
    if (!(openings & side.opening)) continue;
    buildSpawnPoint(room, side);
    if (withCover) buildDoorChoice(room, side);
  }
}

// A solid block over the whole cell, drawn only where a door could face it.
void buildClosedRoom(engine::Entity& plug) {
  plug.setLayer(layers::kWall);
  plug.add<engine::BoxCollider>().setSize({kRoomCell, kRoomCell});
  constexpr float face = kRoomCell / 2 - 0.5f;
  engine::TileRenderer& blocks = addTiles(plug, "wall_concrete", {1, 1}, 5);
  for (float along = -kDoorHalf + 0.5f; along < kDoorHalf; along += 1)
    for (Vec2 at : {Vec2{along, face}, Vec2{along, -face}, Vec2{face, along}, Vec2{-face, along}})
      blocks.tiles.push_back(at);
  buildDestroyer(plug);
}

constexpr uint8_t kAllOpenings = kOpenBottom | kOpenTop | kOpenLeft | kOpenRight;

}  // namespace

uint8_t roomOpenings(std::string_view templateName) {
  if (templateName == kStartRoom) return kAllOpenings;
  for (uint8_t openings = 1; openings <= kAllOpenings; ++openings)
    if (templateName == roomName(openings)) return openings;
  return 0;
}

void configureRoomGrowthLayer(engine::PhysicsWorld& physics) {
  physics.setLayerName(kRoomGrowthLayer, "RoomGrowth");
  for (int layer = 0; layer < engine::kPhysicsLayerCount; ++layer)
    physics.setLayersCollide(kRoomGrowthLayer, layer, layer == kRoomGrowthLayer);
}

void fillRoomCatalogue(game::RoomTemplates& rooms) {
  rooms.bottomRooms.clear();
  rooms.topRooms.clear();
  rooms.leftRooms.clear();
  rooms.rightRooms.clear();
  // Every combination of openings: dead ends let growth stop, corridors, corners, T-junctions and
  // crossroads let it branch. A room is listed as many times as the square of its number of doors,
  // so growth branches widely: the stage counts its guards one second in, and a tenth stage's fifty
  // rooms have all grown by then, where evenly drawn rooms string out into corridors still growing.
  for (uint8_t openings = 1; openings <= kAllOpenings; ++openings) {
    std::string name = roomName(openings);
    for (int copy = 0; copy < std::popcount(openings) * std::popcount(openings); ++copy) {
      if (openings & kOpenBottom) rooms.bottomRooms.push_back(name);
      if (openings & kOpenTop) rooms.topRooms.push_back(name);
      if (openings & kOpenLeft) rooms.leftRooms.push_back(name);
      if (openings & kOpenRight) rooms.rightRooms.push_back(name);
    }
  }
  rooms.closedRoom = kClosedRoom;
}

void registerRoomTemplates(engine::TemplateRegistry& templates) {
  for (uint8_t openings = 1; openings <= kAllOpenings; ++openings)
    templates.add(roomName(openings),
                  [openings](engine::Entity& room) { buildRoom(room, openings, true, lookOf(openings)); });
  // The soldier starts in the middle, so the first room stays clear.
  templates.add(kStartRoom, [](engine::Entity& room) {
    buildRoom(room, kAllOpenings, false, {"floor_concrete", "wall_concrete"});
  });
  templates.add(kClosedRoom, buildClosedRoom);
  for (size_t layout = 0; layout < kCoverLayouts.size(); ++layout)
    templates.add(kCoverLayoutTemplates[layout],
                  [layout](engine::Entity& variant) { buildCoverLayout(variant, layout); });
  templates.add(kDoorAcross, [](engine::Entity& door) { buildDoor(door, false); });
  templates.add(kUprightDoor, [](engine::Entity& door) { buildDoor(door, true); });
  templates.add(kDoorway, [](engine::Entity& open) {
    open.transform().setLocalPosition({});
    open.setActive(false);
  });
  // What a breached door leaves: its splinters, which stop nothing.
  templates.add(kBrokenDoor, [](engine::Entity& wreck) {
    addSprite(wreck, "door_broken", {2 * kDoorHalf, kDoorHalf}, 2);
  });
  templates.add(kBrokenSideDoor, [](engine::Entity& wreck) {
    engine::Entity& splinters = childAt(wreck, "Splinters", {});
    splinters.transform().setLocalRotation(90);
    addSprite(splinters, "door_broken", {2 * kDoorHalf, kDoorHalf}, 2);
  });
}

}  // namespace content
