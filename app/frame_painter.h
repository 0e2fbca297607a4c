#pragma once

#include <SDL.h>

#include <string>

#include "app/controls_overlay.h"
#include "app/interface_painter.h"
#include "app/sprite_textures.h"
#include "app/text_painter.h"
#include "app/world_painter.h"

namespace engine {
class Scene;
class SpriteLibrary;
}  // namespace engine

namespace app {

/// What the program draws over the game itself.
struct Overlays {
  bool controls = false;
  bool controlsHint = false;
  /// A line the program tells the player (a screenshot saved or not); empty for none.
  std::string notice;
};

/// Draws whole frames of a scene onto a renderer (a window's, or a software one for screenshots): the
/// world from its render view, the interface on top, then the program's own overlays.
class FramePainter {
 public:
  FramePainter(SDL_Renderer* renderer, engine::SpriteLibrary& library,
               const FontFiles& fonts = FontFiles::dejaVu());

  /// Draws the frame at the screen size the scene laid itself out for; does not present it.
  void draw(engine::Scene& scene, Overlays overlays = {});
  TextPainter& texts() { return texts_; }

 private:
  SDL_Renderer* renderer_;
  engine::SpriteLibrary* library_;
  SpriteTextures textures_;
  TextPainter texts_;
  WorldPainter world_;
  InterfacePainter interface_;
  ControlsHintPlace hint_;
};

}  // namespace app
