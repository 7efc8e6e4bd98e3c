#pragma once
// What the host tells its user outside the windows: a plug-in that does not
// load, a model that does not open, a script error. Each message goes to the
// standard error stream (when the process has one) and is kept, so that the
// main window can show the last one and the state dump can list them all.

#include <string>
#include <vector>

#include "../api/host_text_file.h"  // utf8 and wide, for the messages

namespace host {

void report(const std::string& message);  // UTF-8
const std::vector<std::string>& reports();
void clear_reports();

}  // namespace host
