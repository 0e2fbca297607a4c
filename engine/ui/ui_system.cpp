/*
 * Keeps lists of canvases, touch panels and controls, flattens the canvases into one back-to-front
 * list of elements, and finds the element under a screen point by walking that list from its end.
 * Drawing order and hit order therefore come from the same source. The lists hold Refs that are
 * resolved at each use, while draw items and hits carry raw pointers meant for immediate use.
 * Device detection decides whether the touch panels show, and the late frame step refreshes the
 * controls that are drawn.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Walks depth first, parent before children. The group state is passed by value, so what an
// element's groups change reaches its descendants but not its siblings.
void appendSubtree(Entity& e, UiCanvas& canvas, UiGroupState state, std::vector<UiDrawItem>& out) {
  if (!e.activeSelf() || e.isBeingDestroyed()) return;
  // A nested canvas draws its own subtree in its own turn.
  if (&e != &canvas.entity() && e.get<UiCanvas>()) return;
  state.apply(e);
  out.push_back({&e, &canvas, state});
  for (const EntityRef& child : e.transform().children())
    if (Entity* c = child.get()) appendSubtree(*c, canvas, state, out);
}

// One enabled behaviour that qualifies is enough: an image with raycastTarget off does not end the
// search, since a button later in the list still makes the entity a target.
bool isRaycastTarget(const Entity& e) {
  for (const auto& owned : e.behaviours()) {
    const Behaviour* b = owned.get();
    if (!b->enabled()) continue;
    if (const auto* image = dynamic_cast<const UiImage*>(b); image && image->raycastTarget) return true;
    if (const auto* text = dynamic_cast<const Text*>(b); text && text->raycastTarget) return true;
    if (dynamic_cast<const Button*>(b) || dynamic_cast<const PointerEvents*>(b) ||
        dynamic_cast<const Joystick*>(b))
      return true;
  }
  return false;
}

// Narrower than isRaycastTarget: a plain image can stop a pointer, yet only these three kinds can
// own it.
bool hasControl(const Entity& e) {
  for (const auto& owned : e.behaviours()) {
    const Behaviour* b = owned.get();
    if (b->enabled() && (dynamic_cast<const Button*>(b) || dynamic_cast<const PointerEvents*>(b) ||
                         dynamic_cast<const Joystick*>(b)))
      return true;
  }
  return false;
}

}  // namespace

Vec2 UiSystem::screenSize() const { return scene_->input().screenSize; }

// Adding a canvas twice leaves it at its first position. That position matters, because it breaks
// ties between equal sort orders.
void UiSystem::addCanvas(UiCanvas& canvas) {
  Ref<UiCanvas> ref(canvas);
  if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UiSystem::removeCanvas(UiCanvas& canvas) { std::erase(canvases_, Ref<UiCanvas>(canvas)); }

void UiSystem::addTouchControls(TouchControls& controls) {
  Ref<TouchControls> ref(controls);
  if (std::find(touchControls_.begin(), touchControls_.end(), ref) == touchControls_.end())
    touchControls_.push_back(ref);
}

void UiSystem::removeTouchControls(TouchControls& controls) {
  std::erase(touchControls_, Ref<TouchControls>(controls));
}

// A finger going down wins over mouse and keys in the same frame. A frame with only finger moves
// or lifts, or with no input, keeps the previous answer, so holding a stick still does not hide
// it.
void UiSystem::noteDevice(const InputState& input) {
  bool finger = false, mouse = false;
  for (const PointerEvent& event : input.pointerEvents) {
    if (event.pointerId == kMousePointer)
      mouse = true;
    else if (event.phase == PointerEvent::Phase::Down)
      finger = true;
  }
  bool keysOrPad = input.actionsPressed != 0 || input.actionsHeld != 0 || input.moveAxisActive ||
                   input.aimAxisActive || input.aimPointerActive;
  bool touch = finger ? true : (mouse || keysOrPad) ? false : touchInUse_;
  fingerSeen_ |= finger;
  // Dead refs are dropped ahead of the early return, so the list is pruned even in frames where
  // the device stays the same.
  std::erase_if(touchControls_, [](const Ref<TouchControls>& c) { return !c.get(); });
  if (touch == touchInUse_) return;
  touchInUse_ = touch;
  for (const Ref<TouchControls>& c : touchControls_)
    if (TouchControls* controls = c.get()) controls->show(touch);
}

// Clearing touchInUse_ makes the next finger down count as a change in noteDevice, which is what
// shows the panels again.
void UiSystem::hideTouchControlsUntilAFinger() {
  if (fingerSeen_ || !touchInUse_) return;
  touchInUse_ = false;
  for (const Ref<TouchControls>& c : touchControls_)
    if (TouchControls* controls = c.get()) controls->show(false);
}

std::vector<UiCanvas*> UiSystem::canvasesInDrawOrder() const {
  std::vector<UiCanvas*> out;
  for (const Ref<UiCanvas>& ref : canvases_)
    if (UiCanvas* canvas = ref.get(); canvas && canvas->isActiveAndEnabled()) out.push_back(canvas);
  // The sort has to be stable: canvases added as A(1), B(0), C(1) come out as B, A, C, so C is
  // drawn last and is hit first.
  std::stable_sort(out.begin(), out.end(),
                   [](const UiCanvas* a, const UiCanvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

// Each canvas starts from a default group state, not from the state reached in a canvas it is
// nested in.
std::vector<UiDrawItem> UiSystem::drawList() const {
  std::vector<UiDrawItem> out;
  for (UiCanvas* canvas : canvasesInDrawOrder()) appendSubtree(canvas->entity(), *canvas, {}, out);
  return out;
}

std::vector<UiDrawItem> UiSystem::screenDrawList() const {
  std::vector<UiDrawItem> out;
  for (UiCanvas* canvas : canvasesInDrawOrder())
    if (!canvas->worldSpace) appendSubtree(canvas->entity(), *canvas, {}, out);
  return out;
}

// Goes from front to back and stops at the first element that passes. That element need not have a
// control: a plain raycast image ends the search too and so shields what lies behind it.
UiSystem::Hit UiSystem::hitAt(Vec2 screenPoint) const {
  std::vector<UiDrawItem> items = drawList();
  Vec2 size = screenSize();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    // A bar hanging over a soldier must not swallow the thumb that steers past it.
    if (it->canvas->worldSpace || !it->group.blocksRaycasts || !isRaycastTarget(*it->entity)) continue;
    if (!uiBoxOnScreen(*it->entity, size).contains(screenPoint)) continue;
    // A stick's rect may be larger than what it takes: a press beside its ring is not the stick's.
    if (Entity* control = controlOf({it->entity, it->canvas}))
      if (const Joystick* stick = control->get<Joystick>();
          stick && stick->isActiveAndEnabled() && !stick->catches(screenPoint))
        continue;
    return {it->entity, it->canvas};
  }
  return {};
}

EntityRef UiSystem::hitTest(Vec2 screenPoint) const {
  Hit hit = hitAt(screenPoint);
  return hit.entity ? hit.entity->ref() : EntityRef{};
}

// An empty hit skips the loop, so its null canvas is not touched.
Entity* UiSystem::controlOf(Hit hit) {
  // A touch on a button's label or icon is a touch on the button.
  for (Entity* e = hit.entity; e; e = e->transform().parent().get()) {
    if (hasControl(*e)) return e;
    // Tested after hasControl, so a control on the canvas entity itself still counts, while one
    // above the canvas does not.
    if (e == &hit.canvas->entity()) break;
  }
  return nullptr;
}

void UiSystem::addControl(Behaviour& control) {
  Ref<Behaviour> ref(control);
  if (std::find(controls_.begin(), controls_.end(), ref) == controls_.end()) controls_.push_back(ref);
}

namespace {
// Whether the entity is in the draw list: everything from it up to its nearest canvas active and staying,
// and that canvas enabled (a disabled nested canvas hides what is under it).
bool isDrawn(const Entity& from) {
  for (const Entity* e = &from; e; e = e->transform().parent().get()) {
    if (!e->activeSelf() || e->isBeingDestroyed()) return false;
    if (const UiCanvas* canvas = e->get<UiCanvas>()) return canvas->isActiveAndEnabled();
  }
  // The root was reached without meeting a canvas, so no draw list can contain the entity.
  return false;
}
}  // namespace

// Panels fade by the clock's unscaled step rather than by the step passed in. Controls that are no
// longer live are dropped first, and one that is live but not drawn stays listed and is merely
// skipped.
void UiSystem::onLateFrame(Scene& scene, float) {
  for (const Ref<TouchControls>& c : touchControls_)
    if (TouchControls* controls = c.get()) controls->fade(scene.clock().unscaledDt());
  Button* selected = selected_.get();
  std::erase_if(controls_, [](const Ref<Behaviour>& ref) {
    const Behaviour* b = ref.get();
    return !b || !b->isActiveAndEnabled();
  });
  // Indexing with the size read anew each turn keeps the loop valid if an update appends to
  // controls_, which could invalidate iterators.
  for (size_t i = 0; i < controls_.size(); ++i) {
    Behaviour* control = controls_[i].get();
    if (!control || !control->enabled() || !isDrawn(control->entity())) continue;
    if (auto* button = dynamic_cast<Button*>(control)) {
      button->applyTint(button == selected);
    } else if (auto* stick = dynamic_cast<Joystick*>(control)) {
      stick->syncGraphics();
    }
  }
}

}  // namespace engine
