/*
 * Exercises moving through menus without touch: the choice of the next button in a direction, the
 * selection that pad or keyboard actions move and click, and the focus a menu canvas takes on its
 * own. pickInDirection is tried first on bare points, then whole scenes are driven through Menu,
 * whose press feeds in one action, runs one frame and returns the name of the selected button.
 * Hidden, faded and locked buttons must be neither reached nor clicked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_group.h"
#include "engine/ui/ui_navigation.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace engine::testing;

TEST(PickInDirection, ChoosesTheNearestCandidateAheadPreferringOnesInLine) {
  // Screen space, y down: "up" is -y.
  const std::vector<Vec2> candidates{{0, -200}, {150, -50}, {0, -400}, {-300, 0}, {0, 100}, {400, -10}};
  struct Case {
    const char* name;
    Vec2 direction;
    int expected;
  };
  // Going up, (0, -200) wins although (150, -50) is only about 158 away, because it lies straight
  // ahead. Going right, that same point wins over (400, -10): being in line outweighs a small gain
  // in distance, not a large one.
  for (Case c : {Case{"up: straight above beats nearer but off to the side", {0, -1}, 0},
                 Case{"down: the only one below", {0, 1}, 4}, Case{"left", {-1, 0}, 3},
                 Case{"right: the near diagonal beats the far one in line", {1, 0}, 1}}) {
    EXPECT_EQ(pickInDirection({0, 0}, c.direction, candidates), c.expected) << c.name;
  }
  // Neither point has a positive y, so there is no candidate and the result is -1, not the closest
  // point.
  EXPECT_EQ(pickInDirection({0, 0}, {0, 1}, std::vector<Vec2>{{50, 0}, {0, -10}}), -1)
      << "level or behind is not ahead";
}

namespace {

// A 3x3 menu grid, columns 400 apart and rows 250 apart, named r<row>c<column> with row 0 at the top.
struct Menu {
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  std::vector<Button*> grid;
  std::vector<std::string> clicked;
  Menu() {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        // Appended, not `"x" + temporary`: GCC 12 at -O3 wrongly reports -Wrestrict on that.
        std::string name = std::string("r").append(std::to_string(row)) + "c" + std::to_string(col);
        // Columns sit at x 560, 960 and 1360 and rows at y 790, 540 and 290, so r1c1 is in the
        // middle of the screen.
        Button& b =
            makeButton(scene, canvas.ref(), {560.0f + 400 * col, 790.0f - 250 * row}, {200, 100}, name);
        // The name is captured by value because it is local to the loop. The listener also keeps
        // this, so a Menu must stay where it was built.
        b.onClick.addListener([this, name] { clicked.push_back(name); });
        grid.push_back(&b);
      }
    scene.tick(kFrame);
  }
  // The grid is filled row by row, so row 2, column 1 is index 7.
  Button& at(int row, int col) { return *grid[static_cast<size_t>(row * 3 + col)]; }
  std::string press(Action action) {
    scene.input().press(action);
    scene.tick(kFrame);
    // Read after the frame, so it shows the result of the action and any focus change made in the
    // same frame.
    Button* selected = ui(scene).selected().get();
    return selected ? selected->entity().name() : "none";
  }
};

}  // namespace

TEST(PadNavigation, MovesToTheNearestUsableButtonInTheDirection) {
  struct Case {
    const char* name;
    const char* from;
    Action action;
    const char* unusable;  // made non-interactable, hidden or faded first ("" for none)
    const char* expected;
  };
  const Case cases[] = {
      {"up", "r1c1", Action::NavigateUp, "", "r0c1"},
      {"down", "r1c1", Action::NavigateDown, "", "r2c1"},
      {"left", "r1c1", Action::NavigateLeft, "", "r1c0"},
      {"right", "r1c1", Action::NavigateRight, "", "r1c2"},
      {"past the edge stays put", "r0c1", Action::NavigateUp, "", "r0c1"},
      {"skips a non-interactable button", "r0c1", Action::NavigateDown, "r1c1", "r2c1"},
      {"skips a hidden button", "r2c1", Action::NavigateUp, "r1c1", "r0c1"},
  };
  for (const Case& c : cases) {
    // A case that names an unusable button runs three times, once for each way of making it
    // unusable; the others run once. Each run builds its own Menu, so the changes do not pile up.
    for (int how = 0; how < (c.unusable[0] ? 3 : 1); ++how) {
      Menu menu;
      std::string what = std::string(c.name) + " #" + std::to_string(how);
      for (Button* b : menu.grid)
        if (b->entity().name() == c.unusable) {
          if (how == 0) b->interactable = false;
          if (how == 1) b->entity().setActive(false);
          if (how == 2) b->entity().add<UiGroup>().alpha = 0;
        }
      for (Button* b : menu.grid)
        if (b->entity().name() == c.from) ui(menu.scene).setSelected(*b);
      // With r1c1 out, r2c1 is 500 straight below r0c1, while r1c0 is nearer at about 472 but off
      // to the side. The one in line has to win.
      EXPECT_EQ(menu.press(c.action), c.expected) << what;
    }
  }
}

TEST(PadNavigation, TheFirstPressSelectsAndSubmitClicksTheSelection) {
  Menu menu;
  EXPECT_EQ(menu.press(Action::Submit), "none");
  EXPECT_TRUE(menu.clicked.empty());
  EXPECT_EQ(menu.press(Action::NavigateDown), "r0c0") << "nothing selected: the first button";
  EXPECT_EQ(menu.press(Action::NavigateDown), "r1c0");
  EXPECT_EQ(menu.press(Action::Submit), "r1c0");
  EXPECT_EQ(menu.clicked, (std::vector<std::string>{"r1c0"}));
  // The tint follows the selection: r0c0 was selected a step earlier and must be back to its
  // normal colour.
  EXPECT_EQ(menu.at(1, 0).entity().get<UiImage>()->tint(), menu.at(1, 0).selectedColor);
  EXPECT_EQ(menu.at(0, 0).entity().get<UiImage>()->tint(), menu.at(0, 0).normalColor);
  menu.at(1, 0).interactable = false;
  menu.press(Action::Submit);
  EXPECT_EQ(menu.clicked.size(), 1u) << "a locked button does not click from the pad either";
  // Unlocked again so that the zero alpha is the only thing left to stop the click.
  menu.at(1, 0).interactable = true;
  menu.at(1, 0).entity().add<UiGroup>().alpha = 0;
  menu.press(Action::Submit);
  EXPECT_EQ(menu.clicked.size(), 1u) << "nor does one faded out of sight";
}

TEST(MenuFocus, TheFirstButtonOfTheTopmostMenuHasTheFocusAndTheHoveringMouseMovesIt) {
  Menu menu;
  EXPECT_EQ(menu.press(Action::Submit), "none") << "a canvas that is not a menu focuses nothing by itself";
  menu.canvas.get<UiCanvas>()->menu = true;
  menu.scene.tick(kFrame);
  ASSERT_TRUE(ui(menu.scene).selected());
  EXPECT_EQ(ui(menu.scene).selected()->entity().name(), "r0c0") << "focused at once, no key needed";
  EXPECT_EQ(menu.press(Action::Submit), "r0c0");
  EXPECT_EQ(menu.clicked, (std::vector<std::string>{"r0c0"})) << "so the first Enter already works";

  // The mouse resting on a button moves the focus there; the keys still move it on from there.
  menu.scene.input().aimPointerActive = true;
  menu.scene.input().aimPointerScreen = onScreen({960, 540});  // r1c1
  // Cancel moves no selection here; it is used to run a frame and read the focus.
  EXPECT_EQ(menu.press(Action::Cancel), "r1c1");
  // The pointer is still active over r1c1, so a hover applied again on each frame would pull the
  // focus back there.
  EXPECT_EQ(menu.press(Action::NavigateRight), "r1c2") << "a still mouse does not take the focus back";

  // A menu opened over it takes the focus; while its only button is locked, nothing underneath has it.
  Entity& modal = makeCanvas(menu.scene, 10, "modal");
  modal.get<UiCanvas>()->menu = true;
  Button& close = makeButton(menu.scene, modal.ref(), {960, 200}, {300, 100}, "close");
  close.interactable = false;
  // Switched off so that the mouse resting over r1c1 plays no part in what follows.
  menu.scene.input().aimPointerActive = false;
  EXPECT_EQ(menu.press(Action::Submit), "none");
  EXPECT_EQ(menu.press(Action::NavigateUp), "none") << "the keys do not wander to the menu underneath";
  EXPECT_EQ(menu.clicked.size(), 1u);
  close.interactable = true;
  EXPECT_EQ(menu.press(Action::Cancel), "close");
  modal.setActive(false);
  // The earlier position, r1c2, is not remembered: the focus starts again at the first button.
  EXPECT_EQ(menu.press(Action::Cancel), "r0c0") << "back on the menu below, its first button again";
}
