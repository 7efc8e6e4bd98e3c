/*
 * Draws one swatch through the GDI+ flat API: a hatch, then the colour if its alpha is non-zero,
 * then an outline, all over the same rectangle. A failed graphics or brush creation skips that
 * layer, or the whole swatch.
 */
#include "colour_dialog/swatch_painter.h"

#include "forms/gdiplus_api.h"

namespace colour_dialog {

void paint_swatch(HDC dc, const RECT& r, std::uint32_t argb) noexcept
{
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    // One pixel less than the rectangle, because a GDI+ outline of width w covers w+1 pixels; this
    // keeps the right and bottom edges inside r.
    int width = r.right - r.left - 1, height = r.bottom - r.top - 1;
    if (width <= 0 || height <= 0) return;
    GpGraphics* g = nullptr;
    if (GdipCreateFromHDC(dc, &g) != Ok) return;
    GpHatch* hatch = nullptr;
    if (GdipCreateHatchBrush(HatchStyleDiagonalCross, 0xFFC8C8C8, 0xFFFFFFFF, &hatch) == Ok) {
        GdipFillRectangleI(g, hatch, r.left, r.top, width, height);
        GdipDeleteBrush(hatch);
    }
    // A fully transparent colour leaves only the hatch visible.
    if (argb >> 24) {
        GpSolidFill* fill = nullptr;
        if (GdipCreateSolidFill(argb, &fill) == Ok) {
            GdipFillRectangleI(g, fill, r.left, r.top, width, height);
            GdipDeleteBrush(fill);
        }
    }
    GpPen* pen = nullptr;
    if (GdipCreatePen1(0xFF7F7F7F, 1.0f, UnitWorld, &pen) == Ok) {
        GdipDrawRectangleI(g, pen, r.left, r.top, width, height);
        GdipDeletePen(pen);
    }
    GdipDeleteGraphics(g);
}

}  // namespace colour_dialog
