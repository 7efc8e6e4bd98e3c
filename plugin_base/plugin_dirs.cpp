/*
 * Turns the module's location into the plug-in's directory paths by splitting strings on
 * backslashes and dots; only module_path and app_data_dir_for ask Windows for anything.
 */
#include "plugin_dirs.h"

#include <shlobj.h>

namespace plugin_dirs {

std::wstring module_path(HINSTANCE module) {
  wchar_t buffer[MAX_PATH] = {};
  GetModuleFileNameW(module, buffer, MAX_PATH);
  // Forcing the last slot to zero keeps the result terminated even when a long path is cut at
  // MAX_PATH.
  buffer[MAX_PATH - 1] = L'\0';
  return buffer;
}

std::wstring directory_of(const std::wstring& path) {
  const auto slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? path : path.substr(0, slash);
}

std::wstring base_name_of(const std::wstring& path) {
  const auto slash = path.rfind(L'\\');
  std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const auto dot = file.rfind(L'.');
  return dot == std::wstring::npos ? file : file.substr(0, dot);
}

std::wstring cut_last_x64(const std::wstring& directory) {
  // For example, C:\v\plug_x64 gives C:\v\plug; the last match is cut even mid-path, so C:\a_x64\b
  // gives C:\a.
  const auto at = directory.rfind(L"_x64");
  return at == std::wstring::npos ? directory : directory.substr(0, at);
}

std::wstring data_dir_for(const std::wstring& path, const std::wstring& data_dir_name, bool cut_x64) {
  std::wstring dir = directory_of(path);
  if (cut_x64) dir = cut_last_x64(dir);
  return dir + L'\\' + data_dir_name + L'\\';
}

std::wstring app_data_dir_for(int csidl, const std::wstring& path) {
  wchar_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder);
  folder[MAX_PATH - 1] = L'\0';
  return std::wstring(folder) + L"\\Qwenta\\plugins\\" + base_name_of(path) + L'\\';
}

}  // namespace plugin_dirs
