#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "content/bot/room_route.h"
#include "content/scenes/room_templates.h"

namespace {

using content::bot::RoomCell;
using content::bot::RoomMap;
using content::bot::roomRoute;
using engine::Vec2;

constexpr uint8_t B = content::kOpenBottom, T = content::kOpenTop, L = content::kOpenLeft,
                  R = content::kOpenRight;

// A plus of rooms round the start, a dead end above it, and two rooms on the right that share a wall
// (the lower one is open only towards the start, the upper one only towards the top-right corner).
//
//   (0,1) B        (1,1) B R       (2,1) L B
//   (0,0) T R L B  (1,0) L         (2,0) T
//   (0,-1) T
const RoomMap kMap{{{0, 0}, T | R | L | B}, {{0, 1}, B},     {{1, 0}, L}, {{0, -1}, T},
                   {{1, 1}, B | R},         {{2, 1}, L | B}, {{2, 0}, T}, {{-1, 0}, 0}};

TEST(AutoplayRoute, WalksOnlyThroughSidesOpenOnBothRooms) {
  struct Case {
    const char* name;
    RoomCell from, to;
    std::optional<std::vector<RoomCell>> route;
  };
  const Case cases[] = {
      {"same room", {0, 0}, {0, 0}, std::vector<RoomCell>{{0, 0}}},
      {"next door", {0, 0}, {1, 0}, std::vector<RoomCell>{{0, 0}, {1, 0}}},
      {"back out of a dead end", {0, 1}, {0, -1}, std::vector<RoomCell>{{0, 1}, {0, 0}, {0, -1}}},
      // (1,1) is open at its bottom, but (1,0) has no top: that wall stands.
      {"a one-sided opening is a wall", {0, 0}, {1, 1}, std::nullopt},
      {"round the corner", {1, 1}, {2, 0}, std::vector<RoomCell>{{1, 1}, {2, 1}, {2, 0}}},
      // The start's left exit faces a room with no right opening.
      {"a room without a way in", {0, 0}, {-1, 0}, std::nullopt},
      {"no room there", {0, 0}, {5, 5}, std::nullopt},
      {"from off the map", {9, 9}, {0, 0}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(roomRoute(kMap, c.from, c.to), c.route) << c.name;
}

TEST(AutoplayRoute, TheRouteIsTheShortestOne) {
  // A ring of four rooms with a tail: both ways round the ring reach (1,1), the tail only one way.
  RoomMap ring{{{0, 0}, T | R}, {{1, 0}, L | T}, {{0, 1}, B | R}, {{1, 1}, L | B | R}, {{2, 1}, L}};
  // Both ways round are as short; the sides are tried bottom, top, left, right, so up goes first.
  EXPECT_EQ(roomRoute(ring, {0, 0}, {2, 1}), (std::vector<RoomCell>{{0, 0}, {0, 1}, {1, 1}, {2, 1}}));
  EXPECT_EQ(roomRoute(ring, {1, 0}, {0, 1}), (std::vector<RoomCell>{{1, 0}, {1, 1}, {0, 1}}));
}

TEST(AutoplayRoute, WaypointsAreDoorMiddlesThenRoomCentres) {
  std::vector<Vec2> points = content::bot::laneWaypoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  std::vector<Vec2> expected{{8, 0}, {16, 0}, {16, 8}, {16, 16}, {8, 16}, {0, 16}};
  EXPECT_EQ(points, expected);
  EXPECT_TRUE(content::bot::laneWaypoints({{3, 3}}).empty()) << "already in the room";
}

TEST(AutoplayRoute, APointBelongsToTheRoomWhoseCentreIsNearest) {
  struct Case {
    Vec2 point;
    RoomCell cell;
  };
  for (Case c : {Case{{0, 0}, {0, 0}}, Case{{7.5f, -7.5f}, {0, 0}}, Case{{8.5f, 0}, {1, 0}},
                 Case{{-20, 30}, {-1, 2}}, Case{{-8.5f, -0.2f}, {-1, 0}}}) {
    EXPECT_EQ(content::bot::cellOf(c.point), c.cell) << c.point.x << "," << c.point.y;
    Vec2 centre = content::bot::centreOf(c.cell);
    EXPECT_EQ(content::bot::cellOf(centre), c.cell);
  }
}

}  // namespace
