/*
 * Answers the scan-folder wizard's questions about accounts, shares and network names, and draws
 * the names and passwords it proposes. Questions about users and shares go through ShareBackend,
 * and random characters come from Draw; both sources sit in file-wide variables that can be
 * replaced. Text is UTF-16 towards the callers and UTF-8 towards the back end, so names are
 * converted at that border. Share lists are optional: a missing list means the shares could not be
 * listed, which differs from an empty list.
 */
#include "AddressBook/services/ShareUtils.h"

#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/accounts/AccountBackend.h"
#include "platform/accounts/AccountNames.h"
#include "platform/accounts/LinuxAccountBackend.h"
#include "platform/accounts/LocalHost.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"

namespace {

using qm::Utf16ToUtf8;
using qm::Utf8ToUtf16;

constexpr std::u16string_view kAutoShareHead = u"SCAN_";
constexpr std::u16string_view kAutoShareTail = u"$";
constexpr std::u16string_view kUpperLetters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u16string_view kLetters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u16string_view kDigits = u"0123456789";
constexpr std::size_t kNameDrawChars = 8;
constexpr std::size_t kPasswordChars = 14;
// Bounds the redraw loops, so that a source which keeps giving taken names cannot hang the caller.
constexpr int kMostDraws = 100;
constexpr std::u16string_view kForbiddenNetChars = u"\"/:|<>;,*?\\[]+=";

// Not owned: nothing here deletes it, so an installed back end must live until it is replaced or
// reset.
qm::accounts::AccountBackend* g_backend = nullptr;
ShareRandom g_random;

// `upper` must not be 0. The remainder keeps a replaced source in range: a returned 30 with
// `upper` 26 becomes 4.
std::uint32_t Draw(std::uint32_t upper) {
  if (g_random) return g_random(upper) % upper;
  return randombytes_uniform(upper);
}

// One character: a fair coin between a letter of `letters` and a digit.
char16_t DrawChar(std::u16string_view letters) {
  // Each character takes two draws, first the coin and then the index, so a replaced source must
  // supply them in that order. A given digit comes up with chance 1/20, a given letter of a
  // 26-letter set with 1/52.
  const std::u16string_view set = Draw(2) == 0 ? letters : kDigits;
  return set[Draw(static_cast<std::uint32_t>(set.size()))];
}

std::u16string DrawChars(std::u16string_view letters, std::size_t count) {
  std::u16string text;
  for (std::size_t i = 0; i < count; ++i) text.push_back(DrawChar(letters));
  return text;
}

// Folds only A to Z; other letters, such as accented ones, must match exactly in EqualNoCase.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return Lower(x) == Lower(y);
         });
}

std::u16string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // The carriage return is stripped at the end only, for lines of a file with CRLF endings: "
  // security = ads\r" becomes "security = ads".
  const std::size_t last = text.find_last_not_of(" \t\r");
  return Utf8ToUtf16(text.substr(first, last - first + 1));
}

}  // namespace

// The Linux back end is built at the first call that finds no replacement, and is then kept for
// the rest of the run.
qm::accounts::AccountBackend& ShareBackend() {
  if (g_backend != nullptr) return *g_backend;
  static qm::accounts::LinuxAccountBackend system;
  return system;
}

void SetShareBackend(qm::accounts::AccountBackend* backend) { g_backend = backend; }

void SetShareRandom(ShareRandom random) { g_random = std::move(random); }

BOOL UserAccountExists(std::u16string_view name) {
  if (name.empty()) return FALSE;
  return ShareBackend().FindUser(Utf16ToUtf8(name)) ? TRUE : FALSE;
}

BOOL IsScanServiceUser(std::u16string_view user) {
  qm::accounts::AccountBackend& backend = ShareBackend();
  const auto account = backend.FindUser(Utf16ToUtf8(user));
  // The uid test keeps a system account from passing as the scan account, even if its comment text
  // happens to match.
  if (!account || account->uid < backend.FirstRegularUid()) return FALSE;
  return Utf8ToUtf16(account->comment) == LoadAppString(IDS_SCAN_USER_COMMENT) ? TRUE : FALSE;
}

// The order of the tests picks the reason given. The person's own account is tested before the
// regular range, so a program run as root reports root as OwnAccount, not SystemAccount.
ScanLoginRefusal RefusedScanLogin(std::u16string_view login) {
  if (!qm::accounts::IsStrictUserName(Utf16ToUtf8(login))) return ScanLoginRefusal::NameForm;
  qm::accounts::AccountBackend& backend = ShareBackend();
  const auto account = backend.FindUser(Utf16ToUtf8(login));
  if (!account) return ScanLoginRefusal::None;
  if (account->uid == getuid()) return ScanLoginRefusal::OwnAccount;
  if (!backend.IsRegularAccount(*account)) return ScanLoginRefusal::SystemAccount;
  return ScanLoginRefusal::None;
}

// The form is judged first, then the clash with a share, then the clash with a login name; the
// first hit is returned. Without a share list the Taken test is skipped, so None then does not
// show that the name is free.
ScanShareNameRefusal RefusedScanShareName(std::u16string_view name, const LocalShareList& shares) {
  const std::string text = Utf16ToUtf8(name);
  switch (qm::accounts::CheckShareNameForm(text)) {
    case qm::accounts::ShareNameForm::Characters:
      return ScanShareNameRefusal::Characters;
    case qm::accounts::ShareNameForm::Blanks:
      return ScanShareNameRefusal::Blanks;
    case qm::accounts::ShareNameForm::Reserved:
      return ScanShareNameRefusal::Reserved;
    case qm::accounts::ShareNameForm::Ok:
      break;
  }
  if (shares && qm::accounts::ShareAnsweringTo(*shares, text) != nullptr) return ScanShareNameRefusal::Taken;
  if (ShareBackend().IsLoginName(text)) return ScanShareNameRefusal::LoginName;
  return ScanShareNameRefusal::None;
}

LocalShareList ListLocalShares() { return ShareBackend().ListShares(); }

std::u16string MakeAutoShareName() { return MakeAutoShareName(ListLocalShares()); }

std::u16string MakeAutoShareName(const LocalShareList& shares) {
  // An empty list still yields a name at the first draw; only a missing list gives up here,
  // because no name could be checked.
  if (!shares) return {};
  for (int draw = 0; draw < kMostDraws; ++draw) {
    std::u16string name(kAutoShareHead);
    name += DrawChars(kUpperLetters, kNameDrawChars);
    name += kAutoShareTail;
    const bool listed = std::any_of(shares->begin(), shares->end(), [&name](const qm::accounts::LocalShare& share) {
      return Utf8ToUtf16(share.name) == name;
    });
    if (!listed) return name;
  }
  return {};
}

// Both outputs are overwritten. The account is not created here, so the name is only known to be
// unused at the moment of the check.
void MakeScanUserAccount(std::u16string& name, std::u16string& password) {
  const std::u16string head = LoadAppString(IDS_SCAN_USER_PREFIX) + u"_";
  for (int draw = 0; draw < kMostDraws; ++draw) {
    name = head + DrawChars(kLetters, kNameDrawChars);
    if (!UserAccountExists(name)) break;
  }
  password = DrawChars(kLetters, kPasswordChars);
}

std::u16string GetShareNameOfFolder(std::u16string_view path) {
  return GetShareNameOfFolder(ListLocalShares(), path);
}

// Paths are compared as plain text, so "/home/a/" does not find a share of "/home/a". The first
// share with the path decides: if that is "IPC$", the result is empty and later entries are not
// looked at.
std::u16string GetShareNameOfFolder(const LocalShareList& shares, std::u16string_view path) {
  if (!shares) return {};
  for (const qm::accounts::LocalShare& share : *shares) {
    if (Utf8ToUtf16(share.path) != path) continue;
    const std::u16string name = Utf8ToUtf16(share.name);
    return name == u"IPC$" ? std::u16string() : name;
  }
  return {};
}

std::u16string GetLocalSharePath(std::u16string_view host, std::u16string_view share) {
  // Tested first, so that a path to another computer does not cost a run of the slow share
  // listing.
  if (!IsLocalHost(host)) return {};
  const auto shares = ShareBackend().ListShares();
  if (!shares) return {};
  for (const qm::accounts::LocalShare& listed : *shares) {
    if (EqualNoCase(Utf8ToUtf16(listed.name), share)) return Utf8ToUtf16(listed.path);
  }
  return {};
}

BOOL IsLocalHost(std::u16string_view host) {
  return EqualNoCase(host, GetLocalComputerName()) || EqualNoCase(host, GetLocalIPAddress()) ? TRUE : FALSE;
}

std::u16string GetLocalComputerName() { return Utf8ToUtf16(ShareBackend().ComputerName()); }

std::u16string GetLocalIPAddress() { return Utf8ToUtf16(qm::accounts::LocalIPv4Address()); }

BOOL IsUncPath(std::u16string_view path) {
  if (path.size() <= 2 || path.substr(0, 2) != u"\\\\") return FALSE;
  const std::size_t slash = path.find(u'\\', 2);
  // The first backslash after the leading two must stand at index 3 or later, which leaves room
  // for a host: "\\a\" passes, "\\\a" has it at index 2 and fails.
  return slash != std::u16string_view::npos && slash >= 3 ? TRUE : FALSE;
}

// For "\\pc\scan\in\a", `b` is 4 and `d` is 9, giving "pc", "scan" and "in\a". `path` must not
// view one of the output strings, as `host` is overwritten before the others are cut.
void SplitUncPath(std::u16string_view path, std::u16string& host, std::u16string& share, std::u16string& rest) {
  if (!IsUncPath(path)) return;
  const std::size_t b = path.find(u'\\', 2);
  const std::size_t d = path.find(u'\\', b + 1);
  host = path.substr(2, b - 2);
  // With no backslash after the share, `rest` is emptied so that it keeps nothing from an earlier
  // call.
  if (d == std::u16string_view::npos) {
    share = path.substr(b + 1);
    rest.clear();
  } else {
    share = path.substr(b + 1, d - b - 1);
    rest = path.substr(d + 1);
  }
}

BOOL IsValidNetName(std::u16string_view name) {
  if (name.empty() || name.front() == u' ' || name.back() == u' ') return FALSE;
  // Finding nothing but dots refuses "." and "..", while "a.b" passes.
  if (name.find_first_not_of(u'.') == std::u16string_view::npos) return FALSE;
  return name.find_first_of(kForbiddenNetChars) == std::u16string_view::npos ? TRUE : FALSE;
}

BOOL IsValidAccountName(std::u16string_view name) { return IsValidNetName(name); }

// An empty proposal covers both a failed listing and 100 taken draws. After that only a value that
// was read and equals 1 can refuse; a missing key or value allows sharing. The Samba configuration
// is read last, and only when that value is 1.
BOOL CanAutoShare() {
  if (MakeAutoShareName().empty()) return FALSE;
  if (qm::RegOpenKey(qm::RegHive::LocalMachine, kLsaKey) != 0) return TRUE;
  DWORD forceGuest = 0;
  const bool read = qm::RegReadDword(qm::RegHive::LocalMachine, kLsaKey, kForceGuestValue, forceGuest) == 0;
  return read && forceGuest == 1 && !IsDomainMember() ? FALSE : TRUE;
}

BOOL IsDomainMember() {
  std::ifstream conf("/etc/samba/smb.conf");
  // A configuration that cannot be opened counts as no membership.
  return conf && IsDomainMemberConfig(std::string(std::istreambuf_iterator<char>(conf), {})) ? TRUE : FALSE;
}

// Reads line by line and lets the first "security" key inside [global] decide. Keys before a
// section header or in other sections are ignored, and without such a key the answer is false.
bool IsDomainMemberConfig(std::string_view smbConf) {
  std::istringstream lines{std::string(smbConf)};
  std::string line;
  bool global = false;
  while (std::getline(lines, line)) {
    const std::u16string text = Trimmed(line);
    if (text.empty() || text[0] == u'#' || text[0] == u';') continue;
    if (text[0] == u'[') {
      // Any other header switches this off again, and a second [global] section switches it back
      // on.
      global = EqualNoCase(text, u"[global]");
      continue;
    }
    const std::size_t equals = text.find(u'=');
    if (!global || equals == std::u16string::npos) continue;
    // Trimmed takes UTF-8, so both halves are converted back before their blanks are cut.
    const std::u16string key = Trimmed(Utf16ToUtf8(text.substr(0, equals)));
    const std::u16string value = Trimmed(Utf16ToUtf8(text.substr(equals + 1)));
    if (EqualNoCase(key, u"security")) return EqualNoCase(value, u"ads") || EqualNoCase(value, u"domain");
  }
  return false;
}
