#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace game {

class PlayerMovement;
class UiInventory;

/// Shows the grenade and ability buttons as they are: dimmed and unresponsive while there is no grenade to
/// throw or no class ability equipped, at their usual rest look as soon as there is. Read from the soldier's
/// own state every frame, so whatever hands out grenades or a class lights the buttons up.
class ControlReadiness : public engine::Behaviour {
 public:
  /// Rest alpha of a button that cannot act, against the touch buttons' usual 0.5.
  static constexpr float kDimmedAlpha = 0.18f;
  static constexpr float kReadyAlpha = 0.5f;

  engine::EntityRef grenadeButton;
  engine::EntityRef abilityButton;
  engine::Ref<PlayerMovement> player;
  engine::Ref<UiInventory> inventory;

  void onStart() override { refresh(); }
  void onFrame(float) override { refresh(); }

  bool grenadeReady() const;
  bool abilityReady() const;

 private:
  void refresh();
};

}  // namespace game
