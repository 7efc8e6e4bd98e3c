/*
 * Splits paths at their last '\' or ':' and creates folder chains: force_directories walks up
 * through extract_file_dir until it reaches a folder that exists, then creates each missing folder
 * on the way back down.
 */
#include "forms/file_paths.h"

#include <windows.h>

namespace forms {

namespace {
bool is_delimiter(wchar_t c) { return c == L'\\' || c == L':'; }

size_t last_delimiter(const std::wstring& path)
{
    size_t i = path.find_last_of(L"\\:");
    return i;
}

bool folder_exists(const std::wstring& path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

std::wstring extract_file_dir(const std::wstring& path)
{
    size_t i = last_delimiter(path);
    if (i == std::wstring::npos) return {};
    // Keep the separator of a root ("C:\") but not of a folder ("C:\a\").
    if (i > 0 && path[i] == L'\\' && !is_delimiter(path[i - 1])) return path.substr(0, i);
    return path.substr(0, i + 1);
}

std::wstring extract_file_name(const std::wstring& path)
{
    size_t i = last_delimiter(path);
    return i == std::wstring::npos ? path : path.substr(i + 1);
}

bool force_directories(const std::wstring& path)
{
    if (path.empty()) return false;
    std::wstring dir = path;
    while (dir.size() > 1 && dir.back() == L'\\' && !is_delimiter(dir[dir.size() - 2])) dir.pop_back();
    // Trailing separators were stripped above except a root's, so "C:\a\" is checked and created
    // as "C:\a".
    if (folder_exists(dir)) return true;
    std::wstring parent = extract_file_dir(dir);
    // A root such as "C:\" is its own parent, so a missing root ends the walk with false instead
    // of recursing forever.
    if (parent == dir) return false;
    if (!parent.empty() && !force_directories(parent)) return false;
    // A failed create still counts as success when the folder exists afterwards.
    return CreateDirectoryW(dir.c_str(), nullptr) || folder_exists(dir);
}

}  // namespace forms
