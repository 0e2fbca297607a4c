#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/ui_box.h"

namespace engine {

class UiCanvas;

/// Places a box inside its parent's box. The anchors are fractions of the parent (0 = left/bottom,
/// 1 = right/top); where the two anchors differ the box stretches with the parent. `sizeDelta` is what the
/// box adds to the span between its anchors, `anchoredPosition` moves its pivot away from the anchor point
/// the pivot names, so a box anchored to a corner keeps its distance from that corner on any screen.
UiBox layoutInParent(UiBox parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                     Vec2 sizeDelta);

/// Where a user-interface element sits, in reference pixels relative to its parent's rect. The parent is
/// the transform parent: its own rect, or the whole canvas for the canvas entity. An element without a
/// UiRect fills its parent. The transform's position, rotation and scale play no part in layout.
class UiRect : public Behaviour {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  /// Canvas units (origin bottom-left, y up).
  UiBox rectInCanvas(Vec2 screenSize) const;
  /// Screen pixels (origin top-left, y down).
  UiBox rectOnScreen(Vec2 screenSize) const;
  bool contains(Vec2 screenPoint, Vec2 screenSize) const;

  /// The same at the scene's current screen size.
  UiBox rectInCanvas() const;
  UiBox rectOnScreen() const;
  bool contains(Vec2 screenPoint) const;
};

/// The canvas an entity is drawn on: the nearest UiCanvas on it or above it, or null.
UiCanvas* canvasOf(const Entity& entity);
/// The box of any user-interface entity, with or without its own UiRect. Outside any canvas the screen is
/// taken as a canvas at scale 1.
UiBox uiBoxInCanvas(const Entity& entity, Vec2 screenSize);
UiBox uiBoxOnScreen(const Entity& entity, Vec2 screenSize);
/// A screen point in the units of the entity's canvas.
Vec2 screenToCanvasOf(const Entity& entity, Vec2 screenPoint, Vec2 screenSize);

}  // namespace engine
