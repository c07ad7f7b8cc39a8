/*
 * Moves PC-Fax entries and groups between a CAbifData store and an enciphered record stream.
 * Reading sets a size cap from the store's limits, then ReadRecord picks a reader by record type;
 * WriteRecords is the counterpart. Each reader takes fields in exactly the order its writer puts
 * them, and the size constants add up the same fields. SetUpContainer has to come before Open when
 * content is to be read or written.
 */
#include "IFDLL/core/GADFile.h"

#include <string.h>

#include <cstddef>
#include <string>
#include <vector>

#include "IFDLL/core/LibrarySettings.h"
#include "IFDLL/core/RecordFields.h"

namespace {

// Units of the stored fields after the record head.
constexpr std::size_t kFaxNoUnits = 50;
constexpr std::size_t kCompanyUnits = 64;
constexpr std::size_t kNoteUnits = 254;
constexpr std::size_t kReservedUnits = 64;

// The longest records, in units, as WriteMyFax and WriteMyFaxGroup write them.
constexpr std::size_t kMaxMyFaxUnits = CUnicodeFile::kMaxHeadUnits + CUnicodeFile::TextFieldUnits(kFaxNoUnits) +
                                       CUnicodeFile::TextFieldUnits(kCompanyUnits) +
                                       CUnicodeFile::TextFieldUnits(kNoteUnits) + CUnicodeFile::kWordFieldUnits +
                                       CUnicodeFile::kTimeFieldUnits + CUnicodeFile::TextFieldUnits(kReservedUnits) + 1;
// Members are counted like a text field with one unit per slot, and the final 1 leaves room for
// the record end. A field added to WriteMyFaxGroup must be added here too, or the longest valid
// book could exceed the read cap.
constexpr std::size_t kMaxMyFaxGroupUnits = CUnicodeFile::kMaxHeadUnits + CUnicodeFile::kTimeFieldUnits +
                                            CUnicodeFile::kWordFieldUnits +
                                            CUnicodeFile::TextFieldUnits(kMemberSlots<CAbifMyFaxGroupData>) + 1;

}  // namespace

void CGADFile::SetUpContainer() {
  SetContainerMode(true);
  SetSignature(kSignature);
  SetCheckBlock(kCheckBlock);
  std::vector<BYTE> key = GetPcFaxBookKey();
  SetKey(key);
  // Wipes this copy of the key before the vector frees it; a plain memset here could be optimised
  // away.
  explicit_bzero(key.data(), key.size());
}

// Takes the position reached as the length, so the file is left positioned at its end.
bool CGADFile::IsContentEmpty() { return Seek(0, end) == 0; }

std::uint64_t CGADFile::MaxStreamBytes(const CAbifData& store) {
  return kFrameBytes + RecordBytes(store.m_arrMyFax.m_nLimit, CAbifData::kDefaultMyFaxLimit, kMaxMyFaxUnits) +
         RecordBytes(store.m_arrMyFaxGroup.m_nLimit, CAbifData::kDefaultMyFaxGroupLimit, kMaxMyFaxGroupUnits);
}

// The cap follows the limits of the store passed in, so raised limits must be set on it before
// this call, as ReadInto does with TakeLimits.
DWORD CGADFile::ReadData(CAbifData& store) {
  SetMaxPayload(MaxStreamBytes(store));
  return CUnicodeFile::ReadData(store);
}

DWORD CGADFile::ReadRecord(WORD type, CAbifData& store) {
  switch (type) {
    case kMyFaxType:
      return ReadMyFax(store);
    case kMyFaxGroupType:
      return ReadMyFaxGroup(store);
    default:
      // An unknown type is reported as a format error, not skipped.
      return ABIF_ERR_FORMAT;
  }
}

// Builds the entry locally and adds it only once the record end has been read, so a record that
// breaks off midway leaves nothing in the store. After the first failure the later reads are
// skipped and that status is returned.
DWORD CGADFile::ReadMyFax(CAbifData& store) {
  DWORD status = ReadRecordHead(m_head);
  if (status != ABIF_OK || !m_head.complete) return status;  // an incomplete head drops the record, reading goes on
  CAbifMyFaxData entry{};
  entry.wNo = m_head.number;
  SetFieldText(entry, &CAbifMyFaxData::szName, m_head.name);  // the short name is the name's start

  status = ReadTextField(entry, &CAbifMyFaxData::szFaxNo, kFaxNoUnits);
  if (status == ABIF_OK) status = ReadTextField(entry, &CAbifMyFaxData::szCompany, kCompanyUnits);
  if (status == ABIF_OK) status = ReadTextField(entry, &CAbifMyFaxData::szNote, kNoteUnits);
  BYTE commMode = 0;
  if (status == ABIF_OK) status = ReadByteField(commMode);
  // Copied even after a failed read, which does no harm because the entry is then dropped below.
  entry.byCommMode = commMode;
  std::int64_t updated = 0;
  if (status == ABIF_OK) status = ReadTimeField(updated);
  entry.tUpdated = updated;
  if (status == ABIF_OK) status = ReadTextField(entry, &CAbifMyFaxData::szReserved, kReservedUnits);
  if (status == ABIF_OK) status = ReadRecordEnd();
  if (status != ABIF_OK) return status;
  return store.m_arrMyFax.Add(entry);
}

DWORD CGADFile::ReadMyFaxGroup(CAbifData& store) {
  DWORD status = ReadRecordHead(m_head);
  if (status != ABIF_OK || !m_head.complete) return status;  // an incomplete head drops the record, reading goes on
  CAbifMyFaxGroupData group{};
  group.wNo = m_head.number;
  SetFieldText(group, &CAbifMyFaxGroupData::szName, m_head.name);

  std::int64_t updated = 0;
  status = ReadTimeField(updated);
  group.tUpdated = updated;
  WORD count = 0;
  if (status == ABIF_OK) status = ReadWordField(count);
  // The count comes from the file, so the slot maximum goes along with it.
  if (status == ABIF_OK) status = ReadMemberField(m_members, count, kMemberSlots<CAbifMyFaxGroupData>);
  if (status == ABIF_OK) status = ReadRecordEnd();
  if (status != ABIF_OK) return status;
  SetGroupMembers(group, m_members);
  return store.m_arrMyFaxGroup.Add(group);
}

void CGADFile::WriteRecords(const CAbifData& store) {
  for (INT i = 0; i < store.m_arrMyFax.GetSize(); ++i) WriteMyFax(store.m_arrMyFax.GetAt(i));
  for (INT i = 0; i < store.m_arrMyFaxGroup.GetSize(); ++i) WriteMyFaxGroup(store.m_arrMyFaxGroup.GetAt(i));
}

// The field order here is the file format: a change needs the same change in ReadMyFax and in
// kMaxMyFaxUnits.
void CGADFile::WriteMyFax(const CAbifMyFaxData& entry) {
  const FieldUnits name = CopyFieldUnits(entry, &CAbifMyFaxData::szName);
  // The entry has one name, so it fills both name arguments; ReadMyFax takes back only
  // m_head.name.
  WriteRecordHead(kMyFaxType, entry.wNo, name.View(), name.View(), 0);
  WriteTextField(entry, &CAbifMyFaxData::szFaxNo, kFaxNoUnits);
  WriteTextField(entry, &CAbifMyFaxData::szCompany, kCompanyUnits);
  WriteTextField(entry, &CAbifMyFaxData::szNote, kNoteUnits);
  WriteByteField(entry.byCommMode);
  WriteTimeField(std::int64_t{entry.tUpdated});
  WriteTextField(entry, &CAbifMyFaxData::szReserved, kReservedUnits);
  WriteRecordEnd();
}

// A member count above the 30 slots is written as 30, so the writer never reads past the
// record and the file always reads back.
void CGADFile::WriteMyFaxGroup(const CAbifMyFaxGroupData& group) {
  const FieldUnits name = CopyFieldUnits(group, &CAbifMyFaxGroupData::szName);
  WriteRecordHead(kMyFaxGroupType, group.wNo, name.View(), name.View(), 0);
  WriteTimeField(std::int64_t{group.tUpdated});
  // Writes the count as well as the members, which ReadMyFaxGroup reads as two fields.
  WriteGroupMembers(group);
  WriteRecordEnd();
}
