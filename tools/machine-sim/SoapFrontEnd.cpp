/*
 * Turns SOAP calls into transfers on one Machine and the results back into SOAP answers. Listen
 * has to succeed before Start, which runs AcceptLoop on a detached thread; the loop gives each
 * accepted connection its own copy of the Service and a detached thread to serve it. The copies
 * share the Machine by reference and nothing joins the threads, so the Machine and this object
 * must stay alive as long as they run.
 */
#include "tools/machine-sim/SoapFrontEnd.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "soapAioCmdBinService.h"

namespace sim {

namespace {

constexpr char kServicePath[] = "/aio-svc/abook";
constexpr int kIdleSeconds = 120;
constexpr int kBacklog = 16;

// The text is placed in memory owned by the soap context, so it is still there when gSOAP writes
// the response after the local reply is gone.
char* Copy(struct soap* soap, const std::string& text) { return soap_strdup(soap, text.c_str()); }

}  // namespace

class SoapFrontEnd::Service : public AioCmdBinService {
 public:
  explicit Service(Machine& machine)
      : AioCmdBinService(SOAP_IO_KEEPALIVE, SOAP_IO_KEEPALIVE | SOAP_ENC_MTOM), m_machine(machine) {
    // Positive gSOAP timeouts count in seconds, so a silent client holds its thread for two
    // minutes at the longest.
    recv_timeout = kIdleSeconds;
    send_timeout = kIdleSeconds;
    max_keep_alive = 10000;
    bind_flags = SO_REUSEADDR;
  }
  Service(const Service& other) = default;

  AioCmdBinService* copy() override { return new Service(*this); }

  int AioCmdBin(_ns1__AioCmdBin* request, _ns1__AioCmdBinResponse* response) override {
    if (std::strcmp(path, kServicePath) != 0) return 404;
    // The machine speaks MTOM only; DIME or inline data is refused. The input mode is left
    // open so that the toolkit reports in `mode` what the request really used.
    if ((mode & SOAP_ENC_MTOM) == 0) return soap_sender_fault(this, "MTOM attachment expected", nullptr);
    const ns1__DataType* data = request->Data;
    // The size test comes before the payload is cut out behind the header; an attachment of just
    // the header passes and gives an empty payload.
    if (data == nullptr || data->xop__Include.__ptr == nullptr ||
        data->xop__Include.__size < static_cast<int>(kWireHeaderSize)) {
      return soap_sender_fault(this, "Request attachment missing", nullptr);
    }
    const std::uint8_t* bytes = data->xop__Include.__ptr;
    const Bytes payload(bytes + kWireHeaderSize, bytes + data->xop__Include.__size);
    const TransferReply reply = m_machine.HandleTransfer(Channel::Soap, bytes, payload);

    switch (reply.kind) {
      case TransferReply::Kind::SoapFault:
        return soap_receiver_fault(this, reply.faultReason ? reply.faultReason->c_str() : nullptr, nullptr);
      case TransferReply::Kind::Http:
        return reply.httpStatus;
      case TransferReply::Kind::Drop:
        ::shutdown(socket, SHUT_RDWR);
        // SOAP_STOP keeps gSOAP from sending an answer or a fault, so the client sees the
        // connection end without a reply.
        return SOAP_STOP;
      default:
        break;
    }
    Bytes attachment;
    if (reply.kind == TransferReply::Kind::Raw) {
      attachment = reply.raw;
    } else if (reply.kind == TransferReply::Kind::Reply) {
      attachment.assign(reply.header.begin(), reply.header.end());
      attachment.insert(attachment.end(), reply.payload.begin(), reply.payload.end());
    }
    auto* block = soap_new_ns1__DataType(this);
    block->xop__Include.__size = static_cast<int>(attachment.size());
    // The spare byte keeps the allocation above zero bytes when the attachment is empty. The
    // context owns the block, so nothing here frees it.
    block->xop__Include.__ptr = static_cast<unsigned char*>(soap_malloc(this, attachment.size() + 1));
    if (!attachment.empty()) std::memcpy(block->xop__Include.__ptr, attachment.data(), attachment.size());
    block->xop__Include.id = nullptr;
    block->xop__Include.type = Copy(this, reply.mimeType);
    block->xop__Include.options = nullptr;
    block->xmime4__contentType = Copy(this, reply.mimeType);
    response->Data = block;
    return SOAP_OK;
  }

 private:
  Machine& m_machine;
};

SoapFrontEnd::SoapFrontEnd(Machine& machine) : m_machine(machine), m_master(std::make_unique<Service>(machine)) {}

SoapFrontEnd::~SoapFrontEnd() = default;

bool SoapFrontEnd::Listen(const std::string& host, int port, std::string& error) {
  if (!soap_valid_socket(m_master->bind(host.c_str(), port, kBacklog))) {
    char text[256];
    m_master->soap_sprint_fault(text, sizeof text);
    error = text;
    return false;
  }
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  // With port 0 the system chooses the port, so the real number is read back from the bound
  // socket.
  if (::getsockname(m_master->master, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    error = std::strerror(errno);
    return false;
  }
  m_port = address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                         : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  return true;
}

void SoapFrontEnd::Start() {
  std::thread([this] { AcceptLoop(); }).detach();
}

void SoapFrontEnd::AcceptLoop() {
  while (true) {
    if (!soap_valid_socket(m_master->accept())) {
      // The pause keeps a lasting accept error from turning the loop into a busy spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    AioCmdBinService* connection = m_master->copy();
    // The copy already carries the accepted socket; the master lets go of it so that the
    // connection has one owner.
    m_master->socket = SOAP_INVALID_SOCKET;
    std::thread([connection] {
      // The calls run in this order because destroy needs the context that delete then removes.
      connection->serve();
      connection->destroy();
      delete connection;
    }).detach();
  }
}

}  // namespace sim
