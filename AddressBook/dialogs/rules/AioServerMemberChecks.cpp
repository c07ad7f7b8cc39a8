/*
 * Checks a scan destination typed into the server editor, writes it into an entry and decides
 * whether the entry stays tied to its share data. CheckServerInput runs from required fields to
 * the duplicate question and stops at the first failure. Whether another entry's number may be
 * taken over is not asked there but in ConfirmServerNumber, which callers must use separately.
 * StoreServerInput depends on the checks for number and port, because it narrows both to WORD.
 */
#include "AddressBook/dialogs/rules/AioServerMemberChecks.h"

#include <vector>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/InputValidation.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"

namespace {

// The highest TCP port is also the largest value a WORD can hold, so a checked port is stored
// without loss.
constexpr int kLastPort = 65535;

bool ShowServerMissingFields(const ServerInput& input) {
  std::vector<UINT> missing;
  if (input.idText.empty()) missing.push_back(IDS_ADDRESS_ID);
  if (input.name.empty()) missing.push_back(IDS_NAME);
  if (input.server.empty()) missing.push_back(IDS_SERVER_NAME);
  // Only SMB needs a share name; an FTP destination passes with the field empty.
  if (input.serverType == ADRSERVER_SMB && input.shareName.empty()) missing.push_back(IDS_SHARE_NAME);
  if (input.portText.empty()) missing.push_back(IDS_PORT_NUMBER);
  return ShowMissingFields(missing);
}

EditorCheck CheckServerCharacters(const ServerInput& input) {
  // One row per field, in the order of checking: the first bad row decides the message and the
  // control to focus. The text member is a reference, so no string is copied, and the table must
  // not outlive the input.
  const struct {
    const std::u16string& text;
    int charClass;
    std::u16string_view symbols;
    UINT field;
    UINT rule;
    UINT control;
  } fields[] = {
      {input.server, CHARCLASS_ALNUM, kServerNameSymbols, IDS_SERVER_NAME, IDS_RULE_SERVER_NAME, IDC_SERVER_HOST},
      {input.shareName, CHARCLASS_PRINTABLE, u"", IDS_SHARE_NAME, IDS_RULE_PRINTABLE, IDC_SERVER_SHARE},
      {input.path, CHARCLASS_PRINTABLE, u"", IDS_PATH, IDS_RULE_PRINTABLE, IDC_SERVER_PATH},
      {input.loginName, CHARCLASS_PRINTABLE, u"", IDS_LOGIN_NAME, IDS_RULE_PRINTABLE, IDC_SERVER_LOGIN},
      {input.password, CHARCLASS_PRINTABLE, u"", IDS_LOGIN_PASSWORD, IDS_RULE_PRINTABLE, IDC_SERVER_PASSWORD},
  };
  for (const auto& field : fields) {
    if (!IsValidChars(field.text, field.charClass, field.symbols)) {
      ShowInvalidCharsMessage(field.field, field.rule);
      return EditorCheck::Fail(field.control);
    }
  }
  return EditorCheck::Pass();
}

// The first other entry with the same name and server asks whether to save anyway.
bool ConfirmSameNameAndServer(const ServerInput& input, const CAdrData& book, WORD openedNumber) {
  for (WORD number = 1; number <= ADR_MAX_AIOSERVER; ++number) {
    // The entry under its opening number is skipped, or it would match itself whenever name and
    // server are unchanged.
    if (number == openedNumber) continue;
    CAdrMemberAioServer other;
    if (book.GetAioServer(number, &other) != ADR_OK) continue;
    if (other.GetName() == input.name && other.m_serverName == input.server) {
      return AppMessageBox(LoadAppString(IDS_SAME_NAME_SERVER_EXISTS), qm::ui::MB_YESNO) == qm::ui::IDYES;
    }
  }
  return true;
}

}  // namespace

ServerShareValues ShareValuesOf(const ServerInput& input) {
  // The order must match the members of ServerShareValues. All five are strings, so a swapped pair
  // would still compile and break the comparison with the snapshot.
  return {input.server, input.shareName, input.path, input.loginName, input.password};
}

EditorCheck CheckServerTextLimits(const ServerInput& input) {
  // The trailing true marks a limit counted in UTF-8 bytes, which only the name has; the other
  // rows count characters.
  return CheckFieldLimits({{input.idText, kServerIdChars, IDC_NUMBER},
                           {input.name, kServerNameBytes, IDC_SERVER_NAME, true},
                           {input.server, kServerHostChars, IDC_SERVER_HOST},
                           {input.shareName, kServerShareChars, IDC_SERVER_SHARE},
                           {input.path, kServerPathChars, IDC_SERVER_PATH},
                           {input.loginName, kServerLoginChars, IDC_SERVER_LOGIN},
                           {input.password, kServerPasswordChars, IDC_SERVER_PASSWORD},
                           {input.confirmation, kServerPasswordChars, IDC_SERVER_CONFIRM},
                           {input.portText, kServerPortChars, IDC_SERVER_PORT}});
}

EditorCheck CheckServerInput(const ServerInput& input, const CAdrData& book, WORD openedNumber) {
  if (ShowServerMissingFields(input)) return EditorCheck::Fail();
  const int number = ParseEntryNumber(input.idText);
  if (number < 1 || number > ADR_MAX_AIOSERVER) {
    ShowIdRangeMessage(ADR_MAX_AIOSERVER);
    return EditorCheck::Fail(IDC_NUMBER);
  }
  if (const EditorCheck characters = CheckServerCharacters(input); !characters.ok) return characters;
  const int port = ParseEntryNumber(input.portText);
  // Five characters leave room for 99999, so the length limit cannot replace this range check.
  if (port < 1 || port > kLastPort) {
    AppMessageBox(LoadAppString(input.serverType == ADRSERVER_FTP ? IDS_FTP_PORT_RANGE : IDS_SMB_PORT_RANGE),
                  qm::ui::MB_OK);
    return EditorCheck::Fail(IDC_SERVER_PORT);
  }
  // The comparison is exact, including letter case, and a mismatch sends the user back to the
  // password field rather than the confirmation.
  if (input.password != input.confirmation) {
    AppMessageBox(LoadAppString(IDS_INVALID_LOGIN_PASSWORD), qm::ui::MB_OK);
    return EditorCheck::Fail(IDC_SERVER_PASSWORD);
  }
  // The question comes last, so it is put only for input that has passed the other checks.
  if (!ConfirmSameNameAndServer(input, book, openedNumber)) return EditorCheck::Fail();
  return EditorCheck::Pass();
}

void StoreServerInput(const ServerInput& input, CAdrMemberAioServer& entry) {
  try {
    // The number is set before anything else, so a refused one leaves the entry's other fields as
    // they were.
    entry.SetId(static_cast<WORD>(ParseEntryNumber(input.idText)));
  } catch (int) {
    return;
  }
  entry.SetName(input.name);
  // A type other than FTP is stored as SMB, so the entry holds one of the two known values.
  entry.m_serverType = input.serverType == ADRSERVER_FTP ? ADRSERVER_FTP : ADRSERVER_SMB;
  entry.m_serverName = input.server;
  entry.m_path = input.path;
  entry.m_loginName = input.loginName;
  entry.m_password = input.password;
  entry.m_port = static_cast<WORD>(ParseEntryNumber(input.portText));
  // An FTP site has no share; a name left from an SMB past would go to the machine.
  entry.m_shareName = entry.m_serverType == ADRSERVER_FTP ? std::u16string() : input.shareName;
}

bool ConfirmServerNumber(const CAdrData& book, WORD number, WORD openedNumber) {
  if (number == openedNumber) return true;
  CAdrMemberAioServer held;
  // Only a clear "not found" counts as free; with any other result of the lookup the user is
  // asked.
  if (book.GetAioServer(number, &held) == ADR_ERR_NOTFOUND) return true;
  return ConfirmOverwriteId();
}

WORD LinkedServerAfterOk(bool linked, const ServerShareValues& snapshot, const ServerInput& input, WORD number) {
  // Example: for entry 4, changing the path gives 0, while changing only the display name or the
  // port keeps 4, as neither is among the compared values.
  return linked && ShareValuesOf(input) == snapshot ? number : 0;
}

std::u16string DefaultPortText(WORD serverType) {
  // Types other than FTP get the SMB port, in line with how StoreServerInput treats them.
  return qm::Format(u"%d", serverType == ADRSERVER_FTP ? kFtpDefaultPort : kSmbDefaultPort);
}

bool IsDefaultPort(WORD port) { return port == kFtpDefaultPort || port == kSmbDefaultPort; }

std::u16string ServerTitle(std::u16string_view idText, std::u16string_view name) {
  // The caption uses the number as typed now, unlike ContactTitle, which shows the starting
  // number.
  return qm::Format(LoadAppString(IDS_SERVER_TITLE), ParseEntryNumber(idText), name);
}
