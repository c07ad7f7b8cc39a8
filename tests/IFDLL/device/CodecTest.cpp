// The machine message codec: request bytes against messages written out by hand from the
// field tables, text cuts at character boundaries, round trips of every record kind at
// their longest texts, the refusal of data that does not fit a request, and the parser's
// rejection of short or lying replies.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/device/DevCodec.h"
#include "Tolvexa.h"
#include "support/DeviceTestSupport.h"
#include "support/MachineMessages.h"
#include "platform/base/Text.h"

namespace {

using Bytes = std::vector<BYTE>;
using devtest::Hex;
using namespace devtest::msg;

// ---- Records ----

CAbifContactData Contact(WORD no, std::u16string_view name, std::u16string_view mail = u"",
                         std::u16string_view fax = u"") {
  // Zeroing the record first gives the bytes behind each text a known value, which matters where
  // whole records are compared with memcmp. The index key "k" and the favourite mark are fixed so
  // that these fields show up in encoded messages as well.
  CAbifContactData c{};
  c.wNo = no;
  SetFieldText(c, &CAbifContactData::szName, name);
  SetFieldText(c, &CAbifContactData::szIndexKey, u"k");
  c.byFavorite = 1;
  SetFieldText(c, &CAbifContactData::szMailAddress, mail);
  SetFieldText(c, &CAbifContactData::szFaxNo, fax);
  return c;
}

// Serves both group record types, which share these member names. The list is copied without a
// bounds check, so a caller must pass no more members than wMembers holds. A test that needs a
// count too large for the record sets wMemberCount afterwards instead.
template <typename G>
G Group(WORD no, std::u16string_view name, const std::vector<WORD>& members) {
  G g{};
  g.wNo = no;
  SetFieldText(g, &G::szName, name);
  g.byFavorite = 1;
  g.wMemberCount = static_cast<WORD>(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) g.wMembers[i] = members[i];
  return g;
}

// Copies the characters without a NUL and without checking the room, so the target must already be
// zeroed and large enough. The zero that ends the text in the message comes from the buffer.
void PutText(Bytes& data, std::size_t offset, const std::string& text) {
  std::memcpy(data.data() + offset, text.data(), text.size());
}

void AppendBE16(Bytes& m, WORD v) {
  // Growing the vector can move its storage, so the write position is taken after the resize and
  // counted back from the new end.
  m.resize(m.size() + 2);
  PutBE16(m.data() + m.size() - 2, v);
}

// ---- Golden requests ----

TEST(CodecRequest, ContactsDeleteAndWriteMatchesTheHandWrittenMessage) {
  CAbifData data;
  // Three used numbers, the first, one inside and the last of the table, leave gaps that the
  // delete list must fill. The last digit makes the names differ: 1, 5 and 120 give Name1, Name5
  // and Name0.
  for (WORD no : {1, 5, 120})
    data.AddContact(
        1, std::vector{Contact(no, u"Name" + std::u16string(1, u'0' + no % 10), u"a@b.example", u"0123")}.data());
  // The capacities stand in the order contacts, e-mail groups, servers, fax groups, subject, body.
  const _DEVSPEC spec{120, 10, 32, 6, 1, 1};
  // Header 14, delete section 6 and 117 numbers of 2 bytes, write section 6 and 3 contacts of 212
  // bytes: 14 + 6 + 234 + 6 + 636 = 896.
  ASSERT_EQ(DeleteWriteContactRequestLength(data, spec), 896u);
  // The 0xEE filling exposes bytes the builder leaves unwritten, since the whole message is
  // compared. Zeros here would hide a padding byte that was never set.
  Bytes request(896, 0xEE);
  ASSERT_EQ(MakeDeleteWriteContactRequest(data, spec, 1111, LOCK_PANEL, request), ABIF_OK);

  Bytes expected = Header(2, 1, 1111);
  // The delete list names the table's free numbers, not those about to be written. 2 to 119 are
  // 118 numbers, and leaving out 5 gives 117; 1 and 120 are in use.
  AddSection(expected, 2, 0, 0, 117);
  for (WORD no = 2; no <= 119; ++no) {
    if (no != 5) AppendBE16(expected, no);
  }
  AddSection(expected, 1, 0, 0, 3);
  for (WORD no : {1, 5, 120}) {
    // Contact entry by offset: number at 2, name at 4, index key at 70, favourite mark at 92, mail
    // address at 93, fax number at 159, end at 212.
    Bytes e(212, 0);
    PutBE16(e.data() + 2, no);
    PutText(e, 4, "Name" + std::to_string(no % 10));
    PutText(e, 70, "k");
    e[92] = 1;
    PutText(e, 93, "a@b.example");
    PutText(e, 159, "0123");
    expected.insert(expected.end(), e.begin(), e.end());
  }
  ASSERT_EQ(expected.size(), 896u);
  EXPECT_EQ(Hex(request), Hex(expected));
}

TEST(CodecRequest, FaxGroupDeleteAndWriteIsPaddedToTheLengthOfFullGroups) {
  CAbifData data;
  // The contacts do not appear in the fax message, but a group may not have more members than
  // there are contacts, so they must exist before the groups can be encoded.
  for (WORD no = 1; no <= 10; ++no) data.AddContact(1, std::vector{Contact(no, u"c")}.data());
  const std::vector groups = {Group<CAbifFaxGroupData>(2, u"Sales", {3, 7, 9}),
                              Group<CAbifFaxGroupData>(5, u"Empty", {})};
  data.AddFaxGroup(2, groups.data());
  const _DEVSPEC spec{10, 10, 32, 6, 1, 1};
  // The length assumes ten members for both groups: 14 + 6 + 4 * 2 + 6 = 34 bytes in front of the
  // entries, then 2 * (96 + 10 * 2) = 232, together 266.
  ASSERT_EQ(DeleteFaxRequestLength(data, spec), 266u);
  Bytes request(266, 0xEE);
  ASSERT_EQ(MakeDeleteFaxRequest(data, spec, 0xFFFF, LOCK_SCANFAX, request), ABIF_OK);

  Bytes expected = Header(2, 2, 0xFFFF);
  AddSection(expected, 2, 3, 0, 4);
  // The fax table has six places and groups 2 and 5 are in use, which leaves these four numbers to
  // delete.
  for (WORD no : {1, 3, 4, 6}) AppendBE16(expected, no);
  AddSection(expected, 1, 3, 0, 2);
  // A group entry is 96 bytes plus 2 for each member present, so three members give 102. The
  // entries follow each other without gaps; the unused member places are not kept inside an entry
  // but gathered behind the last one.
  Bytes sales(102, 0);
  PutBE16(sales.data(), 2);
  PutBE16(sales.data() + 2, 2);
  PutText(sales, 4, "Sales");
  sales[93] = 1;
  PutBE16(sales.data() + 94, 3);
  PutBE16(sales.data() + 96, 3);
  PutBE16(sales.data() + 98, 7);
  PutBE16(sales.data() + 100, 9);
  // A group without members ends right after its count at offset 94, which stays zero from the
  // filling.
  Bytes empty(96, 0);
  PutBE16(empty.data(), 2);
  PutBE16(empty.data() + 2, 5);
  PutText(empty, 4, "Empty");
  empty[93] = 1;
  expected.insert(expected.end(), sales.begin(), sales.end());
  expected.insert(expected.end(), empty.begin(), empty.end());
  expected.resize(266, 0);  // 34 zero bytes behind the last entry
  EXPECT_EQ(Hex(request), Hex(expected));
}

TEST(CodecRequest, ReadsAndQueriesCarryTheirSections) {
  const _DEVSPEC spec{120, 10, 32, 6, 1, 1};
  struct Case {
    const char* name;
    std::function<DWORD(std::span<BYTE>)> build;
    std::size_t length;
    const char* hex;
  };
  // In the expected text the first 14 bytes are the header: the lock kind is at bytes 4 and 5, the
  // passcode at bytes 6 to 9. Sections of 6 bytes follow, ending in a big-endian count, so 0078
  // asks for 120 contacts, 000A for 10 e-mail groups, 0006 for 6 fax groups and 0020 for 32
  // servers.
  const std::vector<Case> cases = {
      {"lock state", [](std::span<BYTE> o) { return MakeCheckPasswordLockRequest(o); }, 20,
       "0001020000000000000000000000"
       "010600000000"},
      {"passcode", [](std::span<BYTE> o) { return MakeCheckPasswordRequest(0x1234, LOCK_PANEL, o); }, 20,
       "0001020000010000123400000000"
       "010600000000"},
      {"capacity", [](std::span<BYTE> o) { return MakeReadSpecRequest(7, LOCK_SCANFAX, o); }, 44,
       "0004020000020000000700000000"
       "000000000000"
       "000100000000"
       "000200000000"
       "000300000000"
       "000000000000"},
      {"contacts", [&](std::span<BYTE> o) { return MakeReadContactRequest(spec, 0, 0, o); }, 26,
       "0001020000000000000000000000"
       "01000001007800000000"
       "0000"},
      {"e-mail groups", [&](std::span<BYTE> o) { return MakeReadEMailRequest(spec, 0, 0, o); }, 26,
       "0001020000000000000000000000"
       "01010001000A00000000"
       "0000"},
      {"fax groups", [&](std::span<BYTE> o) { return MakeReadFaxRequest(spec, 0, 0, o); }, 26,
       "0001020000000000000000000000"
       "01030001000600000000"
       "0000"},
      {"servers", [&](std::span<BYTE> o) { return MakeReadServerAddressRequest(spec, 0, 0, o); }, 20,
       "0001020000000000000000000000"
       "010200010020"},
      {"subject", [&](std::span<BYTE> o) { return MakeReadEMailSubjectRequest(spec, 0, 0, o); }, 20,
       "0001020000000000000000000000"
       "010400000001"},
      {"body", [&](std::span<BYTE> o) { return MakeReadEMailBodyRequest(spec, 0, 0, o); }, 20,
       "0001020000000000000000000000"
       "010500000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes out(c.length, 0xEE);
    ASSERT_EQ(c.build(out), ABIF_OK);
    EXPECT_EQ(Hex(out), c.hex);
    // The builders demand a buffer of exactly the message length; one byte too many is refused
    // too. The first byte still being 0xEE shows that the size is checked before the header is
    // written.
    Bytes wrongSize(c.length + 1, 0xEE);
    EXPECT_EQ(c.build(wrongSize), ABIF_ERR_PARAM);
    EXPECT_EQ(wrongSize[0], 0xEE);
  }
}

TEST(CodecRequest, PasscodeFFFFTravelsAsFourBytesWithTheUpperHalfZero) {
  CAbifData data;
  const _DEVSPEC spec{120, 10, 32, 6, 1, 1};
  struct Case {
    const char* name;
    std::size_t length;
    std::function<DWORD(std::span<BYTE>)> build;
  };
  // One builder of each request form is enough here, as the point is the header. The book is
  // empty, so the write request is just header and section, 14 + 6 = 20 bytes, while the delete
  // forms depend on the table sizes and get their length from the library.
  const std::vector<Case> cases = {
      {"passcode", 20, [](std::span<BYTE> o) { return MakeCheckPasswordRequest(0xFFFF, LOCK_PANEL, o); }},
      {"capacity", 44, [](std::span<BYTE> o) { return MakeReadSpecRequest(0xFFFF, LOCK_PANEL, o); }},
      {"read", 26, [&](std::span<BYTE> o) { return MakeReadContactRequest(spec, 0xFFFF, LOCK_PANEL, o); }},
      {"write", 20, [&](std::span<BYTE> o) { return MakeWriteEMailSubjectRequest(data, 0xFFFF, LOCK_PANEL, o); }},
      {"delete", DeleteServerAddressRequestLength(data, spec),
       [&](std::span<BYTE> o) { return MakeDeleteServerAddressRequest(data, spec, 0xFFFF, LOCK_PANEL, o); }},
      {"delete-write", DeleteWriteContactRequestLength(data, spec),
       [&](std::span<BYTE> o) { return MakeDeleteWriteContactRequest(data, spec, 0xFFFF, LOCK_PANEL, o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes out(c.length, 0);
    ASSERT_EQ(c.build(out), ABIF_OK);
    // Bytes 4 to 13 hold the lock kind 0001, the four passcode bytes 0000FFFF and four zero bytes.
    // A passcode widened as a signed 16-bit value would show FFFFFFFF instead.
    EXPECT_EQ(Hex(Bytes(out.begin() + 4, out.begin() + 14)), "00010000FFFF00000000");
  }
}

// ---- Texts ----

// Exactly `bytes` bytes of UTF-8 ending in a 4-byte character, with 3-byte ones before it.
std::u16string Fill(std::size_t bytes) {
  // The remainder is filled with one-byte characters at the front. For 65 bytes: (65 - 4) / 3 = 20
  // three-byte characters, one "a", then the four-byte character, 1 + 60 + 4 = 65. `bytes` must be
  // at least 4, or the unsigned subtraction wraps.
  const std::size_t threes = (bytes - 4) / 3;
  std::u16string text(bytes - 4 - 3 * threes, u'a');
  text.append(threes, u'\u20AC');
  text += u"\U0001F600";
  return text;
}

// The three texts of a field of `limit` bytes and what arrives of them: one that fills it,
// one whose 4-byte character straddles the limit and one whose 3-byte character does.
struct Cut {
  // The text put into the record handed to the encoder, possibly longer than the field takes.
  std::u16string sent;
  // The text expected back after decoding; equal to `sent` when nothing had to be cut.
  std::u16string arrives;
};
// With a limit of 65 the second text is 63 + 4 = 67 bytes and arrives as 63, the third is 64 + 3 =
// 67 bytes and arrives as 64. A cut at a fixed byte would leave half a character at the end of
// both.
std::vector<Cut> Cuts(std::size_t limit) {
  return {{Fill(limit), Fill(limit)},
          {Fill(limit - 2) + u"\U0001F600", Fill(limit - 2)},
          {Fill(limit - 1) + u"\u20AC", Fill(limit - 1)}};
}

TEST(CodecText, LongNameIsCutToWholeCharactersWithinItsField) {
  // 64 characters that need 127 bytes: sent as the first 33 characters (65 bytes).
  const std::u16string name = u"a" + std::u16string(63, u'\u00E9');
  CAbifData data;
  data.AddContact(1, std::vector{Contact(1, name)}.data());
  const _DEVSPEC spec{1, 1, 1, 1, 1, 1};
  Bytes request(DeleteWriteContactRequestLength(data, spec));
  ASSERT_EQ(MakeDeleteWriteContactRequest(data, spec, 0, 0, request), ABIF_OK);
  // The table's single place is taken, so the delete list is empty and the entry starts right
  // behind the header and the two section heads.
  const std::size_t entry = 14 + 6 + 6;
  // All 66 bytes of the name field are taken, so the comparison covers the closing NUL as well as
  // the 65 text bytes.
  const std::string sent(reinterpret_cast<const char*>(request.data() + entry + 4), 66);
  EXPECT_EQ(sent, qm::Utf16ToUtf8(name.substr(0, 33)) + std::string(1, '\0'));
}

// Builds a reply carrying the write section's entries of a request, as the machine would
// send them back.
Bytes ReplyFromRequest(const Bytes& request, std::size_t entriesAt, BYTE kind, WORD count) {
  // The entries of a write request and of a read reply have the same layout, so they can be copied
  // over unchanged behind a reply header. Everything up to the end of the request is taken,
  // padding included; the count tells the parser where the entries stop.
  Bytes reply = Header(1);
  AddSection(reply, 1, kind, 1, count);
  reply.insert(reply.end(), request.begin() + static_cast<std::ptrdiff_t>(entriesAt), request.end());
  return reply;
}

TEST(CodecRoundTrip, EveryKindSurvivesEncodeAndDecodeAtItsLongestTexts) {
  CAbifData sent;
  CAbifData expected;
  // The numbers are the UTF-8 bytes a field can carry. Most leave room for a closing NUL, as 65 of
  // the name's 66 bytes do; the login name may use all 98 bytes of its field.
  const auto name = Cuts(65), key = Cuts(21), mail = Cuts(65), fax = Cuts(51), host = Cuts(65), login = Cuts(98),
             password = Cuts(33), path = Cuts(97), share = Cuts(33), subject = Cuts(51), body = Cuts(201);
  // Record v + 1 uses the v-th cut for all its texts, so each field goes through the exact fit and
  // both kinds of straddling character.
  for (std::size_t v = 0; v < 3; ++v) {
    const WORD no = static_cast<WORD>(v + 1);
    // The same record is built twice, with the full texts for the book that is encoded and with
    // the shortened ones for the book the decoded result must equal.
    for (bool arrives : {false, true}) {
      auto pick = [&](const std::vector<Cut>& cuts) { return arrives ? cuts[v].arrives : cuts[v].sent; };
      CAbifData& target = arrives ? expected : sent;
      CAbifContactData c = Contact(no, pick(name), pick(mail), pick(fax));
      SetFieldText(c, &CAbifContactData::szIndexKey, pick(key));
      c.byFavorite = static_cast<BYTE>(v);
      target.AddContact(1, &c);
      auto fg = Group<CAbifFaxGroupData>(no, pick(name), {});
      fg.wMemberCount = 3;
      // The members run 3, 2, 1, so an encoder or decoder that sorted them would be noticed.
      for (WORD m = 0; m < 3; ++m) fg.wMembers[m] = static_cast<WORD>(3 - m);
      SetFieldText(fg, &CAbifFaxGroupData::szIndexKey, pick(key));
      target.AddFaxGroup(1, &fg);
      // Only the first e-mail group has members. The entries then differ in length, 102 bytes and
      // twice 96, and the parser must step by the member count it has read to find the next group.
      auto eg = Group<CAbifEMailGroupData>(no, pick(name), v == 0 ? std::vector<WORD>{1, 2, 3} : std::vector<WORD>{});
      SetFieldText(eg, &CAbifEMailGroupData::szIndexKey, pick(key));
      target.AddEMailGroup(1, &eg);
      CAbifServerAddressData s{};
      s.wNo = no;
      s.byServerType = static_cast<BYTE>(v % 2);
      // Ports 0xFF00 to 0xFF02 have the top bit set and two different bytes, which shows up
      // swapped bytes and sign extension.
      s.wPort = static_cast<WORD>(0xFF00 + v);
      SetFieldText(s, &CAbifServerAddressData::szName, pick(name));
      SetFieldText(s, &CAbifServerAddressData::szServerName, pick(host));
      SetFieldText(s, &CAbifServerAddressData::szLoginName, pick(login));
      SetFieldText(s, &CAbifServerAddressData::szPassword, pick(password));
      SetFieldText(s, &CAbifServerAddressData::szPath, pick(path));
      SetFieldText(s, &CAbifServerAddressData::szShareName, pick(share));
      target.AddServerAddress(1, &s);
    }
  }
  // The book carries a single subject and a single body, so one straddling cut is tested on each:
  // the four-byte character on the subject, the three-byte one on the body.
  for (bool arrives : {false, true}) {
    CAbifEMailSubjectData sj{};
    SetFieldText(sj, &CAbifEMailSubjectData::szSubject, arrives ? subject[1].arrives : subject[1].sent);
    (arrives ? expected : sent).AddEMailSubject(1, &sj);
    CAbifEMailBodyData bd{};
    SetFieldText(bd, &CAbifEMailBodyData::szBody, arrives ? body[2].arrives : body[2].sent);
    (arrives ? expected : sent).AddEMailBody(1, &bd);
  }
  // A login name of 98 bytes fills its field with no NUL behind it.
  {
    // 49 characters of two bytes make exactly 98, so nothing is cut and the same record belongs in
    // both books.
    CAbifServerAddressData s{};
    s.wNo = 4;
    SetFieldText(s, &CAbifServerAddressData::szLoginName, std::u16string(49, u'\u00E9'));
    sent.AddServerAddress(1, &s);
    expected.AddServerAddress(1, &s);
  }

  // The capacities equal the number of records of each kind: 3 contacts, 3 e-mail groups, 4
  // servers, 3 fax groups. No number is free, so the delete lists are empty and the entries start
  // at 14 + 6 + 6 = 26.
  const _DEVSPEC spec{3, 3, 4, 3, 1, 1};
  CAbifData decoded;
  // All kinds are decoded into the one book `decoded`, each parser adding to its own list. A
  // failing ASSERT leaves just this lambda, so the remaining kinds still run and the comparisons
  // below report what is missing.
  auto roundTrip = [&](DWORD length, auto build, std::size_t entriesAt, BYTE kind, WORD count, auto parse) {
    Bytes request(length);
    ASSERT_EQ(build(std::span<BYTE>(request)), ABIF_OK);
    const Bytes reply = ReplyFromRequest(request, entriesAt, kind, count);
    ASSERT_EQ(parse(decoded, std::span<const BYTE>(reply)), ABIF_OK);
  };
  // Delete-and-write requests: header, delete section, (cap - n) = 0 numbers, write section.
  roundTrip(
      DeleteWriteContactRequestLength(sent, spec),
      [&](std::span<BYTE> o) { return MakeDeleteWriteContactRequest(sent, spec, 0, 0, o); }, 26, 0, 3,
      ParseReadContactReply);
  roundTrip(
      DeleteFaxRequestLength(sent, spec), [&](std::span<BYTE> o) { return MakeDeleteFaxRequest(sent, spec, 0, 0, o); },
      26, 3, 3, ParseReadFaxReply);
  roundTrip(
      DeleteWriteEmailRequestLength(sent, spec),
      [&](std::span<BYTE> o) { return MakeDeleteWriteEmailRequest(sent, spec, 0, 0, o); }, 26, 1, 3,
      ParseReadEMailReply);
  // Servers, subject and body go through the plain write requests, which have no delete section,
  // so their entries start at 14 + 6 = 20.
  roundTrip(
      WriteServerAddressRequestLength(sent),
      [&](std::span<BYTE> o) { return MakeWriteServerAddressRequest(sent, 0, 0, o); }, 20, 2, 4,
      ParseReadServerAddressReply);
  roundTrip(
      WriteEMailSubjectRequestLength(sent),
      [&](std::span<BYTE> o) { return MakeWriteEMailSubjectRequest(sent, 0, 0, o); }, 20, 4, 1,
      ParseReadEMailSubjectReply);
  roundTrip(
      WriteEMailBodyRequestLength(sent), [&](std::span<BYTE> o) { return MakeWriteEMailBodyRequest(sent, 0, 0, o); },
      20, 5, 1, ParseReadEMailBodyReply);

  EXPECT_TRUE(decoded.IsEqual(expected, ABIF_KIND_CONTACT));
  EXPECT_TRUE(decoded.IsEqual(expected, ABIF_KIND_FAXGROUP));
  EXPECT_TRUE(decoded.IsEqual(expected, ABIF_KIND_EMAILGROUP));
  EXPECT_TRUE(decoded.IsEqual(expected, ABIF_KIND_SERVERADDRESS));
  EXPECT_TRUE(decoded.IsEqual(expected, ABIF_KIND_EMAILSUBJECT));
  EXPECT_TRUE(decoded.IsEqual(expected, ABIF_KIND_EMAILBODY));
  // Byte-exact records, the field padding included.
  for (INT i = 0; i < 4; ++i) {
    // The comparison covers the bytes behind the texts too, so the decoder has to leave them zero,
    // as they are in the records built here from zeroed structures.
    EXPECT_EQ(std::memcmp(&decoded.m_arrServerAddress.GetAt(i), &expected.m_arrServerAddress.GetAt(i),
                          sizeof(CAbifServerAddressData)),
              0)
        << i;
  }
  EXPECT_EQ(GetFieldText(decoded.m_arrServerAddress.GetAt(3), &CAbifServerAddressData::szLoginName),
            std::u16string(49, u'\u00E9'));
}

TEST(CodecRoundTrip, AFullLoginNameLeavesNoNulInItsField) {
  CAbifData data;
  CAbifServerAddressData s{};
  s.wNo = 1;
  SetFieldText(s, &CAbifServerAddressData::szLoginName, std::u16string(49, u'\u00E9'));
  SetFieldText(s, &CAbifServerAddressData::szPassword, u"secret");
  data.AddServerAddress(1, &s);
  Bytes request(WriteServerAddressRequestLength(data));
  ASSERT_EQ(MakeWriteServerAddressRequest(data, 0, 0, request), ABIF_OK);
  // The server entry starts at 20, behind header and section, and its login name lies at offset
  // 138 of the entry.
  const BYTE* login = request.data() + 20 + 138;
  EXPECT_EQ(std::memchr(login, 0, 98), nullptr);
  EXPECT_EQ(login[98], 's');  // the password follows at once
}

// ---- Data that does not fit ----

TEST(CodecRequest, DataBeyondTheMachinesTablesIsRefusedBeforeAnythingIsWritten) {
  CAbifData data;
  // With the list limit lifted, the refusals below come from the encoder's own checks and not from
  // the list turning records away.
  data.m_arrContact.SetLimit(-1);
  for (WORD no = 1; no <= 4; ++no) data.AddContact(1, std::vector{Contact(no, u"c")}.data());
  struct Case {
    const char* name;
    std::function<void(CAbifData&)> change;
    _DEVSPEC spec;
    std::function<DWORD(const CAbifData&, const _DEVSPEC&, std::span<BYTE>)> build;
    std::function<DWORD(const CAbifData&, const _DEVSPEC&)> length;
  };
  // These wrappers fix passcode and lock kind at 0, which gives the four builders one signature
  // for the table.
  auto contacts = [](const CAbifData& d, const _DEVSPEC& s, std::span<BYTE> o) {
    return MakeDeleteWriteContactRequest(d, s, 0, 0, o);
  };
  auto fax = [](const CAbifData& d, const _DEVSPEC& s, std::span<BYTE> o) {
    return MakeDeleteFaxRequest(d, s, 0, 0, o);
  };
  auto mail = [](const CAbifData& d, const _DEVSPEC& s, std::span<BYTE> o) {
    return MakeDeleteWriteEmailRequest(d, s, 0, 0, o);
  };
  auto servers = [](const CAbifData& d, const _DEVSPEC& s, std::span<BYTE> o) {
    return MakeDeleteServerAddressRequest(d, s, 0, 0, o);
  };
  const std::vector<Case> cases = {
      {"more contacts than the table",
       [](CAbifData&) {},
       {3, 1, 1, 1, 1, 1},
       contacts,
       DeleteWriteContactRequestLength},
      {"more fax groups than the table",
       [](CAbifData& d) {
         d.AddFaxGroup(1, std::vector{Group<CAbifFaxGroupData>(1, u"a", {})}.data());
         d.AddFaxGroup(1, std::vector{Group<CAbifFaxGroupData>(2, u"b", {})}.data());
       },
       {4, 1, 1, 1, 1, 1},
       fax,
       DeleteFaxRequestLength},
      {"a fax group with more members than contacts",
       [](CAbifData& d) {
         // Five members against four contacts. The fax table has room for six groups, so the
         // member count is the one thing that does not fit.
         d.AddFaxGroup(1, std::vector{Group<CAbifFaxGroupData>(1, u"a", {1, 2, 3, 4, 9})}.data());
       },
       {4, 1, 1, 6, 1, 1},
       fax,
       DeleteFaxRequestLength},
      {"an e-mail group whose count exceeds its record",
       [](CAbifData& d) {
         auto g = Group<CAbifEMailGroupData>(1, u"a", {1});
         // The count is raised directly, as filling in eleven members would write past the
         // record's ten. The contacts are brought up to 20 so that the rule of no more members
         // than contacts is not what refuses the group.
         g.wMemberCount = 11;
         d.AddEMailGroup(1, &g);
         for (WORD no = 5; no <= 20; ++no) d.AddContact(1, std::vector{Contact(no, u"c")}.data());
       },
       {40, 10, 1, 6, 1, 1},
       mail,
       DeleteWriteEmailRequestLength},
      {"more servers than the table",
       [](CAbifData& d) {
         CAbifServerAddressData s[2]{};
         s[0].wNo = 1;
         s[1].wNo = 2;
         d.AddServerAddress(2, s);
       },
       {4, 1, 1, 1, 1, 1},
       servers,
       DeleteServerAddressRequestLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes its own copy. The limit is lifted before copying so that the copy can also
    // take the extra contacts of the e-mail case.
    CAbifData copy;
    copy.m_arrContact.SetLimit(-1);
    copy.Copy(data);
    c.change(copy);
    // The buffer has the length the library itself reports, so the result is the limit error and
    // not the parameter error for a wrong size.
    Bytes out(c.length(copy, c.spec), 0xEE);
    EXPECT_EQ(c.build(copy, c.spec, out), ABIF_ERR_LIMIT);
    // The whole buffer is compared: the records must be checked before the header goes out,
    // otherwise a half-built request would be left behind.
    EXPECT_EQ(out, Bytes(out.size(), 0xEE));
  }
}

TEST(CodecRequest, ListsBeyondAMessagesCountGetAHeaderSizedLengthAndAreRefused) {
  CAbifData data;
  data.m_arrEMailSubject.SetLimit(-1);
  // 0x10000 is one more than the 16-bit count of a section can express; cut to 16 bits it would
  // read as 0 and announce an empty list.
  const std::vector<CAbifEMailSubjectData> subjects(0x10000);
  ASSERT_EQ(data.AddEMailSubject(static_cast<INT>(subjects.size()), subjects.data()), ABIF_OK);
  // For data that cannot be sent the length is a fixed 26, a header and two section heads, instead
  // of a product over the records. The caller still gets a usable buffer size, and the builder
  // then reports the limit error.
  ASSERT_EQ(WriteEMailSubjectRequestLength(data), 26u);
  Bytes out(26, 0xEE);
  EXPECT_EQ(MakeWriteEMailSubjectRequest(data, 0, 0, out), ABIF_ERR_LIMIT);
  EXPECT_EQ(out, Bytes(26, 0xEE));

  CAbifData contacts;
  for (WORD no = 1; no <= 3; ++no) contacts.AddContact(1, std::vector{Contact(no, u"c")}.data());
  // The same length comes back when the records simply outnumber the table, here three contacts
  // for two places.
  EXPECT_EQ(DeleteWriteContactRequestLength(contacts, _DEVSPEC{2, 1, 1, 1, 1, 1}), 26u);
}

TEST(CodecRequest, EncoderStopsAtTheEndOfItsBuffer) {
  CAbifData data;
  for (WORD no = 1; no <= 2; ++no) data.AddContact(1, std::vector{Contact(no, u"c")}.data());
  Bytes buffer(212 + 100, 0xEE);
  // The cursor's end lies one byte before the buffer's. The first entry takes 212 bytes and leaves
  // 99, too few for the second.
  DevWriteCursor cursor{buffer.data(), buffer.data() + 212 + 99};
  EXPECT_EQ(EncodeContactEntries(cursor, data), ABIF_ERR_LIMIT);
  // The cursor stays at the start of the entry that did not fit. A contact entry begins with a
  // zero byte, so the 0xEE found there shows that none of it was written.
  EXPECT_EQ(cursor.p, buffer.data() + 212);
  EXPECT_EQ(buffer[212], 0xEE);
}

// ---- Replies ----

Bytes ReplyWith(BYTE kind, WORD count, const Bytes& entries, bool shortHeader = false) {
  // Byte 2 of the header tells its length: 0 means 10 bytes, the normal form has 14. `count` is
  // written as given and not checked against `entries`, which lets a test announce more than it
  // delivers.
  Bytes reply = Header(1);
  if (shortHeader) {
    reply.resize(10);
    reply[2] = 0;
  }
  AddSection(reply, 1, kind, 1, count);
  reply.insert(reply.end(), entries.begin(), entries.end());
  return reply;
}

Bytes ContactEntry(WORD no, const std::string& name) {
  Bytes e(212, 0);
  PutBE16(e.data() + 2, no);
  PutText(e, 4, name);
  return e;
}

Bytes GroupEntry(WORD no, WORD memberCount, std::size_t membersPresent) {
  // The announced count and the members really present are separate, so that an entry can claim
  // more than it holds. Count 5 with 4 present gives 104 bytes where 106 are announced.
  Bytes e(96 + 2 * membersPresent, 0);
  PutBE16(e.data() + 2, no);
  PutBE16(e.data() + 94, memberCount);
  for (std::size_t i = 0; i < membersPresent; ++i) PutBE16(e.data() + 96 + 2 * i, static_cast<WORD>(i + 1));
  return e;
}

Bytes SpecReply(WORD messageClass, std::vector<std::pair<BYTE, BYTE>> entries) {
  Bytes reply = Header(messageClass);
  // Capacities count up from 100 in the order of the entries, so a value that lands in the wrong
  // field is recognised. The 10-byte entries follow the header directly, with the capacity at
  // offset 6.
  WORD capacity = 100;
  for (auto [op, kind] : entries) {
    Bytes e(10, 0);
    e[0] = op;
    e[1] = kind;
    PutBE16(e.data() + 6, capacity++);
    reply.insert(reply.end(), e.begin(), e.end());
  }
  return reply;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(CodecReply, ShortAndLyingRepliesAreRejected) {
  using Parse = std::function<DWORD(CAbifData&, std::span<const BYTE>)>;
  const Parse contacts = ParseReadContactReply, fax = ParseReadFaxReply, mail = ParseReadEMailReply,
              servers = ParseReadServerAddressReply, subject = ParseReadEMailSubjectReply,
              body = ParseReadEMailBodyReply;
  // The parsers that fill no book are wrapped to the common signature; their book stays empty, so
  // their cases expect 0 records.
  const Parse spec = [](CAbifData&, std::span<const BYTE> r) {
    _DEVSPEC s{};
    return ParseReadSpecReply(r, &s);
  };
  const Parse lock = [](CAbifData&, std::span<const BYTE> r) {
    WORD kind = 9;
    return ParseCheckPasswordLockReply(LOCK_PANEL, r, &kind);
  };
  const Parse passcode = [](CAbifData&, std::span<const BYTE> r) { return ParseCheckPasswordReply(r); };
  Bytes wrongClass = ReplyWith(0, 0, {});
  PutBE16(wrongClass.data(), 2);
  Bytes deleteOp = ReplyWith(0, 0, {});
  // Byte 14 is the first one behind the long header and holds the section's operation; 2 is the
  // delete operation of requests, where a reply must carry 1.
  deleteOp[14] = 2;
  Bytes lockReply = ReplyWith(6, 1, {1, 0});
  struct Case {
    const char* name;
    Parse parse;
    Bytes reply;
    DWORD expected;
    INT records;  // appended before the failure
  };
  // Sizes are chosen one step past the border: 211 of a contact's 212 bytes, 51 of a subject's 52,
  // 201 of a body's 202. The groups of 121 and 11 bring all their members along, so it is the
  // record's own limit that refuses them. Entries complete before the error stay in the book,
  // hence the cases with 1 record.
  const std::vector<Case> cases = {
      {"shorter than a header", contacts, Bytes{0, 1, 2, 0, 0}, ABIF_ERR_REPLY, 0},
      {"empty", subject, Bytes{}, ABIF_ERR_REPLY, 0},
      {"header without section", contacts, Header(1), ABIF_ERR_REPLY, 0},
      {"class 2", contacts, wrongClass, ABIF_ERR_REPLY, 0},
      {"delete op", contacts, deleteOp, ABIF_ERR_REPLY, 0},
      {"other kind", fax, ReplyWith(1, 0, {}), ABIF_ERR_REPLY, 0},
      {"count beyond the buffer", contacts, ReplyWith(0, 2, ContactEntry(1, "a")), ABIF_ERR_REPLY, 1},
      {"entry cut short", contacts, ReplyWith(0, 1, Bytes(211, 0)), ABIF_ERR_REPLY, 0},
      {"count 0xFFFF", servers, ReplyWith(2, 0xFFFF, Bytes(402, 0)), ABIF_ERR_REPLY, 1},
      {"fax group of 121", fax, ReplyWith(3, 1, GroupEntry(1, 121, 121)), ABIF_ERR_REPLY, 0},
      {"e-mail group of 11", mail, ReplyWith(1, 1, GroupEntry(1, 11, 11)), ABIF_ERR_REPLY, 0},
      {"members beyond the buffer", fax, ReplyWith(3, 1, GroupEntry(1, 5, 4)), ABIF_ERR_REPLY, 0},
      {"second group beyond the buffer", mail, ReplyWith(1, 2, Concat({GroupEntry(1, 2, 2), GroupEntry(2, 10, 9)})),
       ABIF_ERR_REPLY, 1},
      {"subject cut short", subject, ReplyWith(4, 1, Bytes(51, 0)), ABIF_ERR_REPLY, 0},
      {"body cut short", body, ReplyWith(5, 1, Bytes(201, 0)), ABIF_ERR_REPLY, 0},
      {"body with subject kind", body, ReplyWith(4, 1, Bytes(202, 0)), ABIF_ERR_REPLY, 0},
      {"capacity class 1", spec, SpecReply(1, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}), ABIF_ERR_REPLY, 0},
      {"capacity out of order", spec, SpecReply(4, {{0, 0}, {0, 2}, {0, 1}, {0, 3}}), ABIF_ERR_REPLY, 0},
      {"capacity op 1", spec, SpecReply(4, {{0, 0}, {0, 1}, {1, 2}, {0, 3}}), ABIF_ERR_REPLY, 0},
      {"capacity with three entries", spec, SpecReply(4, {{0, 0}, {0, 1}, {0, 2}}), ABIF_ERR_REPLY, 0},
      {"lock state missing", lock, ReplyWith(6, 1, {}), ABIF_ERR_REPLY, 0},
      {"lock state of another kind", lock, ReplyWith(4, 1, {1, 1}), ABIF_ERR_REPLY, 0},
      {"passcode answer of another kind", passcode, ReplyWith(0, 0, {}), ABIF_ERR_REPLY, 0},
      {"lock state", lock, lockReply, ABIF_OK, 0},
      {"no contacts", contacts, ReplyWith(0, 0, {}), ABIF_OK, 0},
      {"short header", contacts, ReplyWith(0, 1, ContactEntry(7, "x"), true), ABIF_OK, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAbifData data;
    EXPECT_EQ(c.parse(data, c.reply), c.expected);
    // Summing all lists also catches a record that a parser put into a list of another kind.
    EXPECT_EQ(data.m_arrContact.GetSize() + data.m_arrFaxGroup.GetSize() + data.m_arrEMailGroup.GetSize() +
                  data.m_arrServerAddress.GetSize() + data.m_arrEMailSubject.GetSize() + data.m_arrEMailBody.GetSize(),
              c.records);
  }
}

TEST(CodecReply, SectionFollowsTheHeaderLengthCode) {
  const Bytes shortForm = ReplyWith(0, 1, ContactEntry(7, "x"), true);
  const Bytes longForm = ReplyWith(0, 1, ContactEntry(8, "y"));
  CAbifData data;
  ASSERT_EQ(ParseReadContactReply(data, shortForm), ABIF_OK);
  // Parsing into the same book again adds to what is there; the parser does not clear the list, so
  // both contacts are present afterwards in call order.
  ASSERT_EQ(ParseReadContactReply(data, longForm), ABIF_OK);
  ASSERT_EQ(data.m_arrContact.GetSize(), 2);
  const WORD first = data.m_arrContact.GetAt(0).wNo, second = data.m_arrContact.GetAt(1).wNo;
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 8);
  // The short form's bytes read as a long header put the section on the count: op 0.
  Bytes misread = shortForm;
  // The short form has its section in bytes 10 to 15, and the count 1 ends it as 00 01. A parser
  // that expects 14 header bytes starts at byte 14 and finds 0 where the operation 1 should be.
  misread[2] = 1;
  EXPECT_EQ(ParseReadContactReply(data, misread), ABIF_ERR_REPLY);
}

TEST(CodecReply, SubjectWithCountZeroStillGivesOneRecord) {
  CAbifData data;
  // The subject parser takes one entry whatever the count says, but its 52 bytes must be there;
  // the empty reply and the one of 51 bytes are refused above.
  ASSERT_EQ(ParseReadEMailSubjectReply(data, ReplyWith(4, 0, Bytes(52, 0))), ABIF_OK);
  ASSERT_EQ(data.m_arrEMailSubject.GetSize(), 1);
  EXPECT_EQ(GetFieldText(data.m_arrEMailSubject.GetAt(0), &CAbifEMailSubjectData::szSubject), u"");
}

TEST(CodecReply, AFullListEndsTheParseWithTheLimitAndKeepsWhatFitted) {
  CAbifData data;
  data.m_arrContact.SetLimit(1);
  const Bytes reply = ReplyWith(0, 2, Concat({ContactEntry(1, "a"), ContactEntry(2, "b")}));
  // Unlike a malformed reply this gives the limit error, so a caller can tell a full list from a
  // bad message. The first contact was added before the second one failed and is not taken back.
  EXPECT_EQ(ParseReadContactReply(data, reply), ABIF_ERR_LIMIT);
  ASSERT_EQ(data.m_arrContact.GetSize(), 1);
  EXPECT_EQ(GetFieldText(data.m_arrContact.GetAt(0), &CAbifContactData::szName), u"a");
}

TEST(CodecReply, LockStateAndCapacities) {
  // The two state bytes belong to the panel lock and the scan and fax lock, in this order. The
  // lock asked about selects the byte, and 0 is reported as LOCK_NONE.
  const Bytes state = ReplyWith(6, 1, {0, 1});
  // 9 is a starting value that neither check below expects, so the parser must really have stored
  // a result.
  WORD kind = 9;
  ASSERT_EQ(ParseCheckPasswordLockReply(LOCK_PANEL, state, &kind), ABIF_OK);
  EXPECT_EQ(kind, LOCK_NONE);
  ASSERT_EQ(ParseCheckPasswordLockReply(LOCK_SCANFAX, state, &kind), ABIF_OK);
  EXPECT_EQ(kind, LOCK_SCANFAX);

  _DEVSPEC spec{};
  ASSERT_EQ(ParseReadSpecReply(SpecReply(4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}), &spec), ABIF_OK);
  EXPECT_EQ(spec.wContact, 100);
  EXPECT_EQ(spec.wEMailGroup, 101);
  EXPECT_EQ(spec.wServerAddress, 102);
  EXPECT_EQ(spec.wFaxGroup, 103);
  // The reply has no entries for subject and body; the parser sets these two capacities to 1
  // itself.
  EXPECT_EQ(spec.wEMailSubject, 1);
  EXPECT_EQ(spec.wEMailBody, 1);
}

// Capacities are bounded by the record limits (a smaller one stays), and reply sizes are
// computed without wrapping even from capacities that were not bounded.
TEST(CodecSizes, CapacitiesAreBoundedAndReplySizesNeverWrap) {
  _DEVSPEC claimed{};
  claimed.wContact = claimed.wEMailGroup = claimed.wServerAddress = claimed.wFaxGroup = 0xFFFF;
  // 65535 groups with 65535 two-byte members each would need about 8.6 billion bytes, more than 32
  // bits hold. The result is held at 1 MiB instead of wrapping to a small size that a real reply
  // would overrun.
  EXPECT_EQ(ReadFaxReplyCapacity(claimed), 1024u * 1024u);
  EXPECT_EQ(ReadEMailReplyCapacity(claimed), 1024u * 1024u);
  BoundCapacities(claimed);
  EXPECT_EQ(claimed.wContact, 120);
  EXPECT_EQ(claimed.wEMailGroup, 10);
  EXPECT_EQ(claimed.wServerAddress, 32);
  EXPECT_EQ(claimed.wFaxGroup, 6);
  EXPECT_EQ(ReadContactReplyCapacity(claimed), 120u * 212u + 20u);
  // 240 is two bytes for each of 120 contacts, although an e-mail group record takes just ten
  // members, so the buffer is larger than such a reply can fill. The 20 bytes are header and
  // section head.
  EXPECT_EQ(ReadEMailReplyCapacity(claimed), 10u * (96u + 240u) + 20u);
  EXPECT_EQ(ReadFaxReplyCapacity(claimed), 6u * (96u + 240u) + 20u);
  EXPECT_EQ(ReadServerAddressReplyCapacity(claimed), 32u * 402u + 20u);

  _DEVSPEC small{};
  small.wContact = 12;
  small.wEMailGroup = 3;
  small.wServerAddress = 4;
  small.wFaxGroup = 2;
  BoundCapacities(small);
  EXPECT_EQ(small.wContact, 12);
  EXPECT_EQ(small.wEMailGroup, 3);
  EXPECT_EQ(small.wServerAddress, 4);
  EXPECT_EQ(small.wFaxGroup, 2);
}

TEST(CodecReply, TextWithoutNulIsReadToTheFieldsEndOnly) {
  Bytes entry = ContactEntry(1, "");
  // The record takes 64 units of the 66 bytes. The index key starts right behind at offset 70 and
  // must come out empty, which shows that the read stopped at the field's end.
  std::memset(entry.data() + 4, 'n', 66);    // name fills its field
  // Nothing follows this field in the reply, so reading on in search of a NUL would leave the
  // buffer: 159 + 53 = 212. The record keeps 50 units of it.
  std::memset(entry.data() + 159, 'f', 53);  // fax number fills its field up to the entry's end
  CAbifData data;
  ASSERT_EQ(ParseReadContactReply(data, ReplyWith(0, 1, entry)), ABIF_OK);
  const CAbifContactData c = data.m_arrContact.GetAt(0);
  EXPECT_EQ(GetFieldText(c, &CAbifContactData::szName), std::u16string(64, u'n'));
  EXPECT_EQ(GetFieldText(c, &CAbifContactData::szIndexKey), u"");
  EXPECT_EQ(GetFieldText(c, &CAbifContactData::szFaxNo), std::u16string(50, u'f'));
}

// A name's 66 bytes may decode to more than the record's 64 units (invalid bytes read as
// one U+FFFD each): the record keeps the first 64; a surrogate pair in the last two units
// is kept whole.
TEST(CodecReply, LongTextIsCutToWholeCharactersOfTheRecord) {
  struct Case {
    const char* name;
    std::string wire;  // at most the field's 66 bytes
    std::u16string expected;
  };
  // Four bytes in UTF-8 but two units in UTF-16. With 62 letters that is 66 bytes on the wire and
  // exactly 64 units in the record, so the pair just fits.
  const std::string emoji = "\xF0\x9F\x98\x80";
  const std::vector<Case> cases = {
      {"pair at the end", std::string(62, 'a') + emoji, std::u16string(62, u'a') + u"\U0001F600"},
      {"invalid bytes", std::string(60, 'a') + "\xFF\xFF\xFF\xFF\xFF\xFF", std::u16string(60, u'a') + u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes entry = ContactEntry(1, "");
    // Both texts use all 66 bytes and have no NUL; a longer one would run into the index key. In
    // the second case 60 letters and 6 replacement characters decode to 66 units, of which the
    // last two are dropped.
    std::memcpy(entry.data() + 4, c.wire.data(), c.wire.size());
    CAbifData data;
    ASSERT_EQ(ParseReadContactReply(data, ReplyWith(0, 1, entry)), ABIF_OK);
    EXPECT_EQ(GetFieldText(data.m_arrContact.GetAt(0), &CAbifContactData::szName), c.expected);
  }
}

}  // namespace
