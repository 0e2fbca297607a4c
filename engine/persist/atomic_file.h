#pragma once

// Crash-safe file writes, careful reads, and keeping bad files aside (POSIX).
//
// writeFileAtomically() never leaves a half-written target: the new bytes go to a temporary file in the
// same folder, which is flushed to disk and then renamed over the target, and the folder itself is
// flushed so the rename survives a power loss. Whatever happens, the target holds either the complete
// old content or the complete new content.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Failure injection for tests of code that saves files. Production code passes nothing.
struct WriteFaults {
  /// Simulates the process dying after this many bytes of the new content reached the temporary file
  /// (clamped to the content size), before the flush and the rename: the partly written temporary file
  /// is left behind exactly as a real crash leaves it, the target is not touched, and the call returns
  /// false with an error saying so.
  std::optional<std::size_t> crashAfterBytes;
  /// Each makes that step fail as if the system reported an I/O error; the normal cleanup then runs
  /// (temporary file removed, target untouched).
  bool failWrite = false;
  bool failSync = false;
  bool failRename = false;
};

/// Replaces the content of `path` with `bytes`, atomically. The temporary file is
/// `<name>.tmp-<pid>-<n>` next to the target; an existing target's permission bits are kept.
/// On failure returns false, sets `*error` (when given) to a sentence naming the file and the cause,
/// removes the temporary file and leaves the old target untouched. (One exception, stated in the error:
/// if only the final flush of the folder fails, the new content is already in place.)
/// Leftover temporary files from crashed writes are ignored: they never collide with a new write.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr, const WriteFaults* faults = nullptr);

/// Reads a whole regular file. On failure returns nullopt, sets `*error` to a sentence, and
/// `*errorNumber` to the errno value of the cause: ENOENT when the file does not exist, EISDIR for a
/// folder, EINVAL for another non-regular file (a FIFO is never blocked on), EFBIG when the file holds
/// more than `maxBytes` bytes.
std::optional<std::string> readFile(const std::filesystem::path& path, std::string* error = nullptr,
                                    int* errorNumber = nullptr,
                                    std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

/// Moves an unreadable or corrupt file (or folder) out of the way by renaming it next to itself to
/// `<name>.<reason>-YYYYMMDD-HHMMSS` (local time), adding `-1`, `-2`, ... when that name is taken.
/// `reason` is a short tag such as "corrupt" (characters other than letters, digits, '_' and '-' become
/// '_'; empty becomes "aside"). Never deletes anything and never replaces an existing file.
/// Returns the new path, or an empty path (with `*error` set) on failure, in which case `bad` is
/// unchanged.
std::filesystem::path keepAside(const std::filesystem::path& bad, std::string_view reason,
                                std::string* error = nullptr);

}  // namespace engine
