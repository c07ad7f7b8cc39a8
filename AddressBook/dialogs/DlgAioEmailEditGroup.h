// The machine e-mail group editor: up to 10 contacts with an e-mail address, numbers 1 to 10.
#pragma once

#include "AddressBook/dialogs/DlgAioEditGroup.h"
#include "AddressBook/model/AdrGroupAioEmail.h"
#include "AddressBook/resources/Resource.h"

class CDlgAioEmailEditGroup : public CDlgAioEditGroup<CAdrGroupAioEmail> {
 public:
  CDlgAioEmailEditGroup(wxWindow* parent, const CAdrData& book, CAdrGroupAioEmail& group)
      : CDlgAioEditGroup(parent, IDD_EMAIL_GROUP, kAioEmailGroupKind, book, group) {}
};
