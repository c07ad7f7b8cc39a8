// The worker host running a job on a thread of its own or on the calling thread.
#include "platform/ui/WorkerHost.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace qm::ui;

// Answers IDYES and records on which thread and to what each question was answered.
class RecordingHost : public WorkerHost {
 public:
  std::vector<std::u16string> asked;
  std::vector<std::thread::id> answeredOn;

 protected:
  int AnswerQuestion(const std::u16string& text, const std::u16string&, UINT) override {
    asked.push_back(text);
    answeredOn.push_back(std::this_thread::get_id());
    return IDYES;
  }
};

// Either way the job's questions are answered on the thread that started the run.
TEST(WorkerHostTest, QuestionsAreAnsweredOnTheStartingThread) {
  struct Case {
    const char* name;
    bool here;
  };
  for (const Case& c : {Case{"own thread", false}, Case{"calling thread", true}}) {
    RecordingHost host;
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    const ProgressJob job = [&](ProgressContext& context) -> DWORD {
      ranOn = std::this_thread::get_id();
      return static_cast<DWORD>(context.AskAndWait(u"Go on?", u"Quillmate", MB_YESNO));
    };
    const DWORD result = c.here ? host.RunHere(job) : host.Run(job);
    EXPECT_EQ(result, static_cast<DWORD>(IDYES)) << c.name;
    EXPECT_EQ(ranOn == caller, c.here) << c.name;
    EXPECT_EQ(host.asked, std::vector<std::u16string>{u"Go on?"}) << c.name;
    EXPECT_EQ(host.answeredOn, std::vector<std::thread::id>{caller}) << c.name;
  }
}

// While a job runs on the calling thread nobody serves another thread's question: it gets
// the cancel answer at once instead of waiting for ever.
TEST(WorkerHostTest, AnotherThreadsQuestionDuringARunHereGetsTheCancelAnswer) {
  RecordingHost host;
  int helperAnswer = 0;
  host.RunHere([&](ProgressContext& context) -> DWORD {
    std::thread helper([&] { helperAnswer = context.AskAndWait(u"From a helper", u"Quillmate", MB_YESNOCANCEL); });
    helper.join();
    return 0;
  });
  EXPECT_EQ(helperAnswer, IDCANCEL);
  EXPECT_TRUE(host.asked.empty());
}

TEST(WorkerHostTest, ExceptionOfAJobRunHerePassesThrough) {
  RecordingHost host;
  EXPECT_THROW(host.RunHere([](ProgressContext&) -> DWORD { throw std::runtime_error("boom"); }), std::runtime_error);
  // The host can run again afterwards.
  EXPECT_EQ(host.RunHere([](ProgressContext&) -> DWORD { return 7; }), 7u);
}

}  // namespace
