// Records and a small office book for the tests of the record editors and their checks.
#pragma once

#include <initializer_list>
#include <string>

#include "AddressBook/model/AdrData.h"

namespace editortest {

CAdrMemberAioContact Contact(WORD id, std::u16string name, std::u16string fax, std::u16string email,
                             std::u16string indexKey = u"K");
CAdrMemberAioServer Server(WORD id, std::u16string name, std::u16string server, WORD type = ADRSERVER_SMB,
                           WORD port = 139);
CAdrMemberPcFax PcFax(WORD id, std::u16string name, std::u16string fax);
CAdrGroupAioFax FaxGroup(WORD id, std::u16string name, std::initializer_list<WORD> members);
CAdrGroupAioEmail EmailGroup(WORD id, std::u16string name, std::initializer_list<WORD> members);
CAdrGroupPcFax PcFaxGroup(WORD id, std::u16string name, std::initializer_list<WORD> members);

// Contacts 1 Anderson (fax and e-mail), 2 Baker (fax), 3 Carter (e-mail), 4 Dalton (fax
// and e-mail), 5 Evans (fax); fax group 1 "Sales" {1, 2} and 2 "Support" {4};
// e-mail group 1 "Team" {1, 3}; servers 1 "Scans" (SMB on fileserver) and 2 "Archive"
// (FTP on ftp.example.com); PC-Fax entries 1 Head Office, 2 Branch North, 3 Branch South,
// 4 Warehouse; PC-Fax groups 1 "Branches" {2, 3} and 2 "All" {1, 2, 3, 4}.
CAdrData OfficeBook();

}  // namespace editortest
