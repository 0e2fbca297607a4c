/*
 * Turns NAME@X,Y text into a placement, and spawns a list of placements around the player's
 * soldier. Spawning reads the soldier's position once, so the whole list shares one starting
 * point.
 */
#include "app/placements.h"

#include <charconv>
#include <cmath>

#include "content/session/game_session.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "game/player/player_movement.h"

namespace app {

namespace {

std::optional<float> parseNumber(std::string_view text) {
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check refuses "2x"; it also
  // accepts "inf" and "nan", which isfinite refuses.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<Placement> parsePlacement(std::string_view text) {
  const size_t at = text.find('@');
  // The search starts at the '@', so a comma in the name is kept: "a,b@2,-1.5" gives "a,b", 2 and
  // -1.5.
  const size_t comma = text.find(',', at == std::string_view::npos ? 0 : at);
  if (at == 0 || at == std::string_view::npos || comma == std::string_view::npos) return std::nullopt;
  auto x = parseNumber(text.substr(at + 1, comma - at - 1));
  auto y = parseNumber(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return Placement{std::string(text.substr(0, at)), {*x, *y}};
}

void placeAll(content::GameSession& session, const std::vector<Placement>& placements) {
  engine::Scene& scene = session.scene();
  const auto* soldier = scene.findFirst<game::PlayerMovement>();
  const engine::Vec2 from = soldier ? soldier->transform().position() : engine::Vec2{};
  // An unknown name is said once by the spawn and leaves nothing.
  for (const Placement& p : placements) scene.spawn(p.templateName, from + p.offset);
}

}  // namespace app
