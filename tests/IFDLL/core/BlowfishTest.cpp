/*
 * Checks the Blowfish code from single blocks up to whole buffers. Big-endian mode is compared
 * with published vectors, and the default little-endian mode is tied to it by reversing bytes, so
 * the same table vouches for both. Buffer calls are then compared with block-by-block results, and
 * the helpers that take a key are checked for zero padding, partial lengths and empty keys. A
 * context needs a successful Init before it enciphers anything, and the tests choose the byte
 * order before that.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "IFDLL/core/Blowfish.h"

namespace {

// Reads two digits per byte. A last single digit is ignored, so "ABC" gives just 0xAB, and a pair
// that does not start as a number makes std::stoul throw.
std::vector<BYTE> FromHex(const std::string& hex) {
  std::vector<BYTE> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<BYTE>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Writes upper-case digits, high half of the byte first, because results are compared as text with
// the upper-case table entries.
std::string ToHex(const BYTE* bytes, std::size_t n) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string hex;
  for (std::size_t i = 0; i < n; ++i) {
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0xF];
  }
  return hex;
}

// All three are hex text. The key may have any length the cipher takes, while plain and cipher are
// one block each: 8 bytes, 16 digits.
struct Vector {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Eric Young's published ECB test set for Blowfish.
const Vector kEcbVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
    // Keys of 1 to 24 bytes (the same set's variable-key part), plain FEDCBA9876543210.
    {"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
    {"F0E1", "FEDCBA9876543210", "E91D21C1D961A6D6"},
    {"F0E1D2", "FEDCBA9876543210", "E9C2B70A1BC65CF3"},
    {"F0E1D2C3", "FEDCBA9876543210", "BE1E639408640F05"},
    {"F0E1D2C3B4", "FEDCBA9876543210", "B39E44481BDB1E6E"},
    {"F0E1D2C3B4A5", "FEDCBA9876543210", "9457AA83B1928C0D"},
    {"F0E1D2C3B4A596", "FEDCBA9876543210", "8BB77032F960629D"},
    {"F0E1D2C3B4A59687", "FEDCBA9876543210", "E87A244E2CC85E82"},
    {"F0E1D2C3B4A5968778", "FEDCBA9876543210", "15750E7A4F4EC577"},
    {"F0E1D2C3B4A596877869", "FEDCBA9876543210", "122BA70B3AB64AE0"},
    {"F0E1D2C3B4A5968778695A", "FEDCBA9876543210", "3A833C9AFFC537F6"},
    {"F0E1D2C3B4A5968778695A4B", "FEDCBA9876543210", "9409DA87A90F6BF2"},
    {"F0E1D2C3B4A5968778695A4B3C", "FEDCBA9876543210", "884F80625060B8B4"},
    {"F0E1D2C3B4A5968778695A4B3C2D", "FEDCBA9876543210", "1F85031C19E11968"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E", "FEDCBA9876543210", "79D9373A714CA34F"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F", "FEDCBA9876543210", "93142887EE3BE15C"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F00", "FEDCBA9876543210", "03429E838CE2D14B"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011", "FEDCBA9876543210", "A4299E27469FF67B"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F001122", "FEDCBA9876543210", "AFD5AED1C1BC96A8"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F00112233", "FEDCBA9876543210", "10851C0E3858DA9F"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344", "FEDCBA9876543210", "E6F51ED79B9DB21F"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F001122334455", "FEDCBA9876543210", "64A6E14AFD36B46F"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F00112233445566", "FEDCBA9876543210", "80C7D7D45A5479AD"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
};

// Published Blowfish vectors read each 32-bit half with its most significant byte first, so the
// context must be switched to big-endian to meet them.
TEST(BlowfishTest, BigEndianHalvesMeetPublishedVectors) {
  for (const Vector& v : kEcbVectors) {
    SCOPED_TRACE(std::string("key ") + v.key + " plain " + v.plain);
    const std::vector<BYTE> key = FromHex(v.key);
    std::vector<BYTE> block = FromHex(v.plain);
    CBlowfish context;
    context.SetBigEndian(true);
    ASSERT_TRUE(context.Init(key.data(), key.size()));
    context.Encrypt(block.data());
    EXPECT_EQ(ToHex(block.data(), 8), v.cipher);
    // Works on the cipher text just left in the same buffer, so the plain text must come back.
    context.Decrypt(block.data());
    EXPECT_EQ(ToHex(block.data(), 8), v.plain);
  }
}

// Reverses the bytes inside each 4-byte half and leaves the halves in place: 01 23 45 67 89 AB CD
// EF becomes 67 45 23 01 EF CD AB 89. Applying it twice gives the block back.
void ReverseHalves(BYTE* block) {
  std::swap(block[0], block[3]);
  std::swap(block[1], block[2]);
  std::swap(block[4], block[7]);
  std::swap(block[5], block[6]);
}

// Both contexts get the key bytes unchanged; only the blocks are reversed. The match therefore
// also shows that the byte order setting affects how data is read, not how the key is.
TEST(BlowfishTest, LittleEndianHalvesEqualByteReversedBigEndian) {
  for (const Vector& v : kEcbVectors) {
    SCOPED_TRACE(std::string("key ") + v.key + " plain " + v.plain);
    const std::vector<BYTE> key = FromHex(v.key);
    CBlowfish little;
    CBlowfish big;
    big.SetBigEndian(true);
    // A new context is little-endian unless told otherwise, and the helpers that take a key depend
    // on this.
    ASSERT_FALSE(little.IsBigEndian());
    little.Init(key.data(), key.size());
    big.Init(key.data(), key.size());

    std::vector<BYTE> viaLittle = FromHex(v.plain);
    std::vector<BYTE> viaBig = viaLittle;
    little.Encrypt(viaLittle.data());
    // The reversal is needed on both sides of the big-endian call: once so that it loads the same
    // half values, and once so that it stores them in the same byte order.
    ReverseHalves(viaBig.data());
    big.Encrypt(viaBig.data());
    ReverseHalves(viaBig.data());
    EXPECT_EQ(ToHex(viaLittle.data(), 8), ToHex(viaBig.data(), 8));

    little.Decrypt(viaLittle.data());
    EXPECT_EQ(ToHex(viaLittle.data(), 8), v.plain);
  }
}

// Returns the cipher text of a fixed block under `key`, to compare key schedules.
std::string Fingerprint(const std::vector<BYTE>& key) {
  CBlowfish context;
  context.SetBigEndian(true);
  context.Init(key.data(), key.size());
  std::array<BYTE, 8> block = {1, 2, 3, 4, 5, 6, 7, 8};
  context.Encrypt(block.data());
  // Comparing two blocks, 128 bits in all, makes a chance match between different key schedules
  // very unlikely.
  std::array<BYTE, 8> other = {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87};
  context.Encrypt(other.data());
  return ToHex(block.data(), 8) + ToHex(other.data(), 8);
}

// Blowfish mixes the key into 18 words of 4 bytes, 72 in all, starting over at the key's first
// byte when it runs out. Seven bytes written once or twice therefore give the same stream, and the
// same schedule.
TEST(BlowfishTest, KeyIsRepeatedCyclicallyOverSeventyTwoBytes) {
  const std::vector<BYTE> key = FromHex("9C04E7B2D85A61");
  std::vector<BYTE> twice = key;
  twice.insert(twice.end(), key.begin(), key.end());
  EXPECT_EQ(Fingerprint(key), Fingerprint(twice));

  std::vector<BYTE> long72(CBlowfish::kMaxKeyBytes);
  // The cast keeps the low 8 bits: index 7 gives 270, stored as 14.
  for (std::size_t i = 0; i < long72.size(); ++i) long72[i] = static_cast<BYTE>(i * 37 + 11);
  std::vector<BYTE> long100 = long72;
  // These 28 bytes lie beyond the 72 that are used, so they must make no difference.
  for (int i = 0; i < 28; ++i) long100.push_back(static_cast<BYTE>(0xA5 ^ i));
  EXPECT_EQ(Fingerprint(long72), Fingerprint(long100));

  // Shows that the 72nd byte does count. With 71 bytes, that position is filled by the first key
  // byte again, 11, where the full key has 78.
  std::vector<BYTE> long71(long72.begin(), long72.end() - 1);
  EXPECT_NE(Fingerprint(long71), Fingerprint(long72));
}

// Init must refuse both a zero length and a null pointer before it touches the schedule. The block
// is then enciphered under the first key, giving the value the table lists for it.
TEST(BlowfishTest, EmptyKeyIsRefusedAndLeavesContextUnchanged) {
  const std::vector<BYTE> key = FromHex("0123456789ABCDEF");
  CBlowfish context;
  context.SetBigEndian(true);
  context.Init(key.data(), key.size());
  const BYTE empty = 0;
  EXPECT_FALSE(context.Init(&empty, 0));
  EXPECT_FALSE(context.Init(nullptr, 8));
  std::vector<BYTE> block = FromHex("1111111111111111");
  context.Encrypt(block.data());
  EXPECT_EQ(ToHex(block.data(), 8), "61F9C3802281B096");
}

// The padded length is the length rounded up to a multiple of 8. An exact multiple gets no
// additional block, so 8 stays 8 and 0 stays 0.
struct PaddingCase {
  DWORD length;
  DWORD padded;
};

class BlowfishPaddingTest : public ::testing::TestWithParam<PaddingCase> {};

// Covers encoding into a separate buffer and in place. Since padding is plain zeros and its size
// is stored nowhere, a caller must remember n to know where the text ends.
TEST_P(BlowfishPaddingTest, EncryptPadsWithZerosAndDecryptRestores) {
  const auto [n, padded] = GetParam();
  const std::vector<BYTE> key = FromHex("4B65792D4F6E65");
  std::vector<BYTE> plain(n);
  // Starts at 0x41 so that no plain byte is zero and none can be mistaken for padding.
  for (DWORD i = 0; i < n; ++i) plain[i] = static_cast<BYTE>(0x41 + i);

  // Apart: the output's tail beyond the padded length stays untouched.
  std::vector<BYTE> output(padded + 8, 0xCC);
  EXPECT_EQ(BlowfishEncodeWithKey(key.data(), key.size(), output.data(), plain.data(), n), padded);
  for (DWORD i = padded; i < output.size(); ++i) EXPECT_EQ(output[i], 0xCC);

  // In place: the bytes after n are zeroed before enciphering, so both give the same.
  std::vector<BYTE> inPlace(padded + 8, 0xEE);
  // For n = 13 the text fills bytes 0 to 12, and bytes 13 to 15 still hold 0xEE when encoding
  // starts.
  std::copy(plain.begin(), plain.end(), inPlace.begin());
  EXPECT_EQ(BlowfishEncodeWithKey(key.data(), key.size(), inPlace.data(), inPlace.data(), n), padded);
  EXPECT_TRUE(std::equal(output.begin(), output.begin() + padded, inPlace.begin()));

  // The padding is enciphered zeros: deciphering gives the plain text then zero bytes.
  std::vector<BYTE> decoded(padded, 0x77);
  BlowfishDecodeWithKey(key.data(), key.size(), decoded.data(), output.data(), padded);
  for (DWORD i = 0; i < padded; ++i) EXPECT_EQ(decoded[i], i < n ? plain[i] : 0) << "byte " << i;

  // Decoding must also work when source and target are the same buffer.
  BlowfishDecodeWithKey(key.data(), key.size(), inPlace.data(), inPlace.data(), padded);
  EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), inPlace.begin()));
}

// The lengths lie on and around the block boundaries: empty, one byte, one short of a block, exact
// blocks and one byte over.
INSTANTIATE_TEST_SUITE_P(Lengths, BlowfishPaddingTest,
                         ::testing::Values(PaddingCase{0, 0}, PaddingCase{1, 8}, PaddingCase{7, 8}, PaddingCase{8, 8},
                                           PaddingCase{9, 16}, PaddingCase{13, 16}, PaddingCase{16, 16},
                                           PaddingCase{17, 24}));

// Long buffers go through the many-blocks-at-once path and the block-by-block end; both
// must give what one block at a time gives, in either byte order and in place or apart.
TEST(BlowfishTest, BuffersEqualOneBlockAtATime) {
  const std::vector<BYTE> key = FromHex("3FA25D81E6471C");
  for (const bool bigEndian : {false, true}) {
    CBlowfish context;
    context.SetBigEndian(bigEndian);
    ASSERT_TRUE(context.Init(key.data(), key.size()));
    // The counts lie around 8 and 16, and 33 and 47 are not multiples of either, so blocks are
    // left over for the block-by-block end.
    for (const DWORD blocks : {7u, 8u, 15u, 16u, 17u, 33u, 47u}) {
      SCOPED_TRACE(testing::Message() << (bigEndian ? "big" : "little") << " endian, " << blocks << " blocks");
      const DWORD size = blocks * CBlowfish::kBlockSize;
      std::vector<BYTE> plain(size);
      // Consecutive bytes differ by 37, so the pattern repeats only after 256 bytes. The first 32
      // blocks are all different, and a block written to the wrong place would show.
      for (DWORD i = 0; i < size; ++i) plain[i] = static_cast<BYTE>(i * 37 + 11);
      std::vector<BYTE> expected = plain;
      // Single-block calls on the same context supply the reference result.
      for (DWORD at = 0; at < size; at += CBlowfish::kBlockSize) context.Encrypt(expected.data() + at);

      std::vector<BYTE> apart(size);
      EXPECT_EQ(context.EncryptBuffer(plain.data(), apart.data(), size), size);
      EXPECT_EQ(apart, expected);
      // Source and target are the same here, so no block may be overwritten before it has been
      // read.
      std::vector<BYTE> inPlace = plain;
      context.EncryptBuffer(inPlace.data(), inPlace.data(), size);
      EXPECT_EQ(inPlace, expected);

      // Starts from the cipher text checked just above, so a mismatch here points to deciphering.
      context.DecryptBuffer(inPlace.data(), inPlace.data(), size);
      EXPECT_EQ(inPlace, plain);
    }
  }
}

TEST(BlowfishTest, EncodeIsLittleEndianEcb) {
  // Each block enciphered on its own with little-endian halves, no chaining.
  const std::vector<BYTE> key = FromHex("0123456789ABCDEF");
  // Two equal blocks: with chaining, the second would come out different from the first.
  std::vector<BYTE> data = FromHex("11111111111111111111111111111111");
  std::vector<BYTE> expected = data;
  CBlowfish context;
  // The byte order is left at its default, because the helper under test must match little-endian.
  context.Init(key.data(), key.size());
  context.Encrypt(expected.data());
  context.Encrypt(expected.data() + 8);
  EXPECT_EQ(ToHex(expected.data(), 8), ToHex(expected.data() + 8, 8));
  ASSERT_EQ(BlowfishEncodeWithKey(key.data(), key.size(), data.data(), data.data(), 16), 16u);
  EXPECT_EQ(ToHex(data.data(), 16), ToHex(expected.data(), 16));
}

// Decoding rounds 13 up to 16 and writes the whole last block, so the target must have room for 16
// bytes. Bytes 13 to 15 come back as the zeros that encoding added.
TEST(BlowfishTest, DecodeOfPartialLengthWorksOnWholeBlocks) {
  const std::vector<BYTE> key = FromHex("A1B2C3");
  std::vector<BYTE> data(16);
  for (int i = 0; i < 13; ++i) data[i] = static_cast<BYTE>(i + 1);
  ASSERT_EQ(BlowfishEncodeWithKey(key.data(), key.size(), data.data(), data.data(), 13), 16u);
  BlowfishDecodeWithKey(key.data(), key.size(), data.data(), data.data(), 13);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(data[i], i < 13 ? i + 1 : 0);
}

// The key pointer is valid and only its length is 0, so the length alone must cause the refusal.
// Encoding reports it by returning 0; decoding is called as a plain statement, so the unchanged
// data is what shows it.
TEST(BlowfishTest, EmptyKeyEncodesNothing) {
  std::array<BYTE, 8> data = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::array<BYTE, 8> original = data;
  EXPECT_EQ(BlowfishEncodeWithKey(data.data(), 0, data.data(), data.data(), 8), 0u);
  BlowfishDecodeWithKey(data.data(), 0, data.data(), data.data(), 8);
  EXPECT_EQ(data, original);
}

// 0xFFFFFFF8 is the largest multiple of 8 that 32 bits can hold. One byte more would round up to
// 2^32, so the result is 0, and 0 for a length other than 0 means that the data is too long.
TEST(BlowfishTest, PaddedLengthNeverWraps) {
  EXPECT_EQ(CBlowfish::PaddedLength(0xFFFFFFF8u), 0xFFFFFFF8u);
  EXPECT_EQ(CBlowfish::PaddedLength(0xFFFFFFF9u), 0u);
}

}  // namespace
