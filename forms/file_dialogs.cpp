/*
 * Runs the common open or save dialog from a file_dialog's fields and, only when the user
 * confirms, writes the chosen path and filter back; filter_for_dialog turns the bar-separated
 * filter into the null-separated list the dialog reads.
 */
#include "forms/file_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace forms {

std::wstring filter_for_dialog(const std::wstring& filter)
{
    std::wstring out = filter;
    for (wchar_t& c : out)
        if (c == L'|') c = L'\0';
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

bool file_dialog::execute(HWND parent)
{
    // The buffer holds 32768 characters, and the preset name is cut short so a terminating null
    // always fits.
    std::vector<wchar_t> name(32768, L'\0');
    file_name.copy(name.data(), std::min(file_name.size(), name.size() - 1));
    std::wstring filters = filter.empty() ? std::wstring() : filter_for_dialog(filter);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = parent;
    ofn.lpstrFilter = filters.empty() ? nullptr : filters.c_str();
    // A filter_index below 1 is passed as 1, the first filter.
    ofn.nFilterIndex = static_cast<DWORD>(filter_index < 1 ? 1 : filter_index);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrInitialDir = initial_dir.empty() ? nullptr : initial_dir.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;

    BOOL ok = save_ ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!ok) return false;
    file_name = name.data();
    // The user may pick another filter in the dialog; its one-based index is kept for the next
    // call.
    filter_index = static_cast<int>(ofn.nFilterIndex);
    return true;
}

}  // namespace forms
