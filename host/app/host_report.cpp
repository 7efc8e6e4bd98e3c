/*
 * Keeps every report in a process-wide list and also writes it to standard error with a prefix and
 * a newline.
 */
#include "host_report.h"

#include <windows.h>

namespace host {
namespace {

std::vector<std::string>& kept() {
  static std::vector<std::string> messages;
  return messages;
}

}  // namespace

void report(const std::string& message) {
  kept().push_back(message);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  // The message is kept before this check, so it is listed even when the process has no error
  // stream.
  if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
  const std::string line = "qwenta_host: " + message + "\n";
  DWORD written = 0;
  WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

const std::vector<std::string>& reports() { return kept(); }

void clear_reports() { kept().clear(); }

}  // namespace host
