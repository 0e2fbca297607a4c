/*
 * Turns a finger's position into a deflection measured in radii from the stick's base, and moves
 * the base and handle graphics to match. Grabbing, dragging and releasing change only the stored
 * state; syncGraphics writes it to the rects afterwards. While no finger holds the stick, its
 * value and handle come from the mirrored axis instead.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {

Vec2 Joystick::screenSize() const { return scene().input().screenSize; }

Vec2 Joystick::mirroredAxis() const {
  const InputState& input = scene().input();
  switch (axisSource) {
    case StickAxis::Move:
      // Two keys held together could give (1, 1), which is longer than 1; the clamp keeps
      // diagonals no stronger than straight pushes.
      return input.moveAxisActive ? clampLength(input.moveAxis, 1) : Vec2{};
    case StickAxis::Aim:
      return input.aimAxisActive ? clampLength(input.aimAxis, 1) : Vec2{};
    case StickAxis::None:
      break;
  }
  return {};
}

bool Joystick::mirroredAxisActive() const {
  const InputState& input = scene().input();
  return (axisSource == StickAxis::Move && input.moveAxisActive) ||
         (axisSource == StickAxis::Aim && input.aimAxisActive);
}

Vec2 Joystick::value() const {
  if (!heldBy_) return mirroredAxis();
  // The dead zone cuts without rescaling: at 0.2, a deflection of 0.19 reads zero and 0.21 stays
  // 0.21.
  return thumb_.length() < deadZone ? Vec2{} : thumb_;
}

// The dead zone is left out here, so the handle follows the thumb even while value() reads zero.
Vec2 Joystick::shownOffset() const { return heldBy_ ? thumb_ : mirroredAxis(); }

// Subtracts the offset last drawn, not baseOffset_: the two differ between a grab or release and
// the next syncGraphics, and the graphic still stands at the drawn one.
Vec2 Joystick::homeCentre() const {
  // The base graphic shows where home is, less however far this stick has moved it.
  if (const UiRect* b = base.get())
    return uiBoxInCanvas(b->entity(), screenSize()).centre() - appliedBaseOffset_;
  return uiBoxInCanvas(entity(), screenSize()).centre();
}

Vec2 Joystick::baseCentre() const { return homeCentre() + baseOffset_; }

Vec2 Joystick::handlePosition() const {
  return baseCentre() + shownOffset() * (radiusInCanvas() * handleRange);
}

float Joystick::radiusInCanvas() const {
  if (radius > 0) return radius;
  const UiRect* b = base.get();
  UiBox box = uiBoxInCanvas(b ? b->entity() : entity(), screenSize());
  return std::max(0.0f, std::min(box.width(), box.height()) * 0.5f);
}

bool Joystick::catches(Vec2 screenPoint) const {
  if (mode == JoystickMode::Dynamic) return uiBoxOnScreen(entity(), screenSize()).contains(screenPoint);
  Vec2 point = screenToCanvasOf(entity(), screenPoint, screenSize());
  float ring = radiusInCanvas();
  if (const UiRect* b = base.get()) {
    UiBox box = uiBoxInCanvas(b->entity(), screenSize());
    // A base larger than the radius widens the ring: radius 50 with a 160 by 160 base catches
    // presses up to 80 from home.
    ring = std::max(ring, std::min(box.width(), box.height()) * 0.5f);
  }
  return (point - homeCentre()).lengthSquared() <= ring * ring;
}

void Joystick::onEnable() { scene().system<UiSystem>().addControl(*this); }

// appliedBaseOffset_ is kept, because the base graphic has not moved back yet and homeCentre()
// must still allow for its displacement.
void Joystick::onDisable() {
  heldBy_.reset();
  thumb_ = {};
  baseOffset_ = {};
}

void Joystick::returnHome() {
  heldBy_.reset();
  thumb_ = {};
  baseOffset_ = {};
  appliedBaseOffset_ = {};
  if (UiRect* b = base.get(); b && baseRestKnown_) b->anchoredPosition = baseRest_;
  if (UiRect* h = handle.get(); h && handleRestKnown_) h->anchoredPosition = handleRest_;
  // With the rests forgotten, the next syncGraphics records whatever positions the layout has
  // given by then.
  baseRestKnown_ = false;
  handleRestKnown_ = false;
}

bool Joystick::grab(int64_t pointerId, Vec2 screenPoint) {
  if (heldBy_) return false;
  Vec2 point = screenToCanvasOf(entity(), screenPoint, screenSize());
  // Must come before follow, which measures from baseCentre(): the base is now under the finger,
  // so a dynamic stick starts at zero deflection.
  if (mode == JoystickMode::Dynamic) baseOffset_ = point - homeCentre();
  heldBy_ = pointerId;
  follow(point);
  return true;
}

void Joystick::drag(int64_t pointerId, Vec2 screenPoint) {
  if (!holds(pointerId)) return;
  follow(screenToCanvasOf(entity(), screenPoint, screenSize()));
}

void Joystick::release(int64_t pointerId) {
  if (!holds(pointerId)) return;
  heldBy_.reset();
  thumb_ = {};
  baseOffset_ = {};
}

void Joystick::follow(Vec2 canvasPoint) {
  float r = radiusInCanvas();
  // With a radius of 80, a thumb 40 to the right gives 0.5 and one 200 away gives 1. A zero radius
  // reads as centred instead of dividing by zero.
  thumb_ = r > 0 ? clampLength((canvasPoint - baseCentre()) / r, 1) : Vec2{};
}

bool Joystick::handleRidesOnBase() const {
  const UiRect* b = base.get();
  const UiRect* h = handle.get();
  if (!b || !h) return false;
  // Checks every ancestor, so a handle nested deeper under the base counts too.
  for (const Entity* e = h->entity().transform().parent().get(); e; e = e->transform().parent().get())
    if (e == &b->entity()) return true;
  return false;
}

void Joystick::syncGraphics() {
  if (UiRect* b = base.get()) {
    // The rest is recorded once, before the first write; read later, it would already include an
    // offset and the base would drift.
    if (!baseRestKnown_) baseRest_ = b->anchoredPosition, baseRestKnown_ = true;
    b->anchoredPosition = baseRest_ + baseOffset_;
    appliedBaseOffset_ = baseOffset_;
  }
  if (UiRect* h = handle.get()) {
    if (!handleRestKnown_) handleRest_ = h->anchoredPosition, handleRestKnown_ = true;
    Vec2 travel = shownOffset() * (radiusInCanvas() * handleRange);
    // A handle under the base is carried along by it, so adding the jump here would count it
    // twice.
    if (!handleRidesOnBase()) travel += baseOffset_;
    h->anchoredPosition = handleRest_ + travel;
  }
}

}  // namespace engine
