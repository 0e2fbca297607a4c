/*
 * Draws the controls panel, the small reminder and the one-line notice, all sized through
 * interfaceScale so that they follow the window. The panel measures its table before drawing it,
 * because its box has to be painted underneath the text. For the reminder, controlsHintExtent
 * gives the size, ControlsHintPlace finds a spot that clears the boxes from shownInterface, and
 * drawControlsHint paints into that spot. Only ControlsHintPlace keeps anything between calls: the
 * last clear spot.
 */
#include "app/controls_overlay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/text_painter.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

constexpr std::array kRows{
    ControlRow{"Move", "W A S D / arrow keys", "left stick"},
    ControlRow{"Aim", "mouse", "right stick"},
    ControlRow{"Fire", "left mouse button", "right trigger"},
    ControlRow{"Dash", "Space", "A"},
    ControlRow{"Grenade", "G", "Y"},
    ControlRow{"Class ability", "F", "B"},
    ControlRow{"Use / pick up", "E", "Back"},
    ControlRow{"Switch weapon", "Q", "X"},
    ControlRow{"Next / previous weapon", "mouse wheel", "RB / LB"},
    ControlRow{"Knife / first / second weapon", "1 / 2 / 3", "-"},
    ControlRow{"Pause", "Esc / P", "Start"},
    ControlRow{"Menus", "arrows, Enter, Esc / Backspace", "D-pad, A, B"},
    ControlRow{"Fullscreen", "F11 / Alt+Enter", "-"},
    ControlRow{"Screenshot", "F12", "-"},
    ControlRow{"This help", "F1", "-"},
};

constexpr engine::Color kTitleColor = engine::Color::hex(0xf2b233);
constexpr engine::Color kHeadColor = engine::Color::hex(0x9aabbd);
constexpr engine::Color kTextColor = engine::Color::hex(0xf1f4f7);

// The interface's own scale, so the panel grows and shrinks with the window like the game's screens do.
float interfaceScale(engine::Vec2 screenSize) {
  return engine::canvasScaleFactor({1920, 1080}, 0.5f, screenSize);
}

void fillBox(SDL_Renderer* renderer, engine::UiBox box, SDL_Color color) {
  // SDL ignores alpha in fills unless blending is on, and the translucent boxes would come out
  // solid. The mode and colour stay set on the renderer afterwards.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  SDL_FRect rect{box.min.x, box.min.y, box.width(), box.height()};
  SDL_RenderFillRectF(renderer, &rect);
}

}  // namespace

std::span<const ControlRow> controlRows() { return kRows; }

void drawControlsOverlay(SDL_Renderer* renderer, TextPainter& texts, engine::Vec2 screenSize) {
  float scale = interfaceScale(screenSize);
  float rowSize = 30 * scale, titleSize = 44 * scale;
  float gap = 40 * scale, padding = 48 * scale;
  const ControlRow head{"", "Keyboard and mouse", "Gamepad"};

  // Each column becomes as wide as its widest cell. A cell has to be measured with the same size
  // and weight it is drawn with, so the heading row is measured in bold and the others are not.
  std::array<float, 3> columnWidth{};
  auto widen = [&](const ControlRow& row, bool bold) {
    columnWidth[0] = std::max(columnWidth[0], texts.measure(row.action, rowSize, bold).x);
    columnWidth[1] = std::max(columnWidth[1], texts.measure(row.keyboardMouse, rowSize, bold).x);
    columnWidth[2] = std::max(columnWidth[2], texts.measure(row.gamepad, rowSize, bold).x);
  };
  widen(head, true);
  for (const ControlRow& row : kRows) widen(row, false);
  float lineHeight = rowSize * 1.45f;
  // Three columns have two gaps between them, and there is padding on both sides.
  float width = columnWidth[0] + columnWidth[1] + columnWidth[2] + 2 * gap + 2 * padding;
  // The extra row is the heading. With 15 controls at scale 1 that is 16 lines of 43.5, a title
  // band of 70.4 and 96 of padding, 862.4 in all. A change to the spacing used while drawing must
  // be made here too, or the text leaves the box.
  float height = titleSize * 1.6f + lineHeight * static_cast<float>(kRows.size() + 1) + 2 * padding;
  engine::Vec2 topLeft = (screenSize - engine::Vec2{width, height}) * 0.5f;

  // Painted from back to front: a shade over the whole screen, then the panel, then the text.
  fillBox(renderer, {{0, 0}, screenSize}, {0, 0, 0, 110});
  fillBox(renderer, {topLeft, topLeft + engine::Vec2{width, height}}, {28, 37, 48, 235});

  const engine::TextAlignment left{engine::HorizontalAlign::Left, engine::VerticalAlign::Middle};
  // The top left of the next line to draw; drawRow moves it down by one line each time it runs.
  engine::Vec2 at = topLeft + engine::Vec2{padding, padding};
  texts.draw("Controls", {titleSize, true, kTitleColor, left},
             {at, at + engine::Vec2{width, titleSize * 1.2f}});
  at.y += titleSize * 1.6f;
  auto drawRow = [&](const ControlRow& row, bool bold, engine::Color color) {
    float x = at.x;
    const char* cells[3] = {row.action, row.keyboardMouse, row.gamepad};
    for (int i = 0; i < 3; ++i) {
      // No wrapping: each column was measured to fit its widest cell.
      texts.draw(cells[i], {rowSize, bold, color, left}, {{x, at.y}, {x, at.y + lineHeight}});
      x += columnWidth[static_cast<size_t>(i)] + gap;
    }
    at.y += lineHeight;
  };
  drawRow(head, true, kHeadColor);
  for (const ControlRow& row : kRows) drawRow(row, false, kTextColor);
}

namespace {

constexpr const char* kHint = "F1: controls";

float hintMargin(engine::Vec2 screenSize) { return 16 * interfaceScale(screenSize); }

// The box is grown by pad on every side before the test, so a clear box also keeps that distance
// from its neighbours. With nothing shown, any box is clear.
bool clearOf(const engine::UiBox& box, const std::vector<engine::UiBox>& shown, float pad) {
  engine::UiBox padded{box.min - engine::Vec2{pad, pad}, box.max + engine::Vec2{pad, pad}};
  return std::none_of(shown.begin(), shown.end(), [&](const engine::UiBox& b) { return padded.overlaps(b); });
}

}  // namespace

std::vector<engine::UiBox> shownInterface(engine::Scene& scene, engine::Vec2 screenSize) {
  std::vector<engine::UiBox> shown;
  const auto* ui = scene.findSystem<engine::UiSystem>();
  // Without an interface system nothing is in the way, and the reminder's search then takes its
  // first spot.
  if (!ui) return shown;
  for (const engine::UiDrawItem& item : ui->screenDrawList()) {
    const engine::Entity& e = *item.entity;
    // Controls count whatever they look like, while texts and pictures count only when there is
    // something to see: a text must be enabled and not empty, a picture enabled, a touch target
    // and not almost transparent.
    bool control = e.get<engine::Button>() || e.get<engine::Joystick>() || e.get<engine::PointerEvents>();
    const auto* text = e.get<engine::Text>();
    const auto* image = e.get<engine::UiImage>();
    bool readout = (text && text->enabled() && !text->text.empty()) ||
                   (image && image->enabled() && image->raycastTarget && image->color.a > 0.02f);
    // A control faded out still takes the next touch, so it counts; a faded picture does not, nor one that
    // lets touches through (a tint, the red rim of a hit, a picture on a card that counts itself).
    if (!control && (!readout || item.group.alpha <= 0.02f)) continue;
    engine::UiBox box = engine::uiBoxOnScreen(e, screenSize);
    // Leaves out anything that nearly spans the screen either way: on a screen 1920 wide, that is
    // a box of 1824 or more. Counting such a backdrop would leave no spot clear anywhere.
    if (box.width() >= screenSize.x * 0.95f || box.height() >= screenSize.y * 0.95f) continue;
    shown.push_back(box);
  }
  return shown;
}

engine::Vec2 controlsHintExtent(TextPainter& texts, engine::Vec2 screenSize) {
  float size = 26 * interfaceScale(screenSize), margin = hintMargin(screenSize);
  // A full margin on the left and right of the text, and half a margin above and below it.
  return texts.measure(kHint, size, false) + engine::Vec2{2 * margin, margin};
}

engine::UiBox ControlsHintPlace::place(engine::Scene& scene, engine::Vec2 screenSize, engine::Vec2 extent) {
  float margin = hintMargin(screenSize);
  std::vector<engine::UiBox> shown = shownInterface(scene, screenSize);
  auto boxAt = [&](engine::Vec2 topLeft) { return engine::UiBox{topLeft, topLeft + extent}; };
  auto onScreen = [&](const engine::UiBox& b) {
    return b.min.x >= 0 && b.min.y >= 0 && b.max.x <= screenSize.x && b.max.y <= screenSize.y;
  };
  // The old spot is kept only while it is on screen, has the wanted size and is clear. Resizing
  // the window can break any of these and start a new search.
  if (last_ && onScreen(*last_) && last_->size() == extent && clearOf(*last_, shown, margin / 2))
    return *last_;

  // The top edge first, then the bottom, then the rows between, each from right to left: out of the way of
  // the fight in the middle for as long as there is room at an edge.
  float right = screenSize.x - margin - extent.x, bottom = screenSize.y - margin - extent.y;
  // On a screen 1080 high with a margin of 16 and a box 50 high, the rows are 16 and 1014, then
  // 66, 91, 116 and so on. Steps are fractions of the extent, so both its sides must be above zero
  // for the loops to advance.
  std::vector<float> rows{margin, bottom};
  for (float y = margin + extent.y; y < bottom; y += extent.y / 2) rows.push_back(y);
  // Columns move left by a quarter of the box at a time. The half pixel of slack keeps rounding
  // from losing a spot that sits right on the left margin.
  for (float y : rows)
    for (float x = right; x >= margin - 0.5f; x -= extent.x / 4)
      if (engine::UiBox box = boxAt({x, y}); clearOf(box, shown, margin / 2)) return *(last_ = box);
  // The fallback is not remembered, so the next call searches again and moves the reminder as soon
  // as a spot is clear.
  last_.reset();
  return boxAt({right, margin});
}

void drawControlsHint(SDL_Renderer* renderer, TextPainter& texts, engine::Vec2 screenSize,
                      engine::UiBox box) {
  float size = 26 * interfaceScale(screenSize);
  fillBox(renderer, box, {0, 0, 0, 140});
  texts.draw(kHint,
             {size, false, kTextColor, {engine::HorizontalAlign::Centre, engine::VerticalAlign::Middle}},
             box);
}

void drawNotice(SDL_Renderer* renderer, TextPainter& texts, engine::Vec2 screenSize, std::string_view text) {
  float scale = interfaceScale(screenSize);
  float size = 24 * scale, margin = 16 * scale;
  // Four margins: one inside the box and one outside it, on each side.
  float room = screenSize.x - 4 * margin;
  // Glyphs do not scale exactly with the size, so shrink until the line fits (or the text is as small as
  // it may be).
  for (float width = texts.measure(text, size, false).x; width > room && size > 8;
       width = texts.measure(text, size, false).x)
    size = std::max(8.0f, std::floor(size * room / width));
  // Measured again at the final size, so that the box fits the text as drawn.
  engine::Vec2 extent = texts.measure(text, size, false) + engine::Vec2{2 * margin, margin};
  engine::Vec2 topLeft{(screenSize.x - extent.x) / 2, screenSize.y - extent.y - 2 * margin};
  fillBox(renderer, {topLeft, topLeft + extent}, {0, 0, 0, 170});
  texts.draw(text,
             {size, false, kTextColor, {engine::HorizontalAlign::Centre, engine::VerticalAlign::Middle}},
             {topLeft, topLeft + extent});
}

}  // namespace app
