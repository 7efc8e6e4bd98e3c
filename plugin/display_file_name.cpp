#include <windows.h>
#include <shlobj.h>

#include "plugin.h"

std::wstring Plugin::get_display_file_name(const std::wstring& file_name) {
  // Asked at every call: the user may change the setting while the host runs.
  SHELLFLAGSTATE settings;
  ZeroMemory(&settings, sizeof settings);
  SHGetSettings(&settings, SSF_SHOWEXTENSIONS);
  if (settings.fShowExtensions) return file_name;

  // Explorer hides every extension: the name loses each dotted part in turn.
  std::wstring name = file_name;
  for (;;) {
    const std::size_t separator = name.find_last_of(L"\\/:");
    const std::size_t start = separator == std::wstring::npos ? 0 : separator + 1;
    const std::size_t dot = name.rfind(L'.');
    if (name.empty() || dot == std::wstring::npos || dot < start) return name;
    name = name.substr(start, dot - start);
  }
}
