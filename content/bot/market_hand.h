#pragma once

#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/vec2.h"

namespace engine {
class Scene;
}

namespace content::bot {

/// Taps on-screen buttons the way a thumb does: a press in one frame, the lift in the next, at the
/// button's centre as it stands on the screen then. The taps are input, so a recording of the run holds
/// them and a replay presses the same buttons.
class Taps {
 public:
  void queue(engine::EntityRef button) { taps_.push_back(button); }
  /// A pause of one frame between taps (a ghost needs a frame to test its ground).
  void pause(int frames);
  bool busy() const { return !taps_.empty(); }
  /// Adds this frame's pointer event, if a tap is under way.
  void play(engine::InputState& input);

 private:
  std::deque<engine::EntityRef> taps_;  // an empty handle is a frame of pause
  bool down_ = false;
};

/// The black market, played as a player would: fetches the phone, orders what its plan says the coins buy
/// (by default it saves up for a turret, then takes lasers, mines and grenades with what is left), walks to
/// the landed helicopter, and places what the box brought in front of itself. It acts only when the bot says
/// it is safe.
class MarketHand {
 public:
  /// What it buys, best first (template names of the records on sale). Saving for the first means no
  /// order goes out until the first wish on sale is paid for; otherwise each order buys what the coins
  /// reach down the list.
  struct Plan {
    std::vector<std::string_view> wishes{"PlayerTurret", "DamageLaser", "LandMine", "Grenade"};
    bool saveForFirst = true;
  };

  MarketHand() = default;
  explicit MarketHand(Plan plan) : plan_(std::move(plan)) {}

  /// What it wants to walk to when it is safe (the phone, a landed helicopter, a box), if anything.
  engine::EntityRef errandTarget(engine::Scene& scene) const;
  /// Where that is, if anywhere.
  std::optional<engine::Vec2> errand(engine::Scene& scene) const;
  /// Starts a round of shopping or placing when it is safe and nothing is under way; plays the taps.
  void play(engine::Scene& scene, engine::InputState& input, bool safe);
  Taps& taps() { return taps_; }

 private:
  void order(engine::Scene& scene);
  void place(engine::Scene& scene);

  Plan plan_;
  Taps taps_;
  float nextPlacing_ = 0;
  float nextOrder_ = 0;
};

}  // namespace content::bot
