// The simulator's log of decoded requests: one JSON object per line, appended and flushed
// as each request is answered, so that a test can read what the machine received.
#pragma once

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

namespace sim {

class RequestLog {
 public:
  RequestLog() = default;
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  // Opens `path` for appending; false when it cannot be opened.
  bool Open(const std::filesystem::path& path);
  // Adds a sequence number and writes the entry; nothing happens while no file is open.
  void Write(nlohmann::json entry);

 private:
  std::mutex m_mutex;
  std::FILE* m_file = nullptr;
  unsigned long m_sequence = 0;
};

}  // namespace sim
