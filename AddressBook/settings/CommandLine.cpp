/*
 * Turns the program arguments into a connection, a machine address and a shell command.
 * ParseCommandLine splits each argument and hands it to the virtual ParseParam, where the derived
 * parser takes out its two switches and leaves the rest to the base. TakeCommandLineConnection has
 * to run after the last token, because it judges the gathered fields and resets the shell command.
 */
#include "AddressBook/settings/CommandLine.h"

#include "common/IpAddress.h"
#include "platform/base/Text.h"

namespace {

constexpr std::u16string_view kUsbSwitch = u"USB";
constexpr std::u16string_view kNetSwitch = u"NET";

}  // namespace

void CCommandLineInfo::ParseParam(std::u16string_view param, BOOL isSwitch, BOOL isLast) {
  if (!isSwitch && m_strFileName.empty()) m_strFileName = param;
  // The last token settles the command whichever token gave the name: for "book.qad -x" the switch
  // comes last, finds the name already set and selects FileOpen.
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
  // The address token is also passed on: "-NET host1" sets the file name to host1 and the command
  // to FileOpen, which TakeCommandLineConnection turns back into FileNew.
  if (m_netSeen && m_address.empty()) SetDeviceAddress(param);
  CCommandLineInfo::ParseParam(param, isSwitch, isLast);
}

void CQMTCommandLineInfo::SetDeviceAddress(std::u16string_view text) {
  if (text.empty()) return;
  m_address = qm::Format(IsIPv6Address(text) ? u"[%s]" : u"%s", text);
}

CommandLineToken SplitCommandLineToken(std::u16string_view argument) {
  if (argument.starts_with(u'-')) return {std::u16string(argument.substr(1)), TRUE};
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
  info.m_nShellCommand = CCommandLineInfo::FileNew;
  return {info.m_connection, info.m_address};
}
