#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// A file could not be read or written.
class file_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lines of text that load from and save to a file whole.
//
// Load: a file starting with EF BB BF is UTF-8, FF FE UTF-16LE, FE FF UTF-16BE
// (the mark is not text); anything else is in the ANSI code page (GetACP). A
// line ends at CR LF, LF or CR; a line end at the very end adds no empty line;
// a NUL ends the text.
// Save: the ANSI code page as WideCharToMultiByte converts it with no flags,
// no byte-order mark unless that code page is UTF-8 (65001), CR LF after every
// line, the last included.
class string_list {
public:
    std::vector<std::wstring> lines;

    // Replaces the lines with the file's, also while another program holds it
    // open for reading or writing; throws file_error (and leaves the lines as
    // they were) when the file cannot be opened or read.
    void load_from_file(const std::wstring& path);
    // Creates or replaces the file; throws file_error when it cannot be written.
    void save_to_file(const std::wstring& path) const;
};

// The two halves of the file form, apart from the file system.
std::vector<std::wstring> decode_lines(std::string_view bytes);
std::string encode_lines(const std::vector<std::wstring>& lines);

}  // namespace forms
