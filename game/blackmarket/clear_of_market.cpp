#include "game/blackmarket/clear_of_market.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace game {

namespace {

// Boxes that share more than a seam.
bool overlap(const engine::UiBox& a, const engine::UiBox& b) {
  constexpr float kSeam = 0.5f;
  return a.min.x < b.max.x - kSeam && b.min.x < a.max.x - kSeam && a.min.y < b.max.y - kSeam &&
         b.min.y < a.max.y - kSeam;
}

void place(engine::UiRect& rect, const engine::AspectLayout::Placement& p) {
  rect.anchorMin = p.anchorMin;
  rect.anchorMax = p.anchorMax;
  rect.pivot = p.pivot;
  rect.anchoredPosition = p.anchoredPosition;
  rect.sizeDelta = p.sizeDelta;
}

}  // namespace

void ClearOfMarket::follow() {
  auto* text = entity().get<engine::Text>();
  auto* rect = entity().get<engine::UiRect>();
  if (!text || !rect) return;
  const engine::Entity* open = panel.get();
  if (open && !open->activeInHierarchy()) open = nullptr;
  const engine::Vec2 screen = scene().input().screenSize;

  // Its layout (if any) has placed it for this frame already; the open market's place goes over that, and
  // a text without a layout gets its own place back when the market closes.
  const auto& shopping = screen.x < screen.y ? portrait : landscape;
  if (open && shopping) {
    if (!moved_)
      own_ = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta};
    moved_ = true;
    place(*rect, *shopping);
  } else if (moved_) {
    if (!entity().get<engine::AspectLayout>()) place(*rect, own_);
    moved_ = false;
  }

  const bool covered =
      open && overlap(engine::uiBoxOnScreen(entity(), screen), engine::uiBoxOnScreen(*open, screen));
  if (!covered) {
    show();
    return;
  }
  // Whoever writes the text may have given it a colour of its own since: that opacity is the one to give
  // back.
  if (!hidden_ || text->color.a > 0) alpha_ = text->color.a;
  text->color.a = 0;
  hidden_ = true;
}

void ClearOfMarket::show() {
  if (!hidden_) return;
  if (auto* text = entity().get<engine::Text>()) text->color.a = alpha_;
  hidden_ = false;
}

}  // namespace game
