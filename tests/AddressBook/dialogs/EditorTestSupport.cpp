/*
 * Builds address book records in memory, and from them one small office book that tests can start
 * from. Contacts, servers and PC-Fax entries are filled field by field, while the three kinds of
 * group share one template. The book is assembled from these same builders, so a record built
 * alone with the same arguments can be compared with the one stored in it.
 */
#include "EditorTestSupport.h"

namespace editortest {

namespace {

// Works for each group type that offers SetId, m_name and m_memberSet, which is why the three
// public group builders only pick the type.
template <class Group>
Group MakeGroup(WORD id, std::u16string name, std::initializer_list<WORD> members) {
  Group group;
  group.SetId(id);
  group.m_name = std::move(name);
  // The set is indexed by the member's own number and 1 marks it as belonging. A number listed
  // twice leaves the same mark, and whether such an entry exists is not checked here.
  for (const WORD member : members) group.m_memberSet[member] = 1;
  return group;
}

}  // namespace

CAdrMemberAioContact Contact(WORD id, std::u16string name, std::u16string fax, std::u16string email,
                             std::u16string indexKey) {
  CAdrMemberAioContact contact;
  contact.SetId(id);
  contact.SetName(name);
  contact.m_faxNumber = std::move(fax);
  contact.m_emailAddress = std::move(email);
  contact.m_indexKey = std::move(indexKey);
  return contact;
}

CAdrMemberAioServer Server(WORD id, std::u16string name, std::u16string server, WORD type, WORD port) {
  CAdrMemberAioServer entry;
  entry.SetId(id);
  entry.SetName(name);
  entry.m_serverType = type;
  entry.m_serverName = std::move(server);
  // Only an SMB server gets a share name; for another type, such as the FTP entry of the office
  // book, it stays empty.
  entry.m_shareName = type == ADRSERVER_SMB ? u"scans" : u"";
  entry.m_path = u"inbox";
  entry.m_loginName = u"scanner";
  entry.m_password = u"secret";
  entry.m_port = port;
  return entry;
}

CAdrMemberPcFax PcFax(WORD id, std::u16string name, std::u16string fax) {
  CAdrMemberPcFax entry;
  entry.SetId(id);
  entry.SetName(name);
  entry.m_faxNumber = std::move(fax);
  return entry;
}

CAdrGroupAioFax FaxGroup(WORD id, std::u16string name, std::initializer_list<WORD> members) {
  return MakeGroup<CAdrGroupAioFax>(id, std::move(name), members);
}

CAdrGroupAioEmail EmailGroup(WORD id, std::u16string name, std::initializer_list<WORD> members) {
  return MakeGroup<CAdrGroupAioEmail>(id, std::move(name), members);
}

CAdrGroupPcFax PcFaxGroup(WORD id, std::u16string name, std::initializer_list<WORD> members) {
  return MakeGroup<CAdrGroupPcFax>(id, std::move(name), members);
}

CAdrData OfficeBook() {
  CAdrData book;
  // The braced list lives until the loop ends, so the address passed on refers to a live record
  // during each call.
  for (const CAdrMemberAioContact& contact :
       {Contact(1, u"Anderson", u"0311", u"anderson@example.com"), Contact(2, u"Baker", u"0312", u""),
        Contact(3, u"Carter", u"", u"carter@example.com"), Contact(4, u"Dalton", u"0314", u"dalton@example.com"),
        Contact(5, u"Evans", u"0315", u"")}) {
    book.SetAioContact(&contact);
  }
  // Members are numbers of the contacts entered above, and 1, 2 and 4 all have a fax number.
  for (const CAdrGroupAioFax& group : {FaxGroup(1, u"Sales", {1, 2}), FaxGroup(2, u"Support", {4})}) {
    book.SetAioFaxGroup(&group);
  }
  // Contacts 1 and 3 both have an e-mail address; 2 and 5 have none and are left out.
  const CAdrGroupAioEmail team = EmailGroup(1, u"Team", {1, 3});
  book.SetAioEmailGroup(&team);
  for (const CAdrMemberAioServer& server :
       {Server(1, u"Scans", u"fileserver"), Server(2, u"Archive", u"ftp.example.com", ADRSERVER_FTP, 21)}) {
    book.SetAioServer(&server);
  }
  for (const CAdrMemberPcFax& entry : {PcFax(1, u"Head Office", u"0201"), PcFax(2, u"Branch North", u"0202"),
                                       PcFax(3, u"Branch South", u"0203"), PcFax(4, u"Warehouse", u"0204")}) {
    book.SetPcFax(&entry);
  }
  // The two groups overlap: entries 2 and 3 belong to both, while 1 and 4 are only in "All".
  for (const CAdrGroupPcFax& group : {PcFaxGroup(1, u"Branches", {2, 3}), PcFaxGroup(2, u"All", {1, 2, 3, 4})}) {
    book.SetPcFaxGroup(&group);
  }
  return book;
}

}  // namespace editortest
