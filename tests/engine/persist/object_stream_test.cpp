/*
 * Checks a binary stream of typed records from both ends. ObjectStreamWriter appends string and
 * int records and closes with an end record; ObjectStreamReader walks the bytes either by expected
 * type or with next(). A reader finishes only when the end record is the last thing in the input,
 * and after a failure it stays failed. Besides round trips and the exact layout, the tests feed it
 * hand-made, truncated and randomly damaged input, often in a buffer of exactly the right size so
 * that a read past the end can be detected.
 */
#include "engine/persist/object_stream.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

using namespace std::string_literals;

// Builds a record by hand: one type byte, four length bytes with the lowest first, then the
// payload. The length is a separate argument and not taken from the payload, so the bad-input
// cases can make it lie.
std::string record(std::uint8_t type, std::uint32_t length, const std::string& payload) {
  std::string out(1, static_cast<char>(type));
  for (int i = 0; i < 4; ++i) out += static_cast<char>((length >> (8 * i)) & 0xFF);
  return out + payload;
}

const std::string kEnd = record(0x00, 0, "");

TEST(ObjectStream, RoundTripsStringsAndInts) {
  const std::string big(100000, 'z');
  // The s suffix keeps the embedded and trailing NUL bytes, which a conversion from a plain
  // literal would drop.
  const std::string binary = "a\0b\xff\x00"s;
  // The extremes exercise the sign bit and all eight bytes, and 1 << 40 would be lost if a value
  // passed through 32 bits.
  const std::vector<std::int64_t> ints = {0,
                                          -1,
                                          1,
                                          std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::max(),
                                          std::int64_t{1} << 40};
  ObjectStreamWriter writer;
  EXPECT_TRUE(writer.writeString("hardpoint-save"));
  EXPECT_TRUE(writer.writeString(""));
  EXPECT_TRUE(writer.writeString(binary));
  EXPECT_TRUE(writer.writeString(big));
  for (std::int64_t value : ints) writer.writeInt(value);
  writer.writeEnd();
  ASSERT_TRUE(writer.ok()) << writer.error();
  EXPECT_TRUE(writer.ended());
  const std::string bytes = writer.release();

  ObjectStreamReader reader(bytes);
  std::string text;
  ASSERT_TRUE(reader.readString(&text)) << reader.error();
  EXPECT_EQ(text, "hardpoint-save");
  ASSERT_TRUE(reader.readString(&text));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(reader.readString(&text));
  EXPECT_EQ(text, binary);
  ASSERT_TRUE(reader.readString(&text));
  EXPECT_EQ(text, big);
  for (std::int64_t expected : ints) {
    // Starts from a value that is not in the list, so a read that reports success without storing
    // anything fails the comparison.
    std::int64_t value = 12345;
    ASSERT_TRUE(reader.readInt(&value)) << reader.error();
    EXPECT_EQ(value, expected);
  }
  ASSERT_TRUE(reader.readEnd()) << reader.error();
  EXPECT_TRUE(reader.finished());
  EXPECT_FALSE(reader.failed());
  EXPECT_EQ(reader.offset(), bytes.size());
  // Asking for more after a proper end gives nothing but is not an error, which lets a loop over
  // next() stop normally.
  EXPECT_FALSE(reader.next());
  EXPECT_FALSE(reader.failed());
}

TEST(ObjectStream, TheLayoutIsAsDocumented) {
  ObjectStreamWriter writer;
  writer.writeString("ab");
  writer.writeInt(-2);
  writer.writeEnd();
  // The literals are split before "ab" because a and b are hex digits and would otherwise extend
  // the \x00 escape. -2 is stored in two's complement with the low byte first, hence fe followed
  // by seven ff bytes.
  EXPECT_EQ(writer.bytes(),
            "\x01\x02\x00\x00\x00"s
            "ab"
            "\x02\x08\x00\x00\x00\xfe\xff\xff\xff\xff\xff\xff\xff"s
            "\x00\x00\x00\x00\x00"s);
  ObjectStreamWriter longer;
  // The three low bytes of this length all differ, so a wrong byte order cannot go unnoticed.
  longer.writeString(std::string(0x010203, 'x'));
  EXPECT_EQ(longer.bytes().substr(0, 5), "\x01\x03\x02\x01\x00"s);
}

TEST(ObjectStream, NextWalksAnyRecords) {
  ObjectStreamWriter writer;
  writer.writeInt(7);
  writer.writeString("x");
  writer.writeEnd();
  ObjectStreamReader reader(writer.bytes());
  std::vector<RecordType> types;
  std::vector<std::size_t> offsets;
  while (std::optional<Record> r = reader.next()) {
    types.push_back(r->type);
    offsets.push_back(r->offset);
  }
  EXPECT_FALSE(reader.failed()) << reader.error();
  EXPECT_TRUE(reader.finished());
  EXPECT_EQ(types, (std::vector<RecordType>{RecordType::kInt, RecordType::kString, RecordType::kEnd}));
  // Each header takes 5 bytes: the int record fills 0 to 12, the one-letter string 13 to 18, and
  // the end record starts at 19.
  EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 13, 19}));
}

TEST(ObjectStream, WritingAfterTheEndFails) {
  ObjectStreamWriter writer;
  writer.writeEnd();
  EXPECT_FALSE(writer.writeString("late"));
  EXPECT_FALSE(writer.ok());
  EXPECT_NE(writer.error().find("after the end record"), std::string::npos) << writer.error();
  // The refused write must leave no partial record behind the end.
  EXPECT_EQ(writer.bytes(), kEnd);
}

TEST(ObjectStream, BadInputGivesAClearErrorAndNeverReadsOutOfBounds) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // Five header bytes and five letters make 10 bytes, which is where the offset 10 in the messages
  // below comes from.
  const std::string hello = record(0x01, 5, "hello");
  const Case cases[] = {
      {"empty input", "", "without an end record"},
      {"no end record", hello, "at offset 10 without an end record"},
      {"one header byte", "\x01"s, "cut off: it needs 5 bytes, 1 remain"},
      {"four header bytes", "\x01\x05\x00\x00"s, "cut off: it needs 5 bytes, 4 remain"},
      {"header cut after a record", hello + "\x00\x00"s, "offset 10 is cut off"},
      {"payload one byte short", record(0x01, 6, "hello"),
       "string record at offset 0 says it holds 6 bytes, but only 5 remain"},
      {"payload cut off", record(0x01, 5, "hel"), "says it holds 5 bytes, but only 3 remain"},
      {"largest length", record(0x01, 0xFFFFFFFFu, "abc"), "says it holds 4294967295 bytes"},
      {"unknown type", record(0x7F, 0, "") + kEnd, "unknown record type 0x7F at offset 0"},
      {"type 0xFF", hello + record(0xFF, 0, ""), "unknown record type 0xFF at offset 10"},
      {"end with a payload", record(0x00, 1, "x"), "end record at offset 0 has length 1"},
      {"short int", record(0x02, 4, "abcd") + kEnd, "int record at offset 0 has length 4, expected 8"},
      {"long int", record(0x02, 9, "abcdefghi") + kEnd, "has length 9, expected 8"},
      {"bytes after the end", kEnd + "x", "1 unexpected bytes follow the end record at offset 5"},
      {"a second end", kEnd + kEnd, "5 unexpected bytes follow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectStreamReader reader(c.bytes);
    // The cap of 100 stops the loop if a reader keeps returning records without moving forward.
    int records = 0;
    while (reader.next() && records < 100) ++records;
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(reader.finished());
    EXPECT_NE(reader.error().find(c.error), std::string::npos) << reader.error();
    EXPECT_FALSE(reader.next());  // errors stick
  }
}

TEST(ObjectStream, EveryTruncationOfAValidStreamIsAnError) {
  ObjectStreamWriter writer;
  writer.writeString("name");
  writer.writeInt(42);
  writer.writeString("");
  writer.writeEnd();
  const std::string bytes = writer.bytes();
  // The stream is 32 bytes long and every shorter length is tried. Cuts at 9, 22 and 27 fall
  // exactly between records and fail only because the end record is missing.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    SCOPED_TRACE(size);
    // A copy of exactly `size` bytes, so that AddressSanitizer catches any read past it.
    std::vector<char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    ObjectStreamReader reader(std::string_view(cut.data(), cut.size()));
    while (reader.next()) {
    }
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(reader.error().empty());
  }
}

TEST(ObjectStream, ExpectingTheWrongTypeFails) {
  ObjectStreamWriter writer;
  writer.writeString("x");
  writer.writeEnd();
  ObjectStreamReader reader(writer.bytes());
  std::int64_t value = 0;
  // A record of the wrong type puts the reader into its failed state, so even the matching
  // readString below is refused. Each further scenario therefore needs a fresh reader.
  EXPECT_FALSE(reader.readInt(&value));
  EXPECT_NE(reader.error().find("expected an int record at offset 0, found a string record"),
            std::string::npos)
      << reader.error();
  std::string text;
  EXPECT_FALSE(reader.readString(&text));  // errors stick

  ObjectStreamReader ended(writer.bytes());
  EXPECT_TRUE(ended.readString(&text));
  EXPECT_FALSE(ended.readString(&text));
  EXPECT_NE(ended.error().find("expected a string record at offset 6, found an end record"),
            std::string::npos)
      << ended.error();

  ObjectStreamReader after(writer.bytes());
  EXPECT_TRUE(after.readString(&text));
  EXPECT_TRUE(after.readEnd());
  EXPECT_FALSE(after.readEnd());
  EXPECT_NE(after.error().find("already ended"), std::string::npos) << after.error();
}

TEST(ObjectStream, RandomDamageNeverCrashes) {
  ObjectStreamWriter writer;
  writer.writeString("hardpoint-save");
  writer.writeInt(3);
  writer.writeString(std::string(40, 'q'));
  writer.writeInt(-99);
  writer.writeEnd();
  const std::string valid = writer.bytes();
  // The fixed seed makes the same damage on each run, so the round number in a failure message is
  // enough to reproduce it.
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = valid;
    // One to four edits, each of which overwrites a byte, cuts the stream at a position or inserts
    // a byte.
    int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      std::size_t at = random() % damaged.size();
      switch (random() % 3) {
        case 0:
          damaged[at] = static_cast<char>(random());
          break;
        case 1:
          damaged.resize(at);
          break;
        default:
          damaged.insert(at, 1, static_cast<char>(random()));
          break;
      }
      // This leaves the edit loop, because the next edit would compute a remainder by a size of
      // zero.
      if (damaged.empty()) break;
    }
    std::vector<char> exact(damaged.begin(), damaged.end());
    ObjectStreamReader reader(std::string_view(exact.data(), exact.size()));
    int records = 0;
    while (reader.next()) ++records;
    // Once next() returns nothing, exactly one of the two must hold. Some damage only alters a
    // payload, so a finished stream is a valid result here.
    EXPECT_NE(reader.failed(), reader.finished()) << "round " << round;
    EXPECT_LE(records, 10);
  }
}

}  // namespace
}  // namespace engine
