// The readouts of the play screen that stand bare over the moving floor stay readable on light ground and
// dark alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

TEST(HudFit, EveryTextStandingBareOverTheFloorCastsAShadow) {
  for (int sceneIndex : {content::kZombieScene, content::kDefusalScene}) {
    content::GameSession session(testing_support::sessionOptions());
    session.start(sceneIndex);
    Scene& scene = session.scene();
    testing_support::chooseClass(session);
    scene.tick(1 / 60.0f);
    EntityRef canvas = scene.findByName("Play Canvas");
    ASSERT_TRUE(canvas);
    std::vector<std::string> bare, unshadowed;
    for (Text* text : scene.findAll<Text>()) {
      if (!text->isActiveAndEnabled()) continue;
      // Up to the play canvas: a picture anywhere on the way (a panel, a button) is ground of its own.
      bool onPicture = false, onPlayCanvas = false;
      for (const Entity* e = &text->entity(); e; e = e->transform().parent().get()) {
        if (e == canvas.get()) {
          onPlayCanvas = true;
          break;
        }
        if (e->get<UiImage>()) onPicture = true;
      }
      if (!onPlayCanvas || onPicture) continue;
      bare.push_back(text->entity().name());
      if (!text->shadow) unshadowed.push_back(text->entity().name());
    }
    EXPECT_GE(bare.size(), 3u) << sceneIndex << ": the coins and the stage's own counters at least";
    EXPECT_EQ(unshadowed, std::vector<std::string>{}) << sceneIndex;
  }
}
