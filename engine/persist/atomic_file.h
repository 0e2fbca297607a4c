#pragma once

// Crash-safe file writes, careful reads, and keeping bad files aside (POSIX).
//
// writeFileAtomically() never leaves a half-written target: the new bytes go to a temporary file in the
// same folder, which is flushed to disk and then renamed over the target, and the folder itself is
// flushed so the rename survives a power loss. Whatever happens, the target holds either the complete
// old content or the complete new content.
//
// Only a regular file is ever replaced. A symbolic link is followed and its final target replaced (the link
// stays); a folder, a device, a FIFO or a socket at the path is refused before anything is written.

#include <cerrno>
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
  /// What the failing step reports: EIO by default, ENOSPC for a full disk.
  int errorNumber = EIO;
};

/// Replaces the content of `path` with `bytes`, atomically. The temporary file is
/// `<name>.tmp-<pid>-<n>` next to the target (next to the link's final target for a symbolic link); an
/// existing target's permission bits are kept. A path that is (or links to) anything but a regular file or
/// nothing is refused with an error naming what is there.
/// On failure returns false, sets `*error` (when given) to a sentence naming the file and the cause,
/// removes the temporary file and leaves the old target untouched. (One exception, stated in the error:
/// if only the final flush of the folder fails, the new content is already in place.)
/// Leftover temporary files from crashed writes are ignored: they never collide with a new write.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr, const WriteFaults* faults = nullptr);

/// writeFileAtomically for a file the player named (a report, a recording, a screenshot): missing folders
/// on the way are created first.
bool writeNamedFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                    const WriteFaults* faults = nullptr);

/// Removes `<name>.tmp-<pid>-<n>` files that writeFileAtomically left next to `file` when a process died
/// while saving: only those of processes no longer running, and only regular files. Returns how many went.
int removeStaleTemporaryFiles(const std::filesystem::path& file);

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
