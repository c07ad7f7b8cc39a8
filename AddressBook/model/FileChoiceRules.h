// File choices of the program's save and open commands, on top of the UI services'
// file dialog: the type list from a resource filter text, the default extension added
// to a typed name before the overwrite question (so "x" never silently replaces
// "x.qbk"), and a path-length limit for callers that hand the path to a fixed buffer.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiServices.h"

// "description|pattern|description|pattern||" as a dialog's type list.
std::vector<qm::ui::FileFilter> FiltersFromText(const std::u16string& text);

// A name without extension gets "." + `extension`.
std::filesystem::path WithDefaultExtension(const std::filesystem::path& path, const std::u16string& extension);

// Shows the file dialog of `choice` until the user picks a usable name or cancels
// (nothing); a choice without a title is titled "Open" or "Save As" in the program's
// language. A save choice gets the default extension, then, when `choice.overwritePrompt`
// is set and the file exists, the question whether to replace it (No shows the dialog
// again). With `maxUnits` not 0 a path of more UTF-16 units is refused with a message and
// the dialog comes again.
std::optional<std::filesystem::path> ChooseFileWithExtension(qm::ui::FileChoice choice, const std::u16string& extension,
                                                             std::size_t maxUnits = 0);
