/*
 * Records GLib's warnings and criticals in a process-wide list and hands every message on to
 * GLib's default writer. A ToolkitMessages object notes the list's length when made and returns
 * what was added since.
 */
#include "support/ToolkitMessages.h"

#include <glib.h>

#include <cstring>
#include <mutex>

namespace qmtest {

namespace {

std::mutex g_mutex;
std::vector<std::string> g_messages;

const char* FieldText(const GLogField* fields, gsize count, const char* key) {
  for (gsize i = 0; i < count; ++i) {
    // A negative length marks a null-terminated string; other fields may be binary and are passed
    // over.
    if (std::strcmp(fields[i].key, key) == 0 && fields[i].length < 0) return static_cast<const char*>(fields[i].value);
  }
  return "";
}

GLogWriterOutput RecordAndPrint(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  const GLogLevelFlags kind = static_cast<GLogLevelFlags>(level & G_LOG_LEVEL_MASK);
  if (kind == G_LOG_LEVEL_WARNING || kind == G_LOG_LEVEL_CRITICAL) {
    std::string text = FieldText(fields, count, "GLIB_DOMAIN");
    text += kind == G_LOG_LEVEL_WARNING ? "-WARNING: " : "-CRITICAL: ";
    text += FieldText(fields, count, "MESSAGE");
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_messages.push_back(std::move(text));
  }
  return g_log_writer_default(level, fields, count, data);
}

}  // namespace

void InstallToolkitMessageRecorder() {
  static std::once_flag once;
  // GLib accepts a writer function only once per process.
  std::call_once(once, [] { g_log_set_writer_func(RecordAndPrint, nullptr, nullptr); });
}

ToolkitMessages::ToolkitMessages() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  m_start = g_messages.size();
}

std::vector<std::string> ToolkitMessages::Logged() const {
  const std::lock_guard<std::mutex> lock(g_mutex);
  // The list only grows, so m_start stays valid: with 3 messages at construction and 5 now, the
  // last 2 are copied.
  return {g_messages.begin() + static_cast<std::ptrdiff_t>(m_start), g_messages.end()};
}

}  // namespace qmtest
