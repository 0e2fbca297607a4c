#include <gtest/gtest.h>

#include "engine/core/scene.h"

using namespace engine;

namespace {
struct Marker : Behaviour {
  int id = 0;
};
struct Other : Behaviour {};
}  // namespace

TEST(Find, ByTagAndByTypeInCreationOrderSkippingInactive) {
  Scene scene;
  for (int i = 0; i < 4; ++i) {
    // Appended, not `"x" + temporary`: GCC 12 at -O3 wrongly reports -Wrestrict on that.
    Entity& e = scene.create(std::string("e").append(std::to_string(i)));
    e.setTag(i % 2 ? "Enemy" : "Prop");
    e.add<Marker>().id = i;
    if (i == 3) e.setActive(false);
    scene.commit(e);
  }
  auto enemies = scene.findAllWithTag("Enemy");
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0]->name(), "e1");
  EXPECT_EQ(scene.findAllWithTag("Enemy", true).size(), 2u);
  EXPECT_EQ(scene.findFirst<Marker>()->id, 0);
  EXPECT_EQ(scene.findAll<Marker>().size(), 3u);
  EXPECT_EQ(scene.findFirst<Other>(), nullptr);
  EXPECT_FALSE(scene.findWithTag("Nothing"));
}

TEST(Templates, SpawnBuildsAndCommitsUnknownNamesAreRefused) {
  TemplateRegistry templates;
  templates.add("Crate", [](Entity& e) {
    e.setTag("Prop");
    e.add<Marker>().id = 7;
  });
  Scene scene;
  scene.setTemplates(&templates);
  EntityRef crate = scene.spawn("Crate", {2, 3}, 45);
  ASSERT_TRUE(crate);
  EXPECT_FALSE(crate->isBuilding());
  EXPECT_EQ(crate->get<Marker>()->id, 7);
  EXPECT_EQ(crate->transform().position(), (Vec2{2, 3}));
  EXPECT_FALSE(scene.spawn("Helicopter"));
}

TEST(Staging, LoadedEntitiesStayHiddenUntilActivationThenReplaceTheScene) {
  Scene scene;
  Entity& old = scene.create("old");
  old.setTag("Player");
  scene.commit(old);
  Entity& music = scene.create("music");
  music.keepAcrossScenes = true;
  scene.commit(music);
  EntityRef oldRef = old.ref(), musicRef = music.ref();
  scene.tick(0.5f);

  scene.beginStaging();
  Entity& next = scene.create("next");
  next.setTag("Player");
  next.add<Marker>().id = 2;
  scene.endStaging();
  EntityRef nextRef = next.ref();
  scene.tick(0.02f);
  EXPECT_EQ(scene.findWithTag("Player"), oldRef) << "staged entities are not in the running scene yet";
  EXPECT_TRUE(nextRef->isBuilding());

  scene.activateStaged();
  EXPECT_FALSE(oldRef);
  EXPECT_TRUE(musicRef) << "kept across scenes";
  EXPECT_EQ(scene.findWithTag("Player"), nextRef);
  EXPECT_FALSE(nextRef->isBuilding());
  EXPECT_EQ(scene.clock().gameTime(), 0.0f);
}
