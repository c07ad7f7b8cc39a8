// Field-by-field conversion between the book's record classes and the library's packed
// records. Each converter answers 1 on success and 0 on failure; the class-to-record
// direction expects a zero-filled record and cuts a text that does not fit its field.
#pragma once

#include "AddressBook/model/AdrGroupAioEmail.h"
#include "AddressBook/model/AdrGroupAioFax.h"
#include "AddressBook/model/AdrGroupPcFax.h"
#include "AddressBook/model/AdrMemberAioContact.h"
#include "AddressBook/model/AdrMemberAioServer.h"
#include "AddressBook/model/AdrMemberPcFax.h"
#include "AddressBook/model/AdrSubComm.h"
#include "IFDLL/include/Tolvexa.h"
#include "platform/base/WinTypes.h"

BOOL MyFaxToPcFax(const CAbifMyFaxData* src, CAdrMemberPcFax* dest);
BOOL PcFaxToMyFax(const CAdrMemberPcFax* src, CAbifMyFaxData* dest);

BOOL MyFaxGroupToPcFaxGroup(const CAbifMyFaxGroupData* src, CAdrGroupPcFax* dest);
BOOL PcFaxGroupToMyFaxGroup(const CAdrGroupPcFax* src, CAbifMyFaxGroupData* dest);

BOOL FaxGroupToAioGroup(const CAbifFaxGroupData* src, CAdrGroupAioFax* dest);
BOOL FaxGroupToAioGroup(const CAbifEMailGroupData* src, CAdrGroupAioEmail* dest);
BOOL AioGroupToFaxGroup(const CAdrGroupAioFax* src, CAbifFaxGroupData* dest);
BOOL AioGroupToFaxGroup(const CAdrGroupAioEmail* src, CAbifEMailGroupData* dest);

BOOL ContactToAioContact(const CAbifContactData* src, CAdrMemberAioContact* dest);
BOOL AioContactToContact(const CAdrMemberAioContact* src, CAbifContactData* dest);

// A server type other than FTP (0) or SMB (1) fails.
BOOL ServerAddressToAioServer(const CAbifServerAddressData* src, CAdrMemberAioServer* dest);
BOOL AioServerToServerAddress(const CAdrMemberAioServer* src, CAbifServerAddressData* dest);

BOOL SubjectBodyToSubComm(const CAbifEMailSubjectData* subject, const CAbifEMailBodyData* body, CAdrSubComm* dest);
BOOL SubCommToSubjectBody(const CAdrSubComm* src, CAbifEMailSubjectData* subject, CAbifEMailBodyData* body);
