#pragma once
#include <windows.h>

namespace forms {

// Colour values as the VCL's colour type takes them. 0x00BBGGRR is a plain
// colour (red in the low byte). A high byte of 0xFF marks a system colour
// whose index (COLOR_BTNFACE, COLOR_WINDOW, ...) is the low byte, e.g.
// 0xFF00000F for the button face; it is painted as GetSysColor(index) gives
// it at the time the colour is set. Any other high byte is ignored: the low
// 24 bits are the colour. Every colour the form layer takes goes through here.
COLORREF color_to_rgb(COLORREF color) noexcept;

}  // namespace forms
