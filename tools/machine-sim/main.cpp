// quillmate-machine-sim: a simulated machine for tests and for trying the program without
// hardware. Serves the SOAP operation AioCmdBin on a loopback address and the USB side on
// a Unix socket for the still-image stand-in, keeps a JSON address book, logs decoded
// requests as JSON lines and injects faults on request.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Paths.h"
#include "stand-ins/sti/StiWire.h"
#include "tools/machine-sim/ControlChannel.h"
#include "tools/machine-sim/Machine.h"
#include "tools/machine-sim/SoapFrontEnd.h"
#include "tools/machine-sim/StiFrontEnd.h"

namespace {

constexpr char kDefaultKey[] = "3FA25D81E6471C";

// The defaults in this text are written out by hand, so a change to Options or kDefaultKey has to
// be made here as well.
const char* const kUsage =
    "Usage: quillmate-machine-sim [options]\n"
    "\n"
    "A simulated multifunction machine. It serves the SOAP operation AioCmdBin at\n"
    "http://<host>:<port>/aio-svc/abook (MTOM attachments, SOAP 1.2) and the USB side on a\n"
    "Unix socket for the still-image stand-in libqvsSTILibx64.so. At start it prints\n"
    "\"port <n>\", then \"sti-socket <path>\" unless --no-sti, then \"ready\", each on a line\n"
    "of its own on stdout.\n"
    "\n"
    "Options:\n"
    "  --host <address>      loopback address to listen on (default 127.0.0.1; ::1 for IPv6)\n"
    "  --port <n>            TCP port; 0 picks a free one (default 0)\n"
    "  --book <file>         JSON address book loaded at start (default: an empty book)\n"
    "  --save-to <file>      where \"save\" writes the book (default: the --book file)\n"
    "  --log <file>          append one JSON line per request received\n"
    "  --log-wire            each logged request also carries its transfer bytes as \"wire\" (hex)\n"
    "  --sti-socket <path>   Unix socket for the USB stand-in (default: $QUILLMATE_STI_SOCKET,\n"
    "                        else machine-sim.sock in the quillmate state folder)\n"
    "  --no-sti              no USB socket\n"
    "  --key <hex>           device payload key (default 3FA25D81E6471C)\n"
    "  --short-header        reply messages with the 10-byte header and no checksum\n"
    "  --no-checksum         reply messages without a checksum\n"
    "  --fault <spec>        inject a fault; may be given several times\n"
    "  --control             read control commands from stdin (end of input ends the simulator)\n"
    "  --help                show this text\n"
    "\n"
    "Book file: {\"capacity\": {\"contacts\":120, \"emailGroups\":10, \"servers\":32, \"faxGroups\":6},\n"
    "  \"locks\": {\"panel\": <passcode or null>, \"scanFax\": <passcode or null>},\n"
    "  \"contacts\": [{\"no\", \"name\", \"indexKey\", \"favorite\", \"email\", \"fax\"}],\n"
    "  \"emailGroups\"/\"faxGroups\": [{\"no\", \"name\", \"indexKey\", \"favorite\", \"members\": [..]}],\n"
    "  \"servers\": [{\"no\", \"type\", \"name\", \"host\", \"port\", \"login\", \"password\", \"path\", \"share\"}],\n"
    "  \"subject\", \"body\", \"delayedJobs\": {\"contacts\": [..], \"faxGroups\": [..]}, \"deviceStatus\"}\n"
    "\n";

// An empty string means that the option was not given: main then starts with an empty book, writes
// no log, works out the socket path itself, and saves to the book file.
struct Options {
  std::string host = "127.0.0.1";
  int port = 0;
  std::string book;
  std::string saveTo;
  std::string log;
  bool logWire = false;
  std::string stiSocket;
  bool sti = true;
  std::string key = kDefaultKey;
  sim::ReplyFormat format;
  std::vector<std::string> faults;
  bool control = false;
};

// Errors go to stderr, which leaves stdout to the start lines that a calling test reads. Since
// this does not return, code after a failed check can rely on the checked value.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "quillmate-machine-sim: " << message << "\n";
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Taking a value moves i onto it, and the loop's own step then moves past it. For "--port 80"
    // at i = 1, value() leaves i at 2 and the loop goes on at 3.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // Help ends the program at once, so the arguments after it are not looked at.
      std::cout << kUsage << sim::kControlHelp << "\n" << sim::kFaultHelp;
      std::exit(0);
    } else if (arg == "--host") {
      options.host = value();
    } else if (arg == "--port") {
      const auto port = sim::ParseNumber(value());
      // The range is checked before the cast to int; 65535 is the highest TCP port.
      if (!port || *port > 65535) Fail("bad port");
      options.port = static_cast<int>(*port);
    } else if (arg == "--book") {
      options.book = value();
    } else if (arg == "--save-to") {
      options.saveTo = value();
    } else if (arg == "--log") {
      options.log = value();
    } else if (arg == "--log-wire") {
      options.logWire = true;
    } else if (arg == "--sti-socket") {
      options.stiSocket = value();
    } else if (arg == "--no-sti") {
      options.sti = false;
    } else if (arg == "--key") {
      options.key = value();
    } else if (arg == "--short-header") {
      options.format.shortHeader = true;
    } else if (arg == "--no-checksum") {
      options.format.checksum = false;
    } else if (arg == "--fault") {
      options.faults.push_back(value());
    } else if (arg == "--control") {
      options.control = true;
    } else {
      Fail("unknown option " + arg + " (see --help)");
    }
  }
  return options;
}

std::string DefaultStiSocket() {
  // A variable that is set but empty counts as unset and falls through to the state folder.
  if (const char* path = std::getenv(stiwire::kSocketVariable); path != nullptr && *path != '\0') return path;
  return (qm::AppStateFolder() / stiwire::kDefaultSocketName).string();
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);

  const std::optional<sim::Bytes> key = sim::ParseHex(options.key);
  // Blowfish takes keys of up to 448 bits, which is 56 bytes. The default's 14 digits give 7
  // bytes.
  if (!key || key->empty() || key->size() > 56) Fail("--key needs 1 to 56 bytes in hexadecimal");
  sim::MachineBook book;
  if (!options.book.empty()) {
    // LoadBook reports trouble by throwing; it is caught here so that the user gets one line and
    // exit code 2 instead of an abort.
    try {
      book = sim::LoadBook(options.book);
    } catch (const std::exception& e) {
      Fail(e.what());
    }
  }
  // The log cannot be copied, so the machine works with this very object; it is declared first in
  // order to outlive the machine.
  sim::RequestLog log;
  if (!options.log.empty() && !log.Open(options.log)) Fail("cannot open log " + options.log);
  sim::Machine machine(std::move(book), sim::PayloadCipher(*key), options.format, log);
  machine.SetLogWire(options.logWire);
  // Faults are added before any listener starts, so the very first request can already meet one.
  for (const std::string& spec : options.faults) {
    std::string error;
    auto fault = sim::ParseFault(spec, error);
    if (!fault) Fail("--fault " + spec + ": " + error);
    machine.Faults().Add(std::move(*fault));
  }

  // Signals are taken by the main thread alone; the workers never see them.
  ::signal(SIGPIPE, SIG_IGN);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // New threads inherit this mask, so it has to be set before the first one starts. Otherwise a
  // worker could be handed SIGTERM, whose default action ends the process without running finish.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  // Both sockets are listening before "ready" is printed, so a client that waits for that line can
  // connect at once.
  sim::SoapFrontEnd soap(machine);
  std::string error;
  if (!soap.Listen(options.host, options.port, error)) Fail("cannot listen on " + options.host + ": " + error);
  sim::StiFrontEnd sti(machine);
  std::string stiPath;
  if (options.sti) {
    // The option wins over the environment variable, which in turn wins over the state folder.
    stiPath = options.stiSocket.empty() ? DefaultStiSocket() : options.stiSocket;
    if (!sti.Listen(stiPath, error)) Fail(error);
  }
  soap.Start();
  if (options.sti) sti.Start();

  // This is the port really bound, which a caller that passed 0 can learn only from this line.
  std::cout << "port " << soap.Port() << "\n";
  if (options.sti) std::cout << "sti-socket " << stiPath << "\n";
  // The flush by endl matters when stdout is a pipe: without it the lines could stay in the buffer
  // while the caller waits for them.
  std::cout << "ready" << std::endl;

  // A signal ends the simulator whether or not the control channel is in use.
  auto finish = [&] {
    // _Exit runs no destructors, so the socket file that StiFrontEnd would remove is unlinked
    // here, and stdout is flushed by hand for the same reason.
    if (options.sti) ::unlink(stiPath.c_str());
    std::fflush(stdout);
    // Connection threads may still be serving; end without unwinding them.
    std::_Exit(0);
  };
  // The thread uses main's locals by reference. They stay valid because main does not return: it
  // either ends the process through finish or waits in the join below.
  std::thread signalWaiter([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    finish();
  });
  if (options.control) {
    // With neither --save-to nor --book the path handed over is empty.
    sim::ControlChannel control(machine, options.saveTo.empty() ? options.book : options.saveTo);
    control.Run();
    // Ending the process here also avoids destroying signalWaiter while it is still joinable,
    // which would call std::terminate.
    finish();
  }
  // Without the control channel main just waits; the signal thread ends the whole process from
  // within finish, so this join does not come back.
  signalWaiter.join();
}
