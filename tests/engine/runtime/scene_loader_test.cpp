/*
 * Runs SceneLoader against a registry of two small scenes. A load begins with loadAsync, builds
 * one plan step on each scene tick beside the running scene, and swaps when the steps are done and
 * activation is allowed. The tests follow its progress, hold it before the swap, refuse it,
 * replace it and listen to its hooks, telling old scene from new by the tags Menu and Stage.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/runtime/scene_loader.h"

using namespace engine;

namespace {

// The registry is declared before the scene, so it is destroyed after it; the loader belongs to
// the scene and is handed a pointer to the registry.
struct LoaderFixture : ::testing::Test {
  SceneRegistry registry;
  Scene scene;
  SceneLoader* loader = nullptr;

  void SetUp() override {
    // Scene 0: one entity. Scene 1: three build steps, one entity each.
    registry.add(0, "Menu",
                 [](SceneBuildPlan& plan) { plan.step([](Scene& s) { s.create("menu").setTag("Menu"); }); });
    registry.add(1, "Stage", [](SceneBuildPlan& plan) {
      // Each step captures i by value because it runs later, when the loop variable is gone.
      for (int i = 0; i < 3; ++i)
        plan.step([i](Scene& s) { s.create("part" + std::to_string(i)).setTag("Stage"); });
    });
    loader = &scene.system<SceneLoader>();
    loader->setRegistry(&registry);
    ASSERT_TRUE(loader->loadNow(0));
  }
};

}  // namespace

TEST_F(LoaderFixture, AsyncLoadBuildsAStepPerFrameAndSwapsWhenDone) {
  auto load = loader->loadAsync(1);
  ASSERT_TRUE(load);
  std::vector<float> progress;
  // The cap of 10 ends the loop if the load never finishes.
  while (!load->isDone() && progress.size() < 10) {
    scene.tick(1 / 60.0f);
    progress.push_back(load->progress());
    if (!load->isDone()) {
      EXPECT_TRUE(scene.findWithTag("Menu")) << "the old scene runs until the swap";
    }
  }
  ASSERT_TRUE(load->isDone());
  // Building fills the first nine tenths: one step of three gives 0.3, two give 0.6. The third
  // tick builds the last step and swaps at once, so it reads 1 and not 0.9.
  EXPECT_EQ(progress.size(), 3u);
  EXPECT_NEAR(progress[0], 0.3f, 1e-5f);
  EXPECT_NEAR(progress[1], 0.6f, 1e-5f);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_FALSE(scene.findWithTag("Menu"));
  EXPECT_EQ(scene.findAllWithTag("Stage").size(), 3u);
  EXPECT_EQ(loader->currentIndex(), 1);
  EXPECT_EQ(loader->currentName(), "Stage");
}

TEST_F(LoaderFixture, HeldActivationStopsAtNineTenthsUntilAllowed) {
  auto load = loader->loadAsync(1);
  load->allowSceneActivation = false;
  // Three ticks would build everything; the rest show that a finished load keeps waiting.
  for (int i = 0; i < 20; ++i) scene.tick(1 / 60.0f);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_TRUE(scene.findWithTag("Menu"));
  load->allowSceneActivation = true;
  scene.tick(1 / 60.0f);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(loader->currentIndex(), 1);
}

TEST_F(LoaderFixture, UnknownIndexIsRefusedAndTheSceneStays) {
  // Only 0 and 1 are registered, so these are one below, one past the end and far outside.
  for (int bad : {-1, 2, 99}) {
    EXPECT_EQ(loader->loadAsync(bad), nullptr) << bad;
    EXPECT_FALSE(loader->loadNow(bad)) << bad;
  }
  scene.tick(1 / 60.0f);
  EXPECT_TRUE(scene.findWithTag("Menu"));
  EXPECT_EQ(loader->currentIndex(), 0);
}

TEST_F(LoaderFixture, ASecondLoadReplacesAPendingOne) {
  auto first = loader->loadAsync(1);
  first->allowSceneActivation = false;
  // One of the three Stage parts is built by now, so replacing the load has something to throw
  // away.
  scene.tick(1 / 60.0f);
  auto second = loader->loadAsync(0);
  for (int i = 0; i < 5; ++i) scene.tick(1 / 60.0f);
  EXPECT_TRUE(second->isDone());
  // A replaced load does not turn done, so code waiting on the old handle would wait on.
  EXPECT_FALSE(first->isDone());
  EXPECT_TRUE(scene.findAllWithTag("Stage").empty()) << "the dropped load leaves nothing behind";
  EXPECT_EQ(scene.findAllWithTag("Menu").size(), 1u);
}

// The game's save goes in two parts: started when a load begins, finished just before the swap.
TEST_F(LoaderFixture, TheHooksComeWhenALoadBeginsAndJustBeforeItsSwap) {
  std::vector<std::string> heard;
  loader->whenLoadBegins = [&] { heard.push_back(scene.findWithTag("Menu") ? "begins in menu" : "begins"); };
  loader->beforeActivation = [&] { heard.push_back(scene.findWithTag("Menu") ? "swap from menu" : "swap"); };
  EXPECT_EQ(loader->loadAsync(7), nullptr);  // refused: no load began
  EXPECT_TRUE(heard.empty());
  auto load = loader->loadAsync(1);
  // The first hook runs inside loadAsync, before any tick, and the old scene is still there.
  EXPECT_EQ(heard, (std::vector<std::string>{"begins in menu"}));
  for (int i = 0; i < 5; ++i) scene.tick(1 / 60.0f);
  ASSERT_TRUE(load->isDone());
  EXPECT_EQ(heard, (std::vector<std::string>{"begins in menu", "swap from menu"}));
}
