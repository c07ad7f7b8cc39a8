/*
 * Checks how a message is wrapped for a device and how its reply is judged: a big-endian length
 * prefix, zero padding to whole 8-byte blocks, Blowfish encryption, then the way back with
 * lengths, checksum and status tested. Small helpers build the expected bytes themselves, so
 * results are compared with plain data instead of being passed through the same function twice.
 * The transfer operations run over a scripted carrier: an operation fills a descriptor, the
 * carrier records it together with the request bytes, the test's answer writes reply, status and
 * length into the same descriptor, and the operation turns the outcome into one result code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "IFDLL/core/Blowfish.h"
#include "IFDLL/core/LibrarySettings.h"
#include "IFDLL/device/DevTransfer.h"
#include "Tolvexa.h"
#include "support/DeviceTestSupport.h"
#include "support/TempRoot.h"

namespace {

using Bytes = std::vector<BYTE>;
using devtest::Hex;

// The machine's side of a transfer, done with a separately keyed cipher.
Bytes Decipher(const Bytes& data, const Bytes& key) {
  // Keys a fresh cipher on each call and sets the byte order before Init. The output has exactly
  // the size of the input, so the data is expected in whole 8-byte blocks, with padding still
  // present in the result.
  CBlowfish cipher;
  cipher.SetBigEndian(true);
  cipher.Init(key.data(), key.size());
  Bytes out(data.size());
  cipher.DecryptBuffer(data.data(), out.data(), static_cast<DWORD>(data.size()));
  return out;
}

// Counterpart of Decipher for building replies. The output is sized by PaddedLength because
// encryption rounds up to whole blocks: a 5-byte message framed to 9 bytes needs 16. Without the
// larger buffer the last block would be written past the end.
Bytes Encipher(const Bytes& data, const Bytes& key) {
  CBlowfish cipher;
  cipher.SetBigEndian(true);
  cipher.Init(key.data(), key.size());
  Bytes out(CBlowfish::PaddedLength(static_cast<DWORD>(data.size())));
  cipher.EncryptBuffer(data.data(), out.data(), static_cast<DWORD>(data.size()));
  return out;
}

// The library's built-in payload key.
const Bytes kDefaultKey = {0x3F, 0xA2, 0x5D, 0x81, 0xE6, 0x47, 0x1C};

// Puts a four-byte big-endian length before the message, so {1, 2, 3} becomes 00 00 00 03 01 02
// 03. The prefix counts the message alone, neither itself nor any padding, which lets the receiver
// tell message bytes from the zeros that fill the last block.
Bytes Framed(const Bytes& message) {
  Bytes framed(4);
  PutBE32(framed.data(), static_cast<DWORD>(message.size()));
  framed.insert(framed.end(), message.begin(), message.end());
  return framed;
}

// A reply message: 14-byte header with class 1 and the checksum over the rest.
Bytes ReplyMessage(const Bytes& body, bool withChecksum = true) {
  Bytes message(14, 0);
  message[1] = 1;
  message[2] = 2;
  message.insert(message.end(), body.begin(), body.end());
  if (withChecksum) {
    // Byte 3 is the flag that makes the checksum count. With it left at 0 the four sum bytes stay
    // zero as well.
    message[3] = 1;
    DWORD sum = 0;
    // Adds the body as big-endian 16-bit words and starts at 14, because the header holds the sum
    // itself. The bound on i + 1 leaves out an odd last byte. For the body {1, 6, 0, 0, 0, 1, 1,
    // 0} the sum is 0x0106 + 0 + 1 + 0x0100 = 0x0207.
    for (std::size_t i = 14; i + 1 < message.size(); i += 2) sum += GetBE16(message.data() + i);
    PutBE32(message.data() + 10, sum);
  }
  return message;
}

class DevTransferTest : public ::testing::Test {
 protected:
  // Built anew for each test, since googletest creates a fresh fixture object every time. Tests
  // that decipher with kDefaultKey depend on not seeing the DevicePayload setting that another
  // test writes to the library's ini file.
  qm::test::TempRoot root_;
};

// ---- Payload sizes and the cipher ---------------------------------------------------------

struct SizeCase {
  DWORD n;
  // Size after framing and padding: n + 4 rounded up to a multiple of 8.
  DWORD enciphered;
};

class PayloadSizeTest : public DevTransferTest, public ::testing::WithParamInterface<SizeCase> {};

// Compares the deciphered bytes as well as the size, so padding with anything but zeros fails. For
// n = 5 the frame has 9 bytes and the expected text gains 7 zeros. EncryptedPayloadSize must agree
// with what encryption really produces, because callers can size buffers from it.
TEST_P(PayloadSizeTest, FramingEnciphersToWholeBlocks) {
  const Bytes message(GetParam().n, 0x5A);
  Bytes out;
  ASSERT_TRUE(EncryptDevicePayload(message.data(), GetParam().n, out));
  EXPECT_EQ(out.size(), GetParam().enciphered);
  EXPECT_EQ(EncryptedPayloadSize(GetParam().n), GetParam().enciphered);
  const Bytes plain = Decipher(out, kDefaultKey);
  Bytes expected = Framed(message);
  expected.resize(GetParam().enciphered, 0);
  EXPECT_EQ(plain, expected);
}

// The sizes sit on block edges. An empty message still gives one block, as its prefix is
// enciphered; 4 + 4 fills a block exactly; 5 + 4 spills one byte into a second block; 20 + 4 fills
// three.
INSTANTIATE_TEST_SUITE_P(Sizes, PayloadSizeTest,
                         ::testing::Values(SizeCase{0, 8}, SizeCase{4, 8}, SizeCase{5, 16}, SizeCase{20, 24}));

// Fixed ciphertext catches what a round trip can't: Decipher uses the same CBlowfish class as the
// library, so a wrong byte order on both sides would cancel out there. The same vector serves both
// calls, so the second must replace the 8-byte result, not add to it.
TEST_F(DevTransferTest, EnciphersWithStandardBlowfishAndBigEndianHalves) {
  // Reference values from an independent Blowfish with the 7-byte default key.
  Bytes out;
  const Bytes four = {'A', 'B', 'C', 'D'};
  ASSERT_TRUE(EncryptDevicePayload(four.data(), 4, out));
  EXPECT_EQ(Hex(out), "909881C48B1DAC81");
  const Bytes five = {'A', 'B', 'C', 'D', 'E'};
  ASSERT_TRUE(EncryptDevicePayload(five.data(), 5, out));
  EXPECT_EQ(Hex(out), "E58803600EE960E23EB2BFBA737B4882");
}

TEST_F(DevTransferTest, PayloadKeyComesFromTheKeysSetting) {
  const Bytes key = {0x01, 0x02, 0x03, 0x04, 0x05};
  std::filesystem::create_directories(LibraryIniPath().parent_path());
  // The temporary stream is closed at the end of this statement, so the setting is on disk before
  // the key is asked for. The directory has to be made first because an ofstream doesn't create
  // one.
  std::ofstream(LibraryIniPath()) << "[Keys]\nDevicePayload=0102030405\n";
  EXPECT_EQ(GetDevicePayloadKey(), key);
  const Bytes message = {1, 2, 3, 4, 5, 6};
  Bytes out;
  ASSERT_TRUE(EncryptDevicePayload(message.data(), 6, out));
  Bytes expected = Framed(message);
  // 6 message bytes and the prefix make 10, padded to 16.
  expected.resize(16, 0);
  EXPECT_EQ(Decipher(out, key), expected);
}

// A refusal must leave the output vector as it was, so the byte 9 put there beforehand is still
// present.
TEST_F(DevTransferTest, EncryptRefusesMissingData) {
  Bytes out = {9};
  EXPECT_FALSE(EncryptDevicePayload(nullptr, 4, out));
  EXPECT_EQ(out, Bytes{9});
}

// The copy goes by capacity and not by message length. After the prefix the block data is "hello"
// and zeros, and 8 bytes of it are copied, so the three bytes behind the text turn from 0xEE to 0.
// The caller learns the true end from length, which is 5.
TEST_F(DevTransferTest, DecryptCopiesCapacityBytesAndReportsTheLength) {
  const Bytes message = {'h', 'e', 'l', 'l', 'o'};
  Bytes buffer = Encipher(Framed(message), kDefaultKey);  // 16 bytes
  Bytes out(8, 0xEE);
  DWORD length = 0;
  ASSERT_TRUE(DecryptDevicePayload(buffer.data(), 16, 16, out.data(), 8, &length));
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(out, (Bytes{'h', 'e', 'l', 'l', 'o', 0, 0, 0}));
}

TEST_F(DevTransferTest, DecryptRejectsBadLengths) {
  Bytes good = Encipher(Framed(Bytes(10, 1)), kDefaultKey);  // 16 bytes
  Bytes out(16, 0);
  DWORD length = 0;
  // Each of the length cases starts from its own copy, so none depends on what an earlier call did
  // to the buffer.
  Bytes copy = good;
  EXPECT_FALSE(DecryptDevicePayload(copy.data(), 12, 16, out.data(), 12, &length)) << "not whole blocks";
  copy = good;
  EXPECT_FALSE(DecryptDevicePayload(copy.data(), 24, 16, out.data(), 12, &length)) << "beyond the buffer";
  copy = good;
  Bytes untouched(8, 0xEE);
  // The prefix says 10 and the caller has room for 8. The call fails without writing to the
  // output, yet it still reports 10, so a caller can see how much room the message needs.
  EXPECT_FALSE(DecryptDevicePayload(copy.data(), 16, 16, untouched.data(), 8, &length)) << "prefix above capacity";
  EXPECT_EQ(length, 10u);
  EXPECT_EQ(untouched, Bytes(8, 0xEE));
  EXPECT_FALSE(DecryptDevicePayload(nullptr, 16, 16, out.data(), 8, &length));
  EXPECT_FALSE(DecryptDevicePayload(copy.data(), 16, 16, nullptr, 8, &length));
}

// ---- Reply checksum ---------------------------------------------------------------------

struct ChecksumCase {
  const char* name;
  Bytes message;
  bool pass;
};

// Unlike ReplyMessage it stores whatever sum it is given, so a table row can carry a wrong one.
// The flag goes to byte 3 and the sum, big-endian, to bytes 10 to 13.
Bytes WithHeader(BYTE flag, DWORD checksum, const Bytes& body) {
  Bytes m(14, 0);
  m[3] = flag;
  PutBE32(m.data() + 10, checksum);
  m.insert(m.end(), body.begin(), body.end());
  return m;
}

class ChecksumTest : public ::testing::TestWithParam<ChecksumCase> {};

TEST_P(ChecksumTest, Verifies) {
  const Bytes& m = GetParam().message;
  EXPECT_EQ(VerifyReplyChecksum(m.data(), static_cast<DWORD>(m.size())), GetParam().pass) << GetParam().name;
}

// An odd length fails before the flag is considered. With flag 0 the stored sum is ignored, here
// 0x1234. With the flag set there must be at least one word after the header, so 14 bytes fail
// even with a sum of 0. Four 0xFF bytes give 0xFFFF + 0xFFFF = 0x1FFFE, and the row with 0xFFFE
// shows that all 32 bits are compared.
INSTANTIATE_TEST_SUITE_P(
    Table, ChecksumTest,
    ::testing::Values(ChecksumCase{"no checksum, empty message", Bytes(4, 0), true},
                      ChecksumCase{"no checksum, header only", WithHeader(0, 0x1234, {}), true},
                      ChecksumCase{"odd length fails even without checksum", Bytes(15, 0), false},
                      ChecksumCase{"16 bytes, BE16 word as BE32", WithHeader(1, 0xBEEF, {0xBE, 0xEF}), true},
                      ChecksumCase{"16 bytes, wrong sum", WithHeader(1, 0xBEEE, {0xBE, 0xEF}), false},
                      ChecksumCase{"16 bytes, sum in the wrong half", WithHeader(1, 0xBEEF0000, {0xBE, 0xEF}), false},
                      ChecksumCase{"exactly 14 bytes with the flag", WithHeader(1, 0, {}), false},
                      ChecksumCase{"sum above 16 bits", WithHeader(1, 0x1FFFE, {0xFF, 0xFF, 0xFF, 0xFF}), true},
                      ChecksumCase{"sum cut to 16 bits fails", WithHeader(1, 0xFFFE, {0xFF, 0xFF, 0xFF, 0xFF}),
                                   false}));

// A message shorter than its flag byte is read no further than its length (a hostile
// reply found by fuzzing made the check read past a 2-byte message).
TEST(ChecksumShortTest, AMessageWithoutAFlagByteIsNotReadPastItsEnd) {
  for (const DWORD length : {0u, 2u}) {
    // The block has length + 1 bytes, so that length 0 still has a byte behind its pointer, and
    // index 3, where the flag would be, lies outside it in both rounds. A message too short for
    // the flag counts as having no checksum and passes.
    const auto message = std::make_unique<BYTE[]>(length + 1);
    EXPECT_TRUE(VerifyReplyChecksum(message.get(), length)) << length;
  }
}

TEST(ChecksumWrapTest, SumWrapsAtThirtyTwoBits) {
  const DWORD words = 70000;  // 70000 * 0xFFFF exceeds 2^32
  const Bytes body(2 * words, 0xFF);
  // The product is formed in 64 bits and then cut, which gives the same value as a 32-bit sum that
  // wraps: 70000 * 65535 = 4587450000, less 4294967296, leaves 292482704.
  const DWORD sum = static_cast<DWORD>(static_cast<std::uint64_t>(words) * 0xFFFF);
  const Bytes m = WithHeader(1, sum, body);
  EXPECT_TRUE(VerifyReplyChecksum(m.data(), static_cast<DWORD>(m.size())));
  EXPECT_FALSE(VerifyReplyChecksum(nullptr, 16));
}

// ---- Status mapping --------------------------------------------------------------------

struct StatusCase {
  BYTE status;
  BYTE flags;
  BYTE extClass;
  DWORD expected;
};

class StatusMapTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusMapTest, Maps) {
  _DEVTRANSFER t{};
  t.status = GetParam().status;
  t.flags = GetParam().flags;
  t.extStatus[kDevExtClass] = GetParam().extClass;
  EXPECT_EQ(MapDeviceReplyStatus(t), GetParam().expected);
}

// Status 0 is success and 0x81 the password error, whatever flags and class say. Any other row is
// put together as 0x22000000 with the class in bits 16 to 23, the flags in bits 8 to 15 and the
// status lowest: status 0x83 with flags 5 gives 0x22000583, status 2 with class 3 gives
// 0x22030002.
INSTANTIATE_TEST_SUITE_P(Table, StatusMapTest,
                         ::testing::Values(StatusCase{0, 7, 3, ABIF_OK}, StatusCase{0x81, 5, 3, ABIF_ERR_PASSWORD},
                                           StatusCase{0x83, 0, 0, 0x22000083u}, StatusCase{0x83, 5, 0, 0x22000583u},
                                           StatusCase{2, 0, 1, 0x22010002u}, StatusCase{2, 0, 3, 0x22030002u},
                                           StatusCase{0x87, 0, 0, 0x22000087u}));

// ---- The four transfer operations over a scripted carrier -----------------------------------

// Plays the machine: records the descriptor it got and answers as scripted.
struct ScriptedCarrier {
  _DEVTRANSFER seen{};
  Bytes request;  // the payload as it travelled
  // May stay empty. The descriptor then goes back as it came, with status 0 and no reply written.
  std::function<void(_DEVTRANSFER&)> answer;
  // Result of the carrier itself, apart from the status in the descriptor. Nonzero stands for a
  // failed transport.
  DWORD result = 0;

  // The returned function holds a pointer to this object, so the ScriptedCarrier has to outlive
  // the operation that uses it. Each call overwrites what the previous one recorded.
  DevCarrier Carrier() {
    return [this](_DEVTRANSFER& t) {
      // The copy and the request bytes are taken before the answer runs. The answer reuses the
      // same descriptor and overwrites length and status, so later they would describe the reply.
      // The request is copied out because its buffer belongs to the running operation.
      seen = t;
      request.assign(t.request, t.request + GetBE32(t.length));
      if (answer) answer(t);
      return result;
    };
  }
};

void AnswerEnciphered(_DEVTRANSFER& t, const Bytes& message, const Bytes& key = kDefaultKey) {
  const Bytes payload = Encipher(Framed(message), key);
  // Stops before memcpy could run past the receive buffer. The capacity is the one the operation
  // announced in the descriptor, not the size of the caller's reply buffer.
  ASSERT_LE(payload.size(), GetBE32(t.capacity));
  std::memcpy(t.reply, payload.data(), payload.size());
  t.status = 0;
  PutBE32(t.length, static_cast<DWORD>(payload.size()));
}

TEST_F(DevTransferTest, TransferEncryptedFillsTheDescriptorAndDeliversTheReply) {
  const Bytes request(20, 0x11);
  // The header and 8 body bytes make 22. Framed that is 26, enciphered 32, which fills the
  // announced receive buffer exactly.
  const Bytes message = ReplyMessage({1, 6, 0, 0, 0, 1, 1, 0});
  ScriptedCarrier machine;
  machine.answer = [&](_DEVTRANSFER& t) { AnswerEnciphered(t, message); };
  Bytes reply(24, 0);
  ASSERT_EQ(DevTransferEncrypted(machine.Carrier(), request.data(), 20, reply.data(), 24), ABIF_OK);

  EXPECT_EQ(machine.seen.reserved, 0);
  EXPECT_EQ(machine.seen.command, DEVCMD_TRANSFER);
  EXPECT_EQ(machine.seen.status, 0);
  EXPECT_EQ(machine.seen.flags, 1);
  EXPECT_EQ(Hex(Bytes(machine.seen.length, machine.seen.length + 4)), "00000018");
  EXPECT_EQ(DWORD{machine.seen.mode}, DEVMODE_SEND_RECEIVE);
  EXPECT_EQ(GetBE32(machine.seen.capacity), 32u);  // (24 + 11) & ~7
  EXPECT_EQ(Bytes(machine.seen.extStatus, machine.seen.extStatus + 32), Bytes(32, 0));
  Bytes framed = Framed(request);
  framed.resize(24, 0);
  EXPECT_EQ(Decipher(machine.request, kDefaultKey), framed);
  // Compares just the 22 message bytes; the last two bytes of the caller's 24 are left unchecked.
  EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 22), message);
}

TEST_F(DevTransferTest, TransferEncryptedRejectsWhatTheReplyGetsWrong) {
  struct Case {
    const char* name;
    std::function<void(_DEVTRANSFER&)> answer;
    DWORD expected;
  };
  const Bytes good = ReplyMessage({1, 6, 0, 0, 0, 1, 1, 0});
  Bytes badSum = good;
  // Byte 13 is the lowest byte of the stored sum, so 0x0207 becomes 0x0206 while the body stays
  // intact.
  badSum[13] ^= 1;
  const Case cases[] = {
      {"checksum", [&](_DEVTRANSFER& t) { AnswerEnciphered(t, badSum); }, ABIF_ERR_CORRUPT},
      {"length prefix above capacity", [&](_DEVTRANSFER& t) { AnswerEnciphered(t, Bytes(26, 0)); }, ABIF_ERR_CIPHER},
      {"header length not whole blocks",
       [&](_DEVTRANSFER& t) {
         AnswerEnciphered(t, good);
         // Runs after AnswerEnciphered so that it replaces the correct length. The payload itself
         // is good, and only the reported 20, no multiple of 8, can cause the rejection.
         PutBE32(t.length, 20);
       },
       ABIF_ERR_CIPHER},
      {"header length beyond the receive buffer",
       [&](_DEVTRANSFER& t) {
         AnswerEnciphered(t, good);
         // 40 is a whole number of blocks but more than the 32-byte receive buffer.
         PutBE32(t.length, 40);
       },
       ABIF_ERR_CIPHER},
      {"other key",
       [&](_DEVTRANSFER& t) {
         AnswerEnciphered(t, good, Bytes{1, 2, 3, 4, 5, 6, 7});
       },
       0},
      {"passcode refused",
       [](_DEVTRANSFER& t) {
         // No payload is written for a refusal: the status alone decides, and the flags and class
         // set here must not show up in the result.
         t.status = 0x81;
         t.flags = 9;
         t.extStatus[kDevExtClass] = 4;
       },
       ABIF_ERR_PASSWORD},
      {"book in use with flags",
       [](_DEVTRANSFER& t) {
         t.status = 0x83;
         t.flags = 5;
       },
       0x22000583u},
  };
  for (const Case& c : cases) {
    ScriptedCarrier machine;
    machine.answer = c.answer;
    Bytes reply(24, 0xEE);
    const DWORD result = DevTransferEncrypted(machine.Carrier(), Bytes(20).data(), 20, reply.data(), 24);
    // An expected value of 0 doesn't mean success here. It marks the row whose outcome depends on
    // how the noise reads: as an impossible length or as a bad sum.
    if (c.expected == 0) {
      // A reply under another key deciphers to noise: a cipher or checksum failure.
      EXPECT_TRUE(result == ABIF_ERR_CIPHER || result == ABIF_ERR_CORRUPT) << c.name << std::hex << result;
    } else {
      EXPECT_EQ(result, c.expected) << c.name;
    }
  }
}

TEST_F(DevTransferTest, PrefixAboveCapacityLeavesTheReplyBufferAlone) {
  ScriptedCarrier machine;
  // 26 bytes exceed the caller's 24, yet 4 + 26 = 30 pads to 32 and still fits the receive buffer.
  // The rejection therefore rests on the prefix and not on the size of the payload.
  machine.answer = [](_DEVTRANSFER& t) { AnswerEnciphered(t, Bytes(26, 0x33)); };
  Bytes reply(24, 0xEE);
  EXPECT_EQ(DevTransferEncrypted(machine.Carrier(), Bytes(20).data(), 20, reply.data(), 24), ABIF_ERR_CIPHER);
  EXPECT_EQ(reply, Bytes(24, 0xEE));
}

TEST_F(DevTransferTest, CarrierFailureIsReturnedWithoutStatusMapping) {
  ScriptedCarrier machine;
  // Mapped as a status, 0x81 would give ABIF_ERR_PASSWORD. Getting the carrier's own code back
  // shows that its result is looked at first, in all four operations.
  machine.answer = [](_DEVTRANSFER& t) { t.status = 0x81; };
  machine.result = 0x80070020u;
  Bytes reply(24, 0);
  EXPECT_EQ(DevTransferEncrypted(machine.Carrier(), Bytes(20).data(), 20, reply.data(), 24), 0x80070020u);
  EXPECT_EQ(DevSendEncrypted(machine.Carrier(), Bytes(20).data(), 20), 0x80070020u);
  EXPECT_EQ(DevTransferPlain(machine.Carrier(), Bytes(20).data(), 20, reply.data(), 24), 0x80070020u);
  EXPECT_EQ(DevSendPlain(machine.Carrier(), Bytes(20).data(), 20), 0x80070020u);
}

// A send announces no reply buffer and a capacity of 0, but still has its status mapped. 72 + 4 =
// 76 bytes pad to 80. The first send has no scripted answer, so the status stays 0 and the result
// is ABIF_OK.
TEST_F(DevTransferTest, SendEncryptedHasNoReplyBuffer) {
  ScriptedCarrier machine;
  const Bytes request(72, 0x42);
  ASSERT_EQ(DevSendEncrypted(machine.Carrier(), request.data(), 72), ABIF_OK);
  EXPECT_EQ(machine.seen.command, DEVCMD_SEND);
  EXPECT_EQ(machine.seen.flags, 1);
  EXPECT_EQ(DWORD{machine.seen.mode}, DEVMODE_SEND);
  EXPECT_EQ(static_cast<BYTE*>(machine.seen.reply), nullptr);
  EXPECT_EQ(GetBE32(machine.seen.capacity), 0u);
  EXPECT_EQ(GetBE32(machine.seen.length), 80u);
  Bytes framed = Framed(request);
  framed.resize(80, 0);
  EXPECT_EQ(Decipher(machine.request, kDefaultKey), framed);

  machine.answer = [](_DEVTRANSFER& t) {
    t.status = 0x87;
    t.flags = 0;
  };
  EXPECT_EQ(DevSendEncrypted(machine.Carrier(), request.data(), 72), 0x22000087u);
}

TEST_F(DevTransferTest, PlainTransferFramesRequestAndReply) {
  const Bytes request = {1, 2, 3};
  const Bytes message = ReplyMessage({9, 9});
  ScriptedCarrier machine;
  Bytes initialReceive;
  machine.answer = [&](_DEVTRANSFER& t) {
    // Keeps the receive buffer as the operation prepared it, before the answer writes over it.
    initialReceive.assign(t.reply, t.reply + GetBE32(t.capacity));
    const Bytes framed = Framed(message);
    std::memcpy(t.reply, framed.data(), framed.size());
    PutBE32(t.length, static_cast<DWORD>(framed.size()));
  };
  Bytes reply(20, 0xAB);
  ASSERT_EQ(DevTransferPlain(machine.Carrier(), request.data(), 3, reply.data(), 20), ABIF_OK);
  EXPECT_EQ(machine.seen.flags, 0);
  EXPECT_EQ(machine.seen.command, DEVCMD_TRANSFER);
  EXPECT_EQ(DWORD{machine.seen.mode}, DEVMODE_SEND_RECEIVE);
  EXPECT_EQ(machine.request, Framed(request));
  EXPECT_EQ(GetBE32(machine.seen.capacity), 24u);
  // The receive buffer starts as BE32 capacity and the caller's current reply bytes.
  EXPECT_EQ(initialReceive, Framed(Bytes(20, 0xAB)));
  Bytes expected = message;
  // The message has 16 bytes and the caller's buffer 20. The last four must come back as 0
  // although both buffers began with 0xAB there, so the operation clears what the message doesn't
  // fill.
  expected.resize(20, 0);
  EXPECT_EQ(reply, expected);
}

TEST_F(DevTransferTest, PlainTransferChecksLengths) {
  struct Case {
    const char* name;
    DWORD framedLength;  // BE32 written at the start of the receive buffer
    DWORD headerLength;
    DWORD expected;
  };
  // The caller has room for 20 bytes, the receive buffer for 24. A prefix of 21 fails by itself.
  // Otherwise the descriptor's length, less the prefix, is what counts: 4 leaves nothing, 0 is
  // less than a prefix, and 28 leaves 24, which is too much. 18 leaves a bare 14-byte header,
  // which can't satisfy its checksum flag.
  const Case cases[] = {
      {"framing longer than capacity", 21, 25, ABIF_ERR_FAILED},
      {"empty message", 0, 4, ABIF_ERR_REPLY},
      {"header length below the prefix", 0, 0, ABIF_ERR_REPLY},
      {"message longer than capacity", 20, 28, ABIF_ERR_REPLY},
      {"checksum flag over a header-only message", 14, 18, ABIF_ERR_CORRUPT},
  };
  for (const Case& c : cases) {
    ScriptedCarrier machine;
    machine.answer = [&](_DEVTRANSFER& t) {
      std::memset(t.reply, 0, GetBE32(t.capacity));
      PutBE32(t.reply, c.framedLength);
      // The 4 skips the length prefix; 3 is the flag's place within the message.
      t.reply[4 + 3] = 1;  // checksum flag of the message
      PutBE32(t.length, c.headerLength);
    };
    Bytes reply(20, 0);
    EXPECT_EQ(DevTransferPlain(machine.Carrier(), Bytes(4).data(), 4, reply.data(), 20), c.expected) << c.name;
  }
}

TEST_F(DevTransferTest, PlainOperationsRefuseMissingBuffers) {
  ScriptedCarrier machine;
  Bytes reply(8);
  EXPECT_EQ(DevTransferPlain(machine.Carrier(), nullptr, 4, reply.data(), 8), ABIF_ERR_FAILED);
  EXPECT_EQ(DevTransferPlain(machine.Carrier(), reply.data(), 4, nullptr, 8), ABIF_ERR_FAILED);
  EXPECT_EQ(DevSendPlain(machine.Carrier(), nullptr, 4), ABIF_ERR_FAILED);
  EXPECT_EQ(DevSendEncrypted(machine.Carrier(), nullptr, 4), ABIF_ERR_CIPHER);
  // The recorded descriptor starts zeroed and a carried one would hold a command, so 0 shows that
  // the operations gave up before calling the carrier. The encrypted send reports a cipher error
  // for missing data, where the plain ones report a general failure.
  EXPECT_EQ(machine.seen.command, 0) << "nothing was carried";
}

// Without encryption there is no padding: 5 message bytes travel as exactly 9.
TEST_F(DevTransferTest, PlainSendFramesTheRequest) {
  ScriptedCarrier machine;
  const Bytes request = {7, 7, 7, 7, 7};
  ASSERT_EQ(DevSendPlain(machine.Carrier(), request.data(), 5), ABIF_OK);
  EXPECT_EQ(machine.seen.command, DEVCMD_SEND);
  EXPECT_EQ(machine.seen.flags, 0);
  EXPECT_EQ(DWORD{machine.seen.mode}, DEVMODE_SEND);
  EXPECT_EQ(machine.request, Framed(request));
}

}  // namespace
