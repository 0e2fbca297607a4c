/*
 * Finds a way through a grid of rooms and turns it into points to walk. The positions and names of
 * the placed rooms become a map from cell to openings, a breadth-first search over it gives the
 * cells to cross, and laneWaypoints turns those into world points.
 */
#include "content/bot/room_route.h"

#include <array>
#include <cmath>
#include <queue>

#include "content/scenes/room_templates.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "game/level/room_templates.h"
#include "game/names.h"

namespace content::bot {

namespace {

struct Side {
  uint8_t opening;
  uint8_t facing;  // what the neighbour must have open to lead back
  RoomCell step;
};
constexpr std::array<Side, 4> kSides{{{kOpenBottom, kOpenTop, {0, -1}},
                                      {kOpenTop, kOpenBottom, {0, 1}},
                                      {kOpenLeft, kOpenRight, {-1, 0}},
                                      {kOpenRight, kOpenLeft, {1, 0}}}};

RoomCell operator+(RoomCell a, RoomCell b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

RoomCell cellOf(engine::Vec2 point) {
  return {static_cast<int>(std::lround(point.x / kRoomCell)),
          static_cast<int>(std::lround(point.y / kRoomCell))};
}

engine::Vec2 centreOf(RoomCell cell) {
  return {static_cast<float>(cell.x) * kRoomCell, static_cast<float>(cell.y) * kRoomCell};
}

RoomMap roomMapOf(const engine::Scene& scene) {
  RoomMap rooms;
  engine::Entity* holder = scene.findWithTag(game::names::kRoomsTag).get();
  const auto* catalogue = holder ? holder->get<game::RoomTemplates>() : nullptr;
  if (!catalogue) return rooms;
  for (const engine::EntityRef& ref : catalogue->rooms)
    if (const engine::Entity* room = ref.get())
      rooms[cellOf(room->transform().position())] = roomOpenings(room->name());
  return rooms;
}

std::optional<std::vector<RoomCell>> roomRoute(const RoomMap& rooms, RoomCell from, RoomCell to) {
  if (!rooms.count(from) || !rooms.count(to)) return std::nullopt;
  // The start leads to itself, so it counts as visited, and a search from a cell to itself returns
  // that one cell.
  std::map<RoomCell, RoomCell> cameFrom{{from, from}};
  std::queue<RoomCell> frontier;
  frontier.push(from);
  while (!frontier.empty() && !cameFrom.count(to)) {
    RoomCell at = frontier.front();
    frontier.pop();
    uint8_t here = rooms.at(at);
    for (const Side& side : kSides) {
      if (!(here & side.opening)) continue;
      RoomCell next = at + side.step;
      auto room = rooms.find(next);
      // Both rooms must be open on the shared side; a doorway facing a wall is no way through.
      if (room == rooms.end() || !(room->second & side.facing) || cameFrom.count(next)) continue;
      cameFrom[next] = at;
      frontier.push(next);
    }
  }
  if (!cameFrom.count(to)) return std::nullopt;
  std::vector<RoomCell> route{to};
  while (route.back() != from) route.push_back(cameFrom.at(route.back()));
  return std::vector<RoomCell>(route.rbegin(), route.rend());
}

// Each step adds the middle of the shared side, then the next centre: (0, 0) to (1, 0) gives x of
// 0.5 and 1 times kRoomCell. A route of one cell gives no points.
std::vector<engine::Vec2> laneWaypoints(const std::vector<RoomCell>& route) {
  std::vector<engine::Vec2> points;
  for (size_t i = 1; i < route.size(); ++i) {
    engine::Vec2 here = centreOf(route[i - 1]), next = centreOf(route[i]);
    points.push_back((here + next) * 0.5f);
    points.push_back(next);
  }
  return points;
}

}  // namespace content::bot
