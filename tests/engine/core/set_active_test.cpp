#include "engine/core/set_active.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"

using namespace engine;

namespace {

struct Marker : Behaviour {};

}  // namespace

// Both kinds of handle reach the entity, and a second call undoes the first.
TEST(SetActive, AnEntityHandleAndABehaviourHandleEachShowAndHideTheirEntity) {
  Scene scene;
  Entity& byEntity = scene.create("by entity");
  Entity& byBehaviour = scene.create("by behaviour");
  Ref<Marker> marker(byBehaviour.add<Marker>());
  scene.commit(byEntity);
  scene.commit(byBehaviour);

  setActive(byEntity.ref(), false);
  setActive(marker, false);
  EXPECT_FALSE(byEntity.activeSelf());
  EXPECT_FALSE(byBehaviour.activeSelf());

  setActive(byEntity.ref(), true);
  setActive(marker, true);
  EXPECT_TRUE(byEntity.activeSelf());
  EXPECT_TRUE(byBehaviour.activeSelf());
}

// A screen may keep a handle to something already gone: the call must neither crash nor reach whatever took
// the freed slot.
TEST(SetActive, AGoneOrEmptyHandleLeavesTheEntityInItsSlotAlone) {
  Scene scene;
  Entity& first = scene.create("first");
  Ref<Marker> oldMarker(first.add<Marker>());
  scene.commit(first);
  EntityRef oldRef = first.ref();
  scene.destroy(oldRef);
  scene.tick(0.016f);

  Entity& second = scene.create("second");
  second.add<Marker>();
  scene.commit(second);
  ASSERT_EQ(second.slot().index, oldRef.id().index) << "the fixture needs the freed slot reused";

  setActive(oldRef, false);
  setActive(oldMarker, false);
  setActive(EntityRef{}, false);
  setActive(Ref<Marker>{}, false);
  EXPECT_TRUE(second.activeSelf());
}
