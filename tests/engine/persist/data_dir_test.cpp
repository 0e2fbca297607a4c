/*
 * Checks how the data folder is chosen and created. resolveDataDir tries the command line value,
 * then XDG_DATA_HOME, then HOME, and finally a folder under the working directory, with a message
 * when the user should know about the outcome. It sees variables only through an Env lookup, so
 * envOf can feed it a fixed map and the process environment stays untouched. ensureDir is tested
 * on real folders in a TempDir.
 */
#include "engine/persist/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "tests/engine/persist/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The returned lookup owns its map, so it outlives the argument. A missing name gives nullopt
// while a variable that is set but empty gives a string, which keeps the two cases apart.
Env envOf(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(ResolveDataDir, FollowsTheRules) {
  struct Case {
    const char* name;
    std::optional<std::string> cli;
    std::map<std::string, std::string> env;
    fs::path expected;
    // True where a given option is ignored or the last fallback is used. Skipping a relative
    // XDG_DATA_HOME in favour of HOME stays silent.
    bool message;
  };
  const std::map<std::string, std::string> both = {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}};
  const Case cases[] = {
      {"--data-dir wins over everything", "/games/hp", both, "/games/hp", false},
      {"relative --data-dir is kept as given", "saves", both, "saves", false},
      {"empty --data-dir is ignored", "", both, "/xdg/hardpoint", true},
      {"XDG_DATA_HOME", std::nullopt, both, "/xdg/hardpoint", false},
      {"XDG_DATA_HOME with a trailing slash",
       std::nullopt,
       {{"XDG_DATA_HOME", "/xdg/"}},
       "/xdg/hardpoint",
       false},
      {"empty XDG_DATA_HOME falls to HOME",
       std::nullopt,
       {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
       "/home/ann/.local/share/hardpoint",
       false},
      {"relative XDG_DATA_HOME falls to HOME",
       std::nullopt,
       {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/ann"}},
       "/home/ann/.local/share/hardpoint",
       false},
      {"HOME only", std::nullopt, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/hardpoint", false},
      {"HOME with a trailing slash",
       std::nullopt,
       {{"HOME", "/home/ann/"}},
       "/home/ann/.local/share/hardpoint",
       false},
      {"relative HOME falls back", std::nullopt, {{"HOME", "ann"}}, "./hardpoint-data", true},
      {"empty HOME falls back", std::nullopt, {{"HOME", ""}}, "./hardpoint-data", true},
      {"nothing set falls back", std::nullopt, {}, "./hardpoint-data", true},
      {"empty --data-dir and nothing set", "", {}, "./hardpoint-data", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    EXPECT_EQ(resolveDataDir(c.cli, envOf(c.env), &message), c.expected);
    EXPECT_EQ(!message.empty(), c.message) << message;
  }
}

TEST(ResolveDataDir, AnEmptyLookupMeansNoVariables) {
  std::string message;
  // A default-constructed Env has nothing to call, so it must lead to the same fallback as an
  // environment without variables.
  EXPECT_EQ(resolveDataDir(std::nullopt, Env(), &message), fs::path("./hardpoint-data"));
  EXPECT_NE(message.find("hardpoint-data"), std::string::npos) << message;
}

TEST(ProcessEnv, ReadsTheRealEnvironment) {
  Env env = processEnv();
  const char* path = std::getenv("PATH");
  // PATH may be unset where the tests run, so it is compared only if present.
  if (path) {
    EXPECT_EQ(env("PATH"), std::optional<std::string>(path));
  }
  EXPECT_EQ(env("HARDPOINT_SURELY_UNSET_VARIABLE_4711"), std::nullopt);
}

TEST(EnsureDir, CreatesMissingParentsAndAcceptsAnExistingFolder) {
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(ensureDir(dir / "a" / "b" / "hardpoint", &error)) << error;
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "hardpoint"));
  // Repeating the call must succeed, so callers need not check for the folder first.
  EXPECT_TRUE(ensureDir(dir / "a" / "b" / "hardpoint", &error)) << error;
}

TEST(EnsureDir, FailsWhenAFileIsInTheWay) {
  test::TempDir dir;
  test::writeRaw(dir / "file", "x");
  std::string error;
  EXPECT_FALSE(ensureDir(dir / "file", &error));
  EXPECT_NE(error.find("file is in the way"), std::string::npos) << error;
  // Here the file blocks a parent, not the last component, and the error must still name the full
  // path that was asked for.
  EXPECT_FALSE(ensureDir(dir / "file" / "sub", &error));
  EXPECT_NE(error.find((dir / "file" / "sub").string()), std::string::npos) << error;
  EXPECT_FALSE(ensureDir("", &error));
  EXPECT_EQ(test::readRaw(dir / "file"), "x");
}

}  // namespace
}  // namespace engine
