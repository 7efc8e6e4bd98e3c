/*
 * Records what the plug-in draws while one window paints. It does this by redirecting the window
 * module's imports of TextOutW, GdipCreateSolidFill and GdipFillRectangleI to static hooks, and by
 * subclassing the window. The hooks reach the recorder through the file-wide `active` pointer,
 * which is why only one recorder can work at a time. window_proc sets painting_ around the
 * original WM_PAINT handling, and the hooks record only while it is set. create_solid_fill
 * remembers each brush's colour so that fill_rectangle can map a brush handle back to a colour.
 * restore, run by the destructor, puts everything back.
 */
#include "paint_recorder.h"

#include "tests/support/import_redirect.h"

namespace plugin_test {
namespace {

using text_out_function = BOOL(WINAPI*)(HDC, int, int, LPCWSTR, int);
using create_solid_fill_function = int(WINAPI*)(DWORD, void**);
using fill_rectangle_function = int(WINAPI*)(void*, void*, INT, INT, INT, INT);

// The recorder whose hooks are installed, or null; static hooks have no `this`, so every one of
// them reads this.
PaintRecorder* active = nullptr;

}  // namespace

PaintRecorder::PaintRecorder(HWND window) : window_(window) {
  // A second recorder installs nothing and leaves the first one's hooks in place.
  if (active) {
    fault_ = L"(another recorder is active)";
    return;
  }
  module_ = window ? reinterpret_cast<HMODULE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)) : nullptr;
  if (!module_) {
    fault_ = L"(no window of a module)";
    return;
  }
  // Set before any hook is installed, since each hook reads it on its first call.
  active = this;
  text_out_ = test_support::redirect_import(module_, "gdi32.dll", "TextOutW", reinterpret_cast<void*>(text_out));
  create_solid_fill_ = test_support::redirect_import(module_, "gdiplus.dll", "GdipCreateSolidFill",
                                                     reinterpret_cast<void*>(create_solid_fill));
  fill_rectangle_ = test_support::redirect_import(module_, "gdiplus.dll", "GdipFillRectangleI",
                                                  reinterpret_cast<void*>(fill_rectangle));
  window_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintRecorder::window_proc)));
  // Each redirect answers the previous import or null. The fault names the first one missing, and
  // any redirect that did succeed stays in place until restore.
  if (!text_out_) fault_ = L"(the window's module imports no TextOutW)";
  else if (!create_solid_fill_ || !fill_rectangle_) fault_ = L"(the window's module imports no GDI+ solid fill)";
  else if (!window_proc_) fault_ = L"(the window cannot be subclassed)";
}

PaintRecorder::~PaintRecorder() { restore(); }

void PaintRecorder::restore() {
  // Only the active recorder undoes anything; one that stopped at the first check returns here.
  if (active != this) return;
  // The old procedure is put back only if the window still exists and this hook is still its
  // procedure, so a later subclass is not cut out.
  if (window_proc_ && IsWindow(window_) &&
      GetWindowLongPtrW(window_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&PaintRecorder::window_proc))
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(window_proc_));
  if (text_out_) test_support::redirect_import(module_, "gdi32.dll", "TextOutW", text_out_);
  if (create_solid_fill_) test_support::redirect_import(module_, "gdiplus.dll", "GdipCreateSolidFill", create_solid_fill_);
  if (fill_rectangle_) test_support::redirect_import(module_, "gdiplus.dll", "GdipFillRectangleI", fill_rectangle_);
  active = nullptr;
}

void PaintRecorder::forget() {
  texts_.clear();
  fills_.clear();
  paints_ = 0;
}

LRESULT CALLBACK PaintRecorder::window_proc(HWND h, UINT message, WPARAM wparam, LPARAM lparam) {
  PaintRecorder* self = active;
  if (!self || h != self->window_ || !self->window_proc_) return DefWindowProcW(h, message, wparam, lparam);
  if (message != WM_PAINT) return CallWindowProcW(self->window_proc_, h, message, wparam, lparam);
  ++self->paints_;
  // A WM_PAINT handled while another is in progress neither ends painting nor drops the brushes;
  // only the outermost one does.
  const bool outer = !self->painting_;
  self->painting_ = true;
  const LRESULT result = CallWindowProcW(self->window_proc_, h, message, wparam, lparam);
  if (outer) {
    self->painting_ = false;
    // Brush handles from one paint are forgotten, so a handle value reused later is not matched to
    // an old colour.
    self->brushes_.clear();
  }
  return result;
}

BOOL WINAPI PaintRecorder::text_out(HDC dc, int x, int y, LPCWSTR text, int length) {
  PaintRecorder* self = active;
  if (self->painting_ && text && length >= 0)
    self->texts_.push_back({x, y, std::wstring(text, static_cast<std::size_t>(length))});
  return reinterpret_cast<text_out_function>(self->text_out_)(dc, x, y, text, length);
}

int WINAPI PaintRecorder::create_solid_fill(DWORD argb, void** brush) {
  PaintRecorder* self = active;
  const int status = reinterpret_cast<create_solid_fill_function>(self->create_solid_fill_)(argb, brush);
  // A status of 0 is GDI+'s Ok; brushes from failed calls or from outside a paint are not
  // remembered.
  if (self->painting_ && status == 0 && brush && *brush) self->brushes_.push_back({*brush, argb});
  return status;
}

int WINAPI PaintRecorder::fill_rectangle(void* graphics, void* brush, INT x, INT y, INT width, INT height) {
  PaintRecorder* self = active;
  // Searching from the newest brush means that if a handle value repeats within one paint, its
  // latest colour wins. A fill whose brush is not found is passed on but not recorded.
  if (self->painting_)
    for (auto b = self->brushes_.rbegin(); b != self->brushes_.rend(); ++b)
      if (b->first == brush) {
        self->fills_.push_back({b->second, x, y, width, height});
        break;
      }
  return reinterpret_cast<fill_rectangle_function>(self->fill_rectangle_)(graphics, brush, x, y, width, height);
}

}  // namespace plugin_test
