#include "game/input/ui_button.h"

#include <functional>
#include <utility>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"

namespace game {

namespace {
using Listener = std::function<void(const engine::PointerData&)>;

// Adds to whatever the element already listens with, after it, as another entry of its list.
Listener chained(Listener earlier, Listener added) {
  if (!earlier) return added;
  return [earlier = std::move(earlier), added = std::move(added)](const engine::PointerData& pointer) {
    earlier(pointer);
    added(pointer);
  };
}
}  // namespace

void UiButton::onCreate() {
  if (!entity().get<engine::UiGroup>()) entity().add<engine::UiGroup>();
  if (!entity().get<engine::PointerEvents>()) entity().add<engine::PointerEvents>();
}

void UiButton::onStart() {
  canvasGroup = entity().get<engine::UiGroup>();
  if (engine::UiGroup* group = canvasGroup.get()) group->alpha = defaultAlpha;
  rect = entity().get<engine::UiRect>();
  if (const engine::UiRect* r = rect.get()) defaultPos = r->anchoredPosition;
  SetupListeners();
}

void UiButton::SetupListeners() {
  eventTrigger = entity().get<engine::PointerEvents>();
  engine::PointerEvents* events = eventTrigger.get();
  if (!events) return;
  // The element may outlive this behaviour, so its listeners hold a handle, never the button itself.
  engine::Ref<UiButton> button = *this;
  events->onPointerDown = chained(std::move(events->onPointerDown), [button](const engine::PointerData& p) {
    if (UiButton* b = button.get()) b->pressed(p);
  });
  events->onDrag = chained(std::move(events->onDrag), [button](const engine::PointerData& p) {
    if (UiButton* b = button.get()) b->dragged(p);
  });
  events->onPointerUp = chained(std::move(events->onPointerUp), [button](const engine::PointerData& p) {
    if (UiButton* b = button.get()) b->lifted(p);
  });
}

// The interface already hands each finger to one control only, so there is no event to mark as used.
void UiButton::pressed(const engine::PointerData& pointer) {
  isPressed = true;
  toggle = !toggle;
  prevDelta = pointer.screenPosition;
  dragInput = pointer.screenPosition;
  startRoutine(WasClicked());
}

void UiButton::dragged(const engine::PointerData& pointer) { dragInput = pointer.screenPosition; }

void UiButton::lifted(const engine::PointerData&) {
  touchInput = {};
  isPressed = false;
  startRoutine(WasReleased());
}

engine::Routine UiButton::WasClicked() {
  clicked = true;
  co_await engine::nextFrame();
  clicked = false;
}

engine::Routine UiButton::WasReleased() {
  released = true;
  co_await engine::nextFrame();
  released = false;
}

void UiButton::onFrame(float) {
  // A finger moves in real time: the scaled frame time is zero while the game is paused.
  float frameTime = scene().clock().unscaledDt();
  touchInput = frameTime > 0 ? (dragInput - prevDelta) / frameTime : engine::Vec2{};
  prevDelta = dragInput;

  if (engine::UiGroup* group = canvasGroup.get()) {
    if (!isPressed) {
      group->alpha = defaultAlpha;
    } else if (Interactable) {
      group->alpha = activeAlpha;
    }
  }

  if (!Dynamic) return;
  if (isPressed) {
    followFinger();
  } else if (engine::UiRect* r = rect.get()) {
    r->anchoredPosition = defaultPos;
  }
}

void UiButton::followFinger() {
  const engine::UiCanvas* canvas = myCanvas.get();
  engine::UiRect* r = rect.get();
  if (!canvas || !r) return;
  engine::Vec2 screen = scene().input().screenSize;
  targetPos = canvas->screenToCanvas(dragInput, screen);
  // Move the element by however far its pivot is from the finger, whatever its anchors and parents.
  engine::UiBox box = engine::uiBoxInCanvas(entity(), screen);
  engine::Vec2 pivotAt = box.min + engine::Vec2{box.width() * r->pivot.x, box.height() * r->pivot.y};
  r->anchoredPosition += targetPos - pivotAt;
}

engine::Vec2 UiButton::MoveInput() const { return touchInput * scene().clock().unscaledDt(); }

}  // namespace game
