/*
 * Checks how an import turns picked address book entries into fax and contact records. Tests about
 * files and the dialog write vCards, install a ScriptedPicker and run CWabCtrl; tests about odd
 * properties or failures fill a FakeBook and run FakeCtrl, where the book itself supplies the
 * picked rows. On both routes Import opens the book, asks it for rows, walks people and nested
 * lists, and appends records to the fixture's m_store. Since imports append, tests that repeat one
 * call RemoveAll when they want a fresh result. Failures are checked by the return code and often
 * by the exact log text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/import/MapiCtrl.h"
#include "IFDLL/import/MapiXCtrl.h"
#include "IFDLL/import/VCardBook.h"
#include "IFDLL/import/WabCtrl.h"
#include "Tolvexa.h"
#include "support/ManualClock.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;

using Strings = std::vector<std::u16string>;

using qm::test::ReadFileText;

// The lines come without line ends; CRLF is added here, as the vCard format asks.
std::string Card(std::initializer_list<std::string> lines) {
  std::string text = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "END:VCARD\r\n";
}

// A list card named `name` with members given by UID.
std::string ListCard(const std::string& name, const std::string& uid, std::initializer_list<std::string> members) {
  // Members carry the urn:uuid: prefix, so a person's card must give its UID in the same form to
  // be found.
  std::string text = "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:" + name + "\r\nUID:urn:uuid:" + uid + "\r\n";
  for (const std::string& member : members) text += "MEMBER:urn:uuid:" + member + "\r\n";
  return text + "END:VCARD\r\n";
}

// The address dialog of the tests: picks the entries with the given names, in that
// order, and remembers what it was shown.
class ScriptedPicker {
 public:
  // Installs itself as the global address dialog and keeps the one it replaces. The installed
  // lambda holds this pointer, which is why the class cannot be copied. Names are matched exactly:
  // a name not shown picks nothing, and a name shown twice picks both entries.
  explicit ScriptedPicker(Strings names, HRESULT result = AB_OK) : m_names(std::move(names)), m_result(result) {
    m_previous = SetAddressPicker([this](wxWindow*, const AbAddressParams& params, const std::vector<AbPickItem>& items,
                                         std::vector<std::size_t>& picked) {
      shownParams = params;
      shownItems = items;
      // Names form the outer loop, so the picks follow the order of the script and not that of the
      // book. They are filled in even when m_result is a failure, which lets tests check that such
      // picks are ignored.
      for (const std::u16string& name : m_names) {
        for (std::size_t i = 0; i < items.size(); ++i) {
          if (items[i].name == name) picked.push_back(i);
        }
      }
      return m_result;
    });
  }
  // Puts the former dialog back before the captured pointer dies. Pickers must therefore end in
  // the reverse order of their creation.
  ~ScriptedPicker() { SetAddressPicker(m_previous); }
  ScriptedPicker(const ScriptedPicker&) = delete;
  ScriptedPicker& operator=(const ScriptedPicker&) = delete;

  AbAddressParams shownParams;
  std::vector<AbPickItem> shownItems;

 private:
  Strings m_names;
  HRESULT m_result;
  AddressPicker m_previous;
};

// A book held in memory, with failures to order.
class FakeBook : public IAddressBook {
 public:
  HRESULT Address(wxWindow*, const AbAddressParams&, std::vector<AbRow>& picked) override {
    // The rows are handed over even with a failing addressResult, so a caller has to look at the
    // result first.
    picked = rows;
    return addressResult;
  }
  HRESULT OpenMailUser(std::string_view entryId, std::unique_ptr<IAbMailUser>& user) override;
  HRESULT OpenDistList(std::string_view entryId, std::unique_ptr<IAbDistList>& list) override;

  std::vector<AbRow> rows;
  HRESULT addressResult = AB_OK;
  // std::less<> allows a lookup by string_view without building a std::string.
  std::map<std::string, CAbPropertySet, std::less<>> users;
  std::map<std::string, std::vector<AbRow>, std::less<>> lists;
  // Handed to each mail user when it is opened, so it must be set before the import runs.
  HRESULT getPropsResult = AB_OK;
  HRESULT queryResult = AB_OK;
};

// Answers property requests from a fixed set. GetProps leaves out tags the person does not have
// and fills in the values even when it is told to fail, while GetAllProps succeeds regardless of
// the ordered result.
class FakeMailUser : public IAbMailUser {
 public:
  FakeMailUser(CAbPropertySet props, HRESULT result) : m_props(std::move(props)), m_result(result) {}
  HRESULT GetProps(std::span<const ULONG> tags, CAbPropertySet& values) override {
    values.Clear();
    for (ULONG tag : tags) {
      for (const AbProperty& property : m_props.All()) {
        if (property.tag == tag) values.Set(tag, property.value);
      }
    }
    return m_result;
  }
  HRESULT GetAllProps(CAbPropertySet& values) override {
    values = m_props;
    return AB_OK;
  }

 private:
  CAbPropertySet m_props;
  HRESULT m_result;
};

// Gives one row for each call. AB_OK with an empty row means the end of the list, while an ordered
// failure comes back on the first call, before any row.
class FakeList : public IAbDistList {
 public:
  FakeList(std::vector<AbRow> rows, HRESULT result) : m_rows(std::move(rows)), m_result(result) {}
  HRESULT QueryRow(std::optional<AbRow>& row) override {
    row.reset();
    if (m_result != AB_OK) return m_result;
    if (m_next < m_rows.size()) row = m_rows[m_next++];
    return AB_OK;
  }

 private:
  std::vector<AbRow> m_rows;
  HRESULT m_result;
  std::size_t m_next = 0;
};

HRESULT FakeBook::OpenMailUser(std::string_view entryId, std::unique_ptr<IAbMailUser>& user) {
  const auto found = users.find(entryId);
  if (found == users.end()) return MAPI_E_NOT_FOUND;
  user = std::make_unique<FakeMailUser>(found->second, getPropsResult);
  return AB_OK;
}

HRESULT FakeBook::OpenDistList(std::string_view entryId, std::unique_ptr<IAbDistList>& list) {
  const auto found = lists.find(entryId);
  if (found == lists.end()) return MAPI_E_NOT_FOUND;
  // Every opening makes a new list that starts at its first row, so a list reached by several
  // paths can be walked again from the beginning.
  list = std::make_unique<FakeList>(found->second, queryResult);
  return AB_OK;
}

// A reader over a book made by the test.
class FakeCtrl : public CMapiCtrl {
 public:
  FakeCtrl(CDumpLog& log, std::unique_ptr<IAddressBook> book) : CMapiCtrl(log), m_book(std::move(book)) {}
  // The book the next import opens.
  void SetBook(std::unique_ptr<IAddressBook> book) { m_book = std::move(book); }

 protected:
  DWORD Open(std::u16string_view) override {
    m_addrBook = std::move(m_book);
    return ABIF_OK;
  }
  DWORD Close() override {
    m_addrBook.reset();
    return ABIF_OK;
  }

 private:
  std::unique_ptr<IAddressBook> m_book;
};

// Holds a temporary root, a log and a store for each test, with helpers that run an import and
// turn the records into short strings to compare.
class MapiCtrlTest : public ::testing::Test {
 protected:
  // The members exist before this body runs, so m_log is built before its ini file is written.
  // Both limits are raised to INT_MAX so that only the test of a full store can meet one.
  MapiCtrlTest() {
    fs::create_directories(m_ini.parent_path());
    WriteLogSettings(1);
    m_store.m_arrMyFax.SetLimit(INT_MAX);
    m_store.m_arrContact.SetLimit(INT_MAX);
  }

  void WriteLogSettings(int level) {
    // TimeStamp=0 keeps the time out of the log, which lets tests compare whole lines. A test may
    // call this again with another level after m_log exists, and the new level applies.
    std::ofstream(m_ini) << "[DumpLog]\nLevel=" << level << "\nCategory=4\nTimeStamp=0\n";
  }

  std::u16string WriteBook(const std::string& text, const char* name = "book.vcf") {
    const fs::path path = m_root.path() / name;
    // Binary mode keeps the CRLF line ends as given. The unnamed stream closes at the end of the
    // statement, so the file is complete before an import reads it; a second call with the same
    // name overwrites it.
    std::ofstream(path, std::ios::binary) << text;
    return qm::Utf8ToUtf16(path.string());
  }

  DWORD ImportWab(const std::u16string& path, int kind) {
    CWabCtrl reader(m_log);
    return reader.Import(nullptr, path, kind, m_store);
  }

  DWORD ImportFake(std::unique_ptr<FakeBook> book, int kind) {
    FakeCtrl reader(m_log, std::move(book));
    return reader.Import(nullptr, u"", kind, m_store);
  }

  Strings MyFaxNumbers() const {
    Strings numbers;
    for (INT i = 0; i < m_store.m_arrMyFax.GetSize(); ++i) {
      numbers.push_back(GetFieldText(m_store.m_arrMyFax.GetAt(i), &CAbifMyFaxData::szFaxNo));
    }
    return numbers;
  }
  // Each contact as "fax|mail".
  Strings Contacts() const {
    Strings contacts;
    for (INT i = 0; i < m_store.m_arrContact.GetSize(); ++i) {
      const CAbifContactData& contact = m_store.m_arrContact.GetAt(i);
      contacts.push_back(GetFieldText(contact, &CAbifContactData::szFaxNo) + u"|" +
                         GetFieldText(contact, &CAbifContactData::szMailAddress));
    }
    return contacts;
  }
  Strings MyFaxNames() const {
    Strings names;
    for (INT i = 0; i < m_store.m_arrMyFax.GetSize(); ++i) {
      names.push_back(GetFieldText(m_store.m_arrMyFax.GetAt(i), &CAbifMyFaxData::szName));
    }
    return names;
  }
  std::string Log() const { return ReadFileText(m_logPath); }

  // Declaration order matters: the two paths are made from m_root and the log from both paths.
  // Destruction runs backwards, so the log is gone before the root.
  qm::test::TempRoot m_root;
  fs::path m_ini = m_root.path() / "test.ini";
  fs::path m_logPath = m_root.path() / "test.log";
  CDumpLog m_log{m_ini, m_logPath, CDumpLog::SystemClock()};
  CAbifData m_store;
};

// A person with the given properties, picked alone.
std::unique_ptr<FakeBook> OnePerson(CAbPropertySet props) {
  // The key "p" has to be the same in users and rows, as the row's entry id is what the import
  // opens.
  auto book = std::make_unique<FakeBook>();
  book->users["p"] = std::move(props);
  book->rows = {{"p", MAPI_MAILUSER, u""}};
  return book;
}

CAbPropertySet Person(std::u16string_view name) {
  CAbPropertySet props;
  props.Set(PR_DISPLAY_NAME, std::u16string(name));
  return props;
}

// Ann's card gives home before business, yet 222 comes before 333: the order is fixed by the kind
// of number, not by the file. One person with three numbers makes three records that share the
// name.
TEST_F(MapiCtrlTest, EveryFaxNumberMakesARecordInOrderPrimaryBusinessHome) {
  const std::u16string path =
      WriteBook(Card({"FN:Ann", "ORG:Acme", "NOTE:hello", "TEL;TYPE=home,fax:333", "TEL;TYPE=work,fax:222"}) +
                Card({"FN:Bob", "TEL;TYPE=home,fax:3", "TEL;TYPE=fax:1", "TEL;TYPE=work,fax:2"}));
  ScriptedPicker picker({u"Ann", u"Bob"});

  ASSERT_EQ(ImportWab(path, IMPKIND_FAX), 0u);
  EXPECT_EQ(MyFaxNumbers(), (Strings{u"222", u"333", u"1", u"2", u"3"}));
  EXPECT_EQ(MyFaxNames(), (Strings{u"Ann", u"Ann", u"Bob", u"Bob", u"Bob"}));
  const CAbifMyFaxData& first = m_store.m_arrMyFax.GetAt(0);
  // Plain fax records leave the company empty although the card has one; the PC fax import below
  // fills in company and note.
  EXPECT_EQ(GetFieldText(first, &CAbifMyFaxData::szCompany), u"");
  // Numbering starts at 1 and runs on across people, so the fifth record has number 5.
  EXPECT_EQ(static_cast<int>(m_store.m_arrMyFax.GetAt(4).wNo), 5);

  m_store.RemoveAll();
  const qmtest::ManualClock clock(1700000000);  // 2023-11-14 22:13:20 UTC
  // Fixes the time for the import, so the tUpdated value can be compared exactly.
  const qm::ScopedClock useClock(clock);
  ASSERT_EQ(ImportWab(path, IMPKIND_PCFAX), 0u);
  ASSERT_EQ(m_store.m_arrMyFax.GetSize(), 5);
  const CAbifMyFaxData& ann = m_store.m_arrMyFax.GetAt(1);
  EXPECT_EQ(GetFieldText(ann, &CAbifMyFaxData::szCompany), u"Acme");
  EXPECT_EQ(GetFieldText(ann, &CAbifMyFaxData::szNote), u"hello");
  EXPECT_EQ(ann.byCommMode, 0);
  EXPECT_EQ(std::int64_t{ann.tUpdated}, 1700000000);

  m_store.RemoveAll();
  ASSERT_EQ(ImportWab(path, IMPKIND_CONTACT), 0u);
  EXPECT_EQ(Contacts(), (Strings{u"222|", u"333|", u"1|", u"2|", u"3|"}));
}

// Fax number and mail address do not share a record: the fax contact comes first with an empty
// address, then the mail contact with an empty number. Both are numbered and carry the name.
TEST_F(MapiCtrlTest, ContactWithFaxAndSmtpAddressGivesTwoContacts) {
  ScriptedPicker picker({u"Ann"});
  ASSERT_EQ(ImportWab(WriteBook(Card({"FN:Ann", "TEL;TYPE=fax:0123", "EMAIL:ann@example.com"})), IMPKIND_CONTACT), 0u);
  EXPECT_EQ(Contacts(), (Strings{u"0123|", u"|ann@example.com"}));
  const CAbifContactData& mail = m_store.m_arrContact.GetAt(1);
  EXPECT_EQ(static_cast<int>(mail.wNo), 2);
  EXPECT_EQ(GetFieldText(mail, &CAbifContactData::szIndexKey), u"Ann");
  EXPECT_EQ(mail.byFavorite, 0);
}

// The preferred address b stays in its place after a and is not added a second time. The text
// without an at-sign makes no contact.
TEST_F(MapiCtrlTest, EveryMailAddressOfAPersonOnceEach) {
  ScriptedPicker picker({u"Ann"});
  ASSERT_EQ(
      ImportWab(
          WriteBook(Card({"FN:Ann", "EMAIL:a@example.com", "EMAIL;PREF=1:b@example.com", "EMAIL:not an address"})),
          IMPKIND_CONTACT),
      0u);
  EXPECT_EQ(Contacts(), (Strings{u"|a@example.com", u"|b@example.com"}));
}

TEST_F(MapiCtrlTest, FaxListsTakeNoMailAddresses) {
  ScriptedPicker picker({u"Ann"});
  ASSERT_EQ(ImportWab(WriteBook(Card({"FN:Ann", "EMAIL:a@example.com"})), IMPKIND_PCFAX), 0u);
  EXPECT_EQ(m_store.m_arrMyFax.GetSize(), 0);
  EXPECT_EQ(m_store.m_arrContact.GetSize(), 0);
}

// "030 1" and "030-1" differ only in the space, so the space is what rules a number out while the
// hyphen passes. The second card has a usable fax number and address but no name, and gives
// nothing.
TEST_F(MapiCtrlTest, BadFaxNumbersAndNamelessPeopleMakeNoRecord) {
  ScriptedPicker picker({u"Ann", u""});
  ASSERT_EQ(
      ImportWab(
          WriteBook(Card({"FN:Ann", "TEL;TYPE=fax:+49 30 1", "TEL;TYPE=work,fax:030 1", "TEL;TYPE=home,fax:030-1"}) +
                    Card({"TEL;TYPE=fax:1", "EMAIL:x@example.com"})),
          IMPKIND_CONTACT),
      0u);
  EXPECT_EQ(Contacts(), (Strings{u"030-1|"}));
}

TEST_F(MapiCtrlTest, LongNamesAreCutAtWholeCharacters) {
  std::string name;
  for (int i = 0; i < 30; ++i) name += "\xE6\x9D\xB1";  // 90 bytes in UTF-8
  ScriptedPicker picker({qm::Utf8ToUtf16(name)});
  ASSERT_EQ(ImportWab(WriteBook(Card({"FN:" + name, "TEL;TYPE=fax:1"})), IMPKIND_CONTACT), 0u);
  ASSERT_EQ(m_store.m_arrContact.GetSize(), 1);
  const CAbifContactData& contact = m_store.m_arrContact.GetAt(0);
  // The cut counts UTF-8 bytes but keeps characters whole. 21 characters of 3 bytes make 63 bytes
  // and a 22nd would need 66; the index key likewise stops at 6 characters, or 18 bytes.
  EXPECT_EQ(GetFieldText(contact, &CAbifContactData::szName).size(), 21u);
  EXPECT_EQ(GetFieldText(contact, &CAbifContactData::szIndexKey).size(), 6u);

  m_store.RemoveAll();
  ASSERT_EQ(ImportWab(WriteBook(Card({"FN:" + name, "TEL;TYPE=fax:1"})), IMPKIND_FAX), 0u);
  EXPECT_EQ(MyFaxNames(), (Strings{qm::Utf8ToUtf16(name.substr(0, 63))}));
}

// With address type FAX, the text after the last at-sign is compared with the end of the person's
// numbers' owner: if it ends with one of the numbers, that number alone is imported. "12-0302"
// ends with both "12-0302" and "0302", and the primary number is tried first. When nothing
// matches, all three numbers are taken.
TEST_F(MapiCtrlTest, FaxNumberNamedByTheFaxAddressIsTheOnlyOne) {
  struct Case {
    const char* label;
    std::u16string mail;
    std::u16string primary;
    Strings expected;
  } cases[] = {
      {"business number at the end", u"Ann@0302", u"111", {u"0302"}},
      {"primary wins when both match", u"Ann@12-0302", u"12-0302", {u"12-0302"}},
      {"number inside the text does not count", u"Ann@0302x", u"111", {u"111", u"0302", u"222"}},
      {"only the text from the last at-sign", u"0302@x@9", u"111", {u"111", u"0302", u"222"}},
      {"no at-sign", u"0302", u"111", {u"111", u"0302", u"222"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CAbPropertySet props = Person(u"Ann");
    props.Set(PR_ADDRTYPE, std::u16string(u"FAX"));
    props.Set(PR_EMAIL_ADDRESS, c.mail);
    props.Set(PR_PRIMARY_FAX_NUMBER, c.primary);
    props.Set(PR_BUSINESS_FAX_NUMBER, std::u16string(u"0302"));
    props.Set(PR_HOME_FAX_NUMBER, std::u16string(u"222"));
    m_store.RemoveAll();
    ASSERT_EQ(ImportFake(OnePerson(props), IMPKIND_FAX), 0u);
    EXPECT_EQ(MyFaxNumbers(), c.expected);
  }
}

// A person is passed over only when three things meet: an address type other than FAX, a subject,
// and no address list. Changing any one of them, as the other rows do, brings the record back.
TEST_F(MapiCtrlTest, MailUserOfAnotherAddressTypeWithSubjectAndNoAddressListGivesNoFaxRecord) {
  struct Case {
    const char* label;
    const char16_t* addrType;  // null: absent
    bool subject;
    bool addressList;
    std::size_t records;
  } cases[] = {
      {"SMTP with subject, no list", u"SMTP", true, false, 0},
      {"SMTP with subject and list", u"SMTP", true, true, 1},
      {"SMTP without subject", u"SMTP", false, false, 1},
      {"FAX with subject", u"FAX", true, false, 1},
      {"no type", nullptr, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CAbPropertySet props = Person(u"Ann");
    if (c.subject) props.Set(PR_NORMALIZED_SUBJECT, std::u16string(u"Ann S"));
    if (c.addrType) props.Set(PR_ADDRTYPE, std::u16string(c.addrType));
    // The list is empty on purpose: it is the presence of the property that counts, not what it
    // holds.
    if (c.addressList) props.Set(PR_CONTACT_EMAIL_ADDRESSES, Strings{});
    props.Set(PR_HOME_FAX_NUMBER, std::u16string(u"5"));
    m_store.RemoveAll();
    ASSERT_EQ(ImportFake(OnePerson(props), IMPKIND_PCFAX), 0u);
    EXPECT_EQ(static_cast<std::size_t>(m_store.m_arrMyFax.GetSize()), c.records);
    if (c.records && c.subject) {
      EXPECT_EQ(MyFaxNames(), (Strings{u"Ann S"}));  // the subject is the first choice of name
    }
  }
}

// Listed addresses come first, then the person's own mail address unless it equals the default
// entry of the list. With addresses a and b and index 0, own address a gives a, b, while own
// address b gives a, b, b, because only the default is compared. A missing or out-of-range index
// means there is no default, so the address is repeated.
TEST_F(MapiCtrlTest, MailAddressesAgainstTheDefaultAddress) {
  struct Case {
    const char* label;
    Strings addresses;
    // An address without a matching type entry counts as SMTP, which is why c is kept when only
    // two types are given for three addresses.
    std::optional<Strings> types;
    // The index counts the unfiltered list. With X400 and SMTP entries, index 1 means b, although
    // b is the only one kept; counted after filtering, it would point past the end and b would
    // appear twice.
    std::optional<LONG> defaultIndex;
    std::optional<std::u16string> mail;
    std::optional<std::u16string> addrType;
    Strings expected;
  } cases[] = {
      {"mail address equals the default",
       {u"a@x.org", u"b@x.org"},
       Strings{u"SMTP", u"SMTP"},
       0,
       u"a@x.org",
       u"SMTP",
       {u"|a@x.org", u"|b@x.org"}},
      {"mail address equals another address",
       {u"a@x.org", u"b@x.org"},
       Strings{u"SMTP", u"SMTP"},
       0,
       u"b@x.org",
       u"SMTP",
       {u"|a@x.org", u"|b@x.org", u"|b@x.org"}},
      {"no default index",
       {u"a@x.org"},
       Strings{u"SMTP"},
       std::nullopt,
       u"a@x.org",
       u"SMTP",
       {u"|a@x.org", u"|a@x.org"}},
      {"mail address of another type", {u"a@x.org"}, Strings{u"SMTP"}, 0, u"c@x.org", u"EX", {u"|a@x.org"}},
      {"mail address without a type", {}, std::nullopt, std::nullopt, u"c@x.org", std::nullopt, {u"|c@x.org"}},
      {"no mail address", {u"a@x.org"}, std::nullopt, 0, std::nullopt, std::nullopt, {u"|a@x.org"}},
      {"addresses of other types skipped",
       {u"a@x.org", u"b@x.org"},
       Strings{u"X400", u"SMTP"},
       1,
       u"b@x.org",
       u"SMTP",
       {u"|b@x.org"}},
      {"types shorter than the addresses",
       {u"a@x.org", u"b@x.org", u"c@x.org"},
       Strings{u"SMTP", u"X400"},
       std::nullopt,
       std::nullopt,
       std::nullopt,
       {u"|a@x.org", u"|c@x.org"}},
      {"default index out of range", {u"a@x.org"}, std::nullopt, 7, u"a@x.org", u"SMTP", {u"|a@x.org", u"|a@x.org"}},
      {"negative default index", {u"a@x.org"}, std::nullopt, -1, u"a@x.org", u"SMTP", {u"|a@x.org", u"|a@x.org"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CAbPropertySet props = Person(u"Ann");
    // An empty row in the table leaves the property out altogether; it does not store an empty
    // list.
    if (!c.addresses.empty()) props.Set(PR_CONTACT_EMAIL_ADDRESSES, c.addresses);
    if (c.types) props.Set(PR_CONTACT_ADDRTYPES, *c.types);
    if (c.defaultIndex) props.Set(PR_CONTACT_DEFAULT_ADDRESS_INDEX, *c.defaultIndex);
    if (c.mail) props.Set(PR_EMAIL_ADDRESS, *c.mail);
    if (c.addrType) props.Set(PR_ADDRTYPE, *c.addrType);
    m_store.RemoveAll();
    ASSERT_EQ(ImportFake(OnePerson(props), IMPKIND_CONTACT), 0u);
    EXPECT_EQ(Contacts(), c.expected);
  }
}

// Outer holds Ann and Inner, and Inner holds Bob, Outer and itself. The walk gives Ann, then Bob,
// and passes over the lists it is already inside, so it ends with each person once and without an
// error.
TEST_F(MapiCtrlTest, NestedListsIncludingACycle) {
  const std::u16string path = WriteBook(
      Card({"FN:Ann", "UID:urn:uuid:a", "TEL;TYPE=fax:1"}) + Card({"FN:Bob", "UID:urn:uuid:b", "TEL;TYPE=fax:2"}) +
      ListCard("Outer", "l1", {"a", "l2"}) + ListCard("Inner", "l2", {"b", "l1", "l2"}) + ListCard("Empty", "l3", {}));
  ScriptedPicker picker({u"Outer", u"Empty"});
  ASSERT_EQ(ImportWab(path, IMPKIND_FAX), 0u);
  EXPECT_EQ(MyFaxNumbers(), (Strings{u"1", u"2"}));
  // The dialog is shown people and lists together in file order, so index 2 is Outer. A person's
  // detail text is the fax number.
  ASSERT_EQ(picker.shownItems.size(), 5u);
  EXPECT_TRUE(picker.shownItems[2].isList);
  EXPECT_EQ(picker.shownItems[0].detail, u"1");
}

// A member whose UID has no card in the file does not make the import fail.
TEST_F(MapiCtrlTest, EmptyListImportsNothing) {
  ScriptedPicker picker({u"Empty"});
  ASSERT_EQ(ImportWab(WriteBook(ListCard("Empty", "l3", {"nobody"})), IMPKIND_CONTACT), 0u);
  EXPECT_EQ(m_store.m_arrContact.GetSize(), 0);
}

TEST_F(MapiCtrlTest, ListsDeeperThanTheLimitArePassedOver) {
  // Ten lists in a chain, each with one person: the picked list is depth 1.
  std::string text;
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    text += Card({"FN:P" + n, "UID:urn:uuid:p" + n, "TEL;TYPE=fax:" + n});
    text +=
        i < 10 ? ListCard("L" + n, "l" + n, {"p" + n, "l" + std::to_string(i + 1)}) : ListCard("L10", "l10", {"p10"});
  }
  ScriptedPicker picker({u"L1"});
  ASSERT_EQ(ImportWab(WriteBook(text), IMPKIND_FAX), 0u);
  // L1 is depth 1, so L8 at depth 8 is the last one read. L9 and L10 are skipped quietly: the
  // import still succeeds and the numbers 9 and 10 are missing.
  EXPECT_EQ(MyFaxNumbers(), (Strings{u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"}));
  EXPECT_EQ(CMapiCtrl::kMaxListDepth, 8u);
}

// No list contains itself and the chain is just 8 deep, so neither the cycle check nor the depth
// limit stops this walk. Only the count of entries does, and unlike those two it ends the import
// with a failure.
TEST_F(MapiCtrlTest, ListsHoldingListsManyTimesOverEndTheImport) {
  // Each list holds the next one 20 times: a walk of 20^7 lists without the budget.
  auto book = std::make_unique<FakeBook>();
  for (int i = 1; i < 8; ++i) {
    book->lists["l" + std::to_string(i)] =
        std::vector<AbRow>(20, AbRow{"l" + std::to_string(i + 1), MAPI_DISTLIST, u""});
  }
  book->lists["l8"] = {{"p", MAPI_MAILUSER, u""}};
  // The person has no fax number, so the first import adds nothing to the store and the check
  // after the second one sees its record alone.
  book->users["p"] = Person(u"Ann");
  book->rows = {{"l1", MAPI_DISTLIST, u""}};
  FakeCtrl reader(m_log, std::move(book));
  EXPECT_EQ(reader.Import(nullptr, u"", IMPKIND_FAX, m_store), ABIF_ERR_FAILED);
  EXPECT_NE(Log().find(": more than 20000 entries\n"), std::string::npos);

  // The budget is per import: the same reader then imports a small book.
  CAbPropertySet ann = Person(u"Ann");
  ann.Set(PR_PRIMARY_FAX_NUMBER, std::u16string(u"1"));
  // The first import used up its book, so the reader needs a new one.
  reader.SetBook(OnePerson(ann));
  EXPECT_EQ(reader.Import(nullptr, u"", IMPKIND_FAX, m_store), 0u);
  EXPECT_EQ(MyFaxNumbers(), (Strings{u"1"}));
}

TEST_F(MapiCtrlTest, AddressDialogGetsItsTextsAndCancelOrFailure) {
  const std::u16string path = WriteBook(Card({"FN:Ann", "TEL;TYPE=fax:1"}));
  {
    // Ann is picked in both blocks, yet no record may appear, because the result of the dialog
    // decides. The braces end each picker before the next one is installed.
    ScriptedPicker picker({u"Ann"}, MAPI_E_USER_CANCEL);
    EXPECT_EQ(ImportWab(path, IMPKIND_FAX), ABIF_ERR_CANCELED);
    EXPECT_EQ(picker.shownParams.caption, u"Import to Address Book");
    EXPECT_EQ(picker.shownParams.wellsTitle, u"Address to Import");
    EXPECT_EQ(picker.shownParams.wellTitle, u"Select");
  }
  {
    ScriptedPicker picker({u"Ann"}, MAPI_E_CALL_FAILED);
    EXPECT_EQ(ImportWab(path, IMPKIND_FAX), ABIF_ERR_FAILED);
  }
  EXPECT_EQ(m_store.m_arrMyFax.GetSize(), 0);
  // One line in the log for two failed imports: a cancel by the user is not logged as an error, a
  // failing dialog is.
  EXPECT_EQ(Log(), "[IMP] [ERR] Address: 80004005\n");

  // Without any dialog installed the import counts as cancelled. The former one is put back
  // afterwards because the setting is global.
  const AddressPicker none = SetAddressPicker({});
  EXPECT_EQ(ImportWab(path, IMPKIND_FAX), ABIF_ERR_CANCELED);
  SetAddressPicker(none);
}

// Closing the dialog with no entries chosen is a success, unlike a cancel.
TEST_F(MapiCtrlTest, NothingPickedIsSuccess) {
  ScriptedPicker picker({});
  EXPECT_EQ(ImportWab(WriteBook(Card({"FN:Ann", "TEL;TYPE=fax:1"})), IMPKIND_FAX), 0u);
  EXPECT_EQ(m_store.m_arrMyFax.GetSize(), 0);
}

// A file named by the caller must exist and be readable as a book. An empty path means the default
// book, and only there is a missing file taken as an empty book; a damaged default book still
// fails, as the last step shows.
TEST_F(MapiCtrlTest, WindowsAddressBookFiles) {
  ScriptedPicker picker({u"Ann"});
  EXPECT_EQ(ImportWab(qm::Utf8ToUtf16((m_root.path() / "missing.vcf").string()), IMPKIND_FAX), ABIF_ERR_FAILED);
  EXPECT_EQ(ImportWab(WriteBook("not a book"), IMPKIND_FAX), ABIF_ERR_FAILED);

  // No default book yet: an empty book.
  EXPECT_EQ(ImportWab(u"", IMPKIND_FAX), 0u);
  EXPECT_TRUE(picker.shownItems.empty());

  fs::create_directories(CVCardBook::DefaultPath().parent_path());
  std::ofstream(CVCardBook::DefaultPath(), std::ios::binary) << Card({"FN:Ann", "TEL;TYPE=fax:9"});
  EXPECT_EQ(ImportWab(u"", IMPKIND_FAX), 0u);
  EXPECT_EQ(MyFaxNumbers(), (Strings{u"9"}));
  EXPECT_EQ(ImportFromWab(u"", IMPKIND_FAX, m_store, nullptr), 0u);
  // The second 9 comes from ImportFromWab, which adds to the store without clearing it.
  EXPECT_EQ(MyFaxNumbers(), (Strings{u"9", u"9"}));

  std::ofstream(CVCardBook::DefaultPath(), std::ios::binary) << "\x01 not a book";
  EXPECT_EQ(ImportWab(u"", IMPKIND_FAX), ABIF_ERR_FAILED);
}

// MAPI counts as usable only with the MAPIX key equal to 1 in the Mail section. Case and blanks
// around the equals sign do not matter, but the value 2, the key MAPI or another section do not
// count.
TEST_F(MapiCtrlTest, MapiIsOfferedOnlyWithMapixOne) {
  ScriptedPicker picker({u"Ann"});
  fs::create_directories(CVCardBook::DefaultPath().parent_path());
  // The MAPI import reads this same default book, so a usable case yields one record.
  std::ofstream(CVCardBook::DefaultPath(), std::ios::binary) << Card({"FN:Ann", "TEL;TYPE=fax:9"});
  EXPECT_EQ(CMapiXCtrl::ProfilePath(), m_root.path() / "config" / "quillmate" / "win.ini");
  fs::create_directories(CMapiXCtrl::ProfilePath().parent_path());

  struct Case {
    const char* ini;  // null: no profile file
    bool usable;
  } cases[] = {
      {nullptr, false},
      {"[Mail]\nMAPIX=0\n", false},
      {"[Mail]\nMAPI=1\n", false},
      {"[Other]\nMAPIX=1\n", false},
      {"[Mail]\nMAPIX=2\n", false},
      {"[mail]\nmapix = 1\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no file");
    // Removes the profile of the previous case so that the null case really has none; removing an
    // absent file is not an error.
    fs::remove(CMapiXCtrl::ProfilePath());
    if (c.ini) std::ofstream(CMapiXCtrl::ProfilePath()) << c.ini;
    m_store.RemoveAll();
    EXPECT_EQ(IsMapiUsable(), c.usable);
    EXPECT_EQ(ImportFromMapi(IMPKIND_FAX, m_store, nullptr), c.usable ? 0u : ABIF_ERR_FAILED);
    EXPECT_EQ(m_store.m_arrMyFax.GetSize(), c.usable ? 1 : 0);
  }
}

// Each of the four books fails at a different step: opening a person, reading properties, opening
// a list, reading its rows. Each failure gives ABIF_ERR_FAILED and one log line of its own.
TEST_F(MapiCtrlTest, EntriesThatCannotBeReadEndTheWalk) {
  auto book = std::make_unique<FakeBook>();
  CAbPropertySet ann = Person(u"Ann");
  ann.Set(PR_PRIMARY_FAX_NUMBER, std::u16string(u"1"));
  book->users["a"] = ann;
  // The third row would give another record, so a single "1" in the store shows that the walk
  // stopped at the second.
  book->rows = {{"a", MAPI_MAILUSER, u""}, {"gone", MAPI_MAILUSER, u""}, {"a", MAPI_MAILUSER, u""}};
  EXPECT_EQ(ImportFake(std::move(book), IMPKIND_FAX), ABIF_ERR_FAILED);
  EXPECT_EQ(MyFaxNumbers(), (Strings{u"1"}));  // records built before stay

  book = std::make_unique<FakeBook>();
  book->users["a"] = ann;
  book->getPropsResult = MAPI_E_CALL_FAILED;
  book->rows = {{"a", MAPI_MAILUSER, u""}};
  EXPECT_EQ(ImportFake(std::move(book), IMPKIND_FAX), ABIF_ERR_FAILED);

  book = std::make_unique<FakeBook>();
  book->rows = {{"l", MAPI_DISTLIST, u""}};
  EXPECT_EQ(ImportFake(std::move(book), IMPKIND_FAX), ABIF_ERR_FAILED);

  book = std::make_unique<FakeBook>();
  // The list exists, so opening it works and the failure comes from the first row query.
  book->lists["l"] = {};
  book->queryResult = MAPI_E_CALL_FAILED;
  book->rows = {{"l", MAPI_DISTLIST, u""}};
  EXPECT_EQ(ImportFake(std::move(book), IMPKIND_FAX), ABIF_ERR_FAILED);

  EXPECT_EQ(Log(),
            "[IMP] [ERR] GetIndividualData:OpenEntry 8004010f\n"
            "[IMP] [ERR] GetIndividualData:GetProps 80004005\n"
            "[IMP] [ERR] GetGroupData:OpenEntry 8004010f\n"
            "[IMP] [ERR] GetGroupData:QueryRows 80004005\n");
}

// The ids x, y, z and w are in neither map, so trying to open one would fail the import. Success
// shows that rows of another type, or of none, are dropped unopened, both at the top and inside a
// list.
TEST_F(MapiCtrlTest, RowsOfOtherTypesAreSkipped) {
  auto book = std::make_unique<FakeBook>();
  CAbPropertySet ann = Person(u"Ann");
  ann.Set(PR_PRIMARY_FAX_NUMBER, std::u16string(u"1"));
  book->users["a"] = ann;
  book->lists["l"] = {{"x", 3, u""}, {"y", std::nullopt, u""}, {"a", MAPI_MAILUSER, u""}};
  book->rows = {{"z", 1, u""}, {"l", MAPI_DISTLIST, u""}, {"w", std::nullopt, u""}};
  EXPECT_EQ(ImportFake(std::move(book), IMPKIND_FAX), 0u);
  EXPECT_EQ(MyFaxNumbers(), (Strings{u"1"}));
}

// With room for one record, the first number is stored and the second ends the import with the
// limit code. The stored record is not rolled back.
TEST_F(MapiCtrlTest, FullStoreGivesTheLimitFailure) {
  m_store.m_arrMyFax.SetLimit(1);
  CAbPropertySet ann = Person(u"Ann");
  ann.Set(PR_PRIMARY_FAX_NUMBER, std::u16string(u"1"));
  ann.Set(PR_HOME_FAX_NUMBER, std::u16string(u"2"));
  EXPECT_EQ(ImportFake(OnePerson(ann), IMPKIND_FAX), ABIF_ERR_LIMIT);
  EXPECT_EQ(MyFaxNumbers(), (Strings{u"1"}));
}

// At level 4 the log lists the person's properties in the order they were set here. Binary values
// appear as dashes, lists as a count followed by one line for each entry, and a tag without a
// known name shows dashes in place of the name.
TEST_F(MapiCtrlTest, PropertyTraceAtInformationLevel) {
  WriteLogSettings(4);
  CAbPropertySet ann = Person(u"Ann");
  ann.Set(PR_ENTRYID, AbBinary{1, 2});
  ann.Set(PR_OBJECT_TYPE, MAPI_MAILUSER);
  ann.Set(PR_PRIMARY_FAX_NUMBER, std::u16string(u"1"));
  ann.Set(PR_CONTACT_EMAIL_ADDRESSES, Strings{u"a@x.org", u"b@x.org"});
  // The low half of a tag is the value type, 001E for 8-bit text and 001F for Unicode, so the name
  // is looked up by the upper half.
  ann.Set(0x3A06001E, std::u16string(u"Ann"));  // the 8-bit form keeps its name
  EXPECT_EQ(ImportFake(OnePerson(ann), IMPKIND_FAX), 0u);
  EXPECT_EQ(Log(),
            "[IMP] [INF] lpMailUser->GetProps\n"
            "[IMP] [INF] 3001001f(PR_DISPLAY_NAME): [Ann]\n"
            "[IMP] [INF] 0fff0102(PR_ENTRYID): ---\n"
            "[IMP] [INF] 0ffe0003(PR_OBJECT_TYPE): 6\n"
            "[IMP] [INF] 3a23001f(---): [1]\n"
            "[IMP] [INF] 3a56101f(PR_CONTACT_EMAIL_ADDRESSES): MV[2]\n"
            "[IMP] [INF]   [a@x.org]\n"
            "[IMP] [INF]   [b@x.org]\n"
            "[IMP] [INF] 3a06001e(PR_GIVEN_NAME): [Ann]\n");
}

}  // namespace
