/*
 * Opens the desktop window with a renderer for it, then reports its sizes and refresh rate and
 * switches it to and from fullscreen. A GameWindow is handed out only once both parts exist, so
 * the other methods use the handles without checking them.
 */
#include "app/game_window.h"

#include "engine/core/log.h"

namespace app {

std::optional<GameWindow> GameWindow::open(ScreenSize size, std::string* error) {
  WindowHandle window(SDL_CreateWindow("Hardpoint", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       size.width, size.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return std::nullopt;
  }
  SDL_SetWindowMinimumSize(window.get(), 320, 180);
  RendererHandle renderer(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) {
    // SDL's reason is read before the second attempt, which would replace it with its own on
    // failure.
    engine::logInfo(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return std::nullopt;
  }
  SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
  // window_ is declared before renderer_, so on destruction the renderer handle goes first, while
  // its window still exists.
  return GameWindow(std::move(window), std::move(renderer));
}

PixelSpace GameWindow::pixelSpace() const {
  int drawableWidth = 0, drawableHeight = 0, width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &drawableWidth, &drawableHeight);
  SDL_GetWindowSize(window_.get(), &width, &height);
  return {{static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)},
          {static_cast<float>(width), static_cast<float>(height)}};
}

void GameWindow::toggleFullscreen() {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so a nonzero result
  // covers both kinds of fullscreen.
  bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    engine::logWarning(std::string("cannot change to fullscreen: ") + SDL_GetError());
}

int GameWindow::refreshRate() const {
  // The desktop's mode, not the window's fullscreen mode: that is what a windowed game is shown at.
  int display = SDL_GetWindowDisplayIndex(window_.get());
  SDL_DisplayMode mode{};
  // A rate of 0 needs no special care when pacing: pacingRate turns it, like anything outside 30
  // to 360, into 60.
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace app
