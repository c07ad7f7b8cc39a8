// The warnings and criticals that GLib, GTK and the libraries below them log while a window
// test runs. The window tests' start-up (WxTestApp.cpp) installs the recorder before wx
// starts, so every such message of the process passes through it; it still prints each one
// as GLib would.
#pragma once

#include <string>
#include <vector>

namespace qmtest {

// Routes GLib's log output through the recorder; once per process, before the toolkit starts.
void InstallToolkitMessageRecorder();

// The warnings and criticals logged while it lives, each as "domain-LEVEL: message".
class ToolkitMessages {
 public:
  ToolkitMessages();
  ToolkitMessages(const ToolkitMessages&) = delete;
  ToolkitMessages& operator=(const ToolkitMessages&) = delete;

  std::vector<std::string> Logged() const;

 private:
  std::size_t m_start;
};

}  // namespace qmtest
