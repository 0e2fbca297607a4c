// Pad and keyboard menu navigation: which button is selected, and moving it.
#include <algorithm>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

struct Selectable {
  Button* button;
  UiCanvas* canvas;
  Vec2 centre;
};

// Buttons a player could reach now: shown, interactable, on an enabled canvas.
std::vector<Selectable> selectableButtons(const std::vector<UiDrawItem>& items, Vec2 screenSize) {
  std::vector<Selectable> out;
  for (const UiDrawItem& item : items) {
    if (!item.group.interactable || item.group.alpha <= 0) continue;
    for (const auto& owned : item.entity->behaviours())
      if (auto* button = dynamic_cast<Button*>(owned.get());
          button && button->isActiveAndEnabled() && button->interactable)
        out.push_back({button, item.canvas, uiBoxOnScreen(*item.entity, screenSize).centre()});
  }
  return out;
}

}  // namespace

void UiSystem::keepFocus(const InputState& input) {
  // Only screen canvases: a hover comes through hitAt, which passes world-space ones by, and the focus goes
  // to the top menu, never one of those. A stage's hundred bars would otherwise be walked every frame.
  // A fight has no menu up and the pointer over none of its buttons most frames: then nothing is to be
  // selected or shown hovered, and the screen's draw list need not be built.
  UiCanvas* top = topMenu();
  Entity* control = input.aimPointerActive ? controlAt(input.aimPointerScreen) : nullptr;
  if (!control && !top) {
    hovered_ = {};
    return;
  }
  std::vector<Selectable> reachable = selectableButtons(screenDrawList(), screenSize());
  // A mouse that has come to rest over a button of a menu shows where a click would go.
  Ref<Button> hovered;
  if (control)
    for (const Selectable& s : reachable)
      if (&s.button->entity() == control && s.canvas->menu) hovered = *s.button;
  if (hovered && hovered != hovered_) selected_ = hovered;
  hovered_ = hovered;

  if (!top) return;
  Button* current = selected_.get();
  for (const Selectable& s : reachable)
    if (s.button == current && s.canvas == top) return;
  // A menu over another keeps the keys to itself, even while none of its buttons works yet (an advert's
  // locked close button): Enter must not reach the screen under it.
  selected_ = {};
  for (const Selectable& s : reachable)
    if (s.canvas == top) {
      selected_ = *s.button;
      return;
    }
}

UiCanvas* UiSystem::topMenu() const {
  UiCanvas* top = nullptr;
  for (UiCanvas* canvas : canvasesInDrawOrder())
    if (canvas->menu && !canvas->worldSpace) top = canvas;  // back to front: the last is on top
  return top;
}

void UiSystem::navigate(const InputState& input) {
  struct Step {
    Action action;
    Vec2 screenDirection;  // y down on screen
  };
  for (Step step : {Step{Action::NavigateUp, {0, -1}}, Step{Action::NavigateDown, {0, 1}},
                    Step{Action::NavigateLeft, {-1, 0}}, Step{Action::NavigateRight, {1, 0}}})
    if (input.pressed(step.action)) {
      if (step.screenDirection.y == 0 && stepSelected(step.screenDirection.x > 0 ? 1 : -1)) continue;
      moveSelection(step.screenDirection);
    }
  if (!input.pressed(Action::Submit)) return;
  if (Button* current = reachableSelection()) current->click();
}

Button* UiSystem::reachableSelection() {
  // Only a button the player can see and reach: a selection left on a faded-out panel does nothing.
  Button* current = selected_.get();
  for (const Selectable& s : selectableButtons(drawList(), screenSize()))
    if (s.button == current) return current;
  return nullptr;
}

bool UiSystem::stepSelected(int direction) {
  Button* current = reachableSelection();
  return current && current->isInteractable() && current->onStep && current->onStep(direction);
}

void UiSystem::moveSelection(Vec2 screenDirection) {
  std::vector<Selectable> reachable = selectableButtons(drawList(), screenSize());
  if (UiCanvas* top = topMenu())
    std::erase_if(reachable, [top](const Selectable& s) { return s.canvas != top; });
  if (reachable.empty()) return;
  Button* current = selected_.get();
  auto at = std::find_if(reachable.begin(), reachable.end(),
                         [&](const Selectable& s) { return s.button == current; });
  if (at == reachable.end()) {
    // Nothing (reachable) selected yet: the first press picks the first button of the topmost canvas.
    UiCanvas* top = reachable.back().canvas;
    for (const Selectable& s : reachable)
      if (s.canvas == top) {
        selected_ = *s.button;
        return;
      }
    return;
  }
  Vec2 from = at->centre;
  std::vector<Vec2> centres;
  std::vector<Button*> buttons;
  for (const Selectable& s : reachable)
    if (s.button != current) {
      centres.push_back(s.centre);
      buttons.push_back(s.button);
    }
  int next = pickInDirection(from, screenDirection, centres);
  if (next >= 0) selected_ = *buttons[static_cast<size_t>(next)];
}

}  // namespace engine
