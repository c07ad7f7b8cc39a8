/*
 * Supplies test data for the shell tests: registry text, raw byte values and resource tables.
 * Registry values are written straight into the local machine hive file. Resource tables are
 * installed application-wide for a scope.
 */
#include "ShellTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/BuiltinResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Registry.h"

namespace shelltest {

// Replaces the whole hive file, so one call must list every value a test needs. Names are quoted
// here, but data is written as given and must already be valid registry text.
void WriteMachineHive(std::initializer_list<MachineValue> values) {
  std::string text = "REGEDIT4\n";
  for (const MachineValue& v : values) {
    text += "\n[HKEY_LOCAL_MACHINE\\" + v.key + "]\n" + RegText(v.name) + "=" + v.data + "\n";
  }
  const std::filesystem::path hive = qm::RegHivePath(qm::RegHive::LocalMachine);
  std::filesystem::create_directories(hive.parent_path());
  std::ofstream(hive, std::ios::binary) << text;
}

std::string RegText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

std::vector<BYTE> Bytes(std::initializer_list<int> values) {
  std::vector<BYTE> bytes;
  for (int v : values) bytes.push_back(static_cast<BYTE>(v));
  return bytes;
}

// Lowest byte first: 0x01020304 becomes 04 03 02 01.
std::vector<BYTE> U32s(std::initializer_list<DWORD> values) {
  std::vector<BYTE> bytes;
  for (DWORD v : values) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(v >> shift));
  }
  return bytes;
}

ScopedAppResources::ScopedAppResources(std::span<const qm::res::LanguageTables> languages) {
  SetAppResources(qm::res::ResourceModule(languages), qm::res::LANG_ENGLISH_US);
}

// Puts back the built-in tables, not whatever was set before, so nested scopes do not restore the
// outer one.
ScopedAppResources::~ScopedAppResources() {
  SetAppResources(qm::res::ResourceModule(QuillmateBuiltinResources()), qm::res::LANG_ENGLISH_US);
}

// Both statics must outlive the call, because the returned span points to `tables`, which refers
// to `strings`.
std::span<const qm::res::LanguageTables> ResourcesWithoutProfileKey() {
  static const std::vector<qm::res::StringEntry> strings = [] {
    std::vector<qm::res::StringEntry> kept;
    for (const qm::res::StringEntry& entry : QuillmateBuiltinResources()[0].strings) {
      if (entry.id != IDS_REGISTRY_KEY) kept.push_back(entry);
    }
    return kept;
  }();
  static const qm::res::LanguageTables tables[] = {{.language = qm::res::LANG_ENGLISH_US, .strings = strings}};
  return tables;
}

}  // namespace shelltest
