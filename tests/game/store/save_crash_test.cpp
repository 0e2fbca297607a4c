// A real kill while saving: a child process runs the store over a save file on disk, buys every skin, then
// equips skin after skin as fast as it can, telling the parent each equip whose save has returned; it is
// killed at a random moment, many times. The file left is always whole and readable, holds every purchase,
// and shows the last equip that returned or the one being written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "tests/engine/persist/temp_dir.h"
#include "tests/game/store/store_fixture.h"

namespace game::testing {
namespace {

constexpr size_t kRifle = 0, kPistol = 1;

// Equip number k: the rifle's skin k % 3 and the pistol's (k / 3) % 2, so neighbouring equips differ.
int32_t rifleSkin(int64_t k) { return static_cast<int32_t>(k < 0 ? 0 : k % 3); }
int32_t pistolSkin(int64_t k) { return static_cast<int32_t>(k < 0 ? 0 : (k / 3) % 2); }

[[noreturn]] void runChild(const std::filesystem::path& dir, int channel) {
  StoreFixture f(dir);
  f.preferences.setInt("Coins", 100000);
  f.open();
  for (size_t item : {kRifle, kPistol})
    for (int skin = 0; skin < f.panel(item).skinCount(); ++skin) {
      f.select(item, skin);
      f.click(f.buyButton);
    }
  const int64_t ready = -1;
  if (::write(channel, &ready, sizeof ready) != sizeof ready) ::_exit(1);
  for (int64_t k = 0;; ++k) {
    f.select(kRifle, rifleSkin(k));
    f.click(f.primaryButton);
    f.select(kPistol, pistolSkin(k));
    f.click(f.secondaryButton);
    if (::write(channel, &k, sizeof k) != sizeof k) ::_exit(1);
  }
}

TEST(SaveCrash, AKillWhileSavingAlwaysLeavesTheOldOrTheNewFileWithEveryPurchase) {
  engine::test::TempDir dir;
  std::mt19937 random(20261225);
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(channel[0]);
      runChild(dir.path(), channel[1]);
    }
    ::close(channel[1]);
    int64_t note = 0;
    ASSERT_EQ(::read(channel[0], &note, sizeof note), static_cast<ssize_t>(sizeof note))
        << "the child died early";
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 40000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    int64_t lastDone = 0;
    while (::read(channel[0], &note, sizeof note) == static_cast<ssize_t>(sizeof note)) lastDone = note;
    ::close(channel[0]);

    StoreFixture after(dir.path());
    after.preferences.setInt("saved", 1);
    SavedText saved;
    std::string error;
    const auto bytes = engine::readFile(after.file.path("1"), &error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_TRUE(decodeSaveFile(*bytes, &saved, &error)) << error;
    after.open();
    EXPECT_FALSE(after.file.memoryFile("1.corrupt"));
    EXPECT_EQ(after.owned(kRifle), (std::vector<int32_t>{0, 1, 2})) << "every purchase survives";
    EXPECT_EQ(after.owned(kPistol), (std::vector<int32_t>{0, 1}));
    // The rifle's equip of step k+1 may have reached the file before the child told of step k's end.
    const int32_t rifle = after.panel(kRifle).equipnumber(), pistol = after.panel(kPistol).equipnumber();
    const bool done = rifle == rifleSkin(lastDone) && pistol == pistolSkin(lastDone);
    const bool next = rifle == rifleSkin(lastDone + 1) &&
                      (pistol == pistolSkin(lastDone) || pistol == pistolSkin(lastDone + 1));
    EXPECT_TRUE(done || next) << "after equip " << lastDone << " the file shows rifle " << rifle
                              << ", pistol " << pistol;
  }
}

}  // namespace
}  // namespace game::testing
