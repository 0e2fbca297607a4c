#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"

namespace content {
class GameSession;
}

namespace app {

/// A template set down when the first scene starts, for trying things out: --place NAME@X,Y.
struct Placement {
  std::string templateName;
  /// From the player's soldier (or the origin on a scene without one), in world units.
  engine::Vec2 offset{};
  bool operator==(const Placement&) const = default;
};

/// "PlayerTurret@2,-1.5": a name, '@', two decimal numbers; nullopt for anything else.
std::optional<Placement> parsePlacement(std::string_view text);

/// Spawns each placement in the session's scene. An unknown template is refused with a message and the
/// others still stand.
void placeAll(content::GameSession& session, const std::vector<Placement>& placements);

}  // namespace app
