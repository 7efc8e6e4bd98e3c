#pragma once
// Points a loaded module's imports of a function at another function, so a
// test sees (or changes) what that module alone asks of a system DLL: the
// module's import address table is rewritten, nothing else in the process.

#include <windows.h>

#include <cstring>

namespace test_support {

// Points every import of `function` by name in `module` (from the DLL named
// `dll`, compared without regard to case, or from any DLL when `dll` is null)
// at `replacement`. Answers what the last such slot held before, or null when
// the module imports no such function.
inline void* redirect_import(HMODULE module, const char* dll, const char* function, void* replacement) {
  auto* const base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  void* original = nullptr;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
    if (d->OriginalFirstThunk == 0) continue;
    if (dll && lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* by_name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), function) != 0) continue;
      DWORD old = 0;
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
      std::memcpy(&original, &slots->u1.Function, sizeof original);
      std::memcpy(&slots->u1.Function, &replacement, sizeof replacement);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
    }
  }
  return original;
}

}  // namespace test_support
