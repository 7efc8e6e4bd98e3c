/*
 * Converts Unix build paths to Wine drive paths, makes freshly emptied temporary folders, and
 * copies, reads and writes whole files as raw bytes. make_temp_dir builds on remove_tree and
 * create_dirs.
 */
#include "test_paths.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>

namespace test_support {

std::wstring windows_path(const std::string& unix_path) {
  std::wstring out;
  // A leading slash gets the Z: drive, so "/tmp/a" becomes "Z:\tmp\a"; each byte is widened on its
  // own, not decoded as UTF-8.
  if (!unix_path.empty() && unix_path[0] == '/') out = L"Z:";
  for (char c : unix_path) out += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
  return out;
}

std::wstring make_temp_dir(const std::wstring& tag) {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  static int counter = 0;
  // The process id and the call counter keep names apart across processes and calls.
  std::wstring dir = std::wstring(base) + L"yolm_" + tag + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                     std::to_wstring(++counter);
  // Clears anything left by an earlier run that had the same process id.
  remove_tree(dir);
  create_dirs(dir);
  return dir;
}

void create_dirs(const std::wstring& path) {
  // Starts at 3 to skip the drive root "C:\"; every prefix ending before a backslash, then the
  // whole path, is created.
  for (std::size_t i = 3; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == L'\\') CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
  }
}

void remove_tree(const std::wstring& path) {
  // pFrom must end with two nulls; c_str() supplies the second.
  std::wstring from = path + L'\0';
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationW(&op);
}

bool copy_file(const std::wstring& from, const std::wstring& to) { return CopyFileW(from.c_str(), to.c_str(), FALSE); }

void write_file(const std::wstring& path, const std::string& bytes) {
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::string read_file(const std::wstring& path) {
  std::string out;
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (!f) return out;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  std::fclose(f);
  return out;
}

std::string narrow(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  // n counts the terminator, so "ab" gives n = 3 and two bytes; a failed call gives 0 and an empty
  // string.
  std::string out(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace test_support
