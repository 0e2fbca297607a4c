#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/vec2.h"

namespace engine {
class Scene;
}

namespace content::bot {

/// A cell of the room grid, counted in rooms from the starting room.
struct RoomCell {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const RoomCell&) const = default;
  constexpr auto operator<=>(const RoomCell&) const = default;
};

/// The grown rooms by cell, each with its openings (RoomOpening bits).
using RoomMap = std::map<RoomCell, uint8_t>;

/// The cell a point lies in: rooms are centred on their cells, so the nearest centre wins.
RoomCell cellOf(engine::Vec2 point);
engine::Vec2 centreOf(RoomCell cell);

/// Every room registered so far on the stage's "Rooms" entity; empty when the stage grows none.
RoomMap roomMapOf(const engine::Scene& scene);

/// The cells from `from` to `to`, both included, crossing only sides where both rooms are open. Breadth
/// first with the sides always tried in the same order, so a map gives the same route every run. None when
/// `to` cannot be walked to (or either end is no room).
std::optional<std::vector<RoomCell>> roomRoute(const RoomMap& rooms, RoomCell from, RoomCell to);

/// The points to walk through along a route: for each step into the next room, the middle of the shared
/// door and then that room's centre. The doors are the only gaps and the cross between them holds no
/// cover, so these legs are straight and clear.
std::vector<engine::Vec2> laneWaypoints(const std::vector<RoomCell>& route);

}  // namespace content::bot
