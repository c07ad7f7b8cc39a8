// The AbifGADFile_* exports: handle and argument checks before any file is touched, UTF-16
// paths, the interface version, and the lock handle.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GADTestSupport.h"
#include "platform/base/Text.h"

namespace {

using namespace gadtest;
using Kind = qm::ui::ScriptedUiServices::Kind;

// Owns one data handle for the length of a test, so a failed ASSERT that leaves early still
// deletes it. Copying is disabled because two owners would delete the same handle.
struct Handle {
  CAbifData* data = ABIFData_Create();
  ~Handle() { ABIFData_Delete(data); }
  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

class GADFileExportsTest : public GadTest {
 protected:
  std::u16string Path(const fs::path& path) const { return qm::Utf8ToUtf16(path.string()); }
  // Mixes Latin and Japanese letters, so a path narrowed to one code page on its way to the file
  // system would miss the file. It relies on m_root from the base class, which is initialised
  // first.
  std::u16string m_path = Path(m_root.path() / u8"Adreßbuch \u65E5\u672C.qad");
};

TEST_F(GADFileExportsTest, InterfaceVersionTwoOnly) {
  EXPECT_EQ(AbifGADFile_SetIfVersion(2), ABIF_OK);
  // Neighbouring versions and the largest value are refused, so the check is for equality and not
  // for a minimum.
  for (uint32_t version : {0u, 1u, 3u, 0xFFFFFFFFu}) EXPECT_EQ(AbifGADFile_SetIfVersion(version), ABIF_ERR_PARAM);
}

TEST_F(GADFileExportsTest, WriteReadUpdateAndAddThroughTheExports) {
  Handle book, read, output;
  // Entered in the order 2, 1. After the round trip "Eins" comes first, so the order of entry is
  // not what counts.
  const CAbifMyFaxData entries[] = {Entry(2, u"Zwei \u00FC"), Entry(1, u"Eins")};
  ASSERT_EQ(ABIFData_Add_MyFax(book.data, 2, entries), ABIF_OK);
  ASSERT_EQ(AbifGADFile_Write(m_path.c_str(), book.data, 0), ABIF_OK);
  // Looks the file up under its UTF-8 name, to prove that the export created it at the intended
  // path.
  EXPECT_TRUE(fs::exists(qm::Utf16ToUtf8(m_path)));

  ASSERT_EQ(AbifGADFile_Read(m_path.c_str(), read.data, 0), ABIF_OK);
  ASSERT_EQ(ABIFData_GetCount_MyFax(read.data), 2);
  CAbifMyFaxData first{};
  ASSERT_EQ(ABIFData_GetAt_MyFax(read.data, 0, &first), ABIF_OK);
  EXPECT_EQ(GetFieldText(first, &CAbifMyFaxData::szName), u"Eins");

  const CAbifMyFaxData added = Entry(1, u"Drei");
  Handle more;
  ASSERT_EQ(ABIFData_Add_MyFax(more.data, 1, &added), ABIF_OK);
  // "Drei" is accepted although it shares its first value, 1, with "Eins". Adding the identical
  // entry again is what counts as a duplicate.
  ASSERT_EQ(AbifGADFile_Add(m_path.c_str(), more.data, 0), ABIF_OK);
  EXPECT_EQ(AbifGADFile_Add(m_path.c_str(), more.data, 0), ABIF_ERR_DUPLICATE);

  // The file now differs from what was read: the main program's flags ask first.
  m_ui.PushAnswer(qm::ui::IDCANCEL);
  // The file holds three entries after the Add, while read still holds the two from before. That
  // mismatch triggers the question.
  EXPECT_EQ(AbifGADFile_Update(m_path.c_str(), read.data, book.data, output.data, ABIF_FLAG_CONFIRM_OVERWRITE),
            ABIF_ERR_CANCELED);
  // A cancelled update must leave the output handle empty.
  EXPECT_EQ(ABIFData_GetCount_MyFax(output.data), 0);
  m_ui.PushAnswer(qm::ui::IDOK);
  EXPECT_EQ(AbifGADFile_Update(m_path.c_str(), read.data, book.data, output.data, ABIF_FLAG_CONFIRM_OVERWRITE),
            ABIF_OK);
  // After OK the output holds the two entries of book, and the added third one is gone.
  EXPECT_EQ(ABIFData_GetCount_MyFax(output.data), 2);
  std::size_t questions = 0;
  // Messages are matched by their text so that other dialogs don't disturb the count. One question
  // is expected for each of the two updates.
  for (const auto& shown : m_ui.ShownOf(Kind::Message)) {
    if (shown.text == u"The file will be overwritten. Are you sure?") ++questions;
  }
  EXPECT_EQ(questions, 2u);
}

// Every data handle is checked, in argument order, before the path and before the file:
// a bad one gives ABIF_ERR_HANDLE and nothing is created.
TEST_F(GADFileExportsTest, BadHandlesAreRefusedBeforeAnythingHappens) {
  Handle good;
  // An address that was a valid handle until it was deleted, so a null check alone would not catch
  // it.
  CAbifData* stale = ABIFData_Create();
  ABIFData_Delete(stale);
  // A live object that ABIFData_Create never handed out, so it must be refused as well.
  CAbifData foreign;
  const fs::path file = qm::Utf16ToUtf8(m_path);

  for (CAbifData* bad : {static_cast<CAbifData*>(nullptr), stale, &foreign}) {
    EXPECT_EQ(AbifGADFile_Read(m_path.c_str(), bad, 0), ABIF_ERR_HANDLE);
    EXPECT_EQ(AbifGADFile_Write(m_path.c_str(), bad, 0), ABIF_ERR_HANDLE);
    EXPECT_EQ(AbifGADFile_Add(m_path.c_str(), bad, 0), ABIF_ERR_HANDLE);
    // Puts the bad handle in each of the three positions in turn, with good ones in the others.
    EXPECT_EQ(AbifGADFile_Update(m_path.c_str(), bad, good.data, good.data, 0), ABIF_ERR_HANDLE);
    EXPECT_EQ(AbifGADFile_Update(m_path.c_str(), good.data, bad, good.data, 0), ABIF_ERR_HANDLE);
    EXPECT_EQ(AbifGADFile_Update(m_path.c_str(), good.data, good.data, bad, 0), ABIF_ERR_HANDLE);
    // The handle check comes before the path check.
    EXPECT_EQ(AbifGADFile_Read(nullptr, bad, 0), ABIF_ERR_HANDLE);
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(m_ui.ShownItems().size(), 0u);
}

TEST_F(GADFileExportsTest, NullPathIsAParameterError) {
  // The handle is valid, so the calls get past the handle check and fail on the path.
  Handle data;
  EXPECT_EQ(AbifGADFile_Read(nullptr, data.data, 0), ABIF_ERR_PARAM);
  EXPECT_EQ(AbifGADFile_Write(nullptr, data.data, 0), ABIF_ERR_PARAM);
  EXPECT_EQ(AbifGADFile_Add(nullptr, data.data, 0), ABIF_ERR_PARAM);
  EXPECT_EQ(AbifGADFile_Update(nullptr, data.data, data.data, data.data, 0), ABIF_ERR_PARAM);
  // Lock returns a pointer and has no status, so failure shows as null.
  EXPECT_EQ(AbifGADFile_Lock(nullptr), nullptr);
}

TEST_F(GADFileExportsTest, MissingFileAndFolderGiveTheirSystemCodes) {
  Handle data;
  const std::u16string missingFile = Path(m_root.path() / "missing.qad");
  const std::u16string missingFolder = Path(m_root.path() / "missing" / "book.qad");
  // The system codes are passed through as they are: 2 for a missing file, 3 for a missing folder.
  EXPECT_EQ(AbifGADFile_Read(missingFile.c_str(), data.data, 0), 2u);
  EXPECT_EQ(AbifGADFile_Read(missingFolder.c_str(), data.data, 0), 3u);
  EXPECT_EQ(AbifGADFile_Write(missingFolder.c_str(), data.data, 0), 3u);
  EXPECT_EQ(AbifGADFile_Add(missingFolder.c_str(), data.data, 0), 3u);
  EXPECT_EQ(AbifGADFile_Update(missingFolder.c_str(), data.data, data.data, data.data, 0), 3u);
  EXPECT_EQ(AbifGADFile_Lock(missingFolder.c_str()), nullptr);
}

TEST_F(GADFileExportsTest, LockAndUnlockThroughTheExports) {
  Handle data;
  // The temporary array lives until the end of the full expression, so the pointer stays valid
  // during the call.
  ASSERT_EQ(ABIFData_Add_MyFax(data.data, 1, std::array{Entry(1, u"Locked")}.data()), ABIF_OK);
  ASSERT_EQ(AbifGADFile_Write(m_path.c_str(), data.data, 0), ABIF_OK);

  void* lock = AbifGADFile_Lock(m_path.c_str());
  ASSERT_NE(lock, nullptr);
  // 32 is the Windows sharing violation. The lock keeps writers out but still lets the file be
  // read.
  EXPECT_EQ(AbifGADFile_Write(m_path.c_str(), data.data, 0), 32u);
  EXPECT_EQ(AbifGADFile_Add(m_path.c_str(), data.data, 0), 32u);
  EXPECT_EQ(AbifGADFile_Read(m_path.c_str(), data.data, 0), ABIF_OK);

  // Neither NULL nor a data handle is a lock; the data handle stays usable.
  AbifGADFile_Unlock(nullptr);
  AbifGADFile_Unlock(data.data);
  // Still one entry, so the earlier Read into this handle replaced its content instead of adding
  // to it.
  EXPECT_EQ(ABIFData_GetCount_MyFax(data.data), 1);
  // The file is still locked, so neither of the two wrong Unlock calls released it.
  EXPECT_EQ(AbifGADFile_Write(m_path.c_str(), data.data, 0), 32u);

  AbifGADFile_Unlock(lock);
  // Only the pointer that Lock returned ends the lock.
  EXPECT_EQ(AbifGADFile_Write(m_path.c_str(), data.data, 0), ABIF_OK);
}

}  // namespace
