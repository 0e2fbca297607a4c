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
#include "game/player/player_walk.h"
#include "game/player/turn_smoothing.h"

namespace game {

namespace {
// A stick pushed less than this counts as released for facing and footprints.
constexpr float kStickThreshold = 0.01f;
constexpr float kShootingAnimationSpeed = 0.3f;
constexpr float kFootprintLife = 1;
}  // namespace

void PlayerWalk::create() {
  dashcooldown = soldier_.dashcooldownTime;  // ready from the start
  rb = soldier_.entity().get<engine::Body>();
}

void PlayerWalk::move() {
  PlayerMovement& s = soldier_;
  float step = s.scene().clock().stepLength();

  const engine::Joystick* moveStick = s.playerInputs.Joystick.get();
  const engine::Joystick* aimStick = s.playerInputs.ShootJoystick.get();
  moveinput = moveStick ? moveStick->value() : engine::Vec2{};
  shootdir = aimStick ? aimStick->value() : engine::Vec2{};
  move_dir = moveinput;

  if (engine::Entity* canvas = s.HealthCanvas.get()) canvas->transform().setLocalRotation(-angle);

  // A pressed aim stick owns the facing, even inside its dead zone, so aiming steady while walking works.
  if (aimStick && aimStick->pressed()) {
    if (shootdir.length() > kStickThreshold) angle = facingAngle(shootdir);
  } else if (move_dir.length() > kStickThreshold) {
    angle = facingAngle(move_dir);
  }

  if (engine::Animator* animator = s.PlayerAni.get()) {
    float walk = move_dir.length();
    animator->setFloat(names::kSpeed, s.shooting ? std::clamp(walk, 0.0f, kShootingAnimationSpeed) : walk);
  }

  handleFootsteps();

  engine::Body* physicsBody = rb.get();
  if (!physicsBody) return;
  float turned = smoothTurn(physicsBody->rotation(), angle, rotsmoothspeed, s.rotspeed, step);
  physicsBody->moveRotation(turned);
  if (engine::Entity* map = s.MiniMap.get()) map->transform().setLocalRotation(turned - 180);

  float walkSpeed = s.shooting ? s.shootspeed : s.speed;
  physicsBody->movePosition(physicsBody->position() + move_dir * walkSpeed * step);
}

void PlayerWalk::handleDash() {
  PlayerMovement& s = soldier_;
  engine::UiImage* fill = s.dash_fill.get();
  if (!fill) return;
  float step = s.scene().clock().stepLength();
  if (dashtime > 0) {
    dashtime -= step;
    // Asked after the walk, so it wins: a dash goes where the soldier faces, not where the stick points.
    if (engine::Body* physicsBody = rb.get())
      physicsBody->movePosition(physicsBody->position() + s.transform().up() * s.OriginalDashSpeed * step);
    s.isdashing = true;
  } else {
    s.isdashing = false;
  }
  if (dashcooldown < s.dashcooldownTime) {
    dashcooldown += step;
    fill->setFillAmount(dashcooldown / s.dashcooldownTime);
  } else {
    // Exactly, so that the readiness test in dash() holds.
    dashcooldown = s.dashcooldownTime;
    fill->setFillAmount(1);
  }
}

void PlayerWalk::dash() {
  PlayerMovement& s = soldier_;
  engine::UiImage* fill = s.dash_fill.get();
  // Pressed while paused, it would wait for the first step after the resume: dropped instead.
  if (!fill || dashcooldown != s.dashcooldownTime || s.scene().clock().stopped()) return;
  s.isdashing = true;
  dashcooldown = 0;
  dashtime = s.DashTime;
  fill->setFillAmount(0);
}

void PlayerWalk::handleFootsteps() {
  PlayerMovement& s = soldier_;
  float now = s.scene().clock().gameTime();
  if (move_dir.length() < kStickThreshold || !(now > nextfootsteprate)) return;
  nextfootsteprate = now + s.footsteprate;
  if (s.Footsteps.empty()) return;
  engine::EntityRef print = s.scene().spawn(s.Footsteps, s.transform().position(), angle);
  s.scene().destroy(print, kFootprintLife);
}

}  // namespace game
