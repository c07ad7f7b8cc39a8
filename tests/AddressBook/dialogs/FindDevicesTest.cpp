// The fixed sequence of calls of one search, against a scripted library standing in for
// the discovery library: which passes run with which arguments, how each pass's devices
// are walked and reported, and how a stop or a failure ends the search.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AddressBook/services/DiscoverySearch.h"

namespace {

// What the scripted library answers, and the calls it saw.
struct Script {
  std::int32_t commandResult = 0;
  std::map<std::pair<int, int>, std::int32_t> passResults;                // by (A, B); 0 when absent
  std::map<std::pair<int, int>, std::vector<std::string>> passDevices;  // by (A, B)
  std::map<std::pair<std::string, int>, std::int32_t> initResults;       // by (address, B); 0 when absent
  std::vector<std::string> calls;
  std::vector<std::string> position;  // the devices of the last pass still to walk
  // Option builds the system name from this, so a report shows whether its options were read after
  // its own device was initialised.
  std::string lastInitialised;
  // Once false it stays false until the script is replaced, so one check at the end covers all
  // calls before it.
  bool optionsRight = true;
};
// Global because the library's entry points are plain functions with no parameter through which a
// test object could reach them.
Script g_script;

// Compares the bytes of the whole struct, so a difference in any option counts.
bool OptionsRight(const KdrFindOptions& options) {
  const KdrFindOptions expected = MakeFindOptions();
  return std::memcmp(&options, &expected, sizeof options) == 0;
}

std::int32_t Command(std::int32_t, const char* name, const char* value, std::int32_t* out) {
  // A missing or non-zero `out` alters the recorded text, which makes the exact comparison of the
  // call fail.
  g_script.calls.push_back(std::string("command ") + name + " " + value + (out && *out == 0 ? "" : " (out not zeroed)"));
  return g_script.commandResult;
}
// Only has to be present: a null m_findDevice ends the search with DISCOVERY_ERR_ENTRY_POINT. It
// records nothing, as the passes go through Find.
std::int32_t FindOld(std::int32_t, const char*, std::uint32_t, std::uint32_t*) { return -1; }
std::int32_t Find(std::int32_t, const char* subnet, std::int32_t a, std::int32_t b, KdrFindOptions options,
                  std::uint32_t timeout, std::int32_t reserved, std::uint32_t* count) {
  g_script.optionsRight = g_script.optionsRight && OptionsRight(options) && reserved == 0 && *count == 0;
  // A null subnet is written as "(null)", which lets a test see that an empty subnet reaches the
  // library as a null pointer.
  g_script.calls.push_back("find " + std::string(subnet ? subnet : "(null)") + " " + std::to_string(a) + "," +
                           std::to_string(b) + " " + std::to_string(timeout));
  // A pass without an entry yields an empty list. The list is copied, so walking it leaves the
  // script itself intact.
  g_script.position = g_script.passDevices[{a, b}];
  *count = static_cast<std::uint32_t>(g_script.position.size());
  // Devices and count are filled in even when the pass is scripted to fail; a search that walked a
  // failed pass would therefore produce reports and be noticed.
  return g_script.passResults[{a, b}];
}
// Nothing to rewind, since Find has already placed the walk at the first device.
std::int32_t Reset(std::int32_t) { return 0; }
std::int32_t Next(std::int32_t, char* address, char* second, char*, char*) {
  // Past the last device the address is empty, but the result is still 0, so the end of the walk
  // is not signalled as an error.
  const std::string next = g_script.position.empty() ? "" : g_script.position.front();
  if (!g_script.position.empty()) g_script.position.erase(g_script.position.begin());
  std::strcpy(address, next.c_str());
  std::strcpy(second, "1.3.6.1.4.1.99");
  return 0;
}
std::int32_t Refresh(std::int32_t) { return 0; }
std::int32_t Option(std::int32_t, const char* name, std::int32_t, char* value) {
  const std::string text = std::string(name) == "SysName" ? "Name of " + g_script.lastInitialised : "Hall";
  std::strcpy(value, text.c_str());
  return 0;
}
std::int32_t Init(std::int32_t, const char* address, std::int32_t a, std::int32_t b, KdrFindOptions options,
                  std::int32_t seconds, std::int32_t reserved) {
  g_script.optionsRight = g_script.optionsRight && OptionsRight(options) && reserved == 0;
  g_script.calls.push_back("init " + std::string(address) + " " + std::to_string(a) + "," + std::to_string(b) + " " +
                           std::to_string(seconds));
  g_script.lastInitialised = address;
  // Looked up by address and B only, so a device can fail in one pass and answer in the next.
  return g_script.initResults[{address, b}];
}

class FindDevicesTest : public ::testing::Test {
 protected:
  // Each test starts from an empty script and a binder with a non-zero handle and its entry points
  // set; the tests then take away or change only what they are about.
  void SetUp() override {
    g_script = Script();
    m_binder.m_handle = 7;
    m_binder.m_commandString = Command;
    m_binder.m_findDevice = FindOld;
    m_binder.m_findDeviceEx = Find;
    m_binder.m_findResetPosition = Reset;
    m_binder.m_getDeviceNext = Next;
    m_binder.m_refreshOptions = Refresh;
    m_binder.m_getOptionValueString = Option;
    m_binder.m_initDeviceEx = Init;
  }

  // `onReport` runs inside the report callback, after the device is stored, so a test can act in
  // the middle of a search, for example to stop it.
  std::int32_t Search(int seconds, const std::u16string& subnet, std::function<void()> onReport = nullptr) {
    return FindDevices(
        [&](std::size_t index, const FOUNDDEVICE& device) {
          m_reports.push_back({index, device});
          if (onReport) onReport();
        },
        m_binder, seconds, u"public", subnet);
  }
  // Keeps only the pass calls, in order; rfind with position 0 tests whether the text starts with
  // "find ".
  std::vector<std::string> Finds() const {
    std::vector<std::string> finds;
    for (const std::string& call : g_script.calls) {
      if (call.rfind("find ", 0) == 0) finds.push_back(call);
    }
    return finds;
  }

  // Declared before the binder, which is constructed from it; setting it during a search is how a
  // test requests a stop.
  std::atomic<bool> m_cancel{false};
  CVantrel m_binder{m_cancel};
  std::vector<std::pair<std::size_t, FOUNDDEVICE>> m_reports;
};

TEST_F(FindDevicesTest, TheSubnetChoosesThePassesAndEachPassGetsAQuarterOfTheTime) {
  // The passes with A = 5 run only on a computer with an IPv6 address, so the expected calls are
  // chosen at run time.
  const bool v6 = HasIPv6Adapters();
  using Passes = std::vector<std::string>;
  // An empty subnet runs both address families, an IPv4 one only A = 1 and an IPv6 one only A = 5.
  // The time is split into four even when fewer passes run: 1 second gives 250 ms each, 60 seconds
  // give 15000.
  const struct {
    int seconds;
    std::u16string subnet;
    Passes finds;
  } cases[] = {
      {4, u"", v6 ? Passes{"find (null) 1,0 1000", "find (null) 1,2 1000", "find (null) 5,0 1000", "find (null) 5,2 1000"}
                  : Passes{"find (null) 1,0 1000", "find (null) 1,2 1000"}},
      {1, u"192.168.1.0", {"find 192.168.1.0 1,0 250", "find 192.168.1.0 1,2 250"}},
      {60, u"fe80::1", v6 ? Passes{"find fe80::1 5,0 15000", "find fe80::1 5,2 15000"} : Passes{}},
  };
  for (const auto& c : cases) {
    // Clears only the calls, so `optionsRight` still covers all three searches when it is checked
    // after the loop.
    g_script.calls.clear();
    EXPECT_EQ(Search(c.seconds, c.subnet), 0);
    EXPECT_EQ(Finds(), c.finds);
    // The two community commands come first, each with the community name.
    ASSERT_GE(g_script.calls.size(), 2u);
    EXPECT_EQ(g_script.calls[0], "command CmdSetCommunityFind public");
    EXPECT_EQ(g_script.calls[1], "command CmdSetCommunityGetOption public");
  }
  EXPECT_TRUE(g_script.optionsRight);
}

TEST_F(FindDevicesTest, AMachineIsReportedOnceWhicheverPassFindsItAndInAnyLetterCase) {
  g_script.passDevices[{1, 0}] = {"10.0.0.5", "fe80::a"};
  g_script.passDevices[{1, 2}] = {"10.0.0.5", "FE80::A", "10.0.0.6"};
  EXPECT_EQ(Search(4, u"10.0.0.0"), 0);
  ASSERT_EQ(m_reports.size(), 3u);
  const std::u16string addresses[] = {u"10.0.0.5", u"fe80::a", u"10.0.0.6"};
  for (std::size_t i = 0; i < m_reports.size(); ++i) {
    EXPECT_EQ(m_reports[i].first, i);
    EXPECT_EQ(m_reports[i].second.address, addresses[i]);
    EXPECT_EQ(m_reports[i].second.secondText, u"1.3.6.1.4.1.99");
    EXPECT_EQ(m_reports[i].second.sysLocation, u"Hall");
  }
  EXPECT_EQ(m_reports[0].second.sysName, u"Name of 10.0.0.5");
  // Each device is initialised with the search time in seconds, in the pass that found it.
  EXPECT_EQ(std::count(g_script.calls.begin(), g_script.calls.end(), "init 10.0.0.5 1,0 4"), 1);
  EXPECT_EQ(std::count(g_script.calls.begin(), g_script.calls.end(), "init 10.0.0.6 1,2 4"), 1);
}

TEST_F(FindDevicesTest, ADeviceThatDoesNotAnswerCanBeReportedByALaterPass) {
  g_script.passDevices[{1, 0}] = {"10.0.0.5"};
  g_script.passDevices[{1, 2}] = {"10.0.0.5"};
  // Fails only the pass with B = 0. A device that was not reported must not count as already seen,
  // otherwise the second pass would skip it.
  g_script.initResults[{"10.0.0.5", 0}] = -6;
  Search(4, u"10.0.0.0");
  ASSERT_EQ(m_reports.size(), 1u);
  EXPECT_EQ(m_reports[0].first, 0u);
  EXPECT_EQ(std::count(g_script.calls.begin(), g_script.calls.end(), "init 10.0.0.5 1,2 4"), 1);
}

TEST_F(FindDevicesTest, AFailedPassIsNotWalkedAndOnlyMinusOneFromTheFirstIPv6PassSkipsTheSecond) {
  // Without an IPv6 address these passes never start, so there would be nothing to observe.
  if (!HasIPv6Adapters()) GTEST_SKIP() << "this computer has no IPv6 address";
  for (const std::int32_t first : {-1, -5}) {
    g_script = Script();
    m_reports.clear();
    g_script.passResults[{5, 0}] = first;
    // Given although the pass fails, so that the empty report list proves the devices were not
    // walked.
    g_script.passDevices[{5, 0}] = {"fe80::1"};
    Search(4, u"fe80::1");
    EXPECT_TRUE(m_reports.empty());
    // After -1 the second pass is left out, giving one find; after -5 it still runs, giving two.
    EXPECT_EQ(Finds().size(), first == -1 ? 1u : 2u) << first;
  }
}

TEST_F(FindDevicesTest, AnAddressThatIsNoAddressIsNeitherAskedNorReported) {
  // A URL and an octet above 255 are dropped before initialisation, and the walk goes on to the
  // valid address behind them.
  g_script.passDevices[{1, 0}] = {"http://10.0.0.5/", "10.0.0.256", "10.0.0.7"};
  Search(4, u"10.0.0.0");
  ASSERT_EQ(m_reports.size(), 1u);
  EXPECT_EQ(m_reports[0].second.address, u"10.0.0.7");
  EXPECT_EQ(std::count_if(g_script.calls.begin(), g_script.calls.end(),
                          [](const std::string& call) { return call.rfind("init ", 0) == 0; }),
            1);
}

TEST_F(FindDevicesTest, AFailedCommunityCommandEndsTheSearchWithItsResult) {
  g_script.commandResult = 23;
  EXPECT_EQ(Search(4, u""), 23);
  EXPECT_TRUE(Finds().empty());
  // The first command's failure also keeps the second from being sent, and its result 23 is
  // returned unchanged.
  EXPECT_EQ(g_script.calls.size(), 1u);
}

TEST_F(FindDevicesTest, WithoutAHandleOrAnEntryPointNothingIsCalled) {
  m_binder.m_handle = 0;
  EXPECT_EQ(Search(4, u""), DISCOVERY_ERR_NO_HANDLE);
  // The handle is restored so that the second search gets past that check and fails on the entry
  // point alone.
  m_binder.m_handle = 7;
  m_binder.m_findDevice = nullptr;
  EXPECT_EQ(Search(4, u""), DISCOVERY_ERR_ENTRY_POINT);
  EXPECT_TRUE(g_script.calls.empty());
}

TEST_F(FindDevicesTest, AStopSuppressesTheNextReportsAndSkipsTheNextPasses) {
  g_script.passDevices[{1, 0}] = {"10.0.0.5", "10.0.0.6"};
  g_script.passDevices[{1, 2}] = {"10.0.0.7"};
  // The stop is set while the first device is being reported; the search still ends with 0, so
  // stopping is not an error.
  EXPECT_EQ(Search(4, u"10.0.0.0", [this] { m_cancel.store(true); }), 0);
  ASSERT_EQ(m_reports.size(), 1u);
  // The pass's walk still ends: the second device is asked, but not reported.
  EXPECT_EQ(std::count(g_script.calls.begin(), g_script.calls.end(), "init 10.0.0.6 1,0 4"), 1);
  EXPECT_EQ(Finds().size(), 1u);
}

}  // namespace
