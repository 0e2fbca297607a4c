#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/ui/ui_box.h"

namespace engine {
class Scene;
}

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

/// The boxes on screen of what the player reads or presses now: buttons, sticks, texts and the pictures
/// that take touches, on the screen's canvases. Backdrops, shades and the bands along an edge (anything
/// spanning the screen's width or height) are ground, not things to read; so are tints that let touches
/// through, such as the red rim of a hit, which must not chase the reminder about.
std::vector<engine::UiBox> shownInterface(engine::Scene& scene, engine::Vec2 screenSize);

/// The size of the "F1: controls" reminder at this screen size.
engine::Vec2 controlsHintExtent(TextPainter& texts, engine::Vec2 screenSize);

/// Where the reminder stands: the first spot along the screen's edges, from the top right, where it covers
/// nothing shown now, kept while it stays clear so that it does not wander as screens open and close. On a
/// screen with no spot clear it stands at the top right.
class ControlsHintPlace {
 public:
  engine::UiBox place(engine::Scene& scene, engine::Vec2 screenSize, engine::Vec2 extent);

 private:
  std::optional<engine::UiBox> last_;
};

/// The small reminder shown for the first seconds of a windowed run, in its box.
void drawControlsHint(SDL_Renderer* renderer, TextPainter& texts, engine::Vec2 screenSize, engine::UiBox box);

/// One line for the player at the bottom of the screen, shrunk to fit its width.
void drawNotice(SDL_Renderer* renderer, TextPainter& texts, engine::Vec2 screenSize, std::string_view text);

}  // namespace app
