#pragma once

// Where the game keeps its files (preferences, saves).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Looks up an environment variable: nullopt when it is not set. Tests pass their own table.
using Env = std::function<std::optional<std::string>(const std::string& name)>;

/// The real process environment (getenv).
Env processEnv();

/// The data folder, by the first rule that applies:
///  1. `cliDataDir` (from --data-dir) when given and non-empty, as given (a relative path is relative to
///     the current folder);
///  2. `$XDG_DATA_HOME/hardpoint` when XDG_DATA_HOME is set, non-empty and absolute;
///  3. `$HOME/.local/share/hardpoint` when HOME is set, non-empty and absolute;
///  4. `./hardpoint-data` in the current folder.
/// Rule 4, and an empty --data-dir (which is ignored), are reported with one message to stderr, also
/// stored in `*message` when given (left unchanged otherwise). The folder is not created: see ensureDir.
std::filesystem::path resolveDataDir(std::optional<std::string> cliDataDir, const Env& env,
                                     std::string* message = nullptr);

/// Creates `dir` and its missing parents. True when it exists as a folder afterwards; otherwise false
/// with `*error` set (e.g. a file is in the way, or a parent is not writable).
bool ensureDir(const std::filesystem::path& dir, std::string* error = nullptr);

/// A fresh, empty, private folder under the system's temporary folder, removed with all it holds when this
/// goes. A replay keeps its stores there, so it never touches the player's own.
class ScratchFolder {
 public:
  /// Empty path() (with the reason in `error`) when no folder could be made.
  explicit ScratchFolder(std::string_view purpose, std::string* error = nullptr);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
