// The save file as bytes: what the game writes is decoded here by the record table alone, files written by
// that table are read by the game, and damaged files are refused without losing anything earned.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/store/store_fixture.h"

namespace game::testing {
namespace {

const std::string kVersion = "1";

// ---- The record table, written out by hand: no game code is used to read or write these bytes.

uint32_t int32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t{static_cast<unsigned char>(b.at(at + i))} << (8 * i);
  return v;
}

/// Decodes a whole file by the table and returns its text; fails the test on any deviation.
std::string textByTable(const std::string& b) {
  EXPECT_GE(b.size(), 24u);
  if (b.size() < 24) return {};
  EXPECT_EQ(b[0], 0x00) << "serialization header";
  EXPECT_EQ(int32At(b, 1), 1u) << "root id";
  EXPECT_EQ(int32At(b, 5), 0xFFFFFFFFu) << "header id";
  EXPECT_EQ(int32At(b, 9), 1u) << "major version";
  EXPECT_EQ(int32At(b, 13), 0u) << "minor version";
  EXPECT_EQ(b[17], 0x06) << "object string";
  EXPECT_EQ(int32At(b, 18), 1u) << "object id";
  size_t at = 22;
  uint32_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(b.at(at++));
    n |= uint32_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80)) break;
  }
  const size_t k = at - 22;
  EXPECT_EQ(b.size(), 23 + k + n) << "total length";
  EXPECT_EQ(b.back(), 0x0B) << "message end";
  return b.substr(at, n);
}

std::string fileByTable(const std::string& text) {
  std::string b{'\x00', '\x01', '\x00', '\x00', '\x00', '\xFF', '\xFF', '\xFF', '\xFF', '\x01', '\x00',
                '\x00', '\x00', '\x00', '\x00', '\x00', '\x00', '\x06', '\x01', '\x00', '\x00', '\x00'};
  uint32_t n = static_cast<uint32_t>(text.size());
  do {
    char group = static_cast<char>(n & 0x7F);
    n >>= 7;
    if (n) group = static_cast<char>(group | 0x80);
    b += group;
  } while (n);
  return b + text + '\x0B';
}

const std::string kFirstRun =
    R"({"saveItems":[{"Weapon":{"instanceID":1},"Skin":{"instanceID":101},"equipid":0},)"
    R"({"Weapon":{"instanceID":2},"Skin":{"instanceID":111},"equipid":0},)"
    R"({"Weapon":{"instanceID":3},"Skin":{"instanceID":121},"equipid":0},)"
    R"({"Weapon":{"instanceID":8},"Skin":{"instanceID":201},"equipid":0},)"
    R"({"Weapon":{"instanceID":10},"Skin":{"instanceID":211},"equipid":0}],)"
    R"("specificWeapons":[{"weapons":[0]},{"weapons":[0]},{"weapons":[]},{"weapons":[0]},{"weapons":[]}],)"
    R"("itemContainers":[{"Item":{"instanceID":1}},{"Item":{"instanceID":2}},{"Item":{"instanceID":8}}]})";

// A player some way in: the rifle at skin 2 (owns 0 and 2), the smg bought at skin 1 and carried second,
// the medic bought and worn.
const std::string kLaterRun =
    R"({"saveItems":[{"Weapon":{"instanceID":1},"Skin":{"instanceID":103},"equipid":2},)"
    R"({"Weapon":{"instanceID":2},"Skin":{"instanceID":111},"equipid":0},)"
    R"({"Weapon":{"instanceID":3},"Skin":{"instanceID":122},"equipid":1},)"
    R"({"Weapon":{"instanceID":8},"Skin":{"instanceID":201},"equipid":0},)"
    R"({"Weapon":{"instanceID":10},"Skin":{"instanceID":211},"equipid":0}],)"
    R"("specificWeapons":[{"weapons":[0,2]},{"weapons":[0]},{"weapons":[1]},{"weapons":[0]},{"weapons":[0]}],)"
    R"("itemContainers":[{"Item":{"instanceID":1}},{"Item":{"instanceID":3}},{"Item":{"instanceID":10}}]})";

TEST(SaveFileBytes, TheFirstRunWritesTheSeedInTheRecordLayout) {
  StoreFixture f;
  f.open();
  const std::optional<std::string> bytes = f.file.memoryFile(kVersion);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(textByTable(*bytes), kFirstRun);
  EXPECT_EQ(f.preferences.getInt("saved"), 1);
  EXPECT_TRUE(f.claimPanel->activeSelf()) << "the welcome panel greets a new player";
}

TEST(SaveFileBytes, AFileWrittenByTheTableIsReadIntoPanelsRecordsAndKit) {
  StoreFixture f;
  f.openAsLaterRun(fileByTable(kLaterRun));
  EXPECT_FALSE(f.claimPanel->activeSelf());
  EXPECT_EQ(f.save.primary(), &f.world.rifle);
  EXPECT_EQ(f.save.secondary(), &f.world.smg);
  EXPECT_EQ(f.save.characterItem(), &f.world.medic);
  EXPECT_EQ(f.owned(0), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(f.owned(2), (std::vector<int32_t>{1}));
  EXPECT_EQ(f.world.rifle.Skin, "rifle_2");
  EXPECT_EQ(f.world.rifle.givedamage, 30) << "the equipped skin's upgrade";
  EXPECT_EQ(f.world.smg.Skin, "smg_1");
  EXPECT_EQ(f.world.smg.givedamage, 16);
  EXPECT_EQ(f.world.medic.bonusHealth, 50);
  EXPECT_EQ(f.panel(0).equipnumber(), 2);
  EXPECT_EQ(f.primaryImage->sprite, "rifle_2");
  EXPECT_EQ(f.secondaryImage->sprite, "smg_1");
  EXPECT_EQ(f.panel(2).boughtweapons, f.save.specificWeapons[2]) << "the panel shares the saved list";
  // Read and written again, the file is the same text.
  ASSERT_TRUE(f.manager().SaveData());
  EXPECT_EQ(textByTable(*f.file.memoryFile(kVersion)), kLaterRun);
}

TEST(SaveFileBytes, TextsPastOneLengthByteStillFollowTheTable) {
  // Enough items that the text needs a two-byte length: 23 + k + n.
  StoreFixture f;
  f.open();
  const std::string bytes = *f.file.memoryFile(kVersion);
  ASSERT_GT(kFirstRun.size(), 127u);
  EXPECT_EQ(bytes.size(), 23 + 2 + kFirstRun.size());
}

// ---- Damaged files: each is refused whole, kept aside byte for byte, the store starts from the seed, and
// the coins and stage in the preferences are untouched.

std::string withByte(std::string s, size_t at, char value) {
  s.at(at) = value;
  return s;
}

std::string repeated(const std::string& item, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += (i ? "," : "") + item;
  return out;
}

TEST(SaveFileBytes, DamagedFilesAreRefusedAndKeptAsideWithNothingEarnedLost) {
  const std::string good = fileByTable(kLaterRun);
  const size_t textAt = good.size() - 1 - kLaterRun.size();
  struct Case {
    std::string name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"empty", ""},
      {"header record type", withByte(good, 0, 0x01)},
      {"string record type", withByte(good, 17, 0x07)},
      {"end record type", withByte(good, good.size() - 1, 0x0C)},
      {"a class record instead of the string", withByte(good, 17, 0x04)},
      {"a length past the end", withByte(good, 23, 0x7F)},
      {"bytes after the end record", good + "\x0B"},
      {"invalid UTF-8", fileByTable(R"({"saveItems":[],"x":")" + std::string("\xC3\x28") + R"("})")},
      {"a lone continuation byte", fileByTable("{\"a\":\"\x80\"}")},
      {"not JSON", fileByTable("saveItems=1")},
      {"JSON cut short", fileByTable(kLaterRun.substr(0, kLaterRun.size() - 3))},
      {"a list at the top", fileByTable("[1,2,3]")},
      {"saveItems an object", fileByTable(R"({"saveItems":{"Weapon":1}})")},
      {"a reference as a bare number", fileByTable(R"({"saveItems":[{"Weapon":1,"Skin":101,"equipid":0}]})")},
      {"an id as text", fileByTable(R"({"itemContainers":[{"Item":{"instanceID":"1"}}]})")},
      {"equipid a real", fileByTable(R"({"saveItems":[{"Weapon":{"instanceID":1},"equipid":1.5}]})")},
      {"equipid past 32 bits",
       fileByTable(R"({"saveItems":[{"Weapon":{"instanceID":1},"equipid":4294967296}]})")},
      {"owned skins as text", fileByTable(R"({"specificWeapons":[{"weapons":["0"]}]})")},
      {"a container without its item", fileByTable(R"({"itemContainers":[{}]})")},
      {"a huge list of items",
       fileByTable(R"({"saveItems":[)" + repeated(R"({"Weapon":{"instanceID":1}})", 2000) + "]}")},
      {"a huge list of owned skins",
       fileByTable(R"({"specificWeapons":[{"weapons":[)" + repeated("0", 5000) + "]}]}")},
      {"a huge list of containers",
       fileByTable(R"({"itemContainers":[)" + repeated(R"({"Item":{"instanceID":1}})", 40) + "]}")},
  };
  // Cut at every record boundary, and inside the text.
  for (size_t cut : {size_t{1}, size_t{17}, size_t{18}, size_t{22}, textAt, textAt + 10, good.size() - 1})
    cases.push_back({"cut at byte " + std::to_string(cut), good.substr(0, cut)});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreFixture f;
    f.preferences.setInt("Coins", 740);
    f.preferences.setInt("Stage", 6);
    ::testing::internal::CaptureStderr();
    f.openAsLaterRun(c.bytes);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read the save file"), std::string::npos) << said;
    EXPECT_EQ(f.file.memoryFile(kVersion + ".corrupt"), c.bytes) << "the damaged file is kept, not lost";
    EXPECT_EQ(textByTable(*f.file.memoryFile(kVersion)), kFirstRun) << "the store starts from the seed";
    EXPECT_EQ(f.preferences.getInt("Coins"), 740);
    EXPECT_EQ(f.preferences.getInt("Stage"), 6);
    EXPECT_EQ(f.save.primary(), &f.world.rifle);
    EXPECT_EQ(f.world.rifle.givedamage, 22);
  }
}

TEST(SaveFileBytes, UnknownIdsAndIndicesPastTheSkinsAreLeftOutAndTheRestIsRead) {
  const std::string text =
      R"({"saveItems":[{"Weapon":{"instanceID":999},"Skin":{"instanceID":5},"equipid":0},)"
      R"({"Weapon":{"instanceID":1},"Skin":{"instanceID":7777},"equipid":2},)"
      R"({"Weapon":{"instanceID":3},"Skin":{"instanceID":122},"equipid":99}],)"
      R"("specificWeapons":[{"weapons":[0]},{"weapons":[0,2,-1,2147483647]},{"weapons":[1,5]}],)"
      R"("itemContainers":[{"Item":{"instanceID":4242}},{"Item":{"instanceID":3}},{"Item":{"instanceID":1}}],)"
      R"("comment":"keys this build does not know are skipped"})";
  StoreFixture f;
  ::testing::internal::CaptureStderr();
  f.openAsLaterRun(fileByTable(text));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("item id 999"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one message for the whole file: " << said;
  EXPECT_FALSE(f.file.memoryFile(kVersion + ".corrupt")) << "a readable file is not put aside";
  // Rifle: its entry is the second one (matched by id); the unknown skin id shows the level's skin.
  EXPECT_EQ(f.owned(0), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(f.panel(0).equipnumber(), 2);
  EXPECT_EQ(f.world.rifle.Skin, "rifle_2");
  // Smg: an equip index past its skins counts as the first; the owned index past them is dropped.
  EXPECT_EQ(f.panel(2).equipnumber(), 0);
  EXPECT_EQ(f.world.smg.givedamage, 13);
  EXPECT_EQ(f.owned(2), (std::vector<int32_t>{1}));
  // Items the file does not list are as on a first run.
  EXPECT_EQ(f.owned(1), (std::vector<int32_t>{0}));
  EXPECT_EQ(f.owned(4), (std::vector<int32_t>{}));
  // Slots: an unknown primary falls back to the starting gun; a gun in the character slot too.
  EXPECT_EQ(f.save.primary(), &f.world.rifle);
  EXPECT_EQ(f.save.secondary(), &f.world.smg);
  EXPECT_EQ(f.save.characterItem(), &f.world.ranger);
}

TEST(SaveFileBytes, OneGunInBothWeaponSlotsKeepsItAsPrimaryOnly) {
  StoreFixture f;
  ::testing::internal::CaptureStderr();
  f.openAsLaterRun(fileByTable(
      R"({"itemContainers":[{"Item":{"instanceID":2}},{"Item":{"instanceID":2}},{"Item":{"instanceID":8}}]})"));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.save.primary(), &f.world.pistol);
  EXPECT_EQ(f.save.secondary(), &f.world.rifle);
}

}  // namespace
}  // namespace game::testing
