#pragma once

namespace engine {
class Entity;
class TemplateRegistry;
}  // namespace engine

namespace content {

inline constexpr const char* kEnemySoldier = "EnemySoldier";

/// "EnemySoldier", the gunman who guards the rooms, and "EnemyDeath", what he leaves where he falls.
void registerEnemyTemplates(engine::TemplateRegistry& templates);

/// A health bar hanging over whatever `owner` is, upright however it turns: a world-space canvas centred
/// on the owner with the bar along its top, `lift` world units above the owner's centre. Returns the fill.
engine::Entity& buildWorldBar(engine::Entity& owner, float width, float lift, unsigned fillColour);

}  // namespace content
