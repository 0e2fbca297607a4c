/*
 * Turns strings and 64-bit integers into length-prefixed records and reads them back. Every write
 * goes through writeRecord, which appends to one buffer and refuses more after the end record or a
 * first error. On the reading side, next() checks one record against the bytes that remain and
 * steps past it, and expect() adds the demand for a certain type. Both sides hold on to their
 * first error, so a caller can make a run of calls and check the state once at the end.
 */
#include "engine/persist/object_stream.h"

#include <limits>

namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Shifting makes the result independent of the host's byte order: 0x0102 written as 4 bytes gives
// 02 01 00 00.
void appendLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The caller must have checked that `count` bytes exist from `at`, as indexing a string_view
// checks nothing. Without the cast to unsigned char, a byte above 0x7F could be sign-extended and
// spoil the higher bits.
std::uint64_t readLittleEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) {
    value |= std::uint64_t{static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)])} << (8 * i);
  }
  return value;
}

// "a string record", "an int record".
std::string aRecord(RecordType type) {
  std::string name = recordTypeName(static_cast<std::uint8_t>(type));
  bool vowel = name[0] == 'e' || name[0] == 'i';
  return (vowel ? "an " : "a ") + name + " record";
}

}  // namespace

std::string recordTypeName(std::uint8_t type) {
  // The enum has a fixed 8-bit underlying type, so the cast is valid for any byte, and unknown
  // values drop out of the switch to the hex form.
  switch (static_cast<RecordType>(type)) {
    case RecordType::kEnd:
      return "end";
    case RecordType::kString:
      return "string";
    case RecordType::kInt:
      return "int";
  }
  return std::string("0x") + kHex[type >> 4] + kHex[type & 0xF];
}

bool ObjectStreamWriter::writeRecord(RecordType type, std::string_view payload) {
  if (!ok()) return false;
  if (ended_) {
    error_ = aRecord(type) + " was written after the end record";
    return false;
  }
  // The length field has 32 bits. A larger size would be cut to its low bits, and a reader would
  // then look for the next record inside this payload.
  if (payload.size() > std::numeric_limits<std::uint32_t>::max()) {
    error_ =
        aRecord(type) + " of " + std::to_string(payload.size()) + " bytes is longer than a record can hold";
    return false;
  }
  bytes_ += static_cast<char>(type);
  appendLittleEndian(bytes_, payload.size(), 4);
  bytes_.append(payload);
  return true;
}

bool ObjectStreamWriter::writeString(std::string_view text) { return writeRecord(RecordType::kString, text); }

// Returns nothing, so a failed write shows only through ok(). A value of -1 is stored as eight
// 0xFF bytes.
void ObjectStreamWriter::writeInt(std::int64_t value) {
  std::string payload;
  appendLittleEndian(payload, static_cast<std::uint64_t>(value), 8);
  writeRecord(RecordType::kInt, payload);
}

void ObjectStreamWriter::writeEnd() {
  if (writeRecord(RecordType::kEnd, {})) ended_ = true;
}

bool ObjectStreamReader::fail(std::string message) {
  // Later errors are dropped in favour of the first. The text also serves as the failed flag, so a
  // message must not be empty.
  if (error_.empty()) error_ = std::move(message);
  return false;
}

std::optional<Record> ObjectStreamReader::next() {
  if (failed() || finished_) return std::nullopt;
  const std::size_t at = pos_;
  const std::size_t left = bytes_.size() - pos_;
  const std::string where = " at offset " + std::to_string(at);
  if (left == 0) {
    fail("the stream ends" + where + " without an end record");
    return std::nullopt;
  }
  if (left < kRecordHeaderBytes) {
    fail("record header" + where + " is cut off: it needs " + std::to_string(kRecordHeaderBytes) +
         " bytes, " + std::to_string(left) + " remain");
    return std::nullopt;
  }
  const std::uint8_t typeByte = static_cast<unsigned char>(bytes_[at]);
  // Relies on the types being numbered from 0 without gaps and on kInt being the highest; a new
  // type has to move this bound.
  if (typeByte > static_cast<std::uint8_t>(RecordType::kInt)) {
    fail("unknown record type " + recordTypeName(typeByte) + where);
    return std::nullopt;
  }
  const auto type = static_cast<RecordType>(typeByte);
  const std::uint64_t length = readLittleEndian(bytes_, at + 1, 4);
  const std::size_t payloadLeft = left - kRecordHeaderBytes;
  // Comparing with the bytes left, rather than adding the length to the position, avoids an
  // overflow on a huge length.
  if (length > payloadLeft) {
    fail(recordTypeName(typeByte) + " record" + where + " says it holds " + std::to_string(length) +
         " bytes, but only " + std::to_string(payloadLeft) + " remain");
    return std::nullopt;
  }
  if (type == RecordType::kEnd && length != 0) {
    fail("end record" + where + " has length " + std::to_string(length) + ", expected 0");
    return std::nullopt;
  }
  if (type == RecordType::kInt && length != 8) {
    fail("int record" + where + " has length " + std::to_string(length) + ", expected 8");
    return std::nullopt;
  }
  // The position moves only once the checks above have passed, so a record they refuse leaves
  // offset() at its type byte. An int record at offset 0 moves it to 0 + 5 + 8 = 13.
  pos_ = at + kRecordHeaderBytes + static_cast<std::size_t>(length);
  Record record{type, bytes_.substr(at + kRecordHeaderBytes, static_cast<std::size_t>(length)), at};
  if (type == RecordType::kEnd) {
    if (pos_ != bytes_.size()) {
      fail(std::to_string(bytes_.size() - pos_) + " unexpected bytes follow the end record at offset " +
           std::to_string(pos_));
      return std::nullopt;
    }
    finished_ = true;
  }
  return record;
}

std::optional<Record> ObjectStreamReader::expect(RecordType type) {
  // next() returns nullopt without an error after the end record, so this case needs its own
  // message or the failure would go unrecorded.
  if (finished_ && !failed()) {
    fail("expected " + aRecord(type) + ", but the stream has already ended");
    return std::nullopt;
  }
  std::optional<Record> record = next();
  if (!record) return std::nullopt;
  if (record->type != type) {
    fail("expected " + aRecord(type) + " at offset " + std::to_string(record->offset) + ", found " +
         aRecord(record->type));
    return std::nullopt;
  }
  return record;
}

bool ObjectStreamReader::readString(std::string* out) {
  std::optional<Record> record = expect(RecordType::kString);
  if (!record) return false;
  if (out) out->assign(record->payload);
  return true;
}

bool ObjectStreamReader::readInt(std::int64_t* out) {
  std::optional<Record> record = expect(RecordType::kInt);
  if (!record) return false;
  // next() has already refused int records of another length, so eight bytes are there to read.
  if (out) *out = static_cast<std::int64_t>(readLittleEndian(record->payload, 0, 8));
  return true;
}

bool ObjectStreamReader::readEnd() { return expect(RecordType::kEnd).has_value(); }

}  // namespace engine
