/*
 * Wraps one text in a fixed lead, a variable-length size and a closing byte, and unwraps it again.
 * The encoder writes the fields in the order in which the decoder checks them, so a change of
 * layout has to be made on both sides and in the lead size they share. The decoder works from
 * front to back, stops at the first mismatch and hands out the text only after the last byte has
 * been accepted.
 */
#include "engine/persist/object_string.h"

namespace engine {
namespace {

constexpr std::uint8_t kHeaderRecord = 0x00;
constexpr std::uint8_t kObjectStringRecord = 0x06;
constexpr std::uint8_t kMessageEndRecord = 0x0B;
constexpr std::int32_t kRootId = 1;

void appendInt32(std::string& out, std::int32_t value) {
  // Going through the unsigned type keeps the bit pattern, so -1 comes out as four 0xFF bytes.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::int32_t int32At(std::string_view bytes, std::size_t at) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= std::uint32_t{static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)])} << (8 * i);
  return static_cast<std::int32_t>(bits);
}

std::string hexByte(std::uint8_t b) {
  constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("0x") + kHex[b >> 4] + kHex[b & 0xF];
}

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

std::string encodeSevenBitLength(std::uint32_t n) {
  std::string out;
  // The body runs before the test so that 0 still yields one byte. For 300 the first group is 44
  // (0x2C) with 2 left over, which gives 0xAC and then 0x02.
  do {
    auto group = static_cast<std::uint8_t>(n & 0x7F);
    n >>= 7;
    if (n != 0) group |= 0x80;
    out += static_cast<char>(group);
  } while (n != 0);
  return out;
}

std::string encodeObjectString(std::string_view text) {
  // An empty result can only mean that the text was too long: even an empty text gives 22 + 1 + 0
  // + 1 = 24 bytes.
  if (text.size() > kMaxObjectStringBytes) return {};
  std::string out;
  // The 5 is the longest possible length prefix, so the appends below fit without growing the
  // buffer.
  out.reserve(kObjectStringLead + 5 + text.size() + kObjectStringTail);
  out += static_cast<char>(kHeaderRecord);
  appendInt32(out, kRootId);
  appendInt32(out, -1);
  appendInt32(out, 1);
  appendInt32(out, 0);
  out += static_cast<char>(kObjectStringRecord);
  appendInt32(out, kRootId);
  out += encodeSevenBitLength(static_cast<std::uint32_t>(text.size()));
  out.append(text);
  out += static_cast<char>(kMessageEndRecord);
  return out;
}

bool decodeObjectString(std::string_view bytes, std::string* text, std::string* error) {
  const std::size_t size = bytes.size();
  if (size == 0) return fail(error, "the stream is empty");
  // Once this has passed, the fixed offsets read below, up to byte 21, are all inside the input.
  if (size < kObjectStringLead)
    return fail(error, "the stream ends at byte " + std::to_string(size) +
                           ", inside the records before the text (" + std::to_string(kObjectStringLead) +
                           " bytes)");
  auto byteAt = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
  if (byteAt(0) != kHeaderRecord)
    return fail(error, "expected the header record (0x00) at offset 0, found " + hexByte(byteAt(0)));
  struct Field {
    std::size_t at;
    std::int32_t expected;
    const char* name;
  };
  // These offsets must match the order of the appends in encodeObjectString, with four bytes for
  // each field after the first record byte.
  constexpr Field kHeaderFields[] = {{1, kRootId, "root object id"},
                                     {5, -1, "header id"},
                                     {9, 1, "major version"},
                                     {13, 0, "minor version"}};
  for (const Field& f : kHeaderFields) {
    const std::int32_t found = int32At(bytes, f.at);
    if (found != f.expected)
      return fail(error, std::string("the ") + f.name + " at offset " + std::to_string(f.at) + " is " +
                             std::to_string(found) + ", expected " + std::to_string(f.expected));
  }
  if (byteAt(17) != kObjectStringRecord)
    return fail(error, "expected an object string record (0x06) at offset 17, found " + hexByte(byteAt(17)));
  if (const std::int32_t id = int32At(bytes, 18); id != kRootId)
    return fail(error,
                "the string at offset 18 has object id " + std::to_string(id) + ", expected the root (1)");

  std::uint64_t length = 0;
  std::size_t at = kObjectStringLead;
  // Each byte adds seven bits, lowest first: 0xAC 0x02 gives 44 + (2 << 7) = 300. The loop has no
  // bound of its own and relies on the check of the fifth byte to end it.
  for (int group = 0;; ++group) {
    if (at >= size)
      return fail(error, "the stream ends at byte " + std::to_string(size) + ", inside the text's length");
    const std::uint8_t b = byteAt(at++);
    // The fifth byte carries bits 28 to 31; a count needs only three of them, and nothing may follow it.
    if (group == 4 && (b & 0xF8) != 0)
      return fail(error, "the text's length at offset 22 runs past five bytes or past " +
                             std::to_string(kMaxObjectStringBytes));
    length |= std::uint64_t{b & 0x7Fu} << (7 * group);
    if ((b & 0x80) == 0) break;
  }
  const std::size_t textAt = at;
  const std::size_t left = size - textAt;
  // The first test has to come first, because left - length would wrap around if the length were
  // larger. The second keeps room for the end record: 4 bytes left cannot hold a text of 4.
  if (length > left || left - length < kObjectStringTail)
    return fail(error, "the text at offset " + std::to_string(textAt) + " says it holds " +
                           std::to_string(length) + " bytes, but only " + std::to_string(left) +
                           " remain, end record included");
  const std::size_t endAt = textAt + static_cast<std::size_t>(length);
  if (byteAt(endAt) != kMessageEndRecord)
    return fail(error, "expected the message end record (0x0B) at offset " + std::to_string(endAt) +
                           ", found " + hexByte(byteAt(endAt)));
  // The end record must be the last byte. For "abc" the text starts at 23, the end record is at 26
  // and the size is 27.
  if (endAt + 1 != size)
    return fail(error, std::to_string(size - endAt - 1) +
                           " unexpected bytes follow the end record at offset " + std::to_string(endAt));
  if (text) text->assign(bytes.substr(textAt, static_cast<std::size_t>(length)));
  return true;
}

}  // namespace engine
