/*
 * Tells spawn points which templates fit an exit and whether a cell is free.
 */
#include "game/level/room_templates.h"

namespace game {

const std::vector<std::string>* RoomTemplates::roomsWithOpening(int32_t direction) const {
  switch (direction) {
    case kOpeningBottom:
      return &bottomRooms;
    case kOpeningTop:
      return &topRooms;
    case kOpeningLeft:
      return &leftRooms;
    case kOpeningRight:
      return &rightRooms;
    default:
      // Null makes RoomSpawner leave the exit alone, while an empty list makes it wall the exit
      // off.
      return nullptr;
  }
}

void RoomTemplates::takeCell(engine::Vec2 centre) {
  if (!isCellTaken(centre)) takenCells_.push_back(centre);
}

bool RoomTemplates::isCellTaken(engine::Vec2 centre) const {
  // Cells are many units apart; spawn points sit exactly on their centres.
  constexpr float kSameCell = 0.5f;
  // Centres 0.4 apart match (0.16 < 0.25); 0.5 apart do not.
  for (engine::Vec2 cell : takenCells_)
    if ((cell - centre).lengthSquared() < kSameCell * kSameCell) return true;
  return false;
}

}  // namespace game
