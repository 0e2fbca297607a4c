/*
 * Works out an image's final colour and its outline in screen pixels, built first in canvas units
 * and then converted point by point.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void UiImage::setFillAmount(float amount) {
  // NaN fails both of clamp's comparisons and would pass through unchanged, hence the separate
  // test.
  fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

Color UiImage::drawnColor(float groupAlpha) const {
  Color c = color * tint_;
  c.a *= groupAlpha;
  return c;
}

FillShape UiImage::shapeOnScreen(Vec2 screenSize) const {
  UiBox box = uiBoxInCanvas(entity(), screenSize);
  FillShape shape = type == ImageType::Filled
                        ? fillShape(box, fillMethod, fillOrigin, fillAmount_, fillClockwise)
                        : fillShape(box, FillMethod::Horizontal, FillOrigin::Left, 1);
  auto toScreen = [&](Vec2 p) {
    if (const UiCanvas* canvas = canvasOf(entity())) return canvas->canvasToScreen(p, screenSize);
    // Outside a canvas one unit is one pixel, so only y flips.
    return Vec2{p.x, screenSize.y - p.y};
  };
  shape.centre = toScreen(shape.centre);
  for (Vec2& p : shape.rim) p = toScreen(p);
  return shape;
}

}  // namespace engine
