/*
 * Turns the name typed for an export into a path: with desktop /home/a/Desktop, "list" becomes
 * /home/a/Desktop/list.csv, while "/tmp/list" comes back as typed, without an extension.
 */
#include "AddressBook/dialogs/rules/ExportFromRules.h"

#include "platform/base/Text.h"

std::u16string ExportPathFromTypedName(const std::u16string& typed, const std::filesystem::path& desktop) {
  if (!typed.empty() && typed.front() == u'/') return typed;
  std::u16string path = qm::Utf8ToUtf16(desktop.string()) + u"/" + typed;
  constexpr std::u16string_view kExtension = u".csv";
  if (!path.ends_with(kExtension)) path += kExtension;
  return path;
}
