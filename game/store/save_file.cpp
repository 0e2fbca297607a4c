/*
 * Keeps one save per version string, either as a file in the data folder or in a map when no
 * folder was given. Reading unwraps the bytes, decodes the text and, through readSaveInto, applies
 * it to the database. Bytes that cannot be decoded are moved aside so a later write does not
 * replace them. When a file can be neither read nor moved, savingOff_ is set; no method clears it,
 * so write refuses from then on.
 */
#include "game/store/save_file.h"

#include <cerrno>

#include "engine/core/log.h"
#include "engine/persist/object_string.h"

namespace game {

namespace fs = std::filesystem;

fs::path saveFilePath(const fs::path& dataDir, std::string_view version) {
  // Version "1.2" gives player1.2.data, so each version has a file of its own.
  return dataDir / ("player" + std::string(version) + ".data");
}

std::string encodeSaveFile(std::string_view saveText) { return engine::encodeObjectString(saveText); }

bool decodeSaveFile(std::string_view bytes, SavedText* saved, std::string* error) {
  std::string text;
  std::string problem;
  // Two layers can fail, the wrapper here and the JSON text below; *saved is touched only once
  // both have passed.
  if (!engine::decodeObjectString(bytes, &text, &problem)) {
    if (error) *error = problem;
    return false;
  }
  return decodeSaveText(text, saved, error);
}

fs::path SaveFile::path(std::string_view version) const {
  return dataDir_ ? saveFilePath(*dataDir_, version) : fs::path();
}

std::optional<std::string> SaveFile::memoryFile(std::string_view version) const {
  auto it = memory_.find(version);
  return it == memory_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

bool SaveFile::exists(std::string_view version) const {
  if (!dataDir_) return memory_.find(version) != memory_.end();
  std::error_code ec;
  // symlink_status does not follow links, so a link with a missing target still counts as present.
  // A status that cannot be obtained counts as absent.
  return fs::symlink_status(path(version), ec).type() != fs::file_type::not_found && !ec;
}

void SaveFile::report(std::string message, bool error) {
  if (error)
    engine::logError(message);
  else
    engine::logWarning(message);
  // Moved only after logging, which still needs the text.
  lastMessage_ = std::move(message);
}

SaveFile::ReadResult SaveFile::read(std::string_view version, SavedText* saved) {
  std::string problem;
  if (!dataDir_) {
    auto it = memory_.find(version);
    if (it == memory_.end()) return ReadResult::kMissing;
    if (decodeSaveFile(it->second, saved, &problem)) return ReadResult::kRead;
    // In memory there is no folder to keep it in: it moves to a name of its own all the same.
    memory_[std::string(version) + ".corrupt"] = std::move(it->second);
    // Inserting into a std::map leaves its iterators valid, so the old entry can still be erased
    // through this one.
    memory_.erase(it);
    report("cannot read the save file: " + problem + "; it was kept aside and the store starts afresh",
           false);
    return ReadResult::kKeptAside;
  }
  const fs::path file = path(version);
  // Saves killed half-way leave their temporary files; nothing else ever clears them.
  engine::removeStaleTemporaryFiles(file);
  std::string readError;
  int errorNumber = 0;
  std::optional<std::string> bytes = engine::readFile(file, &readError, &errorNumber, kMaxSaveFileBytes);
  if (!bytes) {
    // A file that is not there is the normal first run, so nothing is reported or moved.
    if (errorNumber == ENOENT) return ReadResult::kMissing;
    if (errorNumber == EMFILE || errorNumber == ENFILE || errorNumber == ENOMEM || errorNumber == EAGAIN ||
        errorNumber == EINTR || errorNumber == EACCES) {
      // Probably whole on disk, just not readable now: never move it, and never overwrite it.
      savingOff_ = true;
      report(readError + "; the store starts afresh, and purchases will not be saved this run", true);
      return ReadResult::kNotSaving;
    }
    // Any other read error is treated like damaged content and goes on to the move below.
    problem = readError;
  } else if (decodeSaveFile(*bytes, saved, &problem)) {
    return ReadResult::kRead;
  }
  std::string asideError;
  const fs::path aside = engine::keepAside(file, "corrupt", &asideError);
  const std::string name = file.string();
  if (aside.empty()) {
    // The unreadable file still sits under its real name, where the next write would replace it,
    // so writing stops for this object.
    savingOff_ = true;
    report("cannot read the save file '" + name + "': " + problem + ", and " + asideError +
               "; the store starts afresh, and purchases will not be saved this run",
           true);
    return ReadResult::kNotSaving;
  }
  report("cannot read the save file '" + name + "': " + problem + "; it was kept as '" + aside.string() +
             "' and the store starts afresh",
         false);
  return ReadResult::kKeptAside;
}

bool SaveFile::write(std::string_view version, std::string_view bytes) {
  // Comes first so that neither the folder nor the file is touched once saving is off.
  if (savingOff_) return false;
  if (!dataDir_) {
    memory_[std::string(version)] = std::string(bytes);
    return true;
  }
  std::string error;
  const fs::path file = path(version);
  std::error_code ec;
  // Its error code is not examined: the write that follows decides between success and a reported
  // failure.
  fs::create_directories(file.parent_path(), ec);
  if (engine::writeFileAtomically(file, bytes, &error, faults_ ? &*faults_ : nullptr)) return true;
  report(error + "; the save file keeps what it held before", true);
  return false;
}

}  // namespace game

namespace game {

SaveFile::ReadResult readSaveInto(SaveFile& file, std::string_view version, const SaveNames& names,
                                  std::span<Item* const> firstweapons, SaveDataBase& db) {
  SavedText saved;
  const SaveFile::ReadResult result = file.read(version, &saved);
  // Only a complete read reaches the database; the other results leave db unchanged for the caller
  // to go on with.
  if (result != SaveFile::ReadResult::kRead) return result;
  std::vector<std::string> notes;
  applySave(saved, names, firstweapons, db, &notes);
  if (!notes.empty()) {
    std::string message = "the save file holds what this store cannot use: " + notes.front();
    // Three notes give the first one followed by "(and 2 more)". This goes to the log only and
    // does not change lastMessage().
    if (notes.size() > 1) message += " (and " + std::to_string(notes.size() - 1) + " more)";
    engine::logWarning(message);
  }
  return result;
}

void SaveFile::keepAside(std::string_view version, std::string_view reason) {
  if (!dataDir_) {
    auto it = memory_.find(version);
    if (it == memory_.end()) return;
    memory_[std::string(version) + "." + std::string(reason)] = std::move(it->second);
    memory_.erase(it);
    return;
  }
  // Having no file is not a failure here, so it returns before the move could report one.
  if (!exists(version)) return;
  std::string error;
  // An empty path means that the move failed; after a successful one, the name is free and
  // exists() no longer finds it.
  if (engine::keepAside(path(version), reason, &error).empty()) report(error, true);
}

}  // namespace game
