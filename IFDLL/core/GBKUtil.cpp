/*
 * Runs backups and restores of the address book and decides which password each attempt uses.
 * Backup and Restore choose the password source from the flags, while DoBackup and DoRestore make
 * one attempt with one password. Both attempts go through RunOnBackup, which keys a fresh
 * CGBKFile, opens it and runs the read or write under the shared failure handling. Restore works
 * on a scratch store and treats ABIF_ERR_PASSWORD as the one status worth another password.
 */
#include "IFDLL/core/GBKUtil.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "IFDLL/core/AnsiCodePage.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/FileStep.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/resources/Resource.h"
#include "platform/base/Protect.h"
#include "platform/base/Text.h"

namespace {

using qm::ui::SecretRequest;

// Writers may be read by others but not written; readers let others read and write.
constexpr UINT kBackupOpenFlags = CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyWrite;
constexpr UINT kRestoreOpenFlags = CFile::modeRead | CFile::shareDenyNone;

// The view is bounded by the buffer size. Callers treat an empty result as no password given, and
// go on to the prompt if the flags allow it.
std::u16string_view BufferPassword(const char16_t* buffer) {
  return qm::FieldView(buffer, CGBKUtil::kPasswordBufferSize);
}

// Overwriting has to come before clear, which resets the length but need not touch the characters.
void Wipe(std::u16string& secret) {
  qm::WipeBytes(secret.data(), secret.size() * sizeof(char16_t));
  secret.clear();
}

// The user's answer, wiped when it goes out of scope.
class CTypedPassword {
 public:
  explicit CTypedPassword(std::optional<std::u16string> text) : m_text(std::move(text)) {}
  ~CTypedPassword() {
    if (m_text) Wipe(*m_text);
  }
  // With copying deleted there is no move either, so one object owns the text and wipes it once.
  // AskPassword can still return it by value because the result is constructed directly in the
  // caller's variable.
  CTypedPassword(const CTypedPassword&) = delete;
  CTypedPassword& operator=(const CTypedPassword&) = delete;

  bool Cancelled() const { return !m_text.has_value(); }
  // Call this only after Cancelled has returned false; without an answer there is no string to
  // refer to.
  const std::u16string& Text() const { return *m_text; }

 private:
  std::optional<std::u16string> m_text;
};

CTypedPassword AskPassword(int mode, int attempt) {
  return CTypedPassword(qm::ui::Services().PromptSecret(CGBKUtil::PasswordRequest(mode, attempt)));
}

void CopyToBuffer(char16_t* buffer, std::u16string_view password) {
  qm::CopyToField(buffer, CGBKUtil::kPasswordBufferSize, password);
}

// Turns the vector into the fixed-size array: extra bytes are cut and missing ones stay zero.
// GetBackupKey returns exactly 16 bytes, so neither happens for its result.
std::array<BYTE, kBackupKeyLength> ToKey(const std::vector<BYTE>& bytes) {
  std::array<BYTE, kBackupKeyLength> key{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), key.size()), key.begin());
  return key;
}

}  // namespace

CGBKUtil::CGBKUtil() : m_log(GetDumpLog()), m_ansiCodePage(GetAnsiCodePage()), m_backupKey(ToKey(GetBackupKey())) {}

CGBKUtil::CGBKUtil(CDumpLog& log, UINT ansiCodePage, std::span<const BYTE, kBackupKeyLength> backupKey)
    : m_log(log), m_ansiCodePage(ansiCodePage) {
  std::copy(backupKey.begin(), backupKey.end(), m_backupKey.begin());
}

SecretRequest CGBKUtil::PasswordRequest(int mode, int attempt) {
  const LANGID langId = L10NGetLangId();
  const qm::res::DialogTemplate* dialog = L10NFindDialog(IDD_PASSWORD, langId);
  // A missing dialog or caption gives an empty caption instead of a failure. Any mode other than
  // kModeRequired gets the message that a password may be set.
  return {.kind = qm::ui::SecretKind::Password,
          .caption = dialog && dialog->caption ? dialog->caption : u"",
          .message = L10NString(mode == kModeRequired ? IDS_PASSWORD_REQUIRED : IDS_PASSWORD_MAY_BE_SET, langId),
          .maxLength = CGBKFile::kMaxPasswordLength,
          .attempt = attempt};
}

int CGBKUtil::PasswordModeOf(const SecretRequest& request) {
  // The request does not store its mode, so it is recovered from the message text. This holds
  // while the thread's language is the one the request was made in; a message that does not match
  // counts as kModeMayBeSet.
  return request.message == L10NString(IDS_PASSWORD_REQUIRED, L10NGetLangId()) ? kModeRequired : kModeMayBeSet;
}

template <typename Body>
DWORD CGBKUtil::RunOnBackup(const std::filesystem::path& path, UINT openFlags, std::u16string_view logFormat,
                            std::u16string_view password, Body body) {
  CGBKFile file;
  return RunFileStep(m_log, CDumpLog::kCategoryBackup, logFormat, file, [&]() -> DWORD {
    // The key must be set before Open. Without a converter the step ends here, before the path is
    // opened, so an existing backup is not touched.
    if (!file.SetPassword(password, m_ansiCodePage, m_backupKey)) {
      m_log.Error(CDumpLog::kCategoryBackup, u"CGBKUtil: no converter for the ANSI code page %u\n", m_ansiCodePage);
      return ABIF_ERR_FAILED;
    }
    file.Open(path, openFlags);
    return body(file);
  });
}

DWORD CGBKUtil::DoBackup(const std::filesystem::path& path, const CAbifData& store, DWORD /*flags*/,
                         std::u16string_view password) {
  return RunOnBackup(path, kBackupOpenFlags, u"CGBKUtil::DoBackup: (%d, 0x%x, %s)\n", password,
                     [&](CGBKFile& file) { return file.WriteData(store); });
}

DWORD CGBKUtil::DoRestore(const std::filesystem::path& path, CAbifData& store, DWORD /*flags*/,
                          std::u16string_view password) {
  return RunOnBackup(path, kRestoreOpenFlags, u"CGBKUtil::DoRestore: (%d, 0x%x, %s)\n", password,
                     [&](CGBKFile& file) { return file.ReadData(store); });
}

DWORD CGBKUtil::Backup(const std::filesystem::path& path, const CAbifData& store, DWORD flags,
                       char16_t* passwordBuffer) {
  // Without the password flag the buffer is not looked at, and the empty password makes the backup
  // key constant the whole key.
  if (!(flags & ABIF_FLAG_PASSWORD)) return DoBackup(path, store, flags, u"");
  if ((flags & ABIF_FLAG_GIVEN_PASSWORD) && !BufferPassword(passwordBuffer).empty()) {
    std::u16string given(BufferPassword(passwordBuffer));
    const DWORD status = DoBackup(path, store, flags, given);
    Wipe(given);
    return status;
  }
  // Also reached when ABIF_FLAG_GIVEN_PASSWORD is set but the buffer is empty, so an empty buffer
  // never silently produces a backup without a password.
  if (!(flags & ABIF_FLAG_PROMPT)) return ABIF_ERR_PARAM;

  const CTypedPassword typed = AskPassword(kModeMayBeSet, 1);
  if (typed.Cancelled()) return ABIF_ERR_CANCELED;
  const DWORD status = DoBackup(path, store, flags, typed.Text());
  // A failed backup leaves the caller's buffer as it was.
  if (status == ABIF_OK) CopyToBuffer(passwordBuffer, typed.Text());
  return status;
}

DWORD CGBKUtil::Restore(const std::filesystem::path& path, CAbifData& store, DWORD flags, char16_t* passwordBuffer) {
  // Restored into an empty store with the caller's limits, so a restore reaches the
  // limits it would reach in the caller's store; on success the lists are moved over,
  // which cannot fail half-way.
  CAbifData scratch;
  scratch.TakeLimits(store);
  auto finish = [&](DWORD status) {
    if (status == ABIF_OK) store = std::move(scratch);
    return status;
  };

  // The empty password goes first, so a backup made without one is restored with no prompt,
  // whatever the flags say.
  DWORD status = DoRestore(path, scratch, flags, u"");
  // Another password can only help against ABIF_ERR_PASSWORD. Success, a format error or a file
  // error is final, as is a wrong password when the flags do not allow asking for one.
  if (status != ABIF_ERR_PASSWORD || !(flags & ABIF_FLAG_PASSWORD)) return finish(status);

  if ((flags & ABIF_FLAG_GIVEN_PASSWORD) && !BufferPassword(passwordBuffer).empty()) {
    std::u16string given(BufferPassword(passwordBuffer));
    status = DoRestore(path, scratch, flags, given);
    Wipe(given);
    if (status != ABIF_ERR_PASSWORD) return finish(status);
  }
  // The status is still ABIF_ERR_PASSWORD here, from the empty password or from the one in the
  // buffer.
  if (!(flags & ABIF_FLAG_PROMPT)) return status;

  const int attempts = (flags & ABIF_FLAG_THREE_TRIES) ? kThreeTries : 1;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    const CTypedPassword typed = AskPassword(kModeRequired, attempt);
    if (typed.Cancelled()) return ABIF_ERR_CANCELED;
    status = DoRestore(path, scratch, flags, typed.Text());
    if (status == ABIF_OK) CopyToBuffer(passwordBuffer, typed.Text());
    // Leaves the loop on success and on any failure other than a wrong password. With three tries,
    // three wrong answers show three messages, the last just before ABIF_ERR_PASSWORD is returned.
    if (status != ABIF_ERR_PASSWORD) return finish(status);
    L10NMessageBox(IDS_INVALID_PASSWORD, qm::ui::MB_ICONERROR);
  }
  return ABIF_ERR_PASSWORD;
}
