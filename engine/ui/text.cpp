/*
 * Scales a label's font size by its canvas for the given screen; without a canvas the size is
 * unchanged.
 */
#include "engine/ui/text.h"

#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {

float Text::fontSizeOnScreen(Vec2 screenSize) const {
  const UiCanvas* canvas = canvasOf(entity());
  return canvas ? fontSize * canvas->scaleFactor(screenSize) : fontSize;
}

}  // namespace engine
