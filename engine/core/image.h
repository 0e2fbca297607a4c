#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"

namespace engine {

/// An RGBA8 picture in memory (row-major, top row first, straight alpha). Sprites are generated into these
/// at start-up; the app uploads them as textures and headless tests read their pixels.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  Color colorAt(int x, int y) const {
    const uint8_t* p = pixel(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  void set(int x, int y, Color c) {
    if (!contains(x, y)) return;
    uint8_t* p = pixel(x, y);
    auto to8 = [](float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    p[0] = to8(c.r), p[1] = to8(c.g), p[2] = to8(c.b), p[3] = to8(c.a);
  }
};

}  // namespace engine
