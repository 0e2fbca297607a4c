/*
 * Lays out elements by walking from the canvas down to the entity, placing each box inside the one
 * before it. The result is in canvas units with y up; the screen versions convert it through the
 * canvas, or just flip y when there is none. Nothing is cached, so each query repeats the walk
 * with the current values.
 */
#include "engine/ui/ui_rect.h"

#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_canvas.h"

namespace engine {

namespace {
Vec2 along(Vec2 a, Vec2 fraction) { return {a.x * fraction.x, a.y * fraction.y}; }
}  // namespace

UiBox layoutInParent(UiBox parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                     Vec2 sizeDelta) {
  Vec2 parentSize = parent.size();
  // A 200x100 box with both anchors and pivot at (1, 0) and position (-20, 20) in a 1920x1080
  // parent has its pivot at (1900, 20) and covers (1700, 20) to (1900, 120). With anchors 0 and 1
  // across the width, a size delta of -40 leaves 1880.
  Vec2 lowAnchor = parent.min + along(parentSize, anchorMin);
  Vec2 highAnchor = parent.min + along(parentSize, anchorMax);
  Vec2 size = highAnchor - lowAnchor + sizeDelta;
  Vec2 anchorPoint = lowAnchor + along(highAnchor - lowAnchor, pivot);
  Vec2 pivotPoint = anchorPoint + anchoredPosition;
  Vec2 min = pivotPoint - along(size, pivot);
  return {min, min + size};
}

UiCanvas* canvasOf(const Entity& entity) { return entity.getInParent<UiCanvas>(); }

UiBox uiBoxInCanvas(const Entity& entity, Vec2 screenSize) {
  const UiCanvas* canvas = canvasOf(entity);
  const Entity* root = canvas ? &canvas->entity() : nullptr;
  UiBox box{{0, 0}, canvas ? canvas->canvasSize(screenSize) : screenSize};
  // Lay out from the canvas down to the entity.
  std::vector<const Entity*> chain;
  // The walk stops short of the canvas entity, so a UiRect on it is ignored and its box is the
  // whole canvas.
  for (const Entity* e = &entity; e && e != root; e = e->transform().parent().get()) chain.push_back(e);
  // Reversed, because a parent's box must be known before its child's; an entity without a UiRect
  // hands the box on unchanged.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const UiRect* rect = (*it)->get<UiRect>())
      box = layoutInParent(box, rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition,
                           rect->sizeDelta);
  return box;
}

UiBox uiBoxOnScreen(const Entity& entity, Vec2 screenSize) {
  UiBox box = uiBoxInCanvas(entity, screenSize);
  if (const UiCanvas* canvas = canvasOf(entity)) return canvas->canvasToScreen(box, screenSize);
  // Flipping y swaps the roles of the two edges, so max.y gives the new min.y.
  return {{box.min.x, screenSize.y - box.max.y}, {box.max.x, screenSize.y - box.min.y}};
}

Vec2 screenToCanvasOf(const Entity& entity, Vec2 screenPoint, Vec2 screenSize) {
  if (const UiCanvas* canvas = canvasOf(entity)) return canvas->screenToCanvas(screenPoint, screenSize);
  return {screenPoint.x, screenSize.y - screenPoint.y};
}

UiBox UiRect::rectInCanvas(Vec2 screenSize) const { return uiBoxInCanvas(entity(), screenSize); }
UiBox UiRect::rectOnScreen(Vec2 screenSize) const { return uiBoxOnScreen(entity(), screenSize); }
bool UiRect::contains(Vec2 screenPoint, Vec2 screenSize) const {
  return rectOnScreen(screenSize).contains(screenPoint);
}

UiBox UiRect::rectInCanvas() const { return rectInCanvas(scene().input().screenSize); }
UiBox UiRect::rectOnScreen() const { return rectOnScreen(scene().input().screenSize); }
bool UiRect::contains(Vec2 screenPoint) const { return contains(screenPoint, scene().input().screenSize); }

}  // namespace engine
