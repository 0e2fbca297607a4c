#pragma once

#include "engine/core/behaviour.h"

namespace game {

/// A trigger zone that removes whatever enters it, except enemies. Rooms put one over their floor so that
/// spawn points reaching into a room already there go before they can grow a second room on top of it.
class Destroyer : public engine::Behaviour {
 public:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
