#include "engine/persist/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/persist/data_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Strings here are built by appending: GCC 12 at -O3 wrongly reports -Wrestrict on a short literal put in
// front of a temporary string (`"'" + path.string()`), a known false positive of that release.
std::string quoted(const fs::path& path) {
  std::string text = "'";
  text += path.string();
  text += "'";
  return text;
}

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

fs::path folderOf(const fs::path& path) {
  fs::path dir = path.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// Writes everything, retrying on EINTR and short writes. Returns 0 or an errno value.
int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Flushes a folder's entries (a rename inside it) to disk. Returns 0 or an errno value. Filesystems that
// cannot sync a folder (EINVAL) count as success: there is nothing more to do on them.
int syncFolder(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = 0;
  if (::fsync(fd) != 0 && errno != EINVAL) err = errno;
  ::close(fd);
  return err;
}

std::atomic<unsigned long> g_tempCounter{0};

// rename() that fails with EEXIST instead of replacing an existing `to`.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
  // A hard link never replaces an existing name; then drop the old name.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) != 0) {
      int err = errno;
      ::unlink(to.c_str());  // only the extra name we just made; the data stays under `from`
      return err;
    }
    return 0;
  }
  if (errno == EEXIST || errno == ENOENT) return errno;
  // Folders and filesystems without hard links: check, then rename (a tiny window remains).
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  return 0;
}

std::string sanitizeTag(std::string_view reason) {
  std::string tag;
  for (char c : reason.substr(0, 32)) {
    bool keep =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    tag += keep ? c : '_';
  }
  return tag.empty() ? "aside" : tag;
}

// What a path finally names once symbolic links are followed, or why it cannot be written.
struct WriteTarget {
  fs::path path;
  std::string refusal;
};

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Follows links the way open() would, so that the bytes land where the player's link points and the link
// itself stays. Renaming over a device or a FIFO would replace it with a plain file: those are refused.
WriteTarget resolveWriteTarget(const fs::path& path) {
  constexpr int kMaxLinks = 40;  // as the kernel allows
  fs::path current = path;
  for (int links = 0;; ++links) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return {current, {}};  // a new file (possibly where a dangling link points)
      return {current, "cannot inspect " + quoted(current) + ": " + errnoText(errno)};
    }
    if (S_ISREG(st.st_mode)) return {current, {}};
    if (!S_ISLNK(st.st_mode)) {
      std::string where = current == path ? "it" : quoted(current) + ", where it links to,";
      return {current, where + " is " + kindOf(st.st_mode) + ", and only a regular file is replaced"};
    }
    if (links == kMaxLinks) return {current, "it is a loop of symbolic links"};
    std::error_code ec;
    fs::path next = fs::read_symlink(current, ec);
    if (ec) return {current, "cannot read the link " + quoted(current) + ": " + ec.message()};
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
}

bool processRuns(long pid) {
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

bool writeFileAtomically(const fs::path& named, std::string_view bytes, std::string* error,
                         const WriteFaults* faults) {
  if (named.empty() || !named.has_filename()) {
    setError(error, "cannot save to " + quoted(named) + ": it does not name a file");
    return false;
  }
  WriteTarget target = resolveWriteTarget(named);
  if (!target.refusal.empty()) {
    setError(error, "cannot save " + quoted(named) + ": " + target.refusal + "; nothing was written");
    return false;
  }
  const fs::path& path = target.path;

  // A unique temporary file next to the target. O_EXCL never reuses a leftover from a crashed write.
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    temp = path;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) break;
  }
  if (fd < 0) {
    int err = errno;
    setError(error, "cannot save " + quoted(path) + ": cannot create a temporary file in " +
                        quoted(folderOf(path)) + ": " + errnoText(err));
    return false;
  }

  struct stat old;
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
      // Not fatal: the file is saved with default permissions.
    }
  }

  auto fail = [&](std::string what, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    setError(error, "cannot save " + quoted(path) + ": " + what + ": " + errnoText(err) +
                        " (the previous file is unchanged)");
    return false;
  };

  const bool crash = faults && faults->crashAfterBytes.has_value();
  const std::size_t toWrite = crash ? std::min(*faults->crashAfterBytes, bytes.size()) : bytes.size();
  int err = (faults && faults->failWrite) ? faults->errorNumber : writeAll(fd, bytes.data(), toWrite);
  if (err != 0) return fail("writing " + quoted(temp) + " failed", err);

  if (crash) {
    // What a crash leaves behind: a partial, unflushed temporary file and an untouched target.
    ::close(fd);
    setError(error, "simulated crash while saving " + quoted(path) + " after " + std::to_string(toWrite) +
                        " bytes; " + quoted(temp) + " is left behind and the previous file is unchanged");
    return false;
  }

  if (faults && faults->failSync) {
    err = faults->errorNumber;
  } else if (::fsync(fd) != 0) {
    err = errno;
  }
  if (err != 0) return fail("flushing " + quoted(temp) + " to disk failed", err);

  int closeResult = ::close(fd);
  fd = -1;
  if (closeResult != 0) return fail("closing " + quoted(temp) + " failed", errno);

  if (faults && faults->failRename) {
    err = faults->errorNumber;
  } else if (::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
  }
  if (err != 0) return fail("renaming " + quoted(temp) + " over it failed", err);

  err = syncFolder(folderOf(path));
  if (err != 0) {
    setError(error, "saved " + quoted(path) + ", but flushing its folder to disk failed: " + errnoText(err) +
                        " (the new content may not survive a power loss)");
    return false;
  }
  return true;
}

bool writeNamedFile(const fs::path& path, std::string_view bytes, std::string* error,
                    const WriteFaults* faults) {
  std::string folderError;
  if (path.has_parent_path() && !ensureDir(path.parent_path(), &folderError)) {
    setError(error, "cannot save " + quoted(path) + ": " + folderError);
    return false;
  }
  return writeFileAtomically(path, bytes, error, faults);
}

int removeStaleTemporaryFiles(const fs::path& file) {
  if (!file.has_filename()) return 0;
  const std::string prefix = file.filename().string() + ".tmp-";
  std::error_code ec;
  int removed = 0;
  for (auto it = fs::directory_iterator(folderOf(file), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // <pid>-<n>: the writer's process id, then its counter.
    std::string_view rest = std::string_view(name).substr(prefix.size());
    std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) continue;
    bool digits = true;
    for (char c : rest) digits = digits && ((c >= '0' && c <= '9') || c == '-');
    if (!digits || rest.find('-', dash + 1) != std::string_view::npos || dash > 9) continue;
    long pid = std::stol(std::string(rest.substr(0, dash)));
    // A running writer (another copy of the game) may be about to rename its file; this process has none
    // in flight, so a file with its own id is from an earlier process that had the same id.
    if (pid != ::getpid() && processRuns(pid)) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

std::optional<std::string> readFile(const fs::path& path, std::string* error, int* errorNumber,
                                    std::size_t maxBytes) {
  auto fail = [&](int err, std::string text) -> std::optional<std::string> {
    setError(error, std::move(text));
    if (errorNumber) *errorNumber = err;
    return std::nullopt;
  };

  // O_NONBLOCK so that opening a FIFO cannot hang; it has no effect on regular files.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT) return fail(err, quoted(path) + " does not exist");
    return fail(err, "cannot open " + quoted(path) + ": " + errnoText(err));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    return fail(err, "cannot inspect " + quoted(path) + ": " + errnoText(err));
  }
  if (S_ISDIR(st.st_mode)) return fail(EISDIR, quoted(path) + " is a folder, not a file");
  if (!S_ISREG(st.st_mode)) return fail(EINVAL, quoted(path) + " is not a regular file");
  auto tooLarge = [&] {
    return fail(EFBIG, quoted(path) + " is larger than " + std::to_string(maxBytes) + " bytes");
  };
  if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();

  std::string content;
  if (st.st_size > 0) content.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      return fail(err, "cannot read " + quoted(path) + ": " + errnoText(err));
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > maxBytes - content.size()) return tooLarge();
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

fs::path keepAside(const fs::path& bad, std::string_view reason, std::string* error) {
  if (bad.empty() || !bad.has_filename()) {
    setError(error, "cannot keep " + quoted(bad) + " aside: it does not name a file");
    return {};
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  char stamp[32] = "00000000-000000";
  if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  fs::path base = bad;
  base += ".";
  base += sanitizeTag(reason);
  base += "-";
  base += stamp;
  int err = EEXIST;
  for (int n = 0; n < 10000 && err == EEXIST; ++n) {
    fs::path candidate = base;
    if (n > 0) {
      candidate += "-";
      candidate += std::to_string(n);
    }
    err = renameNoReplace(bad, candidate);
    if (err == 0) {
      syncFolder(folderOf(bad));  // best effort: the rename is done either way
      return candidate;
    }
  }
  setError(error, "cannot keep " + quoted(bad) + " aside: " + errnoText(err));
  return {};
}

}  // namespace engine
