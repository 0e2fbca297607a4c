#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace game {

/// Keeps one of its alternative layouts of a piece of a room, chosen at random, when the room starts.
/// The alternatives are either its children (it removes the others) or, when `variants` names templates,
/// built on the spot: only the one drawn is ever made, as a child at this entity's place. Either way the
/// draw is the same one, and the kept layout is built hidden and shown the same way, so a room comes out
/// the same.
class WallGen : public engine::Behaviour {
 public:
  /// Templates of the alternatives, in the order a draw numbers them. Empty: the children are.
  std::vector<std::string> variants;

  void onStart() override;
};

}  // namespace game
