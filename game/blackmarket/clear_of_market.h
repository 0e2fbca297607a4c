#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/ui/aspect_layout.h"

namespace game {

/// A text of the play screen that the open market's panel may fall over. While the panel is open the text
/// takes its place for that screen shape, if it has one (a countdown the shopper still wants to see), and is
/// hidden if the panel still lies over any of it, so nothing pokes half out from under the market; when
/// the market closes the text is shown again where its own layout puts it.
class ClearOfMarket : public engine::Behaviour {
 public:
  /// The market's panel (the drawer or the sheet).
  engine::EntityRef panel;
  /// Where the text stands while the market is open, on a landscape and on a portrait screen.
  std::optional<engine::AspectLayout::Placement> landscape;
  std::optional<engine::AspectLayout::Placement> portrait;

  void onFrame(float) override { follow(); }
  void onDisable() override { show(); }
  /// Only the screen, the hand and whether the market is open move or hide it, never play.
  bool holdsState() const override { return false; }
  /// The open panel lies over it and it is hidden.
  bool hidden() const { return hidden_; }

 private:
  void follow();
  void show();

  bool hidden_ = false;
  // The text's own opacity, given back when it shows again.
  float alpha_ = 1;
  bool moved_ = false;
  engine::AspectLayout::Placement own_{};
};

}  // namespace game
