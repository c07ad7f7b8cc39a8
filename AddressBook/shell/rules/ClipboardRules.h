// Whether the records copied into the document's buffer may be pasted at a tree node:
// the book and record kinds each node takes.
#pragma once

#include "AddressBook/model/AdrData.h"
#include "AddressBook/views/rules/ItemKeys.h"

// TRUE when the buffer holds at least one contact and every contact in it has a fax
// number (contacts with fax numbers can be pasted as PC-Fax entries).
BOOL AllContactsHaveFax(const CAdrData& clipboard);

// Address Books: any record; PC Fax Address Book: PC-Fax entries or groups, or
// AllContactsHaveFax; the machine nodes, only with `machine` set: Machine Address Book
// contacts, fax or e-mail groups or servers; Contact contacts; Group fax or e-mail
// groups; Fax fax groups; Email e-mail groups; Server servers. Any other node: FALSE.
BOOL ClipboardFitsNode(const CAdrData& clipboard, BOOL machine, NodeKind node);
