/*
 * Holds the decisions behind the scan-folder wizard's pages, from the folder and share through the
 * account to the confirmation rows. Button rules answer quietly with true or false, while the
 * account check and the folder refusal return a reason that a separate function turns into a
 * message. Paths are compared as text after trailing separators are removed, with both slash and
 * backslash accepted. The file system is asked only whether folders exist, who owns them and
 * whether they can be opened under the ownership rule.
 */
#include "AddressBook/dialogs/rules/ScanFolderChecks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "AddressBook/model/AdrMemberAioServer.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/InputValidation.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/ShareUtils.h"
#include "platform/accounts/AccountNames.h"
#include "platform/accounts/FolderAccess.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"

namespace {

// An empty text passes, so callers that need a value must test for that themselves.
bool IsPrintableAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= 32 && c <= 126; });
}

bool IsExistingFolder(std::u16string_view path) {
  std::error_code ec;
  // The error_code overload makes a failed query count as no folder instead of throwing.
  return std::filesystem::is_directory(std::filesystem::path(qm::Utf16ToUtf8(path)), ec);
}

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

}  // namespace

bool CleanControlChars(std::u16string& text) {
  const std::size_t before = text.size();
  // Tabs and line breaks are in this range, so "a", tab, "b" becomes "ab". Character 0 stays.
  std::erase_if(text, [](char16_t c) { return (c >= 1 && c <= 31) || c == 127; });
  return text.size() != before;
}

bool IsShareNameTooLong(std::u16string_view name) { return name.size() > kScanShareNameChars; }

bool IsFolderOrParent(std::u16string_view folder, std::u16string_view path) {
  const std::u16string parent = WithoutTrailingSeparators(folder);
  const std::u16string child = WithoutTrailingSeparators(path);
  // The comparison is exact, letter case included. An empty folder is the parent of nothing.
  if (parent.empty() || child.size() < parent.size() || child.compare(0, parent.size(), parent) != 0) return false;
  // A matching prefix must end at a part boundary: "/srv/a" covers "/srv/a/b" but not "/srv/ab",
  // where the next character is "b". The root "/" ends in a separator itself, so the last test
  // lets it cover "/srv".
  return child.size() == parent.size() || IsSeparator(child[parent.size()]) || IsSeparator(parent.back());
}

std::u16string WithoutTrailingSeparators(std::u16string_view folder) {
  std::u16string text(folder);
  while (text.size() > 1 && IsSeparator(text.back())) text.pop_back();
  return text;
}

bool FolderNextAllowed(const FolderPageInput& input) {
  // The empty test must come first, because back() below needs at least one character.
  if (input.serverName.empty() || input.saveIn.empty()) return false;
  const bool network = IsUncPath(input.saveIn) != FALSE;
  // A network path skips the existence test, and below it the shared folder test too. A local path
  // ending in a colon is a bare drive.
  if (!network && (!IsExistingFolder(input.saveIn) || input.saveIn.back() == u':')) return false;
  // The shared folder matters only for a local path with the box cleared; otherwise its text is
  // not looked at, even if empty.
  if (!input.useSharedFolder && !network) {
    if (input.sharedFolder.empty() || !IsFolderOrParent(input.sharedFolder, input.saveIn)) return false;
    if (!IsExistingFolder(input.sharedFolder) || input.sharedFolder.back() == u':') return false;
  }
  return !input.shareName.empty() && input.shareName.size() <= kScanShareNameChars &&
         IsValidNetName(input.shareName) != FALSE;
}

// Cuts by length without comparing the texts, so the shared folder must already be known to be
// Save In or a parent of it. "/home/u/Scans/in/" below "/home/u/Scans" gives "in"; equal folders
// give an empty text.
std::u16string PathBelowShare(std::u16string_view saveIn, std::u16string_view sharedFolder) {
  const std::u16string shared = WithoutTrailingSeparators(sharedFolder);
  std::u16string_view rest = saveIn.size() > shared.size() ? saveIn.substr(shared.size()) : std::u16string_view();
  while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && IsSeparator(rest.back())) rest.remove_suffix(1);
  return std::u16string(rest);
}

// Empty and differing passwords still leave the buttons available; the difference is reported by
// CheckAccountInput when Next is pressed.
bool AccountNextAllowed(std::u16string_view login, std::u16string_view password, std::u16string_view confirmation) {
  return !login.empty() && login.size() <= kScanLoginChars && IsValidAccountName(login) != FALSE &&
         password.size() <= kScanPasswordChars && confirmation.size() <= kScanPasswordChars;
}

AccountInputError CheckAccountInput(std::u16string_view login, std::u16string_view password,
                                    std::u16string_view confirmation) {
  if (!IsPrintableAscii(login)) return AccountInputError::LoginChars;
  if (!IsPrintableAscii(password)) return AccountInputError::PasswordChars;
  if (!IsPrintableAscii(confirmation)) return AccountInputError::ConfirmationChars;
  // Compared after the character checks, so a bad character is reported as such even when the
  // passwords also differ.
  if (password != confirmation) return AccountInputError::PasswordsDiffer;
  return AccountInputError::None;
}

void ShowAccountInputError(AccountInputError error) {
  switch (error) {
    case AccountInputError::None:
      break;
    case AccountInputError::LoginChars:
      ShowInvalidCharsMessage(IDS_LOGIN_NAME, IDS_RULE_PRINTABLE);
      break;
    case AccountInputError::PasswordChars:
    // Both password fields share one message; the separate values let a caller tell which field
    // failed.
    case AccountInputError::ConfirmationChars:
      ShowInvalidCharsMessage(IDS_LOGIN_PASSWORD, IDS_RULE_PRINTABLE);
      break;
    case AccountInputError::PasswordsDiffer:
      AppMessageBox(LoadAppString(IDS_PASSWORDS_DIFFER), qm::ui::MB_OK);
      break;
  }
}

std::vector<ConfirmationRow> ConfirmationRows(const CAdrMemberAioServer& server, const ConfirmationFacts& facts) {
  const auto text = [](UINT id) { return LoadAppString(id); };
  UINT shareRemark = IDS_REMARK_AUTO_SHARE;
  if (!facts.autoShare) {
    // Without automatic sharing, the remark depends on whether the folder already has a share
    // name.
    shareRemark = GetShareNameOfFolder(facts.folder).empty() ? IDS_REMARK_USER_SHARE : IDS_REMARK_USER_FOLDER;
  }
  UINT loginRemark = IDS_REMARK_USER_ACCOUNT;
  // Accounts are looked up only with automatic sharing; an existing account that is not the scan
  // service's keeps the user account remark.
  if (facts.autoShare) {
    if (!UserAccountExists(server.m_loginName)) {
      loginRemark = IDS_REMARK_NEW_ACCOUNT;
    } else if (IsScanServiceUser(server.m_loginName)) {
      loginRemark = IDS_REMARK_SCANNER_ACCOUNT;
    }
  }
  UINT scanUser = IDS_SCAN_USER_OFF;
  // With account creation off the row reads off, whatever scanUserCreated holds. With it on, 0
  // means the account is still to be created.
  if (facts.createAccount) scanUser = facts.scanUserCreated != 0 ? IDS_SCAN_USER_ON : IDS_SCAN_USER_CREATE;
  return {
      {text(IDS_SAVE_IN_SERVER), server.m_serverName, {}},
      {text(IDS_SHARE_NAME), server.m_shareName, text(shareRemark)},
      {text(IDS_PATH), server.m_path, {}},
      {text(IDS_LOGIN_NAME), server.m_loginName, text(loginRemark)},
      {text(IDS_LOGIN_PASSWORD), text(IDS_HIDDEN_PASSWORD), {}},
      {text(IDS_AUTO_SHARE), text(facts.autoShare ? IDS_AUTO_SHARE_ON : IDS_AUTO_SHARE_OFF), {}},
      {text(IDS_FOLDER_TO_SHARE), facts.folder, {}},
      {text(IDS_SCAN_SERVICE_USER), text(scanUser), {}},
  };
}

ScanFolderRefusal RefusedScanFolder(std::u16string_view folder) {
  // Trailing separators go first, so that "/home/u/Scans/" is judged like "/home/u/Scans".
  const std::string path = qm::Utf16ToUtf8(WithoutTrailingSeparators(folder));
  if (!qm::accounts::IsStrictFolderPath(path)) return ScanFolderRefusal::NotFullPath;
  // Cleared so that the switch below cannot act on an error left by an earlier call.
  errno = 0;
  if (qm::accounts::OpenOwnedFolder(path, getuid()).Valid()) return ScanFolderRefusal::None;
  switch (errno) {
    case EINVAL:
      return ScanFolderRefusal::NotFullPath;
    // A link can surface as either error, so both give the same reason.
    case ELOOP:
    case ENOTDIR:
      return ScanFolderRefusal::Link;
    case EPERM: {
      // The folder itself of someone else, or a folder above it that others could change.
      struct stat st {};
      // EPERM covers two cases. lstat looks at the name itself without following a link: a folder
      // with another owner is NotOwned, and anything else puts the cause in a folder above.
      if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid != getuid()) {
        return ScanFolderRefusal::NotOwned;
      }
      return ScanFolderRefusal::UnsafeParent;
    }
    default:
      // Other errors, such as ENOENT for a missing folder, are not reported as a refusal here.
      return ScanFolderRefusal::None;
  }
}

std::u16string ScanShareNameRefusalMessage(ScanShareNameRefusal refusal) {
  constexpr std::pair<ScanShareNameRefusal, UINT> kReasons[] = {
      {ScanShareNameRefusal::Characters, IDS_SCAN_SHARE_NAME_CHARS},
      {ScanShareNameRefusal::Blanks, IDS_SCAN_SHARE_NAME_BLANKS},
      {ScanShareNameRefusal::Reserved, IDS_SCAN_SHARE_NAME_RESERVED},
      {ScanShareNameRefusal::Taken, IDS_SCAN_SHARE_NAME_TAKEN},
      {ScanShareNameRefusal::LoginName, IDS_SCAN_SHARE_NAME_LOGIN},
  };
  // The reason's text is inserted into the common refusal sentence. A value not in the table gives
  // an empty text, so a new refusal needs a row here.
  for (const auto& [kind, reason] : kReasons) {
    if (kind == refusal) return qm::Format(LoadAppString(IDS_SCAN_SHARE_NAME_REFUSED), LoadAppString(reason));
  }
  return {};
}

std::u16string ScanFolderRefusalMessage(ScanFolderRefusal refusal) {
  constexpr std::pair<ScanFolderRefusal, UINT> kReasons[] = {
      {ScanFolderRefusal::NotFullPath, IDS_SCAN_FOLDER_NOT_FULL_PATH},
      {ScanFolderRefusal::Link, IDS_SCAN_FOLDER_LINK},
      {ScanFolderRefusal::NotOwned, IDS_SCAN_FOLDER_NOT_OWNED},
      {ScanFolderRefusal::UnsafeParent, IDS_SCAN_FOLDER_UNSAFE_PARENT},
  };
  // None has no row and therefore gives an empty text.
  for (const auto& [kind, reason] : kReasons) {
    if (kind == refusal) return qm::Format(LoadAppString(IDS_SCAN_FOLDER_REFUSED), LoadAppString(reason));
  }
  return {};
}
