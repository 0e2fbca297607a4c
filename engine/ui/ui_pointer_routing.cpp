// How the UI system hands each finger (or the mouse) to the control it first touched.
#include <algorithm>
#include <optional>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

template <class T>
T* enabledOn(Entity& e) {
  for (const auto& owned : e.behaviours())
    if (auto* t = dynamic_cast<T*>(owned.get()); t && t->isActiveAndEnabled()) return t;
  return nullptr;
}

PointerData pointerData(const Entity& control, int64_t pointerId, Vec2 screenPoint, Vec2 delta,
                        Vec2 screenSize) {
  return {pointerId, screenPoint, screenToCanvasOf(control, screenPoint, screenSize), delta};
}

}  // namespace

void UiSystem::onInput(Scene& scene) {
  std::erase_if(pointers_, [](const HeldPointer& p) { return p.lifted; });
  worldEvents_.clear();
  // A copy: controls' callbacks run from here and may touch the scene's input.
  const std::vector<PointerEvent> events = scene.input().pointerEvents;
  noteDevice(scene.input());
  for (const PointerEvent& event : events) {
    switch (event.phase) {
      case PointerEvent::Phase::Down:
        pointerDown(event);
        break;
      case PointerEvent::Phase::Move:
        pointerMove(event);
        break;
      case PointerEvent::Phase::Up:
        pointerUp(event);
        break;
    }
  }
  keepFocus(scene.input());
  navigate(scene.input());
}

void UiSystem::onSceneActivated(Scene&) {
  for (HeldPointer& p : pointers_) {
    if (p.lifted) continue;
    // Controls that lived across the load (an advert's close button) keep their finger.
    if (!p.overUi) p.overUi = true;
  }
  selected_ = {};
}

UiSystem::HeldPointer* UiSystem::findHeld(int64_t pointerId) {
  for (HeldPointer& p : pointers_)
    if (p.pointerId == pointerId && !p.lifted) return &p;
  return nullptr;
}

bool UiSystem::isPointerOverUi(int64_t pointerId) const {
  // The newest record wins: a mouse may lift and press again within one frame.
  for (auto it = pointers_.rbegin(); it != pointers_.rend(); ++it)
    if (it->pointerId == pointerId) return it->overUi;
  return false;
}

std::vector<WorldPointer> UiSystem::worldPointers() const {
  std::vector<WorldPointer> out;
  for (const HeldPointer& p : pointers_)
    if (!p.overUi && !p.lifted) out.push_back({p.pointerId, p.screenPosition});
  return out;
}

void UiSystem::pointerDown(const PointerEvent& event) {
  HeldPointer* stale = findHeld(event.pointerId);
  std::optional<HeldPointer> unfinished;
  if (stale) unfinished = *stale;
  std::erase_if(pointers_, [&](const HeldPointer& p) { return p.pointerId == event.pointerId; });
  // Its lift never arrived (the window lost focus, say): let go of it without a click.
  if (unfinished) cancel(*unfinished);

  HeldPointer held{.pointerId = event.pointerId, .screenPosition = event.screenPosition};
  Hit hit = hitAt(event.screenPosition);
  if (!hit.entity) {
    pointers_.push_back(held);
    worldEvents_.push_back(event);
    return;
  }
  held.overUi = true;
  if (Entity* control = controlOf(hit)) {
    // Every control takes the finger or not before any callback runs, since callbacks may change the tree.
    bool groupsAllow = groupStateOf(*control).interactable;
    if (Button* button = enabledOn<Button>(*control);
        button && button->isInteractable() && button->press(event.pointerId))
      held.button = *button;
    if (Joystick* stick = enabledOn<Joystick>(*control);
        stick && groupsAllow && stick->grab(event.pointerId, event.screenPosition))
      held.stick = *stick;
    if (PointerEvents* events = enabledOn<PointerEvents>(*control); events && groupsAllow)
      held.events = *events;
  }
  pointers_.push_back(held);
  if (PointerEvents* events = held.events.get())
    events->down(pointerData(events->entity(), event.pointerId, event.screenPosition, {}, screenSize()));
}

void UiSystem::pointerMove(const PointerEvent& event) {
  HeldPointer* held = findHeld(event.pointerId);
  if (!held || !held->overUi) {
    if (held) held->screenPosition = event.screenPosition;
    worldEvents_.push_back(event);
    return;
  }
  Vec2 delta = event.screenPosition - held->screenPosition;
  held->screenPosition = event.screenPosition;
  // A copy, so nothing below reads through a pointer into the list while callbacks run.
  HeldPointer owner = *held;
  if (Button* button = owner.button.get(); button && button->holds(event.pointerId))
    button->setPointerInside(controlAt(event.screenPosition) == &button->entity());
  if (Joystick* stick = owner.stick.get()) stick->drag(event.pointerId, event.screenPosition);
  if (PointerEvents* events = owner.events.get(); events && events->holds(event.pointerId))
    events->drag(pointerData(events->entity(), event.pointerId, event.screenPosition, delta, screenSize()));
}

void UiSystem::pointerUp(const PointerEvent& event) {
  HeldPointer* held = findHeld(event.pointerId);
  if (!held || !held->overUi) {
    if (held) {
      held->lifted = true;
      held->screenPosition = event.screenPosition;
    }
    worldEvents_.push_back(event);
    return;
  }
  Vec2 delta = event.screenPosition - held->screenPosition;
  held->screenPosition = event.screenPosition;
  held->lifted = true;
  HeldPointer owner = *held;
  if (Joystick* stick = owner.stick.get()) stick->release(event.pointerId);
  if (PointerEvents* events = owner.events.get(); events && events->holds(event.pointerId))
    events->up(pointerData(events->entity(), event.pointerId, event.screenPosition, delta, screenSize()));
  // Last, because a click may load another scene.
  if (Button* button = owner.button.get(); button && button->holds(event.pointerId))
    button->release(event.pointerId, controlAt(event.screenPosition) == &button->entity());
}

void UiSystem::cancel(const HeldPointer& pointer) {
  if (Joystick* stick = pointer.stick.get()) stick->release(pointer.pointerId);
  if (Button* button = pointer.button.get()) button->release(pointer.pointerId, false);
  if (PointerEvents* events = pointer.events.get(); events && events->holds(pointer.pointerId))
    events->up(pointerData(events->entity(), pointer.pointerId, pointer.screenPosition, {}, screenSize()));
}

}  // namespace engine
