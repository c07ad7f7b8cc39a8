// Help books opened at a context number. A viewer is installed by a program that has
// one; none ships with the system, so without a viewer every request reports that no
// help was shown.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace qm::ui {

// Help commands, with the values of the Windows help interfaces.
inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HH_HELP_CONTEXT = 0x000F;

enum class HelpFormat { WinHelp, HtmlHelp };

// One request: open `book` (a help file path) with a command and its data, which is
// the context number for HELP_CONTEXT and HH_HELP_CONTEXT.
struct HelpRequest {
  HelpFormat format = HelpFormat::HtmlHelp;
  std::u16string book = {};
  UINT command = HH_HELP_CONTEXT;
  DWORD data = 0;
};

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Shows the request; false when the book cannot be shown.
  virtual bool Show(const HelpRequest& request) = 0;
};

// Installs `viewer` (not owned) and returns the previous one; nullptr removes it.
HelpViewer* InstallHelpViewer(HelpViewer* viewer);
// Hands the request to the installed viewer; false when none is installed.
bool ShowHelp(const HelpRequest& request);

}  // namespace qm::ui
