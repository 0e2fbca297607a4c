// The soldier's physics-step work: reading the sticks, facing, turning, walking, the dash and footprints.

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/render/animator.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_image.h"
#include "game/names.h"
#include "game/player/facing.h"
#include "game/player/player_movement.h"
#include "game/player/turn_smoothing.h"

namespace game {

namespace {
// A stick pushed less than this counts as released for facing and footprints.
constexpr float kStickThreshold = 0.01f;
constexpr float kShootingAnimationSpeed = 0.3f;
constexpr float kFootprintLife = 1;
}  // namespace

void PlayerMovement::PlayerMove() {
  float step = scene().clock().stepLength();
  refreshStepTexts();

  const engine::Joystick* moveStick = playerInputs.Joystick.get();
  const engine::Joystick* aimStick = playerInputs.ShootJoystick.get();
  moveinput = moveStick ? moveStick->value() : engine::Vec2{};
  shootdir = aimStick ? aimStick->value() : engine::Vec2{};
  move_dir = moveinput;

  if (engine::Entity* canvas = HealthCanvas.get()) canvas->transform().setLocalRotation(-angle);

  // A pressed aim stick owns the facing, even inside its dead zone, so aiming steady while walking works.
  if (aimStick && aimStick->pressed()) {
    if (shootdir.length() > kStickThreshold) angle = facingAngle(shootdir);
  } else if (move_dir.length() > kStickThreshold) {
    angle = facingAngle(move_dir);
  }

  if (engine::Animator* animator = PlayerAni.get()) {
    float walk = move_dir.length();
    animator->setFloat(names::kSpeed, shooting ? std::clamp(walk, 0.0f, kShootingAnimationSpeed) : walk);
  }

  HandleFootsteps();

  engine::Body* physicsBody = rb.get();
  if (!physicsBody) return;
  float turned = smoothTurn(physicsBody->rotation(), angle, rotsmoothspeed, rotspeed, step);
  physicsBody->moveRotation(turned);
  if (engine::Entity* map = MiniMap.get()) map->transform().setLocalRotation(turned - 180);

  float walkSpeed = shooting ? shootspeed : speed;
  physicsBody->movePosition(physicsBody->position() + move_dir * walkSpeed * step);
}

void PlayerMovement::HandleDash() {
  engine::UiImage* fill = dash_fill.get();
  if (!fill) return;
  float step = scene().clock().stepLength();
  if (dashtime > 0) {
    dashtime -= step;
    // Asked after the walk, so it wins: a dash goes where the soldier faces, not where the stick points.
    if (engine::Body* physicsBody = rb.get())
      physicsBody->movePosition(physicsBody->position() + up() * OriginalDashSpeed * step);
    isdashing = true;
  } else {
    isdashing = false;
  }
  if (dashcooldown < dashcooldownTime) {
    dashcooldown += step;
    fill->setFillAmount(dashcooldown / dashcooldownTime);
  } else {
    // Exactly, so that the readiness test in Dash() holds.
    dashcooldown = dashcooldownTime;
    fill->setFillAmount(1);
  }
}

void PlayerMovement::Dash() {
  engine::UiImage* fill = dash_fill.get();
  // Pressed while paused, it would wait for the first step after the resume: dropped instead.
  if (!fill || dashcooldown != dashcooldownTime || scene().clock().stopped()) return;
  isdashing = true;
  dashcooldown = 0;
  dashtime = DashTime;
  fill->setFillAmount(0);
}

void PlayerMovement::HandleFootsteps() {
  float now = scene().clock().gameTime();
  if (move_dir.length() < kStickThreshold || !(now > nextfootsteprate)) return;
  nextfootsteprate = now + footsteprate;
  if (Footsteps.empty()) return;
  engine::EntityRef print = scene().spawn(Footsteps, transform().position(), angle);
  scene().destroy(print, kFootprintLife);
}

}  // namespace game
