// Shared helpers of the model tests: record builders and books.
#pragma once

#include <initializer_list>
#include <string>

#include "AddressBook/model/AdrData.h"

namespace modeltest {

CAdrMemberAioContact MakeContact(WORD id, std::u16string name, std::u16string fax, std::u16string email);
CAdrMemberAioServer MakeServer(WORD id, std::u16string name, WORD type = ADRSERVER_SMB);
CAdrMemberPcFax MakePcFax(WORD id, std::u16string name, std::u16string fax = u"0123");
CAdrGroupAioFax MakeFaxGroup(WORD id, std::u16string name, std::initializer_list<WORD> members);
CAdrGroupAioEmail MakeEmailGroup(WORD id, std::u16string name, std::initializer_list<WORD> members);
CAdrGroupPcFax MakePcFaxGroup(WORD id, std::u16string name, std::initializer_list<WORD> members);
CAdrShareData MakeShare(std::u16string shareName, WORD linkedServerId);

// A machine book with every machine part filled, and whether two books hold the same machine parts.
CAdrData MachineBook();
bool SameMachineParts(const CAdrData& a, const CAdrData& b);

}  // namespace modeltest
