// The machine's SOAP service: AioCmdBin at "/aio-svc/abook" on a loopback address, with
// MTOM attachments and kept-alive connections, one thread per connection.
#pragma once

#include <memory>
#include <string>

#include "tools/machine-sim/Machine.h"

namespace sim {

class SoapFrontEnd {
 public:
  explicit SoapFrontEnd(Machine& machine);
  ~SoapFrontEnd();
  SoapFrontEnd(const SoapFrontEnd&) = delete;
  SoapFrontEnd& operator=(const SoapFrontEnd&) = delete;

  // Listens on host:port (port 0 picks a free one); false with `error` set on failure.
  bool Listen(const std::string& host, int port, std::string& error);
  int Port() const { return m_port; }
  // Accepts connections on a thread of its own.
  void Start();

 private:
  class Service;

  void AcceptLoop();

  Machine& m_machine;
  std::unique_ptr<Service> m_master;
  int m_port = 0;
};

}  // namespace sim
