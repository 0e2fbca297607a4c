#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/vec2.h"

namespace engine {

/// An orthographic view of the world centred on its entity and turned with it (the entity's scale is not
/// used). Viewport coordinates run 0..1 from the bottom-left corner of the screen; screen coordinates are
/// pixels from the top-left corner, y down, as the app and the input use them.
class Camera : public Behaviour {
 public:
  /// Half the visible height in world units; the visible width follows from the screen's aspect.
  float orthographicSize = 5;
  /// What the app clears the screen to before drawing.
  Color backgroundColor = Color::hex(0x1b1d22);

  /// Width over height of the scene's screen (the app sets scene.input().screenSize each frame).
  float aspect() const;
  /// Width over height of a screen of that size; a degenerate size counts as 16:9.
  static float aspectOf(Vec2 screenSize);
  /// Half the visible width and height in world units, on the scene's screen.
  Vec2 halfExtents() const;

  Vec2 worldToViewport(Vec2 world) const;
  Vec2 viewportToWorld(Vec2 viewport) const;
  Vec2 worldToScreen(Vec2 world, Vec2 screenSize) const;
  Vec2 screenToWorld(Vec2 screen, Vec2 screenSize) const;
  /// Screen pixels per world unit on a screen of that size.
  float pixelsPerUnit(Vec2 screenSize) const;

  /// The camera of the first entity tagged "MainCamera" that has an enabled one, else the first enabled
  /// camera in creation order, else null.
  static Camera* main(const Scene& scene);

 private:
  Vec2 toViewport(Vec2 world, float aspect) const;
  Vec2 fromViewport(Vec2 viewport, float aspect) const;
};

}  // namespace engine
