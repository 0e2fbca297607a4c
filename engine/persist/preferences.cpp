#include "engine/persist/preferences.h"

#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "hardpoint-preferences 1";
constexpr std::string_view kHeaderPrefix = "hardpoint-preferences ";
constexpr std::string_view kEndLine = "end";
// Far more than any real preferences file; a bigger file is junk, not worth reading into memory.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

constexpr char kHex[] = "0123456789ABCDEF";

std::string escapeKey(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '=') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte > 0x7E) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string hexByte(unsigned char byte) { return std::string("0x") + kHex[byte >> 4] + kHex[byte & 0xF]; }

// Parses one `key=value` line. Returns an empty string on success, else the problem.
std::string parseEntry(std::string_view line, std::string* key, std::int32_t* value) {
  key->clear();
  std::size_t i = 0;
  for (; i < line.size() && line[i] != '='; ++i) {
    if (line[i] != '\\') {
      *key += line[i];
      continue;
    }
    if (i + 1 >= line.size()) return "a '\\' ends the line";
    char next = line[++i];
    if (next == '\\' || next == '=') {
      *key += next;
    } else if (next == 'x') {
      int hi = i + 1 < line.size() ? hexValue(line[i + 1]) : -1;
      int lo = i + 2 < line.size() ? hexValue(line[i + 2]) : -1;
      if (hi < 0 || lo < 0) return "'\\x' must be followed by two hex digits";
      *key += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      return std::string("unknown escape '\\") + next + "'";
    }
  }
  if (i >= line.size()) return "expected key=value";
  std::string_view number = line.substr(i + 1);
  std::size_t digitsFrom = (!number.empty() && number[0] == '-') ? 1 : 0;
  bool wellFormed = number.size() > digitsFrom;
  for (std::size_t j = digitsFrom; j < number.size(); ++j)
    wellFormed = wellFormed && number[j] >= '0' && number[j] <= '9';
  if (!wellFormed) return "value '" + std::string(number) + "' is not a whole number";
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), *value);
  if (ec == std::errc::result_out_of_range) {
    return "value " + std::string(number) + " is outside the 32-bit range";
  }
  if (ec != std::errc() || end != number.data() + number.size()) {
    return "value '" + std::string(number) + "' is not a whole number";
  }
  return {};
}

}  // namespace

std::string encodePreferences(const PreferenceValues& values) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, value] : values) {
    out += escapeKey(key);
    out += '=';
    out += std::to_string(value);
    out += '\n';
  }
  out += kEndLine;
  out += '\n';
  return out;
}

bool decodePreferences(std::string_view text, PreferenceValues* values, std::string* error) {
  auto fail = [&](std::size_t lineNumber, std::string problem) {
    if (error) *error = lineNumber ? "line " + std::to_string(lineNumber) + ": " + problem : problem;
    return false;
  };
  if (text.empty()) return fail(0, "the file is empty");

  PreferenceValues parsed;
  std::size_t pos = 0;
  std::size_t lineNumber = 0;
  bool ended = false;
  while (pos < text.size()) {
    ++lineNumber;
    std::size_t newline = text.find('\n', pos);
    if (newline == std::string_view::npos)
      return fail(lineNumber, "the file is cut off: the line has no line end");
    std::string_view line = text.substr(pos, newline - pos);
    pos = newline + 1;

    if (ended) return fail(lineNumber, "unexpected data after the 'end' line");
    for (char c : line) {
      unsigned char byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte > 0x7E) return fail(lineNumber, "unexpected byte " + hexByte(byte));
    }
    if (lineNumber == 1) {
      if (line == kHeader) continue;
      if (line.substr(0, kHeaderPrefix.size()) == kHeaderPrefix) {
        return fail(1, "unsupported format version '" + std::string(line.substr(kHeaderPrefix.size())) + "'");
      }
      return fail(1,
                  "not a Hardpoint preferences file (the first line is not '" + std::string(kHeader) + "')");
    }
    if (line == kEndLine) {
      ended = true;
      continue;
    }
    std::string key;
    std::int32_t value = 0;
    std::string problem = parseEntry(line, &key, &value);
    if (!problem.empty()) return fail(lineNumber, problem);
    if (parsed.count(key)) return fail(lineNumber, "key '" + escapeKey(key) + "' appears twice");
    parsed.emplace(std::move(key), value);
  }
  if (!ended) return fail(0, "the file is cut off: it has no 'end' line");
  *values = std::move(parsed);
  return true;
}

// Writes handed-over file contents off the game's thread. Every write of the file, the background one
// and flush()'s, holds `fileLock`, and takes its contents while holding it, so an older version can never
// land after a newer one.
struct Preferences::Writer {
  using Clock = std::chrono::steady_clock;

  Writer(fs::path target, std::chrono::milliseconds wait) : path(std::move(target)), delay(wait) {
    thread = std::thread([this] { run(); });
  }
  ~Writer() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    thread.join();
  }

  void submit(std::string text, uint64_t textVersion, std::optional<WriteFaults> writeFaults) {
    {
      std::lock_guard lock(mutex);
      if (!pending) due = Clock::now() + delay;
      pending = std::move(text);
      pendingVersion = textVersion;
      faults = writeFaults;
    }
    wake.notify_all();
  }

  /// What is waiting is written without waiting out the rest of the delay.
  void hurry() {
    {
      std::lock_guard lock(mutex);
      if (!pending) return;
      due = Clock::now();
    }
    wake.notify_all();
  }

  /// Drops what is waiting: the caller writes newer contents itself (holding fileLock).
  void cancelPending() {
    std::lock_guard lock(mutex);
    pending.reset();
  }

  struct Outcome {
    uint64_t version = 0;
    bool ok = true;
    std::string error;
  };
  std::vector<Outcome> takeOutcomes() {
    std::lock_guard lock(mutex);
    return std::exchange(outcomes, {});
  }

  void run() {
    std::unique_lock lock(mutex);
    while (true) {
      if (!pending) {
        if (stopping) return;
        wake.wait(lock);
        continue;
      }
      if (!stopping && Clock::now() < due) {
        wake.wait_until(lock, due);
        continue;
      }
      lock.unlock();
      std::lock_guard file(fileLock);
      lock.lock();
      if (!pending) continue;  // flush() wrote it meanwhile
      std::string text = std::move(*pending);
      pending.reset();
      Outcome outcome;
      outcome.version = pendingVersion;
      std::optional<WriteFaults> writeFaults = faults;
      lock.unlock();
      outcome.ok = writeFileAtomically(path, text, &outcome.error, writeFaults ? &*writeFaults : nullptr);
      lock.lock();
      outcomes.push_back(std::move(outcome));
    }
  }

  const fs::path path;
  const std::chrono::milliseconds delay;
  std::mutex fileLock;
  std::mutex mutex;  // taken after fileLock when both are held
  std::condition_variable wake;
  std::optional<std::string> pending;
  uint64_t pendingVersion = 0;
  std::optional<WriteFaults> faults;
  Clock::time_point due{};
  std::vector<Outcome> outcomes;
  bool stopping = false;
  std::thread thread;
};

Preferences::Preferences() : loaded_(true) {}

Preferences::Preferences(fs::path file) : file_(std::move(file)) {}

Preferences::~Preferences() {
  if (writer_) flush();
}

void Preferences::writeInBackground(std::chrono::milliseconds delay) {
  if (!file_ || writer_) return;
  writer_ = std::make_unique<Writer>(*file_, delay);
}

void Preferences::report(std::string message, bool error) {
  if (error) {
    logError(message);
  } else {
    logWarning(message);
  }
  lastMessage_ = std::move(message);
}

Preferences::LoadResult Preferences::load() {
  // What is read now replaces what was waiting to be written; a write under way finishes first, so that
  // clearing stale temporary files never pulls one from under it.
  std::unique_lock<std::mutex> writing;
  if (writer_) {
    writing = std::unique_lock(writer_->fileLock);
    writer_->cancelPending();
    writer_->takeOutcomes();
  }
  loaded_ = true;
  values_.clear();
  dirty_ = false;
  saveFailing_ = false;
  savingOff_ = false;
  if (!file_) return LoadResult::kInMemory;
  const fs::path& path = *file_;
  // Saves that were killed half-way leave their temporary files; nothing else ever clears them.
  if (int stale = removeStaleTemporaryFiles(path); stale > 0)
    logInfo("removed " + std::to_string(stale) + " temporary file(s) left by an interrupted save of '" +
            path.string() + "'");

  std::string readError;
  int errorNumber = 0;
  std::optional<std::string> bytes = readFile(path, &readError, &errorNumber, kMaxFileBytes);
  std::string problem;
  if (!bytes) {
    if (errorNumber == ENOENT) return LoadResult::kMissing;
    if (errorNumber == EMFILE || errorNumber == ENFILE || errorNumber == ENOMEM || errorNumber == EAGAIN ||
        errorNumber == EINTR) {
      // Probably fine on disk, just not readable right now: do not move it, and never overwrite it.
      savingOff_ = true;
      report(readError + "; starting from default preferences, and changes will not be saved this run", true);
      return LoadResult::kNotSaving;
    }
    problem = readError;
  } else {
    PreferenceValues parsed;
    std::string parseError;
    if (decodePreferences(*bytes, &parsed, &parseError)) {
      values_ = std::move(parsed);
      return LoadResult::kLoaded;
    }
    // A named string, not `"'" + path.string()`: GCC 12 at -O3 wrongly reports -Wrestrict on a literal put
    // in front of a temporary string.
    std::string name = path.string();
    problem = "'" + name + "' is damaged (" + parseError + ")";
  }

  std::string asideError;
  fs::path aside = keepAside(path, "corrupt", &asideError);
  if (aside.empty()) {
    savingOff_ = true;
    report("cannot read preferences: " + problem + ", and " + asideError +
               "; starting from default preferences, and changes will not be saved this run",
           true);
    return LoadResult::kNotSaving;
  }
  report("cannot read preferences: " + problem + "; it was kept as '" + aside.string() +
             "' and the game starts from default preferences",
         false);
  return LoadResult::kKeptAside;
}

void Preferences::ensureLoaded() {
  if (!loaded_) load();
}

std::int32_t Preferences::getInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> Preferences::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

void Preferences::setInt(std::string_view key, std::int32_t value) {
  ensureLoaded();
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == value && !dirty_) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  dirty_ = true;
  commit();
}

void Preferences::deleteKey(std::string_view key) {
  ensureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) {
    if (!dirty_) return;
  } else {
    values_.erase(it);
  }
  dirty_ = true;
  commit();
}

void Preferences::deleteAll() {
  ensureLoaded();
  if (values_.empty() && !dirty_) return;
  values_.clear();
  dirty_ = true;
  commit();
}

bool Preferences::flush() {
  ensureLoaded();
  collectBackground();
  if (!dirty_ || !file_) return true;
  if (savingOff_) return false;
  if (!writer_) {
    commit();
    return !dirty_;
  }
  std::lock_guard file(writer_->fileLock);
  writer_->cancelPending();
  collectBackground();  // a write that finished while this waited for the file
  std::string error;
  bool ok = writeFileAtomically(*file_, encodePreferences(values_), &error, faults_ ? &*faults_ : nullptr);
  noteWrite(ok, error);
  return ok;
}

void Preferences::saveSoon() {
  if (writer_) writer_->hurry();
}

void Preferences::collectBackground() {
  if (!writer_) return;
  for (const Writer::Outcome& outcome : writer_->takeOutcomes()) {
    if (!outcome.ok) {
      noteWrite(false, outcome.error);
    } else if (outcome.version == version_) {
      noteWrite(true, {});  // the newest contents are on disk
    }
  }
}

void Preferences::commit() {
  if (!file_) {
    dirty_ = false;  // nothing to keep in step with
    return;
  }
  if (savingOff_) return;
  if (writer_) {
    collectBackground();
    // Clean again only once a write of this version (or a later one) has succeeded. The finished write of
    // the version before, collected just now, marked memory clean although it already holds this change.
    dirty_ = true;
    writer_->submit(encodePreferences(values_), ++version_, faults_);
    return;
  }
  std::string error;
  noteWrite(writeFileAtomically(*file_, encodePreferences(values_), &error, faults_ ? &*faults_ : nullptr),
            error);
}

void Preferences::noteWrite(bool ok, const std::string& error) {
  if (ok) {
    dirty_ = false;
    saveFailing_ = false;
    return;
  }
  dirty_ = true;
  if (saveFailing_) return;  // already reported; keep trying quietly on each change
  saveFailing_ = true;
  report("could not save preferences: " + error +
             "; the change holds for this run and saving is tried again on the next change",
         true);
}

}  // namespace engine
