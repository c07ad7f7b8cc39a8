/*
 * Checks the single records of the address book: contacts, their fax and e-mail views, scan
 * servers and PC-FAX entries. The tests cover the ID range of each class, defaults, display texts,
 * equality, copying, and the way between a contact and its views, made by FromContact and written
 * back by the Merge methods. Two rules run through them: equality ignores the modified flag, which
 * copies normally carry, and a record with ID 0 counts as unset and is not copied. Equality and
 * FromContact report a missing argument by return value, while CopyFrom and the Merge methods
 * throw an int.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrMemberAioContact.h"
#include "AddressBook/model/AdrMemberAioEmail.h"
#include "AddressBook/model/AdrMemberAioFax.h"
#include "AddressBook/model/AdrMemberAioServer.h"
#include "AddressBook/model/AdrMemberPcFax.h"
#include "ModelTestSupport.h"

namespace {

using modeltest::MakeContact;
using modeltest::MakePcFax;
using modeltest::MakeServer;

// One SetId call on a new record of the named class, made through the base class.
struct IdCase {
  const char* className;
  std::function<std::unique_ptr<CAdrMember>()> make;
  WORD id;
  // When false, SetId must throw and the record must keep its earlier ID.
  bool accepted;
};

// Makers that return the base type, so that one table can cover all five classes.
std::unique_ptr<CAdrMember> NewFax() { return std::make_unique<CAdrMemberAioFax>(); }
std::unique_ptr<CAdrMember> NewEmail() { return std::make_unique<CAdrMemberAioEmail>(); }
std::unique_ptr<CAdrMember> NewContact() { return std::make_unique<CAdrMemberAioContact>(); }
std::unique_ptr<CAdrMember> NewServer() { return std::make_unique<CAdrMemberAioServer>(); }
std::unique_ptr<CAdrMember> NewPcFax() { return std::make_unique<CAdrMemberPcFax>(); }

TEST(MemberRecords, SetIdAcceptsTheClassRangeAndThrowsTwoOutsideKeepingTheOldId) {
  // The ranges start at 1 and end at 120 for contacts and their two views, at 32 for servers and
  // at 500 for PC-FAX entries. Rows sit on the limits and one step beyond them.
  const IdCase cases[] = {
      {"CAdrMemberAioFax", NewFax, 0, false},           {"CAdrMemberAioFax", NewFax, 1, true},
      {"CAdrMemberAioFax", NewFax, 120, true},          {"CAdrMemberAioFax", NewFax, 121, false},
      {"CAdrMemberAioEmail", NewEmail, 0, false},       {"CAdrMemberAioEmail", NewEmail, 120, true},
      {"CAdrMemberAioEmail", NewEmail, 121, false},     {"CAdrMemberAioContact", NewContact, 0, false},
      {"CAdrMemberAioContact", NewContact, 1, true},    {"CAdrMemberAioContact", NewContact, 120, true},
      {"CAdrMemberAioContact", NewContact, 121, false}, {"CAdrMemberAioServer", NewServer, 0, false},
      {"CAdrMemberAioServer", NewServer, 32, true},     {"CAdrMemberAioServer", NewServer, 33, false},
      {"CAdrMemberPcFax", NewPcFax, 0, false},          {"CAdrMemberPcFax", NewPcFax, 500, true},
      {"CAdrMemberPcFax", NewPcFax, 501, false},        {"CAdrMemberPcFax", NewPcFax, 0xFFFF, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.className) + " id " + std::to_string(c.id));
    auto record = c.make();
    EXPECT_EQ(record->GetRuntimeClassName(), c.className);
    // Gives the record a known valid ID first; otherwise a refused call could not be told from one
    // that reset the ID to 0.
    record->SetId(1);
    if (c.accepted) {
      EXPECT_NO_THROW(record->SetId(c.id));
      EXPECT_EQ(record->GetId(), c.id);
    } else {
      // Caught by hand because the value of the int is checked, not only its type.
      try {
        record->SetId(c.id);
        ADD_FAILURE() << "no throw";
      } catch (int code) {
        EXPECT_EQ(code, ADR_ERR_PARAM);
      }
      EXPECT_EQ(record->GetId(), 1);
    }
  }
}

TEST(MemberRecords, NewRecordsHaveTheirDefaults) {
  CAdrMemberAioServer server;
  EXPECT_EQ(server.GetId(), 0);
  EXPECT_EQ(server.m_modified, 0);
  // A new server is an SMB one, yet its port is 0: the default type brings no default port with
  // it.
  EXPECT_EQ(server.m_serverType, ADRSERVER_SMB);
  EXPECT_EQ(server.m_port, 0);
  EXPECT_EQ(server.GetPortText(), u"0");
  CAdrMemberAioContact contact;
  EXPECT_EQ(contact.m_favorite, 0);
  EXPECT_TRUE(contact.GetName().empty());
  CAdrMemberPcFax entry;
  EXPECT_EQ(entry.m_updateTime, 0);
  EXPECT_EQ(entry.m_commMode, 0);
}

TEST(MemberRecords, IdTextHasAtLeastThreeDigits) {
  // Short numbers are filled with zeros on the left, so 7 gives 007; three-digit numbers stay as
  // they are.
  const std::pair<WORD, std::u16string> cases[] = {{7, u"007"}, {42, u"042"}, {120, u"120"}, {500, u"500"}};
  for (const auto& [id, text] : cases) {
    CAdrMemberPcFax entry;
    entry.SetId(id);
    EXPECT_EQ(entry.GetIdText(), text);
  }
  // A record whose ID was never set still gives a text, 000.
  EXPECT_EQ(CAdrMemberAioContact().GetIdText(), u"000");
}

TEST(MemberRecords, ContactEqualityIsExactAndIgnoresTheModifiedFlag) {
  const auto base = MakeContact(5, u"Anna", u"0123", u"anna@example.com");
  struct Case {
    const char* what;
    std::function<void(CAdrMemberAioContact&)> change;
    BOOL equal;
  };
  // Each row changes one field of a copy of base. Texts are compared exactly: a different case or
  // a trailing blank makes two contacts different, for names and e-mail addresses alike.
  const Case cases[] = {
      {"same", [](CAdrMemberAioContact&) {}, TRUE},
      {"modified flag", [](CAdrMemberAioContact& c) { c.m_modified = 1; }, TRUE},
      {"name case", [](CAdrMemberAioContact& c) { c.SetName(u"anna"); }, FALSE},
      {"trailing blank", [](CAdrMemberAioContact& c) { c.SetName(u"Anna "); }, FALSE},
      {"id", [](CAdrMemberAioContact& c) { c.SetId(6); }, FALSE},
      {"index key", [](CAdrMemberAioContact& c) { c.m_indexKey = u"A"; }, FALSE},
      {"favorite", [](CAdrMemberAioContact& c) { c.m_favorite = 1; }, FALSE},
      {"fax", [](CAdrMemberAioContact& c) { c.m_faxNumber = u"0124"; }, FALSE},
      {"e-mail case", [](CAdrMemberAioContact& c) { c.m_emailAddress = u"Anna@example.com"; }, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto other = base;
    c.change(other);
    EXPECT_EQ(base.IsEqual(&other), c.equal);
    // The result must not depend on which record is asked.
    EXPECT_EQ(other.IsEqual(&base), c.equal);
  }
  // A missing record is simply not equal; nothing is thrown.
  EXPECT_EQ(base.IsEqual(nullptr), FALSE);
}

TEST(MemberRecords, ServerEqualityComparesEveryFieldButTheModifiedFlag) {
  const auto base = MakeServer(3, u"Office");
  struct Case {
    const char* what;
    std::function<void(CAdrMemberAioServer&)> change;
    BOOL equal;
  };
  // Each value must differ from what MakeServer sets, or the row would compare two equal servers.
  // A field added to the record needs a row here as well.
  const Case cases[] = {
      {"modified flag", [](CAdrMemberAioServer& s) { s.m_modified = 1; }, TRUE},
      {"name", [](CAdrMemberAioServer& s) { s.SetName(u"office"); }, FALSE},
      {"type", [](CAdrMemberAioServer& s) { s.m_serverType = ADRSERVER_FTP; }, FALSE},
      {"server name", [](CAdrMemberAioServer& s) { s.m_serverName = u"HOSTOFFICE"; }, FALSE},
      {"login", [](CAdrMemberAioServer& s) { s.m_loginName = u"Scanner"; }, FALSE},
      {"password", [](CAdrMemberAioServer& s) { s.m_password = u"Secret"; }, FALSE},
      {"path", [](CAdrMemberAioServer& s) { s.m_path = u"scans/"; }, FALSE},
      {"share", [](CAdrMemberAioServer& s) { s.m_shareName = u"share2"; }, FALSE},
      {"port", [](CAdrMemberAioServer& s) { s.m_port = 21; }, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto other = base;
    c.change(other);
    EXPECT_EQ(base.IsEqual(&other), c.equal);
  }
  // Comparing a record with itself is allowed and gives TRUE.
  EXPECT_EQ(base.IsEqual(&base), TRUE);
  EXPECT_EQ(base.IsEqual(nullptr), FALSE);
}

TEST(MemberRecords, PcFaxEqualityIgnoresUpdateTimeAndModifiedFlag) {
  auto a = MakePcFax(9, u"Bob");
  a.m_company = u"Acme";
  a.m_note = u"note";
  a.m_commMode = 2;
  // Taken after the fields are filled, so that a and b differ only in the two values set next.
  auto b = a;
  b.m_updateTime = 1700000000;
  b.m_modified = 1;
  EXPECT_EQ(a.IsEqual(&b), TRUE);
  struct Case {
    const char* what;
    std::function<void(CAdrMemberPcFax&)> change;
  };
  // Each row starts again from a, so one change at a time decides the result; the mode, for
  // example, goes from 2 to 3.
  const Case differing[] = {
      {"company case", [](CAdrMemberPcFax& e) { e.m_company = u"ACME"; }},
      {"note", [](CAdrMemberPcFax& e) { e.m_note = u"Note"; }},
      {"mode", [](CAdrMemberPcFax& e) { e.m_commMode = 3; }},
      {"fax", [](CAdrMemberPcFax& e) { e.m_faxNumber = u"0"; }},
      {"name", [](CAdrMemberPcFax& e) { e.SetName(u"bob"); }},
  };
  for (const auto& c : differing) {
    SCOPED_TRACE(c.what);
    auto other = a;
    c.change(other);
    EXPECT_EQ(a.IsEqual(&other), FALSE);
  }
  EXPECT_EQ(a.IsEqual(nullptr), FALSE);
}

TEST(MemberRecords, ViewEqualityComparesIdNameAndNumber) {
  // This contact has a fax number but no e-mail address, which is enough for the fax view.
  const auto faxContact = MakeContact(4, u"Carl", u"555", u"");
  CAdrMemberAioFax fax;
  ASSERT_EQ(CAdrMemberAioFax::FromContact(&fax, &faxContact), ADR_OK);
  CAdrMemberAioFax same(fax);
  // The flag is ignored in views too; only the changed number below makes them differ.
  same.m_modified = 1;
  EXPECT_EQ(fax.IsEqual(&same), TRUE);
  same.m_faxNumber = u"556";
  EXPECT_EQ(fax.IsEqual(&same), FALSE);
  EXPECT_EQ(fax.IsEqual(nullptr), FALSE);

  // The reverse case: only the e-mail address is set, so only the e-mail view can be made.
  const auto emailContact = MakeContact(4, u"Carl", u"", u"c@x.org");
  CAdrMemberAioEmail email;
  ASSERT_EQ(CAdrMemberAioEmail::FromContact(&email, &emailContact), ADR_OK);
  CAdrMemberAioEmail other(email);
  EXPECT_EQ(email.IsEqual(&other), TRUE);
  other.SetName(u"CARL");
  EXPECT_EQ(email.IsEqual(&other), FALSE);
}

TEST(MemberRecords, ContactCopyFromAnEqualSourceKeepsTheDestinationsModifiedFlag) {
  auto dest = MakeContact(5, u"Anna", u"0123", u"");
  dest.m_modified = 1;
  // Source and destination now differ in the modified flag alone, which equality does not see.
  auto src = dest;
  src.m_modified = 0;
  // CopyFrom finds the records equal and does nothing, so the destination's flag stays 1 although
  // the source has 0.
  dest.CopyFrom(&src);
  EXPECT_EQ(dest.m_modified, 1);

  // One real difference is enough for a full copy, and this time the source's flag of 0 comes
  // along. Code that wants the flag cleared cannot count on CopyFrom when the contents match.
  src.m_indexKey = u"AN";
  dest.CopyFrom(&src);
  EXPECT_EQ(dest.m_modified, 0);
  EXPECT_EQ(dest.m_indexKey, u"AN");
}

TEST(MemberRecords, CopyFromThrowsTwoForAMissingSource) {
  CAdrMemberAioContact contact;
  CAdrMemberAioServer server;
  CAdrMemberPcFax entry;
  EXPECT_THROW(contact.CopyFrom(nullptr), int);
  EXPECT_THROW(server.CopyFrom(nullptr), int);
  EXPECT_THROW(entry.CopyFrom(nullptr), int);
  // Merging follows the same rule as copying: a missing view throws.
  EXPECT_THROW(contact.MergeAioFax(nullptr), int);
  EXPECT_THROW(contact.MergeAioEmail(nullptr), int);
}

TEST(MemberRecords, CopyConstructorsCarryEveryFieldAndTheModifiedFlag) {
  auto contact = MakeContact(17, u"Dora", u"1", u"d@x.org");
  contact.m_indexKey = u"D";
  contact.m_favorite = 1;
  contact.m_modified = 1;
  const CAdrMemberAioContact contactCopy(contact);
  EXPECT_EQ(contactCopy.IsEqual(&contact), TRUE);
  // IsEqual ignores the modified flag, so it has to be checked on its own.
  EXPECT_EQ(contactCopy.m_modified, 1);

  auto server = MakeServer(32, u"Top", ADRSERVER_FTP);
  server.m_modified = 1;
  const CAdrMemberAioServer serverCopy(server);
  EXPECT_EQ(serverCopy.IsEqual(&server), TRUE);
  EXPECT_EQ(serverCopy.m_modified, 1);

  auto entry = MakePcFax(500, u"Last");
  entry.m_updateTime = 123456;
  entry.m_commMode = 7;
  entry.m_modified = 1;
  const CAdrMemberPcFax entryCopy(entry);
  EXPECT_EQ(entryCopy.IsEqual(&entry), TRUE);
  // The update time is also left out of IsEqual; without this line a copy that lost it would pass.
  EXPECT_EQ(entryCopy.m_updateTime, 123456);
  EXPECT_EQ(entryCopy.m_modified, 1);
}

TEST(MemberRecords, ServerWithABadTypeCopiesIdAndNameThenThrows) {
  // Type 5 is neither of the two server types, so it stands for a record with a broken type.
  auto bad = MakeServer(4, u"Odd", 5);
  CAdrMemberAioServer dest;
  try {
    // The type is checked after the ID and name have been copied, so the throw leaves the
    // destination half filled: 4 and "Odd" arrive, the host name does not.
    dest.CopyFrom(&bad);
    ADD_FAILURE() << "no throw";
  } catch (int code) {
    EXPECT_EQ(code, ADR_ERR_PARAM);
  }
  EXPECT_EQ(dest.GetId(), 4);
  EXPECT_EQ(dest.GetName(), u"Odd");
  EXPECT_TRUE(dest.m_serverName.empty());

  // The copy constructor meets the same bad type but lets no exception out. The new server has the
  // ID and name, and the rest stays at its defaults, so the type reads SMB and not 5.
  const CAdrMemberAioServer copy(bad);
  EXPECT_EQ(copy.GetId(), 4);
  EXPECT_EQ(copy.GetName(), u"Odd");
  EXPECT_EQ(copy.m_serverType, ADRSERVER_SMB);
  EXPECT_TRUE(copy.m_serverName.empty());
  EXPECT_TRUE(copy.m_password.empty());
  EXPECT_EQ(copy.m_port, 0);
}

TEST(MemberRecords, CopyOfARecordWithoutIdKeepsDefaults) {
  // Its ID stays 0. The copy then takes nothing, although name and number are set, and no
  // exception tells the caller.
  CAdrMemberPcFax noId;
  noId.SetName(u"Nameless");
  noId.m_faxNumber = u"1";
  const CAdrMemberPcFax copy(noId);
  EXPECT_EQ(copy.GetId(), 0);
  EXPECT_TRUE(copy.GetName().empty());
  EXPECT_TRUE(copy.m_faxNumber.empty());

  // The same holds for a view.
  CAdrMemberAioFax fax;
  fax.SetName(u"x");
  const CAdrMemberAioFax faxCopy(fax);
  EXPECT_TRUE(faxCopy.GetName().empty());
}

TEST(MemberRecords, FromContactMakesTheViewOnlyWhenTheFieldIsSet) {
  auto contact = MakeContact(8, u"Eve", u"", u"eve@x.org");
  contact.m_modified = 1;
  CAdrMemberAioFax fax;
  // Known content in the view, so the checks below can tell whether a failed call touched it.
  fax.SetId(2);
  fax.SetName(u"before");
  // The contact has no fax number, so there is no fax view to make: the call returns 1 and the
  // view keeps ID 2 and its name.
  EXPECT_EQ(CAdrMemberAioFax::FromContact(&fax, &contact), 1);
  EXPECT_EQ(fax.GetId(), 2);
  EXPECT_EQ(fax.GetName(), u"before");

  // The address is set, so this view takes the contact's ID, name, address and modified flag.
  CAdrMemberAioEmail email;
  EXPECT_EQ(CAdrMemberAioEmail::FromContact(&email, &contact), ADR_OK);
  EXPECT_EQ(email.GetId(), 8);
  EXPECT_EQ(email.GetName(), u"Eve");
  EXPECT_EQ(email.GetEmailAddress(), u"eve@x.org");
  EXPECT_EQ(email.m_modified, 1);

  // With a number present the same view object is now overwritten, and ID 2 becomes 8.
  contact.m_faxNumber = u"777";
  EXPECT_EQ(CAdrMemberAioFax::FromContact(&fax, &contact), ADR_OK);
  EXPECT_EQ(fax.GetId(), 8);
  EXPECT_EQ(fax.GetFaxNumber(), u"777");
  EXPECT_EQ(fax.m_modified, 1);

  // A missing view or a missing contact gives an error code, not an exception.
  EXPECT_EQ(CAdrMemberAioFax::FromContact(nullptr, &contact), ADR_ERR_PARAM);
  EXPECT_EQ(CAdrMemberAioEmail::FromContact(&email, nullptr), ADR_ERR_PARAM);
}

TEST(MemberRecords, MergeTakesTheViewsFieldsAndKeepsTheOthers) {
  // Each field is filled, so that one wrongly cleared by a merge would show.
  auto contact = MakeContact(3, u"Old", u"111", u"old@x.org");
  contact.m_indexKey = u"O";
  contact.m_favorite = 1;

  CAdrMemberAioFax fax;
  fax.SetId(3);
  fax.SetName(u"New");
  fax.m_faxNumber = u"222";
  fax.m_modified = 1;
  // Takes the view's name, number and modified flag. The e-mail address, index key and favorite
  // mark are not part of a fax view and stay.
  contact.MergeAioFax(&fax);
  EXPECT_EQ(contact.GetName(), u"New");
  EXPECT_EQ(contact.GetFaxNumber(), u"222");
  EXPECT_EQ(contact.GetEmailAddress(), u"old@x.org");
  EXPECT_EQ(contact.GetIndexKey(), u"O");
  EXPECT_EQ(contact.m_favorite, 1);
  EXPECT_EQ(contact.m_modified, 1);

  // This view's modified flag is left at its default of 0.
  CAdrMemberAioEmail email;
  email.SetId(3);
  email.SetName(u"Newer");
  email.m_emailAddress = u"new@x.org";
  contact.MergeAioEmail(&email);
  EXPECT_EQ(contact.GetName(), u"Newer");
  EXPECT_EQ(contact.GetEmailAddress(), u"new@x.org");
  EXPECT_EQ(contact.GetFaxNumber(), u"222");
  // The flag comes from the view and is not combined with the contact's own: the 1 left by the fax
  // merge is replaced by 0. The order of the two merges therefore decides the final flag and also
  // the final name.
  EXPECT_EQ(contact.m_modified, 0);
}

TEST(MemberRecords, ServerTypeAndPortTexts) {
  // Only type 1 shows as SMB. Any other value in the table, even one that is no valid type, falls
  // to the FTP text, so the text does not prove that the type is valid.
  const std::pair<WORD, std::u16string> cases[] = {
      {1, u"Computer (SMB)"}, {0, u"Server (FTP)"}, {2, u"Server (FTP)"}, {0xFFFF, u"Server (FTP)"}};
  for (const auto& [type, text] : cases) {
    CAdrMemberAioServer server;
    server.m_serverType = type;
    EXPECT_EQ(server.GetServerTypeText(), text);
  }
  CAdrMemberAioServer server;
  server.m_port = 21;
  EXPECT_EQ(server.GetPortText(), u"21");
  // The largest 16-bit port must show as a positive number; read as signed it would become minus
  // 1.
  server.m_port = 65535;
  EXPECT_EQ(server.GetPortText(), u"65535");
}

}  // namespace
