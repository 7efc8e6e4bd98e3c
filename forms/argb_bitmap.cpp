/*
 * Creates a 32-bit DIB section of the given size, with a negative height so rows run top-down, and
 * hands back its pixel memory through bits.
 */
#include "forms/argb_bitmap.h"

namespace forms {

HBITMAP create_argb_bitmap(int width, int height, void*& bits, HDC dc) noexcept
{
    bits = nullptr;
    if (width <= 0 || height <= 0) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace forms
