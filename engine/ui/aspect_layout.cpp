/*
 * Picks one of two placements by comparing the screen's width with its height, and copies it into
 * the entity's UiRect, overwriting what was there.
 */
#include "engine/ui/aspect_layout.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_rect.h"

namespace engine {

bool AspectLayout::isPortrait() const {
  Vec2 screen = scene().input().screenSize;
  // A square screen counts as landscape.
  return screen.x < screen.y;
}

void AspectLayout::apply() {
  auto* rect = entity().get<UiRect>();
  if (!rect) return;
  const Placement& p = isPortrait() ? portrait : landscape;
  rect->anchorMin = p.anchorMin;
  rect->anchorMax = p.anchorMax;
  rect->pivot = p.pivot;
  rect->anchoredPosition = p.anchoredPosition;
  rect->sizeDelta = p.sizeDelta;
}

}  // namespace engine
