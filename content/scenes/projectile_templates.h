#pragma once

namespace engine {
class TemplateRegistry;
}

namespace content {

/// "Bullet" and "EnemyBullet" (the two sides' rounds), the effects they leave ("Blood", "HitEffect"), the
/// mark a fallen soldier leaves ("PlayerDeath") and the training "Dummy".
void registerProjectileTemplates(engine::TemplateRegistry& templates);

}  // namespace content
