/*
 * Sizes and draws the category window's three-column grid from its groups list: row 0 is the
 * header and row n shows groups[n-1]. Column 0 takes whatever width the two fixed 50-pixel columns
 * leave. The colour column is painted through the flat GDI+ API as a hatched swatch, so a fully
 * transparent colour still shows a pattern.
 */
#include <string>

#include "colour_order.h"
#include "forms/gdiplus_api.h"
#include "gui_uda.h"

namespace {

// The swatch: the grey-on-white diagonal-cross hatch, the colour over it with
// its own alpha (none when alpha is 0), and a grey outline.
void draw_swatch(HDC dc, const RECT& cell, viewer::Color color) {
  using namespace Gdiplus;
  using namespace Gdiplus::DllExports;
  // A 50 x 18 cell gives a 44 x 12 swatch two pixels in from its top-left corner.
  const INT x = cell.left + 2, y = cell.top + 2;
  const INT width = cell.right - cell.left - 6, height = cell.bottom - cell.top - 6;
  GpGraphics* graphics = nullptr;
  GpPen* pen = nullptr;
  GpHatch* hatch = nullptr;
  GdipCreateFromHDC(dc, &graphics);
  GdipCreatePen1(0xFF7F7F7F, 1.0f, UnitWorld, &pen);
  GdipCreateHatchBrush(HatchStyleDiagonalCross, 0xFFC8C8C8, 0xFFFFFFFF, &hatch);
  GdipFillRectangleI(graphics, hatch, x, y, width, height);
  // The top byte is alpha; with alpha 0 only the hatch and outline are drawn.
  if ((color >> 24) != 0) {
    GpSolidFill* fill = nullptr;
    GdipCreateSolidFill(swap_red_blue(color), &fill);
    GdipFillRectangleI(graphics, fill, x, y, width, height);
    GdipDeleteBrush(fill);
  }
  GdipDrawRectangleI(graphics, pen, x, y, width, height);
  GdipDeleteBrush(hatch);
  GdipDeletePen(pen);
  GdipDeleteGraphics(graphics);
}

}  // namespace

void Tfrm_uda::update_grid_col_widths() {
  if (!grid) return;
  grid->set_col_width(2, 50);
  grid->set_col_width(1, 50);
  // The fixed widths are set first because this line reads them back: a client width of 245 leaves
  // 245 - 50 - 50 - 2 = 143.
  grid->set_col_width(0, grid->client_width() - grid->col_width(1) - grid->col_width(2) - 2);
}

void Tfrm_uda::FormResize() { update_grid_col_widths(); }

void Tfrm_uda::gridDrawCell(int col, int row, const RECT& rect) {
  forms::canvas& canvas = grid->canvas();
  const int x = rect.left + 4, y = rect.top + 2;
  if (row == 0) {
    if (col == 0) canvas.text_out(x, y, is_status ? txt_status : txt_batch);
    if (col == 1) canvas.text_out(x, y, txt_count);
    if (col == 2) canvas.text_out(x, y, txt_color);
    return;
  }
  // Rows past the list's end are skipped, so a row count larger than the list draws blanks.
  if (row < 1 || static_cast<std::size_t>(row) > groups.size()) return;
  const ObjectsGroup& g = *groups[static_cast<std::size_t>(row) - 1];
  switch (col) {
    case 0:
      canvas.text_out(x, y, g.name);
      break;
    case 1:
      // The rest group's ids do not stand for it (it covers the whole model), so it shows no
      // count.
      if (g.is_rest) break;
      canvas.set_font_color(0x808080);
      canvas.text_out(x, y, std::to_wstring(g.ids.size()));
      break;
    case 2:
      draw_swatch(canvas.handle(), rect, g.color);
      break;
    default:
      break;
  }
}
