#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace game {

class RoomTemplates;

/// On the root of every room: enters the room in the stage's list of rooms before its first frame.
class AddRoom : public engine::Behaviour {
 public:
  engine::Ref<RoomTemplates> templates;

  void onStart() override;
};

}  // namespace game
