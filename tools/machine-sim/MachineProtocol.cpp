/*
 * Turns a request message into sections, carries them out on the book and builds the reply
 * message. DecodeRequest picks a decoder by message class; a Reader walks the bytes, and the
 * decoder leaves the request either valid or with an error text. ExecuteRequest then checks
 * validity and passcode, and answers capacity, lock and read requests or applies deletes and
 * writes. Decoding never touches the book, which changes only after the entry numbers have passed
 * their check. Replies begin with NewReply, gain their sections and end with FinishReply, because
 * the checksum covers what was appended.
 */
#include "tools/machine-sim/MachineProtocol.h"

#include <algorithm>

#include "tools/machine-sim/MachineEntries.h"

namespace sim {

namespace {

// Header layout used here: class at 0, length code at 2, checksum flag at 3, lock kind at 4,
// passcode at 6, checksum at 10. The short form ends before the checksum.
constexpr std::size_t kHeaderSize = 14;
constexpr std::size_t kShortHeaderSize = 10;
constexpr std::size_t kSectionSize = 6;
constexpr std::size_t kSpecEntrySize = 10;
constexpr std::uint16_t kClassSingle = 1, kClassDeleteWrite = 2, kClassSpec = 4;

const char* KindName(std::uint8_t kind) {
  switch (kind) {
    case kKindContact:
      return "contacts";
    case kKindEmailGroup:
      return "email-groups";
    case kKindServer:
      return "servers";
    case kKindFaxGroup:
      return "fax-groups";
    case kKindSubject:
      return "subject";
    case kKindBody:
      return "body";
    default:
      return "lock";
  }
}

// Smallest entry of a kind: what must follow a data section for it to be a write.
std::size_t MinEntrySize(std::uint8_t kind) {
  // Groups vary in length, so a group without members is their minimum; for the other kinds the
  // size is exact.
  switch (kind) {
    case kKindContact:
      return kContactEntrySize;
    case kKindEmailGroup:
    case kKindFaxGroup:
      return kGroupEntryBase;
    case kKindServer:
      return kServerEntrySize;
    case kKindSubject:
      return kSubjectEntrySize;
    default:
      return kBodyEntrySize;
  }
}

std::uint16_t Capacity(const MachineBook& book, std::uint8_t kind) {
  switch (kind) {
    case kKindContact:
      return book.capacity.contacts;
    case kKindEmailGroup:
      return book.capacity.emailGroups;
    case kKindServer:
      return book.capacity.servers;
    case kKindFaxGroup:
      return book.capacity.faxGroups;
    default:
      return 1;
  }
}

// Cursor over a message that must outlive it, because it keeps only a pointer to the bytes. Left()
// subtracts unsigned values, so the offset must not pass the end; the read methods check the space
// before they skip.
class Reader {
 public:
  explicit Reader(const Bytes& message) : m_data(message.data()), m_size(message.size()) {}
  std::size_t Left() const { return m_size - m_offset; }
  const std::uint8_t* Here() const { return m_data + m_offset; }
  void Skip(std::size_t n) { m_offset += n; }
  void Seek(std::size_t offset) { m_offset = offset; }

  bool ReadSection(RequestSection& section) {
    if (Left() < kSectionSize) return false;
    const std::uint8_t* p = Here();
    section.op = p[0];
    section.kind = p[1];
    section.start = Be16(p + 2);
    section.count = Be16(p + 4);
    Skip(kSectionSize);
    return true;
  }

  // Checks the space for the full count first, so a list cut short adds no numbers: count 3 needs
  // 6 bytes.
  bool ReadNumbers(RequestSection& section) {
    if (Left() < 2u * section.count) return false;
    for (std::uint16_t i = 0; i < section.count; ++i) {
      section.numbers.push_back(Be16(Here()));
      Skip(2);
    }
    return true;
  }

  // Reads `count` entries of the section's kind, one after another. On false, the entries before
  // the bad one are already in the section, so the decoders return Invalid without adding that
  // section to the request.
  bool ReadEntries(RequestSection& section) {
    for (std::uint16_t i = 0; i < section.count; ++i) {
      std::uint16_t no = 0;
      std::size_t size = 0;
      switch (section.kind) {
        case kKindContact: {
          Contact contact;
          if (!ReadContactEntry(Here(), Left(), no, contact)) return false;
          section.contacts.emplace_back(no, std::move(contact));
          size = kContactEntrySize;
          break;
        }
        case kKindEmailGroup:
        case kKindFaxGroup: {
          Group group;
          const std::size_t maxMembers = section.kind == kKindFaxGroup ? kMaxFaxGroupMembers : kMaxEmailGroupMembers;
          if (!ReadGroupEntry(Here(), Left(), maxMembers, no, group, size)) return false;
          section.groups.emplace_back(no, std::move(group));
          break;
        }
        case kKindServer: {
          Server server;
          if (!ReadServerEntry(Here(), Left(), no, server)) return false;
          section.servers.emplace_back(no, std::move(server));
          size = kServerEntrySize;
          break;
        }
        default: {
          size = MinEntrySize(section.kind);
          if (Left() < size) return false;
          section.texts.push_back(ReadText(Here(), size));
          break;
        }
      }
      Skip(size);
    }
    return true;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_offset = 0;
};

// Keeps what was decoded so far, such as the command name, so a refused request can still be
// identified.
DecodedRequest Invalid(DecodedRequest request, std::string error) {
  request.valid = false;
  request.error = std::move(error);
  return request;
}

DecodedRequest DecodeSpec(DecodedRequest request, Reader& reader) {
  request.command = "read-spec";
  // The query asks for four kinds; zero bytes may follow them.
  for (int i = 0; i < 4; ++i) {
    RequestSection section;
    if (!reader.ReadSection(section)) break;
    if (section.op != kOpSpec || section.kind > kKindFaxGroup) return Invalid(request, "bad capacity section");
    request.sections.push_back(section);
  }
  if (request.sections.empty()) return Invalid(request, "capacity query without sections");
  request.valid = true;
  return request;
}

DecodedRequest DecodeSingle(DecodedRequest request, Reader& reader) {
  RequestSection section;
  if (!reader.ReadSection(section)) return Invalid(request, "missing section");
  if (section.op == kOpData && section.kind == kKindLock) {
    // A lock query that names a lock brings a passcode to test; the comparison itself happens in
    // ExecuteRequest.
    request.command = request.lockKind == kLockNone ? "lock-state" : "check-passcode";
  } else if (section.op == kOpData && section.kind <= kKindBody) {
    // Reads and writes share one operation code and differ in what follows. A contacts section
    // with count 5 is a read when fewer than 212 bytes remain and a write from 212 on; ReadEntries
    // then demands all five, 1060 bytes.
    section.write = section.count > 0 && reader.Left() >= MinEntrySize(section.kind);
    request.command = std::string(section.write ? "write-" : "read-") + KindName(section.kind);
    if (section.write && !reader.ReadEntries(section)) return Invalid(request, "entries past the end of the message");
  } else if (section.op == kOpDelete && section.kind <= kKindFaxGroup) {
    request.command = std::string("delete-") + KindName(section.kind);
    if (!reader.ReadNumbers(section)) return Invalid(request, "numbers past the end of the message");
  } else {
    return Invalid(request, "unknown section");
  }
  request.sections.push_back(std::move(section));
  request.valid = true;
  return request;
}

// Expects a delete section, its numbers, a write section of the same kind and its entries. The
// sections are stored in that order too, since ExecuteRequest takes the first as the delete and
// the second as the write.
DecodedRequest DecodeDeleteWrite(DecodedRequest request, Reader& reader) {
  RequestSection remove;
  RequestSection write;
  if (!reader.ReadSection(remove) || remove.op != kOpDelete) return Invalid(request, "missing delete section");
  if (remove.kind != kKindContact && remove.kind != kKindEmailGroup && remove.kind != kKindFaxGroup) {
    return Invalid(request, "delete-and-write of an unknown kind");
  }
  request.command = std::string("delete-write-") + KindName(remove.kind);
  if (!reader.ReadNumbers(remove)) return Invalid(request, "numbers past the end of the message");
  if (!reader.ReadSection(write) || write.op != kOpData || write.kind != remove.kind) {
    return Invalid(request, "missing write section");
  }
  // Set whatever the count is: with count 0 nothing is written and only the deletes take effect.
  write.write = true;
  if (!reader.ReadEntries(write)) return Invalid(request, "entries past the end of the message");
  request.sections.push_back(std::move(remove));
  request.sections.push_back(std::move(write));
  request.valid = true;
  return request;
}

// Reply message: class, header length code, checksum flag and checksum; sections follow.
Bytes NewReply(std::uint16_t messageClass, const ReplyFormat& format) {
  Bytes reply(format.shortHeader ? kShortHeaderSize : kHeaderSize, 0);
  SetBe16(reply.data(), messageClass);
  reply[2] = format.shortHeader ? 0 : 2;
  return reply;
}

// Must come last: the sum covers the sections, from byte 14 on, and leaves out the header that
// holds the flag and the sum itself. The 10-byte header has no room for a sum.
void FinishReply(Bytes& reply, const ReplyFormat& format) {
  if (format.shortHeader || !format.checksum) return;
  reply[3] = 1;
  SetBe32(reply.data() + 10, MessageChecksum(reply));
}

void AppendSection(Bytes& reply, std::uint8_t op, std::uint8_t kind, std::uint16_t start, std::uint16_t count) {
  const std::size_t at = reply.size();
  reply.resize(at + kSectionSize, 0);
  reply[at] = op;
  reply[at + 1] = kind;
  SetBe16(reply.data() + at + 2, start);
  SetBe16(reply.data() + at + 4, count);
}

// Answers with the stored records from number `start` upward, at most `count` of them. Gaps in the
// numbering are not counted: with records 3, 7 and 9, start 4 and count 5, the reply holds 7 and 9
// and says 2. A start beyond the last record gives a section with count 0.
template <typename T, typename Append>
void AppendNumbered(Bytes& reply, const RequestSection& section, const std::map<std::uint16_t, T>& records,
                    Append append) {
  // Kept as an offset because appending entries may move the buffer. With a 14-byte header the
  // section starts at 14 and its count at 18.
  const std::size_t countAt = reply.size() + 4;
  AppendSection(reply, kOpData, section.kind, section.start, 0);
  std::uint16_t count = 0;
  for (auto it = records.lower_bound(section.start); it != records.end() && count < section.count; ++it, ++count) {
    append(reply, it->first, it->second);
  }
  SetBe16(reply.data() + countAt, count);
}

bool InRange(std::uint16_t no, std::uint16_t capacity) { return no >= 1 && no <= capacity; }

// Deletes and writes one numbered kind; entries held by delayed jobs stay as they are.
template <typename T>
bool Apply(std::map<std::uint16_t, T>& records, const std::set<std::uint16_t>& held,
           const std::vector<std::uint16_t>& deletions, const std::vector<std::pair<std::uint16_t, T>>& writes) {
  // Deletes run before writes, so a number in both lists ends up with the new record. A held
  // number blocks a change only while it has a record; it is skipped, the rest still goes through
  // and the result turns false.
  bool complete = true;
  for (std::uint16_t no : deletions) {
    if (held.contains(no) && records.contains(no)) {
      complete = false;
      continue;
    }
    records.erase(no);
  }
  for (const auto& [no, record] : writes) {
    if (held.contains(no) && records.contains(no)) {
      complete = false;
      continue;
    }
    records[no] = record;
  }
  return complete;
}

bool NumbersFit(const MachineBook& book, const RequestSection& section) {
  const std::uint16_t capacity = Capacity(book, section.kind);
  auto inRange = [&](std::uint16_t no) { return InRange(no, capacity); };
  // Numbers run from 1 to the capacity, so 0 is refused. Lists that the section's kind does not
  // use are empty and pass, and texts have no number to check.
  return std::all_of(section.numbers.begin(), section.numbers.end(), inRange) &&
         std::all_of(section.contacts.begin(), section.contacts.end(), [&](auto& e) { return inRange(e.first); }) &&
         std::all_of(section.groups.begin(), section.groups.end(), [&](auto& e) { return inRange(e.first); }) &&
         std::all_of(section.servers.begin(), section.servers.end(), [&](auto& e) { return inRange(e.first); });
}

// Carries out the delete and write sections of one kind; false when something was held back.
bool Store(MachineBook& book, const RequestSection* remove, const RequestSection* write) {
  // At least one of the two sections must be given, as the kind is taken from it. The static empty
  // list gives `deletions` something lasting to refer to.
  static const std::vector<std::uint16_t> kNone;
  static const std::set<std::uint16_t> kNothingHeld;
  const std::uint8_t kind = (remove != nullptr ? remove : write)->kind;
  const auto& deletions = remove != nullptr ? remove->numbers : kNone;
  switch (kind) {
    case kKindContact:
      return Apply(book.contacts, book.delayedContacts, deletions,
                   write != nullptr ? write->contacts : decltype(write->contacts){});
    case kKindEmailGroup:
      return Apply(book.emailGroups, kNothingHeld, deletions,
                   write != nullptr ? write->groups : decltype(write->groups){});
    case kKindFaxGroup:
      return Apply(book.faxGroups, book.delayedFaxGroups, deletions,
                   write != nullptr ? write->groups : decltype(write->groups){});
    case kKindServer:
      return Apply(book.servers, kNothingHeld, deletions,
                   write != nullptr ? write->servers : decltype(write->servers){});
    case kKindSubject:
      // When several texts are sent, the last one counts.
      if (write != nullptr && !write->texts.empty()) book.subject = write->texts.back();
      return true;
    default:
      if (write != nullptr && !write->texts.empty()) book.body = write->texts.back();
      return true;
  }
}

// The checksum is left to the caller, which runs FinishReply on the result. Subject and body are
// single texts, so their sections say start 0 and count 1 whatever the request asked for.
Bytes ReadReply(const MachineBook& book, const RequestSection& section, const ReplyFormat& format) {
  Bytes reply = NewReply(kClassSingle, format);
  switch (section.kind) {
    case kKindContact:
      AppendNumbered(reply, section, book.contacts, AppendContactEntry);
      break;
    case kKindEmailGroup:
      AppendNumbered(reply, section, book.emailGroups, [](Bytes& out, std::uint16_t no, const Group& g) {
        AppendGroupEntry(out, kEmailGroupType, no, g);
      });
      break;
    case kKindFaxGroup:
      AppendNumbered(reply, section, book.faxGroups,
                     [](Bytes& out, std::uint16_t no, const Group& g) { AppendGroupEntry(out, kFaxGroupType, no, g); });
      break;
    case kKindServer:
      AppendNumbered(reply, section, book.servers, AppendServerEntry);
      break;
    case kKindSubject:
      AppendSection(reply, kOpData, kKindSubject, 0, 1);
      AppendSubjectEntry(reply, book.subject);
      break;
    default:
      AppendSection(reply, kOpData, kKindBody, 0, 1);
      AppendBodyEntry(reply, book.body);
      break;
  }
  return reply;
}

}  // namespace

DecodedRequest DecodeRequest(const Bytes& message) {
  DecodedRequest request;
  // Even a request with the short header needs 14 bytes. This also keeps the Seek below within the
  // message, on which Left() depends.
  if (message.size() < kHeaderSize) return Invalid(request, "message shorter than its header");
  request.messageClass = Be16(message.data());
  request.lockKind = Be16(message.data() + 4);
  // The field is four bytes wide, but only its low 16 bits are kept.
  request.passcode = static_cast<std::uint16_t>(Be32(message.data() + 6));
  Reader reader(message);
  reader.Seek(message[2] != 0 ? kHeaderSize : kShortHeaderSize);
  switch (request.messageClass) {
    case kClassSpec:
      return DecodeSpec(std::move(request), reader);
    case kClassSingle:
      return DecodeSingle(std::move(request), reader);
    case kClassDeleteWrite:
      return DecodeDeleteWrite(std::move(request), reader);
    default:
      return Invalid(request, "unknown message class");
  }
}

// Checks validity, then the passcode, then the entry numbers of deletes and writes. A request that
// fails one of them returns with a status and no reply message, and leaves the book as it was.
ExecuteResult ExecuteRequest(MachineBook& book, const DecodedRequest& request, const ReplyFormat& format) {
  ExecuteResult result;
  if (!request.valid || request.lockKind > kLockScanFax) {
    result.status = kStatusBadData;
    return result;
  }
  // A request names the lock it was made under; the passcode must open that lock.
  const std::optional<std::uint16_t>& passcode =
      request.lockKind == kLockPanel ? book.panelPasscode : book.scanFaxPasscode;
  // With no passcode set, the named lock accepts whatever is sent. This test also decides a
  // check-passcode request: a wrong code ends here, a right one goes on to the lock reply below.
  if (request.lockKind != kLockNone && passcode && *passcode != request.passcode) {
    result.passcodeAccepted = false;
    result.status = kStatusAuth;
    return result;
  }

  if (request.messageClass == kClassSpec) {
    Bytes reply = NewReply(kClassSpec, format);
    for (const RequestSection& section : request.sections) {
      const std::size_t at = reply.size();
      reply.resize(at + kSpecEntrySize, 0);
      reply[at] = kOpSpec;
      reply[at + 1] = section.kind;
      SetBe16(reply.data() + at + 6, Capacity(book, section.kind));
    }
    FinishReply(reply, format);
    result.reply = std::move(reply);
    return result;
  }

  const RequestSection& first = request.sections.front();
  if (first.kind == kKindLock) {
    Bytes reply = NewReply(kClassSingle, format);
    AppendSection(reply, kOpData, kKindLock, 0, 1);
    // These bytes tell whether each lock has a passcode, not what it is.
    reply.push_back(book.panelPasscode ? 1 : 0);
    reply.push_back(book.scanFaxPasscode ? 1 : 0);
    FinishReply(reply, format);
    result.reply = std::move(reply);
    return result;
  }

  if (first.op == kOpData && !first.write) {
    result.reply = ReadReply(book, first, format);
    FinishReply(result.reply, format);
    return result;
  }

  // Deletes and writes: checked whole before anything changes.
  for (const RequestSection& section : request.sections) {
    // Both sections are tested before Store runs, so a delete-and-write with one bad number
    // deletes nothing.
    if (!NumbersFit(book, section)) {
      result.status = kStatusBadData;
      return result;
    }
  }
  const RequestSection* remove = first.op == kOpDelete ? &first : nullptr;
  const RequestSection* write =
      first.op == kOpData ? &first : (request.sections.size() > 1 ? &request.sections[1] : nullptr);
  // kStatusDelayed says that a held entry was left alone; the other changes are made and a reply
  // is still built.
  if (!Store(book, remove, write)) result.status = kStatusDelayed;
  Bytes reply = NewReply(kClassSingle, format);
  AppendSection(reply, first.op, first.kind, 0, 0);
  FinishReply(reply, format);
  result.reply = std::move(reply);
  return result;
}

std::uint32_t MessageChecksum(const Bytes& message) {
  std::uint32_t sum = 0;
  // Adds up the 16-bit words after the 14-byte header: 0x0001 and 0x0203 give 0x0204. An odd last
  // byte is left out, and a message without sections sums to 0.
  for (std::size_t offset = kHeaderSize; offset + 1 < message.size(); offset += 2) sum += Be16(message.data() + offset);
  return sum;
}

}  // namespace sim
