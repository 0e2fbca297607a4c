#include <gtest/gtest.h>

#include "engine/core/slot_pool.h"

using engine::SlotId;
using engine::SlotPool;

// A released slot is taken again before a new one is made (the last released first), and its new handle
// never names what the old one did.
TEST(SlotPool, AReleasedSlotIsTakenAgainUnderANewGenerationAndOldHandlesFindNothing) {
  SlotPool<int> pool;
  uint32_t a = pool.take(), b = pool.take(), c = pool.take();
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(b, 1u);
  EXPECT_EQ(c, 2u);
  pool[a] = 10;
  pool[b] = 20;
  SlotId oldA = pool.idOf(a), oldB = pool.idOf(b);
  EXPECT_NE(oldA.generation, 0u) << "generation 0 names nothing";
  ASSERT_NE(pool.find(oldA), nullptr);
  EXPECT_EQ(*pool.find(oldA), 10);

  pool.release(a);
  pool.release(b);
  EXPECT_EQ(pool.find(oldA), nullptr);
  EXPECT_FALSE(pool.live(a));
  EXPECT_EQ(pool.take(), b) << "the last released first";
  EXPECT_EQ(pool.take(), a);
  EXPECT_EQ(pool.take(), 3u) << "then a new slot";
  EXPECT_EQ(pool.find(oldB), nullptr);
  EXPECT_NE(pool.idOf(b), oldB);
  EXPECT_EQ(pool.find(SlotId{}), nullptr) << "the null handle";
  EXPECT_EQ(pool.find(SlotId{99, 1}), nullptr) << "a slot never made";
  EXPECT_EQ(pool.size(), 4u);
}
