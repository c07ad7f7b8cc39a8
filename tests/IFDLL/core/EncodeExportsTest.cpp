/*
 * Checks the exported Blowfish functions Abif_Encode and Abif_Decode on raw buffers. Encoding pads
 * the input with zeros to whole 8-byte blocks and returns the number of bytes written, or 0 when
 * there is nothing to do. Output buffers are filled with a marker first, so untouched bytes can be
 * told from written ones.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Tolvexa.h"

namespace {

const std::array<uint8_t, 8> kKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

TEST(EncodeExportsTest, HalvesAreLittleEndian) {
  // Big-endian Blowfish gives 61F9C380 2281B096 for this key and block; the export takes
  // and stores each half little-endian.
  std::array<uint8_t, 8> block;
  // Equal bytes read the same in either order, so only the enciphered result can reveal how the
  // halves are stored.
  block.fill(0x11);
  EXPECT_EQ(Abif_Encode(kKey.data(), kKey.size(), block.data(), block.data(), 8), 8u);
  EXPECT_EQ(block, (std::array<uint8_t, 8>{0x80, 0xC3, 0xF9, 0x61, 0x96, 0xB0, 0x81, 0x22}));
  Abif_Decode(kKey.data(), kKey.size(), block.data(), block.data(), 8);
  EXPECT_EQ(block, (std::array<uint8_t, 8>{0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11}));
}

TEST(EncodeExportsTest, ThirteenBytesRoundTripWithZeroPadding) {
  std::vector<uint8_t> plain(13);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(0xA0 + i);
  // Has room for the padded size, 16 bytes for an input of 13.
  std::vector<uint8_t> coded(16, 0xEE);
  EXPECT_EQ(Abif_Encode(kKey.data(), kKey.size(), coded.data(), plain.data(), 13), 16u);
  std::vector<uint8_t> decoded(16, 0xEE);
  Abif_Decode(kKey.data(), kKey.size(), decoded.data(), coded.data(), 16);
  std::vector<uint8_t> expected = plain;
  expected.resize(16, 0);
  EXPECT_EQ(decoded, expected);
}

TEST(EncodeExportsTest, InPlaceZeroesThePaddingBeforeEnciphering) {
  std::vector<uint8_t> buffer(16, 0x5A);
  std::vector<uint8_t> apart(16, 0x77);
  // Copied before encoding, since the in-place call overwrites the buffer. It holds exactly the
  // nine input bytes.
  const std::vector<uint8_t> plain(buffer.begin(), buffer.begin() + 9);
  // Bytes 9 to 15 still hold 0x5A here. Unless they were zeroed first, they would be enciphered as
  // data and the two results would differ.
  EXPECT_EQ(Abif_Encode(kKey.data(), kKey.size(), buffer.data(), buffer.data(), 9), 16u);
  EXPECT_EQ(Abif_Encode(kKey.data(), kKey.size(), apart.data(), plain.data(), 9), 16u);
  EXPECT_EQ(buffer, apart);
  Abif_Decode(kKey.data(), kKey.size(), buffer.data(), buffer.data(), 16);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(buffer[i], i < 9 ? 0x5A : 0) << "byte " << i;
}

TEST(EncodeExportsTest, NothingToDoLeavesTheOutputAlone) {
  struct Case {
    uint32_t keyLength;
    uint32_t length;
  };
  // No data; an empty key; a key length whose 16-bit value is 0.
  for (const Case c : {Case{8, 0}, Case{0, 8}, Case{0x10000, 8}}) {
    SCOPED_TRACE(c.keyLength);
    std::array<uint8_t, 8> input = {1, 2, 3, 4, 5, 6, 7, 8};
    std::array<uint8_t, 8> output;
    output.fill(0xCC);
    // Returning 0 tells the caller that the output holds no result.
    EXPECT_EQ(Abif_Encode(kKey.data(), c.keyLength, output.data(), input.data(), c.length), 0u);
    Abif_Decode(kKey.data(), c.keyLength, output.data(), input.data(), c.length);
    EXPECT_EQ(output, (std::array<uint8_t, 8>{0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}));
    EXPECT_EQ(input, (std::array<uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
  }
}

TEST(EncodeExportsTest, KeyLengthCountsAsSixteenBits) {
  std::array<uint8_t, 8> viaLong = {1, 2, 3, 4, 5, 6, 7, 8};
  std::array<uint8_t, 8> viaShort = viaLong;
  // 0x10003 cut to 16 bits is 3, so just the first three key bytes are used, although the array
  // has only eight.
  EXPECT_EQ(Abif_Encode(kKey.data(), 0x10003, viaLong.data(), viaLong.data(), 8), 8u);
  EXPECT_EQ(Abif_Encode(kKey.data(), 3, viaShort.data(), viaShort.data(), 8), 8u);
  EXPECT_EQ(viaLong, viaShort);
}

}  // namespace
