/*
 * Lays sprites out left to right in rows on one image, wrapping at the requested width, with each
 * id written underneath. A first pass fixes every position and so the sheet's size; only then is
 * the image made and each sprite drawn over a checkerboard that shows its transparency. The
 * placements point into the caller's sprites, which must stay unchanged until the sheet is
 * returned.
 */
#include "tools/art_preview/contact_sheet.h"

#include <algorithm>

#include "tools/art_preview/label_font.h"

namespace content::art {

namespace {

constexpr int kPad = 8;
constexpr int kLabel = kGlyphHeight + 4;

bool isTile(const GeneratedSprite& s) { return s.id.starts_with("floor_") || s.id.starts_with("wall_"); }

struct Placed {
  const GeneratedSprite* sprite;
  int x, y, w, h;
  int repeat;
};

void backdrop(engine::Image& sheet, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      bool odd = ((x - x0) / 8 + (y - y0) / 8) % 2;
      sheet.set(x, y, odd ? engine::Color::hex(0x4a4f57) : engine::Color::hex(0x545a63));
    }
  }
}

void blit(engine::Image& sheet, const Placed& p, int zoom) {
  const engine::Image& img = p.sprite->image;
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      // Maps a sheet pixel back to its source: dividing by the zoom enlarges, and the remainder
      // repeats tiles. With width 16, zoom 2 and repeat 2, x = 40 reads column 20 % 16 = 4.
      int sx = (x / zoom) % img.width, sy = (y / zoom) % img.height;
      const uint8_t* s = img.pixel(sx, sy);
      uint8_t* d = sheet.pixel(p.x + x, p.y + y);
      float a = s[3] / 255.0f;
      for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>(s[i] * a + d[i] * (1 - a) + 0.5f);
    }
  }
}

}  // namespace

engine::Image contactSheet(const std::vector<GeneratedSprite>& sprites, SheetOptions options) {
  std::vector<Placed> placed;
  int x = kPad, y = kPad, rowHeight = 0;
  for (const auto& sprite : sprites) {
    int repeat = isTile(sprite) ? 2 : 1;
    int w = sprite.image.width * options.zoom * repeat, h = sprite.image.height * options.zoom * repeat;
    int cellW = std::max(w, static_cast<int>(sprite.id.size()) * kGlyphWidth);
    // The second test keeps a sprite too wide for any row from wrapping off a row that is still
    // empty.
    if (x + cellW + kPad > options.width && x > kPad) {
      x = kPad;
      y += rowHeight + kLabel + kPad;
      rowHeight = 0;
    }
    placed.push_back({&sprite, x, y, w, h, repeat});
    x += cellW + kPad;
    rowHeight = std::max(rowHeight, h);
  }
  int sheetWidth = options.width;
  for (const Placed& p : placed) sheetWidth = std::max(sheetWidth, p.x + p.w + kPad);
  engine::Image sheet(sheetWidth, y + rowHeight + kLabel + kPad);
  for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
    sheet.rgba[i] = 0x2a, sheet.rgba[i + 1] = 0x2d, sheet.rgba[i + 2] = 0x33, sheet.rgba[i + 3] = 0xff;
  }
  for (const Placed& p : placed) {
    backdrop(sheet, p.x, p.y, p.w, p.h);
    blit(sheet, p, options.zoom);
    writeLabel(sheet, p.x, p.y + p.h + 3, p.sprite->id, engine::Color::hex(0xd8d4c8));
  }
  return sheet;
}

}  // namespace content::art
