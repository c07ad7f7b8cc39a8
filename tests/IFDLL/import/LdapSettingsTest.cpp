/*
 * Checks the LDAP settings block in memory and on its way through the registry, down to single
 * bytes. A test usually starts from DefaultLdapSettings, changes fields directly or through the
 * setters, and passes the block through WriteLdapSettings and ReadLdapSettings or writes raw bytes
 * under the same key and value. The password field gets its own tests because it holds either a
 * protected form or older plain text. Tests that touch the registry or protect a password create a
 * TempRoot first, since stored data and the ability to open a password both depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "IFDLL/import/LdapSettings.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace {

constexpr std::u16string_view kKey = u"Software\\Tessaril\\Quillmate\\Ovalyne QX21x w";
constexpr std::u16string_view kValue = u"LDAPSettings";

// Copies the whole struct, padding included, so that comparing two results also catches stray
// bytes which a field by field comparison would miss.
std::vector<BYTE> BytesOf(const LDAPSETTINGS& block) {
  std::vector<BYTE> bytes(sizeof block);
  std::memcpy(bytes.data(), &block, sizeof block);
  return bytes;
}

// An empty needle counts as found in a non-empty haystack, so the password cases must not be
// empty.
bool Contains(const std::vector<BYTE>& haystack, const std::vector<BYTE>& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

TEST(LdapSettingsTest, DefaultBlock) {
  const LDAPSETTINGS block = DefaultLdapSettings();
  EXPECT_EQ(LdapText(block.server), u"");
  EXPECT_EQ(block.port, 389);
  EXPECT_EQ(block.ssl, 0);
  EXPECT_EQ(block.authRequired, 0);
  EXPECT_EQ(block.secureAuth, 0);
  EXPECT_EQ(block.referrals, 0);
  EXPECT_EQ(block.hopLimit, 3);
  EXPECT_EQ(LdapText(block.nameAttr), u"cn");
  EXPECT_EQ(LdapText(block.faxAttr), u"facsimileTelephoneNumber");
  EXPECT_EQ(LdapText(block.mailAttr), u"mail");
  EXPECT_EQ(LdapText(block.companyAttr), u"o");
  EXPECT_EQ(LdapText(block.memoAttr), u"description");
  EXPECT_EQ(block.subtree, 0);
  EXPECT_EQ(block.timeMode, 1);
  EXPECT_EQ(block.seconds, 30);
  EXPECT_EQ(block.maxResults, 100);
  EXPECT_EQ(GetLdapPassword(block), u"");
  // Everything not named in the defaults is zero, the padding and the text tails included.
  const std::vector<BYTE> bytes = BytesOf(block);
  EXPECT_EQ(bytes[2086], 0);
  EXPECT_EQ(bytes[2087], 0);
  // The nameAttr field starts at byte 1436 and is 130 bytes long, room for 65 units. "cn" and its
  // terminator take 6 bytes, and the tail after them has to be zero.
  EXPECT_TRUE(std::all_of(bytes.begin() + 1436 + 6, bytes.begin() + 1566, [](BYTE b) { return b == 0; }));
}

TEST(LdapSettingsTest, MissingValueLeavesTheBlockAndCreatesTheKey) {
  qm::test::TempRoot root;
  LDAPSETTINGS block = DefaultLdapSettings();
  // A port that differs from the default 389 shows that a failed read does not reset the block to
  // defaults.
  block.port = 1234;
  EXPECT_EQ(ReadLdapSettings(block), 2);
  EXPECT_EQ(block.port, 1234);
  // The read itself has to create the key, because nothing else in this test touches the registry.
  EXPECT_EQ(qm::RegOpenKey(qm::RegHive::CurrentUser, kKey), 0u);
}

TEST(LdapSettingsTest, WrittenBlockReadsBackWhole) {
  qm::test::TempRoot root;
  LDAPSETTINGS written = DefaultLdapSettings();
  SetLdapText(written.server, u"ldap.example.com");
  SetLdapText(written.baseDn, u"ou=people,dc=example,dc=com");
  written.ssl = 1;
  written.port = 636;
  written.maxResults = 999;
  WriteLdapSettings(written);

  std::vector<BYTE> stored;
  ASSERT_EQ(qm::RegReadBinary(qm::RegHive::CurrentUser, kKey, kValue, stored), 0u);
  // The stored value is the raw image of the struct, so moving or resizing a field would change
  // the meaning of values already stored.
  EXPECT_EQ(stored, BytesOf(written));

  LDAPSETTINGS read = DefaultLdapSettings();
  EXPECT_EQ(ReadLdapSettings(read), 0);
  EXPECT_EQ(BytesOf(read), BytesOf(written));
}

// A short value replaces the whole block: what it does not cover becomes zero and does not keep
// the caller's defaults. Here hopLimit turns from 3 to 0 and maxResults from 100 to 0.
TEST(LdapSettingsTest, ShorterValueFillsFromTheStartAndLeavesTheRestZero) {
  qm::test::TempRoot root;
  LDAPSETTINGS source = DefaultLdapSettings();
  SetLdapText(source.server, u"host");
  source.port = 10389;
  std::vector<BYTE> shortValue = BytesOf(source);
  shortValue.resize(140);  // server, port and the first byte of ssl
  ASSERT_EQ(qm::RegWriteBinary(qm::RegHive::CurrentUser, kKey, kValue, shortValue), 0u);

  LDAPSETTINGS read = DefaultLdapSettings();
  EXPECT_EQ(ReadLdapSettings(read), 0);
  EXPECT_EQ(LdapText(read.server), u"host");
  EXPECT_EQ(read.port, 10389);
  EXPECT_EQ(read.hopLimit, 0);
  EXPECT_EQ(read.maxResults, 0);
  EXPECT_EQ(LdapText(read.nameAttr), u"");
}

TEST(LdapSettingsTest, LongerValueIsIgnored) {
  qm::test::TempRoot root;
  LDAPSETTINGS source = DefaultLdapSettings();
  // Port 1 tells the stored bytes from the defaults, so a partial copy of the rejected value would
  // show in the comparison below.
  source.port = 1;
  std::vector<BYTE> longValue = BytesOf(source);
  // One byte more than the struct is enough for the read to refuse the value and leave the block
  // as it was.
  longValue.push_back(0);
  ASSERT_EQ(qm::RegWriteBinary(qm::RegHive::CurrentUser, kKey, kValue, longValue), 0u);

  LDAPSETTINGS read = DefaultLdapSettings();
  EXPECT_NE(ReadLdapSettings(read), 0);
  EXPECT_EQ(BytesOf(read), BytesOf(DefaultLdapSettings()));
}

// A string value is taken as raw bytes: its text lands at the start of the block, in server, and
// port becomes 0 because the value is too short to reach it.
TEST(LdapSettingsTest, StoredTypeIsNotChecked) {
  qm::test::TempRoot root;
  ASSERT_EQ(qm::RegWriteString(qm::RegHive::CurrentUser, kKey, kValue, u"ab"), 0u);
  LDAPSETTINGS read = DefaultLdapSettings();
  EXPECT_EQ(ReadLdapSettings(read), 0);
  EXPECT_EQ(LdapText(read.server), u"ab");
  EXPECT_EQ(read.port, 0);
}

TEST(LdapSettingsTest, TextSettersCutToTheFieldAndZeroTheRest) {
  LDAPSETTINGS block = DefaultLdapSettings();
  // 100 units are cut to 64, which leaves the last of the field's 65 units for the terminator.
  SetLdapText(block.nameAttr, std::u16string(100, u'a'));
  EXPECT_EQ(LdapText(block.nameAttr), std::u16string(64, u'a'));
  SetLdapText(block.nameAttr, u"sn");
  EXPECT_EQ(LdapText(block.nameAttr), u"sn");
  const std::vector<BYTE> bytes = BytesOf(block);
  // Counting starts right after the 4 bytes of "sn", so the terminator and the remains of the
  // longer text before it must all be zero.
  EXPECT_TRUE(std::all_of(bytes.begin() + 1436 + 4, bytes.begin() + 1566, [](BYTE b) { return b == 0; }));
}

struct PasswordCase {
  const char* label;
  std::u16string password;
};

// GoogleTest finds this by argument lookup and prints the label in place of a dump of the struct.
void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.label; }

class LdapPasswordTest : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(LdapPasswordTest, RoundTripHoldsNoPlainText) {
  qm::test::TempRoot root;
  const std::u16string& password = GetParam().password;
  LDAPSETTINGS block = DefaultLdapSettings();
  ASSERT_TRUE(SetLdapPassword(block, password));
  EXPECT_EQ(GetLdapPassword(block), password);

  WriteLdapSettings(block);
  LDAPSETTINGS read = DefaultLdapSettings();
  ASSERT_EQ(ReadLdapSettings(read), 0);
  EXPECT_EQ(GetLdapPassword(read), password);

  // Neither the UTF-8 nor the UTF-16 form is in the block or in the hive file.
  std::vector<BYTE> stored;
  ASSERT_EQ(qm::RegReadBinary(qm::RegHive::CurrentUser, kKey, kValue, stored), 0u);
  const std::string utf8 = qm::Utf16ToUtf8(password);
  const std::vector<BYTE> asUtf8(utf8.begin(), utf8.end());
  std::vector<BYTE> asUtf16(password.size() * 2);
  std::memcpy(asUtf16.data(), password.data(), asUtf16.size());
  EXPECT_FALSE(Contains(stored, asUtf8));
  EXPECT_FALSE(Contains(stored, asUtf16));
  const std::string hiveText = qm::test::ReadFileText(qm::RegHivePath(qm::RegHive::CurrentUser));
  EXPECT_EQ(hiveText.find(utf8), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Passwords, LdapPasswordTest,
                         ::testing::Values(PasswordCase{"Short", u"secret-pw"},
                                           PasswordCase{"LongestAscii", std::u16string(127, u'x') + u""},
                                           PasswordCase{"NonAscii", u"p\u00e4ss\u00f6rd\u20ac"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(LdapSettingsTest, EachProtectionIsFresh) {
  qm::test::TempRoot root;
  LDAPSETTINGS first = DefaultLdapSettings();
  LDAPSETTINGS second = DefaultLdapSettings();
  ASSERT_TRUE(SetLdapPassword(first, u"same"));
  ASSERT_TRUE(SetLdapPassword(second, u"same"));
  // The same text under the same root still gives different bytes, so stored fields cannot be
  // compared to find out whether two passwords are equal.
  EXPECT_NE(std::memcmp(first.password, second.password, sizeof first.password), 0);
}

TEST(LdapSettingsTest, PasswordWhoseProtectedFormDoesNotFitIsRefused) {
  qm::test::TempRoot root;
  LDAPSETTINGS block = DefaultLdapSettings();
  ASSERT_TRUE(SetLdapPassword(block, u"kept"));
  // 127 three-byte characters are 381 bytes of UTF-8: more than the field can hold.
  EXPECT_FALSE(SetLdapPassword(block, std::u16string(127, u'\u20ac')));
  // A refused password leaves the earlier one in place, so the setter must not touch the field
  // before it knows that the new form fits.
  EXPECT_EQ(GetLdapPassword(block), u"kept");
  // 209 bytes of text make a 250-byte blob, the most that fits.
  EXPECT_TRUE(SetLdapPassword(block, std::u16string(209, u'y')));
  EXPECT_EQ(GetLdapPassword(block), std::u16string(209, u'y'));
  // Protection adds 41 bytes to the text (209 + 41 = 250), so 210 bytes make 251, one too many for
  // the 256-byte field with the 6 bytes it needs besides the blob.
  EXPECT_FALSE(SetLdapPassword(block, std::u16string(210, u'y')));
}

TEST(LdapSettingsTest, EmptyPasswordClearsTheField) {
  qm::test::TempRoot root;
  LDAPSETTINGS block = DefaultLdapSettings();
  ASSERT_TRUE(SetLdapPassword(block, u"something"));
  ASSERT_TRUE(SetLdapPassword(block, u""));
  // An empty password is stored as an all-zero field, not as a protected empty text.
  EXPECT_TRUE(std::all_of(std::begin(block.password), std::end(block.password), [](BYTE b) { return b == 0; }));
  EXPECT_EQ(GetLdapPassword(block), u"");
}

TEST(LdapSettingsTest, LegacyPlainPasswordIsStillRead) {
  qm::test::TempRoot root;
  LDAPSETTINGS block = DefaultLdapSettings();
  const std::u16string legacy = u"OldSecret1";
  // Only the 20 bytes of text are copied; the zeros already in the default block end it.
  std::memcpy(block.password, legacy.data(), legacy.size() * sizeof(char16_t));
  EXPECT_EQ(GetLdapPassword(block), legacy);

  // A legacy field filled to the last unit without a terminator gives its 128 units.
  const std::u16string full(128, u'Q');
  std::memcpy(block.password, full.data(), sizeof block.password);
  EXPECT_EQ(GetLdapPassword(block), full);
}

TEST(LdapSettingsTest, DamagedOrForeignProtectedFieldGivesNoPassword) {
  qm::test::TempRoot root;
  LDAPSETTINGS block = DefaultLdapSettings();
  ASSERT_TRUE(SetLdapPassword(block, u"secret"));
  LDAPSETTINGS damaged = block;
  // One flipped bit has to give an empty password, not altered text and not the legacy reading of
  // the field as plain text.
  damaged.password[20] ^= 0x01;
  EXPECT_EQ(GetLdapPassword(damaged), u"");
  LDAPSETTINGS badLength = block;
  // These two bytes belong to the stored length. 0xFFFF claims far more than the 256-byte field
  // holds, and the getter must reject it without reading past the end.
  badLength.password[4] = 0xFF;
  badLength.password[5] = 0xFF;
  EXPECT_EQ(GetLdapPassword(badLength), u"");

  // Another user's key cannot open it.
  qm::test::TempRoot otherUser;
  EXPECT_EQ(GetLdapPassword(block), u"");
}

}  // namespace
