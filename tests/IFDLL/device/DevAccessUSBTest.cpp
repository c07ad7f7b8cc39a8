/*
 * Exercises the USB transport CDevAccessUSB end to end: a still-image library is copied to the
 * path CStiLib::LibraryPath() gives, the transport loads it, and its calls reach a simulated
 * machine over a socket. The UsbTest fixture ties these together and passes the socket path on
 * through an environment variable, which has to be set before Open. Tests steer the machine with
 * Control(), then check the returned status and, where order or content matters, the machine's own
 * record of requests. The library lookup and the failures to load it are tested without a machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "IFDLL/core/LibrarySettings.h"
#include "IFDLL/device/DevAccessUSB.h"
#include "Tolvexa.h"
#include "support/DeviceTestSupport.h"
#include "support/MachineMessages.h"
#include "platform/base/Paths.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;
using devtest::MachineSim;
using namespace devtest::msg;

constexpr char16_t kDeviceName[] = u"QV OV QX210/212 w (USB)";

// Puts `library` where the transport looks for the still-image library.
void InstallStillImageLibrary(const fs::path& library) {
  const fs::path target = CStiLib::LibraryPath();
  // copy_file does not create folders, so the parent has to exist first; overwrite_existing
  // replaces a file already there instead of throwing.
  fs::create_directories(target.parent_path());
  fs::copy_file(library, target, fs::copy_options::overwrite_existing);
}

// Searches the process's own memory map for the path, so it tells whether the library is loaded at
// this moment, not whether the file exists.
bool IsMapped(const fs::path& library) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(library.string()) != std::string::npos) return true;
  }
  return false;
}

TEST(StiLibTest, LooksInTheModelFolderUnderTheConfiguredTwainFolder) {
  qm::test::TempRoot root;
  EXPECT_EQ(CStiLib::LibraryPath(),
            qm::AppDataFolder() / "twain_32" / "Tessaril Ovalyne QX21x w" / "libqvsSTILibx64.so");
  // The first call ran without this setting and the second must see it, so a path cached by the
  // first call would fail here. The setting replaces the base folder; the model folder and file
  // name stay the same.
  fs::create_directories(LibraryIniPath().parent_path());
  std::ofstream(LibraryIniPath()) << "[Device]\nTwain32Folder=/opt/twain_32\n";
  EXPECT_EQ(CStiLib::LibraryPath(), fs::path("/opt/twain_32/Tessaril Ovalyne QX21x w/libqvsSTILibx64.so"));
}

class MissingLibraryTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingLibraryTest, EveryOperationReportsTheMissingLibrary) {
  qm::test::TempRoot root;
  // "absent" matches neither branch, so no file is installed at all.
  const std::string what = GetParam();
  if (what == "not a library") {
    fs::create_directories(CStiLib::LibraryPath().parent_path());
    std::ofstream(CStiLib::LibraryPath()) << "not an ELF file";
  } else if (what == "without the exports") {
    InstallStillImageLibrary(QM_OTHER_LIBRARY);
  }
  CDevAccessUSB usb;
  Bytes buffer(24, 0);
  EXPECT_EQ(usb.Open(kDeviceName), ABIF_ERR_NO_LIBRARY);
  // Every call is made although Open failed; each has to report the missing library by itself,
  // Unlock and Close included.
  EXPECT_EQ(usb.Lock(), ABIF_ERR_NO_LIBRARY);
  EXPECT_EQ(usb.GetStatus(), ABIF_ERR_NO_LIBRARY);
  EXPECT_EQ(usb.TransferEncrypted(buffer.data(), 20, buffer.data(), 24), ABIF_ERR_NO_LIBRARY);
  EXPECT_EQ(usb.SendEncrypted(buffer.data(), 20), ABIF_ERR_NO_LIBRARY);
  EXPECT_EQ(usb.Transfer(buffer.data(), 20, buffer.data(), 24), ABIF_ERR_NO_LIBRARY);
  EXPECT_EQ(usb.Send(buffer.data(), 20), ABIF_ERR_NO_LIBRARY);
  EXPECT_EQ(usb.Unlock(), ABIF_ERR_NO_LIBRARY);
  EXPECT_EQ(usb.Close(), ABIF_ERR_NO_LIBRARY);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingLibraryTest,
                         ::testing::Values("absent", "not a library", "without the exports"));

class UsbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim_.Running());
    InstallStillImageLibrary(QM_STI_STANDIN);
  }

  std::string Fault(const std::string& spec) { return sim_.Control("fault " + spec); }

  // Declaration order matters: socket_ takes its value from sim_, so it must follow it, and it is
  // destroyed before the machine goes away.
  qm::test::TempRoot root_;
  MachineSim sim_{MachineSim::Options{.usb = true, .extraArgs = {}}};
  qm::test::ScopedEnv socket_{"QUILLMATE_STI_SOCKET", sim_.StiSocket().c_str()};
};

TEST_F(UsbTest, SessionCarriesTransfersThroughTheStandIn) {
  CDevAccessUSB usb;
  ASSERT_EQ(usb.Open(kDeviceName), 0u);
  ASSERT_EQ(usb.Lock(), 0u);
  EXPECT_EQ(usb.GetStatus(), 0x21000001u);

  const Bytes write = WriteSubjectRequest("Over USB");
  ASSERT_EQ(usb.SendEncrypted(write.data(), static_cast<DWORD>(write.size())), ABIF_OK);
  const Bytes read = ReadSubjectRequest();
  // The subject text starts at byte 20 of the 72-byte reply; the zero fill ends the string if the
  // reply brings no terminator.
  Bytes reply(72, 0);
  ASSERT_EQ(usb.TransferEncrypted(read.data(), static_cast<DWORD>(read.size()), reply.data(), 72), ABIF_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data() + 20)), "Over USB");
  // Cleared so that the second comparison cannot pass on text left by the enciphered transfer.
  reply.assign(72, 0);
  ASSERT_EQ(usb.Transfer(read.data(), static_cast<DWORD>(read.size()), reply.data(), 72), ABIF_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data() + 20)), "Over USB");

  EXPECT_EQ(usb.Unlock(), 0u);
  EXPECT_EQ(usb.Close(), 0u);

  std::vector<std::string> trail;
  for (const auto& entry : sim_.Requests()) {
    // The record mixes library calls ("op") with the requests the machine decoded ("command"). A
    // send or transfer leaves a pair, so SendEncrypted shows up as "transfer", "write-subject".
    trail.push_back(entry.contains("op") ? entry["op"].get<std::string>() : entry["command"].get<std::string>());
    if (entry.contains("op") && entry["op"] == "open") {
      EXPECT_EQ(entry["name"], "QV OV QX210/212 w (USB)");
    }
    if (entry.contains("command")) {
      EXPECT_EQ(entry["channel"], "usb");
    }
  }
  EXPECT_EQ(trail, (std::vector<std::string>{"open", "lock", "status", "transfer", "write-subject", "transfer",
                                             "read-subject", "transfer", "read-subject", "unlock", "close"}));
}

TEST_F(UsbTest, DeviceStatusKeepsItsLowTwentyFourBits) {
  ASSERT_EQ(sim_.Control("device-status 0x12345678"), "ok");
  CDevAccessUSB usb;
  ASSERT_EQ(usb.Open(kDeviceName), 0u);
  // The top byte 0x12 is dropped, and the remaining 0x345678 is combined with 0x21000000.
  EXPECT_EQ(usb.GetStatus(), 0x21345678u);
  usb.Close();
}

TEST_F(UsbTest, StillImageFailuresReachTheCallerUnchanged) {
  CDevAccessUSB usb;
  ASSERT_EQ(usb.Open(kDeviceName), 0u);
  ASSERT_EQ(Fault("sti=0x80210006 cmd=lock"), "ok");
  EXPECT_EQ(usb.Lock(), 0x80210006u);
  // The fault is used up by one call, so the second Lock succeeds.
  EXPECT_EQ(usb.Lock(), 0u);
  ASSERT_EQ(Fault("sti=0x80070020 cmd=transfer"), "ok");
  const Bytes request = LockStateRequest();
  Bytes reply(24, 0);
  EXPECT_EQ(usb.TransferEncrypted(request.data(), 20, reply.data(), 24), 0x80070020u);
  ASSERT_EQ(Fault("sti=0x8007001F cmd=status"), "ok");
  // A failure is not cut to 24 bits as a good status is; that would have given 0x2107001F.
  EXPECT_EQ(usb.GetStatus(), 0x8007001Fu);
  usb.Close();
}

TEST_F(UsbTest, MachineStatusesAreMappedWithoutResending) {
  CDevAccessUSB usb;
  ASSERT_EQ(usb.Open(kDeviceName), 0u);
  const Bytes request = LockStateRequest();
  Bytes reply(24, 0);
  struct Case {
    const char* fault;
    DWORD expected;
  };
  // A machine status is added to 0x22000000 with its class in bits 16 to 23, so status 2 of class
  // 3 gives 0x22030002; 0x81 and a bad checksum have codes of their own. Each fault serves one
  // request, so a silent resend would return ABIF_OK and fail the case.
  for (const Case& c :
       {Case{"status=0x83", 0x22000083u}, Case{"status=8", 0x22000008u}, Case{"status=2 class=3", 0x22030002u},
        Case{"status=0x81", ABIF_ERR_PASSWORD}, Case{"bad-checksum", ABIF_ERR_CORRUPT}}) {
    ASSERT_EQ(Fault(c.fault), "ok");
    EXPECT_EQ(usb.TransferEncrypted(request.data(), 20, reply.data(), 24), c.expected) << c.fault;
  }
  EXPECT_EQ(usb.TransferEncrypted(request.data(), 20, reply.data(), 24), ABIF_OK);
  usb.Close();
}

TEST_F(UsbTest, DeviceNameTravelsInTheAnsiCodePage) {
  CDevAccessUSB usb;
  ASSERT_EQ(usb.Open(u"QX210 \u4E2D (USB)"), 0u);
  usb.Close();
  // U+4E2D has no counterpart in the code page and arrives as "?". The first record is the open
  // call.
  EXPECT_EQ(sim_.Requests().front()["name"], "QX210 ? (USB)");
}

TEST_F(UsbTest, OpenFailsWhenNoMachineListens) {
  // Replaces the fixture's socket path before Open. The library is still installed, so the failure
  // comes from connecting, not from loading.
  qm::test::ScopedEnv nowhere("QUILLMATE_STI_SOCKET", (sim_.Folder() / "absent.sock").c_str());
  CDevAccessUSB usb;
  EXPECT_EQ(usb.Open(kDeviceName), 0x80070015u);
}

TEST_F(UsbTest, EachTransportLoadsAndUnloadsTheLibrary) {
  const fs::path library = CStiLib::LibraryPath();
  for (int round = 0; round < 2; ++round) {
    {
      // The inner scope destroys the transport before the map is checked again; the second round
      // shows that the library can be loaded anew after an unload.
      CDevAccessUSB usb;
      ASSERT_EQ(usb.Open(kDeviceName), 0u);
      EXPECT_TRUE(IsMapped(library));
      EXPECT_EQ(usb.Close(), 0u);
    }
    EXPECT_FALSE(IsMapped(library)) << "round " << round;
  }
}

}  // namespace
