#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vec2.h"

namespace game {

/// Which opening a room grown at a spawn point must have, seen from the new room.
enum OpeningDirection : int32_t {
  kOpeningBottom = 1,
  kOpeningTop = 2,
  kOpeningLeft = 3,
  kOpeningRight = 4,
};

/// The catalogue of room templates of a defusal stage and its room budget, on the one entity tagged "Rooms".
/// The stage controller sets the budget on creation; the spawn points spend it.
class RoomTemplates : public engine::Behaviour {
 public:
  /// Template names of rooms with an opening at the bottom, top, left and right.
  std::vector<std::string> bottomRooms;
  std::vector<std::string> topRooms;
  std::vector<std::string> leftRooms;
  std::vector<std::string> rightRooms;
  /// Rooms still to grow on this stage.
  int32_t NoofRooms = 0;
  /// Every room that has registered itself, in the order it did.
  std::vector<engine::EntityRef> rooms;
  /// What plugs an exit that will never get a room (budget spent, or two exits meeting in one empty cell),
  /// so the soldier cannot walk off the map. Empty leaves such exits open.
  std::string closedRoom;

  /// The array for an opening direction, or null for a direction outside 1..4.
  const std::vector<std::string>* roomsWithOpening(int32_t direction) const;

  /// Marks the cell centred here as built: a room stands there, or is about to, or a plug.
  void takeCell(engine::Vec2 centre);
  /// Something stands in the cell centred here already. Growing a room or a plug on top of it would put
  /// walls through its floor, and shove whoever stands there into a doorway.
  bool isCellTaken(engine::Vec2 centre) const;

 private:
  std::vector<engine::Vec2> takenCells_;
};

}  // namespace game
