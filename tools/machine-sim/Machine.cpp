/*
 * Plays the machine itself, for both channels: it decodes a transfer, picks a pending fault,
 * carries the request out on the book and builds the reply. HandleTransfer decodes first because
 * faults are chosen by command name, and logs last because Answer fills in the rest of the record.
 * One mutex covers the book and each whole request, so requests, control commands and saves see
 * the book one after another.
 */
#include "tools/machine-sim/Machine.h"

#include <chrono>
#include <thread>
#include <utility>

#include "tools/machine-sim/JsonFormat.h"

namespace sim {

namespace {

// Another key of the same length: what a machine keyed differently would use.
Bytes OtherKey(const Bytes& key) {
  Bytes other = key;
  // Flipping every bit changes each byte of the key, for example 0x12 to 0xED, so the result
  // differs from any non-empty key.
  for (std::uint8_t& byte : other) byte ^= 0xFF;
  return other;
}

// Builds the payload sent with an extended status. The size checks let extlen= cut it short: with
// extlen=5 the class at offset 4 is kept and both details are dropped, and extlen=0 gives an empty
// payload.
Bytes ExtendedStatus(const Fault& fault) {
  Bytes ext(fault.extLength.value_or(kExtStatusSize), 0);
  if (ext.size() > 4) ext[4] = fault.extClass;
  if (ext.size() > 5) ext[5] = fault.extDetail1;
  if (ext.size() > 6) ext[6] = fault.extDetail2;
  return ext;
}

}  // namespace

Machine::Machine(MachineBook book, PayloadCipher cipher, ReplyFormat format, RequestLog& log)
    : m_book(std::move(book)), m_cipher(std::move(cipher)), m_format(format), m_log(log) {}

// `header` must point to kWireHeaderSize readable bytes. A request that cannot be decoded is not
// turned away here: it gets an error text, can still meet a fault, and is answered and logged like
// the others.
TransferReply Machine::HandleTransfer(Channel channel, const std::uint8_t* header, const Bytes& payload) {
  std::unique_lock lock(m_mutex);
  const std::uint8_t command = header[1];
  const std::uint8_t flags = header[3];
  const std::uint32_t length = Be32(header + 4);
  TransferRecord record;
  record.channel = channel;
  record.command = command;
  record.flags = flags;
  record.length = length;
  record.payloadBytes = payload.size();
  if (m_logWire) record.wire = ToHex(header, kWireHeaderSize) + ToHex(payload.data(), payload.size());

  const bool wellFormed = header[0] == 0 && (command == kCommandTransfer || command == kCommandSend) &&
                          header[2] == 0 && flags <= 1 && length == payload.size();
  std::optional<Bytes> message;
  // The flags byte, 0 or 1 at this point, tells whether the payload is enciphered.
  if (wellFormed) message = flags != 0 ? m_cipher.Open(payload) : UnframePlain(payload);
  DecodedRequest& request = record.request;
  if (message) {
    request = DecodeRequest(*message);
  } else {
    request.error = wellFormed ? "payload cannot be deciphered" : "bad transfer header";
  }

  const std::optional<Fault> fault = m_faults.TakeForTransfer(channel, request.command);
  TransferReply reply = Answer(header, flags != 0, fault, record);
  m_log.Write(record);
  if (fault && fault->kind == Fault::Kind::Delay) {
    // A slow machine: the request is logged and carried out at once, the reply waits.
    // Other connections and the control channel are served meanwhile.
    lock.unlock();
    // `fault` and `reply` are this call's own copies, so neither needs the lock during the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(fault->value));
  }
  return reply;
}

// Status, SOAP, HTTP, drop, empty-attachment and raw faults return before ExecuteRequest, so the
// book stays untouched. The mime, bad-checksum, wrong-key and delay faults let the request run and
// change the reply or its timing. Where the reply is not a regular message, record.reply stays
// unset.
TransferReply Machine::Answer(const std::uint8_t* header, bool encrypted, const std::optional<Fault>& fault,
                              TransferRecord& record) {
  TransferReply reply;
  reply.header[1] = header[1];
  if (fault) {
    record.fault = fault->spec;
    switch (fault->kind) {
      case Fault::Kind::Status:
        reply.header[2] = static_cast<std::uint8_t>(fault->value);
        reply.header[3] = fault->flags;
        if (fault->value == kStatusExtended) reply.payload = ExtendedStatus(*fault);
        // The extended status goes out as it is, neither framed nor enciphered; for other status
        // codes the length is 0.
        SetBe32(reply.header.data() + 4, static_cast<std::uint32_t>(reply.payload.size()));
        record.reply = {reply.header[2], reply.payload.size()};
        return reply;
      case Fault::Kind::SessionFull:
      case Fault::Kind::SoapFault:
        reply.kind = TransferReply::Kind::SoapFault;
        reply.faultReason = fault->text;
        return reply;
      case Fault::Kind::Http:
        reply.kind = TransferReply::Kind::Http;
        reply.httpStatus = static_cast<int>(fault->value);
        return reply;
      case Fault::Kind::Drop:
        reply.kind = TransferReply::Kind::Drop;
        return reply;
      case Fault::Kind::EmptyAttachment:
        reply.kind = TransferReply::Kind::EmptyAttachment;
        return reply;
      case Fault::Kind::Raw:
        reply.kind = TransferReply::Kind::Raw;
        reply.raw = fault->raw;
        return reply;
      case Fault::Kind::Mime:
        reply.mimeType = fault->text.value_or("");
        break;
      default:
        break;
    }
  }

  const ExecuteResult result = ExecuteRequest(m_book, record.request, m_format);
  record.passcodeAccepted = result.passcodeAccepted;
  reply.header[2] = result.status;
  if (result.status == kStatusOk && header[1] == kCommandTransfer) {
    Bytes message = result.reply;
    // The checksum occupies bytes 10 to 13, hence the minimum of 14. The stored value is one more
    // than the sum computed after byte 3 was changed. `message` is a copy, so the result itself is
    // not altered.
    if (fault && fault->kind == Fault::Kind::BadChecksum && message.size() >= 14) {
      message[3] = 1;
      SetBe32(message.data() + 10, MessageChecksum(message) + 1);
    }
    if (!encrypted) {
      reply.payload = FramePlain(message);
    } else if (fault && fault->kind == Fault::Kind::WrongKey) {
      // Applies to enciphered requests; a plain request meeting this fault gets its normal reply.
      reply.payload = PayloadCipher(OtherKey(m_cipher.Key())).Seal(message);
    } else {
      reply.payload = m_cipher.Seal(message);
    }
  }
  SetBe32(reply.header.data() + 4, static_cast<std::uint32_t>(reply.payload.size()));
  record.reply = {reply.header[2], reply.payload.size()};
  return reply;
}

// Nothing is carried out here: the operation is logged, and the result is the fault's code or else
// the default of StiRecord.
std::uint32_t Machine::HandleStiOperation(const std::string& op, const std::string& detail) {
  std::lock_guard lock(m_mutex);
  StiRecord record;
  record.op = op;
  record.name = detail;
  if (const std::optional<Fault> fault = m_faults.TakeForSti(op)) {
    record.fault = fault->spec;
    record.result = fault->value;
  }
  m_log.Write(record);
  return record.result;
}

std::uint32_t Machine::DeviceStatus() {
  std::lock_guard lock(m_mutex);
  return m_book.deviceStatus;
}

// The status is part of the book, so it is saved with it and replaced when another book is loaded.
void Machine::SetDeviceStatus(std::uint32_t status) {
  std::lock_guard lock(m_mutex);
  m_book.deviceStatus = status;
}

void Machine::ReplaceBook(MachineBook book) {
  std::lock_guard lock(m_mutex);
  m_book = std::move(book);
}

std::string Machine::BookText() {
  std::lock_guard lock(m_mutex);
  // The dump command needs the text on one line, hence the indent of -1.
  return BookToJsonText(m_book, -1);
}

void Machine::Save(const std::filesystem::path& path) {
  // Held while the file is written, so no request can change the book halfway through.
  std::lock_guard lock(m_mutex);
  SaveBook(m_book, path);
}

}  // namespace sim
