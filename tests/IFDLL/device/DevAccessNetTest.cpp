/*
 * Tests the network side of device access against a simulated machine and, for stalled or broken
 * connections, a small socket server. CDevAccessNet and the aioNetAccess functions share one
 * endpoint: opening the object lets the free functions write and read, so each test that opens it
 * closes it again. A typical test queues a fault in the simulator, makes a call, then compares the
 * result with the requests the simulator logged and the waits the sleeper recorded. Lower layers
 * are tested directly too, with raw replies for Exchange and tables for address checking and
 * endpoint building.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "IFDLL/device/AioNetAccess.h"
#include "IFDLL/device/DevAccessNet.h"
#include "Tolvexa.h"
#include "support/DeviceTestSupport.h"
#include "support/MachineMessages.h"
#include "support/TempRoot.h"

namespace {

using Bytes = std::vector<BYTE>;
using devtest::Hex;
using devtest::MachineSim;
using devtest::RecordingSleeper;
using namespace devtest::msg;

// Each test gets its own simulator with net_ already open on it. Tests that call the aioNetAccess
// functions directly rely on that open as well.
class NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, but GoogleTest still runs TearDown, so Close must
    // also work when Open was not reached.
    ASSERT_TRUE(sim_.Running());
    ASSERT_EQ(net_.Open(sim_.Address()), 0u);
  }
  void TearDown() override { net_.Close(); }

  // A lock-state query through the enciphered transfer; the reply lands in `reply`.
  DWORD QueryLockState(Bytes& reply) {
    const Bytes request = LockStateRequest();
    // Clearing the buffer on every call keeps bytes of an earlier reply from satisfying a later
    // check.
    reply.assign(24, 0);
    return net_.TransferEncrypted(request.data(), static_cast<DWORD>(request.size()), reply.data(), 24);
  }

  // Returns the control channel's answer, which is "ok" once the fault is accepted. A spec without
  // a count affects a single request; several specs are used up in the order given.
  std::string Fault(const std::string& spec) { return sim_.Control("fault " + spec); }

  // Members are built in this order and destroyed in reverse, so the root and the sleeper exist
  // before the simulator starts and outlast both it and net_.
  qm::test::TempRoot root_;
  RecordingSleeper sleeper_;
  MachineSim sim_;
  CDevAccessNet net_;
};

TEST_F(NetTest, TransferRoundTripDeliversTheMachinesReply) {
  Bytes reply;
  ASSERT_EQ(QueryLockState(reply), ABIF_OK);
  EXPECT_EQ(GetBE16(reply.data()), 1);                                                // class
  EXPECT_EQ(Hex(Bytes(reply.begin() + 14, reply.begin() + 22)), "0106000000010000");  // section, no locks
  const auto requests = sim_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["command"], "lock-state");
  EXPECT_EQ(requests[0]["header"]["command"], 0xD0);
  EXPECT_EQ(requests[0]["header"]["flags"], 1);
  EXPECT_EQ(requests[0]["header"]["length"], 24);
  // A reply that is accepted at the first attempt must not cost a wait.
  EXPECT_TRUE(sleeper_.Waits().empty());
}

TEST_F(NetTest, SendStoresAndTheStoredTextReadsBack) {
  const Bytes write = WriteSubjectRequest("Weekly report");
  ASSERT_EQ(net_.SendEncrypted(write.data(), static_cast<DWORD>(write.size())), ABIF_OK);
  EXPECT_EQ(sim_.Book()["subject"], "Weekly report");

  const Bytes read = ReadSubjectRequest();
  Bytes reply(72, 0);
  ASSERT_EQ(net_.TransferEncrypted(read.data(), static_cast<DWORD>(read.size()), reply.data(), 72), ABIF_OK);
  // The text starts at byte 20 of the reply and is read up to its first zero byte. With 13
  // characters it ends well inside the 72-byte buffer.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data() + 20)), "Weekly report");
  const auto requests = sim_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["command"], "write-subject");
  // A send travels as command 0xD1 and a transfer as 0xD0; the flags value, 1 when enciphered and
  // 0 when plain, is independent of that.
  EXPECT_EQ(requests[0]["header"]["command"], 0xD1);
  EXPECT_EQ(requests[1]["command"], "read-subject");
}

TEST_F(NetTest, PlainTransferAndSendRoundTrip) {
  const Bytes write = WriteSubjectRequest("Plain");
  ASSERT_EQ(net_.Send(write.data(), static_cast<DWORD>(write.size())), ABIF_OK);
  const Bytes read = ReadSubjectRequest();
  Bytes reply(72, 0);
  ASSERT_EQ(net_.Transfer(read.data(), static_cast<DWORD>(read.size()), reply.data(), 72), ABIF_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data() + 20)), "Plain");
  EXPECT_EQ(sim_.Requests()[0]["header"]["flags"], 0);
}

TEST_F(NetTest, FortyBusyRepliesAreWaitedOutWithTheSameRequest) {
  ASSERT_EQ(Fault("status=8 count=40"), "ok");
  Bytes reply;
  ASSERT_EQ(QueryLockState(reply), ABIF_OK);
  // The parentheses matter: this is a vector of 40 entries of 1000, not the two values 40 and
  // 1000. Forty busy replies give 40 waits, and request 41 gets the answer.
  EXPECT_EQ(sleeper_.Waits(), std::vector<DWORD>(40, 1000));
  const auto requests = sim_.Requests();
  ASSERT_EQ(requests.size(), 41u);
  // A retry must repeat the request unchanged, so every logged header equals the first one and the
  // payload size stays at 24.
  for (const auto& request : requests) {
    EXPECT_EQ(request["header"], requests[0]["header"]);
    EXPECT_EQ(request["payloadBytes"], 24);
    EXPECT_EQ(request["command"], "lock-state");
  }
}

TEST_F(NetTest, FortyOneBusyOrNotReadyRepliesFailTheTransfer) {
  // Status 8 and status 9 draw on the same allowance of 40 waits: 20 + 21 makes 41 refusals. The
  // last one fails the transfer without a further wait, hence 41 requests but only 40 waits.
  ASSERT_EQ(Fault("status=8 count=20"), "ok");
  ASSERT_EQ(Fault("status=9 count=21"), "ok");
  Bytes reply;
  EXPECT_EQ(QueryLockState(reply), 0x22010002u);
  EXPECT_EQ(sleeper_.Waits(), std::vector<DWORD>(40, 1000));
  EXPECT_EQ(sim_.Requests().size(), 41u);
}

TEST_F(NetTest, MachineStatusesEndTheTransfer) {
  // The expected code is built from the reply: the status is the low byte, the flags come next and
  // the class is the third byte. So status=0x83 with flags=5 gives 0x22000583, and status=2 with
  // class=3 gives 0x22030002. Status 24 is not passed through but reported as status 2, class 1,
  // and 0x81 with these flags and class becomes the password error.
  struct Case {
    const char* fault;
    DWORD expected;
    std::size_t requests;
  };
  const Case cases[] = {
      {"status=0x83", 0x22000083u, 1},        {"status=0x83 flags=5", 0x22000583u, 1},
      {"status=24", 0x22010002u, 1},          {"status=0x81 flags=3 class=4", ABIF_ERR_PASSWORD, 1},
      {"status=2 class=3", 0x22030002u, 1},   {"status=2 class=3 extlen=40", 0x22030002u, 1},
      {"status=2 extlen=16", 0x22010002u, 1}, {"status=2 extlen=0", 0x22010002u, 1},
      {"bad-checksum", ABIF_ERR_CORRUPT, 1},
  };
  // The simulator's log keeps growing across the cases, so the count is cumulative. One request
  // per case shows that none of these replies is retried.
  std::size_t seen = 0;
  for (const Case& c : cases) {
    ASSERT_EQ(Fault(c.fault), "ok") << c.fault;
    Bytes reply;
    EXPECT_EQ(QueryLockState(reply), c.expected) << c.fault;
    seen += c.requests;
    EXPECT_EQ(sim_.Requests().size(), seen) << c.fault;
  }
  EXPECT_TRUE(sleeper_.Waits().empty());
}

TEST_F(NetTest, ReplyUnderAnotherKeyFailsTheCipherOrTheChecksum) {
  ASSERT_EQ(Fault("wrong-key"), "ok");
  Bytes reply;
  const DWORD result = QueryLockState(reply);
  // Deciphering under the wrong key may already fail in the cipher, or may yield bytes that only
  // the checksum rejects, so both results are accepted.
  EXPECT_TRUE(result == ABIF_ERR_CIPHER || result == ABIF_ERR_CORRUPT) << std::hex << result;
}

TEST_F(NetTest, TransportFailuresReadAsStatusTwoClassOne) {
  // The transfer folds all six failures into one code, although aioNetAccess_Write below tells
  // several of them apart. Each fault is spent on the first query, so the second one meets a
  // normally working machine.
  for (const char* fault : {"drop", "http=404", "http=500", "empty-attachment", "mime=text/plain", "soap-fault"}) {
    ASSERT_EQ(Fault(fault), "ok") << fault;
    Bytes reply;
    EXPECT_EQ(QueryLockState(reply), 0x22010002u) << fault;
    // The next transfer goes through on a fresh or kept connection.
    EXPECT_EQ(QueryLockState(reply), ABIF_OK) << fault;
  }
}

// A slow machine: the request is logged and carried out at once, the reply leaves after the
// delay, and the simulator's control channel answers meanwhile.
TEST_F(NetTest, ADelayedReplyComesAfterItsDelayAndCarriesTheAnswer) {
  const Bytes write = WriteSubjectRequest("Late");
  ASSERT_EQ(Fault("delay=800 cmd=write-subject"), "ok");
  const auto start = std::chrono::steady_clock::now();
  // The call runs on its own thread so that this one can talk to the simulator meanwhile. The
  // lambda refers to write and net_, which both stay alive until call.get() has returned.
  auto call = std::async(std::launch::async,
                         [&] { return net_.SendEncrypted(write.data(), static_cast<DWORD>(write.size())); });
  // Waits for the request to appear in the log, which happens before the reply leaves. The
  // 20-second bound keeps a request that never arrives from looping here forever.
  while (sim_.Requests().empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // rfind with position 0 is a prefix test: it yields 0 only if the answer begins with "ok ".
  EXPECT_EQ(sim_.Control("dump").rfind("ok ", 0), 0u);
  EXPECT_EQ(call.get(), ABIF_OK);
  // The clock was started before the call, so the measured time covers the full delay of 800 and
  // can only be longer.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
  EXPECT_EQ(sim_.Book()["subject"], "Late");
  const auto requests = sim_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["fault"], "delay=800 cmd=write-subject");
  // Only the request named is delayed, once.
  Bytes reply;
  EXPECT_EQ(QueryLockState(reply), ABIF_OK);
}

TEST_F(NetTest, SessionFullIsRetriedWithTheSameRequest) {
  // The mixed case checks that the reason is matched without regard to case. It must be the whole
  // reason, though: "Session Full please" in the table of NetWriteTest is not retried.
  ASSERT_EQ(Fault("session-full count=3 reason=\"sEssion fULL\""), "ok");
  Bytes reply;
  ASSERT_EQ(QueryLockState(reply), ABIF_OK);
  EXPECT_EQ(sleeper_.Waits(), std::vector<DWORD>(3, 1000));
  const auto requests = sim_.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0]["fault"], "session-full count=3 reason=\"sEssion fULL\"");
  // The fourth attempt succeeds after three refusals and must be identical to the first.
  EXPECT_EQ(requests[3]["request"], requests[0]["request"]);
}

TEST_F(NetTest, SessionFullRetriesAreBounded) {
  ASSERT_EQ(Fault("session-full count=11"), "ok");
  // A bare 8-byte header: the command 0xD0 in byte 1 and a length of zero in the last four bytes.
  const Bytes bytes = {0, 0xD0, 0, 0, 0, 0, 0, 0};
  // This layer has its own limit of 10 waits, separate from the 40 for busy replies. Eleven
  // refusals use up the first attempt and all ten retries, and the call then reports the fault.
  EXPECT_EQ(aioNetAccess_Write(bytes.data(), 8), AIO_E_NETFAULT);
  EXPECT_EQ(sleeper_.Waits(), std::vector<DWORD>(10, 1000));
  EXPECT_EQ(sim_.Requests().size(), 11u);
}

struct WriteCase {
  const char* fault;
  DWORD expected;
  std::size_t waits;
};

// Deriving from NetTest gives every row a fresh simulator and an open endpoint, so faults and
// waits do not carry over between rows.
class NetWriteTest : public NetTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(NetWriteTest, CallOutcome) {
  ASSERT_EQ(Fault(GetParam().fault), "ok");
  const Bytes bytes = LockStateTransfer();
  EXPECT_EQ(aioNetAccess_Write(bytes.data(), static_cast<DWORD>(bytes.size())), GetParam().expected);
  EXPECT_EQ(sleeper_.Waits().size(), GetParam().waits);
  // A failed call leaves nothing to read.
  if (GetParam().expected != 0) {
    BYTE byte = 0;
    DWORD count = 1;
    // The count goes in as 1 and must come back as 0, so a caller that looks only at the count
    // also sees that nothing was read.
    EXPECT_EQ(aioNetAccess_Read(&byte, &count), AIO_E_HANDLEEOF);
    EXPECT_EQ(count, 0u);
  }
}

// A machine that cannot be reached or answers with an HTTP error is not ready, an unusable
// attachment is a bad reply, and a SOAP fault is a network fault. The MIME type is compared
// without regard to case. Ten full sessions are the most that still succeed, the counterpart of
// the count of 11 tested above.
INSTANTIATE_TEST_SUITE_P(
    Faults, NetWriteTest,
    ::testing::Values(WriteCase{"http=404", AIO_E_NOTREADY, 0}, WriteCase{"drop", AIO_E_NOTREADY, 0},
                      WriteCase{"empty-attachment", AIO_E_BADREPLY, 0}, WriteCase{"mime=text/plain", AIO_E_BADREPLY, 0},
                      WriteCase{"mime=Application/OCTET-Stream", 0, 0},
                      WriteCase{"soap-fault reason=\"Session Full please\"", AIO_E_NETFAULT, 0},
                      WriteCase{"soap-fault", AIO_E_NETFAULT, 0}, WriteCase{"session-full count=10", 0, 10}));

TEST_F(NetTest, ReadDeliversTheReplyPieceByPiece) {
  const std::string raw(80, 'A');  // 40 bytes in hexadecimal
  ASSERT_EQ(Fault("raw=" + raw), "ok");
  const Bytes bytes = LockStateTransfer();
  // The write performs the whole exchange and keeps the reply, which the reads below then consume
  // from memory in order.
  ASSERT_EQ(aioNetAccess_Write(bytes.data(), static_cast<DWORD>(bytes.size())), 0u);
  Bytes buffer(100, 0);
  DWORD count = 8;
  EXPECT_EQ(aioNetAccess_Read(buffer.data(), &count), 0u);
  EXPECT_EQ(count, 8u);
  // The count is the buffer size on entry and the number of bytes delivered on return. After the
  // first 8 of 40 bytes, asking for 100 gives the remaining 32, placed at the start of the buffer,
  // so index 31 holds the last byte.
  count = 100;
  EXPECT_EQ(aioNetAccess_Read(buffer.data(), &count), 0u);
  EXPECT_EQ(count, 32u);
  EXPECT_EQ(buffer[31], 0xAA);
  count = 100;
  EXPECT_EQ(aioNetAccess_Read(buffer.data(), &count), AIO_E_HANDLEEOF);
  EXPECT_EQ(count, 0u);
  // Once the reply is used up, even a read of zero bytes reports the end rather than success.
  count = 0;
  EXPECT_EQ(aioNetAccess_Read(buffer.data(), &count), AIO_E_HANDLEEOF);
  count = 4;
  // The null buffer is reported ahead of the end of data, and the count is still set to 0.
  EXPECT_EQ(aioNetAccess_Read(nullptr, &count), AIO_E_POINTER);
  EXPECT_EQ(count, 0u);
}

TEST_F(NetTest, OpenAgainKeepsTheFirstEndpoint) {
  // Opening while an endpoint exists reports success but does not replace it: the query still
  // reaches the simulator. To switch machines, close first.
  EXPECT_EQ(aioNetAccess_Open(u"192.0.2.1:1"), 0u);
  Bytes reply;
  EXPECT_EQ(QueryLockState(reply), ABIF_OK);
}

// Replies the exchange must refuse, given as raw attachments.
struct ExchangeCase {
  const char* name;
  // The reply in hexadecimal, two digits to a byte: an 8-byte header, whose last four bytes are
  // the payload length in big-endian order, then the payload.
  std::string raw;
  DWORD capacity;
  std::string extMarks;  // descriptor bytes 12-14 after the exchange
  DWORD result;          // of the transfer operations
};

class ExchangeTest : public NetTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeTest, MarksTheFailureInTheDescriptor) {
  ASSERT_EQ(Fault("raw=" + GetParam().raw), "ok");
  Bytes request(24, 0x11);
  Bytes reply(GetParam().capacity, 0);
  // Value initialisation zeroes the descriptor, so the marks checked below were set by Exchange.
  _DEVTRANSFER t{};
  t.command = DEVCMD_TRANSFER;
  t.flags = 1;
  PutBE32(t.length, 24);
  t.mode = DEVMODE_SEND_RECEIVE;
  t.request = request.data();
  t.reply = reply.data();
  PutBE32(t.capacity, GetParam().capacity);
  EXPECT_FALSE(CDevAccessNet::Exchange(t));
  // By the descriptor offsets given in ExchangeCase, extStatus starts at byte 8, so its bytes 4 to
  // 6 are the marks at 12 to 14.
  EXPECT_EQ(Hex(Bytes(t.extStatus + 4, t.extStatus + 7)), GetParam().extMarks);
  // In the table the first mark reappears as the class byte of the result: FF gives 0x22FF0002 and
  // 01 gives 0x22010002.
  EXPECT_EQ(MapDeviceReplyStatus(t), GetParam().result);
  // Nothing of the reply is left for the next exchange.
  BYTE byte = 0;
  DWORD count = 1;
  EXPECT_EQ(aioNetAccess_Read(&byte, &count), AIO_E_HANDLEEOF);
}

// A malformed header is marked FFFFFF, while a sound header with the wrong amount of data is
// marked 010400. In the longer case 0x28 announces 40 bytes for a buffer of 32; in the shorter one
// 0x10 announces 16, but 16 digits supply only 8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Replies, ExchangeTest,
    ::testing::Values(ExchangeCase{"command echo of a send", "00D1000000000000", 32, "FFFFFF", 0x22FF0002u},
                      ExchangeCase{"reserved byte set", "01D0000000000000", 32, "FFFFFF", 0x22FF0002u},
                      ExchangeCase{"short header", "00D00000", 32, "FFFFFF", 0x22FF0002u},
                      ExchangeCase{"status 0 without the data", "00D0000000000000", 32, "010400", 0x22010002u},
                      ExchangeCase{"payload longer than the buffer", "00D0000000000028" + std::string(80, 'B'), 32,
                                   "010400", 0x22010002u},
                      ExchangeCase{"payload shorter than announced", "00D0000000000010" + std::string(16, 'B'), 32,
                                   "010400", 0x22010002u}));

TEST_F(NetTest, OversizedReplyFillsTheBufferBeforeFailing) {
  // The header announces 0x28, or 40 bytes: 64 digits make 32 bytes of 0xBB, and 16 more make 8
  // bytes of 0xCC.
  ASSERT_EQ(Fault("raw=00D0000000000028" + std::string(64, 'B') + std::string(16, 'C')), "ok");
  Bytes request(24, 0x11);
  Bytes reply(32, 0);
  _DEVTRANSFER t{};
  t.command = DEVCMD_TRANSFER;
  t.flags = 1;
  PutBE32(t.length, 24);
  t.mode = DEVMODE_SEND_RECEIVE;
  t.request = request.data();
  t.reply = reply.data();
  PutBE32(t.capacity, 32);
  EXPECT_FALSE(CDevAccessNet::Exchange(t));
  // The buffer is filled to its capacity and the 0xCC bytes are dropped. A caller must therefore
  // go by the result and not by the buffer's contents, since a failed exchange can leave data
  // there.
  EXPECT_EQ(reply, Bytes(32, 0xBB));
}

TEST(NetIPv6Test, BracketedLiteralWithPortReachesTheMachine) {
  qm::test::TempRoot root;
  MachineSim sim(MachineSim::Options{.usb = false, .extraArgs = {"--host", "::1"}});
  if (!sim.Running()) GTEST_SKIP() << "no IPv6 loopback here";
  // The brackets separate the colons of the address from the one before the port.
  const std::string address = "[::1]:" + std::to_string(sim.Port());
  CDevAccessNet net;
  ASSERT_EQ(net.Open(std::u16string(address.begin(), address.end())), 0u);
  const Bytes request = LockStateRequest();
  Bytes reply(24, 0);
  EXPECT_EQ(net.TransferEncrypted(request.data(), 20, reply.data(), 24), ABIF_OK);
  net.Close();
}

TEST(NetNoMachineTest, StatusIsReadyWithoutAsking) {
  CDevAccessNet net;
  // No simulator runs and Open is not called, so the status and both lock calls must be answered
  // without a machine.
  EXPECT_EQ(net.GetStatus(), 0x21000001u);
  EXPECT_EQ(net.Lock(), 0u);
  EXPECT_EQ(net.Unlock(), 0u);
}

TEST(NetNoMachineTest, PipeWithoutInstance) {
  // The instance behind these functions belongs to the process, not to a test. Closing first makes
  // the outcome independent of whatever ran earlier.
  aioNetAccess_Close();
  const Bytes bytes(8, 0);
  EXPECT_EQ(aioNetAccess_Write(bytes.data(), 8), AIO_E_NOINTERFACE);
  BYTE buffer[4];
  DWORD count = 4;
  EXPECT_EQ(aioNetAccess_Read(buffer, &count), AIO_E_NOINTERFACE);
  // Closing when nothing is open counts as success.
  EXPECT_EQ(aioNetAccess_Close(), 0u);
}

TEST(NetNoMachineTest, InvalidAddressFailsTheOpenAndLeavesNoEndpoint) {
  CDevAccessNet net;
  EXPECT_EQ(net.Open(u"host/evil?x="), AIO_E_NOTREADY);
  EXPECT_FALSE(net.IsOpened());
  const Bytes bytes(8, 0);
  EXPECT_EQ(aioNetAccess_Write(bytes.data(), 8), AIO_E_NOINTERFACE);
  // A missing instance is reported before the arguments are looked at, so the null pointer gives
  // the same code as a valid one.
  EXPECT_EQ(aioNetAccess_Write(nullptr, 8), AIO_E_NOINTERFACE);
  EXPECT_EQ(net.Close(), 0u);
}

// A refused address leaves no instance behind, so the next open starts afresh and reaches
// its machine.
TEST(NetOpenTest, ARefusedAddressDoesNotSpoilTheNextOpen) {
  qm::test::TempRoot root;
  MachineSim sim;
  ASSERT_TRUE(sim.Running());
  CDevAccessNet refused;
  EXPECT_EQ(refused.Open(u"bad address"), AIO_E_NOTREADY);
  CDevAccessNet net;
  ASSERT_EQ(net.Open(sim.Address()), 0u);
  const Bytes request = LockStateRequest();
  Bytes reply(24, 0);
  EXPECT_EQ(net.TransferEncrypted(request.data(), 20, reply.data(), 24), ABIF_OK);
  net.Close();
}

TEST(NetNoMachineTest, UnreachableMachineIsNotReady) {
  RecordingSleeper sleeper;
  CDevAccessNet net;
  // A port on loopback where nothing listens: the connection is refused at once.
  ASSERT_EQ(net.Open(u"127.0.0.1:1"), 0u);
  const Bytes bytes(8, 0);
  EXPECT_EQ(aioNetAccess_Write(bytes.data(), 8), AIO_E_NOTREADY);
  Bytes reply(24, 0);
  const Bytes request = LockStateRequest();
  EXPECT_EQ(net.TransferEncrypted(request.data(), 20, reply.data(), 24), 0x22010002u);
  net.Close();
}

// A listener on a free loopback port that takes one connection and hands it to `serve`.
class OneConnectionServer {
 public:
  // The serve function receives the connected socket and has to close it. If any setup step fails,
  // the constructor returns early with m_port still 0 and no thread started, which Listening
  // reports.
  explicit OneConnectionServer(std::function<void(int)> serve) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still 0, so bind lets the system pick a free one; getsockname then
    // reads back which port it was.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 1) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    m_port = ntohs(address.sin_port);
    // The thread starts last because it uses m_listener, which must be set and listening by then.
    m_thread = std::thread([this, serve = std::move(serve)] {
      const int connection = ::accept(m_listener, nullptr, nullptr);
      if (connection >= 0) serve(connection);
    });
  }
  ~OneConnectionServer() {
    ::shutdown(m_listener, SHUT_RDWR);  // ends an accept still waiting
    // The join comes before the close so that the descriptor is not closed, and its number
    // possibly reused, while the thread may still be in accept. It also waits for serve to return,
    // so a serve function that blocks must be released before the server is destroyed.
    if (m_thread.joinable()) m_thread.join();
    if (m_listener >= 0) ::close(m_listener);
  }
  // The object owns a descriptor and a thread that holds its this pointer, so it can be neither
  // copied nor moved.
  OneConnectionServer(const OneConnectionServer&) = delete;
  OneConnectionServer& operator=(const OneConnectionServer&) = delete;

  std::u16string Address() const {
    const std::string text = "127.0.0.1:" + std::to_string(m_port);
    return {text.begin(), text.end()};
  }
  bool Listening() const { return m_port != 0; }

 private:
  int m_listener = -1;
  int m_port = 0;
  std::thread m_thread;
};

// A call that cannot end would hang the test run; it is failed after a generous wait.
DWORD WriteWithin(const Bytes& bytes, std::chrono::seconds wait) {
  auto call = std::async(std::launch::async, [&] {
    return aioNetAccess_Write(bytes.data(), static_cast<DWORD>(bytes.size()));
  });
  if (call.wait_for(wait) != std::future_status::ready) {
    ADD_FAILURE() << "the call did not end";
    // Returning would not help: the destructor of a future from std::async blocks until the call
    // has ended.
    std::_Exit(1);  // the call still uses the test's objects
  }
  return call.get();
}

// A machine that takes the connection and the request but never answers: the read waits
// no longer than the time limit and the call ends as a machine that is not ready.
TEST(NetSilentMachineTest, AnUnansweredCallEndsAtTheTimeLimit) {
  std::promise<void> done;
  // The shared future can be copied, which std::function requires of the lambda that captures it.
  std::shared_future<void> finished = done.get_future().share();
  OneConnectionServer server([finished](int connection) {
    finished.wait();  // holds the connection open, reading nothing
    ::close(connection);
  });
  ASSERT_TRUE(server.Listening());
  aioNetAccess_SetTransferTimeLimit(200);
  ASSERT_EQ(aioNetAccess_Open(server.Address()), 0u);
  // An expectation rather than an assertion, so that a wrong result still reaches the clean-up
  // below, including the release of the server thread.
  EXPECT_EQ(WriteWithin(Bytes(64, 0x5A), std::chrono::seconds(20)), AIO_E_NOTREADY);
  aioNetAccess_Close();
  // The limit is not tied to an instance that goes away with the test, so it is set back to 0 for
  // the tests that follow.
  aioNetAccess_SetTransferTimeLimit(0);
  // Must happen before server is destroyed at the end of the scope; otherwise its destructor would
  // join a thread that is waiting for this very signal.
  done.set_value();
}

// A machine that closes the connection while a long request is still being sent: the
// send fails and the call ends as a machine that is not ready.
TEST(NetSilentMachineTest, AConnectionClosedDuringTheRequestIsAnError) {
  OneConnectionServer server([](int connection) {
    char start[512];
    (void)::recv(connection, start, sizeof start, 0);  // the request has begun
    ::close(connection);
  });
  ASSERT_TRUE(server.Listening());
  ASSERT_EQ(aioNetAccess_Open(server.Address()), 0u);
  // 8 << 20 is 8 MiB, far more than the 512 bytes the server takes, so that much of the request is
  // still unsent when the connection closes.
  EXPECT_EQ(WriteWithin(Bytes(8 << 20, 0x5A), std::chrono::seconds(20)), AIO_E_NOTREADY);
  aioNetAccess_Close();
}

struct AddressCase {
  const char16_t* address;
  bool valid;
};

class AddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressTest, OnlyHostsAndLiteralsWithOptionalPort) {
  EXPECT_EQ(IsValidMachineAddress(GetParam().address), GetParam().valid);
}

// Ports run from 1 to 65535. An IPv4 part may have leading zeros but at most three digits, so 007
// passes and 0001 does not. Names made only of numbers must be complete IPv4 addresses, which
// rules out 1.2.3 and a trailing dot after four parts, though other names may end in one dot. IPv6
// needs brackets, and a zone after the percent sign must not be empty.
INSTANTIATE_TEST_SUITE_P(Table, AddressTest,
                         ::testing::Values(AddressCase{u"192.168.1.20", true}, AddressCase{u"192.168.1.20:8080", true},
                                           AddressCase{u"mfp-3.office.example", true}, AddressCase{u"printer:80", true},
                                           AddressCase{u"[fe80::1]", true}, AddressCase{u"[2001:db8::7]:8443", true},
                                           AddressCase{u"", false}, AddressCase{u"256.1.1.1", false},
                                           AddressCase{u"1.2.3", false}, AddressCase{u"01.2.3.4", true},
                                           AddressCase{u"fe80::1", false}, AddressCase{u"[fe80::1", false},
                                           AddressCase{u"[not-an-ip]", false}, AddressCase{u"host:0", false},
                                           AddressCase{u"host:65536", false}, AddressCase{u"host:", false},
                                           AddressCase{u"host:80:81", false}, AddressCase{u"-host", false},
                                           AddressCase{u"host-.example", false}, AddressCase{u"a..b", false},
                                           AddressCase{u"host/path", false}, AddressCase{u"user@host", false},
                                           AddressCase{u"host name", false}, AddressCase{u"h\u00f6st", false},
                                           AddressCase{u"host?x=1", false}, AddressCase{u"[::1]x", false},
                                           // What the program's own checks accept as well.
                                           AddressCase{u"scan_box.office", true}, AddressCase{u"mfp.example.", true},
                                           AddressCase{u"mfp.example.:631", true}, AddressCase{u"[fe80::1%eth0]", true},
                                           AddressCase{u"[fe80::1%eth0]:8080", true}, AddressCase{u"007.0.0.1", true},
                                           AddressCase{u"[fe80::1%]", false}, AddressCase{u"[fe80::1%a/b]", false},
                                           AddressCase{u"[fe80::1%a]b]", false}, AddressCase{u"[%eth0]", false},
                                           AddressCase{u".", false}, AddressCase{u"mfp..", false},
                                           AddressCase{u"1.2.3.4.", false}, AddressCase{u"0001.2.3.4", false}));

TEST(AioEndpointTest, EndpointIsTheAddressFollowedByTheServicePath) {
  aioNetAccess access;
  EXPECT_EQ(access.SetEndPoint(u"10.0.0.5:8080"), 0u);
  EXPECT_EQ(access.EndPoint(), "http://10.0.0.5:8080/aio-svc/abook");
  EXPECT_EQ(access.SetEndPoint(u"[::1]"), 0u);
  EXPECT_EQ(access.EndPoint(), "http://[::1]/aio-svc/abook");
  EXPECT_EQ(access.SetEndPoint(u"[fe80::1%eth0]:80"), 0u);
  EXPECT_EQ(access.EndPoint(), "http://[fe80::1%eth0]:80/aio-svc/abook");
  // Leading zeros are decimal, as the program reads them, not octal as a resolver would.
  EXPECT_EQ(access.SetEndPoint(u"010.000.001.007:8080"), 0u);
  EXPECT_EQ(access.EndPoint(), "http://10.0.1.7:8080/aio-svc/abook");
  // A refused address also clears the endpoint set before it, so later calls cannot go to the
  // previous machine by mistake.
  EXPECT_EQ(access.SetEndPoint(u"bad address"), AIO_E_NOTREADY);
  EXPECT_EQ(access.EndPoint(), "");
  // A host name so long that the URL would pass 260 characters is refused, not cut.
  std::u16string longName;
  // Four labels of 62 letters with their dots make 252 characters, and the final b makes 253,
  // within the usual limits for host names. With the scheme (7), the port (6) and the path (14)
  // the URL would have 280 characters, so it is its length that gets it refused.
  for (int i = 0; i < 4; ++i) longName += std::u16string(62, u'a') + u".";
  longName += u"b";
  EXPECT_EQ(access.SetEndPoint(longName + u":65535"), AIO_E_NOTREADY);
}

}  // namespace
