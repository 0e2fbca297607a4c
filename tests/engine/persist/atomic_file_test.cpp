/*
 * Exercises the file layer that replaces a file as a whole, reads it back under limits, and
 * renames unusable files out of the way. Nearly every test builds its own TempDir, prepares it
 * with writeRaw, calls one function under test, then checks the bytes through readRaw and the
 * folder through dir.entries(), so a stray temporary file shows up as an extra name. WriteFaults
 * makes a chosen step of a write fail, while two tests use forked child processes for a killed
 * writer and a dead process id. Cases that depend on privileges skip themselves when the system
 * does not grant them.
 */
#include "engine/persist/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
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

// Temporary files are named after their target, as in "prefs.tmp-1-0", so the marker is searched
// for anywhere in the name rather than at its start.
bool isTempName(const std::string& name) { return name.find(".tmp-") != std::string::npos; }

TEST(WriteFileAtomically, CreatesANewFile) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(writeFileAtomically(dir / "prefs", "hello", &error)) << error;
  EXPECT_EQ(readRaw(dir / "prefs"), "hello");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs"});
}

TEST(WriteFileAtomically, ReplacesTheContentAndLeavesNoTemporaryFile) {
  TempDir dir;
  // The old text is longer than its replacement on purpose: a write in place without truncation
  // would leave its tail behind "new".
  writeRaw(dir / "prefs", "old content that is longer than the new one");
  std::string error;
  ASSERT_TRUE(writeFileAtomically(dir / "prefs", "new", &error)) << error;
  EXPECT_EQ(readRaw(dir / "prefs"), "new");
  ASSERT_TRUE(writeFileAtomically(dir / "prefs", "", &error)) << error;
  EXPECT_EQ(readRaw(dir / "prefs"), "");
  // The explicit length of 5 keeps the bytes after the embedded NUL; built from the bare literal,
  // the string would end after "a".
  std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(writeFileAtomically(dir / "prefs", binary, &error)) << error;
  EXPECT_EQ(readRaw(dir / "prefs"), binary);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs"});
}

TEST(WriteFileAtomically, KeepsThePermissionBitsOfTheOldFile) {
  TempDir dir;
  writeRaw(dir / "prefs", "old");
  // The mode is set to 0600 explicitly, so the check does not depend on the umask under which
  // writeRaw created the file.
  fs::permissions(dir / "prefs", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(writeFileAtomically(dir / "prefs", "new"));
  EXPECT_EQ(fs::status(dir / "prefs").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(WriteFileAtomically, SimulatedCrashMidWriteKeepsTheOldFileAndTheNextWriteSucceeds) {
  const std::string oldContent = "hardpoint-preferences 1\ncoins=10\nend\n";
  const std::string newContent = "hardpoint-preferences 1\ncoins=99999\ngems=5\nend\n";
  // The new content is 47 bytes long, so the crash points are 0, 1, 23, 47 and 147. At 47 all the
  // data is out but the old file has not been replaced yet; 147 lies past the end and must behave
  // the same way.
  for (std::size_t crashAt :
       {std::size_t{0}, std::size_t{1}, newContent.size() / 2, newContent.size(), newContent.size() + 100}) {
    SCOPED_TRACE("crash after " + std::to_string(crashAt) + " bytes");
    TempDir dir;
    const fs::path target = dir / "prefs";
    writeRaw(target, oldContent);

    WriteFaults crash;
    crash.crashAfterBytes = crashAt;
    std::string error;
    EXPECT_FALSE(writeFileAtomically(target, newContent, &error, &crash));
    // The injected crash is reported through the normal error path, so the test process survives
    // and can inspect the folder as a restarted program would find it.
    EXPECT_NE(error.find("crash"), std::string::npos) << error;

    // The old file is intact and readable; the partial temporary file is what a crash leaves behind.
    std::optional<std::string> read = readFile(target, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, oldContent);
    std::vector<std::string> entries = dir.entries();
    // The size has to be asserted before entries[1] is touched. The index relies on entries()
    // being sorted: "prefs" is a prefix of the temporary name and therefore comes first.
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_TRUE(isTempName(entries[1])) << entries[1];
    // The leftover holds exactly the bytes written before the crash: 23 of them for the middle
    // case, and all 47 when the crash point is 147.
    EXPECT_EQ(readRaw(dir / entries[1]), newContent.substr(0, std::min(crashAt, newContent.size())));

    // The leftover does not get in the way of the next writes or reads.
    ASSERT_TRUE(writeFileAtomically(target, newContent, &error)) << error;
    read = readFile(target, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, newContent);
    ASSERT_TRUE(writeFileAtomically(target, oldContent, &error)) << error;
    EXPECT_EQ(readRaw(target), oldContent);
  }
}

TEST(WriteFileAtomically, LeftoverTemporaryFilesOfAnotherProcessAreIgnored) {
  TempDir dir;
  const fs::path target = dir / "prefs";
  writeRaw(target, "old");
  // Names have the form target, ".tmp-", process id, "-", number. Neither this process id plus one
  // nor id 1 is the writer's own, so the write must neither trip over these files nor use them.
  writeRaw(dir / ("prefs.tmp-" + std::to_string(::getpid() + 1) + "-0"), "partial junk");
  writeRaw(dir / "prefs.tmp-1-0", "more junk");
  std::string error;
  ASSERT_TRUE(writeFileAtomically(target, "new", &error)) << error;
  EXPECT_EQ(readRaw(target), "new");
  // A plain write does not tidy up after other processes; that job belongs to
  // removeStaleTemporaryFiles, tested further down.
  EXPECT_EQ(readRaw(dir / "prefs.tmp-1-0"), "more junk");
}

TEST(WriteFileAtomically, InjectedFailuresCleanUpAndKeepTheOldFile) {
  // Each case pairs the fault to inject with a piece of text the error must contain, which ties
  // the message to the step that failed.
  struct Case {
    const char* name;
    WriteFaults faults;
    const char* step;
  };
  WriteFaults write, sync, rename, full;
  write.failWrite = true;
  sync.failSync = true;
  rename.failRename = true;
  full.failWrite = true;
  // Same failing step as the "write" case, but with a chosen errno, so the message has to carry
  // the system's text for ENOSPC and not just the name of the step.
  full.errorNumber = ENOSPC;
  for (const Case& c : {Case{"write", write, "writing"}, Case{"sync", sync, "flushing"},
                        Case{"rename", rename, "renaming"}, Case{"full disk", full, "No space left"}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeRaw(dir / "prefs", "old");
    std::string error;
    EXPECT_FALSE(writeFileAtomically(dir / "prefs", "new", &error, &c.faults));
    EXPECT_NE(error.find(c.step), std::string::npos) << error;
    EXPECT_NE(error.find((dir / "prefs").string()), std::string::npos) << error;
    EXPECT_EQ(readRaw(dir / "prefs"), "old");
    // Unlike the simulated crash above, an ordinary failure returns to the caller with time to
    // tidy up, so the temporary file must be gone as well.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs"});
  }
}

TEST(WriteFileAtomically, FailsCleanlyInANonexistentFolder) {
  TempDir dir;
  std::string error;
  // The write does not create missing folders, and the empty folder checked below proves it;
  // writeNamedFile is the function that does.
  EXPECT_FALSE(writeFileAtomically(dir / "missing" / "prefs", "new", &error));
  EXPECT_NE(error.find((dir / "missing").string()), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_TRUE(dir.entries().empty());
}

TEST(WriteFileAtomically, FailsCleanlyWhenTheFolderIsAFile) {
  TempDir dir;
  writeRaw(dir / "file", "x");
  std::string error;
  // A regular file stands where the path needs a folder. Only the presence of an error is checked
  // here, along with the file in the way keeping its content.
  EXPECT_FALSE(writeFileAtomically(dir / "file" / "prefs", "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readRaw(dir / "file"), "x");
}

TEST(WriteFileAtomically, FailsCleanlyWhenTheTargetIsAFolder) {
  TempDir dir;
  fs::create_directory(dir / "prefs");
  std::string error;
  EXPECT_FALSE(writeFileAtomically(dir / "prefs", "new", &error));
  // The refusal must name what is in the way, and the folder must survive it with no temporary
  // file beside it.
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir / "prefs"));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"prefs"});
}

// Whatever sits at the path, the write replaces a regular file only: a link is written through (and stays a
// link), anything else is refused and kept as it was, with no temporary file left.
TEST(WriteFileAtomically, ReplacesOnlyRegularFilesAndWritesThroughLinks) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because none of the lambdas below captures anything; each
    // gets its folder as the argument.
    void (*prepare)(const TempDir&);
    bool written;
    const char* said;  // in the error when refused
  };
  const Case cases[] = {
      {"a regular file", [](const TempDir& d) { writeRaw(d / "out", "old"); }, true, ""},
      {"nothing yet", [](const TempDir&) {}, true, ""},
      {"a link to a file",
       [](const TempDir& d) {
         // The link text "real" is relative, so it resolves from the folder that holds the link
         // and not from the working directory.
         writeRaw(d / "real", "old");
         fs::create_symlink("real", d / "out");
       },
       true, ""},
      {"a link to a link to a file",
       [](const TempDir& d) {
         // The chain runs out, middle, sub/real, so the file that finally changes lies in a
         // different folder from the path that was passed in.
         fs::create_directory(d / "sub");
         writeRaw(d / "sub" / "real", "old");
         fs::create_symlink(d / "sub" / "real", d / "middle");
         fs::create_symlink("middle", d / "out");
       },
       true, ""},
      {"a dangling link", [](const TempDir& d) { fs::create_symlink("real", d / "out"); }, true, ""},
      {"a folder", [](const TempDir& d) { fs::create_directory(d / "out"); }, false, "is a folder"},
      {"a FIFO", [](const TempDir& d) { ASSERT_EQ(::mkfifo((d / "out").c_str(), 0600), 0); }, false,
       "is a FIFO"},
      {"a link to a device", [](const TempDir& d) { fs::create_symlink("/dev/null", d / "out"); }, false,
       "'/dev/null', where it links to, is a device"},
      {"a link to a folder",
       [](const TempDir& d) {
         fs::create_directory(d / "real");
         fs::create_symlink("real", d / "out");
       },
       false, "is a folder"},
      {"a loop of links",
       [](const TempDir& d) {
         // The two links point at each other, so following them never reaches a file. lstat still
         // succeeds on "out", which lets the checks below confirm that the link stayed.
         fs::create_symlink("other", d / "out");
         fs::create_symlink("out", d / "other");
       },
       false, "loop of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.prepare(dir);
    std::vector<std::string> before = dir.entries();
    struct stat was {};
    // lstat looks at the link itself where stat would follow it. That is what shows a link being
    // replaced by a regular file, and it also counts a dangling link as existing.
    bool existed = ::lstat((dir / "out").c_str(), &was) == 0;
    std::string error;
    EXPECT_EQ(writeFileAtomically(dir / "out", "new", &error), c.written) << error;
    struct stat now {};
    bool exists = ::lstat((dir / "out").c_str(), &now) == 0;
    // Only "nothing yet" starts without an entry. In every other case the path must still be
    // there, or the comparison of kinds below would read a zeroed struct.
    ASSERT_TRUE(exists || !existed);
    if (existed) {
      // S_IFMT keeps just the file type bits, so a change of permissions does not count as a
      // change of kind.
      EXPECT_EQ(now.st_mode & S_IFMT, was.st_mode & S_IFMT) << "the path keeps its kind";
    }
    if (c.written) {
      EXPECT_EQ(readRaw(dir / "out"), "new");
    } else {
      EXPECT_NE(error.find(c.said), std::string::npos) << error;
      EXPECT_NE(error.find("nothing was written"), std::string::npos) << error;
      // A refusal leaves the whole listing as prepared: no new names and none missing.
      EXPECT_EQ(dir.entries(), before);
    }
    for (const std::string& name : dir.entries()) EXPECT_FALSE(isTempName(name)) << name;
  }
}

// A device node of our own, where the system lets this user make one (root): it stays a device.
TEST(WriteFileAtomically, RefusesADeviceNode) {
  TempDir dir;
  // Major 1, minor 3 is the null device on Linux. Making a node needs privileges, and GTEST_SKIP
  // returns from the test at this point, so nothing below runs without one.
  if (::mknod((dir / "null").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
    GTEST_SKIP() << "this user cannot make a device node";
  std::string error;
  EXPECT_FALSE(writeFileAtomically(dir / "null", "new", &error));
  EXPECT_NE(error.find("it is a device"), std::string::npos) << error;
  struct stat st {};
  ASSERT_EQ(::lstat((dir / "null").c_str(), &st), 0);
  // Renaming a regular file over the node would succeed and silently replace the device, so its
  // type is checked as well as the error.
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"null"});
}

TEST(WriteNamedFile, CreatesTheMissingFoldersOnTheWay) {
  TempDir dir;
  std::string error;
  // Two levels, runs and today, are missing and must both be created before the file is written.
  ASSERT_TRUE(writeNamedFile(dir / "runs" / "today" / "report.json", "{}", &error)) << error;
  EXPECT_EQ(readRaw(dir / "runs" / "today" / "report.json"), "{}");
  writeRaw(dir / "blocked", "a file");
  EXPECT_FALSE(writeNamedFile(dir / "blocked" / "report.json", "{}", &error));
  EXPECT_NE(error.find("a file is in the way"), std::string::npos) << error;
  EXPECT_EQ(readRaw(dir / "blocked"), "a file");
}

// What a save killed half-way leaves: temporary files of a process that is gone. Those go; those of a
// running process (another copy of the game) and files that only look alike stay.
TEST(RemoveStaleTemporaryFiles, ClearsWhatDeadWritersLeft) {
  TempDir dir;
  // The child leaves through _exit, so it runs no destructors and cannot delete the parent's
  // TempDir. The parent then waits for it: until it is reaped, a finished child still occupies its
  // process id and would look alive to a check such as kill(pid, 0).
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  // The parent of the test process serves as the running writer, as it is a process other than
  // this one whose id is in use.
  std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
  writeRaw(dir / "preferences", "kept");
  writeRaw(dir / ("preferences.tmp-" + dead + "-0"), "half");
  writeRaw(dir / ("preferences.tmp-" + dead + "-7"), "half");
  writeRaw(dir / ("preferences.tmp-" + alive + "-0"), "in flight");
  // The last part must be a number, so "-x" stays. The next file belongs to another target, and
  // the folder after it has a matching name but is not a file; both stay too.
  writeRaw(dir / ("preferences.tmp-" + dead + "-x"), "not ours");
  writeRaw(dir / ("other.tmp-" + dead + "-0"), "another file's");
  fs::create_directory(dir / ("preferences.tmp-" + dead + "-1"));
  // Just the dead writer's "-0" and "-7" files qualify.
  EXPECT_EQ(removeStaleTemporaryFiles(dir / "preferences"), 2);
  std::vector<std::string> expected{"other.tmp-" + dead + "-0", "preferences",
                                    "preferences.tmp-" + alive + "-0", "preferences.tmp-" + dead + "-1",
                                    "preferences.tmp-" + dead + "-x"};
  // The order of the names depends on process ids compared as text, where "900" sorts after
  // "1200", so it cannot be written down in advance.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.entries(), expected);
  EXPECT_EQ(readRaw(dir / "preferences"), "kept");
}

TEST(WriteFileAtomically, FailsCleanlyInAReadOnlyFolder) {
  TempDir dir;
  fs::create_directory(dir / "ro");
  writeRaw(dir / "ro" / "prefs", "old");
  // Read and execute allow listing the folder and opening files in it, but creating or renaming an
  // entry needs write permission on the folder. The old file itself stays writable, so a fallback
  // that wrote in place would be noticed.
  fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  // Root ignores folder modes and the write would succeed, so the test is skipped where the
  // restriction has no effect.
  if (!test::folderModesApply(dir / "ro"))
    GTEST_SKIP() << "folder permissions do not apply to this user (root)";
  std::string error;
  EXPECT_FALSE(writeFileAtomically(dir / "ro" / "prefs", "new", &error));
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  EXPECT_EQ(readRaw(dir / "ro" / "prefs"), "old");
}

TEST(WriteFileAtomically, RejectsAPathWithoutAFileName) {
  std::string error;
  EXPECT_FALSE(writeFileAtomically("", "x", &error));
  EXPECT_FALSE(error.empty());
}

// A real crash: a child process rewrites the file over and over and is killed at a random moment.
// Whatever the moment, the file holds one complete version.
TEST(WriteFileAtomically, AWriterKilledAtAnyMomentLeavesACompleteFile) {
  TempDir dir;
  const fs::path target = dir / "save";
  // Different letters and different lengths make each wrong result visible: a mixture, a shortened
  // version, or a short one with the tail of the long one behind it.
  const std::string a(128 * 1024, 'a');
  const std::string b(96 * 1024, 'b');
  // A complete version must exist before the first round, as the child may be killed before it
  // finishes a single write.
  ASSERT_TRUE(writeFileAtomically(target, a));
  // The fixed seed repeats the same delays on each run, although the point a child has reached by
  // then still depends on scheduling.
  std::mt19937 random(20240601);
  for (int round = 0; round < 12; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
      // The deadline ends a child that is not killed, for example because the parent died first.
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
        // The child starts with b and then alternates, so successive writes always change the
        // content.
        writeFileAtomically(target, i % 2 ? a : b);
      }
      ::_exit(0);
    }
    // The delay lies between 1000 and 30999 microseconds, which spreads the kills over many points
    // of the write loop.
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 30000));
    ::kill(child, SIGKILL);
    // Waiting for the child before reading guarantees that no writer is still running, and it
    // leaves no zombie for the next round.
    int status = 0;
    ::waitpid(child, &status, 0);
    std::string error;
    std::optional<std::string> content = readFile(target, &error);
    ASSERT_TRUE(content) << error;
    EXPECT_TRUE(*content == a || *content == b) << "round " << round << ": " << content->size() << " bytes";
  }
  // Up to twelve killed writers may have left temporary files here, and a normal write must still
  // go through.
  ASSERT_TRUE(writeFileAtomically(target, "after"));
  EXPECT_EQ(readRaw(target), "after");
}

TEST(ReadFile, ReadsBytesExactly) {
  TempDir dir;
  std::string bytes;
  // Since 7 is odd, i * 7 runs through all 256 byte values before repeating, including NUL,
  // newline and bytes above 127.
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7);
  writeRaw(dir / "f", bytes);
  std::optional<std::string> read = readFile(dir / "f");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, bytes);
}

TEST(ReadFile, ReportsAMissingFile) {
  TempDir dir;
  std::string error;
  int errorNumber = 0;
  EXPECT_FALSE(readFile(dir / "nope", &error, &errorNumber));
  EXPECT_EQ(errorNumber, ENOENT);
  EXPECT_NE(error.find((dir / "nope").string()), std::string::npos) << error;
}

// Opening a FIFO for reading normally blocks until a writer appears, so a reader without a guard
// would hang here instead of failing.
TEST(ReadFile, RefusesFoldersAndFifosWithoutBlocking) {
  TempDir dir;
  fs::create_directory(dir / "folder");
  std::string error;
  int errorNumber = 0;
  EXPECT_FALSE(readFile(dir / "folder", &error, &errorNumber));
  EXPECT_EQ(errorNumber, EISDIR);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(readFile(dir / "fifo", &error, &errorNumber));
  EXPECT_EQ(errorNumber, EINVAL);
}

TEST(ReadFile, RefusesFilesOverTheLimit) {
  TempDir dir;
  writeRaw(dir / "f", "0123456789");
  int errorNumber = 0;
  // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. The call also shows
  // that both error outputs may be null.
  EXPECT_TRUE(readFile(dir / "f", nullptr, nullptr, 10));
  EXPECT_FALSE(readFile(dir / "f", nullptr, &errorNumber, 9));
  EXPECT_EQ(errorNumber, EFBIG);
}

TEST(KeepAside, RenamesNextToItselfAndPreservesTheBytes) {
  TempDir dir;
  const std::string bytes("bad\0bytes\xfe", 10);
  writeRaw(dir / "prefs.json", bytes);
  std::string error;
  fs::path aside = keepAside(dir / "prefs.json", "corrupt", &error);
  ASSERT_FALSE(aside.empty()) << error;
  EXPECT_EQ(aside.parent_path(), dir.path());
  // The expected name is the old name, the reason, a stamp of eight and six digits, and a counter
  // that appears only when needed.
  EXPECT_TRUE(
      std::regex_match(aside.filename().string(), std::regex(R"(prefs\.json\.corrupt-\d{8}-\d{6}(-\d+)?)")))
      << aside;
  EXPECT_FALSE(fs::exists(dir / "prefs.json"));
  EXPECT_EQ(readRaw(aside), bytes);
}

TEST(KeepAside, GivesEachCallADistinctName) {
  TempDir dir;
  std::vector<fs::path> asides;
  // Calls this close together can share a second, so the stamp alone cannot tell them apart. Each
  // pass recreates "prefs", because the call before moved it away.
  for (int i = 0; i < 4; ++i) {
    writeRaw(dir / "prefs", "version " + std::to_string(i));
    asides.push_back(keepAside(dir / "prefs", "corrupt"));
    ASSERT_FALSE(asides.back().empty());
  }
  for (int i = 0; i < 4; ++i) {
    // Matching each version to its returned path shows that no later call overwrote an earlier
    // result.
    EXPECT_EQ(readRaw(asides[i]), "version " + std::to_string(i));
    for (int j = 0; j < i; ++j) EXPECT_NE(asides[i], asides[j]);
  }
  EXPECT_EQ(dir.entries().size(), 4u);
}

TEST(KeepAside, NeverOverwritesAnExistingFile) {
  TempDir dir;
  // Take the names this call is about to choose (this second and the next ones, with suffixes).
  std::vector<fs::path> taken;
  std::time_t now = std::time(nullptr);
  // Three seconds are covered because the clock may move on between this reading and the call.
  // With three names for each second, nine files are in place.
  for (int second = 0; second < 3; ++second) {
    std::time_t when = now + second;
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The first name has no suffix and the next two end in "-1" and "-2".
    for (int n = 0; n < 3; ++n) {
      // Appended, not `"x" + temporary`: GCC 12 at -O3 wrongly reports -Wrestrict on that.
      fs::path name = dir / (std::string("prefs.corrupt-") + stamp +
                             (n ? std::string("-").append(std::to_string(n)) : ""));
      // Each file contains its own name, so the loop at the end notices one that was overwritten
      // or swapped.
      writeRaw(name, "precious " + name.filename().string());
      taken.push_back(name);
    }
  }
  writeRaw(dir / "prefs", "bad");
  fs::path aside = keepAside(dir / "prefs", "corrupt");
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(readRaw(aside), "bad");
  for (const fs::path& name : taken) {
    EXPECT_NE(aside, name);
    EXPECT_EQ(readRaw(name), "precious " + name.filename().string());
  }
}

TEST(KeepAside, CleansTheReasonIntoAFileNameTag) {
  TempDir dir;
  writeRaw(dir / "prefs", "x");
  fs::path aside = keepAside(dir / "prefs", "bad/../x y");
  ASSERT_FALSE(aside.empty());
  // The slash, two dots and slash become four underscores and the space becomes one, so the reason
  // cannot add a path component. rfind with position 0 tests for a prefix, as the stamp that
  // follows varies.
  EXPECT_EQ(aside.filename().string().rfind("prefs.bad____x_y-", 0), 0u) << aside;
  writeRaw(dir / "prefs", "y");
  aside = keepAside(dir / "prefs", "");
  EXPECT_EQ(aside.filename().string().rfind("prefs.aside-", 0), 0u) << aside;
}

TEST(KeepAside, MovesAFolderToo) {
  TempDir dir;
  fs::create_directory(dir / "prefs");
  writeRaw(dir / "prefs" / "inside", "kept");
  fs::path aside = keepAside(dir / "prefs", "unreadable");
  ASSERT_FALSE(aside.empty());
  // The folder moves as a whole, so its contents are reachable under the new name.
  EXPECT_EQ(readRaw(aside / "inside"), "kept");
}

TEST(KeepAside, FailsOnAMissingFile) {
  TempDir dir;
  std::string error;
  EXPECT_TRUE(keepAside(dir / "nope", "corrupt", &error).empty());
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
}  // namespace engine
