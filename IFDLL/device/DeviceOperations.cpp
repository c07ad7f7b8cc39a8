#include "IFDLL/device/DeviceOperations.h"

#include <atomic>
#include <bit>
#include <optional>

#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/device/DestinationDevice.h"
#include "IFDLL/device/DevCtrl.h"
#include "IFDLL/device/DevTransfer.h"
#include "IFDLL/device/DeviceSleep.h"
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/resources/Resource.h"
#include "platform/base/Protect.h"
#include "platform/base/Text.h"

namespace {

constexpr int kDevice = CDumpLog::kCategoryDevice;
// Busy answers of the platform and of the still-image library.
constexpr DWORD kSharingViolation = 0x80070020;
constexpr DWORD kStillImageBusy = 0x80210006;
constexpr DWORD kBookInUseStatus = ABIF_DEVICE_ERROR | DEVSTATUS_INUSE;

CDumpLog& Log() { return GetDumpLog(); }

void Wipe(std::u16string& secret) {
  qm::WipeBytes(secret.data(), secret.size() * sizeof(char16_t));
  secret.clear();
}

// Every answer whose lowest byte says the address book is in use counts as that status.
DWORD NormaliseBusy(DWORD result) { return (result & 0xFF) == DEVSTATUS_INUSE ? kBookInUseStatus : result; }
bool IsBusy(DWORD result) {
  return result == kBookInUseStatus || result == kSharingViolation || result == kStillImageBusy;
}
DWORD BusyError(DWORD result) { return result == kBookInUseStatus ? ABIF_ERR_BOOK_IN_USE : ABIF_ERR_DEVICE_IN_USE; }

DWORD CancelCheck(CProgressRun& run) { return run.IsCancelRequested() ? ABIF_ERR_CANCELED : ABIF_OK; }

// The part both busy rules share, on a normalised result: the code the step ends with
// when the command succeeded, failed other than busy, or a cancel was asked; nothing when
// the machine is busy. `rule` names the rule in the log.
std::optional<DWORD> EndUnlessBusy(DWORD result, CProgressRun& run, std::u16string_view rule) {
  const bool cancel = run.IsCancelRequested();
  if (result == ABIF_OK) {
    if (!cancel) return ABIF_OK;
    Log().Info(kDevice, u"  %s: Cancel(Success)\n", rule);
    return ABIF_ERR_CANCELED;
  }
  if (!IsBusy(result)) {
    Log().Error(kDevice, u"  %s: Error\n", rule);
    return result;
  }
  if (cancel) {
    Log().Info(kDevice, u"  %s: Cancel(Busy)\n", rule);
    return ABIF_ERR_CANCELED;
  }
  return std::nullopt;
}

// The busy rule after Lock and the server, subject and body writes: nothing when the
// command is to be sent again, else the code the step ends with (0: go on).
std::optional<DWORD> NeedToRetry(DWORD result, CProgressRun& run, bool mayRetry) {
  result = NormaliseBusy(result);
  if (std::optional<DWORD> end = EndUnlessBusy(result, run, u"NeedToRetry")) return end;
  if (run.IsWritePhase() && mayRetry) {
    Log().Info(kDevice, u"  NeedToRetry: Retry\n");
    return std::nullopt;
  }
  Log().Error(kDevice, u"  NeedToRetry: Error(busy)\n");
  return BusyError(result);
}

// Sends a command again every 200 ms while the busy rule says so, a bounded number of times.
template <typename Command>
DWORD RunRetrying(CProgressRun& run, Command command) {
  for (int retries = 0;; ++retries) {
    if (std::optional<DWORD> end = NeedToRetry(command(), run, retries < kMaxBusyRetries)) return *end;
    DeviceSleep(kBusyRetryWaitMs);
  }
}

// The busy rule without retries, for the delete-and-write commands.
DWORD CheckWriteDeviceResult(DWORD result, CProgressRun& run) {
  result = NormaliseBusy(result);
  if (std::optional<DWORD> end = EndUnlessBusy(result, run, u"checkWriteDeviceResult")) return *end;
  Log().Error(kDevice, run.IsWritePhase() ? u"  checkWriteDeviceResult: Error(busy : write incomplete)\n"
                                          : u"  checkWriteDeviceResult: Error(busy : not write)\n");
  return BusyError(result);
}

// What a worker knows of the machine once the connection is open.
struct CSession {
  CDevCtrl ctrl;
  WORD lockInUse = LOCK_NONE;
  WORD passcode = 0;  // the passcode put into every request
  _DEVSPEC spec;
};

// Initialize, Lock and, unless `checkLock` is false, CheckPasswordLock; steps base+1..base+3.
DWORD OpenSession(CProgressRun& run, CSession& session, bool useNetwork, std::u16string_view address,
                  const _DEVPARAM& param, DWORD base, bool checkLock = true) {
  if (DWORD r = session.ctrl.Initialize(useNetwork ? TRUE : FALSE, address, param.strDeviceName)) return r;
  if (DWORD r = CancelCheck(run)) return r;
  run.SetStep(base + 1);
  if (DWORD r = RunRetrying(run, [&] { return session.ctrl.Lock(); })) return r;
  run.SetStep(base + 2);
  if (!checkLock) return ABIF_OK;
  const WORD asked = (param.dwFlags & ABIF_FLAG_PANEL_LOCK) ? LOCK_PANEL : LOCK_SCANFAX;
  if (DWORD r = session.ctrl.CheckPasswordLock(asked, &session.lockInUse)) return r;
  if (DWORD r = CancelCheck(run)) return r;
  run.SetStep(base + 3);
  return ABIF_OK;
}

DWORD CloseSession(CProgressRun& run, CSession& session, DWORD& step) {
  if (DWORD r = session.ctrl.Unlock()) return r;
  run.SetStep(++step);
  if (DWORD r = session.ctrl.Dispose()) return r;
  run.SetStep(++step);
  return ABIF_OK;
}

using ReadCommand = DWORD (CDevCtrl::*)(const _DEVSPEC&, CAbifData&, WORD, WORD);
struct KindRead {
  DWORD kind;
  ReadCommand read;
};
// The machine kinds in the order they are read and written.
constexpr KindRead kKindReads[] = {
    {ABIF_KIND_CONTACT, &CDevCtrl::ReadContact},
    {ABIF_KIND_EMAILGROUP, &CDevCtrl::ReadEMail},
    {ABIF_KIND_FAXGROUP, &CDevCtrl::ReadFax},
    {ABIF_KIND_SERVERADDRESS, &CDevCtrl::ReadServerAddress},
    {ABIF_KIND_EMAILSUBJECT, &CDevCtrl::ReadEMailSubject},
    {ABIF_KIND_EMAILBODY, &CDevCtrl::ReadEMailBody},
};

// Reads the kinds of `kinds` into `data`, a step after each, with a cancel check when asked.
DWORD ReadKinds(CProgressRun& run, CSession& session, CAbifData& data, DWORD kinds, bool cancelChecks, DWORD& step) {
  for (const KindRead& entry : kKindReads) {
    if (!(kinds & entry.kind)) continue;
    if (DWORD r = (session.ctrl.*entry.read)(session.spec, data, session.passcode, session.lockInUse)) return r;
    if (cancelChecks) {
      if (DWORD r = CancelCheck(run)) return r;
    }
    run.SetStep(++step);
  }
  return ABIF_OK;
}

using DeleteWriteCommand = DWORD (CDevCtrl::*)(const CAbifData&, const _DEVSPEC&, WORD, WORD);
using WriteCommand = DWORD (CDevCtrl::*)(const CAbifData&, WORD, WORD);

// Writes the kinds of `kinds` from `data` in the machine's order, a step after each kind.
// A kind the machine took only in part sets `partial` and the writing goes on.
DWORD WriteKinds(CProgressRun& run, CSession& session, const CAbifData& data, DWORD kinds, bool& partial, DWORD& step) {
  CDevCtrl& ctrl = session.ctrl;
  const WORD passcode = session.passcode;
  const WORD lock = session.lockInUse;
  const struct {
    DWORD kind;
    DeleteWriteCommand command;
  } deleteWrites[] = {{ABIF_KIND_CONTACT, &CDevCtrl::DeleteWriteContact},
                      {ABIF_KIND_EMAILGROUP, &CDevCtrl::DeleteWriteEmail},
                      {ABIF_KIND_FAXGROUP, &CDevCtrl::DeleteFax}};
  for (const auto& entry : deleteWrites) {
    if (!(kinds & entry.kind)) continue;
    const DWORD end = CheckWriteDeviceResult((ctrl.*entry.command)(data, session.spec, passcode, lock), run);
    if (end != ABIF_OK) {
      if (MapDeviceStatus(end) != ABIF_ERR_PARTIAL) return end;
      partial = true;
    } else {
      run.EnterWritePhase();
    }
    run.SetStep(++step);
  }
  if (kinds & ABIF_KIND_SERVERADDRESS) {
    if (DWORD r = RunRetrying(run, [&] { return ctrl.DeleteServerAddress(data, session.spec, passcode, lock); })) {
      return r;
    }
    run.EnterWritePhase();
    if (DWORD r = RunRetrying(run, [&] { return ctrl.WriteServerAddress(data, passcode, lock); })) return r;
    run.EnterWritePhase();
    run.SetStep(++step);
  }
  const struct {
    DWORD kind;
    WriteCommand command;
  } writes[] = {{ABIF_KIND_EMAILSUBJECT, &CDevCtrl::WriteEMailSubject},
                {ABIF_KIND_EMAILBODY, &CDevCtrl::WriteEMailBody}};
  for (const auto& entry : writes) {
    if (!(kinds & entry.kind)) continue;
    if (DWORD r = RunRetrying(run, [&] { return (ctrl.*entry.command)(data, passcode, lock); })) return r;
    run.EnterWritePhase();
    run.SetStep(++step);
  }
  return ABIF_OK;
}

DWORD ReadSpecStep(CProgressRun& run, CSession& session, DWORD step) {
  if (DWORD r = session.ctrl.ReadSpec(&session.spec, session.passcode, session.lockInUse)) return r;
  if (DWORD r = CancelCheck(run)) return r;
  run.SetStep(step);
  return ABIF_OK;
}

// The passcode of the requests: the caller's when the machine has the lock set, else 0.
void TakePasscode(CSession& session, WORD passcode) {
  session.passcode = session.lockInUse != LOCK_NONE ? passcode : 0;
}

bool IsNetwork(const _DEVPARAM& param) { return param.nUseNetwork != 0; }
std::u16string_view AddressOf(const char16_t* address) { return address ? std::u16string_view(address) : u""; }

// The overwrite question of the update, as the library's message box asks it.
int AskOverwrite(CProgressRun& run) {
  const LANGID langId = L10NGetLangId();
  UINT style = qm::ui::MB_OKCANCEL | qm::ui::MB_ICONWARNING;
  if (langId == kLangHebrew || langId == kLangArabic) style |= qm::ui::MB_RTLREADING | MB_RIGHT;
  return run.Ask(L10NString(IDS_CONFIRM_MACHINE_OVERWRITE, langId), L10NString(IDS_WARNING, langId), style);
}

DWORD RunUpdate(CProgressRun& run, _DEVPARAM& param, CSession& session, bool& partial) {
  const WORD passcode = ParsePasscode(param.strPasscode);
  const DWORD kinds = param.dwFlags & kMachineKinds;
  run.SetStatusText(IDS_UPDATING);
  run.BeginSteps(12 + 2 * static_cast<DWORD>(std::popcount(kinds)));
  if (DWORD r = OpenSession(run, session, IsNetwork(param), AddressOf(param.pszAddress), param, 0)) return r;
  TakePasscode(session, passcode);
  DWORD step = 4;
  if (DWORD r = ReadSpecStep(run, session, step)) return r;
  CAbifData& output = *param.pTargetData;
  output.RemoveAll();
  if (DWORD r = ReadKinds(run, session, output, kinds, true, step)) return r;

  bool conflict = false;
  for (const KindRead& entry : kKindReads) {
    if ((kinds & entry.kind) && !output.IsEqual(*param.pBaseData, entry.kind)) conflict = true;
  }
  if (conflict) {
    if (param.dwFlags & ABIF_FLAG_CONFIRM_OVERWRITE) {
      if (AskOverwrite(run) != qm::ui::IDOK) return ABIF_ERR_CANCELED;
    } else if (param.dwFlags & ABIF_FLAG_REFUSE_OVERWRITE) {
      return ABIF_ERR_CANCELED;
    }
  }

  if (DWORD r = WriteKinds(run, session, *param.pNewData, kinds, partial, step)) return r;
  run.EnterWritePhase();
  output.RemoveAll();
  if (DWORD r = ReadKinds(run, session, output, kMachineKinds, false, step)) return r;
  if (DWORD r = CloseSession(run, session, step)) return r;
  return partial ? ABIF_ERR_PARTIAL : ABIF_OK;
}

DWORD RunDestination(CProgressRun& run, _DEVPARAM& param, DESTDEVICE& destination, CSession& session, DWORD base,
                     bool& partial) {
  run.SetStatusText(IDS_UPDATING);
  if (DWORD r =
          OpenSession(run, session, destination.wUseNetwork != 0, AddressOf(destination.pszAddress), param, base)) {
    return r;
  }
  TakePasscode(session, destination.wPasscode);
  DWORD step = base + 4;
  if (DWORD r = ReadSpecStep(run, session, step)) return r;
  if (DWORD r = WriteKinds(run, session, *param.pNewData, kMachineKinds, partial, step)) return r;
  run.EnterWritePhase();
  if (DWORD r = CloseSession(run, session, step)) return r;
  return partial ? ABIF_ERR_PARTIAL : ABIF_OK;
}

// ---- Bodies ----

// The one machine operation of the process while it runs: a second one, from another
// thread or from inside this one's windows, would take over its transport instance.
class CMachineTurn {
 public:
  CMachineTurn() : m_taken(!s_busy.exchange(true)) {}
  ~CMachineTurn() {
    if (m_taken) s_busy = false;
  }
  CMachineTurn(const CMachineTurn&) = delete;
  CMachineTurn& operator=(const CMachineTurn&) = delete;
  bool Taken() const { return m_taken; }

 private:
  static inline std::atomic<bool> s_busy{false};
  bool m_taken;
};

// False for a missing buffer; an empty one receives the default name.
bool CompleteDeviceName(char16_t* deviceName) {
  if (deviceName == nullptr) return false;
  if (deviceName[0] == u'\0') qm::CopyToField(deviceName, kDeviceNameSize, kDefaultDeviceName);
  return true;
}

_DEVPARAM MakeParam(const char16_t* deviceName, DWORD flags) {
  _DEVPARAM param;
  param.strDeviceName = std::u16string(qm::FieldView(deviceName, kDeviceNameSize));
  param.dwFlags = flags;
  const CDestinationDevice& destination = CDestinationDevice::ForThisThread();
  param.nUseNetwork = destination.m_nUseNetwork;
  param.pszAddress = destination.m_szAddress;
  param.dwIfVersion = destination.m_dwIfVersion;
  return param;
}

bool IsVisible(DWORD flags) { return (flags & ABIF_FLAG_NO_PROGRESS) == 0; }

DWORD RunWorker(DeviceWorker worker, _DEVPARAM& param) {
  // The settings are read once for the operation, not for each of its transfers.
  const CDeviceKeyScope key;
  CProgressRun run(worker, param, IsVisible(param.dwFlags));
  run.DoModal();
  return param.dwResult;
}

// The data itself when it is sorted and not the output of the run, else a sorted copy in
// `copy`: the worker empties the output before it writes, so the data to write must not be it.
CAbifData* Prepared(CAbifData* data, const CAbifData* output, std::optional<CAbifData>& copy) {
  if (data->IsSorted() && data != output) return data;
  copy.emplace();
  copy->TakeLimits(*data);
  copy->Copy(*data);
  copy->Sort();
  return &*copy;
}

// The frame of a worker that ends with ABIF_OK on success: runs `steps` on a session of
// its own, closed before the mapped result goes into the parameters and the log; `name`
// heads the log lines.
template <typename Steps>
void RunSessionWorker(std::u16string_view name, _DEVPARAM& param, Steps steps) {
  Log().Info(kDevice, u"  %s: Start\n", name);
  DWORD result;
  {
    CSession session;
    result = MapDeviceStatus(steps(session));
  }
  param.dwResult = result;
  Log().Result(result == ABIF_OK, kDevice, u"  %s: End(0x%x)\n", name, result);
}

}  // namespace

DWORD MapDeviceStatus(DWORD code) {
  switch (code & 0xFF) {
    case DEVSTATUS_BADDATA:
      return ABIF_ERR_CORRUPT;
    case DEVSTATUS_DELAYED:
      return ABIF_ERR_PARTIAL;
    default:
      return code;
  }
}

WORD ParsePasscode(std::u16string_view text) {
  if (text.empty()) return kNoPasscode;
  DWORD number = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return kNoPasscode;
    number = number * 10 + static_cast<DWORD>(c - u'0');
  }
  return static_cast<WORD>(number & 0xFFFF);
}

// ---- Workers ----

void ThreadFunc_GetStatus(CProgressRun& run, _DEVPARAM& param) {
  Log().Info(kDevice, u"  ThreadFunc_GetStatus: Start\n");
  DWORD result;
  {
    CSession session;
    const auto status = [&]() -> std::optional<DWORD> {
      run.SetStatusText(IDS_RETRIEVING_STATUS);
      run.BeginSteps(5);
      if (DWORD r = OpenSession(run, session, IsNetwork(param), AddressOf(param.pszAddress), param, 0, false)) {
        return r;
      }
      const DWORD status = session.ctrl.GetStatus();
      if (DWORD r = CancelCheck(run)) return r;
      run.SetStep(3);
      DWORD step = 3;
      if (DWORD r = CloseSession(run, session, step)) return r;
      param.dwResult = status;
      return std::nullopt;
    };
    const std::optional<DWORD> end = status();
    result = end ? MapDeviceStatus(*end) : param.dwResult;
  }
  param.dwResult = result;
  Log().Result(result == (ABIF_DEVICE_READY | 1u), kDevice, u"  ThreadFunc_GetStatus: End(0x%x)\n", result);
}

void ThreadFunc_CertificationPassword(CProgressRun& run, _DEVPARAM& param) {
  RunSessionWorker(u"ThreadFunc_CertificationPassword", param, [&](CSession& session) -> DWORD {
    const WORD passcode = ParsePasscode(param.strPasscode);
    run.SetStatusText(IDS_AUTHENTICATING);
    run.BeginSteps(6);
    if (DWORD r = OpenSession(run, session, IsNetwork(param), AddressOf(param.pszAddress), param, 0)) return r;
    if (passcode == kNoPasscode) {
      run.SetStep(6);
      return session.lockInUse != LOCK_NONE ? ABIF_ERR_PASSWORD : ABIF_OK;
    }
    TakePasscode(session, passcode);
    if (DWORD r = session.ctrl.CheckPassword(session.passcode, session.lockInUse)) return r;
    if (DWORD r = CancelCheck(run)) return r;
    run.SetStep(4);
    DWORD step = 4;
    return CloseSession(run, session, step);
  });
}

void ThreadFunc_ReadData(CProgressRun& run, _DEVPARAM& param) {
  RunSessionWorker(u"ThreadFunc_ReadData", param, [&](CSession& session) -> DWORD {
    const WORD passcode = ParsePasscode(param.strPasscode);
    run.SetStatusText(IDS_READING);
    run.BeginSteps(12);
    param.pTargetData->RemoveAll();
    if (DWORD r = OpenSession(run, session, IsNetwork(param), AddressOf(param.pszAddress), param, 0)) return r;
    TakePasscode(session, passcode);
    DWORD step = 4;
    if (DWORD r = ReadSpecStep(run, session, step)) return r;
    if (DWORD r = ReadKinds(run, session, *param.pTargetData, kMachineKinds, true, step)) return r;
    return CloseSession(run, session, step);
  });
}

void ThreadFunc_UpdateData(CProgressRun& run, _DEVPARAM& param) {
  RunSessionWorker(u"ThreadFunc_UpdateData", param, [&](CSession& session) {
    bool partial = false;
    return RunUpdate(run, param, session, partial);
  });
}

void ThreadFunc_WriteData(CProgressRun& run, _DEVPARAM& param) {
  Log().Info(kDevice, u"  ThreadFunc_WriteData: Start\n");
  run.BeginSteps(kWriteStepsPerDestination * param.wDestinationCount);
  for (WORD i = 0; i < param.wDestinationCount; ++i) {
    DESTDEVICE& destination = param.pDestinations[i];
    // One machine's write is never cut short, but between machines the user may stop the
    // run: Cancel is offered again before the next machine is reached. After a cancel the
    // machines not yet reached keep their preset result.
    run.LeaveWritePhase();
    if (run.IsCancelRequested()) break;
    destination.dwResult = ABIF_OK;
    bool partial = false;
    DWORD result;
    {
      CSession session;
      result = RunDestination(run, param, destination, session, kWriteStepsPerDestination * i, partial);
    }
    destination.dwResult = MapDeviceStatus(result);
  }
  param.dwResult = ABIF_OK;
}

// ---- Bodies ----

DWORD DeviceGetStatus(char16_t* deviceName, DWORD flags) {
  if (!CompleteDeviceName(deviceName)) return ABIF_ERR_PARAM;
  const CMachineTurn turn;
  if (!turn.Taken()) return ABIF_ERR_DEVICE_IN_USE;
  _DEVPARAM param = MakeParam(deviceName, flags);
  return RunWorker(&ThreadFunc_GetStatus, param);
}

DWORD DeviceCertificationPassword(char16_t* deviceName, DWORD flags, char16_t* passcode) {
  if (!CompleteDeviceName(deviceName)) return ABIF_ERR_PARAM;
  if (!(flags & ABIF_FLAG_PASSWORD)) return ABIF_OK;
  if (passcode == nullptr) return ABIF_ERR_PARAM;
  const CMachineTurn turn;
  if (!turn.Taken()) return ABIF_ERR_DEVICE_IN_USE;
  _DEVPARAM param = MakeParam(deviceName, flags);
  // One run object serves every attempt of this call.
  CProgressRun run(&ThreadFunc_CertificationPassword, param, IsVisible(flags));
  const auto certify = [&](std::u16string_view text) {
    param.strPasscode = std::u16string(text);
    run.DoModal();
    Wipe(param.strPasscode);
    return param.dwResult;
  };

  const std::u16string_view given = qm::FieldView(passcode, kPasscodeBufferSize);
  if ((flags & ABIF_FLAG_GIVEN_PASSWORD) && !given.empty()) {
    const DWORD result = certify(given);
    if (result != ABIF_ERR_PASSWORD || !(flags & ABIF_FLAG_PROMPT)) return result;
  }
  // Without a passcode to try and without leave to ask, none can be accepted.
  if (!(flags & ABIF_FLAG_PROMPT)) return ABIF_ERR_PASSWORD;
  // "xxxx" is no passcode: the run only learns whether a lock password is set.
  if (const DWORD result = certify(u"xxxx"); result != ABIF_ERR_PASSWORD) return result;

  const LANGID langId = L10NGetLangId();
  const qm::res::DialogTemplate* dialog = L10NFindDialog(IDD_PASSCODE, langId);
  const int attempts = (flags & ABIF_FLAG_THREE_TRIES) ? 3 : 1;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    const qm::ui::SecretRequest request{
        .kind = qm::ui::SecretKind::Passcode,
        .caption = dialog && dialog->caption ? dialog->caption : u"",
        .message = L10NString((flags & ABIF_FLAG_PANEL_LOCK) ? IDS_PANEL_LOCK_PROMPT : IDS_SCANFAX_LOCK_PROMPT, langId),
        .maxLength = kPasscodeLength,
        .attempt = attempt};
    std::optional<std::u16string> typed = qm::ui::Services().PromptSecret(request);
    if (!typed) return ABIF_ERR_CANCELED;
    const DWORD result = certify(*typed);
    if (result == ABIF_OK) qm::CopyToField(passcode, kPasscodeBufferSize, std::u16string_view(*typed).substr(0, 4));
    Wipe(*typed);
    if (result != ABIF_ERR_PASSWORD) return result;
    L10NMessageBox(IDS_INVALID_PASSCODE, qm::ui::MB_OK | qm::ui::MB_ICONERROR);
  }
  return ABIF_ERR_PASSWORD;
}

DWORD DeviceReadData(char16_t* deviceName, CAbifData* target, DWORD flags, const char16_t* passcode) {
  if (!CompleteDeviceName(deviceName)) return ABIF_ERR_PARAM;
  const CMachineTurn turn;
  if (!turn.Taken()) return ABIF_ERR_DEVICE_IN_USE;
  _DEVPARAM param = MakeParam(deviceName, flags);
  param.pTargetData = target;
  param.strPasscode = passcode ? std::u16string(passcode) : std::u16string();
  const DWORD result = RunWorker(&ThreadFunc_ReadData, param);
  Wipe(param.strPasscode);
  return result;
}

DWORD DeviceUpdateData(char16_t* deviceName, CAbifData* base, CAbifData* newData, CAbifData* output, DWORD flags,
                       const char16_t* passcode) {
  if (!CompleteDeviceName(deviceName)) return ABIF_ERR_PARAM;
  const CMachineTurn turn;
  if (!turn.Taken()) return ABIF_ERR_DEVICE_IN_USE;
  std::optional<CAbifData> baseCopy;
  std::optional<CAbifData> newCopy;
  CAbifData* preparedBase = Prepared(base, output, baseCopy);
  CAbifData* preparedNew = Prepared(newData, output, newCopy);
  flags &= ~kMachineKinds;
  for (const DWORD kind : {ABIF_KIND_CONTACT, ABIF_KIND_EMAILGROUP, ABIF_KIND_FAXGROUP, ABIF_KIND_SERVERADDRESS,
                           ABIF_KIND_EMAILSUBJECT, ABIF_KIND_EMAILBODY}) {
    if (!preparedBase->IsEqual(*preparedNew, kind)) flags |= kind;
  }
  _DEVPARAM param = MakeParam(deviceName, flags);
  param.pBaseData = preparedBase;
  param.pNewData = preparedNew;
  param.pTargetData = output;
  param.strPasscode = passcode ? std::u16string(passcode) : std::u16string();
  const DWORD result = RunWorker(&ThreadFunc_UpdateData, param);
  Wipe(param.strPasscode);
  return result;
}

DWORD DeviceWriteData(char16_t* deviceName, CAbifData* data, DWORD flags, DESTDEVICE* destinations, WORD count) {
  if (!CompleteDeviceName(deviceName)) return ABIF_ERR_PARAM;
  if (count > 0 && destinations == nullptr) return ABIF_ERR_PARAM;
  const CMachineTurn turn;
  for (WORD i = 0; i < count; ++i) destinations[i].dwResult = turn.Taken() ? ABIF_ERR_CANCELED : ABIF_ERR_DEVICE_IN_USE;
  if (!turn.Taken()) return ABIF_ERR_DEVICE_IN_USE;
  std::optional<CAbifData> copy;
  _DEVPARAM param = MakeParam(deviceName, flags | kMachineKinds);
  param.pNewData = Prepared(data, nullptr, copy);
  param.pDestinations = destinations;
  param.wDestinationCount = count;
  RunWorker(&ThreadFunc_WriteData, param);
  return ABIF_OK;
}
