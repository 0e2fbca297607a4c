// Writing text: the fonts it falls back on, what it keeps cached, and how a text too wide for its box fits.
#include "app/text_painter.h"

#include <gtest/gtest.h>

#include <fstream>

#include "test_frame.h"

using namespace app;
using namespace app::testing;
using engine::Color;

namespace {

struct Page {
  OffscreenCanvas canvas{320, 180};

  void clear() {
    SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(canvas.renderer());
  }
  // Columns and rows of the page that hold any bright pixel: the extent of what was written.
  struct Extent {
    // The minimums start above any pixel coordinate and the maximums below, so the first bright
    // pixel replaces all four. A page without ink keeps maxX at -1, which is what empty() tests.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    int inkedRows = 0;
    bool empty() const { return maxX < 0; }
  };
  // Reads the canvas back pixel by pixel, counting red above 0.5 as ink. It therefore needs a dark
  // ground, so call clear() before drawing, and a text colour with strong red.
  Extent inked() const {
    Extent e;
    for (int y = 0; y < canvas.height(); ++y) {
      bool rowInked = false;
      for (int x = 0; x < canvas.width(); ++x)
        if (canvas.pixel(x, y).r > 0.5f) {
          e.minX = std::min(e.minX, x), e.maxX = std::max(e.maxX, x);
          e.minY = std::min(e.minY, y), e.maxY = std::max(e.maxY, y);
          rowInked = true;
        }
      e.inkedRows += rowInked ? 1 : 0;
    }
    return e;
  }
};

const TextStyle kPlain{
    40, false, Color::white(), {engine::HorizontalAlign::Left, engine::VerticalAlign::Top}};

}  // namespace

TEST(TextFonts, AMissingFaceFallsBackOnTheOtherWithOneMessage) {
  struct Case {
    const char* name;
    FontFiles files;
    bool writes;
    const char* message;
  };
  const FontFiles real = FontFiles::dejaVu();
  TempFolder folder;
  const std::filesystem::path notAFont = folder / "not-a-font.ttf";
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before a
  // painter opens the file.
  std::ofstream(notAFont) << "these bytes are no typeface";
  const Case cases[] = {
      {"both faces", real, true, nullptr},
      {"no bold face", {real.regular, "/nonexistent/Bold.ttf"}, true, "writing bold text in"},
      {"no regular face", {"/nonexistent/Regular.ttf", real.bold}, true, "writing all text in"},
      {"no face at all", {"/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf"}, false, "texts are not drawn"},
      {"a file that is no font", {notAFont, notAFont}, false, "is not a font that can be read"},
  };
  for (const Case& c : cases) {
    // Declared before the painter, so that the canvas and its renderer are destroyed after it.
    Page page;
    page.clear();
    ::testing::internal::CaptureStderr();
    // Stderr is already being captured here, so a message counts whether it comes from the
    // constructor or from a draw.
    TextPainter texts(page.canvas.renderer(), c.files);
    // Bold goes in the top half and plain in the bottom, so both faces are asked for in every
    // case.
    texts.draw("Bold", {40, true, Color::white(), {}}, {{0, 0}, {320, 90}});
    texts.draw("Plain", {40, false, Color::white(), {}}, {{0, 90}, {320, 180}});
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(!page.inked().empty(), c.writes) << c.name;
    if (c.message) {
      EXPECT_NE(said.find(c.message), std::string::npos) << c.name << ": " << said;
      // The first and last newline being the same one means a single line was printed, even where
      // both faces fail and both texts are drawn.
      EXPECT_EQ(said.find('\n'), said.rfind('\n')) << c.name << ": one message, got " << said;
    } else {
      EXPECT_EQ(said, "") << c.name;
    }
  }
}

TEST(TextCache, ALabelIsRenderedOnceAndLetGoWhenNoLongerDrawn) {
  Page page;
  TextPainter texts(page.canvas.renderer());
  for (int frame = 0; frame < 10; ++frame) {
    texts.draw("Score: 10", kPlain, {{0, 0}, {320, 180}});
    texts.endFrame();
  }
  EXPECT_EQ(texts.cachedTextCount(), 1u);
  // No endFrame() follows these two draws, so "Score: 10" is still cached: it and the two new
  // entries make three.
  texts.draw("Score: 20", kPlain, {{0, 0}, {320, 180}});
  // Only the colour differs from the draw above, which shows that colour is part of what tells
  // cached texts apart.
  texts.draw("Score: 20", {40, false, {1, 0, 0, 1}, kPlain.alignment}, {{0, 0}, {320, 180}});
  EXPECT_EQ(texts.cachedTextCount(), 3u) << "another text, and the same text in another colour";
  // Redrawing the white label on every frame keeps it, while 400 frames without a draw are enough
  // for the other two to be dropped.
  for (int frame = 0; frame < 400; ++frame) {
    texts.draw("Score: 20", kPlain, {{0, 0}, {320, 180}});
    texts.endFrame();
  }
  EXPECT_EQ(texts.cachedTextCount(), 1u) << "only the label still being drawn";
  // With nothing drawn at all, the last label goes and the fonts are closed too.
  for (int frame = 0; frame < 1000; ++frame) texts.endFrame();
  EXPECT_EQ(texts.cachedTextCount(), 0u);
  EXPECT_EQ(texts.openFontCount(), 0u);
}

TEST(TextFit, TooWideForItsBoxItShrinksOrWraps) {
  struct Case {
    const char* name;
    const char* text;
    engine::UiBox box;
    bool wraps;
  };
  const Case cases[] = {
      // A caption a little wider than its button: one line, smaller.
      {"caption", "DEFUSAL MODE", {{10, 10}, {250, 70}}, false},
      // A sentence in a narrow, tall box: broken into lines that fit.
      {"sentence", "Sweep the rooms, every stage grows", {{10, 10}, {310, 175}}, true},
  };
  for (const Case& c : cases) {
    Page page;
    page.clear();
    TextPainter texts(page.canvas.renderer());
    // Guards the case itself: if the text fitted at size 40, the checks below would pass without
    // any shrinking or wrapping.
    ASSERT_GT(texts.measure(c.text, 40, false).x, c.box.width()) << c.name << ": too wide as written";
    texts.draw(c.text, kPlain, c.box);
    Page::Extent e = page.inked();
    ASSERT_FALSE(e.empty()) << c.name;
    EXPECT_GE(e.minX, c.box.min.x) << c.name;
    EXPECT_LE(e.maxX, c.box.max.x) << c.name;
    EXPECT_GE(e.minY, c.box.min.y) << c.name;
    EXPECT_LE(e.maxY, c.box.max.y) << c.name;
    // The height of the ink tells the two outcomes apart: rows 12 to 45 span 33, a single line,
    // while rows 12 to 90 span 78, so the text wrapped.
    EXPECT_EQ(e.maxY - e.minY > 50, c.wraps) << c.name << ": more than one 40-pixel line";
  }
}

TEST(TextShadow, AShadowedTextDarkensTheGroundJustBelowAndRightOfItsGlyphsAndAPlainOneDoesNot) {
  for (bool shadow : {false, true}) {
    Page page;
    // A light floor, where white text alone reads worst.
    SDL_SetRenderDrawColor(page.canvas.renderer(), 170, 170, 160, 255);
    // This ground has a green of about 0.67, between the 0.3 and 0.95 thresholds below, so bare
    // floor counts as neither shadow nor text. White glyph edges blended with it only get lighter.
    SDL_RenderClear(page.canvas.renderer());
    TextPainter texts(page.canvas.renderer());
    TextStyle style = kPlain;
    style.shadow = shadow;
    texts.draw("Coins :75", style, {{10, 10}, {310, 90}});
    int dark = 0, bright = 0, darkLeftOrAboveTheInk = 0;
    int inkMinX = 1 << 30, inkMinY = 1 << 30;
    for (int y = 0; y < page.canvas.height(); ++y)
      for (int x = 0; x < page.canvas.width(); ++x)
        if (page.canvas.pixel(x, y).g > 0.95f)
          ++bright, inkMinX = std::min(inkMinX, x), inkMinY = std::min(inkMinY, y);
    // A second pass is needed because the left and top edges of the ink are known only once the
    // whole page has been scanned.
    for (int y = 0; y < page.canvas.height(); ++y)
      for (int x = 0; x < page.canvas.width(); ++x)
        if (page.canvas.pixel(x, y).g < 0.3f) {
          ++dark;
          if (x < inkMinX || y < inkMinY) ++darkLeftOrAboveTheInk;
        }
    EXPECT_GT(bright, 100) << "the text itself is written, shadow " << shadow;
    if (shadow) {
      // The glyphs cover part of their own shadow, so only a share is asked for: 400 bright pixels
      // need more than 100 dark ones.
      EXPECT_GT(dark, bright / 4) << "a dark copy under the text";
      EXPECT_EQ(darkLeftOrAboveTheInk, 0) << "the copy lies below and to the right";
    } else {
      EXPECT_EQ(dark, 0) << "no shadow asked for, none drawn";
    }
  }
}
