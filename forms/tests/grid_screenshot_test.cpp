/*
 * Checks drawing pixel by pixel on a small category-style form. The form holds a draw grid with a
 * cell handler, a coloured bottom panel with a check box, and an image button. The test captures
 * the grid and panel windows and checks single sampled pixels and counts of pixels near a colour
 * inside cell rectangles. rgb and hex turn colours into 0xRRGGBB text, so a failure prints
 * readable values.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/image_list.h"
#include "forms/panel.h"
#include "forms/testing/window_capture.h"
#include "grid_fixture.h"

namespace {

// A COLORREF keeps red in its low byte, and this reorders it to 0xRRGGBB. For example, RGB(255,
// 200, 0) becomes 0xFFC800, the order the captured pixels are compared in.
std::uint32_t rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Six upper-case hex digits, padded with zeros.
std::string hex(std::uint32_t v)
{
    char b[16];
    snprintf(b, sizeof b, "%06X", static_cast<unsigned>(v));
    return b;
}

// Counts the pixels inside a rectangle of the picture that a test accepts.
template <class F>
int count(const forms::testing::picture& p, RECT r, F keep)
{
    // Walks rows top to bottom and columns left to right; right and bottom are exclusive, as with
    // RECT.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (keep(p.at(x, y))) ++n;
    return n;
}

// Text is drawn smoothed: look for pixels near a colour, not equal to it.
auto close_to(std::uint32_t colour)
{
    // Accepts a pixel when each of its three colour bytes is within 0x50 of the target's, so the
    // softened edges of text still count.
    return [colour](std::uint32_t p) {
        for (int shift : {0, 8, 16}) {
            int a = static_cast<int>((p >> shift) & 0xFF), b = static_cast<int>((colour >> shift) & 0xFF);
            if (a - b > 0x50 || b - a > 0x50) return false;
        }
        return true;
    };
}

}  // namespace

// Renders a small category form and looks at its pixels: the header, plain and
// current cells, the text and swatches a draw handler puts on the canvas, the
// bottom panel in its own colour and an image button.
TEST(grid_screenshot, renders_a_small_form_with_a_grid)
{
    forms::form_args a;
    a.caption = L"screenshot";
    a.client_width = 245;
    a.client_height = 160;
    a.left = 60;
    a.top = 60;
    forms::form f(a);
    forms::image_list images;
    // One image of 256 opaque green pixels, which the button's pixel check finds as 00C000.
    images.add_argb(std::vector<std::uint32_t>(256, 0xFF00C000));
    forms::draw_grid grid(f, {.bounds = {0, 0, 245, 136}, .alignment = forms::align::client, .col_count = 3,
                              .row_count = 4, .default_row_height = 18});
    forms::panel pnl(f, {.bounds = {0, 136, 245, 24}, .alignment = forms::align::bottom});
    forms::check_box cbx(pnl, {.bounds = {7, 6, 186, 14}, .caption = L"Auto"});
    forms::button btn(pnl, {.bounds = {222, 0, 23, 24}, .alignment = forms::align::right, .images = &images,
                            .image_index = 0});
    grid.set_col_width(0, 139);
    grid.set_col_width(1, 50);
    grid.set_col_width(2, 50);
    // Called once per cell. The test relies on the canvas font colour being reset between cells,
    // so the red set for column 1 must never show in column 0.
    grid.on_draw_cell = [&](int col, int row, const RECT& r) {
        forms::canvas& c = grid.canvas();
        if (col == 0) c.text_out(r.left + 4, r.top + 2, row == 0 ? L"Name" : L"MMMM");
        if (col == 1 && row > 0) {
            c.set_font_color(0x0000FF);  // red, as a COLORREF
            c.text_out(r.left + 4, r.top + 2, L"888");
        }
        if (col == 2 && row > 0) {
            RECT swatch{r.left + 2, r.top + 2, r.right - 4, r.bottom - 4};
            HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
            FillRect(c.handle(), &swatch, blue);
            DeleteObject(blue);
        }
    };
    pnl.set_color(RGB(255, 200, 0));
    // Makes column 0 of row 2 current, the cell the highlight check samples below.
    grid.set_current(0, 2);
    f.show();
    forms::testing::pump_messages(200);

    forms::testing::picture shot = forms::testing::capture_window(grid.handle());
    ASSERT_EQ(245, shot.width);
    ASSERT_EQ(136, shot.height);
    const int e = 2;  // the client edge
    // cell_rect is in client coordinates, while the capture includes the client edge, so each
    // rectangle is shifted by e on both axes.
    auto cell = [&](int col, int row) {
        RECT r = grid.cell_rect(col, row);
        OffsetRect(&r, e, e);
        return r;
    };
    std::uint32_t face = rgb(GetSysColor(COLOR_BTNFACE)), window = rgb(GetSysColor(COLOR_WINDOW)),
                  highlight = rgb(GetSysColor(COLOR_HIGHLIGHT)), text = rgb(GetSysColor(COLOR_WINDOWTEXT));

    RECT header = cell(1, 0);
    EXPECT_EQ(hex(face), hex(shot.at(header.left + 25, header.top + 9))) << "header cells are button face";
    RECT plain = cell(1, 1);
    EXPECT_EQ(hex(window), hex(shot.at(plain.right - 2, plain.bottom - 2))) << "other cells are window colour";
    RECT current = cell(0, 2);
    // Sampled 3 pixels in from the corner, away from the cell's own edge.
    EXPECT_EQ(hex(highlight), hex(shot.at(current.right - 3, current.bottom - 3))) << "the current cell is highlighted";
    EXPECT_GT(count(shot, cell(0, 1), close_to(text)), 10) << "the name text was written in the window text colour";
    // The handler's red appears as FF0000 in the picture's RRGGBB order.
    EXPECT_GT(count(shot, cell(1, 1), close_to(0xFF0000)), 10) << "the count text in the font colour the handler set";
    EXPECT_EQ(0, count(shot, cell(0, 1), close_to(0xFF0000))) << "the font colour is reset for every cell";
    RECT swatch = cell(2, 3);
    EXPECT_EQ("0000FF", hex(shot.at((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2)));
    EXPECT_EQ(hex(window), hex(shot.at(swatch.left, swatch.top))) << "the swatch leaves a margin";
    // Counts each row as 19 pixels, so four rows end at 76 and e + 86 lies in the empty area below
    // them.
    EXPECT_EQ(hex(window), hex(shot.at(e + 200, e + 4 * 19 + 10))) << "below the last row";

    forms::testing::picture panel_shot = forms::testing::capture_window(pnl.handle());
    ASSERT_EQ(24, panel_shot.height);
    EXPECT_EQ("FFC800", hex(panel_shot.at(200, 2))) << "the panel's own colour";
    // The button sits at x 222 and is 23 pixels wide, so 222 + 11 is its middle column.
    EXPECT_EQ("00C000", hex(panel_shot.at(222 + 11, 12))) << "the button's image";
}
