#pragma once
// What the host tells its user outside the windows: a plug-in that does not
// load, a model that does not open, a script error. Each message goes to the
// standard error stream (when the process has one) and is kept, so that the
// main window can show the last one and the state dump can list them all.

#include <string>
#include <vector>

namespace host {

void report(const std::string& message);  // UTF-8
const std::vector<std::string>& reports();
void clear_reports();

std::string utf8(const std::wstring& text);
std::wstring wide(const std::string& utf8_text);

}  // namespace host
