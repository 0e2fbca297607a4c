#include "app/text_painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/persist/atomic_file.h"

namespace app {

namespace {

// A label not drawn for this many frames (about five seconds) gives its texture back; a font size
// unused for twice as long closes.
constexpr uint64_t kKeepTextFrames = 300;
constexpr uint64_t kKeepFontFrames = 600;
constexpr int kMaxPixelSize = 1024;
// Shrinking a text to fit its box stops here: past it a label is unreadable anyway.
constexpr int kMinFittedPixelSize = 8;
constexpr float kShrinkRatherThanWrap = 0.75f;
constexpr float kShadowOffsetPerPixel = 1.0f / 18;
constexpr float kShadowOpacity = 0.8f;

// The file's bytes when SDL_ttf can open them as a font; empty, with the reason in `error`, otherwise.
std::string readFontFile(const std::filesystem::path& path, std::string* error) {
  std::optional<std::string> bytes = engine::readFile(path, error, nullptr, 64u << 20);
  if (!bytes) return {};
  SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  TTF_Font* probe = source ? TTF_OpenFontRW(source, 1, 16) : nullptr;
  if (!probe) {
    *error = path.string() + " is not a font that can be read (" + TTF_GetError() + ")";
    return {};
  }
  TTF_CloseFont(probe);
  return std::move(*bytes);
}

int wrappedAlign(engine::HorizontalAlign align) {
  switch (align) {
    case engine::HorizontalAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case engine::HorizontalAlign::Centre:
      return TTF_WRAPPED_ALIGN_CENTER;
    case engine::HorizontalAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

float alignedStart(float min, float max, float extent, int where) {
  // where: 0 start, 1 middle, 2 end
  return where == 0 ? min : where == 1 ? (min + max - extent) * 0.5f : max - extent;
}

}  // namespace

FontFiles FontFiles::dejaVu() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

void TextPainter::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

TextPainter::TextPainter(SDL_Renderer* renderer, const FontFiles& files) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    engine::logWarning(std::string("cannot start the font library (") + TTF_GetError() +
                       "); texts are not drawn");
    return;
  }
  ttfReady_ = true;
  std::string regularError, boldError;
  regularBytes_ = readFontFile(files.regular, &regularError);
  boldBytes_ = readFontFile(files.bold, &boldError);
  if (regularBytes_.empty() && boldBytes_.empty())
    engine::logWarning("no font could be read (" + regularError + "; " + boldError +
                       "); texts are not drawn");
  else if (regularBytes_.empty())
    engine::logWarning(regularError + "; writing all text in " + files.bold.string());
  else if (boldBytes_.empty())
    engine::logWarning(boldError + "; writing bold text in " + files.regular.string());
}

TextPainter::~TextPainter() {
  texts_.clear();
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextPainter::font(int pixelSize, bool bold) {
  if (!canDraw() || !ttfReady_) return nullptr;
  const std::string& bytes =
      (bold && !boldBytes_.empty()) || regularBytes_.empty() ? boldBytes_ : regularBytes_;
  FontKey key{pixelSize, &bytes == &boldBytes_};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    FontHandle opened(source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr);
    // The face opened at start, so only an absurd size fails here: that text is skipped.
    if (!opened) return nullptr;
    it = fonts_.emplace(key, OpenFont{std::move(opened), frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.font.get();
}

TextPainter::RenderedText TextPainter::render(const TextKey& key, int pixelSize, int wrapWidth) {
  RenderedText text;
  TTF_Font* face = font(pixelSize, key.bold);
  if (!face) return text;
  TTF_SetFontWrappedAlign(face, key.align);
  SDL_Color color{static_cast<Uint8>(key.rgb >> 16), static_cast<Uint8>(key.rgb >> 8),
                  static_cast<Uint8>(key.rgb), 255};
  SurfaceHandle surface(TTF_RenderUTF8_Blended_Wrapped(face, key.text.c_str(), color,
                                                       static_cast<Uint32>(std::max(wrapWidth, 0))));
  if (!surface) return text;
  text.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  text.width = surface->w;
  text.height = surface->h;
  if (text.texture) SDL_SetTextureBlendMode(text.texture.get(), SDL_BLENDMODE_BLEND);
  return text;
}

TextPainter::RenderedText TextPainter::fitted(const TextKey& key) {
  // Lines break only where the text says so, unless it is too wide for its box.
  RenderedText asWritten = render(key, key.pixelSize, 0);
  if (!asWritten.texture || key.boxWidth <= 0 || asWritten.width <= key.boxWidth) return asWritten;
  float shrink = static_cast<float>(key.boxWidth) / static_cast<float>(asWritten.width);
  int smaller = std::max(static_cast<int>(static_cast<float>(key.pixelSize) * shrink), kMinFittedPixelSize);
  // A little too wide (a caption on its button) reads best a little smaller on one line; a sentence in a
  // narrow box reads best broken into lines, as long as they fit.
  if (shrink < kShrinkRatherThanWrap) {
    RenderedText wrapped = render(key, key.pixelSize, key.boxWidth);
    if (wrapped.texture && (key.boxHeight <= 0 || wrapped.height <= key.boxHeight)) return wrapped;
  }
  RenderedText shrunk = render(key, smaller, 0);
  return shrunk.texture ? std::move(shrunk) : std::move(asWritten);
}

const TextPainter::RenderedText* TextPainter::rendered(const TextKey& key) {
  auto it = texts_.find(key);
  if (it == texts_.end())
    // A text that cannot be rendered (only spaces, say) is remembered as such, so it is not tried every
    // frame.
    it = texts_.emplace(key, fitted(key)).first;
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

void TextPainter::draw(std::string_view text, const TextStyle& style, engine::UiBox box) {
  if (text.empty() || !canDraw()) return;
  Uint8 alpha = toByte(style.color.a);
  if (alpha == 0 || !(style.pixelSize >= 0.5f)) return;
  TextKey key{std::string(text),
              std::clamp(static_cast<int>(std::lround(style.pixelSize)), 1, kMaxPixelSize),
              style.bold,
              static_cast<uint32_t>(toByte(style.color.r)) << 16 |
                  static_cast<uint32_t>(toByte(style.color.g)) << 8 | toByte(style.color.b),
              box.width() >= 1 ? static_cast<int>(std::ceil(box.width())) : 0,
              box.height() >= 1 ? static_cast<int>(std::ceil(box.height())) : 0,
              wrappedAlign(style.alignment.horizontal)};
  const RenderedText* drawn = rendered(key);
  if (!drawn) return;
  float x = alignedStart(box.min.x, box.max.x, static_cast<float>(drawn->width),
                         static_cast<int>(style.alignment.horizontal));
  float y = alignedStart(box.min.y, box.max.y, static_cast<float>(drawn->height),
                         static_cast<int>(style.alignment.vertical));
  // Whole pixels and the texture's own size: one texel per pixel keeps the glyphs sharp.
  SDL_Rect target{static_cast<int>(std::floor(x + 0.5f)), static_cast<int>(std::floor(y + 0.5f)),
                  drawn->width, drawn->height};
  SDL_Texture* texture = drawn->texture.get();
  if (style.shadow) {
    // The same glyphs multiplied to black, a little less opaque than the text.
    int offset = std::max(1, static_cast<int>(std::lround(style.pixelSize * kShadowOffsetPerPixel)));
    SDL_Rect under{target.x + offset, target.y + offset, target.w, target.h};
    SDL_SetTextureColorMod(texture, 0, 0, 0);
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha * kShadowOpacity));
    SDL_RenderCopy(renderer_, texture, nullptr, &under);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
  }
  SDL_SetTextureAlphaMod(texture, alpha);
  SDL_RenderCopy(renderer_, texture, nullptr, &target);
}

engine::Vec2 TextPainter::measure(std::string_view text, float pixelSize, bool bold) {
  TTF_Font* face = font(std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxPixelSize), bold);
  if (!face || text.empty()) return {};
  int width = 0, height = 0;
  if (TTF_SizeUTF8(face, std::string(text).c_str(), &width, &height) != 0) return {};
  return {static_cast<float>(width), static_cast<float>(height)};
}

void TextPainter::endFrame() {
  ++frame_;
  std::erase_if(texts_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepTextFrames; });
  std::erase_if(fonts_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFontFrames; });
}

}  // namespace app
