#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/aspect_layout.h"

namespace engine {
class Joystick;
}

namespace game {

/// A place seen from the other side of the screen: left becomes right, the vertical stays.
engine::AspectLayout::Placement mirrored(engine::AspectLayout::Placement place);

/// The player's touch settings put on a stage's panel of touch controls when it is made: the left-handed
/// layout mirrors every stick and button to the other side, the sticks grow or shrink, the controls take
/// the chosen opacity, and a player who wants them only for touching hides them until a finger lands.
/// The side follows the setting in play too: switched in the pause menu, the panel turns over at once.
/// Sits on the panel's entity.
class TouchLayout : public engine::Behaviour {
 public:
  /// The sticks whose base, handle and reach follow the size setting.
  std::vector<engine::Ref<engine::Joystick>> sticks;

  void onCreate() override;
  void onFrame(float) override;
  /// What the kept settings say, applied once.
  void apply(bool leftHanded, float stickScale, float opacity);
  /// The panel stands mirrored for a left-handed player.
  bool leftHanded() const { return mirrored_; }

 private:
  void turnOver();

  bool applied_ = false;
  bool mirrored_ = false;
};

/// An element off the touch panel that still has a place of its own for a left-handed player (the black
/// market beside the movement stick, wherever that stands). Its AspectLayout is given the places of the
/// hand in use every frame and lays the element out at once, so an open screen follows a switch made in
/// play.
class HandedLayout : public engine::Behaviour {
 public:
  /// The places for a left-handed player, on a landscape and on a portrait screen.
  engine::AspectLayout::Placement landscape;
  engine::AspectLayout::Placement portrait;

  void onEnable() override { follow(); }
  void onFrame(float) override { follow(); }
  /// The setting and the screen only move it, never play.
  bool holdsState() const override { return false; }
  /// It stands in its left-handed places.
  bool leftHanded() const { return left_; }

 private:
  void follow();

  bool captured_ = false;
  bool left_ = false;
  engine::AspectLayout::Placement rightLandscape_;
  engine::AspectLayout::Placement rightPortrait_;
};

}  // namespace game
