/*
 * Picks the folder for the game's data, creates folders on demand and hands out temporary folders
 * that delete themselves. Choosing only builds a path from the command line value or the
 * environment and creates nothing, so the folder may not exist until ensureDir has run on it. The
 * environment is reached through a callable, which lets a caller put its own table in place of the
 * process's variables. Problems come back as text through optional pointers.
 */
#include "engine/persist/data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> usableAbsolute(const Env& env, const std::string& name) {
  // Calling an empty std::function would throw, so a missing lookup counts as no variables at all.
  if (!env) return std::nullopt;
  std::optional<std::string> value = env(name);
  // A relative value is treated like an unset one, since the folder it names would change with the
  // current folder.
  if (!value || value->empty() || !fs::path(*value).is_absolute()) return std::nullopt;
  return value;
}

void report(std::string* message, const std::string& text) {
  logWarning(text);
  if (message) *message = text;
}

}  // namespace

Env processEnv() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

fs::path resolveDataDir(std::optional<std::string> cliDataDir, const Env& env, std::string* message) {
  if (cliDataDir) {
    if (!cliDataDir->empty()) return fs::path(*cliDataDir);
    report(message, "--data-dir is empty; ignoring it and choosing the data folder as usual");
  }
  if (auto xdg = usableAbsolute(env, "XDG_DATA_HOME")) return fs::path(*xdg) / "hardpoint";
  if (auto home = usableAbsolute(env, "HOME")) return fs::path(*home) / ".local" / "share" / "hardpoint";
  fs::path fallback = fs::path(".") / "hardpoint-data";
  report(message, "neither XDG_DATA_HOME nor HOME is set to an absolute path; keeping game data in " +
                      fallback.string() +
                      " under the current folder (use --data-dir to choose another place)");
  return fallback;
}

bool ensureDir(const fs::path& dir, std::string* error) {
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  if (dir.empty()) return fail("cannot create a folder with an empty name");
  std::error_code ec;
  fs::file_status status = fs::status(dir, ec);
  // The status follows symbolic links, so a link to a folder is accepted as it is.
  if (fs::is_directory(status)) return true;
  if (fs::exists(status)) return fail("cannot use '" + dir.string() + "' as a folder: a file is in the way");
  fs::create_directories(dir, ec);
  if (ec) return fail("cannot create folder '" + dir.string() + "': " + ec.message());
  if (!fs::is_directory(dir, ec)) return fail("cannot create folder '" + dir.string() + "'");
  return true;
}

ScratchFolder::ScratchFolder(std::string_view purpose, std::string* error) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
  // that ends in them.
  std::string pattern = (base / ("hardpoint-" + std::string(purpose) + "-XXXXXX")).string();
  // mkdtemp makes the folder with a name no one else holds, readable by this user only.
  if (::mkdtemp(pattern.data()) == nullptr) {
    if (error) *error = "cannot make a scratch folder in '" + base.string() + "': " + std::strerror(errno);
    return;
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // An empty path means that construction failed and there is nothing to remove.
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace engine
