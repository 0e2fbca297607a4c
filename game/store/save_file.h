#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/persist/atomic_file.h"
#include "game/store/save_codec.h"

namespace game {

/// `<dataDir>/player<version>.data`.
std::filesystem::path saveFilePath(const std::filesystem::path& dataDir, std::string_view version);

/// The whole save file for a save text: the three records around it.
std::string encodeSaveFile(std::string_view saveText);
/// Unwraps and checks a whole save file; false with `*error` set (and `*saved` unchanged) when it cannot be
/// read.
bool decodeSaveFile(std::string_view bytes, SavedText* saved, std::string* error = nullptr);

/// The save file on disk (or in memory, for tests and runs without a data folder). Writes are atomic: a
/// crash or a full disk leaves the old file or the new one, never a broken one. A file that cannot be read
/// is moved aside under a new name, never deleted, and said once.
class SaveFile {
 public:
  enum class ReadResult {
    kRead,       // *saved holds the file
    kMissing,    // there is no file
    kKeptAside,  // the file was damaged: it was renamed aside, message set
    kNotSaving,  // the file could not be read nor moved: it is never written this run, message set
  };

  /// In memory: nothing touches the disk.
  SaveFile() = default;
  explicit SaveFile(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

  ReadResult read(std::string_view version, SavedText* saved);
  bool exists(std::string_view version) const;
  /// Replaces the file with `bytes`. False (message set, old file kept) when it failed or saving is off.
  bool write(std::string_view version, std::string_view bytes);

  /// Moves the file aside under `<name>.<reason>-<time>` (nothing when there is none).
  void keepAside(std::string_view version, std::string_view reason);

  bool inMemory() const { return !dataDir_.has_value(); }
  std::filesystem::path path(std::string_view version) const;
  /// The last problem said (empty when none).
  const std::string& lastMessage() const { return lastMessage_; }
  bool saving() const { return !savingOff_; }

  /// The bytes an in-memory file holds (nullopt when none); tests put damaged files here.
  std::optional<std::string> memoryFile(std::string_view version) const;
  void setMemoryFile(std::string_view version, std::string bytes) {
    memory_[std::string(version)] = std::move(bytes);
  }
  void setWriteFaultsForTesting(std::optional<engine::WriteFaults> faults) { faults_ = faults; }

 private:
  void report(std::string message, bool error);

  std::optional<std::filesystem::path> dataDir_;
  std::map<std::string, std::string, std::less<>> memory_;
  std::optional<engine::WriteFaults> faults_;
  std::string lastMessage_;
  bool savingOff_ = false;
};

/// Reads the file for `version` into `db` (see applySave) and says in one message what it could not use.
/// Anything but kRead leaves `db` as it was.
SaveFile::ReadResult readSaveInto(SaveFile& file, std::string_view version, const SaveNames& names,
                                  std::span<Item* const> firstweapons, SaveDataBase& db);

}  // namespace game
