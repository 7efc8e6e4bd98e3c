#include "replace_beside.h"

#include <windows.h>

#include "forms/file_paths.h"
#include "forms/string_list.h"

namespace {

// A new empty file beside the target, or empty when none can be made there.
std::wstring make_temp_beside(const std::wstring& path) {
  std::wstring dir = forms::extract_file_dir(path);
  if (dir.empty()) dir = L".";
  // GetTempFileNameW takes folders of up to MAX_PATH - 14 characters.
  if (dir.size() >= MAX_PATH - 14) return {};
  wchar_t name[MAX_PATH + 1] = {};
  if (GetTempFileNameW(dir.c_str(), L"yol", 0, name) == 0) return {};
  return name;
}

}  // namespace

void write_beside_then_replace(const std::wstring& path, const std::function<void(const std::wstring&)>& write) {
  // A read-only file or a folder is never replaced (Windows refuses the move
  // over a read-only file; Wine would carry it out).
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    throw forms::file_error("file is read-only");
  }
  const std::wstring temp = make_temp_beside(path);
  if (temp.empty()) {
    write(path);
    return;
  }
  try {
    write(temp);
  } catch (...) {
    DeleteFileW(temp.c_str());
    throw;
  }
  if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    throw forms::file_error("cannot replace file");
  }
}
