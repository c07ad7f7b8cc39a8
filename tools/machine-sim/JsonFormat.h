// The simulator's JSON texts: the book file, the book as the control channel dumps it, and
// the lines of the request log. JsonFormat.cpp is the only source of the simulator that
// includes the JSON library, which is slow to compile; the rest works on plain structures.
#pragma once

#include <string>

#include "tools/machine-sim/MachineBook.h"
#include "tools/machine-sim/RequestLog.h"

namespace sim {

// Throws std::runtime_error saying "malformed JSON: <the parser's reason>" when the text is
// not JSON, or "not a valid book: <what is wrong>" when it is JSON but not a book.
MachineBook BookFromJsonText(const std::string& text);
// Texts that are not valid UTF-8 come out with replacement characters; indent -1 gives one line.
std::string BookToJsonText(const MachineBook& book, int indent);

// One line of the request log, without its line end; `seq` numbers the entries.
std::string LogLine(const TransferRecord& record, unsigned long seq);
std::string LogLine(const StiRecord& record, unsigned long seq);

}  // namespace sim
