/*
 * Turns filter texts into dialog type lists and runs a file dialog until its answer can be used.
 * Each round completes the chosen name, checks its length and then asks about replacing, in that
 * order, so both checks see the final path. A refusal starts a new round from the name just
 * chosen; a cancel ends the loop without a path.
 */
#include "AddressBook/model/FileChoiceRules.h"

#include <system_error>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"

// Each part ends at a bar, so text behind the last bar is dropped. "Fax|*.fax|All|*.*||" yields
// five parts, the last one empty, and from them two filters.
std::vector<qm::ui::FileFilter> FiltersFromText(const std::u16string& text) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  for (std::size_t bar = text.find(u'|'); bar != std::u16string::npos; bar = text.find(u'|', start)) {
    parts.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<qm::ui::FileFilter> filters;
  for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) filters.push_back({parts[i], parts[i + 1]});
  return filters;
}

std::filesystem::path WithDefaultExtension(const std::filesystem::path& path, const std::u16string& extension) {
  // A dot inside the name counts: "list.2" keeps its name, while "list" with "qbk" becomes
  // "list.qbk".
  if (path.has_extension() || extension.empty()) return path;
  std::filesystem::path extended = path;
  extended += "." + qm::Utf16ToUtf8(extension);
  return extended;
}

std::optional<std::filesystem::path> ChooseFileWithExtension(qm::ui::FileChoice choice, const std::u16string& extension,
                                                             std::size_t maxUnits) {
  // Untitled, a chooser is titled as the system titles its own, in the program's language.
  if (choice.title.empty()) choice.title = LoadAppString(choice.save ? IDS_FILE_SAVE_TITLE : IDS_FILE_OPEN_TITLE);
  // The toolkit's own question would check the name before the extension is added.
  const bool askBeforeReplacing = choice.save && choice.overwritePrompt;
  choice.overwritePrompt = false;
  for (;;) {
    const auto chosen = qm::ui::Services().ChooseFile(choice);
    if (!chosen || chosen->empty()) return std::nullopt;
    const std::filesystem::path path = choice.save ? WithDefaultExtension(*chosen, extension) : *chosen;
    const std::u16string text = qm::Utf8ToUtf16(path.string());
    choice.defaultFolder = path.parent_path();
    choice.defaultName = qm::Utf8ToUtf16(path.filename().string());
    if (maxUnits != 0 && text.size() > maxUnits) {
      AppMessageBox(qm::Format(LoadAppString(IDS_PATH_TOO_LONG), static_cast<int>(maxUnits), text),
                    qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
      continue;
    }
    std::error_code error;
    // The error_code form does not throw on a file-system error; it then reports no file, and the
    // path is returned without a question.
    if (askBeforeReplacing && std::filesystem::exists(path, error) &&
        AppMessageBox(qm::Format(LoadAppString(IDS_FILE_EXISTS_REPLACE), text),
                      qm::ui::MB_YESNO | qm::ui::MB_ICONWARNING) != qm::ui::IDYES) {
      continue;
    }
    return path;
  }
}
