// The share and account utilities of the scan-folder set-up: they query local users, draw
// the hidden share name and the scan account the wizard proposes, find which share covers
// a folder, tell this PC's names from others, split network paths, check share and login
// names and decide whether automatic sharing is offered. They ask the system through an account back end
// (the Linux one unless a test installs another) and draw names and passwords from a
// cryptographic random source.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accounts/AccountBackend.h"
#include "platform/base/WinTypes.h"

// The back end the utilities ask; `backend` replaces it until it is given again (nullptr
// returns to the Linux back end).
qm::accounts::AccountBackend& ShareBackend();
void SetShareBackend(qm::accounts::AccountBackend* backend);

// Draws a number below `upper` (upper > 0). Tests replace the cryptographic source.
using ShareRandom = std::function<std::uint32_t(std::uint32_t upper)>;
void SetShareRandom(ShareRandom random);

// TRUE when the name is an account of this PC; FALSE for an empty name.
BOOL UserAccountExists(std::u16string_view name);
// TRUE when a regular local account of that name carries the scan-service comment of the
// language in force (exactly, letter case included).
BOOL IsScanServiceUser(std::u16string_view user);

// Why an existing account cannot be the scan account the set-up helper shares a folder
// for: the person's own account, or one that is not a regular user (root, a system
// account, nobody, a uid past the regular range). None for a name without an account.
// NameForm: a login name the helper's user-name rule refuses (the check comes first).
enum class ScanLoginRefusal { None, NameForm, OwnAccount, SystemAccount };
ScanLoginRefusal RefusedScanLogin(std::u16string_view login);

// The shares of this PC as listed once (listing them runs the system's share tools, which
// takes a while): a page that looks folders up as the person types keeps one list; nothing
// when the shares cannot be listed.
using LocalShareList = std::optional<std::vector<qm::accounts::LocalShare>>;
LocalShareList ListLocalShares();

// Why the set-up helper would refuse a new share of this name, by its own rules: a
// character or start it refuses (such as "%" or "#"), blanks in a row that Samba reads as
// one, a name Samba keeps for itself, a name Samba takes for one of `shares` (it ignores
// letter case and folds blanks), or the login name of an account of this PC.
enum class ScanShareNameRefusal { None, Characters, Blanks, Reserved, Taken, LoginName };
ScanShareNameRefusal RefusedScanShareName(std::u16string_view name, const LocalShareList& shares);

// "SCAN_", 8 upper-case letters or digits and "$", not the name of a listed share (exact
// comparison); empty when the shares cannot be listed or 100 draws all met a listed name.
std::u16string MakeAutoShareName();
std::u16string MakeAutoShareName(const LocalShareList& shares);
// A scan account: string 105, "_" and 8 letters or digits, drawn again while the account
// exists (at most 100 draws, the last one stays); a password of 14 letters or digits.
void MakeScanUserAccount(std::u16string& name, std::u16string& password);

// The name of the share whose folder is exactly `path` (folder names are case-sensitive
// here); never "IPC$"; empty when none.
std::u16string GetShareNameOfFolder(std::u16string_view path);
std::u16string GetShareNameOfFolder(const LocalShareList& shares, std::u16string_view path);
// The folder of the share `share` (ignoring case) when `host` names this PC; else empty.
std::u16string GetLocalSharePath(std::u16string_view host, std::u16string_view share);
// TRUE when `host` is this PC's computer name or first IPv4 address, ignoring case.
BOOL IsLocalHost(std::u16string_view host);
std::u16string GetLocalComputerName();
std::u16string GetLocalIPAddress();

// TRUE for a network path: two backslashes, a host of at least one character and a backslash.
BOOL IsUncPath(std::u16string_view path);
// Splits a network path into host, share and what follows the share; the outputs are
// written only for a network path.
void SplitUncPath(std::u16string_view path, std::u16string& host, std::u16string& share, std::u16string& rest);

// TRUE when the name may be a share or login name: not empty, no leading or trailing
// blank, not only dots, none of " / : | < > ; , * ? \ [ ] + =.
BOOL IsValidNetName(std::u16string_view name);
BOOL IsValidAccountName(std::u16string_view name);

// TRUE when the wizard may offer automatic sharing: the shares can be listed, and the
// machine-wide "forceguest" value of the security key is not 1 unless this PC is a domain
// member.
BOOL CanAutoShare();
// TRUE when this PC is a member of a domain (Samba's security mode "ads" or "domain").
BOOL IsDomainMember();
// Whether a Samba configuration's [global] section sets the security mode of a domain member.
bool IsDomainMemberConfig(std::string_view smbConf);

// The key and value that turn automatic sharing off on a PC outside a domain.
inline constexpr std::u16string_view kLsaKey = u"SYSTEM\\CurrentControlSet\\Control\\Lsa";
inline constexpr std::u16string_view kForceGuestValue = u"forceguest";
