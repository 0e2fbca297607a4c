#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/aspect_layout.h"

namespace game {

/// A title's logo over its column of buttons (or its line of words). Where the authored places fit they stand
/// as they are; a window much wider than tall leaves the canvas too short for them, and then the logo rises,
/// shrinks if it must, and the column moves up under it, so the logo stays over the buttons and the column on
/// the screen. Every frame, after the elements' own layouts; it sits on an entity made after them.
class TitleLayout : public engine::Behaviour {
 public:
  engine::Ref<engine::AspectLayout> logo;
  /// The column of buttons: its shown children are what must fit under the logo (itself when it has none).
  engine::Ref<engine::AspectLayout> buttons;
  /// Elements along the top (the purse, the stage) the logo keeps under where they stand across from it.
  std::vector<engine::EntityRef> above;
  /// Elements near the bottom (a prompt) the column keeps over where they stand across from it.
  std::vector<engine::EntityRef> below;
  /// Kept free at the canvas's top and bottom, between the logo and the column, and under the top bar
  /// (canvas units).
  float margin = 32;
  float gap = 30;
  float underBar = 8;
  /// The logo is never drawn smaller than this high.
  float smallestLogo = 60;

  void onStart() override { follow(); }
  void onFrame(float) override { follow(); }
  /// Only the screen's shape moves it, never play.
  bool holdsState() const override { return false; }

 private:
  void follow();

  bool captured_ = false;
  engine::AspectLayout::Placement logoLandscape_, logoPortrait_, buttonsLandscape_, buttonsPortrait_;
};

}  // namespace game
