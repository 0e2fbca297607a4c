/*
 * Writes the aim axis from the pointer's offset to the player on screen. It leaves the axis
 * untouched while the pointer is inactive, the player or camera is missing, or a finger holds the
 * shoot stick.
 */
#include "game/input/mouse_aim.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/joystick.h"
#include "game/player/player_movement.h"
#include "game/stage/stage_statics.h"

namespace game {

void MouseAim::onInput(engine::Scene& scene) {
  engine::InputState& input = scene.input();
  if (!input.aimPointerActive) return;
  const StageStatics* shared = scene.findSystem<StageStatics>();
  engine::Entity* player = shared ? shared->Player.get() : nullptr;
  const engine::Camera* camera = engine::Camera::main(scene);
  if (!player || !camera) return;
  if (const auto* movement = player->get<PlayerMovement>())
    if (const engine::Joystick* stick = movement->playerInputs.ShootJoystick.get();
        stick && stick->heldByFinger())
      return;

  engine::Vec2 playerOnScreen = camera->worldToScreen(player->transform().position(), input.screenSize);
  // Player at (400, 300), pointer at (400, 200): the offset (0, -100) becomes direction (0, 1), so
  // the axis is (0, 0.5), or (0, 1) with Fire held.
  engine::Vec2 towards = input.aimPointerScreen - playerOnScreen;
  // Screen y runs down, the world's up.
  engine::Vec2 direction = engine::Vec2{towards.x, -towards.y}.normalized();
  float length = input.held(engine::Action::Fire) ? kFiringLength : kFacingLength;
  input.aimAxis = direction * length;
  input.aimAxisActive = true;
}

}  // namespace game
