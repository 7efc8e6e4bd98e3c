#pragma once
// The texts a window of the plug-in paints, taken where they leave the
// plug-in: while the window repaints, the plug-in DLL's own import of
// gdi32's TextOutW (the one call its canvas writes text with) is pointed at
// a recorder that passes every call on. Only that DLL's calls are seen; the
// test program's own drawing and the system's are not.

#include <windows.h>

#include <string>
#include <vector>

namespace plugin_test {

// One TextOutW call: the text and where it starts, in the coordinates of the
// device context it was drawn on (for the grid, its client area).
struct PaintedText {
  int x = 0;
  int y = 0;
  std::wstring text;
};

// Invalidates the window (a visible window of the plug-in, whose module is
// the window's instance handle) and lets it repaint at once, recording every
// text the plug-in draws meanwhile. Answers one entry at (-1, -1) naming the
// fault when the module imports no TextOutW.
std::vector<PaintedText> painted_texts(HWND window);

}  // namespace plugin_test
