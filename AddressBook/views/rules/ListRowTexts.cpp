/*
 * Turns address book records into the cells of list rows, one builder per record kind. Each
 * builder starts from StartRow, which sets the key, the picture and the first cell, then fills the
 * columns its kind has; the rest stay empty strings. Cell text goes through SetCell, which
 * enforces the length limit, so a new column should be written that way too. FavoriteText and
 * FormatContactAddresses are also used by the sort code, so changing their wording changes the row
 * order as well as the display.
 */
#include "AddressBook/views/rules/ListRowTexts.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"

namespace {

// Writes by direct index into the array of COLUMN_COUNT texts, so the column must be below that
// count; the builders here pass only named column constants.
void SetCell(ListRowCells& row, ColumnId column, std::u16string text) {
  // Cuts instead of rejecting: a text of 300 units keeps its first 255, one of 255 is stored
  // whole.
  if (text.size() > kMaxCellLength) text.resize(kMaxCellLength);
  row.texts[column] = std::move(text);
}

// The first cell: the indent and the kind's word.
ListRowCells StartRow(ItemKey key, int image, UINT kindWord) {
  ListRowCells row;
  row.key = key;
  row.image = image;
  SetCell(row, COLUMN_TYPE, LoadAppString(IDS_CELL_INDENT) + LoadAppString(kindWord));
  return row;
}

// Sets the flag and the cell text together, so the "Register / Group" cell has both its picture
// mark and its word.
void MarkGroup(ListRowCells& row) {
  row.groupMark = true;
  SetCell(row, COLUMN_REGISTER_GROUP, LoadAppString(IDS_CELL_INDENT) + LoadAppString(IDS_GROUP_MARK));
}

// Serves the fax and e-mail groups, which offer the same getters and a favourite flag. PC-Fax
// groups fill other columns and have a builder of their own.
template <class Group>
ListRowCells MachineGroupRow(const Group& group, DWORD kindValue, int image, UINT kindWord) {
  // The kind value and the id are joined by OR, so the id must not reach into the kind's bits;
  // KeyKind and KeyId later take the two parts from this key.
  ListRowCells row = StartRow(kindValue | group.GetId(), image, kindWord);
  MarkGroup(row);
  SetCell(row, COLUMN_ID, group.GetIdText());
  SetCell(row, COLUMN_NAME, group.GetName());
  SetCell(row, COLUMN_REGISTER_GROUP_INFO, group.GetMemberCountText());
  SetCell(row, COLUMN_INDEX_KEY, group.GetIndexKey());
  SetCell(row, COLUMN_FAVORITE, FavoriteText(group.m_favorite));
  return row;
}

}  // namespace

std::u16string FavoriteText(WORD favorite) { return favorite != 0 ? u"ON" : u"OFF"; }

// Only a CR directly followed by LF is replaced; a CR or LF on its own is kept. "a\r\nb" becomes
// "a b", and two pairs in a row give two spaces. The result is never longer than the note, so the
// one reserve is enough.
std::u16string NoteOnOneLine(std::u16string_view note) {
  std::u16string text;
  text.reserve(note.size());
  for (std::size_t i = 0; i < note.size(); ++i) {
    // The bound is tested before the next unit is read, so a CR at the very end falls through and
    // is copied.
    if (note[i] == u'\r' && i + 1 < note.size() && note[i + 1] == u'\n') {
      text += u' ';
      ++i;
    } else {
      text += note[i];
    }
  }
  return text;
}

// Both output strings are overwritten, whatever they held before.
void FormatContactAddresses(const CAdrMemberAioContact& contact, std::u16string& idText, std::u16string& addresses) {
  idText = qm::Format(u"%d", contact.GetId());
  const std::u16string fax = contact.GetFaxNumber();
  const std::u16string email = contact.GetEmailAddress();
  // The separator appears only between two present addresses. With no fax number the e-mail
  // address is taken, which also gives the empty result when both are missing.
  if (!fax.empty() && !email.empty())
    addresses = qm::Format(u"%s / %s", fax, email);
  else
    addresses = fax.empty() ? email : fax;
}

ListRowCells ContactRowCells(const CAdrMemberAioContact& contact) {
  ListRowCells row = StartRow(KEY_CONTACT | contact.GetId(), ROWIMAGE_CONTACT, IDS_NODE_CONTACT);
  std::u16string idText;
  std::u16string addresses;
  FormatContactAddresses(contact, idText, addresses);
  SetCell(row, COLUMN_ID, idText);
  SetCell(row, COLUMN_NAME, contact.GetName());
  // The combined addresses go here, while the fax number and e-mail address also get columns of
  // their own below.
  SetCell(row, COLUMN_REGISTER_GROUP_INFO, addresses);
  SetCell(row, COLUMN_FAX_NUMBER, contact.GetFaxNumber());
  SetCell(row, COLUMN_EMAIL_ADDRESS, contact.GetEmailAddress());
  SetCell(row, COLUMN_INDEX_KEY, contact.GetIndexKey());
  SetCell(row, COLUMN_FAVORITE, FavoriteText(contact.m_favorite));
  return row;
}

ListRowCells ServerRowCells(const CAdrMemberAioServer& server) {
  ListRowCells row = StartRow(KEY_SERVER | server.GetId(), ROWIMAGE_SERVER, IDS_NODE_SERVER);
  SetCell(row, COLUMN_ID, server.GetIdText());
  SetCell(row, COLUMN_NAME, server.GetName());
  SetCell(row, COLUMN_REGISTER_GROUP_INFO, server.GetServerName());
  SetCell(row, COLUMN_SERVER_TYPE, server.GetServerTypeText());
  SetCell(row, COLUMN_SERVER_NAME, server.GetServerName());
  // Only SMB servers show a share name; for other server types the cell is left empty whatever the
  // record holds.
  SetCell(row, COLUMN_SHARE_NAME, server.m_serverType == ADRSERVER_SMB ? server.GetShareName() : std::u16string());
  SetCell(row, COLUMN_PATH, server.GetPath());
  SetCell(row, COLUMN_LOGIN_NAME, server.GetLoginName());
  SetCell(row, COLUMN_PORT_NUMBER, server.GetPortText());
  return row;
}

// No ID cell is written for this kind, which matches the sort code giving PC-Fax rows the number 0
// in that column.
ListRowCells PcFaxRowCells(const CAdrMemberPcFax& entry) {
  ListRowCells row = StartRow(KEY_PCFAX | entry.GetId(), ROWIMAGE_PCFAX, IDS_NODE_PCFAX);
  SetCell(row, COLUMN_NAME, entry.GetName());
  SetCell(row, COLUMN_REGISTER_GROUP_INFO, entry.GetFaxNumber());
  SetCell(row, COLUMN_UPDATED_ON, entry.GetUpdatedOnText());
  SetCell(row, COLUMN_FAX_NUMBER, entry.GetFaxNumber());
  SetCell(row, COLUMN_COMPANY, entry.GetCompany());
  SetCell(row, COLUMN_NOTE, NoteOnOneLine(entry.GetNote()));
  return row;
}

ListRowCells FaxGroupRowCells(const CAdrGroupAioFax& group) {
  return MachineGroupRow(group, KEY_FAXGROUP, ROWIMAGE_FAXGROUP, IDS_NODE_FAX);
}

ListRowCells EmailGroupRowCells(const CAdrGroupAioEmail& group) {
  return MachineGroupRow(group, KEY_EMAILGROUP, ROWIMAGE_EMAILGROUP, IDS_NODE_EMAIL);
}

// Uses the same picture and kind word as a single PC-Fax entry; the group mark and the member
// count tell the two rows apart.
ListRowCells PcFaxGroupRowCells(const CAdrGroupPcFax& group) {
  ListRowCells row = StartRow(KEY_PCFAXGROUP | group.GetId(), ROWIMAGE_PCFAX, IDS_NODE_PCFAX);
  MarkGroup(row);
  SetCell(row, COLUMN_NAME, group.GetName());
  SetCell(row, COLUMN_REGISTER_GROUP_INFO, group.GetMemberCountText());
  SetCell(row, COLUMN_UPDATED_ON, group.GetUpdatedOnText());
  return row;
}
