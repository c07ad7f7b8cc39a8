/*
 * Pins down equality and copying for share records and for the mail subject and body. Each share
 * case changes at most one field of a copy and compares it with the base in full and by content,
 * so the table shows which fields each mode looks at. The copy tests judge their results mainly
 * with the same IsEqual and therefore lean on the equality tests.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AddressBook/model/AdrShareData.h"
#include "AddressBook/model/AdrSubComm.h"
#include "ModelTestSupport.h"

namespace {

using modeltest::MakeShare;

TEST(ShareData, EqualityComparesEveryFieldExactly) {
  const auto base = MakeShare(u"Scans", 4);
  struct Case {
    const char* what;
    std::function<void(CAdrShareData&)> change;
    BOOL equalAll;
    BOOL equalContent;
  };
  // Share index and linked server id count only in the full comparison; the other fields count in
  // both. Letter case matters, so THISPC and thispc differ.
  const Case cases[] = {
      {"same", [](CAdrShareData&) {}, TRUE, TRUE},
      {"share index", [](CAdrShareData& s) { s.m_shareIndex = 2; }, FALSE, TRUE},
      {"linked server", [](CAdrShareData& s) { s.m_linkedServerId = 5; }, FALSE, TRUE},
      {"share created", [](CAdrShareData& s) { s.m_shareCreated = 1; }, FALSE, FALSE},
      {"share requested", [](CAdrShareData& s) { s.m_shareRequested = 0; }, FALSE, FALSE},
      {"create user", [](CAdrShareData& s) { s.m_createUser = 0; }, FALSE, FALSE},
      {"server case", [](CAdrShareData& s) { s.m_server = u"thispc"; }, FALSE, FALSE},
      {"share name", [](CAdrShareData& s) { s.m_shareName = u"scans"; }, FALSE, FALSE},
      {"folder", [](CAdrShareData& s) { s.m_folder = u"/tmp"; }, FALSE, FALSE},
      {"path", [](CAdrShareData& s) { s.m_path = u""; }, FALSE, FALSE},
      {"login", [](CAdrShareData& s) { s.m_loginName = u"Scanner"; }, FALSE, FALSE},
      {"password", [](CAdrShareData& s) { s.m_password = u"SECRET"; }, FALSE, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case keeps one change from leaking into the next.
    auto other = base;
    c.change(other);
    EXPECT_EQ(CAdrShareData::IsEqual(&base, &other), c.equalAll);
    EXPECT_EQ(CAdrShareData::IsEqual(&base, &other, SHARECMP_CONTENT), c.equalContent);
  }
}

TEST(ShareData, AMissingRecordIsNeverEqual) {
  const auto share = MakeShare(u"Scans", 1);
  EXPECT_EQ(CAdrShareData::IsEqual(nullptr, &share), FALSE);
  EXPECT_EQ(CAdrShareData::IsEqual(&share, nullptr), FALSE);
  // Two missing records are not equal either, so a TRUE result means that both records exist.
  EXPECT_EQ(CAdrShareData::IsEqual(nullptr, nullptr), FALSE);
}

TEST(ShareData, CopiesTakeEveryFieldAndAMissingSourceGivesDefaults) {
  auto share = MakeShare(u"Scans", 3);
  // MakeShare does not set these two fields. They get values of their own here, because a copy
  // that skipped them would otherwise still compare equal.
  share.m_shareCreated = 1;
  share.m_shareIndex = 2;
  const CAdrShareData copy(&share);
  EXPECT_EQ(CAdrShareData::IsEqual(&copy, &share), TRUE);

  // The cast selects the constructor that takes a pointer, which turns null into a record of
  // defaults.
  const CAdrShareData fromNothing(static_cast<const CAdrShareData*>(nullptr));
  const CAdrShareData fresh;
  EXPECT_EQ(CAdrShareData::IsEqual(&fromNothing, &fresh), TRUE);
  EXPECT_EQ(fresh.m_shareCreated, 0);
  EXPECT_EQ(fresh.m_linkedServerId, 0);

  CAdrShareData dest;
  CAdrShareData::CopyFrom(&share, &dest);
  EXPECT_EQ(CAdrShareData::IsEqual(&dest, &share), TRUE);
  // Unlike the constructor, CopyFrom with a null source leaves the destination as it was, so dest
  // still equals share.
  CAdrShareData::CopyFrom(nullptr, &dest);
  EXPECT_EQ(CAdrShareData::IsEqual(&dest, &share), TRUE);
  EXPECT_EQ(dest.GetShareName(), u"Scans");
  EXPECT_EQ(dest.GetPassword(), u"secret");
}

TEST(SubComm, EqualityIsExactAndCaseSensitive) {
  CAdrSubComm a;
  a.m_subject = u"Scan";
  a.m_body = u"Line 1\nLine 2";
  CAdrSubComm b;
  b.CopyFrom(&a);
  EXPECT_EQ(a.IsEqual(&b), TRUE);
  b.m_subject = u"scan";
  EXPECT_EQ(a.IsEqual(&b), FALSE);
  b.m_subject = u"Scan";
  // Line ends are not normalised: the added carriage return alone makes the bodies differ.
  b.m_body = u"Line 1\r\nLine 2";
  EXPECT_EQ(a.IsEqual(&b), FALSE);
  EXPECT_EQ(a.IsEqual(nullptr), FALSE);
}

TEST(SubComm, CopyTakesTextsButNotTheModifiedFlag) {
  CAdrSubComm edited;
  edited.m_subject = u"S";
  edited.m_body = u"B";
  edited.m_modified = 1;
  CAdrSubComm stored;
  stored.CopyFrom(&edited);
  EXPECT_EQ(stored.GetSubject(), u"S");
  EXPECT_EQ(stored.GetBody(), u"B");
  // The source has 1 here, yet the new record keeps its own 0.
  EXPECT_EQ(stored.m_modified, 0);
  // A null source throws an int, where CAdrShareData::CopyFrom ignores it. A handler for
  // std::exception would not catch this.
  EXPECT_THROW(stored.CopyFrom(nullptr), int);
}

}  // namespace
