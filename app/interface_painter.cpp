/*
 * Paints the scene's interface by walking the UI system's draw list in order, so later items cover
 * earlier ones. Each enabled image takes one of three routes: sliced into nine parts, fitted by
 * its painted area, or drawn as a fan in its fill shape; text goes to the text painter. Fitted
 * pictures need a pass over the whole list first, because they share one measure of size. The
 * painted area of each picture is found by scanning its pixels and is kept until the picture's
 * revision changes.
 */
#include "app/interface_painter.h"

#include <algorithm>
#include <vector>

#include "app/sprite_textures.h"
#include "app/text_painter.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

// The keyboard and pad focus: a bright frame just outside the button, under its caption, so it reads at a
// glance on any button colour.
void drawFocusFrame(SDL_Renderer* renderer, const engine::UiBox& box, float scale, float alpha) {
  // At scale 1 the frame is 7 pixels wide with a gap of 5, so it reaches 12 pixels beyond the box.
  // At scale 0.25 the minimums of 3 and 2 take over and keep it visible.
  float width = std::max(3.0f, 7 * scale), gap = std::max(2.0f, 5 * scale);
  engine::Vec2 lo = box.min - engine::Vec2{gap + width, gap + width};
  engine::Vec2 hi = box.max + engine::Vec2{gap + width, gap + width};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 255, 236, 160, static_cast<Uint8>(255 * std::clamp(alpha, 0.0f, 1.0f)));
  // The top and bottom bars own the corners and the side bars are shortened by both widths.
  // Overlapping bars would blend twice and show brighter corners while the group is fading.
  const SDL_FRect sides[4] = {{lo.x, lo.y, hi.x - lo.x, width},
                              {lo.x, hi.y - width, hi.x - lo.x, width},
                              {lo.x, lo.y + width, width, hi.y - lo.y - 2 * width},
                              {hi.x - width, lo.y + width, width, hi.y - lo.y - 2 * width}};
  SDL_RenderFillRectsF(renderer, sides, 4);
}

}  // namespace

const engine::Sprite& InterfacePainter::fittedPictureOf(const engine::UiImage& image) {
  // Fitted pictures are drawn far larger than in play: the detailed copy, when there is one.
  const engine::Sprite& picture = library_->get(image.sprite);
  const engine::Sprite* detailed =
      library_->find(image.sprite + std::string(engine::SpriteLibrary::kDetailSuffix));
  // A detailed copy without pixels counts as absent, so the ordinary picture is used.
  return detailed && !detailed->image.empty() ? *detailed : picture;
}

// Both the measuring pass and the drawing pass ask this, which keeps the pictures that set the
// shared reach the same kind as those drawn with it. An image with a slice border or another fill
// type takes a different route even when fitPainted is set.
bool InterfacePainter::fitted(const engine::UiImage& image, const engine::Sprite& picture) {
  return image.fitPainted && image.type == engine::ImageType::Simple && image.sliceBorder <= 0 &&
         !picture.image.empty();
}

// Only the painted share of the sprite's world size counts. A 2 by 1 sprite painted from 0.1 to
// 0.9 across and 0.25 to 0.75 down gives 1.6 by 0.5, or 0.5 by 1.6 when turned.
engine::Vec2 InterfacePainter::paintedWorldSize(const engine::Sprite& picture, bool turned) {
  const PaintedPart& part = paintedPartOf(picture);
  const engine::Vec2 world = picture.worldSize();
  const float wide = (part.u1 - part.u0) * world.x, tall = (part.v1 - part.v0) * world.y;
  return turned ? engine::Vec2{tall, wide} : engine::Vec2{wide, tall};
}

// Width and height are maximised separately and may come from different pictures: sizes 3 by 1 and
// 1 by 2 give a reach of 3 by 2. Disabled or fully transparent images are left out, so something
// unseen does not shrink the visible ones.
engine::Vec2 InterfacePainter::sharedFittedReach(const std::vector<engine::UiDrawItem>& items) {
  engine::Vec2 reach{};
  for (const engine::UiDrawItem& item : items) {
    if (item.group.alpha <= 0) continue;
    for (const auto& owned : item.entity->behaviours()) {
      const auto* image = owned->enabled() ? dynamic_cast<const engine::UiImage*>(owned.get()) : nullptr;
      if (!image || !image->fitPainted || image->drawnColor(item.group.alpha).a <= 0) continue;
      const engine::Sprite& picture = fittedPictureOf(*image);
      if (!fitted(*image, picture)) continue;
      const engine::Vec2 size = paintedWorldSize(picture, image->quarterTurn);
      reach = {std::max(reach.x, size.x), std::max(reach.y, size.y)};
    }
  }
  return reach;
}

void InterfacePainter::draw(engine::Scene& scene, engine::Vec2 screenSize) {
  const auto* ui = scene.findSystem<engine::UiSystem>();
  if (!ui) return;
  const engine::Button* focused = ui->selected().get();
  // One list serves both the measuring and the drawing, so the reach matches the items painted
  // below.
  const std::vector<engine::UiDrawItem> items = ui->drawList();
  const engine::Vec2 reach = sharedFittedReach(items);
  for (const engine::UiDrawItem& item : items) {
    if (item.group.alpha <= 0) continue;
    if (focused && &focused->entity() == item.entity && focused->isInteractable())
      drawFocusFrame(renderer_, engine::uiBoxOnScreen(*item.entity, screenSize),
                     item.canvas ? item.canvas->scaleFactor(screenSize) : 1, item.group.alpha);
    for (const auto& owned : item.entity->behaviours()) {
      if (!owned->enabled()) continue;
      if (const auto* image = dynamic_cast<const engine::UiImage*>(owned.get())) {
        engine::Color color = image->drawnColor(item.group.alpha);
        if (color.a <= 0) continue;
        engine::UiBox box = engine::uiBoxOnScreen(*item.entity, screenSize);
        // An empty box is dropped here, before the texture coordinates below divide by its width
        // and height.
        if (box.width() <= 0 || box.height() <= 0) continue;
        const engine::Sprite& picture = library_->get(image->sprite);
        // The border is passed twice, in picture pixels and in screen pixels: a border of 16 at
        // canvas scale 0.5 covers 8 pixels on screen. Images with another fill type skip this and
        // keep their shape through the fan.
        if (image->sliceBorder > 0 && image->type == engine::ImageType::Simple && !picture.image.empty()) {
          float scale = item.canvas ? item.canvas->scaleFactor(screenSize) : 1;
          drawSliced(box, picture, image->sliceBorder, image->sliceBorder * scale, toSdlColor(color));
          continue;
        }
        if (image->fitPainted) {
          // When the picture cannot be fitted, control falls through to the fan, which uses the
          // ordinary picture rather than the detailed copy.
          if (const engine::Sprite& shown = fittedPictureOf(*image); fitted(*image, shown)) {
            drawFitted(box, shown, image->quarterTurn, reach, toSdlColor(color));
            continue;
          }
        }
        engine::FillShape shape = image->shapeOnScreen(screenSize);
        // The fan's points sit inside the image's box; where they sit there is where they read the picture.
        // Turned a quarter clockwise, the picture's top lies along the box's right side and its left along
        // the top.
        const bool turned = image->quarterTurn;
        // For a turned image the box's top right corner (across 1, down 0) reads (0, 0), the
        // picture's top left, and the box's top left reads (0, 1), its bottom left.
        auto texCoordOf = [&](engine::Vec2 p) {
          const float across = (p.x - box.min.x) / box.width(), down = (p.y - box.min.y) / box.height();
          return turned ? SDL_FPoint{down, 1 - across} : SDL_FPoint{across, down};
        };
        batch_.addFan(shape.centre, shape.rim, toSdlColor(color), texCoordOf);
        // Drawn at once rather than gathered with other images, so whatever follows in the list
        // lands on top.
        batch_.draw(renderer_, textures_->textureFor(picture));
      } else if (const auto* text = dynamic_cast<const engine::Text*>(owned.get())) {
        engine::Color color = text->color;
        // The group's fade is applied to a copy of the colour, leaving the text's own colour as it
        // was.
        color.a *= item.group.alpha;
        texts_->draw(text->text,
                     {text->fontSizeOnScreen(screenSize), text->bold, color, text->alignment, text->shadow},
                     engine::uiBoxOnScreen(*item.entity, screenSize));
      }
    }
  }
}

const InterfacePainter::PaintedPart& InterfacePainter::paintedPartOf(const engine::Sprite& picture) {
  auto found = painted_.find(picture.id);
  // The same id with a new revision means the pixels may have changed, so the scan is repeated and
  // replaces the old entry.
  if (found != painted_.end() && found->second.revision == picture.revision) return found->second;
  const engine::Image& image = picture.image;
  // The bounds start inside out, so a picture with no paint leaves x1 below x0 and fails the test
  // after the scan.
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.pixel(x, y)[3] > 8) {  // the faintest edge of an outline's soft rim is not paint
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  PaintedPart part;
  part.revision = picture.revision;
  if (x1 >= x0 && y1 >= y0) {
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // The last painted pixel is included by adding 1: paint in columns 10 to 89 of 100 gives 0.1
    // to 0.9.
    part = {static_cast<float>(x0) / w, static_cast<float>(y0) / h, static_cast<float>(x1 + 1) / w,
            static_cast<float>(y1 + 1) / h, picture.revision};
  }
  return painted_[picture.id] = part;
}

void InterfacePainter::drawFitted(const engine::UiBox& box, const engine::Sprite& picture, bool turned,
                                  engine::Vec2 reach, SDL_Color color) {
  const PaintedPart& part = paintedPartOf(picture);
  const engine::Vec2 size = paintedWorldSize(picture, turned);
  // A picture with no extent is skipped, which also keeps the divisions below away from zero.
  if (size.x <= 0 || size.y <= 0) return;
  // Every fitted picture on the screen takes the scale at which the largest of them would fill its box, so
  // side by side a pistol stays shorter than a rifle, as in the hand.
  const engine::Vec2 widest{std::max(reach.x, size.x), std::max(reach.y, size.y)};
  // The tighter direction decides. In a box of 200 by 100 with a reach of 4 by 1 the scale is 50,
  // so a 2 by 1 picture becomes 100 by 50, centred in the box.
  const float scale = std::min(box.width() / widest.x, box.height() / widest.y);
  const engine::Vec2 half{size.x * scale / 2, size.y * scale / 2};
  const engine::Vec2 centre = (box.min + box.max) * 0.5f;
  const engine::Vec2 lo = centre - half, hi = centre + half;
  // A corner's place across and down the fitted box gives the painted part's texture point there.
  auto at = [&](float across, float down) {
    // Turned, moving down the box moves right in the picture, and moving across the box moves up
    // in it. This is the same quarter turn as in draw, limited to the painted part.
    if (turned)
      return SDL_FPoint{part.u0 + down * (part.u1 - part.u0), part.v1 - across * (part.v1 - part.v0)};
    return SDL_FPoint{part.u0 + across * (part.u1 - part.u0), part.v0 + down * (part.v1 - part.v0)};
  };
  // Corners run bottom left, bottom right, top right, top left, and the texture points must keep
  // that order.
  batch_.addQuad({engine::Vec2{lo.x, hi.y}, engine::Vec2{hi.x, hi.y}, engine::Vec2{hi.x, lo.y},
                  engine::Vec2{lo.x, lo.y}},
                 {at(0, 1), at(1, 1), at(1, 0), at(0, 0)}, color);
  batch_.draw(renderer_, textures_->textureFor(picture));
}

void InterfacePainter::drawSliced(const engine::UiBox& box, const engine::Sprite& picture, float borderPixels,
                                  float borderOnScreen, SDL_Color color) {
  // Three columns and three rows: the corners keep their size, the edges stretch one way, the middle both.
  float b = std::min({borderOnScreen, box.width() / 2, box.height() / 2});
  // The border as a fraction of the picture: 16 pixels of 64 give 0.25. The cap at 0.5 stops
  // opposite borders from crossing in a small picture, just as b is held to half the box.
  float bu = std::min(0.5f, borderPixels / static_cast<float>(picture.image.width));
  float bv = std::min(0.5f, borderPixels / static_cast<float>(picture.image.height));
  const float xs[4] = {box.min.x, box.min.x + b, box.max.x - b, box.max.x};
  const float ys[4] = {box.min.y, box.min.y + b, box.max.y - b, box.max.y};
  const float us[4] = {0, bu, 1 - bu, 1};
  const float vs[4] = {0, bv, 1 - bv, 1};
  // Texture and screen edges are indexed alike, so each cell reads its matching part of the
  // picture. All nine share one texture and go out in a single draw.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
      float u0 = us[col], u1 = us[col + 1], v0 = vs[row], v1 = vs[row + 1];
      batch_.addQuad({engine::Vec2{x0, y1}, engine::Vec2{x1, y1}, engine::Vec2{x1, y0}, engine::Vec2{x0, y0}},
                     {SDL_FPoint{u0, v1}, SDL_FPoint{u1, v1}, SDL_FPoint{u1, v0}, SDL_FPoint{u0, v0}}, color);
    }
  batch_.draw(renderer_, textures_->textureFor(picture));
}

}  // namespace app
