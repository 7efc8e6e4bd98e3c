#pragma once
// Paths for tests running under Wine: build outputs given by CMake as Unix
// paths, and fresh temporary folders.

#include <string>

namespace test_support {

// A Unix path as Wine sees it (Z:\...); a Windows path is returned unchanged.
std::wstring windows_path(const std::string& unix_path);
// A new empty folder under the temporary directory, named after `tag`.
std::wstring make_temp_dir(const std::wstring& tag);
// Creates every folder of the path.
void create_dirs(const std::wstring& path);
void remove_tree(const std::wstring& path);
bool copy_file(const std::wstring& from, const std::wstring& to);
void write_file(const std::wstring& path, const std::string& bytes);
std::string read_file(const std::wstring& path);
std::string narrow(const std::wstring& text);  // UTF-8, for messages

}  // namespace test_support
