// Helpers of the PC-Fax book tests: records with every field set, a full book, raw file
// bytes, and books whose plain content is written unit by unit.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/EncFile.h"
#include "IFDLL/core/GADFile.h"
#include "IFDLL/core/GADUtil.h"
#include "IFDLL/core/LibrarySettings.h"
#include "IFDLL/core/RecordFields.h"
#include "RecordSupport.h"
#include "Tolvexa.h"
#include "UnitStreamSupport.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace gadtest {

namespace fs = std::filesystem;
using streamtest::Bytes;
using streamtest::kReadFlags;
using streamtest::kWriteFlags;
using streamtest::operator+;
using streamtest::TextUnits;
using streamtest::Units;

using qm::test::ReadFileBytes;
using qm::test::ReadFileText;
using qm::test::WriteFileBytes;

// An entry with every stored field set, and the two unstored ones too.
inline CAbifMyFaxData Entry(WORD no, std::u16string_view name, std::u16string_view faxNo = u"0123",
                            std::u16string_view company = u"Firm", std::u16string_view note = u"Note",
                            BYTE commMode = 1, std::int64_t updated = 1700000000, std::u16string_view reserved = u"") {
  CAbifMyFaxData entry = test::MyFax(no, name, faxNo);
  SetFieldText(entry, &CAbifMyFaxData::szCompany, company);
  SetFieldText(entry, &CAbifMyFaxData::szNote, note);
  SetFieldText(entry, &CAbifMyFaxData::szReserved, reserved);
  SetFieldText(entry, &CAbifMyFaxData::szIndexKey, u"KEY");
  entry.byFavorite = 1;
  entry.byCommMode = commMode;
  entry.tUpdated = updated;
  return entry;
}

inline CAbifMyFaxGroupData Group(WORD no, std::u16string_view name, std::initializer_list<WORD> members = {},
                                 std::int64_t updated = 1700000000) {
  CAbifMyFaxGroupData group = test::MyFaxGroup(no, name, members);
  SetFieldText(group, &CAbifMyFaxGroupData::szIndexKey, u"KEY");
  group.byFavorite = 1;
  group.tUpdated = updated;
  return group;
}

inline void SetMemberSlots(CAbifMyFaxGroupData& group, const std::vector<WORD>& members) {
  group.wMemberCount = static_cast<WORD>(members.size());
  std::memcpy(reinterpret_cast<BYTE*>(&group) + offsetof(CAbifMyFaxGroupData, wMembers), members.data(),
              members.size() * sizeof(WORD));
}

inline std::vector<WORD> MemberSlots(const CAbifMyFaxGroupData& group) {
  std::vector<WORD> members(30);
  std::memcpy(members.data(), reinterpret_cast<const BYTE*>(&group) + offsetof(CAbifMyFaxGroupData, wMembers),
              members.size() * sizeof(WORD));
  members.resize(std::min<std::size_t>(WORD{group.wMemberCount}, 30));
  return members;
}

// A store with the given entries and groups, added in the order given.
inline CAbifData Book(std::initializer_list<CAbifMyFaxData> entries,
                      std::initializer_list<CAbifMyFaxGroupData> groups = {}) {
  CAbifData store;
  for (const CAbifMyFaxData& entry : entries) store.m_arrMyFax.Add(entry);
  for (const CAbifMyFaxGroupData& group : groups) store.m_arrMyFaxGroup.Add(group);
  return store;
}

// The sorted copy that a read of the store's book gives back (PC-Fax lists only).
inline CAbifData Sorted(const CAbifData& store) {
  CAbifData sorted;
  sorted.m_arrMyFax.Append(store.m_arrMyFax);
  sorted.m_arrMyFaxGroup.Append(store.m_arrMyFaxGroup);
  sorted.Sort();
  return sorted;
}

// Writes `units` as the plain content of a PC-Fax book container.
inline void WriteContent(const fs::path& path, const Units& units) {
  const Bytes bytes = streamtest::ToBytes(units);
  CGADFile file;
  file.SetUpContainer();
  file.Open(path, kWriteFlags);
  file.SetLength(0);
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.Close();
}

// The plain content of a PC-Fax book container as units.
inline Units ReadContent(const fs::path& path) {
  CGADFile file;
  file.SetUpContainer();
  file.Open(path, kReadFlags);
  const Units units = streamtest::ToUnits(streamtest::ReadAll(file));
  file.Close();
  return units;
}

// "HEADER_2000" and its end.
inline Units HeaderUnits() { return TextUnits(u"HEADER_2000") + Units{CUnicodeFile::kRecordEnd}; }

// A container of another kind (the backup's signature) with some payload.
inline void WriteForeignContainer(const fs::path& path) {
  static const BYTE kBackupSignature[] = {0xB2, 0x2C, 0xA9, 0xE6, 0xC6, 0x4B, 0x7B, 0x1F};
  static const BYTE kCheck[] = {'O', 't', 'h', 'e', 'r', '-', '0', '1'};
  static const BYTE kKey[] = {0x01, 0x02, 0x03, 0x04};
  CEncFile file;
  file.SetContainerMode(true);
  file.SetSignature(kBackupSignature);
  file.SetCheckBlock(kCheck);
  file.SetKey(kKey);
  file.Open(path, kWriteFlags);
  static const BYTE kPayload[] = "some backup payload";
  file.Write(kPayload, sizeof kPayload);
  file.Close();
}

// A temporary root with a book path, a log of GAD errors of its own (lines without time
// stamps) and scripted user-interface services.
class GadTest : public ::testing::Test {
 protected:
  GadTest() { std::ofstream(m_ini) << "[DumpLog]\nLevel=1\nCategory=8\nTimeStamp=0\n"; }

  std::string Log() const { return ReadFileText(m_logPath); }

  // The library INI of the temporary root, for settings such as the book key.
  void WriteLibraryIni(const std::string& text) {
    fs::create_directories(LibraryIniPath().parent_path());
    std::ofstream(LibraryIniPath()) << text;
  }

  qm::test::TempRoot m_root;
  fs::path m_ini = m_root.path() / "log.ini";
  fs::path m_logPath = m_root.path() / "gad.log";
  CDumpLog m_log{m_ini, m_logPath, CDumpLog::SystemClock()};
  CGADUtil m_util{m_log};
  fs::path m_book = m_root.path() / "book.qad";
  qm::ui::ScriptedUiServices m_ui;
  qm::ui::ScopedServices m_scoped{m_ui};
};

}  // namespace gadtest
