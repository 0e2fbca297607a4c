/*
 * Covers the sound side of the menu: turning slider values into mixer decibels, and the music
 * handler's playlist and its single persisting instance. The handler tests build a tagged entity
 * with an audio source, commit it and tick frames, because clips advance and surplus handlers
 * disappear only as the scene runs. MenuStatics, a system of the scene, holds the instance that a
 * later handler is measured against.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/menu/menu_statics.h"
#include "game/menu/music_handler.h"
#include "game/menu/volume.h"

namespace game {
namespace {

// A constant signal with 44100 samples per second of length: 0.25 seconds gives 11025 samples.
engine::ClipPtr tone(const std::string& name, double seconds) {
  return engine::AudioClip::make(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
}

// The fields are filled in before the commit, so they are in place when the handler comes to life.
// The returned reference is good only while the entity exists.
MusicHandler& addHandler(engine::Scene& scene, std::vector<engine::ClipPtr> clips, bool persist = true) {
  engine::Entity& e = scene.create("Music");
  e.setTag("Audio");
  e.add<engine::AudioSource>();
  auto& handler = e.add<MusicHandler>();
  handler.Dontdestroyonload = persist;
  handler.Musics = std::move(clips);
  scene.commit(e);
  return handler;
}

TEST(VolumeSlider, TheLinearValueBecomesDecibelsWithinTheSlidersRange) {
  struct Case {
    float value;
    float db;
  };
  // Within range the result is 20 * log10(value), so 0.01 gives -40. For 0.001 that would be -60,
  // which is raised to the floor of -50. Values above 1 stop at 0 dB; zero, negative values and
  // NaN land on the floor.
  const Case cases[] = {{1, 0},       {0.5f, -6.0206f}, {0.1f, -20},
                        {0.01f, -40}, {0.001f, -50},    {0, -50},
                        {1.5f, 0},    {-0.2f, -50},     {std::numeric_limits<float>::quiet_NaN(), -50}};
  for (const Case& c : cases) EXPECT_NEAR(sliderToDecibels(c.value), c.db, 1e-3f) << c.value;
}

TEST(VolumeSlider, SettingAVolumeMovesItsOwnMixerParameterOnly) {
  engine::Scene scene;
  auto& mixer = scene.system<engine::AudioMixer>();
  setMusicVolume(scene, &mixer, 0.1f);
  // Starts at 1, which neither parameter should hold, so a value that was never written fails the
  // checks.
  float music = 1, sfx = 1;
  ASSERT_TRUE(mixer.getFloat(kMusicVolumeParameter, music));
  ASSERT_TRUE(mixer.getFloat(kSfxVolumeParameter, sfx));
  EXPECT_NEAR(music, -20, 1e-3f);
  EXPECT_NEAR(sfx, 0, 1e-3f);
  setSfxVolume(scene, &mixer, 0);
  ASSERT_TRUE(mixer.getFloat(kSfxVolumeParameter, sfx));
  EXPECT_NEAR(sfx, -50, 1e-3f);
}

TEST(MusicHandler, ThePlaylistRunsInOrderAndStartsAgain) {
  struct Case {
    int clips;
    std::vector<int> order;
  };
  for (const Case& c : {Case{1, {0, 0, 0, 0}}, Case{3, {0, 1, 2, 0, 1}}}) {
    engine::Scene scene;
    std::vector<engine::ClipPtr> clips;
    for (int i = 0; i < c.clips; ++i) clips.push_back(tone("track " + std::to_string(i), 0.25));
    MusicHandler& handler = addHandler(scene, clips);
    std::vector<int> heard{handler.currentMusic()};
    // At most 600 frames, or ten seconds, so a stalled playlist fails the comparison instead of
    // hanging. Five quarter-second clips need only a little over one second.
    for (int frame = 0; frame < 600 && heard.size() < c.order.size(); ++frame) {
      int before = handler.currentMusic();
      engine::ClipPtr playingBefore = handler.playing();
      scene.tick(1 / 60.0f);
      // A clip ends in the mixer after the frame's hooks; the next frame starts the next one. A lone clip's
      // restart shows as that end.
      if (handler.currentMusic() != before || (c.clips == 1 && playingBefore && !handler.playing()))
        heard.push_back(handler.currentMusic());
    }
    EXPECT_EQ(heard, c.order) << c.clips << " clips";
  }
}

TEST(MusicHandler, ALaterHandlerRemovesItselfWhileThePersistingOnePlaysOn) {
  engine::Scene scene;
  MusicHandler& first = addHandler(scene, {tone("first", 5)});
  // The tests keep entity references because a handler's own reference dangles once its entity is
  // destroyed; first is read again only after this one proves alive.
  engine::EntityRef firstEntity = first.self();
  EXPECT_TRUE(firstEntity->keepAcrossScenes);
  scene.tick(1 / 60.0f);
  MusicHandler& second = addHandler(scene, {tone("second", 5)});
  engine::EntityRef secondEntity = second.self();
  scene.tick(1 / 60.0f);
  EXPECT_FALSE(secondEntity) << "the second handler went at the end of its first frame";
  ASSERT_TRUE(firstEntity);
  EXPECT_EQ(first.playing()->name(), "first");
  // Destroyed (as the main menu does), it counts as none: the next one takes its place.
  scene.destroy(firstEntity);
  // Lets the destruction finish before the next handler is added.
  scene.tick(1 / 60.0f);
  MusicHandler& third = addHandler(scene, {tone("third", 5)});
  scene.tick(1 / 60.0f);
  EXPECT_EQ(scene.system<MenuStatics>().instance.get(), &third);
  EXPECT_EQ(third.playing()->name(), "third");
}

TEST(MusicHandler, AHandlerThatDoesNotPersistPlaysButIsNotTheInstance) {
  engine::Scene scene;
  MusicHandler& local = addHandler(scene, {tone("local", 5)}, false);
  scene.tick(1 / 60.0f);
  EXPECT_FALSE(local.entity().keepAcrossScenes);
  // The slot stays empty, so a local handler does not stand in the way of a persisting one.
  EXPECT_FALSE(scene.system<MenuStatics>().instance);
  EXPECT_TRUE(local.playing());
}

}  // namespace
}  // namespace game
