#pragma once
// What a window of the plug-in paints, taken where it leaves the plug-in:
// the plug-in DLL's own imports of gdi32's TextOutW (the one call its canvas
// writes text with) and of GDI+'s solid brush and rectangle fill (the
// colour of a swatch) are pointed at recorders that pass every call on, and
// the window is subclassed so that only what is drawn while it handles
// WM_PAINT is kept. The test program's own drawing, the system's, and the
// plug-in's drawing of its other windows are not seen.

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {

// One TextOutW call: the text and where it starts, in the coordinates of the
// device context it was drawn on (for the grid, its client area).
struct PaintedText {
  int x = 0;
  int y = 0;
  std::wstring text;
};

// One rectangle filled with a solid GDI+ brush: the brush's colour as GDI+
// takes it (0xAARRGGBB) and the rectangle.
struct PaintedFill {
  std::uint32_t argb = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

// Records, from its construction to its destruction, what the plug-in draws
// while the window (a window of the plug-in, whose module is the window's
// instance handle) paints; nothing is invalidated or painted by the
// recorder itself. One recorder at a time.
class PaintRecorder {
 public:
  explicit PaintRecorder(HWND window);
  ~PaintRecorder();
  PaintRecorder(const PaintRecorder&) = delete;
  PaintRecorder& operator=(const PaintRecorder&) = delete;

  // Empty while recording works; otherwise what keeps it from working.
  const std::wstring& fault() const { return fault_; }
  // What was drawn, in order, and the number of WM_PAINT messages the
  // window handled since the start or the last `forget`.
  const std::vector<PaintedText>& texts() const { return texts_; }
  const std::vector<PaintedFill>& fills() const { return fills_; }
  int paints() const { return paints_; }
  // Drops what was recorded so far; recording goes on.
  void forget();

 private:
  static LRESULT CALLBACK window_proc(HWND, UINT, WPARAM, LPARAM);
  static BOOL WINAPI text_out(HDC, int, int, LPCWSTR, int);
  static int WINAPI create_solid_fill(DWORD, void**);
  static int WINAPI fill_rectangle(void*, void*, INT, INT, INT, INT);
  void restore();

  HWND window_;
  HMODULE module_ = nullptr;
  WNDPROC window_proc_ = nullptr;
  void* text_out_ = nullptr;
  void* create_solid_fill_ = nullptr;
  void* fill_rectangle_ = nullptr;
  std::wstring fault_;
  bool painting_ = false;
  int paints_ = 0;
  std::vector<PaintedText> texts_;
  std::vector<PaintedFill> fills_;
  std::vector<std::pair<void*, std::uint32_t>> brushes_;  // solid brushes made while painting
};

}  // namespace plugin_test
