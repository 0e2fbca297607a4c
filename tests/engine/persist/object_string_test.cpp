/*
 * Checks an encoding that wraps one text in three records: a fixed lead, the text behind a
 * variable-width length, and a closing byte. Expected streams are assembled from literal bytes, so
 * the encoder is compared with the layout and not just with its own decoder. Decoding is all or
 * nothing, and a refused stream leaves the caller's text as it was.
 */
#include "engine/persist/object_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// Takes ints so that values above 127 can be listed without a cast at each use.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// The records before the length prefix, written out byte by byte from the layout.
const std::string kLead =
    bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x06, 1, 0, 0, 0});

TEST(ObjectString, WritesTheThreeRecordsByteForByte) {
  EXPECT_EQ(encodeObjectString("{}"), kLead + bytes({2}) + "{}" + bytes({0x0B}));
  EXPECT_EQ(kLead.size(), kObjectStringLead);
}

TEST(ObjectString, TheLengthTakesSevenBitsAByteLowGroupFirst) {
  struct Case {
    uint32_t n;
    std::string prefix;
  };
  // For 300 the low seven bits are 44, stored as 0xAC with the continuation bit, and the remaining
  // 2 follows. The largest count needs five bytes: four groups carry 28 bits and the last one
  // holds the top three.
  const Case cases[] = {
      {0, bytes({0x00})},
      {1, bytes({0x01})},
      {127, bytes({0x7F})},
      {128, bytes({0x80, 0x01})},
      {300, bytes({0xAC, 0x02})},
      {16383, bytes({0xFF, 0x7F})},
      {16384, bytes({0x80, 0x80, 0x01})},
      {0x7FFFFFFF, bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
  };
  for (const Case& c : cases) EXPECT_EQ(encodeSevenBitLength(c.n), c.prefix) << c.n;
}

TEST(ObjectString, AFileOfNBytesOfTextIs23PlusKPlusNLongAndReadsBack) {
  for (size_t n : {0u, 1u, 127u, 128u, 16383u, 16384u, 70000u}) {
    const std::string text(n, 'x');
    const std::string file = encodeObjectString(text);
    const size_t k = n < 128 ? 1 : n < 16384 ? 2 : 3;
    // The 23 fixed bytes are the 22 of the lead and the closing byte.
    EXPECT_EQ(file.size(), 23 + k + n) << n;
    std::string back = "unchanged";
    ASSERT_TRUE(decodeObjectString(file, &back)) << n;
    EXPECT_EQ(back, text);
  }
}

TEST(ObjectString, DamagedStreamsAreRefusedWithTheirOffsetAndTheTextUntouched) {
  const std::string good = encodeObjectString("hello");
  // Copies the valid stream and changes one byte, so each case has a single defect.
  auto with = [&good](size_t at, int value) {
    std::string s = good;
    s[at] = static_cast<char>(value);
    return s;
  };
  struct Case {
    const char* name;
    std::string stream;
    const char* says;
  };
  std::vector<Case> cases = {
      {"empty", "", "empty"},
      {"header type", with(0, 0x01), "offset 0"},
      {"root id", with(1, 2), "root object id"},
      {"header id", with(5, 0), "header id"},
      {"major version", with(9, 2), "major version"},
      {"minor version", with(13, 1), "minor version"},
      {"string record type", with(17, 0x07), "offset 17"},
      {"string object id", with(18, 3), "object id"},
      {"length past the end", with(22, 0x7F), "only"},
      {"length of six groups", kLead + bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), "five bytes"},
      {"length over the largest count", kLead + bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "five bytes"},
      {"end record type", with(good.size() - 1, 0x0C), "message end"},
      {"bytes after the end", good + "x", "unexpected bytes"},
  };
  // Cut at every byte: every boundary between records and every byte inside one.
  for (size_t cut = 0; cut < good.size(); ++cut) cases.push_back({"truncated", good.substr(0, cut), ""});
  // The valid stream has 29 bytes, so the truncations cover lengths 0 to 28.
  for (const Case& c : cases) {
    std::string text = "unchanged";
    std::string error;
    EXPECT_FALSE(decodeObjectString(c.stream, &text, &error))
        << c.name << " (" << c.stream.size() << " bytes)";
    EXPECT_EQ(text, "unchanged") << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
}

TEST(ObjectString, ALongerLengthPrefixThanNeededStillReads) {
  // Another writer may pad the count; the value is what counts.
  const std::string file = kLead + bytes({0x85, 0x00}) + "hello" + bytes({0x0B});
  std::string text;
  ASSERT_TRUE(decodeObjectString(file, &text));
  EXPECT_EQ(text, "hello");
}

}  // namespace
}  // namespace engine
