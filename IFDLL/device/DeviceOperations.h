// The five machine operations behind the AbifDevice_* exports. Each body runs on the
// caller's thread: it completes the arguments, fills a _DEVPARAM and runs its worker with
// progress (CProgressRun); the worker drives one CDevCtrl through the machine's command
// sequence on a thread of its own and leaves its result in the block.
#pragma once

#include <cstddef>
#include <string_view>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/device/DevParam.h"
#include "IFDLL/device/ProgressRun.h"
#include "Tolvexa.h"
#include "platform/base/WinTypes.h"

// The device name buffer of the exports, and the name an empty one receives.
inline constexpr std::size_t kDeviceNameSize = 260;
inline constexpr char16_t kDefaultDeviceName[] = u"QV OV QX210/212 w (USB)";
// The passcode buffer of the certification: four digits and the NUL.
inline constexpr std::size_t kPasscodeBufferSize = 5;
inline constexpr std::size_t kPasscodeLength = 4;
// A passcode of none.
inline constexpr WORD kNoPasscode = 0xFFFF;
// The six machine kinds that a write can send.
inline constexpr DWORD kMachineKinds = ABIF_KIND_CONTACT | ABIF_KIND_EMAILGROUP | ABIF_KIND_FAXGROUP |
                                       ABIF_KIND_SERVERADDRESS | ABIF_KIND_EMAILSUBJECT | ABIF_KIND_EMAILBODY;
// Busy answers in the write phase are asked again after this pause, at most this often;
// then they count as busy outside the write phase.
inline constexpr DWORD kBusyRetryWaitMs = 200;
inline constexpr int kMaxBusyRetries = 150;
// Steps of one destination of the multi-machine write.
inline constexpr DWORD kWriteStepsPerDestination = 12;

// 0x20000011 for a code whose lowest byte is 0x86, 0x20000012 for 0x87, else the code.
DWORD MapDeviceStatus(DWORD code);
// A base-10 passcode text; none (0xFFFF) when empty or when anything follows the digits.
// Only the low 16 bits of the number count.
WORD ParsePasscode(std::u16string_view text);

// The network transport is one instance for the whole process, so one machine operation
// runs at a time: an operation started while another one runs, on any thread, gets
// ABIF_ERR_DEVICE_IN_USE at once and talks to no machine.
DWORD DeviceGetStatus(char16_t* deviceName, DWORD flags);
// `passcode`: a buffer of kPasscodeBufferSize units, in/out.
DWORD DeviceCertificationPassword(char16_t* deviceName, DWORD flags, char16_t* passcode);
DWORD DeviceReadData(char16_t* deviceName, CAbifData* target, DWORD flags, const char16_t* passcode);
DWORD DeviceUpdateData(char16_t* deviceName, CAbifData* base, CAbifData* newData, CAbifData* output, DWORD flags,
                       const char16_t* passcode);
// Always 0 once started; each destination's result holds its status. While another
// operation runs, every result and the return value are ABIF_ERR_DEVICE_IN_USE.
DWORD DeviceWriteData(char16_t* deviceName, CAbifData* data, DWORD flags, DESTDEVICE* destinations, WORD count);

void ThreadFunc_GetStatus(CProgressRun& run, _DEVPARAM& param);
void ThreadFunc_CertificationPassword(CProgressRun& run, _DEVPARAM& param);
void ThreadFunc_ReadData(CProgressRun& run, _DEVPARAM& param);
void ThreadFunc_UpdateData(CProgressRun& run, _DEVPARAM& param);
void ThreadFunc_WriteData(CProgressRun& run, _DEVPARAM& param);
