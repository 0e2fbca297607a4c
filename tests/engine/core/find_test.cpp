#include <gtest/gtest.h>

#include "engine/core/scene.h"

using namespace engine;

namespace {
struct Marker : Behaviour {
  int id = 0;
};
struct Other : Behaviour {};
// A base class asked for finds both kinds, in one creation order.
struct Guard : Behaviour {
  int id = 0;
};
struct Sniper final : Guard {};
struct Rifleman final : Guard {};

std::vector<std::string> namesOf(const std::vector<EntityRef>& refs) {
  std::vector<std::string> out;
  for (const EntityRef& r : refs) out.push_back(r ? r->name() : "(gone)");
  return out;
}

template <class T>
std::vector<int> idsOf(const std::vector<T*>& found) {
  std::vector<int> out;
  for (const T* t : found) out.push_back(t->id);
  return out;
}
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

// Tags and types are found from lists the scene keeps, not by walking it: re-tags, destroys, removals,
// late attachments and re-used slots must still give what a walk in creation order gives.
TEST(Find, TagsFollowRetagsAndDestroysInCreationOrder) {
  Scene scene;
  std::vector<EntityRef> made;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    Entity& e = scene.create(name);
    e.setTag("Enemy");
    scene.commit(e);
    made.push_back(e.ref());
  }
  EXPECT_EQ(namesOf(scene.findAllWithTag("Enemy")), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  made[1]->setTag("Prop");   // b leaves
  made[3]->setTag("Prop");   // d leaves...
  made[3]->setTag("Enemy");  // ...and comes back: once, in its own place
  made[0]->setTag("Enemy");  // the same tag again changes nothing
  scene.destroy(made[2]);
  scene.tick(0.02f);
  EXPECT_EQ(namesOf(scene.findAllWithTag("Enemy")), (std::vector<std::string>{"a", "d", "e"}));
  EXPECT_EQ(namesOf(scene.findAllWithTag("Prop")), (std::vector<std::string>{"b"}));
  EXPECT_EQ(scene.findWithTag("Enemy"), made[0]);

  // An old entity tagged late still comes before newer ones; a new entity in a re-used slot is not an old
  // one.
  Entity& f = scene.create("f");
  f.setTag("Enemy");
  scene.commit(f);
  made[1]->setTag("Enemy");
  EXPECT_EQ(namesOf(scene.findAllWithTag("Enemy")), (std::vector<std::string>{"a", "b", "d", "e", "f"}));
  made[0]->setActive(false);
  EXPECT_EQ(scene.findWithTag("Enemy"), made[1]);
  EXPECT_EQ(scene.findWithTag("Enemy", true), made[0]);
  // Many destroyed and made again (slots re-used, lists swept): only the living are found.
  for (int round = 0; round < 3; ++round) {
    for (const EntityRef& r : scene.findAllWithTag("Enemy", true)) scene.destroy(r);
    scene.tick(0.02f);
    for (int i = 0; i < 300; ++i) {
      Entity& e = scene.create(std::string("n").append(std::to_string(i)));
      e.setTag(i % 3 ? "Enemy" : "Prop");
      scene.commit(e);
    }
    EXPECT_EQ(scene.findAllWithTag("Enemy").size(), 200u);
    EXPECT_EQ(scene.findWithTag("Enemy")->name(), "n1");
  }
  EXPECT_EQ(scene.findAllWithTag("Prop").size(), 300u) << "a hundred a round; b is an enemy again";
  EXPECT_EQ(scene.findAllWithTag("").size(), 0u) << "every entity here is tagged";
}

TEST(Find, TypesFollowRemovalsAndLateAttachmentsAndBaseClassesMergeInCreationOrder) {
  Scene scene;
  Entity& first = scene.create("first");
  first.add<Sniper>().id = 1;
  Entity& second = scene.create("second");
  second.add<Rifleman>().id = 2;
  second.add<Sniper>().id = 3;
  Entity& third = scene.create("third");
  third.add<Rifleman>().id = 4;
  for (Entity* e : {&first, &second, &third}) scene.commit(*e);
  EXPECT_EQ(idsOf(scene.findAll<Guard>()), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(idsOf(scene.findAll<Sniper>()), (std::vector<int>{1, 3}));
  EXPECT_EQ(scene.findFirst<Rifleman>()->id, 2);

  // Attached later to the oldest entity: found in that entity's place, after what it already had.
  first.add<Rifleman>().id = 5;
  EXPECT_EQ(idsOf(scene.findAll<Guard>()), (std::vector<int>{1, 5, 2, 3, 4}));
  EXPECT_EQ(scene.findFirst<Rifleman>()->id, 5);

  scene.destroy(*first.get<Sniper>());
  EXPECT_EQ(scene.findFirst<Guard>()->id, 5) << "a behaviour marked for removal is no longer found";
  scene.tick(0.02f);
  second.setActive(false);
  EXPECT_EQ(idsOf(scene.findAll<Guard>()), (std::vector<int>{5, 4}));
  EXPECT_EQ(idsOf(scene.findAll<Guard>(true)), (std::vector<int>{5, 2, 3, 4}));
  scene.destroy(first.ref());
  scene.tick(0.02f);
  EXPECT_EQ(scene.findFirst<Guard>()->id, 4);
  EXPECT_EQ(scene.findFirst<Sniper>(), nullptr);
  EXPECT_EQ(scene.findFirst<Sniper>(true)->id, 3);
  // Slots re-used by other kinds after a sweep: none of them is taken for a guard.
  for (int round = 0; round < 3; ++round) {
    std::vector<EntityRef> crowd;
    for (int i = 0; i < 300; ++i) {
      Entity& e = scene.create();
      e.add<Marker>().id = i;
      scene.commit(e);
      crowd.push_back(e.ref());
    }
    for (const EntityRef& r : crowd) scene.destroy(r);
    scene.tick(0.02f);
  }
  EXPECT_EQ(idsOf(scene.findAll<Guard>(true)), (std::vector<int>{2, 3, 4}));
  EXPECT_TRUE(scene.findAll<Marker>().empty());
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
