#pragma once
#include <string>

namespace forms {

// The folder part of a path, without a trailing separator except at a drive's
// root ("C:\a\b.txt" -> "C:\a", "C:\b.txt" -> "C:\"); empty without a folder.
std::wstring extract_file_dir(const std::wstring& path);
// The part after the last '\' or ':'.
std::wstring extract_file_name(const std::wstring& path);
// Creates the folder and every missing parent. True when the folder exists
// afterwards; false for an empty path or a folder that cannot be made.
bool force_directories(const std::wstring& path);

}  // namespace forms
