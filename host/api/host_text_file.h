#pragma once
// The host's language files: UTF-8 text (a byte-order mark is allowed), one
// text per line as key=value; the key is ASCII, the value runs to the end of
// the line, and \n in it stands for a line break. Blank lines and lines
// starting with # are skipped. CR LF and LF line ends are both read.

#include <map>
#include <string>
#include <vector>

namespace host {

// UTF-16 to UTF-8 and back.
std::string utf8(const std::wstring& text);
// The text in UTF-8 between double quotes, as the dump and its records show texts.
std::string quoted(const std::wstring& text);
std::wstring wide(const std::string& utf8_text);

// The lines of a UTF-8 text file: a byte-order mark is dropped, lines end in
// CR LF or LF. False when the file cannot be opened.
bool read_utf8_lines(const std::wstring& path, std::vector<std::string>& lines);

// Reads the file into `texts` (replacing what it held); false when the file
// cannot be opened.
bool read_language_file(const std::wstring& path, std::map<std::string, std::wstring>& texts);

}  // namespace host
