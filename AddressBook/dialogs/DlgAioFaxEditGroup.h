// The machine fax group editor: up to 120 contacts with a fax number, numbers 1 to 6.
#pragma once

#include "AddressBook/dialogs/DlgAioEditGroup.h"
#include "AddressBook/model/AdrGroupAioFax.h"
#include "AddressBook/resources/Resource.h"

class CDlgAioFaxEditGroup : public CDlgAioEditGroup<CAdrGroupAioFax> {
 public:
  CDlgAioFaxEditGroup(wxWindow* parent, const CAdrData& book, CAdrGroupAioFax& group)
      : CDlgAioEditGroup(parent, IDD_FAX_GROUP, kAioFaxGroupKind, book, group) {}
};
