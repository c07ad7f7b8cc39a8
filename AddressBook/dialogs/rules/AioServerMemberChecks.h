// The server destination editor's checks and what its OK writes, without its window:
// the field limits, the checks in the editor's order, the entry written by type, the
// question before a number in use is taken over, the link of the entry's share data and
// the default ports.
#pragma once

#include <string>
#include <string_view>

#include "AddressBook/dialogs/rules/EditorChecks.h"
#include "platform/base/WinTypes.h"

class CAdrData;
class CAdrMemberAioServer;

// Limits of the server editor's fields: the name in bytes of UTF-8, the others in characters.
inline constexpr int kServerNameBytes = 64;
inline constexpr std::size_t kServerIdChars = 3;
inline constexpr std::size_t kServerHostChars = 64;
inline constexpr std::size_t kServerShareChars = 32;
inline constexpr std::size_t kServerPathChars = 96;
inline constexpr std::size_t kServerLoginChars = 97;
inline constexpr std::size_t kServerPasswordChars = 32;
inline constexpr std::size_t kServerPortChars = 5;
// Symbols a server name or address may hold besides letters and digits.
inline constexpr std::u16string_view kServerNameSymbols = u".-:";
// The ports the default-port box stands for.
inline constexpr WORD kFtpDefaultPort = 21;
inline constexpr WORD kSmbDefaultPort = 139;

// What the user typed into the server editor; `serverType` is ADRSERVER_SMB or ADRSERVER_FTP.
struct ServerInput {
  std::u16string idText;
  std::u16string name;
  WORD serverType = 1;
  std::u16string server;
  std::u16string shareName;
  std::u16string path;
  std::u16string loginName;
  std::u16string password;
  std::u16string confirmation;
  std::u16string portText;
};

// The five values that the scan-folder set-up fills and that tie the entry's share data
// to it while they stay unchanged.
struct ServerShareValues {
  std::u16string server;
  std::u16string shareName;
  std::u16string path;
  std::u16string loginName;
  std::u16string password;

  bool operator==(const ServerShareValues&) const = default;
};
ServerShareValues ShareValuesOf(const ServerInput& input);

// The limits of the fields, the name's in bytes of UTF-8 and the others' in characters;
// the first too long one shows its message. Returns the control to focus, or passes.
EditorCheck CheckServerTextLimits(const ServerInput& input);
// Checks `input` in order: required fields (number, name, server, the share name for
// SMB, port), the number's range 1-32, the characters of server, share name, path,
// login name and password, the port's range for the type, the password confirmation,
// and the question when another entry has the same name and server. `openedNumber` is
// the number the entry had when the editor opened.
EditorCheck CheckServerInput(const ServerInput& input, const CAdrData& book, WORD openedNumber);
// Writes checked input into the entry: number, name, type, server, path, login name,
// password and port, and the share name, which an FTP destination has none of. A
// number the entry refuses ends the writing there.
void StoreServerInput(const ServerInput& input, CAdrMemberAioServer& entry);
// When `number` differs from `openedNumber` and the book holds an entry under it, asks
// whether to overwrite; false when the user cancels.
bool ConfirmServerNumber(const CAdrData& book, WORD number, WORD openedNumber);
// The share data's linked server after OK: the entry's number while the share data is
// linked and the five values are those it was linked with, else 0.
WORD LinkedServerAfterOk(bool linked, const ServerShareValues& snapshot, const ServerInput& input, WORD number);

// The default port of a type as text: 21 for FTP, 139 for SMB.
std::u16string DefaultPortText(WORD serverType);
// Whether an existing entry opens with its default-port box ticked: port 21 or 139.
bool IsDefaultPort(WORD port);
// The editor's caption: "Server Address - <number> : <name>".
std::u16string ServerTitle(std::u16string_view idText, std::u16string_view name);
