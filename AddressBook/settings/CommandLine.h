// The program's command line: the switches USB and NET <address> on top of the
// framework's parser, which keeps the shell command and a file name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "AddressBook/settings/ConnectionType.h"
#include "platform/base/WinTypes.h"

// The framework's command-line parser, as far as the program uses it: a plain token
// becomes the file name, and a file name on the last token turns the shell command
// into FileOpen. Other switches are accepted and ignored.
class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen };

  virtual ~CCommandLineInfo() = default;
  // One token, with the leading '/' or '-' of a switch removed and `isSwitch` set.
  virtual void ParseParam(std::u16string_view param, BOOL isSwitch, BOOL isLast);

  ShellCommand m_nShellCommand = FileNew;
  std::u16string m_strFileName;
};

class CQMTCommandLineInfo : public CCommandLineInfo {
 public:
  // "USB" and "NET" (switches, case-sensitive) set the connection and are not passed
  // on; the first non-empty token after NET becomes the address; every other token
  // also reaches the framework's parser.
  void ParseParam(std::u16string_view param, BOOL isSwitch, BOOL isLast) override;
  // Stores a non-empty address, in brackets when it is an IPv6 literal.
  void SetDeviceAddress(std::u16string_view text);

  ConnectionType m_connection = CONNECTION_NONE;
  std::u16string m_address;
  BOOL m_netSeen = FALSE;
};

// One program argument as the parser receives it. A leading '-' always marks a switch.
// A leading '/' marks one only when no further '/' follows, so "/USB" is a switch while
// an absolute path such as "/home/user/book.qad" stays a file name.
struct CommandLineToken {
  std::u16string text;
  BOOL isSwitch = FALSE;
};
CommandLineToken SplitCommandLineToken(std::u16string_view argument);

// Feeds the program arguments (without the program name) to `info` token by token.
void ParseCommandLine(const std::vector<std::u16string>& arguments, CCommandLineInfo& info);

// What the application object keeps of the command line: the connection it fixes
// (CONNECTION_NONE when none) and the machine address.
struct CommandLineConnection {
  ConnectionType connection = CONNECTION_NONE;
  std::u16string address;
};

// NET without an address counts as no switch. A fixed connection forces the shell
// command to FileNew, so a token after NET is never opened as a file.
CommandLineConnection TakeCommandLineConnection(CQMTCommandLineInfo& info);
