#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_box.h"

namespace engine {

class Camera;

/// The scale from reference pixels to screen pixels: the log-space blend of the width ratio (match 0) and
/// the height ratio (match 1), so halfway between a wide and a tall screen neither side wins. A screen with
/// no area (a minimised window) counts as one pixel wide and high.
float canvasScaleFactor(Vec2 referenceResolution, float matchWidthOrHeight, Vec2 screenSize);
/// The largest scale at which the reference resolution fits whole on the screen, turned upright (its sides
/// swapped) on a screen narrower than tall.
float canvasFitFactor(Vec2 referenceResolution, Vec2 screenSize);

/// The root of a piece of user interface: every entity below it is laid out on it and drawn with it.
///
/// Canvas units are reference pixels with the origin at the bottom-left of the screen and y up; the canvas
/// covers the whole screen, so its size in canvas units is the screen size divided by the scale factor.
/// Screen coordinates are pixels with the origin at the top-left and y down (as pointer events arrive).
/// Disabling a canvas hides everything on it and takes it out of hit testing.
class UiCanvas : public Behaviour {
 public:
  /// The landscape layout the interface was authored for.
  Vec2 referenceResolution{1920, 1080};
  /// 0 scales with the screen's width, 1 with its height.
  float matchWidthOrHeight = 0.5f;
  /// Scales instead so that the whole reference resolution fits on the screen (stood upright on a portrait
  /// screen): for a screen dense with parts laid out to the edge, which must not run off a very wide or
  /// very narrow screen. The spare room on the other side is left to the anchors.
  bool fitWhole = false;
  /// Canvases with a higher order draw on top and are hit first; equal orders keep the order in which the
  /// canvases were enabled.
  int sortOrder = 0;
  /// A canvas that hangs in the world instead of covering the screen (a health bar over a soldier or a wall):
  /// its reference resolution spans `worldSize` world units centred on its entity, seen through the main
  /// camera. It stays upright whatever its entity's rotation, and never catches a touch.
  bool worldSpace = false;
  Vec2 worldSize{1, 0.2f};
  /// A menu screen: while it is the topmost menu shown, one of its buttons always has the keyboard and
  /// pad focus (the first one when it opens), and the mouse hovering a button moves the focus there.
  bool menu = false;

  float scaleFactor(Vec2 screenSize) const;
  Vec2 canvasSize(Vec2 screenSize) const;
  UiBox canvasBox(Vec2 screenSize) const { return {{0, 0}, canvasSize(screenSize)}; }
  Vec2 screenToCanvas(Vec2 screenPoint, Vec2 screenSize) const;
  Vec2 canvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const;
  /// A canvas box as the screen sees it (min top-left).
  UiBox canvasToScreen(UiBox canvasBox, Vec2 screenSize) const;

  /// The same at the scene's current screen size.
  float scaleFactor() const;
  Vec2 screenToCanvas(Vec2 screenPoint) const;
  Vec2 canvasToScreen(Vec2 canvasPoint) const;

  void onEnable() override;
  void onDisable() override;

 private:
  /// The main camera a world-space canvas is seen through. Every point of every bar is converted through it,
  /// so it is looked up once and kept while it stays the tagged, enabled main camera.
  const Camera* viewingCamera() const;

  mutable Ref<Camera> camera_;
};

}  // namespace engine
