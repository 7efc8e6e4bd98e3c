/*
 * System colours go through GetSysColor; otherwise only the low 24 bits are kept.
 */
#include "forms/color_value.h"

namespace forms {

COLORREF color_to_rgb(COLORREF color) noexcept
{
    if ((color & 0xFF000000u) == 0xFF000000u) return GetSysColor(static_cast<int>(color & 0xFFu));
    return color & 0x00FFFFFFu;
}

}  // namespace forms
