/*
 * Runs Preferences against real files in a folder made for each test and compares what the object
 * holds with what the file holds. Cases plant bytes with writeRaw or change values through the
 * object, then look through readRaw, the folder listing, or onDisk, which loads the same path into
 * a second object. By default a change is in the file when the call returns; after
 * writeInBackground it is only in memory until the delay passes, saveSoon or flush is called, or
 * the object is destroyed. WriteFaults makes chosen steps of a save fail, and captured stderr
 * shows how many messages a run of failures prints.
 */
#include "engine/persist/preferences.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <limits>
#include <random>
#include <regex>
#include <thread>

#include "tests/engine/persist/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::readRaw;
using test::TempDir;
using test::writeRaw;
using LoadResult = Preferences::LoadResult;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Counts newline characters, so a message that lacks its line end counts as zero; a test that
// expects 1 checks the line end as well.
int countLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// What a fresh Preferences object sees in the file right now.
PreferenceValues onDisk(const fs::path& file) {
  // This load is not a passive look: it can clear temporary files and move a bad file aside. Don't
  // call it while a background writer may be in the middle of a save.
  Preferences other(file);
  Preferences::LoadResult result = other.load();
  // A missing file passes as an empty store. The other results also leave the values empty, so
  // without this check a rejected file would look like one with no keys. EXPECT is needed because
  // ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(result == LoadResult::kLoaded || result == LoadResult::kMissing) << other.lastMessage();
  return other.values();
}

std::vector<std::string> tempFiles(const TempDir& dir) {
  std::vector<std::string> out;
  for (const std::string& name : dir.entries()) {
    // Matches the part that follows the file's own name in a temporary file, as in
    // prefs.tmp-<pid>-<number>.
    if (name.find(".tmp-") != std::string::npos) out.push_back(name);
  }
  return out;
}

// A save killed half-way leaves its temporary file beside the preferences; the next start clears it.
TEST(Preferences, LoadingClearsWhatAKilledSaveLeft) {
  TempDir dir;
  // The leftover's name needs the pid of a process that no longer runs. A child that exits at once
  // and is then reaped gives one; an invented number might belong to a live process.
  pid_t gone = ::fork();
  // _exit skips the exit handlers and the stdio buffers copied from the parent, so the child
  // cannot print test output a second time.
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  writeRaw(dir / "prefs", encodePreferences({{"Coins", 7}}));
  // The text breaks off inside its first entry, so taking this file for the saved one would lose
  // the 7 checked below.
  writeRaw(dir / ("prefs.tmp-" + std::to_string(gone) + "-3"), "hardpoint-preferences 1\nCoi");
  Preferences prefs(dir / "prefs");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(prefs.load(), LoadResult::kLoaded);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(prefs.getInt("Coins"), 7);
  // One entry left means both that the temporary file is gone and that the good file was not moved
  // aside.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs"});
}

// No file is the ordinary state of a first start, not an error: nothing is printed and saving
// stays on.
TEST(Preferences, AMissingFileIsEmptyWithoutAMessage) {
  TempDir dir;
  Preferences prefs(dir / "preferences.json");
  testing::internal::CaptureStderr();
  EXPECT_EQ(prefs.load(), LoadResult::kMissing);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(prefs.lastMessage(), "");
  // An absent key reads as 0, the same as a stored 0; only hasKey tells the two apart.
  EXPECT_EQ(prefs.getInt("coins"), 0);
  EXPECT_FALSE(prefs.hasKey("coins"));
  EXPECT_TRUE(prefs.keys().empty());
  EXPECT_TRUE(dir.entries().empty());  // reading creates nothing
  EXPECT_TRUE(prefs.saving());
}

TEST(Preferences, RoundTripsAwkwardKeysAndExtremeValues) {
  TempDir dir;
  // Each key strains some part of the format: the separator, the escape character, line breaks,
  // control bytes, bytes that are not valid UTF-8, or text equal to the header or end line. The
  // key \x41 must return as those four characters, not as A. The key with a NUL passes its length
  // of 8, since a plain literal would stop at the NUL.
  const std::vector<std::pair<std::string, std::int32_t>> entries = {
      {"coins", 120},
      {"", 7},
      {"=", -1},
      {"a=b", kMin},
      {"a\\=b", kMax},
      {"back\\slash\\", 0},
      {"\\x41", 65},
      {"line\nbreak\r\n", -2},
      {std::string("nul\0byte", 8), 8},
      {"tab\tkey", 9},
      {"caf\xC3\xA9 \xF0\x9F\x8E\xAE", 10},
      {" spaced out ", -2147483647},
      {"end", 11},
      {"hardpoint-preferences 1", 12},
      {std::string(1000, 'k'), 13},
      {"\xff\x01\x7f", 14},
  };
  Preferences prefs(dir / "preferences.json");
  prefs.load();
  for (const auto& [key, value] : entries) prefs.setInt(key, value);
  EXPECT_EQ(prefs.lastMessage(), "");

  Preferences reloaded(dir / "preferences.json");
  ASSERT_EQ(reloaded.load(), LoadResult::kLoaded) << reloaded.lastMessage();
  // Equal counts rule out two keys merging on the way, as a=b and a\=b would if the backslash were
  // not escaped itself.
  EXPECT_EQ(reloaded.keys().size(), entries.size());
  for (const auto& [key, value] : entries) {
    EXPECT_TRUE(reloaded.hasKey(key)) << key;
    EXPECT_EQ(reloaded.getInt(key), value) << key;
  }
  EXPECT_EQ(reloaded.values(), prefs.values());

  // Human-readable: printable ASCII, one line per key, plus header and end.
  std::string text = readRaw(dir / "preferences.json");
  // Bytes outside printable ASCII have to be written as escapes, so the only control character
  // allowed in the file is the newline that ends a line.
  for (char c : text)
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E)) << int(static_cast<unsigned char>(c));
  // The 16 entries plus the header and the end line make 18 lines. A line break inside a key must
  // not add one, because it is written as an escape.
  EXPECT_EQ(countLines(text), static_cast<int>(entries.size()) + 2);
}

TEST(Preferences, TheFileIsDeterministicAndReadable) {
  TempDir dir;
  Preferences first(dir / "a.json");
  first.setInt("zeta", 1);
  first.setInt("alpha", -5);
  first.setInt("mid=x\n", kMax);
  // The same three entries go in backwards; equal bytes then show that the order of the calls
  // leaves no trace in the file.
  Preferences second(dir / "b.json");
  second.setInt("mid=x\n", kMax);
  second.setInt("alpha", -5);
  second.setInt("zeta", 1);
  EXPECT_EQ(readRaw(dir / "a.json"), readRaw(dir / "b.json"));
  // Entries are sorted by key. In the middle one the key's own = carries a backslash, which leaves
  // the later bare = as the separator, and its newline becomes \x0A with an upper-case digit.
  EXPECT_EQ(readRaw(dir / "a.json"),
            "hardpoint-preferences 1\n"
            "alpha=-5\n"
            "mid\\=x\\x0A=2147483647\n"
            "zeta=1\n"
            "end\n");
}

// No flush is called here: without background writing, each setInt, deleteKey and deleteAll has
// replaced the file by the time it returns. That is why a second object can check it after every
// step.
TEST(Preferences, EveryChangeReachesTheFileAtOnce) {
  TempDir dir;
  const fs::path file = dir / "preferences.json";
  Preferences prefs(file);
  prefs.load();

  prefs.setInt("coins", 1);
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 1}}));
  prefs.setInt("coins", 2);
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 2}}));
  prefs.setInt("gems", -3);
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 2}, {"gems", -3}}));
  prefs.deleteKey("coins");
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"gems", -3}}));
  EXPECT_FALSE(prefs.hasKey("coins"));
  EXPECT_EQ(prefs.getInt("coins"), 0);
  prefs.setInt("coins", kMin);
  prefs.setInt("volume", kMax);
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", kMin}, {"gems", -3}, {"volume", kMax}}));
  prefs.deleteAll();
  EXPECT_TRUE(prefs.keys().empty());
  // deleteAll saves an empty store instead of removing the file, so the next load reports kLoaded,
  // not kMissing.
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(onDisk(file), PreferenceValues{});
  EXPECT_EQ(readRaw(file), "hardpoint-preferences 1\nend\n");
  EXPECT_TRUE(tempFiles(dir).empty());
}

TEST(Preferences, DeletingAnAbsentKeyIsHarmless) {
  TempDir dir;
  Preferences prefs(dir / "preferences.json");
  prefs.load();
  prefs.deleteKey("nothing");
  // This runs while neither a file nor a key exists.
  prefs.deleteAll();
  EXPECT_EQ(prefs.lastMessage(), "");
  prefs.setInt("a", 1);
  prefs.deleteKey("nothing");
  EXPECT_EQ(onDisk(dir / "preferences.json"), (PreferenceValues{{"a", 1}}));
}

TEST(Preferences, AChangeBeforeLoadDoesNotLoseWhatIsOnDisk) {
  TempDir dir;
  const fs::path file = dir / "preferences.json";
  writeRaw(file, "hardpoint-preferences 1\ncoins=7\nend\n");
  Preferences prefs(file);
  // A save replaces the whole file, so the first change has to read the existing file before it
  // writes. Otherwise the file would hold gems alone and the 7 coins would be lost.
  prefs.setInt("gems", 1);  // no load() first
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 7}, {"gems", 1}}));
}

TEST(Preferences, LoadRereadsTheFile) {
  TempDir dir;
  const fs::path file = dir / "preferences.json";
  Preferences prefs(file);
  prefs.setInt("coins", 3);
  // Changes the file behind the object's back. Memory still says 3, so the 4 read below can only
  // come from a new read.
  writeRaw(file, "hardpoint-preferences 1\ncoins=4\nend\n");
  EXPECT_EQ(prefs.load(), LoadResult::kLoaded);
  EXPECT_EQ(prefs.getInt("coins"), 4);
}

struct CorruptCase {
  const char* name;
  // A std::string and not a C string, because some cases contain NUL bytes.
  std::string bytes;
};

// Inputs the format must refuse, shared by the load test and the parser test below, so a case
// added here is checked in both.
std::vector<CorruptCase> corruptCases() {
  std::string junk;
  // Since 37 is odd, 256 steps pass through every byte value once, and 512 steps give each twice:
  // 0, 37, 74 and so on, with i = 7 wrapping from 259 to 3. The junk is the same on each run.
  for (int i = 0; i < 512; ++i) junk += static_cast<char>((i * 37) & 0xFF);
  // A correct header makes the parser get past the first line, so the fault under test is the one
  // that follows it.
  const std::string header = "hardpoint-preferences 1\n";
  // Each case breaks the format in one place. The truncated ones show what the end line is for: a
  // file cut right after coins=12 and its newline is well formed so far, and only the absent end
  // line reveals the loss. Duplicates are compared after unescaping, so \x61 collides with a. An
  // empty file counts as corrupt, unlike a missing one.
  return {
      {"empty file", ""},
      {"junk", junk},
      {"JSON", "{\"coins\": 5}\n"},
      {"other header", "hardpoint-prefs 1\nend\n"},
      {"future version", "hardpoint-preferences 2\nend\n"},
      {"header with a trailing space", "hardpoint-preferences 1 \nend\n"},
      {"CRLF line ends", "hardpoint-preferences 1\r\ncoins=1\r\nend\r\n"},
      {"line without =", header + "coins\nend\n"},
      {"empty line", header + "\nend\n"},
      {"not a number", header + "coins=abc\nend\n"},
      {"empty value", header + "coins=\nend\n"},
      {"plus sign", header + "coins=+5\nend\n"},
      {"space before value", header + "coins= 5\nend\n"},
      {"space after value", header + "coins=5 \nend\n"},
      {"fraction", header + "coins=1.5\nend\n"},
      {"lone minus", header + "coins=-\nend\n"},
      {"second =", header + "coins=1=2\nend\n"},
      {"INT32_MAX + 1", header + "coins=2147483648\nend\n"},
      {"INT32_MIN - 1", header + "coins=-2147483649\nend\n"},
      {"far too big", header + "coins=99999999999999999999999999\nend\n"},
      {"duplicate key", header + "coins=1\ncoins=2\nend\n"},
      {"duplicate key through an escape", header + "a=1\n\\x61=2\nend\n"},
      {"unknown escape", header + "a\\q=1\nend\n"},
      {"bad hex escape", header + "a\\xZZ=1\nend\n"},
      {"short hex escape", header + "a\\x4=1\nend\n"},
      {"backslash at the end of the line", header + "ab\\\nend\n"},
      {"raw byte above ASCII", header + "caf\xC3\xA9=1\nend\n"},
      {"NUL in a line", header + std::string("co\0ins=1\n", 9) + "end\n"},
      {"tab in a line", header + "co\tins=1\nend\n"},
      {"truncated in the header", "hardpoint-pref"},
      {"truncated mid-line", header + "coi"},
      {"truncated before the line end", header + "coins=12"},
      {"truncated before the end line", header + "coins=12\n"},
      {"truncated end line", header + "coins=12\nen"},
      {"data after end", header + "end\ncoins=1\n"},
      {"end twice", header + "end\nend\n"},
  };
}

TEST(Preferences, ACorruptFileIsKeptAsideAndDefaultsAreUsed) {
  for (const CorruptCase& c : corruptCases()) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that the listing below holds this case's files alone.
    TempDir dir;
    const fs::path file = dir / "preferences.json";
    writeRaw(file, c.bytes);

    Preferences prefs(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(prefs.load(), LoadResult::kKeptAside);
    std::string printed = testing::internal::GetCapturedStderr();

    // Defaults.
    EXPECT_TRUE(prefs.keys().empty());
    // Some cases hold a valid coins line ahead of the damage, such as coins=12 with no end line.
    // Nothing from a damaged file may be used, so these read 0 too.
    EXPECT_EQ(prefs.getInt("coins"), 0);
    // One clear message, printed and kept for the game.
    EXPECT_EQ(countLines(printed), 1) << printed;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(printed.rfind("hardpoint: ", 0), 0u) << printed;
    ASSERT_FALSE(prefs.lastMessage().empty());
    EXPECT_NE(printed.find(prefs.lastMessage()), std::string::npos) << printed;
    // The original bytes, under a new name next to it.
    std::vector<std::string> entries = dir.entries();
    // The file is moved, not copied: one entry remains, and the original name is free for the next
    // save. ASSERT stops here because entries[0] is read next.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(std::regex_match(entries[0], std::regex(R"(preferences\.json\.corrupt-\d{8}-\d{6}(-\d+)?)")))
        << entries[0];
    EXPECT_EQ(readRaw(dir / entries[0]), c.bytes);
    // The message gives the full path of the kept file, so a player can find it.
    EXPECT_NE(prefs.lastMessage().find((dir / entries[0]).string()), std::string::npos)
        << prefs.lastMessage();

    // The game goes on and saves normally; the kept file stays as it was.
    EXPECT_TRUE(prefs.saving());
    prefs.setInt("coins", 5);
    EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 5}}));
    // Checked again after a save and another load, since neither may touch the kept copy.
    EXPECT_EQ(readRaw(dir / entries[0]), c.bytes);
  }
}

TEST(Preferences, EveryCorruptCaseIsRejectedByTheParserWithALineNumberOrReason) {
  for (const CorruptCase& c : corruptCases()) {
    SCOPED_TRACE(c.name);
    // A marker entry: the decoder must leave the output alone on failure, even when it had read
    // valid entries before the bad line.
    PreferenceValues values{{"untouched", 1}};
    std::string error;
    EXPECT_FALSE(decodePreferences(c.bytes, &values, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(values, (PreferenceValues{{"untouched", 1}}));
  }
}

TEST(Preferences, TheParserAcceptsWhatTheEncoderWritesAndLowerCaseHex) {
  // The second key is three characters, an equals sign, a backslash and a newline, each of which
  // needs an escape. The third key is empty, which is allowed.
  PreferenceValues values{{"a", 1}, {"=\\\n", kMin}, {"", kMax}};
  PreferenceValues decoded;
  std::string error;
  ASSERT_TRUE(decodePreferences(encodePreferences(values), &decoded, &error)) << error;
  EXPECT_EQ(decoded, values);
  // Reading is more lenient than writing: hex digits may be lower case, -0 is read as 0, and
  // leading zeros are dropped, so 007 is 7.
  ASSERT_TRUE(decodePreferences("hardpoint-preferences 1\nk\\x0a\\x0A=-0\nzero=007\nend\n", &decoded, &error))
      << error;
  // decoded still held the three entries from the first call. Equality with just two shows that a
  // successful decode replaces the output and does not add to it.
  EXPECT_EQ(decoded, (PreferenceValues{{"k\n\n", 0}, {"zero", 7}}));
}

TEST(Preferences, TwoCorruptLoadsInARowGetDistinctNames) {
  TempDir dir;
  const fs::path file = dir / "preferences.json";
  writeRaw(file, "first junk");
  Preferences prefs(file);
  testing::internal::CaptureStderr();
  EXPECT_EQ(prefs.load(), LoadResult::kKeptAside);
  writeRaw(file, "second junk");
  EXPECT_EQ(prefs.load(), LoadResult::kKeptAside);
  // A separate object takes the third load, so the kept name cannot depend on a count held inside
  // one object; it has to differ from the names already in the folder.
  Preferences another(file);
  writeRaw(file, "third junk");
  EXPECT_EQ(another.load(), LoadResult::kKeptAside);
  testing::internal::GetCapturedStderr();

  std::vector<std::string> entries = dir.entries();
  ASSERT_EQ(entries.size(), 3u);
  std::vector<std::string> contents;
  for (const std::string& name : entries) contents.push_back(readRaw(dir / name));
  // The listing is sorted by name, which need not follow the order of the loads, so the contents
  // are sorted before they are compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first junk", "second junk", "third junk"}));
}

TEST(Preferences, AFolderInPlaceOfTheFileIsKeptAside) {
  TempDir dir;
  const fs::path file = dir / "preferences.json";
  fs::create_directory(file);
  // With an entry inside, the folder cannot simply be deleted as an empty one, and its contents
  // would be lost if it were cleared.
  writeRaw(file / "inside", "x");
  Preferences prefs(file);
  testing::internal::CaptureStderr();
  EXPECT_EQ(prefs.load(), LoadResult::kKeptAside);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(prefs.lastMessage().find("folder"), std::string::npos) << prefs.lastMessage();
  prefs.setInt("coins", 1);
  // A file cannot be renamed over a folder, so this save works only because load moved the folder
  // out of the way.
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 1}}));
}

TEST(Preferences, AHugeFileIsKeptAsideWithoutReadingItAll) {
  TempDir dir;
  const fs::path file = dir / "preferences.json";
  // The header is valid, and more than 17 million bytes follow. The wording checked below shows
  // that the size was the reason for refusing it, not a parse error.
  writeRaw(file, "hardpoint-preferences 1\n" + std::string(17 * 1024 * 1024, 'x'));
  Preferences prefs(file);
  testing::internal::CaptureStderr();
  EXPECT_EQ(prefs.load(), LoadResult::kKeptAside);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(prefs.lastMessage().find("larger than"), std::string::npos) << prefs.lastMessage();
}

TEST(Preferences, AFileThatCanBeNeitherReadNorMovedIsNeverWritten) {
  // /proc files read fine, are no preferences file, and cannot be renamed, even by root.
  const fs::path file = "/proc/self/status";
  if (!fs::exists(file)) GTEST_SKIP() << "no /proc";
  Preferences prefs(file);
  testing::internal::CaptureStderr();
  // The bad file can't be moved aside, so a save would have to overwrite it. The object gives up
  // saving instead.
  EXPECT_EQ(prefs.load(), LoadResult::kNotSaving);
  prefs.setInt("coins", 9);
  prefs.setInt("coins", 10);
  std::string printed = testing::internal::GetCapturedStderr();
  // The one line comes from load; the two changes after it add none.
  EXPECT_EQ(countLines(printed), 1) << printed;
  EXPECT_NE(prefs.lastMessage().find("will not be saved"), std::string::npos) << prefs.lastMessage();
  EXPECT_FALSE(prefs.saving());
  // flush reports failure here rather than pretending the held value was written, while getInt
  // goes on serving it from memory.
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(prefs.getInt("coins"), 10);
}

TEST(Preferences, AFailedWriteKeepsTheValueInMemoryAndTheOldFileIntact) {
  TempDir dir;
  const fs::path file = dir / "preferences.json";
  Preferences prefs(file);
  prefs.load();
  prefs.setInt("coins", 10);
  const std::string before = readRaw(file);

  WriteFaults faults;
  // Makes the last step fail, when the finished temporary file should take the place of the old
  // one. Until that step the old file is untouched, which is why its bytes can be compared with
  // before.
  faults.failRename = true;
  prefs.setWriteFaultsForTesting(faults);
  testing::internal::CaptureStderr();
  prefs.setInt("coins", 20);
  prefs.setInt("gems", 3);
  prefs.deleteKey("coins");
  prefs.setInt("coins", 30);
  std::string printed = testing::internal::GetCapturedStderr();

  // Four changes fail in a row.
  EXPECT_EQ(countLines(printed), 1) << printed;  // one message for the run of failures
  EXPECT_NE(prefs.lastMessage().find(file.string()), std::string::npos) << prefs.lastMessage();
  EXPECT_FALSE(prefs.saving());
  EXPECT_EQ(prefs.getInt("coins"), 30);
  EXPECT_EQ(prefs.getInt("gems"), 3);
  EXPECT_EQ(readRaw(file), before);
  // A save that fails while the program lives on removes its own temporary file; compare the crash
  // test, where one stays.
  EXPECT_TRUE(tempFiles(dir).empty());

  // Once writing works again, everything from this run reaches the file.
  prefs.setWriteFaultsForTesting(std::nullopt);
  // A save writes all values held, not a list of changes, so one success covers the four failed
  // attempts, and the deletion of coins in between leaves no trace.
  EXPECT_TRUE(prefs.flush());
  EXPECT_TRUE(prefs.saving());
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 30}, {"gems", 3}}));
}

TEST(Preferences, AChangeToTheSameValueIsRetriedAfterAFailedWrite) {
  TempDir dir;
  const fs::path file = dir / "preferences.json";
  Preferences prefs(file);
  prefs.setInt("coins", 1);
  WriteFaults faults;
  faults.failSync = true;
  prefs.setWriteFaultsForTesting(faults);
  testing::internal::CaptureStderr();
  // After this memory says 2 and the file says 1, so comparing a new value with memory alone is
  // not enough to decide whether a write can be skipped.
  prefs.setInt("coins", 2);
  testing::internal::GetCapturedStderr();
  prefs.setWriteFaultsForTesting(std::nullopt);
  prefs.setInt("coins", 2);  // same value, but the file is behind: written now
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 2}}));
}

TEST(Preferences, SettingTheSameValueDoesNotWrite) {
  TempDir dir;
  Preferences prefs(dir / "preferences.json");
  prefs.setInt("coins", 1);
  WriteFaults faults;
  // The fault acts as a tripwire: if either call below tried to write, saving() would turn false
  // and a message would appear.
  faults.failRename = true;
  prefs.setWriteFaultsForTesting(faults);
  prefs.setInt("coins", 1);
  prefs.deleteKey("absent");
  EXPECT_TRUE(prefs.saving());
  EXPECT_EQ(prefs.lastMessage(), "");
}

TEST(Preferences, ACrashWhileSavingKeepsTheLastSavedValues) {
  TempDir dir;
  const fs::path file = dir / "preferences.json";
  Preferences prefs(file);
  prefs.setInt("coins", 100);
  WriteFaults crash;
  // The new file would be 38 bytes, 24 of them the header, so a stop after 30 falls right behind
  // coins= and leaves an entry without its value.
  crash.crashAfterBytes = 30;
  prefs.setWriteFaultsForTesting(crash);
  testing::internal::CaptureStderr();
  prefs.setInt("coins", 101);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(tempFiles(dir).size(), 1u);  // what the crash left

  // "Restart": a new object over the same folder still sees the last saved state and saves normally.
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 100}}));
  // Goes on from the same folder as a new run would; the leftover must neither be read as the
  // preferences nor block the next save.
  Preferences restarted(file);
  EXPECT_EQ(restarted.load(), LoadResult::kLoaded);
  restarted.setInt("coins", 102);
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 102}}));
  EXPECT_EQ(restarted.lastMessage(), "");
}

TEST(Preferences, AMissingFolderFailsWritesWithOneMessage) {
  TempDir dir;
  // The folder gone does not exist yet.
  const fs::path file = dir / "gone" / "preferences.json";
  Preferences prefs(file);
  EXPECT_EQ(prefs.load(), LoadResult::kMissing);
  testing::internal::CaptureStderr();
  prefs.setInt("coins", 1);
  prefs.setInt("coins", 2);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(countLines(printed), 1) << printed;
  EXPECT_NE(printed.find("could not save preferences"), std::string::npos) << printed;
  EXPECT_EQ(prefs.getInt("coins"), 2);
  // The store does not create the missing folder itself.
  EXPECT_TRUE(dir.entries().empty());

  fs::create_directory(dir / "gone");
  // After the failures the values are still waiting in memory, so flush writes the latest, 2,
  // without another change being made.
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 2}}));
}

TEST(Preferences, AReadOnlyFolderFailsWritesAndKeepsTheOldFile) {
  TempDir dir;
  const fs::path file = dir / "data" / "preferences.json";
  fs::create_directory(dir / "data");
  {
    Preferences seed(file);
    seed.setInt("coins", 5);
  }
  // Read and execute let the existing file be opened, but no new entry can be created, so loading
  // works and a save cannot make its temporary file.
  fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
  // Root ignores permission bits, and the write would then succeed. The helper finds out by trying
  // to create a file in the folder.
  if (!test::folderModesApply(dir / "data"))
    GTEST_SKIP() << "folder permissions do not apply to this user (root)";
  Preferences prefs(file);
  EXPECT_EQ(prefs.load(), LoadResult::kLoaded);
  testing::internal::CaptureStderr();
  prefs.setInt("coins", 6);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(countLines(printed), 1) << printed;
  EXPECT_EQ(prefs.getInt("coins"), 6);
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 5}}));
}

TEST(Preferences, InMemoryModeTouchesNoFile) {
  // Without a path there is no file behind the object. Nothing can fall behind, so flush and
  // saving() report success.
  Preferences prefs;
  EXPECT_TRUE(prefs.inMemory());
  EXPECT_EQ(prefs.filePath(), fs::path());
  EXPECT_EQ(prefs.load(), LoadResult::kInMemory);
  prefs.setInt("coins", kMax);
  prefs.setInt("debt", kMin);
  EXPECT_EQ(prefs.getInt("coins"), kMax);
  EXPECT_EQ(prefs.getInt("debt"), kMin);
  prefs.deleteKey("coins");
  EXPECT_FALSE(prefs.hasKey("coins"));
  prefs.deleteAll();
  EXPECT_TRUE(prefs.keys().empty());
  EXPECT_TRUE(prefs.flush());
  EXPECT_TRUE(prefs.saving());
  EXPECT_EQ(prefs.lastMessage(), "");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(PreferencesInBackground, AChangeIsInMemoryAtOnceAndOnDiskOnlyAfterTheDelayOrAFlush) {
  TempDir dir;
  const fs::path file = dir / "preferences";
  Preferences prefs(file);
  prefs.load();
  prefs.setInt("coins", 1);  // written before the writer runs
  // An hour is far longer than the test, so the writer will not act on its own, and what reaches
  // the file below comes from flush.
  prefs.writeInBackground(std::chrono::hours(1));
  prefs.setInt("coins", 2);
  prefs.setInt("gems", 5);
  EXPECT_EQ(prefs.getInt("coins"), 2);
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 1}}));  // the frame did not wait for the disk
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 2}, {"gems", 5}}));
  EXPECT_TRUE(tempFiles(dir).empty());
}

TEST(PreferencesInBackground, TheWriterSavesSoonAfterAndTheObjectSavesWhenItGoes) {
  TempDir dir;
  const fs::path file = dir / "preferences";
  {
    Preferences prefs(file);
    prefs.load();
    prefs.writeInBackground(20ms);
    prefs.setInt("coins", 3);
    // Read the bytes only: another Preferences over the file would clear the writer's temporary file.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // readRaw gives an empty string while the file is missing, so the loop just goes on. The
    // deadline keeps a broken writer from hanging the test; the check after the loop then fails.
    while (readRaw(file) != encodePreferences({{"coins", 3}}) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(5ms);
    EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 3}}));
    EXPECT_TRUE(prefs.flush());                      // nothing left to write
    prefs.writeInBackground(std::chrono::hours(1));  // already on: the first delay holds
    // The block ends right after this, so the destructor must write whatever the writer has not.
    prefs.setInt("coins", 4);
  }
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 4}}));
}

// A scene load begins by asking for its save: it must reach the disk long before an hour's delay would
// let it, without the caller waiting for it. A change after that write waits its turn again, and the
// flush still writes it: taking in the finished write once marked the newer change as saved too.
TEST(PreferencesInBackground, SaveSoonWritesWhatIsHeldWithoutWaitingOutTheDelay) {
  TempDir dir;
  const fs::path file = dir / "preferences";
  Preferences prefs(file);
  prefs.load();
  prefs.writeInBackground(std::chrono::hours(1));
  prefs.saveSoon();  // nothing held: nothing to write
  prefs.setInt("coins", 7);
  prefs.saveSoon();
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (readRaw(file) != encodePreferences({{"coins", 7}}) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 7}}));
  prefs.setInt("coins", 8);
  // Leaves time for a wrong early write to show: if the first saveSoon request were still
  // standing, the 8 would be in the file by now.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 7}}));
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 8}}));
}

TEST(PreferencesInBackground, AFailedWriteIsReportedOnceOnTheGameThreadAndRetriedByFlush) {
  TempDir dir;
  const fs::path file = dir / "preferences";
  Preferences prefs(file);
  prefs.load();
  prefs.setInt("coins", 1);
  prefs.writeInBackground(std::chrono::hours(1));
  WriteFaults faults;
  faults.failRename = true;
  prefs.setWriteFaultsForTesting(faults);
  prefs.setInt("coins", 2);
  // Capturing starts after setInt because the failing writes are made during the flushes, and the
  // message is printed by them.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(prefs.flush());
  EXPECT_FALSE(prefs.flush());
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(countLines(printed), 1) << printed;
  EXPECT_FALSE(prefs.saving());
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 1}}));
  prefs.setWriteFaultsForTesting(std::nullopt);
  EXPECT_TRUE(prefs.flush());
  EXPECT_TRUE(prefs.saving());
  EXPECT_EQ(onDisk(file), (PreferenceValues{{"coins", 2}}));
}

// A real kill: a child process counts coins up as fast as it can with the background writer on, telling
// the parent each count and when it made it; it is killed at a random moment. The file is always whole,
// and it holds every count made more than half a second before the kill.
TEST(PreferencesInBackground, AKillAtAnyMomentLosesAtMostHalfASecondAndNeverTheFile) {
  TempDir dir;
  const fs::path file = dir / "preferences";
  // A fixed seed repeats the same waits on each run, although the moment of the kill within the
  // child's work still varies.
  std::mt19937 random(20261225);
  // The file carries over from round to round, so later rounds also start from whatever the last
  // kill left behind.
  for (int round = 0; round < 4; ++round) {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    // Taken before the fork, so parent and child measure from the same point and their times can
    // be compared.
    auto started = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
      ::close(channel[0]);
      Preferences prefs(file);
      prefs.load();
      prefs.writeInBackground(250ms);
      // Goes on from the saved count, so the numbers keep rising over the rounds. The loop has no
      // end: the child leaves only by the kill or by _exit, and never returns into the test.
      for (int32_t coins = prefs.getInt("coins") + 1;; ++coins) {
        prefs.setInt("coins", coins);
        // The time is taken after setInt has returned, so a note never dates a count earlier than
        // it was made. The fields must match the parent's Note below, since raw bytes cross the
        // pipe.
        struct Note {
          int32_t coins;
          int64_t micros;
        } note{coins, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                            started)
                          .count()};
        if (::write(channel[1], &note, sizeof note) != sizeof note) ::_exit(1);
        // The parent reads only after the kill, so the notes must fit in the pipe. At no less than
        // 1 ms apart, some 1300 notes of 16 bytes take about 21 kB.
        std::this_thread::sleep_for(1ms);
      }
    }
    ::close(channel[1]);
    // Waits 700 to 1299 ms. The lower end leaves about 200 ms of counting that is older than the
    // half second allowed for loss.
    std::this_thread::sleep_for(std::chrono::milliseconds(700 + random() % 600));
    ::kill(child, SIGKILL);
    // Read after the kill, so the limit falls slightly late, which makes the demand a little
    // stricter, not looser.
    auto killedAt = std::chrono::steady_clock::now() - started;
    ::waitpid(child, nullptr, 0);
    struct Note {
      int32_t coins;
      int64_t micros;
    } note{};
    int32_t mustHave = 0;
    const int64_t killMicros = std::chrono::duration_cast<std::chrono::microseconds>(killedAt).count();
    // Keeps the last count old enough to be required: with a kill at 900000 microseconds, notes
    // before 400000 count. The loop ends because the parent has closed its write end and the
    // child's went with it; with one still open, read would wait forever.
    while (::read(channel[0], &note, sizeof note) == sizeof note)
      if (note.micros < killMicros - 500000) mustHave = note.coins;
    ::close(channel[0]);

    Preferences after(file);
    ASSERT_EQ(after.load(), LoadResult::kLoaded) << "round " << round << ": " << after.lastMessage();
    // The file may be ahead of mustHave, since newer counts can have been saved too.
    EXPECT_GE(after.getInt("coins"), mustHave) << "round " << round;
    // Without this the comparison above would pass with mustHave at 0 and prove nothing.
    EXPECT_GT(mustHave, 0) << "round " << round << ": the child counted nothing in time";
  }
}

}  // namespace
}  // namespace engine
