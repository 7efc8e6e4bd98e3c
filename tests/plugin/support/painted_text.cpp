#include "painted_text.h"

#include <cstring>

namespace plugin_test {
namespace {

using text_out_function = BOOL(WINAPI*)(HDC, int, int, LPCWSTR, int);

std::vector<PaintedText>* recording = nullptr;
text_out_function passed_on = nullptr;

BOOL WINAPI recording_text_out(HDC dc, int x, int y, LPCWSTR text, int length) {
  if (recording && text && length >= 0) recording->push_back({x, y, std::wstring(text, static_cast<std::size_t>(length))});
  return passed_on(dc, x, y, text, length);
}

// The slot of the module's import address table that holds the function
// imported by name from the DLL; null when the module imports no such thing.
void* import_slot(HMODULE module, const char* dll, const char* function) {
  auto* const base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0 || d->OriginalFirstThunk == 0) continue;
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* by_name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), function) == 0) return &slots->u1.Function;
    }
  }
  return nullptr;
}

text_out_function read_slot(void* slot) {
  text_out_function f = nullptr;
  std::memcpy(&f, slot, sizeof f);
  return f;
}

void write_slot(void* slot, text_out_function f) {
  DWORD old = 0;
  VirtualProtect(slot, sizeof f, PAGE_READWRITE, &old);
  std::memcpy(slot, &f, sizeof f);
  VirtualProtect(slot, sizeof f, old, &old);
}

}  // namespace

std::vector<PaintedText> painted_texts(HWND window) {
  const auto module = reinterpret_cast<HMODULE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  void* const slot = module ? import_slot(module, "gdi32.dll", "TextOutW") : nullptr;
  if (!slot) return {{-1, -1, L"(the window's module imports no TextOutW)"}};
  std::vector<PaintedText> texts;
  passed_on = read_slot(slot);
  write_slot(slot, recording_text_out);
  recording = &texts;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  recording = nullptr;
  write_slot(slot, passed_on);
  return texts;
}

}  // namespace plugin_test
