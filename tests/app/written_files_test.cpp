// Every file the program writes because the player named it (a report, a recording, a screenshot), put
// where something hostile already sits.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/program.h"
#include "app/sdl_handles.h"
#include "engine/persist/atomic_file.h"
#include "engine/runtime/input_recording.h"
#include "sdl_test_env.h"

using namespace app;
using namespace app::testing;
namespace fs = std::filesystem;

namespace {

// What one run leaves behind for the checks: the exit code and the text it wrote to standard
// error.
struct ProgramResult {
  int exitCode = 0;
  std::string err;
};

// Runs the whole program inside the test process. Both output streams are captured around the
// call; standard output is thrown away and standard error is kept for the messages a failed write
// must give. A null `faults` asks for no simulated write failure.
ProgramResult runWith(std::vector<std::string> args, const engine::WriteFaults* faults = nullptr) {
  useDummyDrivers();
  args.insert(args.begin(), "hardpoint");
  std::vector<const char*> argv;
  // These pointers point into the strings of `args`, so `args` must not change from here until the
  // run has ended.
  for (const std::string& a : args) argv.push_back(a.c_str());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  ProgramResult run;
  run.exitCode = runProgram(static_cast<int>(argv.size()), argv.data(), faults);
  ::testing::internal::GetCapturedStdout();
  run.err = ::testing::internal::GetCapturedStderr();
  return run;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// check on its contents rather than as an exception.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before the program under test looks at it.
  std::ofstream(file, std::ios::binary) << bytes;
}

// The three kinds of file, each with what a good one of its kind holds.
struct Kind {
  const char* option;
  const char* name;
  bool (*good)(const fs::path&);
};
// The test collects its targets in this order and pairs the two by index.
const Kind kKinds[] = {
    {"--report", "report.json",
     [](const fs::path& f) {
       // With exceptions turned off, broken JSON gives a discarded value, for which `contains` is
       // false.
       return nlohmann::json::parse(readBytes(f), nullptr, false).contains("stateHash");
     }},
    {"--record", "input.json", [](const fs::path& f) { return engine::loadRecording(f).has_value(); }},
    {"--screenshot", "shot.png",
     [](const fs::path& f) {
       SurfaceHandle picture(IMG_Load(f.c_str()));
       // The size has to match the `--size` argument the test passes.
       return picture && picture->w == 320 && picture->h == 180;
     }},
};

// Uses `lstat`, so a link is reported as a link and not as what it points to. Returns 0 when
// nothing is there.
mode_t kindOf(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

}  // namespace

TEST(WrittenFiles, OnlyRegularFilesAreReplacedAndEveryFailureFailsTheRun) {
  // `Written` wants a good regular file at the target, `WrittenThroughLink` a link left in place
  // with a good file behind it, and `Kept` an untouched target and exit code 1.
  enum class Expect { Written, WrittenThroughLink, Kept };
  struct Case {
    const char* name;
    // Makes what sits at `target` before the run (`side` is a free name beside it); false when this user
    // cannot make that.
    bool (*prepare)(const fs::path& side, const fs::path& target);
    Expect expect;
    const char* said;  // in the error output when the run fails
    bool fullDisk = false;
  };
  const Case cases[] = {
      {"a regular file",
       [](const fs::path&, const fs::path& t) {
         writeBytes(t, "old");
         return true;
       },
       Expect::Written, ""},
      {"a link to a regular file",
       [](const fs::path& side, const fs::path& t) {
         writeBytes(side, "old");
         // The link holds a bare file name, which resolves against the link's own folder; the
         // check below joins it to the target's parent for the same reason.
         fs::create_symlink(side.filename(), t);
         return true;
       },
       Expect::WrittenThroughLink, ""},
      {"a device",
       [](const fs::path&, const fs::path& t) {
         // Making a device node takes privileges an ordinary user lacks; the false result then
         // skips the case.
         return ::mknod(t.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;  // a null device of our own
       },
       Expect::Kept, "is a device"},
      {"a link to /dev/null",
       [](const fs::path&, const fs::path& t) {
         fs::create_symlink("/dev/null", t);
         return true;
       },
       Expect::Kept, "is a device"},
      {"a FIFO", [](const fs::path&, const fs::path& t) { return ::mkfifo(t.c_str(), 0600) == 0; },
       Expect::Kept, "is a FIFO"},
      {"a folder", [](const fs::path&, const fs::path& t) { return fs::create_directory(t); }, Expect::Kept,
       "is a folder"},
      {"a missing folder", [](const fs::path&, const fs::path&) { return true; }, Expect::Written, ""},
      {"a full disk",
       [](const fs::path&, const fs::path& t) {
         writeBytes(t, "old");
         return true;
       },
       Expect::Kept, "No space left on device", true},
  };
  TempFolder root;
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = root / std::to_string(row++);
    fs::create_directories(folder);
    // The case is picked out by its name, so renaming it in the table means changing this string
    // too.
    bool missingFolder = std::string(c.name) == "a missing folder";
    std::vector<std::string> args{
        "--headless", "--frames", "3", "--size", "320x180", "--data-dir", (folder / "data").string()};
    std::vector<fs::path> targets;
    bool prepared = true;
    for (const Kind& kind : kKinds) {
      // For a missing folder each kind gets its own parent, such as new/--report/report.json, so
      // no write can rely on a folder another one created.
      fs::path target = missingFolder ? folder / "new" / kind.option / kind.name : folder / kind.name;
      prepared = prepared && c.prepare(folder / ("real-" + std::string(kind.name)), target);
      args.insert(args.end(), {kind.option, target.string()});
      targets.push_back(target);
    }
    if (!prepared) {
      std::printf("skipping \"%s\": this user cannot make one\n", c.name);
      continue;
    }
    // Taken after preparation and before the run, so that `Kept` compares with what really was
    // there.
    std::vector<mode_t> before;
    for (const fs::path& target : targets) before.push_back(kindOf(target));
    engine::WriteFaults full;
    full.failWrite = true;
    // The expected text "No space left on device" is the system's message for this error number.
    full.errorNumber = ENOSPC;
    ProgramResult run = runWith(args, c.fullDisk ? &full : nullptr);

    EXPECT_EQ(run.exitCode, c.expect == Expect::Kept ? 1 : 0) << run.err;
    for (size_t i = 0; i < targets.size(); ++i) {
      const Kind& kind = kKinds[i];
      const fs::path& target = targets[i];
      SCOPED_TRACE(kind.option);
      switch (c.expect) {
        case Expect::Written:
          EXPECT_EQ(kindOf(target), S_IFREG);
          EXPECT_TRUE(kind.good(target));
          break;
        case Expect::WrittenThroughLink:
          EXPECT_EQ(kindOf(target), S_IFLNK) << "the link stays a link";
          EXPECT_TRUE(kind.good(target.parent_path() / fs::read_symlink(target)));
          break;
        case Expect::Kept:
          EXPECT_EQ(kindOf(target), before[i]) << "what was there is still there";
          // Only the full disk case gets here with a regular file: the failed write must leave the
          // old contents whole.
          if (before[i] == S_IFREG) {
            EXPECT_EQ(readBytes(target), "old");
          }
          if (before[i] == S_IFDIR) {
            EXPECT_TRUE(fs::is_empty(target));
          }
          // This holds for all three targets after a single run, so the first failed write must
          // not stop the others from being tried and reported.
          EXPECT_NE(run.err.find(target.string()), std::string::npos) << run.err;
          EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
          break;
      }
    }
    // The walk also covers the data folder and the successful cases: neither success nor failure
    // may leave a temporary file behind.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}
