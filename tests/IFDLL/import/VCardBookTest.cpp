/*
 * Feeds small vCard texts to CVCardBook and checks the entries, MAPI-style properties, list rows
 * and error codes that come back. Card and ParseOne carry the table-driven tests: Card wraps
 * property lines in a complete card, and ParseOne turns the text into one entry for comparison.
 * The later tests keep a book in hand, because indexes, entry ids and list members only have
 * meaning inside the book that parsed them. The last two tests leave vCards aside and cover the
 * property set and the address picker hook, which is shared state that has to be put back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "IFDLL/import/VCardBook.h"
#include "support/TempRoot.h"
#include "platform/base/Text.h"

namespace {

namespace fs = std::filesystem;

using Strings = std::vector<std::u16string>;

// One card with its lines joined by CR LF.
std::string Card(std::initializer_list<const char*> lines) {
  // Supplies the BEGIN, VERSION and END lines itself, so callers pass only the properties between
  // them. Cases that need bare LF endings, folded lines or a card without VERSION write out the
  // whole text instead.
  std::string text = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text + "END:VCARD\r\n";
}

// Uses EXPECT rather than ASSERT because the ASSERT macros return without a value and so compile
// only in void functions. The test therefore goes on after a failed parse, and the default Entry
// keeps front() from being called on an empty vector.
CVCardBook::Entry ParseOne(const std::string& text) {
  CVCardBook book;
  EXPECT_TRUE(book.Parse(text));
  EXPECT_EQ(book.Entries().size(), 1u);
  return book.Entries().empty() ? CVCardBook::Entry{} : book.Entries().front();
}

TEST(VCardBook, NamesCompanyAndNote) {
  // Unfolding removes the line break and exactly one blank or tab: "Ann", CR LF, two spaces, "Lee"
  // gives "Ann Lee", while "a", LF, tab, "b" gives "ab". A backslash with nothing after it stays
  // as a literal character, and both \n and \N in a note become CR LF.
  struct Case {
    const char* label;
    std::string text;
    std::u16string name;
    std::u16string company;
    std::u16string note;
  } cases[] = {
      {"FN wins over N", Card({"N:Smith;Ann;;;", "FN:Ann Smith", "ORG:Acme;Sales"}), u"Ann Smith", u"Acme", u""},
      {"N when FN is missing", Card({"N:Smith;Ann;;;"}), u"Ann Smith", u"", u""},
      {"N with family name only", Card({"N:Smith"}), u"Smith", u"", u""},
      {"escapes", Card({"FN:A\\, B\\; C\\\\", "NOTE:one\\ntwo\\Nthree"}), u"A, B; C\\", u"", u"one\r\ntwo\r\nthree"},
      {"escaped separator in ORG", Card({"FN:x", "ORG:A\\;B;Dept"}), u"x", u"A;B", u""},
      {"folded lines", "BEGIN:VCARD\r\nFN:Ann\r\n  Lee\r\nNOTE:a\n\tb\nEND:VCARD\n", u"Ann Lee", u"", u"ab"},
      {"lower-case names and groups", "begin:vcard\nitem1.fn:Ann\nend:vcard\n", u"Ann", u"", u""},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + Card({"FN:J\xC3\xBCrgen \xE6\x9D\xB1"}), u"J\u00FCrgen \u6771",
       u"", u""},
      {"quoted parameter holding a colon", Card({"FN;X-A=\"a:b\":Ann"}), u"Ann", u"", u""},
      {"first FN kept", Card({"FN:Ann", "FN:Bob"}), u"Ann", u"", u""},
      {"line without colon ignored", Card({"garbage", "FN:Ann"}), u"Ann", u"", u""},
      {"ORG of one backslash", "BEGIN:VCARD\nORG:\\\nEND:VCARD\n", u"", u"\\", u""},
      {"ORG and N ending in a backslash", Card({"N:Smith\\", "ORG:Acme;\\"}), u"Smith\\", u"Acme", u""},
      {"empty ORG and N", Card({"FN:Ann", "N:", "ORG:"}), u"Ann", u"", u""},
  };
  for (const Case& c : cases) {
    // Adds the case label to any failure message, including those raised inside ParseOne, since
    // all cases share the same source lines.
    SCOPED_TRACE(c.label);
    const CVCardBook::Entry entry = ParseOne(c.text);
    EXPECT_EQ(entry.displayName, c.name);
    EXPECT_EQ(entry.company, c.company);
    EXPECT_EQ(entry.note, c.note);
    EXPECT_FALSE(entry.isList);
  }
}

TEST(VCardBook, FaxNumbersBySlot) {
  // FAX alone selects the primary slot, FAX with WORK the business slot and FAX with HOME the home
  // slot. All three slots are compared in each case, so a number that lands in the wrong one fails
  // twice.
  struct Case {
    const char* label;
    std::string text;
    std::u16string primary;
    std::u16string business;
    std::u16string home;
  } cases[] = {
      {"version 3 type lists", Card({"TEL;TYPE=WORK,FAX:1", "TEL;TYPE=HOME,FAX:2", "TEL;TYPE=FAX:3"}), u"3", u"1",
       u"2"},
      {"repeated TYPE parameters", Card({"TEL;TYPE=fax;TYPE=work:1"}), u"", u"1", u""},
      {"quoted version 4 type list", Card({"TEL;VALUE=uri;TYPE=\"fax,home\":tel:555"}), u"", u"", u"555"},
      {"bare version 2.1 types", Card({"TEL;WORK;FAX:7"}), u"", u"7", u""},
      {"voice numbers are not fax numbers", Card({"TEL;TYPE=WORK,VOICE:9", "TEL:8"}), u"", u"", u""},
      {"first of a slot kept", Card({"TEL;TYPE=FAX:1", "TEL;TYPE=FAX:2"}), u"1", u"", u""},
      {"empty number passed over", Card({"TEL;TYPE=FAX:", "TEL;TYPE=FAX:4"}), u"4", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const CVCardBook::Entry entry = ParseOne(c.text);
    EXPECT_EQ(entry.primaryFax, c.primary);
    EXPECT_EQ(entry.businessFax, c.business);
    EXPECT_EQ(entry.homeFax, c.home);
  }
}

TEST(VCardBook, MailAddressesAndTheDefault) {
  struct Case {
    const char* label;
    std::string text;
    Strings emails;
    // Zero-based index into emails. With several preferred addresses the first wins: in the
    // TYPE=pref case both b and c are marked, and the result is 1. PREF=2 on an earlier address
    // does not beat PREF=1 on a later one.
    std::size_t defaultEmail;
  } cases[] = {
      {"first is default", Card({"EMAIL:a@x.org", "EMAIL;TYPE=INTERNET:b@x.org"}), {u"a@x.org", u"b@x.org"}, 0},
      {"PREF=1", Card({"EMAIL;PREF=2:a@x.org", "EMAIL;PREF=1:b@x.org"}), {u"a@x.org", u"b@x.org"}, 1},
      {"TYPE=pref",
       Card({"EMAIL:a@x.org", "EMAIL;TYPE=INTERNET,PREF:b@x.org", "EMAIL;TYPE=pref:c@x.org"}),
       {u"a@x.org", u"b@x.org", u"c@x.org"},
       1},
      {"empty address passed over", Card({"EMAIL:", "EMAIL:a@x.org"}), {u"a@x.org"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const CVCardBook::Entry entry = ParseOne(c.text);
    EXPECT_EQ(entry.emails, c.emails);
    EXPECT_EQ(entry.defaultEmail, c.defaultEmail);
  }
}

TEST(VCardBook, MailAddressesPerCardAreBounded) {
  std::string text = "BEGIN:VCARD\nFN:Ann\n";
  // Generates a0 to a39. The last one kept is a31, so the first 32 addresses survive and the other
  // eight are dropped without making Parse fail.
  for (int i = 0; i < 40; ++i) text += "EMAIL:a" + std::to_string(i) + "@x.org\n";
  const CVCardBook::Entry entry = ParseOne(text + "END:VCARD\n");
  ASSERT_EQ(entry.emails.size(), CVCardBook::kMaxEmails);
  EXPECT_EQ(entry.emails.back(), u"a31@x.org");
}

TEST(VCardBook, PropertiesOfAPerson) {
  CVCardBook book;
  ASSERT_TRUE(book.Parse(Card({"FN:Ann", "ORG:Acme", "NOTE:hi", "TEL;TYPE=FAX:1", "TEL;TYPE=WORK,FAX:2",
                               "EMAIL:a@x.org", "EMAIL;PREF=1:b@x.org"})));
  const CAbPropertySet props = book.PropertiesOf(0);
  // The string getters return a pointer that is null when the tag is absent, so the dereferences
  // below double as presence checks.
  EXPECT_EQ(props.GetLong(PR_OBJECT_TYPE), MAPI_MAILUSER);
  EXPECT_EQ(*props.GetString(PR_DISPLAY_NAME), u"Ann");
  EXPECT_EQ(props.GetString(PR_NORMALIZED_SUBJECT), nullptr);
  EXPECT_EQ(*props.GetString(PR_COMPANY_NAME), u"Acme");
  EXPECT_EQ(*props.GetString(PR_COMMENT), u"hi");
  EXPECT_EQ(*props.GetString(PR_PRIMARY_FAX_NUMBER), u"1");
  EXPECT_EQ(*props.GetString(PR_BUSINESS_FAX_NUMBER), u"2");
  EXPECT_EQ(props.GetString(PR_HOME_FAX_NUMBER), nullptr);
  // The single address is the default one, here b because of PREF=1, not the first in the card.
  EXPECT_EQ(*props.GetString(PR_EMAIL_ADDRESS), u"b@x.org");
  EXPECT_EQ(*props.GetString(PR_ADDRTYPE), u"SMTP");
  // Addresses and address types are parallel lists: the same position in both describes one
  // address, and the default index 1 points into them.
  EXPECT_EQ(*props.GetStrings(PR_CONTACT_EMAIL_ADDRESSES), (Strings{u"a@x.org", u"b@x.org"}));
  EXPECT_EQ(*props.GetStrings(PR_CONTACT_ADDRTYPES), (Strings{u"SMTP", u"SMTP"}));
  EXPECT_EQ(props.GetLong(PR_CONTACT_DEFAULT_ADDRESS_INDEX), 1);

  // A second Parse adds to the book instead of replacing it, so Bob is found at index 1 behind
  // Ann. Without an address, the address type is left out too.
  ASSERT_TRUE(book.Parse(Card({"FN:Bob"})));
  const CAbPropertySet bob = book.PropertiesOf(1);
  EXPECT_EQ(bob.GetString(PR_EMAIL_ADDRESS), nullptr);
  EXPECT_EQ(bob.GetString(PR_ADDRTYPE), nullptr);
  EXPECT_EQ(bob.GetStrings(PR_CONTACT_EMAIL_ADDRESSES), nullptr);
}

TEST(VCardBook, ListsAndTheirMembers) {
  CVCardBook book;
  // The cards get indexes 0 to 3 in text order: Ann, Bob, Team, Apple. Members are matched to UIDs
  // without regard to letter case or the urn:uuid: prefix, so "aaaa-1" finds Ann and
  // "urn:uuid:BBBB-2" finds Bob's bare "bbbb-2".
  ASSERT_TRUE(
      book.Parse(Card({"FN:Ann", "UID:urn:uuid:AAAA-1"}) + Card({"FN:Bob", "UID:bbbb-2"}) +
                 Card({"KIND:group", "FN:Team", "MEMBER:urn:uuid:aaaa-1", "MEMBER:urn:uuid:BBBB-2",
                       "MEMBER:urn:uuid:missing", "MEMBER:mailto:c@x.org"}) +
                 Card({"X-ADDRESSBOOKSERVER-KIND:group", "FN:Apple", "X-ADDRESSBOOKSERVER-MEMBER:urn:uuid:AAAA-1"})));
  ASSERT_EQ(book.Entries().size(), 4u);
  EXPECT_TRUE(book.Entries()[2].isList);
  EXPECT_TRUE(book.Entries()[3].isList);
  EXPECT_EQ(book.PropertiesOf(2).GetLong(PR_OBJECT_TYPE), MAPI_DISTLIST);

  std::unique_ptr<IAbDistList> list;
  std::unique_ptr<IAbMailUser> user;
  // An entry id is the card's index as decimal text. Opening a list as a user, a person as a list,
  // an index past the end or a non-number all give the same code.
  EXPECT_EQ(book.OpenMailUser("2", user), MAPI_E_NOT_FOUND);
  EXPECT_EQ(book.OpenDistList("0", list), MAPI_E_NOT_FOUND);
  EXPECT_EQ(book.OpenDistList("9", list), MAPI_E_NOT_FOUND);
  EXPECT_EQ(book.OpenDistList("x", list), MAPI_E_NOT_FOUND);
  ASSERT_EQ(book.OpenDistList("2", list), AB_OK);
  std::vector<AbRow> rows;
  // The end of the list is AB_OK with an empty row, not an error code. The ASSERT leaves the test
  // on an error, so a failing list can't loop forever.
  for (;;) {
    std::optional<AbRow> row;
    ASSERT_EQ(list->QueryRow(row), AB_OK);
    if (!row) break;
    rows.push_back(*row);
  }
  ASSERT_EQ(rows.size(), 3u);  // the mailto: member is not a card of the book
  EXPECT_EQ(rows[0].displayName, u"Ann");
  EXPECT_EQ(rows[0].objectType, MAPI_MAILUSER);
  EXPECT_EQ(rows[1].displayName, u"Bob");
  // A member whose UID matches no card still yields a row, but without an object type.
  EXPECT_FALSE(rows[2].objectType.has_value());

  ASSERT_EQ(book.OpenDistList("3", list), AB_OK);
  std::optional<AbRow> row;
  ASSERT_EQ(list->QueryRow(row), AB_OK);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->entryId, "0");
}

TEST(VCardBook, CardsInsideACardArePassedOver) {
  CVCardBook book;
  // The AGENT line is an ordinary property and opens no level; only the BEGIN line after it does.
  // The first END closes the inner card, so NOTE belongs to Ann, the second closes Ann, and the
  // third is stray and ignored.
  ASSERT_TRUE(
      book.Parse("BEGIN:VCARD\nFN:Ann\nAGENT:BEGIN:VCARD\nBEGIN:VCARD\nFN:Agent\nEND:VCARD\nNOTE:n\n"
                 "END:VCARD\nEND:VCARD\nBEGIN:VCARD\nFN:Bob\nEND:VCARD\n"));
  ASSERT_EQ(book.Entries().size(), 2u);
  EXPECT_EQ(book.Entries()[0].displayName, u"Ann");
  EXPECT_EQ(book.Entries()[0].note, u"n");
  EXPECT_EQ(book.Entries()[1].displayName, u"Bob");
}

// Text without content is a valid empty book, whereas text with content but no complete card is a
// failure. One complete card is enough for success, and an unfinished card after it is dropped.
TEST(VCardBook, WhatCountsAsABook) {
  struct Case {
    const char* label;
    std::string text;
    bool ok;
    std::size_t entries;
  } cases[] = {
      {"empty", "", true, 0},
      {"blank lines", "\r\n \r\n", true, 0},
      {"not a vCard", "Name,Fax\r\nAnn,1\r\n", false, 0},
      {"unfinished card", "BEGIN:VCARD\nFN:Ann\n", false, 0},
      {"unfinished card after a whole one", Card({"FN:Ann"}) + "BEGIN:VCARD\nFN:Bob\n", true, 1},
      {"stray END", "END:VCARD\n" + Card({"FN:Ann"}), true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh book for each case, because entries would otherwise add up from one Parse to the
    // next.
    CVCardBook book;
    EXPECT_EQ(book.Parse(c.text), c.ok);
    EXPECT_EQ(book.Entries().size(), c.entries);
  }
}

TEST(VCardBook, LoadFromFile) {
  qm::test::TempRoot root;
  CVCardBook book;
  EXPECT_EQ(book.Load(root.path() / "missing.vcf"), MAPI_E_NOT_FOUND);
  EXPECT_EQ(book.Load(root.path()), MAPI_E_CALL_FAILED);

  const fs::path garbage = root.path() / "garbage.vcf";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(garbage, std::ios::binary) << "\x01\x02\x03";
  EXPECT_EQ(book.Load(garbage), MAPI_E_CALL_FAILED);

  const fs::path big = root.path() / "big.vcf";
  {
    std::ofstream out(big, std::ios::binary);
    out << Card({"FN:Ann"});
    // Seeking to the limit and writing one byte makes the file kMaxFileBytes + 1 long. It begins
    // with a complete card, so its size is what must cause the rejection. The enclosing block
    // closes the stream before Load runs.
    out.seekp(static_cast<std::streamoff>(CVCardBook::kMaxFileBytes));
    out << '\n';
  }
  EXPECT_EQ(book.Load(big), MAPI_E_CALL_FAILED);

  const fs::path good = root.path() / "good.vcf";
  std::ofstream(good, std::ios::binary) << Card({"FN:Ann"});
  CVCardBook loaded;
  EXPECT_EQ(loaded.Load(good), AB_OK);
  ASSERT_EQ(loaded.Entries().size(), 1u);

  EXPECT_EQ(CVCardBook::DefaultPath(), root.path() / "data" / "quillmate" / "addressbook.vcf");
}

TEST(AddressBookProvider, PropertySetKeepsOneValuePerTagAndChecksTypes) {
  CAbPropertySet props;
  props.Set(PR_DISPLAY_NAME, std::u16string(u"a"));
  props.Set(PR_OBJECT_TYPE, LONG{6});
  props.Set(PR_DISPLAY_NAME, std::u16string(u"b"));
  // Three Set calls leave two properties, since the second PR_DISPLAY_NAME replaces the first.
  ASSERT_EQ(props.All().size(), 2u);
  EXPECT_EQ(*props.GetString(PR_DISPLAY_NAME), u"b");
  // Asking for a tag with the getter of another type reports it as absent; nothing is converted.
  EXPECT_EQ(props.GetStrings(PR_DISPLAY_NAME), nullptr);
  EXPECT_EQ(props.GetLong(PR_DISPLAY_NAME), std::nullopt);
  EXPECT_EQ(props.GetString(PR_OBJECT_TYPE), nullptr);
  EXPECT_EQ(props.GetLong(PR_OBJECT_TYPE), 6);
}

TEST(AddressBookProvider, PickerIsCancelledWhenNoneIsInstalledAndDropsBadIndexes) {
  // Installing an empty picker returns the one before it, which the last line puts back so that
  // later tests see it unchanged. The checks between are EXPECTs, so a failure does not skip that
  // step.
  const AddressPicker previous = SetAddressPicker({});
  // Starts non-empty to show that a cancelled run clears old picks.
  std::vector<std::size_t> picked{1};
  const std::vector<AbPickItem> items{{u"Ann", u"", false}, {u"Team", u"", true}};
  EXPECT_EQ(RunAddressPicker(nullptr, {}, items, picked), MAPI_E_USER_CANCEL);
  EXPECT_TRUE(picked.empty());

  SetAddressPicker([](wxWindow*, const AbAddressParams&, const std::vector<AbPickItem>&, std::vector<std::size_t>& out) {
    // With two items only 0 and 1 are valid. 5 and the boundary value 2 are dropped, and the rest
    // keep the picker's order, giving {1, 0} rather than a sorted list.
    out = {1, 5, 0, 2};
    return AB_OK;
  });
  EXPECT_EQ(RunAddressPicker(nullptr, {}, items, picked), AB_OK);
  EXPECT_EQ(picked, (std::vector<std::size_t>{1, 0}));
  SetAddressPicker(previous);
}

}  // namespace
