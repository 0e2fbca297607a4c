/*
 * Grows whole defusal maps from a seed and a stored stage number, then checks them as a grid of
 * cells. grow() runs a real session until the map has settled and copies what it finds into a
 * GrownMap, so the checks work on plain data after the session is gone. One test compares maps
 * grown from equal and different seeds. The other walks each map from the starting room through
 * its openings, over 40 seeds at three stages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/room_templates.h"
#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "game/level/room_templates.h"
#include "tests/content/world/session_fixture.h"

namespace {

using Cell = std::pair<int, int>;

// A grown map as plain values, with no pointers into the scene it came from.
struct GrownMap {
  // Template name by grid cell, the starting room first in `order`.
  std::map<Cell, std::string> rooms;
  // Keeps each room in the order of the catalogue, even two on one cell, which `rooms` would merge
  // into one.
  std::vector<std::pair<Cell, std::string>> order;
  std::set<Cell> plugs;
  int overlaps = 0;
  int offGrid = 0;
  int32_t budgetLeft = 0;
};

// Rounds to the nearest cell and counts positions that miss its centre. If a cell were 16 units
// wide, x = 32 would be cell 2, while x = 33 gives 2.06: still cell 2, but off the grid.
Cell cellOf(engine::Vec2 p, int& offGrid) {
  float cx = p.x / content::kRoomCell, cy = p.y / content::kRoomCell;
  Cell cell{static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy))};
  if (std::abs(cx - cell.first) > 1e-3f || std::abs(cy - cell.second) > 1e-3f) ++offGrid;
  return cell;
}

// Runs a defusal stage long enough for every spawn point to have fired and gone.
GrownMap grow(uint64_t seed, int32_t storedStage) {
  content::GameSession session(testing_support::sessionOptions(seed));
  // Stored before start(), so that the stage number is in place when the scene begins.
  session.preferences().setInt("Stage", storedStage);
  session.start(content::kDefusalScene);
  engine::Scene& scene = session.scene();
  for (int i = 0; i < 300; ++i) scene.tick(1 / 60.0f);

  GrownMap map;
  auto* catalogue = scene.findFirst<game::RoomTemplates>();
  // An empty map comes back, which the callers' checks on `order` reject.
  if (!catalogue) return map;
  map.budgetLeft = catalogue->NoofRooms;
  for (const engine::EntityRef& ref : catalogue->rooms) {
    engine::Entity* room = ref.get();
    if (!room) continue;
    Cell cell = cellOf(room->transform().position(), map.offGrid);
    // Has to look before the next line writes, or every room would count as overlapping itself.
    map.overlaps += map.rooms.count(cell) ? 1 : 0;
    map.rooms[cell] = room->name();
    map.order.emplace_back(cell, room->name());
  }
  scene.forEachEntity(false, [&](engine::Entity& e) {
    if (e.name() == content::kClosedRoom) map.plugs.insert(cellOf(e.transform().position(), map.offGrid));
    return true;
  });
  return map;
}

struct Neighbour {
  uint8_t opening;
  uint8_t facing;  // the opening the neighbour needs to lead back
  Cell step;
};
// Each row pairs an opening with its opposite and the step that way; y grows upwards, so the
// bottom leads to y - 1.
constexpr Neighbour kNeighbours[] = {{content::kOpenBottom, content::kOpenTop, {0, -1}},
                                     {content::kOpenTop, content::kOpenBottom, {0, 1}},
                                     {content::kOpenLeft, content::kOpenRight, {-1, 0}},
                                     {content::kOpenRight, content::kOpenLeft, {1, 0}}};

Cell operator+(Cell a, Cell b) { return {a.first + b.first, a.second + b.second}; }

TEST(DefusalRooms, TheSameSeedAndStageGrowTheSameMap) {
  for (int32_t stage : {0, 2}) {
    GrownMap first = grow(11, stage), second = grow(11, stage);
    EXPECT_EQ(first.order, second.order) << stage;
    EXPECT_EQ(first.plugs, second.plugs) << stage;
    EXPECT_GT(first.order.size(), 1u) << "the map grew at all";
  }
  EXPECT_NE(grow(11, 2).order, grow(12, 2).order) << "another seed grows another map";
}

TEST(DefusalRooms, EveryMapIsConnectedClosedAndWithinItsBudget) {
  for (int32_t stage = 0; stage <= 2; ++stage) {
    // Stages 0, 1 and 2 allow 5, 10 and 15 rooms besides the starting one.
    const size_t budget = static_cast<size_t>(5 * stage + 5);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " stage " + std::to_string(stage));
      GrownMap map = grow(seed, stage);
      ASSERT_FALSE(map.order.empty());
      EXPECT_EQ(map.order.front().first, Cell(0, 0));
      EXPECT_EQ(map.order.front().second, content::kStartRoom);
      EXPECT_EQ(map.overlaps, 0);
      EXPECT_EQ(map.offGrid, 0);
      EXPECT_LE(map.order.size() - 1, budget);
      // At stage 1, for example, 7 grown rooms must leave 3 of the 10 unspent.
      EXPECT_EQ(map.order.size() - 1 + static_cast<size_t>(map.budgetLeft), budget)
          << "each grown room took one unit of the budget";

      // A breadth-first walk from the start; a cell is marked as it is queued, so loops in the map
      // cannot keep it going.
      std::set<Cell> reached{{0, 0}};
      std::queue<Cell> frontier;
      frontier.push({0, 0});
      while (!frontier.empty()) {
        Cell at = frontier.front();
        frontier.pop();
        uint8_t here = content::roomOpenings(map.rooms[at]);
        for (const Neighbour& n : kNeighbours) {
          if (!(here & n.opening)) continue;
          Cell next = at + n.step;
          auto room = map.rooms.find(next);
          if (room == map.rooms.end()) {
            EXPECT_TRUE(map.plugs.count(next)) << "an exit of " << map.rooms[at] << " at " << at.first << ","
                                               << at.second << " leads off the map";
            continue;
          }
          // Both rooms must open onto the shared side, since a room with a blank wall there cannot
          // be entered that way. Testing this before insert() leaves the cell unmarked, so another
          // side may still reach it.
          if ((content::roomOpenings(room->second) & n.facing) && reached.insert(next).second)
            frontier.push(next);
        }
      }
      // Comparing sizes is enough, because the walk adds only cells that hold a room.
      EXPECT_EQ(reached.size(), map.rooms.size()) << "every room can be walked to from the start";
      for (const Cell& plug : map.plugs) EXPECT_FALSE(map.rooms.count(plug)) << "a plug over a room";
    }
  }
}

}  // namespace
