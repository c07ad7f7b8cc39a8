/*
 * Checks how requests and replies are packed into frames and read back, using a real pipe. A
 * payload is encoded, written as a frame, read from the other end and decoded. Reading a frame and
 * decoding its payload fail separately: a bad length or an early end gives Broken, while a whole
 * frame with bad contents is refused by the decoder.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/accounts/EasySettingProtocol.h"

namespace qm::accounts {
namespace {

// Owns both ends of a pipe. A reader sees the end of the data only after the write end is closed,
// so tests call CloseWrite before they read that far.
class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe2(fds_, O_CLOEXEC), 0); }
  ~Pipe() {
    CloseWrite();
    close(fds_[0]);
  }
  int Read() const { return fds_[0]; }
  int Write() const { return fds_[1]; }
  void CloseWrite() {
    if (fds_[1] >= 0) close(fds_[1]);
    // The -1 marks the end as closed, so the destructor's own call does not close the number
    // again.
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

// Lowest byte first, whatever the machine's byte order: 10 becomes 0A 00 00 00.
std::string Le32(std::uint32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

TEST(EasySettingProtocol, RequestsAndRepliesCrossAPipeUnchanged) {
  Pipe pipe;
  const EasySettingRequest request{EasySettingMethod::SetKyoyu, {"/home/a/Scans", "SCAN_X$", "QV_u", "pw", "remark"}};
  // Both frames are written before anything is read, on one thread. That works because they are
  // small enough for the pipe's buffer; larger ones would block here.
  ASSERT_TRUE(WriteFrame(pipe.Write(), EncodeRequest(request)));
  ASSERT_TRUE(WriteFrame(pipe.Write(), EncodeReply({EASY_S_FALSE, KYOYU_ERR_NAME_TAKEN})));
  pipe.CloseWrite();

  std::string payload;
  ASSERT_EQ(ReadFrame(pipe.Read(), payload), FrameRead::Ok);
  const auto decoded = DecodeRequest(payload);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->method, EasySettingMethod::SetKyoyu);
  EXPECT_EQ(decoded->args, request.args);
  ASSERT_EQ(ReadFrame(pipe.Read(), payload), FrameRead::Ok);
  const auto reply = DecodeReply(payload);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->result, EASY_S_FALSE);
  EXPECT_EQ(reply->code, KYOYU_ERR_NAME_TAKEN);
  // Closing exactly between two frames is a normal End, not Broken.
  EXPECT_EQ(ReadFrame(pipe.Read(), payload), FrameRead::End);
}

TEST(EasySettingProtocol, ShortOrOversizedFramesAreBroken) {
  const std::string cases[] = {
      Le32(10) + "short",                                    // ends inside the payload
      std::string("\x01\x00", 2),                            // ends inside the length
      Le32(static_cast<std::uint32_t>(kMaxEasySettingFrame + 1)),  // longer than allowed
  };
  for (const std::string& bytes : cases) {
    Pipe pipe;
    // Written raw, without WriteFrame, so that the length can disagree with the bytes that follow.
    ASSERT_EQ(write(pipe.Write(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    pipe.CloseWrite();
    std::string payload;
    EXPECT_EQ(ReadFrame(pipe.Read(), payload), FrameRead::Broken) << bytes.size();
  }
}

TEST(EasySettingProtocol, MalformedPayloadsAreRefused) {
  const std::string cases[] = {
      "",                                              // no method
      Le32(7) + Le32(0),                               // unknown method
      Le32(1) + Le32(9),                               // too many texts
      Le32(1) + Le32(1) + Le32(5) + "abc",             // text runs past the end
      Le32(2) + Le32(1) + Le32(1) + "a" + "extra",     // bytes after the last text
  };
  for (const std::string& payload : cases) EXPECT_FALSE(DecodeRequest(payload)) << payload.size();
  // Seven bytes are one short of the two 32-bit numbers of a reply. In the next check the length
  // is right, but the code 0x10000 is one more than 16 bits can hold.
  EXPECT_FALSE(DecodeReply("1234567"));
  EXPECT_FALSE(DecodeReply(Le32(0) + Le32(0x10000)));
}

TEST(EasySettingProtocol, WipedRequestsHoldNoText) {
  EasySettingRequest request{EasySettingMethod::CreateUser, {"QV_a", "secret", "c"}};
  request.Wipe();
  // Passes whether Wipe empties each text or drops the whole list.
  for (const std::string& arg : request.args) EXPECT_TRUE(arg.empty());
}

}  // namespace
}  // namespace qm::accounts
