#pragma once
// A top-down 32-bit DIB section: one 0xAARRGGBB value a pixel, rows from the
// top, the pixels reachable through `bits`.

#include <windows.h>

namespace forms {

// Null when the size is not positive or the section cannot be made.
HBITMAP create_argb_bitmap(int width, int height, void*& bits, HDC dc = nullptr) noexcept;

}  // namespace forms
