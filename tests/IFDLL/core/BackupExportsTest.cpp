/*
 * Runs Abif_Backup and Abif_Restore end to end: which arguments they refuse, that a backup
 * restores to equal data, and what status a throwing password prompt gives. Scripted UI services
 * stand in for the user and answer prompts from secrets queued beforehand. Handles come from
 * ABIFData_Create and go back through ABIFData_Delete.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/GBKTestSupport.h"
#include "Tolvexa.h"
#include "support/TempRoot.h"
#include "platform/base/Text.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

namespace fs = std::filesystem;

// The member order matters: the path is built from the root, and m_scoped refers to m_ui, so it
// must be constructed after it and destroyed before it.
class BackupExportsTest : public ::testing::Test {
 protected:
  qm::test::TempRoot m_root;
  std::u16string m_path = qm::Utf8ToUtf16((m_root.path() / "machine.qbk").string());
  qm::ui::ScriptedUiServices m_ui;
  qm::ui::ScopedServices m_scoped{m_ui};
};

TEST_F(BackupExportsTest, HandlesAndArgumentsAreCheckedFirst) {
  char16_t password[17] = {};
  // A real object, but not one from ABIFData_Create, so the exports must refuse it as a handle.
  CAbifData foreign;
  EXPECT_EQ(Abif_Backup(m_path.c_str(), nullptr, 0x17, password), ABIF_ERR_HANDLE);
  EXPECT_EQ(Abif_Backup(m_path.c_str(), &foreign, 0x17, password), ABIF_ERR_HANDLE);
  EXPECT_EQ(Abif_Restore(m_path.c_str(), nullptr, 0x17, password), ABIF_ERR_HANDLE);
  EXPECT_EQ(Abif_Restore(m_path.c_str(), &foreign, 0x17, password), ABIF_ERR_HANDLE);

  CAbifData* handle = ABIFData_Create();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(Abif_Backup(nullptr, handle, 0, password), ABIF_ERR_PARAM);
  EXPECT_EQ(Abif_Backup(m_path.c_str(), handle, 0, nullptr), ABIF_ERR_PARAM);
  EXPECT_EQ(Abif_Restore(nullptr, handle, 0, password), ABIF_ERR_PARAM);
  EXPECT_EQ(Abif_Restore(m_path.c_str(), handle, 0, nullptr), ABIF_ERR_PARAM);
  // Refused calls must end before the user is asked anything and before a file is created.
  EXPECT_TRUE(m_ui.ShownItems().empty());
  EXPECT_FALSE(fs::exists(m_root.path() / "machine.qbk"));
  ABIFData_Delete(handle);
}

TEST_F(BackupExportsTest, BackupAndRestoreThroughTheExports) {
  CAbifData* book = ABIFData_Create();
  CAbifData* restored = ABIFData_Create();
  ASSERT_NE(book, nullptr);
  ASSERT_NE(restored, nullptr);
  gbktest::FillFullMachineBook(*book);

  // As the main program does: an empty buffer and flags 0x17, so the user is asked.
  m_ui.PushSecret(u"s3cret");
  char16_t password[17] = {};
  ASSERT_EQ(Abif_Backup(m_path.c_str(), book, 0x17, password), ABIF_OK);
  // The caller's buffer receives the password the user typed.
  EXPECT_EQ(std::u16string(password), u"s3cret");

  // Each prompt is answered by its own queued secret, so restoring needs a second one.
  m_ui.PushSecret(u"s3cret");
  char16_t typed[17] = {};
  ASSERT_EQ(Abif_Restore(m_path.c_str(), restored, 0x17, typed), ABIF_OK);
  EXPECT_EQ(std::u16string(typed), u"s3cret");
  // The comparison covers only the kinds named by kMachineKinds.
  EXPECT_TRUE(restored->IsEqual(*book, gbktest::kMachineKinds));
  // Two prompts in all: one for the backup and one for the restore.
  EXPECT_EQ(m_ui.ShownOf(qm::ui::ScriptedUiServices::Kind::Secret).size(), 2u);

  ABIFData_Delete(book);
  ABIFData_Delete(restored);
}

// A password prompt that fails by throwing, as a toolkit or an exhausted heap may.
class ThrowingPrompt : public qm::ui::ScriptedUiServices {
 public:
  explicit ThrowingPrompt(bool outOfMemory) : m_outOfMemory(outOfMemory) {}
  // Throws on every call, so an operation that gets as far as asking for a password cannot
  // complete.
  std::optional<std::u16string> PromptSecret(const qm::ui::SecretRequest&) override {
    if (m_outOfMemory) throw std::bad_alloc();
    throw std::runtime_error("prompt failed");
  }

 private:
  bool m_outOfMemory;
};

// No exception crosses the exports: running out of memory gives 0x2000000b, any other
// exception 0x20000001.
TEST_F(BackupExportsTest, ExceptionsBecomeStatuses) {
  CAbifData* book = ABIFData_Create();
  ASSERT_NE(book, nullptr);
  gbktest::FillFullMachineBook(*book);
  m_ui.PushSecret(u"s3cret");
  char16_t password[17] = {};
  // A valid backup must exist first, so that the later Abif_Restore calls have a file to open and
  // can reach the prompt.
  ASSERT_EQ(Abif_Backup(m_path.c_str(), book, 0x17, password), ABIF_OK);
  for (const auto& [outOfMemory, expected] : {std::pair{false, ABIF_ERR_FAILED}, std::pair{true, ABIF_ERR_MEMORY}}) {
    SCOPED_TRACE(outOfMemory);
    ThrowingPrompt throwing(outOfMemory);
    // Takes the place of the fixture's services for one round. It is declared after the prompt it
    // refers to, so it is destroyed first.
    qm::ui::ScopedServices scoped(throwing);
    // A fresh empty buffer each round makes both calls ask for the password.
    char16_t empty[17] = {};
    EXPECT_EQ(Abif_Backup(m_path.c_str(), book, 0x17, empty), expected);
    EXPECT_EQ(Abif_Restore(m_path.c_str(), book, 0x17, empty), expected);
  }
  ABIFData_Delete(book);
}

}  // namespace
