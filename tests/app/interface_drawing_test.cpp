// The interface over the world: filled images, tints and fades, and text placed in its rect.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "test_frame.h"

using namespace app::testing;
using engine::Color;
using engine::Vec2;

namespace {

constexpr Color kGreen{0.1f, 0.8f, 0.3f, 1};

// Pixels in the screen rectangle [x0, x1) x [y0, y1) whose colour is close to `color`.
int countNear(const TestFrame& f, int x0, int y0, int x1, int y1, Color color) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += isNear(f.at(x, y), color, 0.1f) ? 1 : 0;
  return n;
}

}  // namespace

TEST(InterfaceDrawing, AFilledImageShowsOnlyItsFilledPart) {
  struct Case {
    const char* name;
    engine::FillMethod method;
    engine::FillOrigin origin;
    // Screen points inside the 100x100 image at canvas (110..210, 40..140), i.e. screen y 40..140.
    Vec2 filledPoint, emptyPoint;
  };
  const Case cases[] = {
      {"horizontal from the left",
       engine::FillMethod::Horizontal,
       engine::FillOrigin::Left,
       {130, 90},
       {190, 90}},
      {"horizontal from the right",
       engine::FillMethod::Horizontal,
       engine::FillOrigin::Right,
       {190, 90},
       {130, 90}},
      {"vertical from the bottom",
       engine::FillMethod::Vertical,
       engine::FillOrigin::Bottom,
       {160, 120},
       {160, 60}},
      {"vertical from the top", engine::FillMethod::Vertical, engine::FillOrigin::Top, {160, 60}, {160, 120}},
  };
  for (const Case& c : cases) {
    TestFrame f;
    auto& image = f.uiBox(f.uiCanvas(), {110, 40}, {100, 100}).add<engine::UiImage>();
    image.color = kGreen;
    image.type = engine::ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.setFillAmount(0.5f);
    f.draw();
    EXPECT_TRUE(colorNear(f.at(static_cast<int>(c.filledPoint.x), static_cast<int>(c.filledPoint.y)), kGreen))
        << c.name << ": filled half";
    EXPECT_TRUE(colorNear(f.at(static_cast<int>(c.emptyPoint.x), static_cast<int>(c.emptyPoint.y)),
                          TestFrame::kBackground))
        << c.name << ": empty half";
  }
}

TEST(InterfaceDrawing, ImagesTakeTheirTintAndTheAlphaOfTheirGroups) {
  struct Case {
    const char* name;
    std::function<void(engine::Entity& panel, engine::UiImage& image)> setUp;
    Color expected;  // a white image over a black world
  };
  const Case cases[] = {
      {"plain", [](engine::Entity&, engine::UiImage&) {}, {1, 1, 1, 1}},
      {"own colour",
       [](engine::Entity&, engine::UiImage& image) {
         image.color = {1, 0.5f, 0, 1};
       },
       {1, 0.5f, 0, 1}},
      {"half-faded group",
       [](engine::Entity& panel, engine::UiImage&) { panel.add<engine::UiGroup>().alpha = 0.5f; },
       {0.5f, 0.5f, 0.5f, 1}},
      {"nested groups multiply",
       [](engine::Entity& panel, engine::UiImage& image) {
         panel.add<engine::UiGroup>().alpha = 0.5f;
         image.entity().add<engine::UiGroup>().alpha = 0.5f;
       },
       {0.25f, 0.25f, 0.25f, 1}},
      {"disabled button",
       [](engine::Entity&, engine::UiImage& image) {
         image.entity().add<engine::Button>().interactable = false;
       },
       // disabledColor 0.6 grey at alpha 0.5
       {0.3f, 0.3f, 0.3f, 1}},
  };
  for (const Case& c : cases) {
    TestFrame f;
    f.scene.findFirst<engine::Camera>()->backgroundColor = Color::black();
    engine::Entity& panel = f.uiBox(f.uiCanvas(), {0, 0}, {320, 180});
    engine::UiImage& image = f.uiBox(panel, {100, 50}, {120, 80}).add<engine::UiImage>();
    c.setUp(panel, image);
    f.draw();
    EXPECT_TRUE(colorNear(f.at(160, 90), c.expected)) << c.name;
    EXPECT_TRUE(colorNear(f.at(20, 20), Color::black())) << c.name << ": outside the image";
  }
}

// A picture of four coloured quarters, drawn as it stands and a quarter turn clockwise: each quarter shows
// where the turn takes it, over the whole rect.
TEST(InterfaceDrawing, AQuarterTurnedImageLiesOnItsSideInItsRect) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white = Color::white();
  struct Case {
    const char* name;
    bool turned;
    Color topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {"as it stands", false, red, green, blue, white},
      {"a quarter turn clockwise", true, blue, red, white, green},
  };
  for (const Case& c : cases) {
    TestFrame f;
    f.library.add("quarters", quadrantsImage(), 8);
    // A wide rect, as a gun lying down gets: canvas (60..260, 40..140), screen y 40..140.
    auto& image = f.uiBox(f.uiCanvas(), {60, 40}, {200, 100}).add<engine::UiImage>();
    image.sprite = "quarters";
    image.quarterTurn = c.turned;
    f.draw();
    EXPECT_TRUE(colorNear(f.at(110, 65), c.topLeft)) << c.name << ": top-left";
    EXPECT_TRUE(colorNear(f.at(210, 65), c.topRight)) << c.name << ": top-right";
    EXPECT_TRUE(colorNear(f.at(110, 115), c.bottomLeft)) << c.name << ": bottom-left";
    EXPECT_TRUE(colorNear(f.at(210, 115), c.bottomRight)) << c.name << ": bottom-right";
  }
}

// A small painted block in a corner of a clear picture: fitted, the block alone fills the rect's middle to
// its ends (it has the rect's proportions, standing or turned); not fitted, it stays small in its corner.
TEST(InterfaceDrawing, AFittedImageDrawsItsPaintedPartAsLargeAsTheRectAllows) {
  const Color red{1, 0, 0, 1};
  auto blockIn16 = [&](int wide, int tall) {
    engine::Image image(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        image.set(x, y, x >= 12 - wide && x < 12 && y >= 2 && y < 2 + tall ? red : Color{0, 0, 0, 0});
    return image;
  };
  struct Case {
    const char* name;
    int blockWide, blockTall;
    bool fitted, turned;
    bool middleRed, endsRed;
  };
  const Case cases[] = {
      {"not fitted", 4, 2, false, false, false, false},
      {"fitted", 4, 2, true, false, true, true},
      {"fitted and turned", 2, 4, true, true, true, true},
  };
  for (const Case& c : cases) {
    TestFrame f;
    f.scene.findFirst<engine::Camera>()->backgroundColor = Color::black();
    f.library.add("block", blockIn16(c.blockWide, c.blockTall), 16);
    // A 2:1 rect: canvas (60..260, 40..140), screen y 40..140.
    auto& image = f.uiBox(f.uiCanvas(), {60, 40}, {200, 100}).add<engine::UiImage>();
    image.sprite = "block";
    image.fitPainted = c.fitted;
    image.quarterTurn = c.turned;
    f.draw();
    EXPECT_EQ(colorNear(f.at(160, 90), red), c.middleRed) << c.name << ": middle";
    EXPECT_EQ(colorNear(f.at(66, 90), red) && colorNear(f.at(254, 90), red), c.endsRed) << c.name << ": ends";
    EXPECT_TRUE(colorNear(f.at(30, 90), Color::black())) << c.name << ": nothing outside the rect";
  }
}

// Fitted pictures side by side share one scale: the one at which the largest painted part just fills its
// rect. A short block alone fills its rect as a long one does; beside a block three times its length, in a
// rect of the same size, it is drawn a third as long.
TEST(InterfaceDrawing, FittedPicturesOnOneScreenShareOneScale) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  auto bar = [](int wide, Color color) {
    engine::Image image(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) image.set(x, y, x < wide && y >= 6 && y < 8 ? color : Color{0, 0, 0, 0});
    return image;
  };
  struct Case {
    const char* name;
    bool longShown, turned;
  };
  const Case cases[] = {
      {"the short one alone", false, false},
      {"beside the long one", true, false},
      {"beside the long one, both turned", true, true},
  };
  for (const Case& c : cases) {
    TestFrame f;
    f.scene.findFirst<engine::Camera>()->backgroundColor = Color::black();
    // A standing picture (a gun, muzzle up) is drawn turned so that it lies along its rect.
    auto standingBar = [&](int wide, Color color) {
      engine::Image image = bar(wide, color);
      engine::Image out(16, 16);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const uint8_t* p = image.pixel(y, x);
          out.set(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
        }
      return out;
    };
    f.library.add("short", c.turned ? standingBar(4, red) : bar(4, red), 16);
    f.library.add("long", c.turned ? standingBar(12, green) : bar(12, green), 16);
    const Vec2 size{120, 60};
    auto& shortImage = f.uiBox(f.uiCanvas(), {20, 30}, size).add<engine::UiImage>();
    shortImage.sprite = "short";
    auto& longBox = f.uiBox(f.uiCanvas(), {180, 30}, size);
    auto& longImage = longBox.add<engine::UiImage>();
    longImage.sprite = "long";
    for (engine::UiImage* image : {&shortImage, &longImage}) {
      image->fitPainted = true;
      image->quarterTurn = c.turned;
    }
    longBox.setActive(c.longShown);
    f.draw();
    // The painted length of each, along its rect through the middle (screen y 90..150, middle 120).
    auto lengthOf = [&](int x0, Color color) {
      int n = 0;
      for (int x = x0; x < x0 + 120; ++x) n += colorNear(f.at(x, 120), color) ? 1 : 0;
      return n;
    };
    const int shortLength = lengthOf(20, red);
    if (!c.longShown) {
      EXPECT_GE(shortLength, 116) << c.name << ": the short one fills its rect";
      continue;
    }
    const int longLength = lengthOf(180, green);
    EXPECT_GE(longLength, 116) << c.name << ": the long one fills its rect";
    EXPECT_NEAR(shortLength * 3, longLength, 9) << c.name << ": a third of the long one";
  }
}

// A fitted picture is shown far larger than in play, so it takes the sprite's detailed copy when the library
// has one; an image drawn as it is keeps the play-sized picture.
TEST(InterfaceDrawing, AFittedImageTakesTheDetailedCopyOfItsSprite) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  for (bool fitted : {false, true}) {
    TestFrame f;
    f.library.add("swatch", solidImage(4, red), 4);
    f.library.add("swatch" + std::string(engine::SpriteLibrary::kDetailSuffix), solidImage(8, blue), 8);
    auto& image = f.uiBox(f.uiCanvas(), {60, 40}, {200, 100}).add<engine::UiImage>();
    image.sprite = "swatch";
    image.fitPainted = fitted;
    f.draw();
    EXPECT_TRUE(colorNear(f.at(160, 90), fitted ? blue : red)) << (fitted ? "fitted" : "as it is");
  }
}

TEST(InterfaceDrawing, TextSitsInItsRectByItsAlignment) {
  using H = engine::HorizontalAlign;
  using V = engine::VerticalAlign;
  struct Case {
    const char* name;
    engine::TextAlignment alignment;
    // Screen thirds across (left, middle, right) and halves down (top, bottom) that hold glyphs.
    bool left, middle, right, top, bottom;
  };
  const Case cases[] = {
      {"top left", {H::Left, V::Top}, true, false, false, true, false},
      {"top right", {H::Right, V::Top}, false, false, true, true, false},
      {"middle centre", {H::Centre, V::Middle}, false, true, false, true, true},
      {"bottom centre", {H::Centre, V::Bottom}, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    TestFrame f;
    f.scene.findFirst<engine::Camera>()->backgroundColor = Color::black();
    auto& text = f.uiBox(f.uiCanvas(), {0, 0}, {320, 180}).add<engine::Text>();
    text.text = "HH";
    text.fontSize = 40;
    text.alignment = c.alignment;
    f.draw();
    auto glyphs = [&](int x0, int y0, int x1, int y1) {
      return countNear(f, x0, y0, x1, y1, Color::white()) > 20;
    };
    EXPECT_EQ(glyphs(0, 0, 107, 180), c.left) << c.name << ": left third";
    EXPECT_EQ(glyphs(107, 0, 213, 180), c.middle) << c.name << ": middle third";
    EXPECT_EQ(glyphs(213, 0, 320, 180), c.right) << c.name << ": right third";
    // Middle alignment puts the line across the halfway mark, so both halves hold some of it.
    EXPECT_EQ(glyphs(0, 0, 320, 90), c.top) << c.name << ": top half";
    EXPECT_EQ(glyphs(0, 90, 320, 180), c.bottom) << c.name << ": bottom half";
  }
}

TEST(InterfaceDrawing, TextTakesItsColourAndScalesWithTheCanvas) {
  TestFrame f;
  f.scene.findFirst<engine::Camera>()->backgroundColor = Color::black();
  engine::Entity& canvas = f.uiCanvas();
  // Authored for a screen twice as large, so everything on it draws at half size.
  canvas.get<engine::UiCanvas>()->referenceResolution = {640, 360};
  auto& text = f.uiBox(canvas, {0, 0}, {640, 360}).add<engine::Text>();
  // Not `= "I"`: GCC 12 at -O3 wrongly reports -Wrestrict on that assignment.
  text.text = std::string(1, 'I');
  text.fontSize = 160;
  text.bold = true;
  text.color = {1, 0.8f, 0, 1};
  text.alignment = {engine::HorizontalAlign::Left, engine::VerticalAlign::Top};
  f.draw();
  int rows = 0;
  for (int y = 0; y < 180; ++y) rows += countNear(f, 0, y, 60, y + 1, text.color) > 0 ? 1 : 0;
  // An 80-pixel bold I stands roughly 58 pixels tall (cap height); at full size it would be twice that.
  EXPECT_GT(rows, 45);
  EXPECT_LT(rows, 75);
}

TEST(InterfaceDrawing, AFadedOutGroupHidesItsText) {
  TestFrame f;
  f.scene.findFirst<engine::Camera>()->backgroundColor = Color::black();
  engine::Entity& panel = f.uiBox(f.uiCanvas(), {0, 0}, {320, 180});
  auto& group = panel.add<engine::UiGroup>();
  auto& text = f.uiBox(panel, {0, 0}, {320, 180}).add<engine::Text>();
  text.text = "WWW";
  text.fontSize = 60;
  text.alignment = {engine::HorizontalAlign::Centre, engine::VerticalAlign::Middle};
  f.draw();
  EXPECT_GT(countNear(f, 0, 0, 320, 180, Color::white()), 100);
  group.alpha = 0;
  f.draw();
  EXPECT_EQ(countNear(f, 0, 0, 320, 180, Color::white()), 0);
}
