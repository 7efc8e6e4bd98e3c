/*
 * Detects Wine by the wine_get_version export of ntdll, then sets Managed and Decorated to N under
 * the program's own AppDefaults X11 Driver key, and answers whether anything was written.
 * run_again starts a copy of this process that inherits the standard handles, waits for it and
 * returns its exit code.
 */
#include "forms/testing/wine_settings.h"

#include <windows.h>

#include <string>

namespace forms::testing {

bool let_wine_manage_windows() noexcept
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll || !GetProcAddress(ntdll, "wine_get_version")) return false;
    wchar_t path[MAX_PATH] = {};
    if (!GetModuleFileNameW(nullptr, path, MAX_PATH)) return false;
    std::wstring exe = path;
    // Keeps the file name after the last backslash or slash; with neither, npos + 1 wraps to 0 and
    // the whole path is kept.
    exe = exe.substr(exe.find_last_of(L"\\/") + 1);
    std::wstring key = L"Software\\Wine\\AppDefaults\\" + exe + L"\\X11 Driver";
    HKEY h = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &h,
                        nullptr) != ERROR_SUCCESS)
        return false;
    bool changed = false;
    for (const wchar_t* name : {L"Managed", L"Decorated"}) {
        wchar_t value[8] = {};
        DWORD size = sizeof value, type = 0;
        // A value that already starts with N counts as set and is left alone, so the restarted
        // program reports no change and does not restart again.
        bool set = RegQueryValueExW(h, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
                   type == REG_SZ && value[0] == L'N';
        if (set) continue;
        // The size covers the character and its terminating NUL.
        if (RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(L"N"), 2 * sizeof(wchar_t)) ==
            ERROR_SUCCESS)
            changed = true;
    }
    RegCloseKey(h);
    return changed;
}

int run_again() noexcept
{
    std::wstring command = GetCommandLineW();
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    // Handles are inherited, so the child writes to the same standard streams; an exit code that
    // cannot be read stays 1.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return 1;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

}  // namespace forms::testing
