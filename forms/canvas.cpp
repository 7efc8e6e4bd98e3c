/*
 * Writes text on a transparent background in the canvas font colour, with system colours resolved,
 * and restores the context's text alignment afterwards.
 */
#include "forms/canvas.h"

#include "forms/color_value.h"

namespace forms {

void canvas::text_out(int x, int y, const std::wstring& text) const noexcept
{
    if (!dc_) return;
    SetTextColor(dc_, color_to_rgb(font_color_));
    SetBkMode(dc_, TRANSPARENT);
    UINT old_align = SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    TextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
    SetTextAlign(dc_, old_align);
}

}  // namespace forms
