/*
 * Exercises the replaceable user interface services: what the default ones answer when there is no
 * GUI, and how the scripted ones feed prepared answers and record what was shown. Callers reach
 * whichever object is installed through Services(), which is shared state, so tests that install
 * something must put the former state back. ScopedServices does this for the scripted fixture.
 * Progress jobs go through the same interface: the default services run them on the calling
 * thread, the scripted ones on another thread while the caller answers their questions.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/ui/NoGuiUiServices.h"
#include "platform/ui/ScriptedUiServices.h"
#include "platform/ui/UiServices.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace qm::ui {
namespace {

using Kind = ScriptedUiServices::Kind;

// The icon and default-button bits share the style value with the button set and must not affect
// the answer. MB_OKCANCEL | MB_ICONWARNING is 0x31, whose low four bits are 1, the OK/Cancel set,
// hence IDCANCEL. A box with only an OK button can give nothing but IDOK.
TEST(CancelAnswerTest, EachButtonSetHasItsCancellingAnswer) {
  struct Case {
    UINT style;
    int expected;
  } const cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONERROR, IDOK},
      {MB_OKCANCEL | MB_ICONWARNING, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDNO},  // no cancel button: "no" is the safe answer
  };
  for (const Case& c : cases) EXPECT_EQ(CancelAnswer(c.style), c.expected) << std::hex << c.style;
}

// A name chosen without an extension gets the default one, as the Windows choosers give
// it; an open keeps a name as typed when only that file exists.
TEST(DefaultExtensionTest, ANameWithoutExtensionGetsTheDefaultOne) {
  // The files cover the possible states on disk. Opening "plain" keeps the name because plain.csv
  // does not exist, but "both" becomes both.csv because the name with the extension is preferred.
  // Opening "missing" finds neither and still gets the extension. Saving "plain" gives plain.csv
  // even though "plain" exists.
  test::TempDir dir;
  test::WriteFileText(dir.path() / "book.csv", "");
  test::WriteFileText(dir.path() / "plain", "");
  test::WriteFileText(dir.path() / "both", "");
  test::WriteFileText(dir.path() / "both.csv", "");
  FileChoice open;
  open.defaultExtension = u"csv";
  FileChoice save = open;
  save.save = true;
  // The cases hold references to the two choices above, which must therefore outlive the array.
  const struct {
    const char* name;
    const FileChoice& choice;
    const char* expected;
  } cases[] = {
      {"book", open, "book.csv"}, {"missing", open, "missing.csv"}, {"plain", open, "plain"},
      {"both", open, "both.csv"}, {"book.txt", open, "book.txt"},   {"plain", save, "plain.csv"},
      {"new", save, "new.csv"},   {"old.csv", save, "old.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithDefaultExtension(dir.path() / c.name, c.choice), dir.path() / c.expected);
  }
  // Without a default extension the name stays as it is, even though book.csv exists.
  EXPECT_EQ(WithDefaultExtension(dir.path() / "book", FileChoice{}), dir.path() / "book");
}

TEST(ServicesTest, DefaultAnswersCancelEverywhere) {
  // Installing null returns what was installed before, so this also asserts that no earlier test
  // left its services behind. Services() still yields a usable object afterwards, the default one.
  ASSERT_EQ(InstallServices(nullptr), nullptr);
  UiServices& services = Services();
  EXPECT_EQ(services.MessageBox(u"Delete?", u"Quillmate", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(services.AskYesNoCancel(u"Save changes?", u"Quillmate"), IDCANCEL);
  EXPECT_EQ(services.MessageBox(u"Done", u"Quillmate", MB_OK | MB_ICONINFORMATION), IDOK);
  EXPECT_FALSE(services.ChooseFile({.title = u"Open"}).has_value());
  EXPECT_FALSE(services.ChooseFile({.save = true, .title = u"Save"}).has_value());
  EXPECT_FALSE(services.PromptSecret({.kind = SecretKind::Passcode, .caption = u"Passcode"}).has_value());
  EXPECT_FALSE(services.PromptSecret({.kind = SecretKind::Password}).has_value());
}

TEST(ServicesTest, InstallReturnsPreviousAndScopedRestores) {
  ScriptedUiServices first;
  ScriptedUiServices second;
  {
    // The scope installs the first object over null. The body swaps in the second and then puts
    // the first back, so when the scope ends it restores null, which the next InstallServices call
    // returns.
    ScopedServices scope(first);
    EXPECT_EQ(&Services(), &first);
    EXPECT_EQ(InstallServices(&second), &first);
    EXPECT_EQ(&Services(), &second);
    EXPECT_EQ(InstallServices(&first), &second);
  }
  EXPECT_EQ(InstallServices(nullptr), nullptr);
  EXPECT_NE(dynamic_cast<NoGuiUiServices*>(&Services()), nullptr);
}

// With no window to keep responsive, the work runs on the caller's thread.
TEST(ServicesTest, DefaultRunsProgressWorkOnTheCallersThread) {
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id worker;
  std::atomic<bool> finished{false};
  int answer = 0;
  // The job's return value becomes the result of the call. A question asked from inside the job
  // gets the same cancel answer as a message box would.
  DWORD result = Services().RunWithProgress({.caption = u"Sending"}, [&](ProgressContext& progress) -> DWORD {
    worker = std::this_thread::get_id();
    progress.SetRange(0, 10);
    for (DWORD i = 0; i <= 10; ++i) progress.SetPos(i);
    progress.SetText(u"Almost there");
    EXPECT_FALSE(progress.Cancelled());
    answer = progress.AskAndWait(u"Overwrite?", u"Quillmate", MB_YESNOCANCEL);
    finished = true;
    return 1234;
  });
  EXPECT_TRUE(finished);  // the caller waited for the job
  EXPECT_EQ(result, 1234u);
  EXPECT_EQ(worker, caller);
  EXPECT_EQ(answer, IDCANCEL);
}

TEST(ServicesTest, ExceptionFromJobReachesCaller) {
  EXPECT_THROW(Services().RunWithProgress({}, [](ProgressContext&) -> DWORD { throw std::runtime_error("boom"); }),
               std::runtime_error);
}

class ScriptedUiServicesTest : public ::testing::Test {
 protected:
  // The order of these two members matters: scope_ is destroyed first and uninstalls the scripted
  // object while it still exists.
  ScriptedUiServices scripted_;
  ScopedServices scope_{scripted_};
};

TEST_F(ScriptedUiServicesTest, AnswersQuestionsInOrderAndRecordsThem) {
  scripted_.PushAnswer(IDYES);
  scripted_.PushAnswer(IDNO);
  // AskYesNoCancel adds the button set itself; the caller passes only icon and default-button
  // bits, and the recorded style holds all three.
  EXPECT_EQ(Services().AskYesNoCancel(u"Save changes to Book1?", u"Quillmate", MB_ICONWARNING | MB_DEFBUTTON2), IDYES);
  EXPECT_EQ(Services().MessageBox(u"Replace?", u"Quillmate", MB_YESNO), IDNO);
  // The queue is empty: unscripted questions cancel.
  EXPECT_EQ(Services().MessageBox(u"Really?", u"Quillmate", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(scripted_.PendingAnswers(), 0u);

  auto shown = scripted_.ShownOf(Kind::Message);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, u"Save changes to Book1?");
  EXPECT_EQ(shown[0].caption, u"Quillmate");
  EXPECT_EQ(shown[0].style, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
  EXPECT_EQ(shown[0].answer, IDYES);
  EXPECT_EQ(shown[1].style, MB_YESNO);
  EXPECT_EQ(shown[2].answer, IDCANCEL);
  EXPECT_EQ(scripted_.LastMessage(), u"Really?");
}

TEST_F(ScriptedUiServicesTest, FileChoicesAndSecretsComeFromTheirOwnQueues) {
  // An empty optional scripts a cancelled chooser. It looks the same to the caller as an exhausted
  // queue, but it uses up one entry, and all three calls are recorded.
  scripted_.PushFile(std::filesystem::path("/tmp/book.csv"));
  scripted_.PushFile(std::nullopt);
  scripted_.PushSecret(u"1234");
  FileChoice choice{.save = true, .title = u"Export", .filters = {{u"CSV (*.csv)", u"*.csv"}}, .defaultName = u"a.csv"};
  EXPECT_EQ(Services().ChooseFile(choice), std::filesystem::path("/tmp/book.csv"));
  EXPECT_FALSE(Services().ChooseFile(choice).has_value());
  EXPECT_FALSE(Services().ChooseFile(choice).has_value());  // unscripted
  EXPECT_EQ(Services().PromptSecret({.kind = SecretKind::Passcode, .caption = u"Passcode", .maxLength = 8}), u"1234");
  EXPECT_FALSE(Services().PromptSecret({.kind = SecretKind::Password, .attempt = 2}).has_value());

  auto files = scripted_.ShownOf(Kind::File);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].caption, u"Export");
  EXPECT_TRUE(files[0].fileChoice.save);
  EXPECT_EQ(files[0].fileChoice.filters[0].pattern, u"*.csv");
  auto secrets = scripted_.ShownOf(Kind::Secret);
  ASSERT_EQ(secrets.size(), 2u);
  EXPECT_EQ(secrets[0].secretKind, SecretKind::Passcode);
  EXPECT_EQ(secrets[0].maxLength, 8u);
  EXPECT_EQ(secrets[1].attempt, 2);
  // Message boxes are unaffected by the other queues.
  EXPECT_EQ(Services().MessageBox(u"x", u"y", MB_OKCANCEL), IDCANCEL);
}

TEST_F(ScriptedUiServicesTest, ProgressJobIsRecordedAndItsQuestionAnsweredOnTheCallingThread) {
  scripted_.PushAnswer(IDYES);
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id worker;
  int answer = 0;
  // The job writes worker and answer, which are plain variables, on its own thread. Reading them
  // below is sound only because RunWithProgress returns after the job has ended.
  DWORD result = Services().RunWithProgress(
      {.caption = u"Reading", .text = u"Reading the address book", .dialog = "test"}, [&](ProgressContext& progress) {
        worker = std::this_thread::get_id();
        progress.SetRange(0, 50);
        progress.SetPos(25);
        progress.SetText(u"Entry 25");
        progress.EnableCancel(false);
        answer = progress.AskAndWait(u"Continue?", u"Quillmate", MB_YESNO);
        return DWORD{7};
      });
  EXPECT_EQ(result, 7u);
  EXPECT_NE(worker, caller);
  EXPECT_EQ(answer, IDYES);
  EXPECT_EQ(scripted_.LastRangeUpper(), 50u);
  EXPECT_EQ(scripted_.LastPos(), 25u);
  EXPECT_FALSE(scripted_.LastCancelEnabled());

  auto shown = scripted_.ShownItems();
  // Only the start, the text change and the question become items. Range, position and the cancel
  // button state are kept as last values and read through their own getters.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].kind, Kind::Progress);
  EXPECT_EQ(shown[0].caption, u"Reading");
  EXPECT_EQ(shown[0].dialog, "test");
  EXPECT_EQ(shown[1].kind, Kind::ProgressText);
  EXPECT_EQ(shown[1].text, u"Entry 25");
  EXPECT_EQ(shown[2].kind, Kind::ProgressQuestion);
  EXPECT_EQ(shown[2].text, u"Continue?");
  EXPECT_EQ(shown[2].answer, IDYES);
}

TEST_F(ScriptedUiServicesTest, CancelCanBeScriptedAfterSomePositions) {
  // The job sets positions 0, 1 and 2; after the third call Cancelled() turns true, so the loop
  // stops with i at 3. The limit of 100 ends the loop if the cancel never comes.
  scripted_.CancelProgressAfter(3);
  DWORD reached = Services().RunWithProgress({}, [](ProgressContext& progress) {
    DWORD i = 0;
    for (; i < 100 && !progress.Cancelled(); ++i) progress.SetPos(i);
    return i;
  });
  EXPECT_EQ(reached, 3u);
}

TEST_F(ScriptedUiServicesTest, QuestionsFromManyWorkerThreadsAreAllAnswered) {
  // There is exactly one answer per helper, and all are the same, so the order in which the
  // questions arrive does not matter. A question that found the queue empty would get IDCANCEL and
  // lower the count.
  for (int i = 0; i < 8; ++i) scripted_.PushAnswer(IDOK);
  std::atomic<int> okCount{0};
  Services().RunWithProgress({}, [&](ProgressContext& progress) {
    std::vector<std::thread> helpers;
    for (int i = 0; i < 8; ++i) {
      helpers.emplace_back([&] {
        if (progress.AskAndWait(u"?", u"", MB_OKCANCEL) == IDOK) ++okCount;
      });
    }
    // The helpers must be joined before the job returns, because they use progress and because
    // destroying a joinable thread ends the program. While the job blocks here, the questions have
    // to be served from outside its thread.
    for (auto& t : helpers) t.join();
    return DWORD{0};
  });
  EXPECT_EQ(okCount, 8);
  EXPECT_EQ(scripted_.ShownOf(Kind::ProgressQuestion).size(), 8u);
}

}  // namespace
}  // namespace qm::ui
