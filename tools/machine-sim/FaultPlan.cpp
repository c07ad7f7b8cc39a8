/*
 * Parses fault descriptions and keeps the pending ones until matching requests use them up.
 * ParseFault splits the text into tokens, takes the first as kind and value and the others as
 * options, and fills in a Fault. FaultPlan holds the faults in the order they were added. Requests
 * ask through TakeForTransfer or TakeForSti, which share Take and pass it different predicates.
 * The list has its own mutex, so one thread can add faults while another serves requests.
 */
#include "tools/machine-sim/FaultPlan.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace sim {

const char* const kFaultHelp =
    "Fault syntax: <kind>[=<value>] [count=<k>|count=always] [cmd=<command>] [channel=soap|usb]\n"
    "              [flags=<n>] [class=<n>] [detail=<n>,<n>] [extlen=<n>] [reason=\"<text>\"]\n"
    "  status=<n>        reply status n (8 busy, 9 not ready, 24 locked, 0x81 passcode refused,\n"
    "                    0x83 book in use, 0x86 bad data, 0x87 delayed jobs, 2 extended status\n"
    "                    with class/detail/extlen); nothing is carried out\n"
    "  session-full      SOAP fault \"Session Full\" (reason=... changes the text)\n"
    "  soap-fault        SOAP fault with reason=<text>, or with no reason text\n"
    "  http=<code>       HTTP status code instead of a SOAP reply\n"
    "  drop              close the connection without a reply\n"
    "  empty-attachment  reply attachment of 0 bytes\n"
    "  mime=<type>       reply attachment of another MIME type\n"
    "  raw=<hex>         reply attachment holding exactly these bytes\n"
    "  bad-checksum      reply message with a wrong checksum\n"
    "  wrong-key         reply payload enciphered with another key\n"
    "  delay=<ms>        the request is carried out, but its reply leaves only after ms\n"
    "                    milliseconds (a delay past the client's time limit is a machine that\n"
    "                    never answers); other connections are served meanwhile\n"
    "  sti=<code>        USB: the still-image command (cmd=open|close|lock|unlock|transfer|status)\n"
    "                    returns this code\n"
    "  count: how many matching requests get the fault (default 1); cmd: only requests of that\n"
    "  command (lock-state, check-passcode, read-spec, read-contacts, read-email-groups,\n"
    "  read-fax-groups, read-servers, read-subject, read-body, write-servers, write-subject,\n"
    "  write-body, delete-servers, delete-write-contacts, delete-write-email-groups,\n"
    "  delete-write-fax-groups, invalid).\n";

namespace {

// An hour: longer than any client waits for one reply.
constexpr std::uint32_t kMaxDelayMs = 3600000;

// Maps the first word of a spec to its kind. With needsValue set, ParseFault refuses the word
// unless a non-empty value follows the '='.
struct KindName {
  std::string_view name;
  Fault::Kind kind;
  bool needsValue;
};

constexpr KindName kKinds[] = {
    {"status", Fault::Kind::Status, true},
    {"session-full", Fault::Kind::SessionFull, false},
    {"soap-fault", Fault::Kind::SoapFault, false},
    {"http", Fault::Kind::Http, true},
    {"drop", Fault::Kind::Drop, false},
    {"empty-attachment", Fault::Kind::EmptyAttachment, false},
    {"mime", Fault::Kind::Mime, true},
    {"raw", Fault::Kind::Raw, true},
    {"bad-checksum", Fault::Kind::BadChecksum, false},
    {"wrong-key", Fault::Kind::WrongKey, false},
    {"delay", Fault::Kind::Delay, true},
    {"sti", Fault::Kind::Sti, true},
};

// Splits on blanks; a double-quoted stretch keeps its blanks and loses its quotes.
std::optional<std::vector<std::string>> Tokenize(std::string_view text) {
  std::vector<std::string> tokens;
  std::string current;
  bool inToken = false;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      // Quotes may open in the middle of a token, so reason="a b" becomes the one token reason=a
      // b. Setting inToken makes a lone "" count as a token although it adds no characters.
      quoted = !quoted;
      inToken = true;
    } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
      // The exchange leaves current empty for the next token. The inToken test keeps a run of
      // blanks from producing empty tokens.
      if (inToken) tokens.push_back(std::exchange(current, {}));
      inToken = false;
    } else {
      current.push_back(c);
      inToken = true;
    }
  }
  // An unclosed quote has taken in all the text after it, later options included, so the whole
  // spec is refused.
  if (quoted) return std::nullopt;
  if (inToken) tokens.push_back(current);
  return tokens;
}

// Reads a number that must fit one byte: 256 is refused rather than cut to 0. On failure `out`
// keeps its old value.
bool Number8(const std::string& text, std::uint8_t& out) {
  const auto value = ParseNumber(text);
  if (!value || *value > 0xFF) return false;
  out = static_cast<std::uint8_t>(*value);
  return true;
}

// Kinds that AppliesToTransfer withholds from USB transfers. A new kind falls under default and so
// reaches both channels unless it is listed here.
bool IsSoapOnly(Fault::Kind kind) {
  switch (kind) {
    case Fault::Kind::SessionFull:
    case Fault::Kind::SoapFault:
    case Fault::Kind::Http:
    case Fault::Kind::Drop:
    case Fault::Kind::EmptyAttachment:
    case Fault::Kind::Mime:
    case Fault::Kind::Raw:
      return true;
    default:
      return false;
  }
}

// A fault without channel= matches both channels, except that SOAP-only kinds still need a SOAP
// transfer. Still-image faults are left for TakeForSti.
bool AppliesToTransfer(const Fault& fault, Channel channel) {
  if (fault.kind == Fault::Kind::Sti) return false;
  if (fault.channel && *fault.channel != channel) return false;
  return channel == Channel::Soap || !IsSoapOnly(fault.kind);
}

// The channel parameter is there to fit the predicate type of Take; a channel= option makes no
// difference to an sti fault.
bool AppliesToSti(const Fault& fault, Channel) { return fault.kind == Fault::Kind::Sti; }

}  // namespace

std::optional<Fault> ParseFault(std::string_view spec, std::string& error) {
  const auto tokens = Tokenize(spec);
  if (!tokens || tokens->empty()) {
    error = "empty fault or unbalanced quotes";
    return std::nullopt;
  }
  Fault fault;
  fault.spec = std::string(spec);
  const std::string& head = tokens->front();
  const std::size_t equals = head.find('=');
  // "status=0x81" gives name "status" and value "0x81". Without a '=' the position is npos, and
  // substr then returns the whole token as the name.
  const std::string name = head.substr(0, equals);
  const std::string value = equals == std::string::npos ? std::string() : head.substr(equals + 1);
  const auto kind =
      std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& k) { return k.name == name; });
  if (kind == std::end(kKinds)) {
    error = "unknown fault '" + name + "'";
    return std::nullopt;
  }
  fault.kind = kind->kind;
  if (kind->needsValue && value.empty()) {
    error = "fault '" + name + "' needs a value";
    return std::nullopt;
  }
  switch (fault.kind) {
    case Fault::Kind::Status:
    case Fault::Kind::Http:
    case Fault::Kind::Delay:
    case Fault::Kind::Sti: {
      const auto number = ParseNumber(value);
      // A status has to fit its single header byte and a delay is capped, while http and sti codes
      // may be any 32-bit number.
      if (!number || (fault.kind == Fault::Kind::Status && *number > 0xFF) ||
          (fault.kind == Fault::Kind::Delay && *number > kMaxDelayMs)) {
        error = "bad value '" + value + "'";
        return std::nullopt;
      }
      fault.value = *number;
      break;
    }
    case Fault::Kind::Mime:
      fault.text = value;
      break;
    case Fault::Kind::Raw: {
      auto bytes = ParseHex(value);
      if (!bytes) {
        error = "raw needs pairs of hex digits";
        return std::nullopt;
      }
      fault.raw = std::move(*bytes);
      break;
    }
    case Fault::Kind::SessionFull:
      // Set before the options are read, so that a reason= option can replace it.
      fault.text = "Session Full";
      break;
    default:
      break;
  }

  for (std::size_t i = 1; i < tokens->size(); ++i) {
    const std::string& option = (*tokens)[i];
    // The first '=' separates key and value, so a value may contain further ones, as in
    // reason=a=b.
    const std::size_t eq = option.find('=');
    if (eq == std::string::npos) {
      error = "option '" + option + "' needs a value";
      return std::nullopt;
    }
    const std::string key = option.substr(0, eq);
    const std::string text = option.substr(eq + 1);
    bool ok = true;
    if (key == "count") {
      const auto count = ParseNumber(text);
      // The upper limit keeps the cast to int in range, and "always" becomes -1, which Take does
      // not count down. count=0 is accepted here, but FaultPlan::Add then discards the fault.
      ok = text == "always" || (count && *count <= 1000000);
      fault.remaining = text == "always" ? -1 : static_cast<int>(count.value_or(0));
    } else if (key == "cmd") {
      fault.command = text;
    } else if (key == "channel") {
      ok = text == "soap" || text == "usb";
      fault.channel = text == "usb" ? Channel::Usb : Channel::Soap;
    } else if (key == "flags") {
      ok = Number8(text, fault.flags);
    } else if (key == "class") {
      ok = Number8(text, fault.extClass);
    } else if (key == "detail") {
      const std::size_t comma = text.find(',');
      // Both parts are required: "detail=3,0x10" gives 3 and 16, while "detail=3" has no comma and
      // is refused.
      ok = comma != std::string::npos && Number8(text.substr(0, comma), fault.extDetail1) &&
           Number8(text.substr(comma + 1), fault.extDetail2);
    } else if (key == "extlen") {
      const auto length = ParseNumber(text);
      // The limit of 1 MiB bounds the buffer that ExtendedStatus in Machine.cpp allocates from
      // this length.
      ok = length && *length <= 0x100000;
      fault.extLength = length;
    } else if (key == "reason") {
      fault.text = text;
    } else {
      // An unknown key ends in the same "bad option" error as a known key with a bad value.
      ok = false;
    }
    if (!ok) {
      error = "bad option '" + option + "'";
      return std::nullopt;
    }
  }
  return fault;
}

void FaultPlan::Add(Fault fault) {
  std::lock_guard lock(m_mutex);
  if (fault.remaining != 0) m_faults.push_back(std::move(fault));
}

void FaultPlan::Clear() {
  std::lock_guard lock(m_mutex);
  m_faults.clear();
}

// Searches in the order of adding and returns the first fault that passes the predicate and the
// command filter; an empty command in the fault matches every request. Faults that do not match
// are skipped and stay pending, so they do not hold up later ones. Search and countdown happen
// under one lock, so two requests cannot both use up the last count.
std::optional<Fault> FaultPlan::Take(bool (*applies)(const Fault&, Channel), Channel channel,
                                     const std::string& command) {
  std::lock_guard lock(m_mutex);
  for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
    if (!applies(*it, channel)) continue;
    if (!it->command.empty() && it->command != command) continue;
    // Copied before the countdown, because erase destroys the element. With count=2 the first
    // match leaves 1 and the second reaches 0 and removes the fault; -1 fails the test for > 0 and
    // stays for good.
    Fault taken = *it;
    if (it->remaining > 0 && --it->remaining == 0) m_faults.erase(it);
    return taken;
  }
  return std::nullopt;
}

std::optional<Fault> FaultPlan::TakeForTransfer(Channel channel, const std::string& command) {
  return Take(AppliesToTransfer, channel, command);
}

std::optional<Fault> FaultPlan::TakeForSti(const std::string& op) { return Take(AppliesToSti, Channel::Usb, op); }

}  // namespace sim
