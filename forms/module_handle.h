#pragma once
#include <windows.h>

namespace forms {

// The module this code is linked into (the plug-in DLL or a test program),
// found from an address inside it. Window classes register against it, so
// they work inside a DLL whose handle is not the process's.
HINSTANCE this_module() noexcept;

}  // namespace forms
