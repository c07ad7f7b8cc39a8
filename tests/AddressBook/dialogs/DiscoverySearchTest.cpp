// The network search of the dialogs: binding the discovery library found in a folder,
// and whole searches through the real library against Debian's snmpd on a loopback port
// (or a loopback port where nothing answers). Every search names 127.0.0.1 or ::1, so no
// request leaves the computer.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>

#include "AddressBook/services/DiscoverySearch.h"
#include "support/SnmpdProcess.h"
#include "support/TempRoot.h"

namespace {

using namespace std::chrono_literals;

// A folder of the libraries given, copied in as an installation would hold them.
class LibraryFolder {
 public:
  // Each library keeps only its file name, so two libraries in one list need different names:
  // copy_file throws when the target already exists. An empty list leaves an empty folder.
  explicit LibraryFolder(std::initializer_list<const char*> libraries) {
    for (const char* library : libraries) {
      std::filesystem::copy_file(library, m_folder.path() / std::filesystem::path(library).filename());
    }
  }
  const std::filesystem::path& Path() const { return m_folder.path(); }

 private:
  // Initialised before the constructor body runs, so the folder exists by the time the copies are
  // made.
  qm::test::TempDir m_folder{"qm-discovery-"};
};

// Stands for the user-interface thread: the reports posted by the worker queue up here
// and run on the test's thread.
class PostQueue {
 public:
  // The closure returned holds a pointer to this queue, so the queue must outlive every copy of
  // it. The lock lets any thread call it.
  CDiscoverySearch::Post Post() {
    return [this](std::function<void()> report) {
      const std::lock_guard lock(m_mutex);
      m_reports.push_back(std::move(report));
      m_arrived.notify_all();
    };
  }
  // Runs the queued reports until `done` holds.
  void RunUntil(const bool& done) {
    // `done` is read without the lock, so it must be set by a report run here, on the calling
    // thread. If no report sets it, the wait below never ends.
    while (!done) {
      std::unique_lock lock(m_mutex);
      m_arrived.wait(lock, [this] { return !m_reports.empty(); });
      // Moved out before pop_front, which destroys the element.
      std::function<void()> report = std::move(m_reports.front());
      m_reports.pop_front();
      // The report runs unlocked because it may itself post, and std::mutex cannot be locked twice
      // by one thread. The worker can also go on posting meanwhile.
      lock.unlock();
      report();
    }
  }
  std::size_t Pending() {
    const std::lock_guard lock(m_mutex);
    return m_reports.size();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::deque<std::function<void()>> m_reports;
};

struct SearchOutcome {
  std::vector<std::pair<std::size_t, FOUNDDEVICE>> found;
  bool done = false;
};

// Runs one search to its end on the calling thread. The queue is declared before the search so
// that it is destroyed after it, since the search was given a closure pointing into the queue.
SearchOutcome RunSearch(const std::filesystem::path& folder, const CDiscoverySearch::Settings& settings) {
  PostQueue queue;
  CDiscoverySearch search(queue.Post(), folder);
  SearchOutcome outcome;
  EXPECT_TRUE(search.Start(
      settings, [&](std::size_t index, const FOUNDDEVICE& device) { outcome.found.emplace_back(index, device); },
      [&] { outcome.done = true; }));
  queue.RunUntil(outcome.done);
  // The running state must already be cleared once the end report has run, with no call to Stop.
  EXPECT_FALSE(search.IsRunning());
  return outcome;
}

// Binding is all or nothing: after a partial library the entry pointers must be null again, even
// those that library does export. The last row shows that a partial library does not keep a
// complete one in the same folder from being bound.
TEST(DiscoveryBindingTest, OnlyALibraryWithAllTenEntryPointsIsBound) {
  const struct {
    const char* what;
    std::initializer_list<const char*> libraries;
    bool bound;
  } cases[] = {
      {"no library", {}, false},
      {"one entry point missing", {QM_PARTIAL_DISCOVERY_LIBRARY}, false},
      {"the full library", {QM_DISCOVERY_LIBRARY}, true},
      {"the full library after a partial one", {QM_PARTIAL_DISCOVERY_LIBRARY, QM_DISCOVERY_LIBRARY}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LibraryFolder folder(c.libraries);
    const std::atomic<bool> cancel{false};
    CVantrel binder(cancel);
    EXPECT_EQ(LoadDiscoveryLibrary(folder.Path(), binder), c.bound ? TRUE : FALSE);
    EXPECT_EQ(binder.IsLoaded(), c.bound);
    EXPECT_EQ(binder.m_findDevice != nullptr, c.bound);
    EXPECT_EQ(binder.m_initDeviceEx != nullptr, c.bound);
  }
}

TEST(DiscoveryBindingTest, AFolderOthersMayWriteIsNotSearched) {
  const LibraryFolder folder({QM_DISCOVERY_LIBRARY});
  // The folder holds the complete library, so the added group write bit alone accounts for the
  // refusal.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::group_write, std::filesystem::perm_options::add);
  const std::atomic<bool> cancel{false};
  CVantrel binder(cancel);
  EXPECT_FALSE(LoadDiscoveryLibrary(folder.Path(), binder));
  EXPECT_FALSE(binder.IsLoaded());
}

// A missing library is not a failure to start: Start still returns true and the end report still
// arrives, otherwise RunSearch would not return.
TEST(DiscoveryBindingTest, WithoutAUsableLibraryTheSearchEndsCleanlyWithNothing) {
  for (auto libraries : {std::initializer_list<const char*>{}, {QM_PARTIAL_DISCOVERY_LIBRARY}}) {
    const LibraryFolder folder(libraries);
    const SearchOutcome outcome = RunSearch(folder.Path(), {4, u"public", u"127.0.0.1"});
    EXPECT_TRUE(outcome.done);
    EXPECT_TRUE(outcome.found.empty());
  }
}

TEST(DiscoveryBindingTest, TheOptionBlockIsZeroButThreeMinusOnes) {
  const KdrFindOptions options = MakeFindOptions();
  const auto* bytes = reinterpret_cast<const unsigned char*>(&options);
  for (std::size_t i = 0; i < sizeof options; ++i) {
    // Bytes 64 to 75 are three four-byte integers, at 64, 68 and 72; -1 in two's complement is FF
    // in every byte. Comparing bytes also covers any padding, so the whole block has to be
    // cleared.
    const bool minusOne = i >= 64 && i < 76;
    EXPECT_EQ(bytes[i], minusOne ? 0xFF : 0x00) << "byte " << i;
  }
}

// The list holds UTF-16 text while the candidate is a narrow string, so the check has to bridge
// both encoding and letter case. With an empty list every address is new.
TEST(DiscoveryBindingTest, AnAddressIsNewUnlessListedInAnyLetterCase) {
  std::vector<FOUNDDEVICE> found(1);
  found[0].address = u"FE80::1";
  EXPECT_FALSE(IsNewDeviceAddress(found, "fe80::1"));
  EXPECT_FALSE(IsNewDeviceAddress(found, "FE80::1"));
  EXPECT_TRUE(IsNewDeviceAddress(found, "fe80::2"));
  EXPECT_TRUE(IsNewDeviceAddress({}, "10.0.0.1"));
}

class DiscoverySearchTest : public ::testing::Test {
 protected:
  // One agent serves the whole suite. Without snmpd the pointer stays null, and SetUp skips each
  // test before using it.
  static void SetUpTestSuite() {
    if (!qmtest::SnmpdProcess::Installed()) return;
    // The bytes C3 BC are the UTF-8 form of U+00FC; the search must deliver them as that one
    // UTF-16 unit.
    s_agent = std::make_unique<qmtest::SnmpdProcess>(
        qmtest::SnmpdProcess::Agent{"public", "Front Office MFP", "B\xC3\xBCro, 2. OG"});
    if (!s_agent->Start()) ADD_FAILURE() << "snmpd did not start:\n" << s_agent->Log();
  }
  static void TearDownTestSuite() { s_agent.reset(); }
  void SetUp() override {
    if (!qmtest::SnmpdProcess::Installed()) GTEST_SKIP() << "snmpd is not installed (scripts/install-deps installs it)";
    // Set again before each test because some tests point the discovery port at a silent one, and
    // the next test must reach the agent whatever the order.
    qmtest::SetDiscoveryPort(s_agent->Port());
  }

  static std::unique_ptr<qmtest::SnmpdProcess> s_agent;
  qm::test::TempRoot m_root;
  LibraryFolder m_library{QM_DISCOVERY_LIBRARY};
};
std::unique_ptr<qmtest::SnmpdProcess> DiscoverySearchTest::s_agent;

TEST_F(DiscoverySearchTest, FindsTheAgentOnceWithItsNameLocationAndAddress) {
  const SearchOutcome outcome = RunSearch(m_library.Path(), {4, u"public", u"127.0.0.1"});
  ASSERT_EQ(outcome.found.size(), 1u);  // both IPv4 passes find it; it is reported once
  EXPECT_EQ(outcome.found[0].first, 0u);
  EXPECT_EQ(outcome.found[0].second.sysName, u"Front Office MFP");
  EXPECT_EQ(outcome.found[0].second.sysLocation, u"B\u00FCro, 2. OG");
  EXPECT_EQ(outcome.found[0].second.address, u"127.0.0.1");
}

TEST_F(DiscoverySearchTest, AnIPv6AddressRunsTheIPv6Passes) {
  // Both the agent and the search code must see IPv6; with either one lacking, the test is
  // skipped, not failed.
  if (!s_agent->HasIPv6() || !HasIPv6Adapters()) GTEST_SKIP() << "this computer has no ::1";
  const SearchOutcome outcome = RunSearch(m_library.Path(), {4, u"public", u"::1"});
  ASSERT_EQ(outcome.found.size(), 1u);
  EXPECT_EQ(outcome.found[0].second.address, u"::1");
  EXPECT_EQ(outcome.found[0].second.sysName, u"Front Office MFP");
}

TEST_F(DiscoverySearchTest, AWrongCommunityFindsNothing) {
  // The agent is up and answers to "public", so the community alone makes the result empty. The
  // setting of 1 keeps the wait short.
  const SearchOutcome outcome = RunSearch(m_library.Path(), {1, u"private", u"127.0.0.1"});
  EXPECT_TRUE(outcome.found.empty());
}

TEST_F(DiscoverySearchTest, WithNoAgentTheSearchTimesOutWithNothing) {
  const qmtest::SilentUdpPort silent;
  qmtest::SetDiscoveryPort(silent.Port());
  const auto start = std::chrono::steady_clock::now();
  const SearchOutcome outcome = RunSearch(m_library.Path(), {1, u"public", u"127.0.0.1"});
  EXPECT_TRUE(outcome.found.empty());
  // Two IPv4 passes of a quarter second each.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 500ms);
  // Shows that a request really went out, so the empty result comes from the timeout and not from
  // a library that failed to load.
  EXPECT_TRUE(silent.WaitForRequest(0ms));
}

TEST_F(DiscoverySearchTest, StopEndsALongSearchPromptlyAndDropsItsReports) {
  const qmtest::SilentUdpPort silent;
  qmtest::SetDiscoveryPort(silent.Port());
  PostQueue queue;
  // Declared outside the block, like the queue, so the callbacks' references stay valid until the
  // search is destroyed and the final check covers its destructor too.
  bool reported = false;
  {
    CDiscoverySearch search(queue.Post(), m_library.Path());
    ASSERT_TRUE(search.Start({60, u"public", u"127.0.0.1"}, [&](std::size_t, const FOUNDDEVICE&) { reported = true; },
                             [&] { reported = true; }));
    EXPECT_FALSE(search.Start({60, u"public", u"127.0.0.1"}, nullptr, nullptr));  // one search at a time
    // Waiting for a request makes sure Stop interrupts a pass in progress, not a worker that has
    // yet to begin. With a setting of 60, each pass waits a quarter of that, 15 s.
    ASSERT_TRUE(silent.WaitForRequest(10s));                                       // the first pass is waiting
    const auto start = std::chrono::steady_clock::now();
    search.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);  // a pass alone would wait 15 s
    EXPECT_FALSE(search.IsRunning());
    // The worker's end report may be queued, but it belongs to the stopped search.
    bool drained = false;
    // The queue is first in, first out, so this marker runs after every report queued before it. A
    // late end report is therefore really run, and must do nothing.
    queue.Post()([&] { drained = true; });
    queue.RunUntil(drained);
  }
  EXPECT_FALSE(reported);
}

}  // namespace
