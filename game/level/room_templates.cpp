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
      return nullptr;
  }
}

}  // namespace game
