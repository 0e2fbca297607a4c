/*
 * Fits the title's logo and button column between the elements above and below them. follow() puts
 * back the authored placements, applies them, measures the resulting boxes in canvas units with y
 * growing upwards, then works out a logo height and a top edge for each and writes the differences
 * into the placements. Because every call starts again from the authored values, repeated calls do
 * not add up their shifts or shrink the logo further.
 */
#include "game/menu/title_layout.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"

namespace game {

namespace {

// Whether two boxes share some horizontal extent. Boxes that merely touch do not: 0 to 100 and 100
// to 200 gives false.
bool acrossFrom(const engine::UiBox& a, const engine::UiBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x;
}

// The span of the shown children, in canvas units; the element's own box when none is shown.
engine::UiBox childrenSpan(const engine::Entity& e, engine::Vec2 screen) {
  bool any = false;
  // Only a fallback: the first shown child replaces this box instead of joining it, so a container
  // larger than its buttons does not widen the span.
  engine::UiBox span = engine::uiBoxInCanvas(e, screen);
  for (const engine::EntityRef& child : e.transform().children()) {
    if (!child || !child->activeInHierarchy()) continue;
    engine::UiBox box = engine::uiBoxInCanvas(*child.get(), screen);
    span = any ? engine::UiBox{{std::min(span.min.x, box.min.x), std::min(span.min.y, box.min.y)},
                               {std::max(span.max.x, box.max.x), std::max(span.max.y, box.max.y)}}
               : box;
    any = true;
  }
  return span;
}

}  // namespace

void TitleLayout::follow() {
  engine::AspectLayout* logoLayout = logo.get();
  engine::AspectLayout* buttonsLayout = buttons.get();
  if (!logoLayout || !buttonsLayout) return;
  // Taken once, before the first adjustment; on later calls these fields may hold the result of an
  // earlier fit instead of the authored places.
  if (!captured_) {
    logoLandscape_ = logoLayout->landscape;
    logoPortrait_ = logoLayout->portrait;
    buttonsLandscape_ = buttonsLayout->landscape;
    buttonsPortrait_ = buttonsLayout->portrait;
    captured_ = true;
  }
  // Start from the authored places, so a window grown back gets them back.
  logoLayout->landscape = logoLandscape_;
  logoLayout->portrait = logoPortrait_;
  buttonsLayout->landscape = buttonsLandscape_;
  buttonsLayout->portrait = buttonsPortrait_;
  // The boxes measured below must reflect the restored placements, so both are applied first.
  logoLayout->apply();
  buttonsLayout->apply();

  const engine::Entity& logoEntity = logoLayout->entity();
  const engine::UiCanvas* canvas = engine::canvasOf(logoEntity);
  if (!canvas) return;
  engine::Vec2 screen = scene().input().screenSize;
  engine::Vec2 canvasSize = canvas->canvasSize(screen);
  float height = canvasSize.y;
  engine::UiBox logoBox = engine::uiBoxInCanvas(logoEntity, screen);
  engine::UiBox column = childrenSpan(buttonsLayout->entity(), screen);

  // The free band. On a canvas 1080 high with a margin of 20, top starts at 1060; a bar across the
  // logo with its lower edge at 1000 and an underBar of 10 brings it down to 990.
  float top = height - margin, bottom = margin;
  for (const engine::EntityRef& ref : above)
    if (const engine::Entity* e = ref.get(); e && e->activeInHierarchy()) {
      engine::UiBox box = engine::uiBoxInCanvas(*e, screen);
      if (acrossFrom(box, logoBox)) top = std::min(top, box.min.y - underBar);
    }
  for (const engine::EntityRef& ref : below)
    if (const engine::Entity* e = ref.get(); e && e->activeInHierarchy()) {
      engine::UiBox box = engine::uiBoxInCanvas(*e, screen);
      if (acrossFrom(box, column)) bottom = std::max(bottom, box.max.y + gap);
    }

  // No higher than drawn, nor than the canvas's width allows at the logo's shape.
  float tallest =
      std::min(logoBox.height(), (canvasSize.x - 2 * margin) * logoBox.height() / logoBox.width());
  // The logo gets what the column leaves. With top 990, bottom 20, gap 20 and a column 500 high,
  // that is 450, so a logo drawn 600 high shrinks to 450. The lower bound is itself capped by
  // tallest, since clamp needs its bounds in order.
  float logoHeight =
      std::clamp(top - bottom - gap - column.height(), std::min(smallestLogo, tallest), tallest);
  // The logo keeps its drawn top edge unless the column needs it higher, and never rises past top.
  float logoTop = std::min(top, std::max(logoBox.max.y, bottom + column.height() + gap + logoHeight));
  // Under the logo, and up off the bottom edge.
  float columnTop = std::max(bottom + column.height(), std::min(column.max.y, logoTop - logoHeight - gap));
  // Exact comparison works because min, max and clamp return a drawn value unchanged when no limit
  // applies. The authored placements are already applied by then.
  if (logoTop == logoBox.max.y && logoHeight == logoBox.height() && columnTop == column.max.y) return;

  // Both are moved by what their boxes must move; the logo keeps its shape as it shrinks.
  engine::AspectLayout::Placement& logoPlace =
      logoLayout->isPortrait() ? logoLayout->portrait : logoLayout->landscape;
  float shrink = logoHeight / logoBox.height();
  float logoCentre = logoTop - logoHeight / 2;
  // Moves by the difference between the wanted and the measured centre. A logo centred at 700 that
  // must span 540 to 990 has its centre at 765, so it goes up by 65.
  logoPlace.anchoredPosition.y += logoCentre - logoBox.centre().y;
  logoPlace.sizeDelta = logoPlace.sizeDelta * shrink;
  engine::AspectLayout::Placement& buttonsPlace =
      buttonsLayout->isPortrait() ? buttonsLayout->portrait : buttonsLayout->landscape;
  // The column is only shifted, never resized. Only the placement of the current orientation is
  // changed; the other keeps its authored values.
  buttonsPlace.anchoredPosition.y += columnTop - column.max.y;
  logoLayout->apply();
  buttonsLayout->apply();
}

}  // namespace game
