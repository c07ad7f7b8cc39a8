#include "IFDLL/core/GADFile.h"

#include <string.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "IFDLL/core/LibrarySettings.h"
#include "IFDLL/core/RecordFields.h"

namespace {

// Units and UTF-8 bytes of the stored fields.
constexpr std::size_t kNameUnits = 64;
constexpr std::size_t kNameBytes = 64;
constexpr std::size_t kShortNameUnits = 20;
constexpr std::size_t kShortNameBytes = 20;
constexpr std::size_t kFaxNoUnits = 50;
constexpr std::size_t kCompanyUnits = 64;
constexpr std::size_t kNoteUnits = 254;
constexpr std::size_t kReservedUnits = 64;

constexpr std::size_t kMemberCapacity = sizeof(CAbifMyFaxGroupData::wMembers) / sizeof(WORD);

// The member slots sit at an odd offset, so they move through byte copies.
std::vector<WORD> UsedMembers(const CAbifMyFaxGroupData& group) {
  std::vector<WORD> members(std::min<std::size_t>(WORD{group.wMemberCount}, kMemberCapacity));
  if (!members.empty()) {
    std::memcpy(members.data(), reinterpret_cast<const BYTE*>(&group) + offsetof(CAbifMyFaxGroupData, wMembers),
                members.size() * sizeof(WORD));
  }
  return members;
}

void StoreMembers(CAbifMyFaxGroupData& group, const std::vector<WORD>& members) {
  group.wMemberCount = static_cast<WORD>(members.size());
  if (!members.empty()) {
    std::memcpy(reinterpret_cast<BYTE*>(&group) + offsetof(CAbifMyFaxGroupData, wMembers), members.data(),
                members.size() * sizeof(WORD));
  }
}

}  // namespace

void CGADFile::SetUpContainer() {
  SetContainerMode(true);
  SetSignature(kSignature);
  SetCheckBlock(kCheckBlock);
  std::vector<BYTE> key = GetPcFaxBookKey();
  SetKey(key);
  explicit_bzero(key.data(), key.size());
}

bool CGADFile::IsContentEmpty() { return Seek(0, end) == 0; }

DWORD CGADFile::ReadRecord(WORD type, CAbifData& store) {
  switch (type) {
    case kMyFaxType:
      return ReadMyFax(store);
    case kMyFaxGroupType:
      return ReadMyFaxGroup(store);
    default:
      return ABIF_ERR_FORMAT;
  }
}

DWORD CGADFile::ReadMyFax(CAbifData& store) {
  CAbifMyFaxData entry{};
  std::u16string text;
  WORD number = 0;
  DWORD status = ReadWordField(number);
  entry.wNo = number;
  if (status == ABIF_OK) status = ReadTextField(text, kNameUnits, kNameBytes);
  SetFieldText(entry, &CAbifMyFaxData::szName, text);
  if (status == ABIF_OK) status = ReadTextField(text, kShortNameUnits, kShortNameBytes);
  if (status != ABIF_OK) return status;
  WORD unused = 0;
  if (!ReadTolerantWordField(unused)) return ABIF_OK;  // the record is dropped, reading goes on

  status = ReadTextField(text, kFaxNoUnits);
  SetFieldText(entry, &CAbifMyFaxData::szFaxNo, text);
  if (status == ABIF_OK) status = ReadTextField(text, kCompanyUnits);
  SetFieldText(entry, &CAbifMyFaxData::szCompany, text);
  if (status == ABIF_OK) status = ReadTextField(text, kNoteUnits);
  SetFieldText(entry, &CAbifMyFaxData::szNote, text);
  BYTE commMode = 0;
  if (status == ABIF_OK) status = ReadByteField(commMode);
  entry.byCommMode = commMode;
  std::int64_t updated = 0;
  if (status == ABIF_OK) status = ReadTimeField(updated);
  entry.tUpdated = updated;
  if (status == ABIF_OK) status = ReadTextField(text, kReservedUnits);
  SetFieldText(entry, &CAbifMyFaxData::szReserved, text);
  if (status == ABIF_OK) status = ReadRecordEnd();
  if (status != ABIF_OK) return status;
  return store.m_arrMyFax.Add(entry);
}

DWORD CGADFile::ReadMyFaxGroup(CAbifData& store) {
  CAbifMyFaxGroupData group{};
  std::u16string text;
  WORD number = 0;
  DWORD status = ReadWordField(number);
  group.wNo = number;
  if (status == ABIF_OK) status = ReadTextField(text, kNameUnits, kNameBytes);
  SetFieldText(group, &CAbifMyFaxGroupData::szName, text);
  if (status == ABIF_OK) status = ReadTextField(text, kShortNameUnits, kShortNameBytes);
  if (status != ABIF_OK) return status;
  WORD unused = 0;
  if (!ReadTolerantWordField(unused)) return ABIF_OK;  // the record is dropped, reading goes on

  std::int64_t updated = 0;
  status = ReadTimeField(updated);
  group.tUpdated = updated;
  WORD count = 0;
  if (status == ABIF_OK) status = ReadWordField(count);
  std::vector<WORD> members;
  if (status == ABIF_OK) status = ReadMemberField(members, count, kMemberCapacity);
  if (status == ABIF_OK) status = ReadRecordEnd();
  if (status != ABIF_OK) return status;
  StoreMembers(group, members);
  return store.m_arrMyFaxGroup.Add(group);
}

void CGADFile::WriteRecords(const CAbifData& store) {
  for (INT i = 0; i < store.m_arrMyFax.GetSize(); ++i) WriteMyFax(store.m_arrMyFax.GetAt(i));
  for (INT i = 0; i < store.m_arrMyFaxGroup.GetSize(); ++i) WriteMyFaxGroup(store.m_arrMyFaxGroup.GetAt(i));
}

void CGADFile::WriteMyFax(const CAbifMyFaxData& entry) {
  const std::u16string name = GetFieldText(entry, &CAbifMyFaxData::szName);
  WriteTypeWord(kMyFaxType);
  WriteWordField(WORD{entry.wNo});
  WriteTextField(name, kNameUnits, kNameBytes);
  WriteTextField(name, kShortNameUnits, kShortNameBytes);
  WriteWordField(0);
  WriteTextField(GetFieldText(entry, &CAbifMyFaxData::szFaxNo), kFaxNoUnits);
  WriteTextField(GetFieldText(entry, &CAbifMyFaxData::szCompany), kCompanyUnits);
  WriteTextField(GetFieldText(entry, &CAbifMyFaxData::szNote), kNoteUnits);
  WriteByteField(entry.byCommMode);
  WriteTimeField(std::int64_t{entry.tUpdated});
  WriteTextField(GetFieldText(entry, &CAbifMyFaxData::szReserved), kReservedUnits);
  WriteRecordEnd();
}

// A member count above the 30 slots is written as 30, so the writer never reads past the
// record and the file always reads back.
void CGADFile::WriteMyFaxGroup(const CAbifMyFaxGroupData& group) {
  const std::u16string name = GetFieldText(group, &CAbifMyFaxGroupData::szName);
  const std::vector<WORD> members = UsedMembers(group);
  WriteTypeWord(kMyFaxGroupType);
  WriteWordField(WORD{group.wNo});
  WriteTextField(name, kNameUnits, kNameBytes);
  WriteTextField(name, kShortNameUnits, kShortNameBytes);
  WriteWordField(0);
  WriteTimeField(std::int64_t{group.tUpdated});
  WriteWordField(static_cast<WORD>(members.size()));
  WriteMemberField(members);
  WriteRecordEnd();
}
