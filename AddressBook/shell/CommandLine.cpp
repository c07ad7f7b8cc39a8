/*
 * Turns the program's arguments into a file to open or a connection to use. ParseCommandLine
 * splits each argument into a token and passes it to ParseParam, where CQMTCommandLineInfo takes
 * the connection switches and the address before the base class looks for a file name.
 * TakeCommandLineConnection reads the result and so must come after the parsing.
 */
#include "AddressBook/shell/CommandLine.h"

#include "platform/base/Text.h"

namespace {

constexpr std::u16string_view kUsbSwitch = u"USB";
constexpr std::u16string_view kNetSwitch = u"NET";
constexpr int kMaxIPv6Groups = 8;

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

}  // namespace

void CCommandLineInfo::ParseParam(std::u16string_view param, BOOL isSwitch, BOOL isLast) {
  if (!isSwitch && m_strFileName.empty()) m_strFileName = param;
  if (isLast && m_nShellCommand == FileNew && !m_strFileName.empty()) m_nShellCommand = FileOpen;
}

void CQMTCommandLineInfo::ParseParam(std::u16string_view param, BOOL isSwitch, BOOL isLast) {
  if (isSwitch && param == kUsbSwitch) {
    m_connection = CONNECTION_USB;
    return;
  }
  if (isSwitch && param == kNetSwitch) {
    m_netSeen = TRUE;
    m_connection = CONNECTION_NET;
    return;
  }
  // The first token after NET becomes the address. It still goes on to the base class, which may
  // also keep it as the file name.
  if (m_netSeen && m_address.empty()) SetDeviceAddress(param);
  CCommandLineInfo::ParseParam(param, isSwitch, isLast);
}

void CQMTCommandLineInfo::SetDeviceAddress(std::u16string_view text) {
  if (text.empty()) return;
  // Brackets keep the address's own colons apart from a port's, the form DeviceUriHost also keeps.
  m_address = qm::Format(IsIPv6Address(text) ? u"[%s]" : u"%s", text);
}

CommandLineToken SplitCommandLineToken(std::u16string_view argument) {
  if (argument.starts_with(u'-')) return {std::u16string(argument.substr(1)), TRUE};
  // A second slash marks a path: "/USB" is a switch, "/home/book" a file name.
  if (argument.starts_with(u'/') && argument.find(u'/', 1) == std::u16string_view::npos)
    return {std::u16string(argument.substr(1)), TRUE};
  return {std::u16string(argument), FALSE};
}

void ParseCommandLine(const std::vector<std::u16string>& arguments, CCommandLineInfo& info) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const CommandLineToken token = SplitCommandLineToken(arguments[i]);
    info.ParseParam(token.text, token.isSwitch, i + 1 == arguments.size());
  }
}

CommandLineConnection TakeCommandLineConnection(CQMTCommandLineInfo& info) {
  if (info.m_connection == CONNECTION_NONE) return {};
  if (info.m_connection == CONNECTION_NET && info.m_address.empty()) return {};
  // Undoes the FileOpen that the address caused when the base class took it for a file name.
  info.m_nShellCommand = CCommandLineInfo::FileNew;
  return {info.m_connection, info.m_address};
}

BOOL IsIPv6Address(std::u16string_view text) {
  std::u16string_view s = text;
  int groups = 0;
  bool doubleColon = false;
  while (!s.empty() && s.find(u':') != std::u16string_view::npos) {
    const std::size_t colon = s.find(u':');
    const std::u16string_view group = s.substr(0, colon);
    if (group.empty()) {
      if (doubleColon) return FALSE;
      doubleColon = true;
      s.remove_prefix(1);
      // A leading "::" is taken in one step.
      if (groups == 0 && s.starts_with(u':')) s.remove_prefix(1);
    } else {
      if (!IsHexGroup(group)) return FALSE;
      s.remove_prefix(colon + 1);
    }
    // Counts the groups before the last one. "1::2" takes two passes, for "1" and for the gap, and
    // leaves "2"; an eighth pass would mean a ninth group.
    if (++groups == kMaxIPv6Groups) return FALSE;
  }
  // A zone name after "%" is not part of the last group.
  const std::u16string_view last = s.substr(0, s.find(u'%'));
  return IsHexGroup(last) && (groups == kMaxIPv6Groups - 1 || doubleColon);
}

BOOL IsHexGroup(std::u16string_view text) {
  if (text.empty() || text.size() > 4) return FALSE;
  for (char16_t c : text) {
    if (!IsHexDigit(c)) return FALSE;
  }
  return TRUE;
}
