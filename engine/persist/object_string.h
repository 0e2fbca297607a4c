#pragma once

// One text wrapped in the three records of the binary object stream (MS-NRBF, little-endian) that the save
// file uses:
//
//   offset   size    value
//   0        1       0x00  serialization header record
//   1        4       1     root object id (int32)
//   5        4       -1    header id: no headers
//   9        4       1     major version
//   13       4       0     minor version
//   17       1       0x06  object string record
//   18       4       1     object id of the string (the root)
//   22       k=1..5  n     byte length of the text, 7 bits a byte, low group first, high bit = more follows
//   22+k     n             the text as UTF-8, no byte-order mark, no terminator
//   22+k+n   1       0x0B  message end record
//
// The reader checks every field and length against the bytes that remain and says what it found where: a
// truncated, padded or foreign stream is refused, never read past its end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The largest text a length prefix may announce (a signed 32-bit count).
inline constexpr std::size_t kMaxObjectStringBytes = 0x7FFFFFFF;

/// Bytes of the header and string records before the length prefix, and of the end record after the text.
inline constexpr std::size_t kObjectStringLead = 22;
inline constexpr std::size_t kObjectStringTail = 1;

/// The length prefix of `n` (1 to 5 bytes).
std::string encodeSevenBitLength(std::uint32_t n);

/// The whole stream for `text`. Empty when the text is longer than kMaxObjectStringBytes.
std::string encodeObjectString(std::string_view text);

/// Reads a whole stream made by encodeObjectString. On success sets `*text` to the string and returns true;
/// otherwise returns false, leaves `*text` unchanged and sets `*error` to a sentence naming the offset.
/// The text's bytes are returned as they are; whether they are valid UTF-8 is the caller's to check.
bool decodeObjectString(std::string_view bytes, std::string* text, std::string* error = nullptr);

}  // namespace engine
