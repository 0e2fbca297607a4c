#pragma once

// Small persistent key -> int32 store (coins, settings), saved the moment it changes, or, for the game,
// by a background writer soon after (so that no frame waits for the disk).
//
// File format: printable ASCII text, every line ended by "\n":
//
//   hardpoint-preferences 1
//   coins=120
//   music\=on=-3
//   end
//
// Line 1 is the header. Then one `key=value` line per key, sorted by key bytes, so the file is
// deterministic. In a key, `\\` is a backslash, `\=` is '=', and `\xHH` (two hex digits) is any byte;
// every byte outside 0x20..0x7E is written as `\xHH`, so any string (newlines, NUL, UTF-8) round-trips.
// The value is a decimal int32 (`-?[0-9]+`; the reader also takes lower-case hex digits in `\xhh`). The last
// line is `end`, so a truncated file is detected. Anything else (other header, unknown line, bad escape,
// out-of-range number, duplicate key, data after `end`, a missing final line end, other bytes) makes the
// whole file invalid.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/persist/atomic_file.h"

namespace engine {

using PreferenceValues = std::map<std::string, std::int32_t, std::less<>>;

/// The whole file for `values`, in the format above.
std::string encodePreferences(const PreferenceValues& values);

/// Parses a whole file. On success fills `*values` and returns true; otherwise returns false with
/// `*error` describing the first problem (with its line number) and leaves `*values` unchanged.
bool decodePreferences(std::string_view text, PreferenceValues* values, std::string* error = nullptr);

/// Not thread-safe: use from one thread (the game's). The background writer, when on, is internal.
class Preferences {
 public:
  enum class LoadResult {
    kLoaded,     // the file was read
    kMissing,    // no file yet: empty, no message
    kKeptAside,  // the file was corrupt or unreadable: moved aside, empty, message set
    kNotSaving,  // the file could not be read nor moved aside: empty, saving is off this run, message set
    kInMemory,   // no file: in-memory mode
  };

  /// In-memory mode: nothing is read or written. For tests of other modules.
  Preferences();
  /// Over a file in the data folder, e.g. `<dataDir>/preferences.json`. Nothing is read until load().
  explicit Preferences(std::filesystem::path file);
  /// Writes what is still unsaved (see flush) before it goes.
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// From now on a change updates memory at once and hands the whole file to a background writer, which
  /// writes it atomically at most `delay` after the first change it has not saved yet; later changes in
  /// that time go out with it. flush() (the game calls it before a scene change and at quit) writes at
  /// once. A kill at any moment leaves the file complete, missing at most the changes of that delay.
  /// Write problems are reported on the game's thread, at the next change or flush.
  void writeInBackground(std::chrono::milliseconds delay);

  /// (Re)reads the file, replacing what is in memory. A corrupt or unreadable file is kept aside
  /// (see keepAside) and reported once; the store then starts empty. Called by the first change when
  /// the game has not called it, so that a change can never overwrite a file that was never read.
  LoadResult load();

  /// 0 when absent.
  std::int32_t getInt(std::string_view key) const;
  bool hasKey(std::string_view key) const;
  /// Sorted.
  std::vector<std::string> keys() const;
  const PreferenceValues& values() const { return values_; }

  /// Each change writes the whole file atomically before returning. If that fails, the change still
  /// holds in memory for this run, a message is reported (once per run of failures) and the old file
  /// stays as it was; the next change, or flush(), tries again with everything.
  void setInt(std::string_view key, std::int32_t value);
  void deleteKey(std::string_view key);
  void deleteAll();

  /// Writes now if memory and file differ (after failed writes, or changes the background writer still
  /// holds). True when the file is up to date (always true in memory mode; false while saving is off).
  bool flush();
  /// Has the background writer write what it holds at once rather than after its delay, and returns
  /// without waiting: a scene load asks it when it begins, so that the flush when the new scene comes
  /// in usually finds the file written already. Without a background writer it does nothing.
  void saveSoon();

  bool inMemory() const { return !file_.has_value(); }
  /// Empty in memory mode.
  std::filesystem::path filePath() const { return file_.value_or(std::filesystem::path()); }
  /// The last problem reported (load or save), for the game to show; empty when there was none.
  const std::string& lastMessage() const { return lastMessage_; }
  void clearMessage() { lastMessage_.clear(); }
  /// False while the most recent write failed, or while saving is off after a failed load.
  bool saving() const { return !saveFailing_ && !savingOff_; }

  /// Test hook: every later write goes through these faults (nullopt: none).
  void setWriteFaultsForTesting(std::optional<WriteFaults> faults) { faults_ = faults; }

 private:
  struct Writer;
  void ensureLoaded();
  void commit();
  /// Takes in what the background writer has done since the last call.
  void collectBackground();
  void noteWrite(bool ok, const std::string& error);
  void report(std::string message, bool error);

  std::optional<std::filesystem::path> file_;
  PreferenceValues values_;
  std::string lastMessage_;
  std::optional<WriteFaults> faults_;
  bool loaded_ = false;
  bool dirty_ = false;        // memory differs from the file
  bool saveFailing_ = false;  // the last write failed (already reported)
  bool savingOff_ = false;    // load could not secure the old file: never write it this run
  std::unique_ptr<Writer> writer_;
  uint64_t version_ = 0;  // of the contents last handed to the writer
};

}  // namespace engine
