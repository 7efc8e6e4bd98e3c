/*
 * Records the texts of one forced repaint. painted_texts redirects the window module's TextOutW
 * import to recording_text_out, repaints synchronously, then restores the import. recording and
 * passed_on are file-wide because the hook is a plain function. recording is null outside the
 * repaint, so the hook then only passes calls on.
 */
#include "painted_text.h"

#include "tests/support/import_redirect.h"

namespace plugin_test {
namespace {

using text_out_function = BOOL(WINAPI*)(HDC, int, int, LPCWSTR, int);

std::vector<PaintedText>* recording = nullptr;
text_out_function passed_on = nullptr;

BOOL WINAPI recording_text_out(HDC dc, int x, int y, LPCWSTR text, int length) {
  if (recording && text && length >= 0) recording->push_back({x, y, std::wstring(text, static_cast<std::size_t>(length))});
  return passed_on(dc, x, y, text, length);
}

}  // namespace

std::vector<PaintedText> painted_texts(HWND window) {
  const auto module = reinterpret_cast<HMODULE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  void* const original =
      module ? test_support::redirect_import(module, "gdi32.dll", "TextOutW", reinterpret_cast<void*>(recording_text_out))
             : nullptr;
  if (!original) return {{-1, -1, L"(the window's module imports no TextOutW)"}};
  std::vector<PaintedText> texts;
  passed_on = reinterpret_cast<text_out_function>(original);
  recording = &texts;
  // RDW_UPDATENOW has WM_PAINT handled before RedrawWindow returns, so `texts` is complete when
  // recording is cleared.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  recording = nullptr;
  test_support::redirect_import(module, "gdi32.dll", "TextOutW", original);
  return texts;
}

}  // namespace plugin_test
