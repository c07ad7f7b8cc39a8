// The export dialog's window-free rule: the CSV file a typed name stands for.
#pragma once

#include <filesystem>
#include <string>

// An absolute name is taken unchanged. A relative one is placed under `desktop` and gets
// ".csv" unless it already ends with exactly ".csv" (letter case counts).
std::u16string ExportPathFromTypedName(const std::u16string& typed, const std::filesystem::path& desktop);
