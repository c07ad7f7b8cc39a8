/*
 * Checks the rules for names, comments, passwords and folder paths with tables of texts, each
 * paired with the verdict expected from one yes-or-no function. Share keys are tested differently:
 * two names are compared by whether their keys are equal. Limits are tested on both sides, with
 * the longest accepted text next to one a character longer.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/accounts/AccountNames.h"

namespace qm::accounts {
namespace {

struct Case {
  std::string text;
  bool accepted;
};

// The limit is 32 characters. Names made only of digits are refused because tools can read them as
// a uid; one letter anywhere, as in 1001a, is enough. A leading hyphen would look like an option.
TEST(AccountNames, UserNamesAreShortPlainAndNeverAnOption) {
  const Case cases[] = {
      {"QV_ab12CD34", true}, {"scan.user-1", true},
      {"_x", true},          {std::string(32, 'a'), true},
      {"", false},           {std::string(33, 'a'), false},
      {"-rf", false},        {".hidden", false},
      {"a b", false},        {"a:b", false},
      {"a/b", false},        {"a\nb", false},
      {"a[b]", false},       {"a%b", false},
      {"näme", false},       {"a,b", false},
      {"1001", false},       {"0", false},
      {"1001a", true},       {"a1001", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStrictUserName(c.text), c.accepted) << c.text;
}

// Single blanks inside a name are fine, but not at its ends or in a row. Reserved names are
// matched as a whole, ignoring case and blanks: "ho mes" is refused as homes, while homes2 passes.
TEST(AccountNames, ShareNamesCannotBreakOrNameASection) {
  const Case cases[] = {
      {"SCAN_AB12CD34$", true},
      {"My Scans", true},
      {"a.b", true},
      {std::string(32, 'S'), true},
      {"", false},
      {" lead", false},
      {"trail ", false},
      {"-opt", false},
      {"...", false},
      {"a[b", false},
      {"a]b", false},
      {"a%b", false},
      {"a/b", false},
      {"a:b", false},
      {"a\nb", false},
      {"a\tb", false},
      {"a;b", false},
      {"a#b", false},
      {"a\\b", false},
      {"global", false},
      {"GLOBAL", false},
      {"homes", false},
      {"printers", false},
      {"Print$", false},
      {"IPC$", false},
      {std::string(33, 'S'), false},
      // Names Samba reads as another name, or as one of its special sections.
      {"Team Docs", true},
      {"Team  Docs", false},
      {"x   y", false},
      {"Globals", false},
      {"ho mes", false},
      {"Print ers", false},
      {"G l o b a l", false},
      {"homes2", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStrictShareName(c.text), c.accepted) << c.text;
}

// Case is ignored, outer blanks are dropped, and a run of blanks or tabs counts as one blank. A
// blank is not dropped altogether, so TeamDocs and Team Docs stay different.
TEST(AccountNames, ShareKeysAreTheNamesAsSambaReadsThem) {
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {"Team Docs", "team  docs", true}, {"Bob Scans", " BOB\tSCANS ", true}, {"SCAN_A$", "scan_a$", true},
      {"TeamDocs", "Team Docs", false},  {"Team Docs", "Team Docs2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SambaShareKey(c.a) == SambaShareKey(c.b), c.same) << c.a << " / " << c.b;
}

// Colons separate the fields of the passwd file and commas those inside its comment field, so
// either would shift what follows.
TEST(AccountNames, CommentsStayOnOneHarmlessLine) {
  const Case cases[] = {
      {"Account for the scanner to save the scanned images to PC", true},
      {"", true},
      {std::string(128, 'c'), true},
      {std::string(129, 'c'), false},
      {"a:b", false},
      {"a,b", false},
      {"a=b", false},
      {"100%", false},
      {"back\\", false},
      {"line\nbreak", false},
      {" lead", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStrictComment(c.text), c.accepted) << c.text;
}

// A password is sent as a line of input, so a line break would end it early.
TEST(AccountNames, PasswordsArePrintableSingleLines) {
  const Case cases[] = {
      {"Ab3dEf6hIj9kLm", true}, {"with blank", true}, {std::string(127, 'p'), true}, {"", false},
      {std::string(128, 'p'), false}, {"two\nlines", false}, {"tab\t", false},  {"\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStrictPassword(c.text), c.accepted) << c.text;
}

// The bytes c3 bc are a valid UTF-8 letter. A lone c3 is cut short, and c0 af is an overlong form
// of the slash; both are refused. Samba would replace %U with a user name.
TEST(AccountNames, FolderPathsAreAbsoluteNormalAndPlain) {
  const Case cases[] = {
      {"/home/alice/Scans", true},   {"/srv/scan in", true}, {"/home/alice/Bilder \xc3\xbc", true},
      {"/", false},                  {"relative/x", false},  {"/a/", false},
      {"/a//b", false},              {"/a/./b", false},      {"/a/../b", false},
      {"/a/%U", false},              {"/a\\b", false},       {"/a\nb", false},
      {"/a/\"b\"", false},           {"/a/ b", false},       {"/a/b ", false},
      {"/a/\xc3", false},            {"/a/\xc0\xaf", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStrictFolderPath(c.text), c.accepted) << c.text;
}

}  // namespace
}  // namespace qm::accounts
