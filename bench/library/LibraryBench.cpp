// The library's two heavy calls against their floors, in the same run:
//
// - Machine read: AbifDevice_ReadData without a progress window on a full-capacity book
//   (120 contacts, 6 fax groups of 120 members, 10 e-mail groups, 32 server destinations)
//   in the machine simulator on loopback, against a bare client of the same generated gSOAP
//   binding that sends the same requests (recorded once from the library's own read) over
//   one new keep-alive connection.
// - Machine write: AbifDevice_UpdateData without a progress window, the Save Machine of a
//   full-capacity book in which every kind changed, so that every kind is deleted and
//   written again. The machine alternates between two such books (the second has the last
//   character of every text changed), one save per repetition, against the bare client
//   sending the same requests, recorded from the library's own two saves, alternately.
// - PC-Fax book: AbifGADFile_Read and AbifGADFile_Write of a book of 500 entries and 500
//   groups with every field at its longest, against reading the same file and deciphering
//   it with OpenSSL's Blowfish in one call over the whole buffer (open), and enciphering the
//   same plain bytes with OpenSSL in one call and writing them durably with the same steps:
//   a new file beside the book, one fsync, the rename over the book and an fsync of the
//   folder (save).
//
//   build/bench/library/bench_library
//
// Prints the median times over repetitions interleaved at random, and the ratio of each
// call to its floor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Tolvexa.h"
#include "bench/MachineSimulator.h"
#include "soapAioCmdBinProxy.h"

extern char** environ;

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

using qm::bench::FullMachineBook;

class Simulator : public qm::bench::Simulator {
 public:
  Simulator(const fs::path& book, const fs::path& logPath) : qm::bench::Simulator(QM_MACHINE_SIM, book, logPath) {}
};

std::vector<unsigned char> FromHex(const std::string& hex) {
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

struct MachineSetup {
  fs::path folder;
  std::unique_ptr<Simulator> simulator;
  std::u16string address;
  std::vector<std::vector<unsigned char>> requests;  // as the library sends them
  // The two saves: the plain book to the variant, and back.
  CAbifData* books[2] = {nullptr, nullptr};
  std::vector<std::vector<unsigned char>> saveRequests[2];
  int nextSave = 0;  // the machine holds books[nextSave]; the next save goes to the other
};
MachineSetup* g_machine = nullptr;

std::u16string Utf16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

uint32_t LibraryRead(CAbifData* data) {
  char16_t name[260] = {};
  return AbifDevice_ReadData(name, data, ABIF_FLAG_NO_PROGRESS, u"");
}

// The program's Save Machine, without the progress window.
uint32_t LibrarySave(CAbifData* base, CAbifData* changed) {
  char16_t name[260] = {};
  CAbifData* out = ABIFData_Create();
  const uint32_t status = AbifDevice_UpdateData(name, base, changed, out,
                                                ABIF_FLAG_CONFIRM_OVERWRITE | ABIF_FLAG_PANEL_LOCK | ABIF_FLAG_NO_PROGRESS, u"");
  ABIFData_Delete(out);
  return status;
}

std::size_t LineCount(const fs::path& path) {
  std::ifstream lines(path);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line);) ++count;
  return count;
}

// The requests logged from line `from` on.
std::vector<std::vector<unsigned char>> LoggedRequests(const fs::path& log, std::size_t from) {
  std::vector<std::vector<unsigned char>> requests;
  std::ifstream lines(log);
  std::size_t number = 0;
  for (std::string line; std::getline(lines, line); ++number) {
    if (number < from) continue;
    const json entry = json::parse(line);
    if (entry.contains("wire")) requests.push_back(FromHex(entry["wire"].get<std::string>()));
  }
  return requests;
}

// Reads the book that a simulator holds into a new handle.
CAbifData* ReadBook(const fs::path& book) {
  Simulator machine(book, fs::path());
  if (!machine.Running()) return nullptr;
  const std::u16string address = Utf16(machine.Address());
  AbifDevice_SetDestinationDevice(nullptr, 1, address.c_str(), 2);
  CAbifData* data = ABIFData_Create();
  if (LibraryRead(data) != ABIF_OK || ABIFData_GetCount_Contact(data) != 120) {
    ABIFData_Delete(data);
    return nullptr;
  }
  return data;
}

// Records the library's requests with a logging simulator, then starts the one measured.
bool SetUpMachine(const fs::path& folder) {
  g_machine = new MachineSetup;
  g_machine->folder = folder;
  const fs::path book = folder / "machine.json";
  std::ofstream(book) << FullMachineBook().dump();
  const fs::path variant = folder / "machine-variant.json";
  std::ofstream(variant) << FullMachineBook(true).dump();
  g_machine->books[1] = ReadBook(variant);
  g_machine->books[0] = ReadBook(book);
  if (!g_machine->books[0] || !g_machine->books[1]) {
    std::fprintf(stderr, "the two books could not be read\n");
    return false;
  }
  const fs::path log = folder / "requests.jsonl";
  std::size_t saveLines[3] = {};
  {
    Simulator recorder(book, log);
    if (!recorder.Running()) return false;
    const std::u16string address = Utf16(recorder.Address());
    AbifDevice_SetDestinationDevice(nullptr, 1, address.c_str(), 2);
    CAbifData* data = ABIFData_Create();
    const uint32_t status = LibraryRead(data);
    const int contacts = ABIFData_GetCount_Contact(data);
    ABIFData_Delete(data);
    if (status != ABIF_OK || contacts != 120) {
      std::fprintf(stderr, "the recording read failed: 0x%x, %d contacts\n", status, contacts);
      return false;
    }
    // The two saves, there and back, leaving the machine as it was.
    for (int save = 0; save < 2; ++save) {
      saveLines[save] = LineCount(log);
      const uint32_t saved = LibrarySave(g_machine->books[save], g_machine->books[1 - save]);
      if (saved != ABIF_OK) {
        std::fprintf(stderr, "the recording save failed: 0x%x\n", saved);
        return false;
      }
    }
    saveLines[2] = LineCount(log);
  }
  g_machine->requests = LoggedRequests(log, 0);
  g_machine->requests.resize(std::min(g_machine->requests.size(), saveLines[0]));
  for (int save = 0; save < 2; ++save) {
    g_machine->saveRequests[save] = LoggedRequests(log, saveLines[save]);
    g_machine->saveRequests[save].resize(saveLines[save + 1] - saveLines[save]);
  }
  g_machine->simulator = std::make_unique<Simulator>(book, fs::path());
  if (!g_machine->simulator->Running()) return false;
  g_machine->address = Utf16(g_machine->simulator->Address());
  return AbifDevice_SetDestinationDevice(nullptr, 1, g_machine->address.c_str(), 2) == ABIF_OK;
}

// Sends `requests` over one new keep-alive connection; false when one was not answered.
bool SendBare(std::vector<std::vector<unsigned char>>& requests) {
  const std::string endpoint = g_machine->simulator->Endpoint();
  char contentType[] = "application/octet-stream";
  AioCmdBinProxy client(endpoint.c_str(), SOAP_IO_KEEPALIVE | SOAP_ENC_MTOM);
  for (std::vector<unsigned char>& bytes : requests) {
    ns1__DataType block;
    block.xop__Include.__ptr = bytes.data();
    block.xop__Include.__size = static_cast<int>(bytes.size());
    block.xop__Include.id = nullptr;
    block.xop__Include.type = contentType;
    block.xop__Include.options = nullptr;
    block.xmime4__contentType = contentType;
    _ns1__AioCmdBin request;
    request.Data = &block;
    _ns1__AioCmdBinResponse response;
    const int error = client.AioCmdBin(endpoint.c_str(), nullptr, &request, &response);
    const bool answered = error == SOAP_OK && response.Data != nullptr && response.Data->xop__Include.__size > 0;
    client.destroy();
    if (!answered) return false;
  }
  return true;
}

// Whether the machine holds the variant book, going by the last character of the first
// contact's name.
std::optional<bool> HoldsVariant() {
  CAbifData* data = ABIFData_Create();
  CAbifContactData contact{};
  std::optional<bool> variant;
  if (LibraryRead(data) == ABIF_OK && ABIFData_GetAt_Contact(data, 0, &contact) == ABIF_OK) {
    variant = contact.szName[63] == u'z';
  }
  ABIFData_Delete(data);
  return variant;
}

// The floor's recorded saves must do the library's work: each takes the machine to the
// other book.
bool CheckFloorSaves() {
  for (int save = 0; save < 2; ++save) {
    if (HoldsVariant() != (save == 1) || !SendBare(g_machine->saveRequests[save])) return false;
  }
  return HoldsVariant() == false;
}

void BM_MachineReadFloor(benchmark::State& state) {
  for (auto _ : state) {
    if (!SendBare(g_machine->requests)) {
      state.SkipWithError("the simulator did not answer the floor's request");
      return;
    }
  }
  state.counters["requests"] = static_cast<double>(g_machine->requests.size());
}

// The floor and the library both take the machine from the book it holds to the other
// one, so their repetitions may follow each other in any order.
void BM_MachineWriteFloor(benchmark::State& state) {
  for (auto _ : state) {
    const int from = g_machine->nextSave;
    if (!SendBare(g_machine->saveRequests[from])) {
      state.SkipWithError("the simulator did not answer the floor's request");
      return;
    }
    g_machine->nextSave = 1 - from;
  }
  state.counters["requests"] = static_cast<double>(g_machine->saveRequests[0].size());
}

void BM_MachineWrite(benchmark::State& state) {
  for (auto _ : state) {
    const int from = g_machine->nextSave;
    if (LibrarySave(g_machine->books[from], g_machine->books[1 - from]) != ABIF_OK) {
      state.SkipWithError("the library's save failed");
      break;
    }
    g_machine->nextSave = 1 - from;
  }
}

void BM_MachineRead(benchmark::State& state) {
  CAbifData* data = ABIFData_Create();
  for (auto _ : state) {
    if (LibraryRead(data) != ABIF_OK) {
      state.SkipWithError("the library's read failed");
      break;
    }
  }
  ABIFData_Delete(data);
}

// ---- The PC-Fax book -----------------------------------------------------------------------

constexpr int kPcFaxRecords = 500;
// The file: payload length (4 bytes) and signature (8 bytes) in plain, then the check
// block, the payload and the padding, enciphered.
constexpr std::size_t kPlainHead = 12;
constexpr unsigned char kPcFaxKey[] = {0x9C, 0x04, 0xE7, 0xB2, 0xD8, 0x5A, 0x61};

template <std::size_t N>
void Fill(ABIF_WCHAR (&field)[N], char16_t unit) {
  for (std::size_t i = 0; i + 1 < N; ++i) field[i] = unit;
  field[N - 1] = 0;
}

struct PcFaxSetup {
  fs::path book;
  CAbifData* data = nullptr;
  std::vector<unsigned char> plain;  // the file's bytes before encipherment
  EVP_CIPHER* cipher = nullptr;      // Blowfish in ECB, from OpenSSL's legacy provider
};
PcFaxSetup* g_pcfax = nullptr;

std::vector<unsigned char> ReadWhole(const fs::path& path) {
  std::vector<unsigned char> bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
  }
  ::close(fd);
  return bytes;
}

// Blowfish in ECB over the whole blocks of `in`, in one call: `encipher` or decipher.
bool Blowfish(bool encipher, const unsigned char* in, unsigned char* out, std::size_t size) {
  const int length = static_cast<int>(size / 8 * 8);
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  int written = 0;
  const bool done = context != nullptr && EVP_CipherInit_ex2(context, g_pcfax->cipher, nullptr, nullptr, encipher ? 1 : 0, nullptr) == 1 &&
                    EVP_CIPHER_CTX_set_key_length(context, sizeof kPcFaxKey) == 1 &&
                    EVP_CipherInit_ex2(context, nullptr, kPcFaxKey, nullptr, -1, nullptr) == 1 &&
                    EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
                    EVP_CipherUpdate(context, out, &written, in, length) == 1 && written == length;
  EVP_CIPHER_CTX_free(context);
  return done;
}

bool SetUpPcFax(const fs::path& folder) {
  g_pcfax = new PcFaxSetup;
  g_pcfax->book = folder / "book.gad";
  g_pcfax->data = ABIFData_Create();
  std::vector<CAbifMyFaxData> entries(kPcFaxRecords);
  std::vector<CAbifMyFaxGroupData> groups(kPcFaxRecords);
  for (int i = 0; i < kPcFaxRecords; ++i) {
    CAbifMyFaxData& entry = entries[static_cast<std::size_t>(i)];
    std::memset(&entry, 0, sizeof entry);
    entry.wNo = static_cast<uint16_t>(i + 1);
    Fill(entry.szName, u'A' + i % 26);
    Fill(entry.szFaxNo, u'0' + i % 10);
    Fill(entry.szCompany, u'c');
    Fill(entry.szNote, u'n');
    Fill(entry.szReserved, u'r');
    entry.byCommMode = 1;
    entry.tUpdated = 1700000000 + i;
    CAbifMyFaxGroupData& group = groups[static_cast<std::size_t>(i)];
    std::memset(&group, 0, sizeof group);
    group.wNo = static_cast<uint16_t>(i + 1);
    Fill(group.szName, u'a' + i % 26);
    group.tUpdated = 1700000000 + i;
    group.wMemberCount = 30;
    for (int m = 0; m < 30; ++m) group.wMembers[m] = static_cast<uint16_t>((i + m) % kPcFaxRecords + 1);
  }
  if (ABIFData_Add_MyFax(g_pcfax->data, kPcFaxRecords, entries.data()) != ABIF_OK ||
      ABIFData_Add_MyFaxGroup(g_pcfax->data, kPcFaxRecords, groups.data()) != ABIF_OK) {
    std::fprintf(stderr, "the PC-Fax records were not taken\n");
    return false;
  }
  const std::u16string path = Utf16(g_pcfax->book.string());
  if (AbifGADFile_Write(path.c_str(), g_pcfax->data, 0) != ABIF_OK) return false;
  // Blowfish is among OpenSSL's legacy algorithms; the default provider stays loaded beside it.
  if (!OSSL_PROVIDER_load(nullptr, "legacy") || !OSSL_PROVIDER_load(nullptr, "default")) return false;
  g_pcfax->cipher = EVP_CIPHER_fetch(nullptr, "BF-ECB", nullptr);
  if (g_pcfax->cipher == nullptr) return false;
  g_pcfax->plain = ReadWhole(g_pcfax->book);
  if (g_pcfax->plain.size() <= kPlainHead) return false;
  unsigned char* payload = g_pcfax->plain.data() + kPlainHead;
  return Blowfish(false, payload, payload, g_pcfax->plain.size() - kPlainHead);
}

void BM_PcFaxOpenFloor(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<unsigned char> bytes = ReadWhole(g_pcfax->book);
    if (bytes.size() <= kPlainHead ||
        !Blowfish(false, bytes.data() + kPlainHead, bytes.data() + kPlainHead, bytes.size() - kPlainHead)) {
      state.SkipWithError("the floor's open failed");
      return;
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(g_pcfax->plain.size());
}

void BM_PcFaxOpen(benchmark::State& state) {
  const std::u16string path = Utf16(g_pcfax->book.string());
  CAbifData* data = ABIFData_Create();
  for (auto _ : state) {
    if (AbifGADFile_Read(path.c_str(), data, 0) != ABIF_OK || ABIFData_GetCount_MyFax(data) != kPcFaxRecords) {
      state.SkipWithError("the library's open failed");
      break;
    }
  }
  ABIFData_Delete(data);
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

void BM_PcFaxSaveFloor(benchmark::State& state) {
  const fs::path folder = g_pcfax->book.parent_path();
  const fs::path temp = folder / ".floor.tmp";
  const std::vector<unsigned char>& plain = g_pcfax->plain;
  for (auto _ : state) {
    std::unique_ptr<unsigned char[]> image(new unsigned char[plain.size()]);
    std::memcpy(image.get(), plain.data(), plain.size());
    if (!Blowfish(true, plain.data() + kPlainHead, image.get() + kPlainHead, plain.size() - kPlainHead)) {
      state.SkipWithError("the floor's encipherment failed");
      return;
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool written = fd >= 0 && WriteAll(fd, image.get(), plain.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    const bool renamed = written && ::rename(temp.c_str(), g_pcfax->book.c_str()) == 0;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    if (!renamed) {
      state.SkipWithError("the floor's save failed");
      return;
    }
  }
}

void BM_PcFaxSave(benchmark::State& state) {
  const std::u16string path = Utf16(g_pcfax->book.string());
  for (auto _ : state) {
    if (AbifGADFile_Write(path.c_str(), g_pcfax->data, 0) != ABIF_OK) {
      state.SkipWithError("the library's save failed");
      break;
    }
  }
}

// Keeps the real time of every repetition of every benchmark; the ratios use the medians.
// The repetitions of the floors and of the library's calls are interleaved at random, so
// both see the same state of a busy machine.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        samples[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Median(const std::string& name) {
    std::vector<double>& times = samples[name];
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
  }
  std::map<std::string, std::vector<double>> samples;
};

bool PrintRatio(RecordingReporter& reporter, const char* label, const char* measured, const char* floor,
                double goal) {
  const double floorTime = reporter.Median(floor);
  const double time = reporter.Median(measured);
  if (floorTime <= 0 || time <= 0) {
    std::printf("%-22s no result\n", label);
    return false;
  }
  std::printf("%-22s %8.3f ms / floor %8.3f ms = %.2f (goal <= %.1f)\n", label, time, floorTime, time / floorTime,
              goal);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = (fs::temp_directory_path() / "qmbench-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) return 1;
  setenv("QUILLMATE_ROOT", root.c_str(), 1);
  // A process without a window system, as a service or a script would call the library.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // Repeated and interleaved unless the command line says otherwise.
  std::vector<char*> arguments(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=9";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  auto given = [&](const char* option) {
    for (int i = 1; i < argc; ++i) {
      if (std::strncmp(argv[i], option, std::strlen(option)) == 0) return true;
    }
    return false;
  };
  if (!given("--benchmark_repetitions")) arguments.push_back(repetitions.data());
  if (!given("--benchmark_enable_random_interleaving")) arguments.push_back(interleaving.data());
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());

  int result = 1;
  bool machineReady = SetUpMachine(root);
  if (machineReady && !CheckFloorSaves()) {
    std::fprintf(stderr, "the floor's recorded saves do not change the machine's book\n");
    machineReady = false;
  }
  if (machineReady && SetUpPcFax(root)) {
    std::printf("machine read: %zu requests recorded; machine write: %zu and %zu\n", g_machine->requests.size(),
                g_machine->saveRequests[0].size(), g_machine->saveRequests[1].size());
    benchmark::RegisterBenchmark("BM_MachineReadFloor", BM_MachineReadFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MachineRead", BM_MachineRead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MachineWriteFloor", BM_MachineWriteFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MachineWrite", BM_MachineWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PcFaxOpenFloor", BM_PcFaxOpenFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PcFaxOpen", BM_PcFaxOpen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PcFaxSaveFloor", BM_PcFaxSaveFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PcFaxSave", BM_PcFaxSave)->Unit(benchmark::kMillisecond);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // Every ratio is printed, whether or not an earlier one missed its target.
    bool all = PrintRatio(reporter, "machine read", "BM_MachineRead", "BM_MachineReadFloor", 1.3);
    all = PrintRatio(reporter, "machine write", "BM_MachineWrite", "BM_MachineWriteFloor", 1.3) && all;
    all = PrintRatio(reporter, "PC-Fax book open", "BM_PcFaxOpen", "BM_PcFaxOpenFloor", 1.1) && all;
    all = PrintRatio(reporter, "PC-Fax book save", "BM_PcFaxSave", "BM_PcFaxSaveFloor", 1.5) && all;
    result = all ? 0 : 1;
  } else {
    std::fprintf(stderr, "set-up failed\n");
  }
  if (g_machine) g_machine->simulator.reset();
  if (g_machine) {
    for (CAbifData* book : g_machine->books) ABIFData_Delete(book);
  }
  if (g_pcfax && g_pcfax->data) ABIFData_Delete(g_pcfax->data);
  if (g_pcfax) EVP_CIPHER_free(g_pcfax->cipher);
  std::filesystem::remove_all(root);
  return result;
}
