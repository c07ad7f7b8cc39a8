/*
 * Converts bytes to and from hexadecimal, replaces the device layer's sleeper with one that only
 * records, and starts the simulator with the arguments a device test needs. The request log is
 * read from the simulator's folder, while its book comes over the control channel.
 */
#include "support/DeviceTestSupport.h"

#include <fstream>
#include <utility>

#include "IFDLL/device/DeviceSleep.h"

namespace devtest {

std::string Hex(const std::vector<BYTE>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (BYTE b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0xF]);
  }
  return text;
}

std::vector<BYTE> FromHex(const std::string& hex) {
  std::vector<BYTE> bytes;
  // An odd last digit is dropped: "0A1" gives the single byte 0x0A. A pair such as "zz" makes
  // std::stoi throw.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

RecordingSleeper::RecordingSleeper() {
  // The sleeper holds `this`, so the recorder must outlive its installation; the destructor
  // installs an empty sleeper, not the one set before.
  SetDeviceSleeper([this](DWORD ms) { m_waits.push_back(ms); });
}

RecordingSleeper::~RecordingSleeper() { SetDeviceSleeper({}); }

MachineSim::MachineSim(const Options& options) : MachineSimProcess("qmsim-", /*quitOnClose=*/true) {
  if (Folder().empty()) return;
  std::vector<std::string> args = {"--control", "--log", (Folder() / "requests.jsonl").string()};
  if (options.usb) {
    m_stiSocket = Folder() / "sti.sock";
    args.insert(args.end(), {"--sti-socket", m_stiSocket.string()});
  } else {
    args.push_back("--no-sti");
  }
  args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
  Start(std::move(args));
}

std::vector<nlohmann::json> MachineSim::Requests() const {
  std::vector<nlohmann::json> entries;
  std::ifstream in(Folder() / "requests.jsonl");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) entries.push_back(nlohmann::json::parse(line));
  }
  return entries;
}

nlohmann::json MachineSim::Book() {
  const std::string answer = Control("dump");
  // A failed Control gives an empty string, which lacks the prefix and so becomes a null JSON
  // value.
  if (answer.rfind("ok ", 0) != 0) return {};
  return nlohmann::json::parse(answer.substr(3));
}

}  // namespace devtest
