#pragma once
// Path rules for the plug-in's directories, as functions of their inputs.

#include <windows.h>

#include <string>

namespace plugin_dirs {

// The module's full path as GetModuleFileNameW leaves it in 260 characters.
std::wstring module_path(HINSTANCE module);
// Text before the last backslash, or the whole text when there is none.
std::wstring directory_of(const std::wstring& path);
// Text after the last backslash, before the last dot.
std::wstring base_name_of(const std::wstring& path);
// The directory with its last "_x64" and everything after it dropped.
std::wstring cut_last_x64(const std::wstring& directory);
// The plug-in data directory for a library path; cut_x64 is the 64-bit rule.
std::wstring data_dir_for(const std::wstring& module_path, const std::wstring& data_dir_name, bool cut_x64);
// <folder>\Qwenta\plugins\<base name>\ for an application-data folder id.
std::wstring app_data_dir_for(int csidl, const std::wstring& module_path);

#ifdef _WIN64
inline constexpr bool cut_x64_in_build = true;
#else
inline constexpr bool cut_x64_in_build = false;
#endif

}  // namespace plugin_dirs
