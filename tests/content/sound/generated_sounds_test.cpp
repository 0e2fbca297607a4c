/*
 * Checks the synthesised sounds against a table that says, per id, how loud and how long a sound
 * may be and whether it loops. The set is made once and shared through sounds(), and the plain
 * tests compare its ids, order and repeatability. SoundShape then runs once per id in the table,
 * fetches the sound with find() and measures it with the level and step helpers. A new sound needs
 * an entry in expectedSounds() too, or the test that matches the two lists fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/sound/generated_sound.h"

using content::GeneratedSound;

namespace {

// What the game expects of each kind of sound, independent of how the catalog makes them.
struct Kind {
  const char* name;
  // In dB relative to a sample value of 1.0, so -3 allows peaks near 0.71 and -9 near 0.35.
  float peakDb;
  float minSeconds;
  float maxSeconds;
  // Chooses the end check: a looping sound must join its own start, any other must begin and end
  // near silence.
  bool loop;
};

constexpr Kind kShot{"shot", -3, 0.05f, 1.0f, false};
constexpr Kind kEffect{"effect", -3, 0.03f, 3.5f, false};
constexpr Kind kLoopEffect{"loop", -6, 1.0f, 5.0f, true};
constexpr Kind kFootstep{"footstep", -9, 0.05f, 0.4f, false};
constexpr Kind kClick{"click", -6, 0.02f, 0.3f, false};
constexpr Kind kJingle{"jingle", -5, 1.0f, 5.0f, false};
constexpr Kind kMusic{"music", -9, 8.0f, 32.0f, true};

const std::map<std::string, Kind>& expectedSounds() {
  static const std::map<std::string, Kind> table = [] {
    std::map<std::string, Kind> t;
    auto add = [&t](const Kind& kind, std::initializer_list<const char*> ids) {
      for (const char* id : ids) t.emplace(id, kind);
    };
    add(kShot, {"shot_rifle", "shot_smg", "shot_pistol", "shot_shotgun", "shot_enemy", "turret_shot"});
    add(kLoopEffect, {"beam_loop", "flame_loop", "fire_crackle", "helicopter_loop"});
    add(kFootstep, {"footstep_1", "footstep_2", "footstep_3"});
    add(kClick, {"button_click", "button_back"});
    add(kJingle, {"stage_clear", "game_over", "wave_start"});
    add(kMusic, {"music_menu", "music_zombie", "music_defusal", "music_breach"});
    add(kEffect, {"knife_swing",  "knife_hit",      "reload",         "empty_click",    "weapon_switch",
                  "shotgun_pump", "hit_flesh",      "hit_wall",       "hit_metal",      "bullet_whiz",
                  "dash",         "player_hurt",    "player_death",   "heal",           "shield_up",
                  "enemy_death",  "zombie_groan_1", "zombie_groan_2", "zombie_groan_3", "zombie_bite",
                  "zombie_death", "explosion",      "grenade_pin",    "grenade_bounce", "mine_beep",
                  "mine_arm",     "bomb_tick",      "laser_zap",      "oil_tank_blast", "door_breach",
                  "wall_crumble", "coin_pickup",    "bm_coin_pickup", "health_pickup",  "item_pickup",
                  "phone_ring",   "box_drop",       "order_confirm",  "order_denied",   "purchase",
                  "equip",        "slowmo_in",      "slowmo_out"});
    return t;
  }();
  return table;
}

// Synthesising everything takes a moment (far longer under the sanitizers), so the suite shares one set.
const std::vector<GeneratedSound>& sounds() {
  static const std::vector<GeneratedSound> generated = content::generateSounds();
  return generated;
}

// The pointer aims into the shared static set, so it stays valid for the whole run; null means no
// sound has that id.
const GeneratedSound* find(const std::string& id) {
  for (const GeneratedSound& sound : sounds()) {
    if (sound.id == id) return &sound;
  }
  return nullptr;
}

// A peak of 0.5 gives about -6 dB; all-zero samples give minus infinity.
float peakDb(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return 20 * std::log10(peak);
}

// Ten times the log of the mean square equals twenty times the log of the RMS, so the result
// compares directly with peakDb().
float rmsDb(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(10 * std::log10(sum / s.size()));
}

// RMS over the loudest 50 ms, stepping by 25 ms.
float loudestDb(const std::vector<float>& s) {
  const size_t window = 2205;
  double loudest = 0;
  for (size_t start = 0; start < s.size(); start += window / 2) {
    const size_t end = std::min(s.size(), start + window);
    double energy = 0;
    for (size_t i = start; i < end; ++i) energy += static_cast<double>(s[i]) * s[i];
    loudest = std::max(loudest, energy / (end - start));
    // The first window to reach the end is the last, even if shorter: 3000 samples give 0 to 2205
    // and 1102 to 3000. Going on would only measure shorter scraps of the tail.
    if (end == s.size()) break;
  }
  return static_cast<float>(10 * std::log10(loudest));
}

// The size of the step between neighbouring samples that only 1% of steps exceed.
float typicalLargeStep(const std::vector<float>& s) {
  std::vector<float> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  // nth_element puts just the wanted value in place, without a full sort: of 44099 steps, the one
  // at index 43658, with 440 at or above it.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  return steps[steps.size() * 99 / 100];
}

}  // namespace

TEST(GeneratedSounds, IdsAreUniqueAndListedInGenerationOrder) {
  const std::vector<std::string> ids = content::soundIds();
  ASSERT_EQ(ids.size(), sounds().size());
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], sounds()[i].id);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
}

TEST(GeneratedSounds, EveryExpectedSoundIsMadeAndEveryMadeSoundIsExpected) {
  for (const auto& [id, kind] : expectedSounds()) EXPECT_NE(find(id), nullptr) << id;
  for (const GeneratedSound& sound : sounds()) EXPECT_TRUE(expectedSounds().contains(sound.id)) << sound.id;
}

TEST(GeneratedSounds, AreTheSameOnEveryRun) {
  const std::vector<GeneratedSound> again = content::generateSounds();
  ASSERT_EQ(again.size(), sounds().size());
  for (size_t i = 0; i < again.size(); ++i) {
    // Samples must match exactly, with no tolerance.
    EXPECT_TRUE(again[i].samples == sounds()[i].samples) << again[i].id;
  }
}

class SoundShape : public testing::TestWithParam<std::string> {};

TEST_P(SoundShape, MeetsItsKind) {
  const std::string& id = GetParam();
  const Kind& kind = expectedSounds().at(id);
  const GeneratedSound* sound = find(id);
  ASSERT_NE(sound, nullptr);
  const std::vector<float>& s = sound->samples;
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(sound->sampleRate, 44100);
  EXPECT_EQ(sound->loop, kind.loop) << kind.name;

  double sum = 0;
  for (float v : s) {
    // Stops at the first bad sample, since a single NaN would spoil the mean.
    ASSERT_TRUE(std::isfinite(v));
    ASSERT_LE(std::abs(v), 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / s.size(), 0.0, 0.01) << "offset from zero";

  const float seconds = static_cast<float>(s.size()) / sound->sampleRate;
  EXPECT_GE(seconds, kind.minSeconds) << kind.name;
  EXPECT_LE(seconds, kind.maxSeconds) << kind.name;

  // Each kind has its level: sounds reach its peak, except steady tones, which would then be far louder to
  // the ear than a crack of the same peak; those are held 5 dB under it in their loudest 50 ms instead.
  EXPECT_LE(peakDb(s), kind.peakDb + 0.05f);
  EXPECT_LE(loudestDb(s), kind.peakDb - 4.95f);
  // One of the two levels must come close to its limit. A shot may peak at up to -2.95 dB with its
  // loudest 50 ms at up to -7.95 dB, and needs either a peak above -3.5 or a loudest part above
  // -8.5.
  EXPECT_TRUE(peakDb(s) > kind.peakDb - 0.5f || loudestDb(s) > kind.peakDb - 5.5f)
      << kind.name << ": peak " << peakDb(s) << " dB, loudest 50 ms " << loudestDb(s) << " dB";
  // A sound that is one spike in silence would pass the peak check and still be inaudible.
  EXPECT_GT(rmsDb(s), peakDb(s) - 30) << "mostly silence";

  if (kind.loop) {
    // When looping, the first sample follows the last, so that step may be at most twice one
    // already large for this sound. The 0.01 floor spares very smooth sounds.
    EXPECT_LE(std::abs(s.back() - s.front()), std::max(0.01f, 2 * typicalLargeStep(s)))
        << "the loop's seam jumps";
  } else {
    EXPECT_LT(std::abs(s.front()), 1e-3f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);
    const size_t lastMillisecond = s.size() - 44;
    float tail = 0;
    for (size_t i = lastMillisecond; i < s.size(); ++i) tail = std::max(tail, std::abs(s[i]));
    EXPECT_LT(tail, 0.02f) << "cut off instead of fading out";
  }
}

// The ids come from the table, not from sounds(), so a sound that is not made still gets a test,
// which fails at the null check.
INSTANTIATE_TEST_SUITE_P(EverySound, SoundShape, testing::ValuesIn([] {
                           std::vector<std::string> ids;
                           for (const auto& [id, kind] : expectedSounds()) ids.push_back(id);
                           return ids;
                         }()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
