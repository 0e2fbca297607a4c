/*
 * These tests tie the voices a source has started to the life of that source, its entity and its
 * parents. Each one starts sounds, changes or destroys something in the scene, then compares the
 * mixer's voice count with what the source reports about itself. Sources are mostly held through
 * handles, because several tests must ask about one after it has been freed. Destruction takes
 * effect during a tick, so a tick follows each destroy before the result is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "tests/engine/audio/audio_test_sounds.h"

namespace engine {
namespace {

// Holds handles rather than references, so a test can still ask whether the entity or source
// exists once the scene has freed it.
struct Speaker {
  EntityRef entity;
  Ref<AudioSource> source;
};

// The clip is set before the commit, but other fields may be set on the returned source
// afterwards, as the tests do with loop, group and playOnAwake.
Speaker addSpeaker(Scene& scene, std::string name, EntityRef parent = {}) {
  Entity& e = scene.create(std::move(name), {}, 0, parent);
  AudioSource& source = e.add<AudioSource>();
  source.clip = test::sineClip(2.0);
  scene.commit(e);
  return {e.ref(), Ref<AudioSource>(source)};
}

TEST(AudioSourceLifetime, DestroyedMidPlayItsVoicesStopAndOthersPlayOn) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  Speaker doomed = addSpeaker(scene, "zombie");
  Speaker other = addSpeaker(scene, "player");
  doomed.source->play();
  doomed.source->playOneShot(test::sineClip(1.0));
  doomed.source->playOneShot(test::sineClip(1.0));
  other.source->play();
  scene.tick(1.0f / 60);
  // Two main voices, one for each speaker, plus the two one-shots of the doomed one.
  ASSERT_EQ(mixer.activeVoices(), 4);

  scene.destroy(doomed.entity);
  scene.tick(1.0f / 60);
  EXPECT_FALSE(doomed.source);
  EXPECT_EQ(mixer.activeVoices(), 1);
  EXPECT_TRUE(other.source->isPlaying());

  // A new source in the freed slot is a different source: nothing of the old one is its.
  Speaker heir = addSpeaker(scene, "heir");
  EXPECT_FALSE(heir.source->isPlaying());
  // 4096 frames cover many cycles of the sine, so the peak is really reached. A leftover voice of
  // the destroyed source would add to it and break the 0.5.
  std::vector<float> out = test::renderFrames(mixer, 4096);
  EXPECT_NEAR(test::peakOf(out), 0.5f, 0.001f) << "only the survivor's sine is heard";
}

TEST(AudioSourceLifetime, ASourceThatStopsBeingActiveFallsSilentAndCannotPlay) {
  struct Case {
    const char* what;
    // Each case silences the speaker its own way; goesAway tells whether the source itself is
    // freed or merely inactive, which decides what its handle must read afterwards.
    std::function<void(Scene&, Speaker&, EntityRef)> silence;
    bool goesAway;
  };
  const Case cases[] = {
      {"disabled", [](Scene&, Speaker& s, EntityRef) { s.source->setEnabled(false); }, false},
      {"entity deactivated", [](Scene&, Speaker& s, EntityRef) { s.entity->setActive(false); }, false},
      {"parent deactivated", [](Scene&, Speaker&, EntityRef parent) { parent->setActive(false); }, false},
      {"source removed", [](Scene& scene, Speaker& s, EntityRef) { scene.destroy(*s.source.get()); }, true},
      {"parent destroyed", [](Scene& scene, Speaker&, EntityRef parent) { scene.destroy(parent); }, true},
  };
  for (const Case& c : cases) {
    Scene scene;
    AudioMixer& mixer = scene.system<AudioMixer>();
    Entity& parent = scene.create("squad");
    scene.commit(parent);
    Speaker speaker = addSpeaker(scene, "radio", parent.ref());
    // Looping rules out the main voice simply running out, so its silence can only come from the
    // change under test.
    speaker.source->loop = true;
    speaker.source->play();
    speaker.source->playOneShot(test::sineClip(1.0));
    ASSERT_TRUE(speaker.source->isPlaying()) << c.what;

    c.silence(scene, speaker, parent.ref());
    // The two destroying cases need this tick, since a destroyed object stays until the frame
    // ends.
    scene.tick(1.0f / 60);
    EXPECT_EQ(mixer.activeVoices(), 0) << c.what;
    EXPECT_EQ(static_cast<bool>(speaker.source), !c.goesAway) << c.what;
    // Reached only in the three cases where the source survives. It must then refuse both play and
    // playOneShot while it, its entity or its parent is off.
    if (AudioSource* source = speaker.source.get()) {
      EXPECT_FALSE(source->isPlaying()) << c.what;
      source->play();
      source->playOneShot(test::sineClip(1.0));
      EXPECT_EQ(mixer.activeVoices(), 0) << c.what << ": an inactive source plays nothing";
    }
  }
}

TEST(AudioSourceLifetime, PlayOnAwakeStartsTheFirstTimeTheSourceIsActive) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  Entity& e = scene.create("ambience");
  e.setActive(false);
  AudioSource& source = e.add<AudioSource>();
  source.clip = test::sineClip(1.0);
  source.playOnAwake = true;
  scene.commit(e);
  scene.tick(1.0f / 60);
  EXPECT_FALSE(source.isPlaying()) << "not while its entity is inactive";

  // Activation starts the sound at once; no tick is needed between this line and the check.
  e.setActive(true);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(mixer.activeVoices(), 1);
  // Disabling ends the voice, so a source that honoured playOnAwake on every enable would be heard
  // again after the next line.
  source.setEnabled(false);
  source.setEnabled(true);
  EXPECT_FALSE(source.isPlaying()) << "only the first time";

  Entity& quiet = scene.create("quiet");
  AudioSource& silent = quiet.add<AudioSource>();
  silent.clip = test::sineClip(1.0);
  scene.commit(quiet);
  EXPECT_FALSE(silent.isPlaying()) << "playOnAwake is off unless asked for";
}

TEST(AudioSourceLifetime, AMusicPlayerKeptAcrossScenesPlaysOn) {
  Scene scene;
  AudioMixer& mixer = scene.system<AudioMixer>();
  Speaker music = addSpeaker(scene, "music player");
  music.entity->keepAcrossScenes = true;
  music.source->group = "Music";
  music.source->loop = true;
  music.source->play();
  Speaker stage = addSpeaker(scene, "stage hum");
  stage.source->play();
  // Thirty ticks are half a second of the 2-second clips, so the stage hum is still sounding when
  // the new scene comes in and only the load can end it.
  for (int t = 0; t < 30; ++t) scene.tick(1.0f / 60);
  float before = music.source->time();

  scene.beginStaging();
  Speaker next = addSpeaker(scene, "next stage hum");
  // Set after the commit inside addSpeaker yet still in time, because a staged source does not
  // wake until activateStaged.
  next.source->playOnAwake = true;
  scene.endStaging();
  scene.activateStaged();

  ASSERT_TRUE(music.source);
  EXPECT_TRUE(music.source->isPlaying());
  // Exact equality holds because no tick lies between the two readings.
  EXPECT_EQ(music.source->time(), before) << "the load itself does not skip or restart the music";
  EXPECT_FALSE(stage.source) << "the old stage went with its sounds";
  EXPECT_TRUE(next.source->isPlaying());
  EXPECT_EQ(mixer.activeVoices(), 2);
  scene.tick(1.0f / 60);
  EXPECT_NEAR(music.source->time(), before + 1.0f / 60, 1e-6f);
}

// A menu whose click sound is the first sound of the program: the mixer is made in the middle of the
// input phase, by the system that is dispatching it.
struct ClickDispatch : SceneSystem {
  explicit ClickDispatch(Scene&) {}
  int order() const override { return 200; }
  void onInput(Scene&) override {
    // Counted before the button is looked up, so a repeated phase shows even if nothing could be
    // played.
    ++dispatches;
    if (AudioSource* source = button.get()) source->playOneShot(source->clip);
  }
  Ref<AudioSource> button;
  int dispatches = 0;
};

// The dispatcher's playOneShot creates the mixer while the scene is walking its systems. If adding
// a system made that walk start over or visit the dispatcher twice, there would be two dispatches
// and two clicks.
TEST(AudioSourceLifetime, TheMixerMadeDuringAnotherSystemsPhaseDoesNotRepeatIt) {
  Scene scene;
  Speaker button = addSpeaker(scene, "play button");
  ClickDispatch& dispatch = scene.system<ClickDispatch>();
  dispatch.button = button.source;
  // Guards the premise: adding a speaker must not have made the mixer already. findSystem only
  // looks, whereas system would create it.
  ASSERT_EQ(scene.findSystem<AudioMixer>(), nullptr);
  scene.tick(1.0f / 60);
  EXPECT_EQ(dispatch.dispatches, 1);
  ASSERT_NE(scene.findSystem<AudioMixer>(), nullptr);
  EXPECT_EQ(scene.findSystem<AudioMixer>()->activeVoices(), 1) << "one click";
}

}  // namespace
}  // namespace engine
