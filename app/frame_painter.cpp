/*
 * Builds one frame back to front: the world, the interface over it, then whichever overlays were
 * asked for, with the notice on top. The world and interface painters share one set of textures,
 * and everything is drawn for the screen size held in the scene's input.
 */
#include "app/frame_painter.h"

#include "app/controls_overlay.h"
#include "engine/core/scene.h"
#include "engine/render/render_view.h"

namespace app {

// Members are built in declaration order, so textures_ and texts_ exist before world_ and
// interface_ are handed them.
FramePainter::FramePainter(SDL_Renderer* renderer, engine::SpriteLibrary& library, const FontFiles& fonts)
    : renderer_(renderer),
      library_(&library),
      textures_(renderer),
      texts_(renderer, fonts),
      world_(renderer, textures_),
      interface_(renderer, library, textures_, texts_) {}

void FramePainter::draw(engine::Scene& scene, Overlays overlays) {
  // The scene's screen size is what its camera and canvases were laid out for this frame.
  engine::Vec2 screenSize = scene.input().screenSize;
  world_.draw(engine::RenderView(scene, library_), screenSize);
  interface_.draw(scene, screenSize);
  if (overlays.controlsHint)
    drawControlsHint(renderer_, texts_, screenSize,
                     hint_.place(scene, screenSize, controlsHintExtent(texts_, screenSize)));
  if (overlays.controls) drawControlsOverlay(renderer_, texts_, screenSize);
  if (!overlays.notice.empty()) drawNotice(renderer_, texts_, screenSize, overlays.notice);
  texts_.endFrame();
}

}  // namespace app
