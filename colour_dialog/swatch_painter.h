#pragma once
#include <windows.h>

#include <cstdint>

namespace colour_dialog {

// Paints a colour (0xAARRGGBB) over a grey-on-white diagonal-cross hatch, so
// that its alpha shows, with a grey outline. GDI+ must be started.
void paint_swatch(HDC dc, const RECT& r, std::uint32_t argb) noexcept;

}  // namespace colour_dialog
