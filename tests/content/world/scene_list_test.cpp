// The scenes the command line offers are the scenes the game registers.
#include "content/scenes/scene_list.h"

#include <gtest/gtest.h>

#include "content/session/game_session.h"
#include "engine/runtime/scene_registry.h"
#include "session_fixture.h"

// Looking up each listed index proves that it is registered; the equal counts then leave no room
// for a registered scene missing from the list, provided no index is listed twice.
TEST(SceneList, NamesEveryRegisteredSceneAndNoOther) {
  content::GameSession session(testing_support::sessionOptions());
  const engine::SceneRegistry& scenes = session.scenes();
  EXPECT_EQ(scenes.count(), static_cast<int>(content::kSceneNames.size()));
  for (const content::SceneName& name : content::kSceneNames) {
    const engine::SceneRegistry::Entry* entry = scenes.find(name.index);
    ASSERT_NE(entry, nullptr) << name.name;
    EXPECT_EQ(entry->name, name.name);
  }
  // Neither index belongs to a scene, so the lookup gives null.
  EXPECT_EQ(content::findSceneName(3), nullptr);
  EXPECT_EQ(content::findSceneName(-1), nullptr);
}
