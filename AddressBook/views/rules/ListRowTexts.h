// The cells of one list row, made from its record: the row key, the picture of its first
// cell, whether its "Register / Group" cell shows the group mark, and the text of every
// column (indexed by ColumnId; columns a kind does not fill stay empty).
#pragma once

#include <array>
#include <string>

#include "AddressBook/model/AdrGroupAioEmail.h"
#include "AddressBook/model/AdrGroupAioFax.h"
#include "AddressBook/model/AdrGroupPcFax.h"
#include "AddressBook/model/AdrMemberAioContact.h"
#include "AddressBook/model/AdrMemberAioServer.h"
#include "AddressBook/model/AdrMemberPcFax.h"
#include "AddressBook/settings/ColumnData.h"
#include "AddressBook/views/rules/ItemKeys.h"

// Pictures of the list's row image list.
inline constexpr int ROWIMAGE_FAXGROUP = 0;
inline constexpr int ROWIMAGE_EMAILGROUP = 1;
inline constexpr int ROWIMAGE_CONTACT = 2;
inline constexpr int ROWIMAGE_SERVER = 3;
inline constexpr int ROWIMAGE_PCFAX = 4;
inline constexpr int ROWIMAGE_GROUPMARK = 5;

// A cell holds at most this many characters (the row writers' 256-unit buffer).
inline constexpr std::size_t kMaxCellLength = 255;

struct ListRowCells {
  ItemKey key = 0;
  int image = -1;
  bool groupMark = false;
  std::array<std::u16string, COLUMN_COUNT> texts;
};

// The "ID" text ("%d") and the addresses text of a contact: fax number " / " e-mail
// address when both are present, the one present when only one is, else empty.
void FormatContactAddresses(const CAdrMemberAioContact& contact, std::u16string& idText, std::u16string& addresses);

ListRowCells ContactRowCells(const CAdrMemberAioContact& contact);
ListRowCells ServerRowCells(const CAdrMemberAioServer& server);
ListRowCells PcFaxRowCells(const CAdrMemberPcFax& entry);
ListRowCells FaxGroupRowCells(const CAdrGroupAioFax& group);
ListRowCells EmailGroupRowCells(const CAdrGroupAioEmail& group);
ListRowCells PcFaxGroupRowCells(const CAdrGroupPcFax& group);

// "ON" for a set favourite flag, else "OFF".
std::u16string FavoriteText(WORD favorite);
// A note on one line: each CR LF pair becomes one space.
std::u16string NoteOnOneLine(std::u16string_view note);
