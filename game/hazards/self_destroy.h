#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace game {

/// Destroys its entity as soon as it is switched off: effects that turn themselves off when finished.
class SelfDestroy : public engine::Behaviour {
 public:
  void onDisable() override { scene().destroy(self()); }
};
}  // namespace game
