#pragma once

namespace engine {
class TemplateRegistry;
}  // namespace engine

namespace content {

/// The soldier's collider: the tests, the benchmarks and both stages meet walls and bullets with this one.
inline constexpr float kPlayerRadius = 0.42f;

/// "Player" (game::names::kPlayerTemplate), the soldier: body, collider, aim line, voice, inventory, the
/// body sprite with its animations, the weapon holder with the knife, the health canvas, the shield, the
/// spawn point for deployed items and the PlayerMovement with its authored values. What belongs to the
/// stage around him (his class record, the crosshair, the sticks and counters of the interface) the stage
/// wires after spawning him; the stage's physics layers must be named before he is built.
void registerPlayerTemplate(engine::TemplateRegistry& templates);

}  // namespace content
