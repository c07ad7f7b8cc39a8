/*
 * Builds filled address book records for the tests and compares the machine parts of two books.
 * The builders return finished values, with fixed filler in the fields their callers do not
 * choose, and the three group builders share one template. MachineBook hands such records to a
 * CAdrData through its Set calls, and SameMachineParts relies on the book's own comparisons.
 */
#include "ModelTestSupport.h"

namespace modeltest {

CAdrMemberAioContact MakeContact(WORD id, std::u16string name, std::u16string fax, std::u16string email) {
  CAdrMemberAioContact contact;
  contact.SetId(id);
  contact.SetName(name);
  contact.m_faxNumber = std::move(fax);
  contact.m_emailAddress = std::move(email);
  return contact;
}

CAdrMemberAioServer MakeServer(WORD id, std::u16string name, WORD type) {
  CAdrMemberAioServer server;
  server.SetId(id);
  server.SetName(name);
  server.m_serverType = type;
  // The host follows the record name, so the name ftp gives the server name hostftp.
  server.m_serverName = u"host" + name;
  server.m_shareName = u"share";
  server.m_path = u"scans";
  server.m_loginName = u"scanner";
  server.m_password = u"secret";
  server.m_port = 445;
  return server;
}

CAdrMemberPcFax MakePcFax(WORD id, std::u16string name, std::u16string fax) {
  CAdrMemberPcFax entry;
  entry.SetId(id);
  entry.SetName(name);
  entry.m_faxNumber = std::move(fax);
  return entry;
}

namespace {
template <class Group>
Group MakeGroup(WORD id, std::u16string name, std::initializer_list<WORD> members) {
  Group group;
  group.SetId(id);
  group.m_name = std::move(name);
  // Each id marks its own entry with 1, so an id listed twice only sets the same entry again.
  for (WORD member : members) group.m_memberSet[member] = 1;
  return group;
}
}  // namespace

CAdrGroupAioFax MakeFaxGroup(WORD id, std::u16string name, std::initializer_list<WORD> members) {
  return MakeGroup<CAdrGroupAioFax>(id, std::move(name), members);
}

CAdrGroupAioEmail MakeEmailGroup(WORD id, std::u16string name, std::initializer_list<WORD> members) {
  return MakeGroup<CAdrGroupAioEmail>(id, std::move(name), members);
}

CAdrGroupPcFax MakePcFaxGroup(WORD id, std::u16string name, std::initializer_list<WORD> members) {
  return MakeGroup<CAdrGroupPcFax>(id, std::move(name), members);
}

CAdrShareData MakeShare(std::u16string shareName, WORD linkedServerId) {
  CAdrShareData share;
  share.m_shareRequested = 1;
  share.m_createUser = 1;
  share.m_server = u"THISPC";
  share.m_shareName = std::move(shareName);
  share.m_folder = u"/home/user/Scans";
  share.m_path = u"scans";
  share.m_loginName = u"scanner";
  share.m_password = u"secret";
  share.m_linkedServerId = linkedServerId;
  return share;
}

// Every machine part filled: three contacts, an FTP and an SMB server, a fax and an
// e-mail group, and the e-mail subject and body.
CAdrData MachineBook() {
  CAdrData book;
  for (WORD id : {5, 2, 120}) {
    const CAdrMemberAioContact contact = MakeContact(id, u"Contact", u"0123", u"x@example.com");
    // The record dies at the end of each pass, so the book must not depend on this pointer
    // afterwards.
    book.SetAioContact(&contact);
  }
  // Ids 1 and 32 are the two ends of the server keys that a new CTblMap holds.
  const CAdrMemberAioServer ftp = MakeServer(1, u"ftp", ADRSERVER_FTP);
  const CAdrMemberAioServer smb = MakeServer(32, u"smb");
  book.SetAioServer(&ftp);
  book.SetAioServer(&smb);
  // The members of both groups are ids of the contacts set above; a changed contact list has to
  // keep 2, 5 and 120.
  const CAdrGroupAioFax fax = MakeFaxGroup(6, u"Fax", {2, 5});
  const CAdrGroupAioEmail mail = MakeEmailGroup(10, u"Mail", {120});
  book.SetAioFaxGroup(&fax);
  book.SetAioEmailGroup(&mail);
  CAdrSubComm subComm;
  subComm.m_subject = u"Scan";
  subComm.m_body = u"Line 1\nLine 2";
  book.SetSubComm(&subComm);
  return book;
}

bool SameMachineParts(const CAdrData& a, const CAdrData& b) {
  // The chain stops at the first part that differs. Only these five parts are asked about, so a
  // difference anywhere else in the books goes unnoticed.
  return a.IsEqualAioContact(&b) && a.IsEqualAioServer(&b) && a.IsEqualAioFax(&b) && a.IsEqualAioEmail(&b) &&
         a.IsEqualSubComm(&b);
}

}  // namespace modeltest
