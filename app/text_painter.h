#pragma once

#include <SDL.h>

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/sdl_handles.h"
#include "engine/core/color.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_box.h"

// SDL_ttf's font type, named without its header.
struct _TTF_Font;

namespace app {

/// The two faces the game writes with; either stands in for the other when one cannot be read.
struct FontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;
  /// DejaVu Sans and DejaVu Sans Bold where Debian's fonts-dejavu-core puts them.
  static FontFiles dejaVu();
};

struct TextStyle {
  /// Screen pixels (the text's size on the canvas times the canvas scale).
  float pixelSize = 36;
  bool bold = false;
  engine::Color color = engine::Color::white();
  engine::TextAlignment alignment{};
  /// A dark copy drawn first, offset down and right by about a twentieth of the size (at least a pixel).
  bool shadow = false;
};

/// Writes interface text with SDL_ttf at the exact pixel size it shows at, so it stays sharp at any window
/// size. Each distinct label is rendered once into a texture and reused while it keeps being drawn; textures
/// and font sizes nobody drew for a while are let go.
class TextPainter {
 public:
  explicit TextPainter(SDL_Renderer* renderer, const FontFiles& files = FontFiles::dejaVu());
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  /// False when no font could be read: texts are then skipped (said once, at start).
  bool canDraw() const { return !regularBytes_.empty() || !boldBytes_.empty(); }

  /// Draws the text inside the box (screen pixels, min top-left), placed by the alignment. A text a little
  /// wider than its box is made smaller until one line fits; a much wider one wraps at word breaks when
  /// the lines fit the box's height (else it too is made smaller); a box of no width or height sets no limit
  /// that way. Empty or invisible text draws nothing.
  void draw(std::string_view text, const TextStyle& style, engine::UiBox box);
  /// The size the text takes when drawn without wrapping; zero when it cannot be drawn.
  engine::Vec2 measure(std::string_view text, float pixelSize, bool bold);

  /// Ends a frame of drawing: forgets what has not been drawn for a while.
  void endFrame();
  size_t cachedTextCount() const { return texts_.size(); }
  size_t openFontCount() const { return fonts_.size(); }

 private:
  struct FontCloser {
    void operator()(::_TTF_Font* font) const;
  };
  using FontHandle = std::unique_ptr<::_TTF_Font, FontCloser>;
  struct FontKey {
    int pixelSize = 0;
    bool bold = false;
    auto operator<=>(const FontKey&) const = default;
  };
  struct OpenFont {
    FontHandle font;
    uint64_t lastUsed = 0;
  };
  struct TextKey {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    uint32_t rgb = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    int align = 0;
    auto operator<=>(const TextKey&) const = default;
  };
  struct RenderedText {
    TextureHandle texture;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };

  ::_TTF_Font* font(int pixelSize, bool bold);
  const RenderedText* rendered(const TextKey& key);
  /// Renders the key's text as it fits its box (see draw()).
  RenderedText fitted(const TextKey& key);
  RenderedText render(const TextKey& key, int pixelSize, int wrapWidth);

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  // Font files stay in memory: SDL_ttf reads glyphs from them for as long as a size is open.
  std::string regularBytes_;
  std::string boldBytes_;
  std::map<FontKey, OpenFont> fonts_;
  std::map<TextKey, RenderedText> texts_;
  uint64_t frame_ = 0;
};

}  // namespace app
