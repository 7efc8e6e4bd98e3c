#pragma once
// The host's language files: UTF-8 text (a byte-order mark is allowed), one
// text per line as key=value; the key is ASCII, the value runs to the end of
// the line, and \n in it stands for a line break. Blank lines and lines
// starting with # are skipped. CR LF and LF line ends are both read.

#include <map>
#include <string>

namespace host {

// Reads the file into `texts` (replacing what it held); false when the file
// cannot be opened.
bool read_language_file(const std::wstring& path, std::map<std::string, std::wstring>& texts);

}  // namespace host
