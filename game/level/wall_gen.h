#pragma once

#include "engine/core/behaviour.h"

namespace game {

/// Keeps one of its children, chosen at random, and removes the others: alternative layouts of one piece
/// of a room.
class WallGen : public engine::Behaviour {
 public:
  void onStart() override;
};

}  // namespace game
