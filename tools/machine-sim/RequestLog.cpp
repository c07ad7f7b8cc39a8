/*
 * Both Write overloads end in one template that numbers, formats and appends a record under the
 * mutex, so lines from different threads neither mix nor share a number.
 */
#include "tools/machine-sim/RequestLog.h"

#include "tools/machine-sim/JsonFormat.h"

namespace sim {

RequestLog::~RequestLog() {
  if (m_file != nullptr) std::fclose(m_file);
}

bool RequestLog::Open(const std::filesystem::path& path) {
  std::lock_guard lock(m_mutex);
  if (m_file != nullptr) std::fclose(m_file);
  m_file = std::fopen(path.c_str(), "ae");
  return m_file != nullptr;
}

void RequestLog::Write(const TransferRecord& record) { WriteRecord(record); }

void RequestLog::Write(const StiRecord& record) { WriteRecord(record); }

template <typename Record>
void RequestLog::WriteRecord(const Record& record) {
  std::lock_guard lock(m_mutex);
  // Returning before the increment means that numbers are used up only while a file is open.
  if (m_file == nullptr) return;
  const std::string line = LogLine(record, ++m_sequence) + "\n";
  std::fwrite(line.data(), 1, line.size(), m_file);
  std::fflush(m_file);
}

}  // namespace sim
