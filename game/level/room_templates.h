#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace game {

/// The holder of the room templates of a defusal stage (tagged "Rooms"). So far it carries only the room
/// budget, which the stage controller sets on creation; the room generation that spends it arrives with
/// the level subsystem.
class RoomTemplates : public engine::Behaviour {
 public:
  /// Rooms still to grow on this stage.
  int32_t NoofRooms = 0;
};

}  // namespace game
