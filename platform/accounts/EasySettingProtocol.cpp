/*
 * Turns requests and replies into bytes and back, and moves those bytes over a descriptor as
 * length-prefixed frames. A sender passes the result of EncodeRequest or EncodeReply to
 * WriteFrame; the receiver calls ReadFrame and gives the payload to the matching decoder. The
 * framing knows nothing of the contents, and the decoders refuse a payload that does not fit its
 * layout exactly. PutU32 and GetU32 fix the byte order for both layers.
 */
#include "platform/accounts/EasySettingProtocol.h"

#include <unistd.h>

#include <cerrno>

#include "platform/base/Protect.h"

namespace qm::accounts {

namespace {

void PutU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool GetU32(std::string_view in, std::size_t& at, std::uint32_t& value) {
  // Testing `at` first keeps the subtraction from wrapping. On failure neither `at` nor `value`
  // changes.
  if (at > in.size() || in.size() - at < 4) return false;
  value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
  at += 4;
  return true;
}

// Reads exactly `size` bytes; 0 when the stream ended before the first byte, -1 on a
// short read or error, 1 when all came.
int ReadExactly(int fd, char* data, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, data + got, size - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      return got == 0 ? 0 : -1;
    } else if (errno != EINTR) {
      return -1;
    }
  }
  return 1;
}

}  // namespace

void EasySettingRequest::Wipe() {
  for (std::string& arg : args) {
    // The wipe has to come before clear(), which sets the size to zero. The emptied strings stay
    // in `args`, so its count is unchanged.
    WipeBytes(arg.data(), arg.size());
    arg.clear();
  }
}

// Lays out the method, the number of texts, then each text after its length. DeleteUser with "bob"
// takes 4 + 4 + 4 + 3 = 15 bytes.
std::string EncodeRequest(const EasySettingRequest& request) {
  std::string out;
  PutU32(out, static_cast<std::uint32_t>(request.method));
  PutU32(out, static_cast<std::uint32_t>(request.args.size()));
  for (const std::string& arg : request.args) {
    PutU32(out, static_cast<std::uint32_t>(arg.size()));
    out += arg;
  }
  return out;
}

std::optional<EasySettingRequest> DecodeRequest(std::string_view payload) {
  std::size_t at = 0;
  std::uint32_t method = 0;
  std::uint32_t count = 0;
  if (!GetU32(payload, at, method) || !GetU32(payload, at, count)) return std::nullopt;
  // The method is checked before the cast, so that the enum holds a listed value, and the count is
  // bounded before the loop relies on it.
  if (method > static_cast<std::uint32_t>(EasySettingMethod::IsEnableUserAccount) || count > 8) return std::nullopt;
  EasySettingRequest request;
  request.method = static_cast<EasySettingMethod>(method);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t size = 0;
    // Comparing with the bytes that remain avoids a sum that could overflow; GetU32 leaves `at`
    // within the payload.
    if (!GetU32(payload, at, size) || size > payload.size() - at) {
      request.Wipe();
      return std::nullopt;
    }
    request.args.emplace_back(payload.substr(at, size));
    at += size;
  }
  // Leftover bytes make the whole request invalid. As above, texts already copied are wiped before
  // the refusal.
  if (at != payload.size()) {
    request.Wipe();
    return std::nullopt;
  }
  return request;
}

std::string EncodeReply(const EasySettingReply& reply) {
  std::string out;
  PutU32(out, static_cast<std::uint32_t>(reply.result));
  // Going through uint16_t stops sign extension: -1 is sent as 0x0000FFFF, which DecodeReply
  // accepts and turns back into -1. Extended to 0xFFFFFFFF it would fail the 0xFFFF limit there.
  PutU32(out, static_cast<std::uint16_t>(reply.code));
  return out;
}

std::optional<EasySettingReply> DecodeReply(std::string_view payload) {
  std::size_t at = 0;
  std::uint32_t result = 0;
  std::uint32_t code = 0;
  if (payload.size() != 8 || !GetU32(payload, at, result) || !GetU32(payload, at, code) || code > 0xFFFF) {
    return std::nullopt;
  }
  return EasySettingReply{static_cast<HRESULT>(result), static_cast<std::int16_t>(code)};
}

FrameRead ReadFrame(int fd, std::string& payload) {
  char header[4];
  const int got = ReadExactly(fd, header, sizeof(header));
  if (got == 0) return FrameRead::End;
  if (got < 0) return FrameRead::Broken;
  std::size_t at = 0;
  std::uint32_t size = 0;
  GetU32(std::string_view(header, sizeof(header)), at, size);
  // The limit is applied before the buffer is sized, so a bad length cannot cause a huge
  // allocation.
  if (size > kMaxEasySettingFrame) return FrameRead::Broken;
  payload.assign(size, '\0');
  // Once the header has come, an end of the stream counts as Broken, even before the first payload
  // byte.
  return size == 0 || ReadExactly(fd, payload.data(), size) == 1 ? FrameRead::Ok : FrameRead::Broken;
}

bool WriteFrame(int fd, std::string_view payload) {
  if (payload.size() > kMaxEasySettingFrame) return false;
  std::string frame;
  PutU32(frame, static_cast<std::uint32_t>(payload.size()));
  frame += payload;
  std::size_t sent = 0;
  bool ok = true;
  while (sent < frame.size()) {
    const ssize_t n = write(fd, frame.data() + sent, frame.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      ok = false;
      break;
    }
  }
  // The frame is a second copy of the payload, which may hold passwords, so it is wiped after
  // failed writes too.
  WipeBytes(frame.data(), frame.size());
  return ok;
}

}  // namespace qm::accounts
