#pragma once

// The turrets and lasers, by the names in game/names.h (kPlayerTurret, kEnemyTurret, kDamageLaser,
// kHealLaser). Each is a base that stands where it is spawned and carries the bar, with the working head as
// its child: the head is what turns, and the base is what goes when the head's time or health is over.

namespace engine {
class TemplateRegistry;
}

namespace content {

void registerEmplacementTemplates(engine::TemplateRegistry& templates);

}  // namespace content
