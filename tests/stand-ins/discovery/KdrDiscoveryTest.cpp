// The discovery library as the program loads it, against a real SNMP agent (Debian's snmpd
// on a loopback port of its own) and against a loopback port where nothing answers. Every
// request goes to 127.0.0.1 or ::1: the tests always name the address to search.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "AddressBook/services/KdrDiscovery.h"
#include "stand-ins/discovery/SnmpFinder.h"
#include "support/SnmpdProcess.h"
#include "support/TempRoot.h"

namespace {

using namespace std::chrono_literals;

// The names looked up by the export test. Library below fetches all of them except
// KDRFindDeviceSNMP, which is only checked for being present.
constexpr const char* kEntryPoints[] = {"KDRInit",           "KDRUnInit",           "KDRCommandString",
                                        "KDRFindDeviceSNMP", "KDRFindDeviceSNMPEx", "KDRFindResetPosition",
                                        "KDRGetDeviceNext",  "KDRRefreshOptions",   "KDRGetOptionValueString",
                                        "KDRInitDeviceEx"};

const char* const kName = "Front Office MFP";
// Goes into the agent's configuration and is compared with the value read back, so the non-ASCII
// bytes must pass through the library unchanged.
const char* const kLocation = "B\xC3\xBCro, 2. OG";  // "Büro, 2. OG" in UTF-8

KdrFindOptions Options() {
  // The empty braces zero every field, and only the three below differ from zero.
  KdrFindOptions options{};
  options.value64 = options.value68 = options.value72 = -1;
  return options;
}

// The library loaded by its path, as the program loads it.
class Library {
 public:
  // RTLD_NOW makes an unresolved symbol fail here instead of at some later call, and RTLD_LOCAL
  // keeps the library's symbols out of the lookup for others. If loading fails the function
  // pointers stay null, which is why the fixture checks Handle() before a test body runs.
  Library() : m_handle(dlopen(QM_DISCOVERY_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
    if (m_handle == nullptr) return;
    Init = Get<PFN_KDRInit>("KDRInit");
    UnInit = Get<PFN_KDRUnInit>("KDRUnInit");
    Command = Get<PFN_KDRCommandString>("KDRCommandString");
    FindEx = Get<PFN_KDRFindDeviceSNMPEx>("KDRFindDeviceSNMPEx");
    Reset = Get<PFN_KDRFindResetPosition>("KDRFindResetPosition");
    Next = Get<PFN_KDRGetDeviceNext>("KDRGetDeviceNext");
    Refresh = Get<PFN_KDRRefreshOptions>("KDRRefreshOptions");
    Option = Get<PFN_KDRGetOptionValueString>("KDRGetOptionValueString");
    InitDevice = Get<PFN_KDRInitDeviceEx>("KDRInitDeviceEx");
  }
  ~Library() {
    if (m_handle != nullptr) dlclose(m_handle);
  }
  // A copy would close the same handle a second time.
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  void* Handle() const { return m_handle; }
  template <class Fn>
  Fn Get(const char* name) const {
    // A name that is not exported gives a null pointer here, not an error.
    return reinterpret_cast<Fn>(dlsym(m_handle, name));
  }

  // A library handle with both communities set.
  std::int32_t Open(const std::string& findCommunity = "public", const std::string& optionCommunity = "public") const {
    // The caller owns the returned handle and ends it with UnInit. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    std::int32_t handle = 0;
    EXPECT_EQ(Init(&handle), 0);
    // Starts at -1 so that the 0 expected below must have been written by the library.
    std::int32_t out = -1;
    EXPECT_EQ(Command(handle, KDR_CMD_COMMUNITY_FIND, findCommunity.c_str(), &out), 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(Command(handle, KDR_CMD_COMMUNITY_GET_OPTION, optionCommunity.c_str(), &out), 0);
    return handle;
  }

  std::string OptionValue(std::int32_t handle, const char* name) const {
    char value[KDR_OPTION_VALUE_SIZE];
    // Filled without a terminator, so an empty result can only mean that the library wrote an
    // empty text. The return code of Option is dropped here; callers judge by the text alone.
    std::memset(value, 'x', sizeof value);
    Option(handle, name, 0, value);
    return value;
  }

  PFN_KDRInit Init = nullptr;
  PFN_KDRUnInit UnInit = nullptr;
  PFN_KDRCommandString Command = nullptr;
  PFN_KDRFindDeviceSNMPEx FindEx = nullptr;
  PFN_KDRFindResetPosition Reset = nullptr;
  PFN_KDRGetDeviceNext Next = nullptr;
  PFN_KDRRefreshOptions Refresh = nullptr;
  PFN_KDRGetOptionValueString Option = nullptr;
  PFN_KDRInitDeviceEx InitDevice = nullptr;

 private:
  void* m_handle;
};

// One answer of KDRGetDeviceNext, with the buffers in the order of its arguments: the address, the
// agent's object identifier, the SNMP version that answered, and a text that is expected to be
// empty.
struct DeviceTexts {
  std::int32_t result = 0;
  char address[KDR_DEVICE_TEXT_SIZE];
  char second[KDR_DEVICE_TEXT_SIZE];
  char third[KDR_DEVICE_TEXT_SIZE];
  char fourth[KDR_DEVICE_TEXT_SIZE];
};

DeviceTexts NextDevice(const Library& library, std::int32_t handle) {
  DeviceTexts texts;
  // The filler shows whether the library really writes all four texts, also when it has no device
  // to give.
  for (char* buffer : {texts.address, texts.second, texts.third, texts.fourth}) std::memset(buffer, 'x', 256);
  texts.result = library.Next(handle, texts.address, texts.second, texts.third, texts.fourth);
  return texts;
}

class KdrDiscoveryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without snmpd s_agent stays null; SetUp then skips each test before the pointer is used.
    // Otherwise one agent serves the whole suite.
    if (!qmtest::SnmpdProcess::Installed()) return;
    s_agent = std::make_unique<qmtest::SnmpdProcess>(qmtest::SnmpdProcess::Agent{"public", kName, kLocation});
    if (!s_agent->Start()) ADD_FAILURE() << "snmpd did not start:\n" << s_agent->Log();
  }
  static void TearDownTestSuite() { s_agent.reset(); }

  void SetUp() override {
    // Comes before the skip, so a library that does not load is reported even on a machine without
    // snmpd.
    ASSERT_NE(m_library.Handle(), nullptr) << dlerror();
    if (!qmtest::SnmpdProcess::Installed()) GTEST_SKIP() << "snmpd is not installed (scripts/install-deps installs it)";
    // Set again for each test, because some tests point the library at a silent port and the next
    // one needs the agent back.
    qmtest::SetDiscoveryPort(s_agent->Port());
  }

  static std::unique_ptr<qmtest::SnmpdProcess> s_agent;
  qm::test::TempRoot m_root;
  Library m_library;
};

std::unique_ptr<qmtest::SnmpdProcess> KdrDiscoveryTest::s_agent;

TEST_F(KdrDiscoveryTest, FindsTheAgentWithItsNameLocationAndAddress) {
  const struct {
    const char* subnet;
    std::int32_t family;
    std::int32_t version;
    const char* answered;
  } cases[] = {
      {"127.0.0.1", KDR_PASS_IPV4, KDR_PASS_SNMPV1, "SNMPv1"},
      {"127.0.0.1", KDR_PASS_IPV4, KDR_PASS_SNMPV2C, "SNMPv2c"},
      {"::1", KDR_PASS_IPV6, KDR_PASS_SNMPV1, "SNMPv1"},
      {"::1", KDR_PASS_IPV6, KDR_PASS_SNMPV2C, "SNMPv2c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.subnet) + " " + c.answered);
    // Passes over the IPv6 rows only, so the IPv4 rows still count on a host where the agent has
    // no IPv6.
    if (c.family == KDR_PASS_IPV6 && !s_agent->HasIPv6()) continue;
    const std::int32_t handle = m_library.Open();
    std::uint32_t count = 99;
    // The 1000 is the time the pass may wait, in milliseconds; InitDevice below takes its 2 in
    // seconds.
    ASSERT_EQ(m_library.FindEx(handle, c.subnet, c.family, c.version, Options(), 1000, 0, &count), 0);
    ASSERT_EQ(count, 1u);
    // Puts the reading position at the first device found; each NextDevice then moves it on by
    // one.
    EXPECT_EQ(m_library.Reset(handle), 0);
    const DeviceTexts device = NextDevice(m_library, handle);
    EXPECT_EQ(device.result, 0);
    EXPECT_STREQ(device.address, c.subnet);
    // The agent's sysObjectID, in dotted form.
    EXPECT_EQ(std::string(device.second).rfind("1.3.6.1.4.1.", 0), 0u) << device.second;
    EXPECT_STREQ(device.third, c.answered);
    EXPECT_STREQ(device.fourth, "");
    // Past the pass's devices: empty texts.
    const DeviceTexts after = NextDevice(m_library, handle);
    // With a single device found, the second read is already past the end: it must fail and still
    // overwrite the filler.
    EXPECT_NE(after.result, 0);
    EXPECT_STREQ(after.address, "");

    // Uses the address text just as the pass reported it, so this also proves that the output of a
    // search is valid input for opening a device.
    EXPECT_EQ(m_library.InitDevice(handle, device.address, c.family, c.version, Options(), 2, 0), 0);
    // The values become readable with the refresh.
    EXPECT_EQ(m_library.OptionValue(handle, KDR_OPTION_SYS_NAME), "");
    EXPECT_EQ(m_library.Refresh(handle), 0);
    EXPECT_EQ(m_library.OptionValue(handle, KDR_OPTION_SYS_NAME), kName);
    EXPECT_EQ(m_library.OptionValue(handle, KDR_OPTION_SYS_LOCATION), kLocation);
    EXPECT_EQ(m_library.UnInit(handle), 0);
  }
}

TEST_F(KdrDiscoveryTest, TheAgentAnswersOnlyItsCommunity) {
  // The two communities act separately: find decides what the pass sees, option decides whether
  // the device opens. So "office" with "public" finds nothing yet initialises, and the reverse
  // finds the agent but cannot open it.
  const struct {
    const char* find;
    const char* option;
    std::uint32_t found;
    bool initialised;
  } cases[] = {
      {"public", "public", 1, true},
      {"office", "public", 0, true},
      {"public", "office", 1, false},
      {"", "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.find) + " / " + c.option);
    const std::int32_t handle = m_library.Open(c.find, c.option);
    std::uint32_t count = 0;
    // A community that the agent ignores is not an error of the pass: the call still returns 0 and
    // only the count differs.
    ASSERT_EQ(m_library.FindEx(handle, "127.0.0.1", KDR_PASS_IPV4, KDR_PASS_SNMPV2C, Options(), 400, 0, &count), 0);
    EXPECT_EQ(count, c.found);
    const std::int32_t initialised =
        m_library.InitDevice(handle, "127.0.0.1", KDR_PASS_IPV4, KDR_PASS_SNMPV2C, Options(), 1, 0);
    EXPECT_EQ(initialised == 0, c.initialised);
    // The result is not checked; the name read next tells the cases apart, being empty when the
    // device did not open.
    m_library.Refresh(handle);
    EXPECT_EQ(m_library.OptionValue(handle, KDR_OPTION_SYS_NAME), c.initialised ? kName : "");
    m_library.UnInit(handle);
  }
}

TEST_F(KdrDiscoveryTest, WithNoAgentThePassEndsAfterItsTimeOutWithNothing) {
  const qmtest::SilentUdpPort silent;
  // Replaces the agent's port chosen in SetUp, so it has to come before the first request.
  qmtest::SetDiscoveryPort(silent.Port());
  const std::int32_t handle = m_library.Open();
  std::uint32_t count = 99;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(m_library.FindEx(handle, "127.0.0.1", KDR_PASS_IPV4, KDR_PASS_SNMPV1, Options(), 300, 0, &count), 0);
  // Only a lower bound: the pass may not give up early, as an answer could still come within its
  // time.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
  EXPECT_EQ(count, 0u);
  // Waits no time at all, so the request must have arrived before the pass returned. Without this
  // check, a pass that sent nothing would look the same as one that got no answer.
  EXPECT_TRUE(silent.WaitForRequest(0ms));
  EXPECT_NE(NextDevice(m_library, handle).result, 0);
  EXPECT_NE(m_library.InitDevice(handle, "127.0.0.1", KDR_PASS_IPV4, KDR_PASS_SNMPV1, Options(), 1, 0), 0);
  m_library.UnInit(handle);
}

TEST_F(KdrDiscoveryTest, CancelEndsAWaitingPassOrDeviceAtOnceAndEveryLaterOne) {
  // Both blocking calls are tried, each with a fresh handle, since a cancelled handle stays
  // cancelled.
  for (const bool pass : {true, false}) {
    SCOPED_TRACE(pass ? "pass" : "device");
    const qmtest::SilentUdpPort silent;
    qmtest::SetDiscoveryPort(silent.Port());
    const std::int32_t handle = m_library.Open();
    const auto start = std::chrono::steady_clock::now();
    // A minute's wait, cancelled from this thread once the request is out.
    auto waiting = std::async(std::launch::async, [&] {
      std::uint32_t count = 0;
      // The same minute in two units: the pass counts in milliseconds, the device call in seconds.
      return pass ? m_library.FindEx(handle, "127.0.0.1", KDR_PASS_IPV4, KDR_PASS_SNMPV1, Options(), 60000, 0, &count)
                  : m_library.InitDevice(handle, "127.0.0.1", KDR_PASS_IPV4, KDR_PASS_SNMPV1, Options(), 60, 0);
    });
    // Proves that the other thread is really waiting for an answer. A cancel sent earlier could
    // come before the call had begun and would test something else.
    ASSERT_TRUE(silent.WaitForRequest(20s));
    std::int32_t out = -1;
    // Sent on the same handle while the other thread is still inside a call with it, so the
    // library must accept commands during a wait.
    EXPECT_EQ(m_library.Command(handle, KDR_CMD_CANCEL, "", &out), 0);
    ASSERT_EQ(waiting.wait_for(20s), std::future_status::ready);
    EXPECT_NE(waiting.get(), 0);
    // Far below the minute asked for, so the call was ended by the cancel and not by its own
    // time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    std::uint32_t count = 99;
    // The cancel outlasts the call that it ended. The count must also go from 99 to 0, so it is
    // written even when the pass is refused.
    EXPECT_NE(m_library.FindEx(handle, "127.0.0.1", KDR_PASS_IPV4, KDR_PASS_SNMPV1, Options(), 60000, 0, &count), 0);
    EXPECT_EQ(count, 0u);
    m_library.UnInit(handle);
  }
}

TEST_F(KdrDiscoveryTest, BadHandlesCommandsAndSelectorsAreRefused) {
  const std::int32_t handle = m_library.Open();
  std::int32_t out = 0;
  std::uint32_t count = 0;
  EXPECT_NE(m_library.Command(handle, "CmdUnknown", "x", &out), 0);
  EXPECT_NE(m_library.Command(handle, KDR_CMD_COMMUNITY_FIND, std::string(256, 'c').c_str(), &out), 0);
  // Neither the 2 here nor the 1 in the next call is an accepted selector; the other arguments are
  // valid, so the refusal can only come from that one.
  EXPECT_NE(m_library.FindEx(handle, "127.0.0.1", 2, KDR_PASS_SNMPV1, Options(), 10, 0, &count), 0);
  EXPECT_NE(m_library.FindEx(handle, "127.0.0.1", KDR_PASS_IPV4, 1, Options(), 10, 0, &count), 0);
  // A three-part address is refused, although older parsers such as inet_aton accept that form.
  EXPECT_NE(m_library.FindEx(handle, "127.0.1", KDR_PASS_IPV4, KDR_PASS_SNMPV1, Options(), 10, 0, &count), 0);
  EXPECT_NE(m_library.FindEx(handle, "127.0.0.1", KDR_PASS_IPV6, KDR_PASS_SNMPV1, Options(), 10, 0, &count), 0);
  // A host name is not looked up; only a numeric address will do.
  EXPECT_NE(m_library.InitDevice(handle, "printer.example", KDR_PASS_IPV4, KDR_PASS_SNMPV1, Options(), 1, 0), 0);
  // Starts as "x", so the empty text below shows that a refused option clears the buffer too.
  char value[KDR_OPTION_VALUE_SIZE] = "x";
  EXPECT_NE(m_library.Option(handle, "SysContact", 0, value), 0);
  EXPECT_STREQ(value, "");
  EXPECT_EQ(m_library.UnInit(handle), 0);
  // From here on the handle is dead: ending it again, commands, passes and reads must all fail
  // rather than touch freed state.
  EXPECT_NE(m_library.UnInit(handle), 0);
  EXPECT_NE(m_library.Command(handle, KDR_CMD_COMMUNITY_FIND, "public", &out), 0);
  EXPECT_NE(m_library.FindEx(handle, "127.0.0.1", KDR_PASS_IPV4, KDR_PASS_SNMPV1, Options(), 10, 0, &count), 0);
  EXPECT_NE(NextDevice(m_library, handle).result, 0);
}

TEST_F(KdrDiscoveryTest, OnlyTheTenEntryPointsAreExported) {
  for (const char* name : kEntryPoints) EXPECT_NE(dlsym(m_library.Handle(), name), nullptr) << name;
  // The mangled name of kdr::AgentPort(), an internal function, stands as a sample for the symbols
  // that must stay hidden.
  EXPECT_EQ(dlsym(m_library.Handle(), "_ZN3kdr9AgentPortEv"), nullptr);
}

// Where the passes send, computed without sending anything.
TEST(KdrTargetsTest, PassesSendToTheSubnetsBroadcastOrToTheAddressGiven) {
  const struct {
    const char* subnet;
    const char* target;  // nullptr: refused
  } ipv4[] = {
      {"127.0.0.1", "127.0.0.1"},        // an address on a local network: that agent
      {"127.0.0.0", "127.255.255.255"},  // a local network's own address: its broadcast
      {"198.18.77.0", "198.18.77.255"},  // a network not held locally, ending in .0
      {"198.18.77.9", "198.18.77.9"},   {"127.0.1", nullptr}, {"::1", nullptr},
  };
  for (const auto& c : ipv4) {
    SCOPED_TRACE(c.subnet);
    const auto targets = kdr::IPv4Targets(c.subnet, 16100);
    // Whether there is a result must agree with the table before the value is used; refused rows
    // have nothing further to check.
    ASSERT_EQ(targets.has_value(), c.target != nullptr);
    if (!targets) continue;
    ASSERT_EQ(targets->size(), 1u);
    // The address is kept in a storage type large enough for either family, so it has to be viewed
    // as the IPv4 form to reach its fields.
    const auto& address = reinterpret_cast<const sockaddr_in&>(targets->front().address);
    char text[INET_ADDRSTRLEN] = {};
    // text starts zeroed, so a failed conversion would leave an empty string and the comparison
    // below would fail.
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    EXPECT_STREQ(text, c.target);
    // The port is stored in network byte order and must be turned back before comparing.
    EXPECT_EQ(ntohs(address.sin_port), 16100);
  }
  const struct {
    const char* subnet;
    // An address with a scope, such as fe80::1%1, is accepted, while fe80::1::2 is refused because
    // "::" may appear only once in an address.
    bool valid;
  } ipv6[] = {{"::1", true}, {"fd00::25", true}, {"fe80::1%1", true}, {"127.0.0.1", false}, {"fe80::1::2", false}};
  for (const auto& c : ipv6) {
    SCOPED_TRACE(c.subnet);
    const auto targets = kdr::IPv6Targets(c.subnet, 16100);
    ASSERT_EQ(targets.has_value(), c.valid);
    if (!targets) continue;
    ASSERT_EQ(targets->size(), 1u);
    EXPECT_EQ(targets->front().address.ss_family, AF_INET6);
    EXPECT_EQ(ntohs(reinterpret_cast<const sockaddr_in6&>(targets->front().address).sin6_port), 16100);
  }
}

}  // namespace
