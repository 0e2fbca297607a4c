#pragma once

#include <SDL.h>

#include <span>
#include <string_view>

#include "engine/core/vec2.h"

namespace app {

class TextPainter;

/// One line of the controls table: what it does, and how each device asks for it.
struct ControlRow {
  const char* action;
  const char* keyboardMouse;
  const char* gamepad;
};

/// Every control the desktop program maps, as the F1 overlay and the README list them.
std::span<const ControlRow> controlRows();

/// The F1 panel: a translucent box in the middle of the screen with the controls table, scaled like the
/// interface.
void drawControlsOverlay(SDL_Renderer* renderer, TextPainter& texts, engine::Vec2 screenSize);

/// The small reminder shown for the first seconds of a windowed run.
void drawControlsHint(SDL_Renderer* renderer, TextPainter& texts, engine::Vec2 screenSize);

/// One line for the player at the bottom of the screen, shrunk to fit its width.
void drawNotice(SDL_Renderer* renderer, TextPainter& texts, engine::Vec2 screenSize, std::string_view text);

}  // namespace app
