// Backup and restore of the machine's address book to a password-protected backup file:
// the file operations with one password, and the flows behind Abif_Backup and
// Abif_Restore that take the password from the caller's buffer or ask the user for it.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/GBKFile.h"
#include "platform/ui/UiServices.h"

class CDumpLog;

class CGBKUtil {
 public:
  // The caller's password buffer: 16 characters and the terminator.
  static constexpr std::size_t kPasswordBufferSize = 17;
  // Modes of the password prompt.
  static constexpr int kModeMayBeSet = 0;  // backing up: a password can be set
  static constexpr int kModeRequired = 1;  // restoring: the file's password must be entered
  // Dialog attempts of a restore with ABIF_FLAG_THREE_TRIES.
  static constexpr int kThreeTries = 3;

  // The process log and the settings in use (ANSI code page, backup key constant).
  CGBKUtil();
  // For tests: the log (not owned; must outlive the object) and the settings.
  CGBKUtil(CDumpLog& log, UINT ansiCodePage, std::span<const BYTE, kBackupKeyLength> backupKey);

  // Writes the store's six machine kinds to the file, keyed by `password`; the file is
  // replaced as a whole, so a failure leaves an earlier file as it was. Returns 0, an
  // ABIF_* status or the Windows error code of the file (logged).
  DWORD DoBackup(const std::filesystem::path& path, const CAbifData& store, DWORD flags, std::u16string_view password);
  // Empties the store and reads the file into it with `password`: 0, ABIF_ERR_PASSWORD
  // (logged), ABIF_ERR_FORMAT, ABIF_ERR_LIMIT or a file error. A failed read leaves the
  // store empty or holding the records read before a stream fault.
  DWORD DoRestore(const std::filesystem::path& path, CAbifData& store, DWORD flags, std::u16string_view password);

  // Backs up with the empty password (flag ABIF_FLAG_PASSWORD clear), the buffer's
  // password (ABIF_FLAG_GIVEN_PASSWORD and a non-empty buffer) or one the user types
  // (ABIF_FLAG_PROMPT; copied into the buffer when the backup succeeds). Cancel gives
  // ABIF_ERR_CANCELED; with no password source at all nothing is written and the result
  // is ABIF_ERR_PARAM.
  DWORD Backup(const std::filesystem::path& path, const CAbifData& store, DWORD flags, char16_t* passwordBuffer);
  // The buffer holds kPasswordBufferSize units and must not be null.
  // Restores with the empty password first, then the buffer's, then up to one (three
  // with ABIF_FLAG_THREE_TRIES) typed by the user, each wrong one answered with a
  // message. The accepted password is copied into the buffer. The store changes only
  // when the restore succeeds; any failure leaves it exactly as it was.
  DWORD Restore(const std::filesystem::path& path, CAbifData& store, DWORD flags, char16_t* passwordBuffer);

  // The password prompt of `mode` in the calling thread's language: the password
  // dialog's caption, string 12 or 13, at most 16 characters.
  static qm::ui::SecretRequest PasswordRequest(int mode, int attempt);
  // The mode that PasswordRequest made `request` for.
  static int PasswordModeOf(const qm::ui::SecretRequest& request);

 private:
  // Runs `body` on the backup file at `path`, keyed by `password` and opened with
  // `openFlags`, with the library's failure handling; file errors are logged with `logFormat`.
  template <typename Body>
  DWORD RunOnBackup(const std::filesystem::path& path, UINT openFlags, std::u16string_view logFormat,
                    std::u16string_view password, Body body);

  CDumpLog& m_log;
  UINT m_ansiCodePage;
  std::array<BYTE, kBackupKeyLength> m_backupKey;
};
