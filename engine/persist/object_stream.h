#pragma once

// A tiny binary record stream, the building block of the save file.
//
// Layout: a sequence of records, each
//
//   offset 0   uint8                  record type (RecordType)
//   offset 1   uint32, little-endian  payload length N
//   offset 5   N bytes                payload
//
// closed by exactly one End record, after which the stream must stop. Payloads by type:
//   End    (0x00)  N = 0
//   String (0x01)  any bytes (a name, text, UTF-8 or binary; NUL allowed), N <= 0xFFFFFFFF
//   Int    (0x02)  N = 8: a signed 64-bit two's-complement integer, little endian
// Other type bytes are invalid. The stream has no header of its own: a file format built on it starts
// with its own records (e.g. a String "hardpoint-save" and an Int version) and checks them.
//
// The reader checks every type and every length against the bytes that remain, and turns any
// truncated, oversized or unknown record into an error with its offset; it never reads out of bounds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RecordType : std::uint8_t { kEnd = 0x00, kString = 0x01, kInt = 0x02 };

inline constexpr std::size_t kRecordHeaderBytes = 5;

/// "end", "string", "int", or "0xHH" for a byte that is no record type.
std::string recordTypeName(std::uint8_t type);

class ObjectStreamWriter {
 public:
  /// False (and the writer fails) when `text` is longer than a record can hold.
  bool writeString(std::string_view text);
  void writeInt(std::int64_t value);
  /// Closes the stream; writing after it fails the writer.
  void writeEnd();

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool ended() const { return ended_; }
  const std::string& bytes() const { return bytes_; }
  std::string release() { return std::move(bytes_); }

 private:
  bool writeRecord(RecordType type, std::string_view payload);

  std::string bytes_;
  std::string error_;
  bool ended_ = false;
};

struct Record {
  RecordType type;
  std::string_view payload;  // points into the reader's input
  std::size_t offset;        // of the record's type byte
};

/// Reads records from bytes it does not own: they must outlive the reader. The first error is kept and
/// every later call fails.
class ObjectStreamReader {
 public:
  explicit ObjectStreamReader(std::string_view bytes) : bytes_(bytes) {}

  /// The next record, checked. nullopt after the End record (finished(), not an error) or on an error.
  /// Reading the End record also checks that nothing follows it.
  std::optional<Record> next();

  /// Each expects the next record to be of its type; otherwise fails with an error naming what was found.
  bool readString(std::string* out);
  bool readInt(std::int64_t* out);
  bool readEnd();

  bool finished() const { return finished_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  /// Offset of the next unread byte.
  std::size_t offset() const { return pos_; }

 private:
  std::optional<Record> expect(RecordType type);
  bool fail(std::string message);

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool finished_ = false;
  std::string error_;
};

}  // namespace engine
