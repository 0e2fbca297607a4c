#include "engine/persist/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <system_error>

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

}  // namespace

bool writeFileAtomically(const fs::path& path, std::string_view bytes, std::string* error,
                         const WriteFaults* faults) {
  if (path.empty() || !path.has_filename()) {
    setError(error, "cannot save to " + quoted(path) + ": it does not name a file");
    return false;
  }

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
  int err = (faults && faults->failWrite) ? EIO : writeAll(fd, bytes.data(), toWrite);
  if (err != 0) return fail("writing " + quoted(temp) + " failed", err);

  if (crash) {
    // What a crash leaves behind: a partial, unflushed temporary file and an untouched target.
    ::close(fd);
    setError(error, "simulated crash while saving " + quoted(path) + " after " + std::to_string(toWrite) +
                        " bytes; " + quoted(temp) + " is left behind and the previous file is unchanged");
    return false;
  }

  if (faults && faults->failSync) {
    err = EIO;
  } else if (::fsync(fd) != 0) {
    err = errno;
  }
  if (err != 0) return fail("flushing " + quoted(temp) + " to disk failed", err);

  int closeResult = ::close(fd);
  fd = -1;
  if (closeResult != 0) return fail("closing " + quoted(temp) + " failed", errno);

  if (faults && faults->failRename) {
    err = EIO;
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
