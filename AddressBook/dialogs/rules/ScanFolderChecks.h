// The window-free rules of the scan-folder wizard: cleaning typed texts, when its buttons
// are available, the checks of the account pages, the path below the share and the rows
// of the confirmation page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "AddressBook/services/EasySettingClient.h"
#include "AddressBook/services/ShareUtils.h"
#include "platform/base/WinTypes.h"

class CAdrMemberAioServer;

inline constexpr std::size_t kScanFolderChars = 259;
inline constexpr std::size_t kScanShareNameChars = 32;
inline constexpr std::size_t kScanLoginChars = 20;
inline constexpr std::size_t kScanPasswordChars = 32;

// Removes the characters 1 to 31 and 127; true when any was removed.
bool CleanControlChars(std::u16string& text);

// A share name that is too long for the machine (more than 32 characters).
bool IsShareNameTooLong(std::u16string_view name);

// The texts and choices of the folder page that its Next button depends on.
struct FolderPageInput {
  std::u16string serverName;
  std::u16string saveIn;
  std::u16string sharedFolder;
  std::u16string shareName;
  bool useSharedFolder = true;
};
// Next is available: a host, an existing local folder (or a network path) that is not a
// bare drive, with the use-shared-folder box cleared a shared folder that is the Save In
// folder or one of its parents, and a valid share name of 1 to 32 characters.
bool FolderNextAllowed(const FolderPageInput& input);
// Whether `folder` is `path` or a folder above it, part by part.
bool IsFolderOrParent(std::u16string_view folder, std::u16string_view path);
// The Save In folder below the shared folder, without leading and trailing separators.
std::u16string PathBelowShare(std::u16string_view saveIn, std::u16string_view sharedFolder);
// The folder without trailing separators ("/" stays).
std::u16string WithoutTrailingSeparators(std::u16string_view folder);

// Why the set-up helper would refuse to share the local folder `folder` for the person
// running the program (the helper's own rule): a name that is not a full path, a part that
// is a symbolic link, a folder of someone else, or a folder above it that someone else
// could change. None when it would share it (or the folder is missing, which the page's
// Next rule already refuses).
enum class ScanFolderRefusal { None, NotFullPath, Link, NotOwned, UnsafeParent };
ScanFolderRefusal RefusedScanFolder(std::u16string_view folder);
// The message of a refusal, naming its reason.
std::u16string ScanFolderRefusalMessage(ScanFolderRefusal refusal);

// The message of a share name the set-up helper would refuse, naming its reason.
std::u16string ScanShareNameRefusalMessage(ScanShareNameRefusal refusal);

// Back and Next of the account pages: a login name of 1 to 20 characters that passes the
// name rule and passwords of at most 32 characters.
bool AccountNextAllowed(std::u16string_view login, std::u16string_view password, std::u16string_view confirmation);

// The first failing check of an account page's Next.
enum class AccountInputError { None, LoginChars, PasswordChars, ConfirmationChars, PasswordsDiffer };
AccountInputError CheckAccountInput(std::u16string_view login, std::u16string_view password,
                                    std::u16string_view confirmation);
// Shows the message of a failed check.
void ShowAccountInputError(AccountInputError error);

// One row of the confirmation page.
struct ConfirmationRow {
  std::u16string item;
  std::u16string setting;
  std::u16string remarks;
};
struct ConfirmationFacts {
  bool autoShare = false;
  bool createAccount = false;
  std::u16string folder;
  BYTE scanUserCreated = 0;
};
std::vector<ConfirmationRow> ConfirmationRows(const CAdrMemberAioServer& server, const ConfirmationFacts& facts);

// What the scan-folder wizard and the server editor use of the document: its scan-service
// account (which the wizard proposes and, on Finish, replaces) and its set-up helper.
struct ScanSetupState {
  BYTE* scanUserCreated = nullptr;
  std::u16string* scanUserLogin = nullptr;
  std::u16string* scanUserPassword = nullptr;
  // The privileged helper that does the work, which the editor starts before the wizard
  // runs, so that its authentication comes when the user starts the wizard.
  EasySettingSlot* helper = nullptr;
};
