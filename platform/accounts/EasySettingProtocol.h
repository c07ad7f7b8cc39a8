// What the program and its privileged helper QuillmateUtil say to each other over the
// helper's standard input and output: frames of a 32-bit little-endian length and that
// many bytes. A request names a method and carries its texts (UTF-8); a reply carries the
// method's result (S_OK or S_FALSE) and the 16-bit detail code of the share methods.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace qm::accounts {

inline constexpr HRESULT EASY_S_OK = 0;
inline constexpr HRESULT EASY_S_FALSE = 1;

// The methods, by their dispatch numbers; 0 asks whether the helper runs.
enum class EasySettingMethod : std::uint32_t {
  Ping = 0,
  CreateUser = 1,
  DeleteUser = 2,
  SetKyoyu = 3,
  ClearKyoyu = 4,
  EnableUser = 5,
  IsEnableUserAccount = 6,
};

// Detail codes of SetKyoyu and ClearKyoyu.
inline constexpr std::int16_t KYOYU_OK = 0;
inline constexpr std::int16_t KYOYU_ERR_ACCESS = 2;   // the shares could not be listed
inline constexpr std::int16_t KYOYU_ERR_ACCOUNT = 3;  // the user was not found or is refused
inline constexpr std::int16_t KYOYU_ERR_SHARE = 4;    // the share (or its folder or name) was refused or not made
inline constexpr std::int16_t KYOYU_ERR_ACL = 5;      // the folder's rights were not extended (the share exists)
inline constexpr std::int16_t KYOYU_ERR_UNSHARE = 6;  // the share was not removed
inline constexpr std::int16_t KYOYU_ERR_ACE = 7;      // the user's entry was not removed from the folder's rights
inline constexpr std::int16_t KYOYU_ERR_NAME_TAKEN = 8;  // the share name is in use for another folder

// The largest frame either side accepts.
inline constexpr std::size_t kMaxEasySettingFrame = 64 * 1024;

struct EasySettingRequest {
  EasySettingMethod method = EasySettingMethod::Ping;
  std::vector<std::string> args;
  // Overwrites the texts (passwords among them) before they are freed.
  void Wipe();
};

struct EasySettingReply {
  HRESULT result = EASY_S_FALSE;
  std::int16_t code = KYOYU_OK;
};

std::string EncodeRequest(const EasySettingRequest& request);
std::optional<EasySettingRequest> DecodeRequest(std::string_view payload);
std::string EncodeReply(const EasySettingReply& reply);
std::optional<EasySettingReply> DecodeReply(std::string_view payload);

enum class FrameRead { Ok, End, Broken };
// Reads one frame from `fd`: End at a clean end of the stream before a frame, Broken for a
// short or oversized frame or a read error.
FrameRead ReadFrame(int fd, std::string& payload);
// Writes one frame; false when the other side is gone.
bool WriteFrame(int fd, std::string_view payload);

}  // namespace qm::accounts
