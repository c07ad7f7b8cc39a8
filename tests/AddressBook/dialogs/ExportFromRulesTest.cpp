/*
 * Compares typed export names with the resulting path: a relative name is placed under the desktop
 * folder and gets ".csv" unless it already ends so, while an absolute path is taken unchanged,
 * even without an extension.
 */
#include <gtest/gtest.h>

#include "AddressBook/dialogs/rules/ExportFromRules.h"

TEST(ExportFromRules, TypedNameBecomesTheFileToWrite) {
  const std::filesystem::path desktop = "/home/user/Desktop";
  // The ending is compared by exact case, so "contacts.CSV" becomes "contacts.CSV.csv".
  const struct {
    const char* what;
    std::u16string typed;
    std::u16string expected;
  } cases[] = {
      {"plain name", u"contacts", u"/home/user/Desktop/contacts.csv"},
      {"already .csv", u"contacts.csv", u"/home/user/Desktop/contacts.csv"},
      {"other letter case", u"contacts.CSV", u"/home/user/Desktop/contacts.CSV.csv"},
      {"other extension", u"contacts.txt", u"/home/user/Desktop/contacts.txt.csv"},
      {"subfolder", u"books/contacts", u"/home/user/Desktop/books/contacts.csv"},
      {"absolute without extension", u"/tmp/contacts", u"/tmp/contacts"},
      {"absolute with extension", u"/tmp/contacts.csv", u"/tmp/contacts.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportPathFromTypedName(c.typed, desktop), c.expected) << c.what;
}
