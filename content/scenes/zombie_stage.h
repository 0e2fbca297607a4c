#pragma once

#include "engine/core/handle.h"

namespace engine {
class Button;
class Scene;
class Text;
}  // namespace engine

namespace game {
struct AbilityItem;
}

namespace content {

/// The zombie stage's own screen parts: the wave counter and countdown, and the class-choice panel.
struct ZombieHud {
  engine::Ref<engine::Text> waveText;
  engine::Ref<engine::Text> countdownText;
  engine::EntityRef classCanvas;
  engine::Ref<engine::Button> reconButton;
  engine::Ref<engine::Button> breacherButton;
};

/// The ground worth holding: a walled yard with a door to the north, a spiked barricade before it, oil
/// tanks and mines on the way in, a fire pit to heal at, and the open ground beyond where the dead come
/// from.
void buildZombieArena(engine::Scene& scene);

/// The wave counter and countdown on the play canvas, and the class-choice panel (hidden until the
/// soldier opens it), its two cards telling what each class's ability does.
ZombieHud buildZombieHud(engine::Scene& scene, engine::EntityRef playCanvas, const game::AbilityItem& recon,
                         const game::AbilityItem& breacher);

/// The waves, arriving over the north edge of the arena, counted on `hud`.
void buildWaveSpawner(engine::Scene& scene, const ZombieHud& hud);

}  // namespace content
