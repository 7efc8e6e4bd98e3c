#pragma once
#include <windows.h>

#include <string>

namespace forms {

// The drawing surface handed to a draw handler: a device context with the
// control's font selected and a font colour for text_out.
class canvas {
public:
    HDC handle() const noexcept { return dc_; }
    // The font colour as it was set; text_out paints it as color_to_rgb reads it
    // (plain 0x00BBGGRR, or 0xFF0000nn for system colour nn).
    COLORREF font_color() const noexcept { return font_color_; }
    void set_font_color(COLORREF color) noexcept { font_color_ = color; }
    // Writes text with its top-left corner at (x, y), not clipped.
    void text_out(int x, int y, const std::wstring& text) const noexcept;

    // Used by the control that paints: points the canvas at a context.
    void reset(HDC dc, COLORREF font_color) noexcept
    {
        dc_ = dc;
        font_color_ = font_color;
    }

private:
    HDC dc_ = nullptr;
    COLORREF font_color_ = 0;
};

}  // namespace forms
