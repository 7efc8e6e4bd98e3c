// The category window's grid, drawn for real and captured: the header, the
// names, the grey counts (none for the rest group), the colour swatch for a
// colour without alpha, with some and opaque, and the column layout at the
// window's minimum width. The plug-in's code is linked into this program,
// which is its host; the window is built through the plug-in object's ribbon
// operation, as a click does it.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "forms/testing/window_capture.h"
#include "support/in_process_plugin.h"

namespace {

using plugin_test::category;
using plugin_test::InProcessPlugin;
void pump(DWORD ms = 30) { plugin_test::pump_for(ms); }

// A cell of the grid in the picture of the grid's window.
struct GridPicture {
  forms::testing::picture picture;
  POINT origin{};  // the grid's client origin in the picture
  RECT cell(const Tfrm_uda& w, int col, int row) const {
    RECT r = w.grid->cell_rect(col, row);
    OffsetRect(&r, origin.x, origin.y);
    return r;
  }
};

GridPicture capture_grid(const Tfrm_uda& w) {
  RedrawWindow(w.grid->handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  pump(30);
  GridPicture g;
  g.picture = forms::testing::capture_window(w.grid->handle());
  RECT outer{};
  GetWindowRect(w.grid->handle(), &outer);
  POINT p{0, 0};
  ClientToScreen(w.grid->handle(), &p);
  g.origin = {p.x - outer.left, p.y - outer.top};
  return g;
}

std::set<std::uint32_t> colours_in(const forms::testing::picture& p, int left, int top, int right, int bottom) {
  std::set<std::uint32_t> out;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) out.insert(p.at(x, y));
  return out;
}

std::string hex(std::uint32_t v) {
  char b[16];
  snprintf(b, sizeof b, "%06X", static_cast<unsigned>(v));
  return b;
}

TEST_F(InProcessPlugin, the_swatch_shows_the_hatch_the_colour_with_its_alpha_and_the_outline) {
  // Colours as the categories keep them: 0xAABBGGRR.
  Tfrm_uda& w = batch_window({category(L"Batch 1", 0x00FFFFFF, 0), category(L"Batch 2", 0xFF0000FF, 1),
                              category(L"Batch 3", 0x80FF0000, 2), category(L"Unbatched", 0xFF00FF00, 0, true)});
  const GridPicture g = capture_grid(w);
  const struct {
    int row;
    const char* what;
  } rows[] = {{1, "alpha 0"}, {2, "opaque red"}, {3, "half blue"}, {4, "opaque green rest group"}};
  for (const auto& r : rows) {
    const RECT cell = g.cell(w, 2, r.row);
    // The swatch: the cell less 2 at the left and top and 4 at the right and
    // bottom; its outline is one grey pixel wide on all four sides.
    const int x0 = cell.left + 2, y0 = cell.top + 2, x1 = cell.right - 4, y1 = cell.bottom - 4;
    for (int x = x0; x <= x1; ++x) {
      EXPECT_EQ(0x7F7F7Fu, g.picture.at(x, y0)) << r.what << " top edge x " << x;
      EXPECT_EQ(0x7F7F7Fu, g.picture.at(x, y1)) << r.what << " bottom edge x " << x;
    }
    for (int y = y0; y <= y1; ++y) {
      EXPECT_EQ(0x7F7F7Fu, g.picture.at(x0, y)) << r.what << " left edge y " << y;
      EXPECT_EQ(0x7F7F7Fu, g.picture.at(x1, y)) << r.what << " right edge y " << y;
    }
    EXPECT_NE(0x7F7F7Fu, g.picture.at(x1 + 1, (y0 + y1) / 2)) << r.what << ": nothing beyond the outline";
    const std::set<std::uint32_t> inside = colours_in(g.picture, x0 + 1, y0 + 1, x1, y1);
    std::string listing;
    for (auto c : inside) listing += hex(c) + " ";
    switch (r.row) {
      case 1: {
        // The bare hatch: grey lines on white. (Windows draws the lines in
        // C8C8C8 exactly; Wine smooths them, giving CCCCCC and F1F1F1.)
        EXPECT_TRUE(inside.count(0xFFFFFF)) << listing;
        bool line = false;
        for (auto c : inside) {
          const int red = (c >> 16) & 0xFF, green = (c >> 8) & 0xFF, blue = c & 0xFF;
          EXPECT_TRUE(red == green && green == blue && red >= 0xC8) << hex(c);
          line |= red <= 0xD0;
        }
        EXPECT_TRUE(line) << "no hatch line: " << listing;
        break;
      }
      case 2:
        EXPECT_EQ((std::set<std::uint32_t>{0xFF0000}), inside) << listing;
        break;
      case 4:
        EXPECT_EQ((std::set<std::uint32_t>{0x00FF00}), inside) << listing;
        break;
      case 3: {
        // Blue at alpha 0x80 over a grey g gives red = green = g * 127 / 255
        // and blue = 128 + g * 127 / 255: blue stays 128 above red wherever
        // the hatch is lighter or darker, and the hatch shows through.
        for (auto c : inside) {
          const int red = (c >> 16) & 0xFF, green = (c >> 8) & 0xFF, blue = c & 0xFF;
          EXPECT_EQ(red, green) << hex(c);
          EXPECT_NEAR(128, blue - red, 2) << hex(c);
          EXPECT_LE(red, 0x80) << hex(c);
        }
        EXPECT_GE(inside.size(), 2u) << "the hatch shows through: " << listing;
        break;
      }
    }
  }
}

// The darkest pixel of a cell's text area, or 0xFFFFFF when the cell holds no text.
std::uint32_t darkest(const GridPicture& g, RECT cell) {
  std::uint32_t best = 0xFFFFFF;
  int best_sum = 3 * 0xFF;
  for (int y = cell.top; y < cell.bottom; ++y)
    for (int x = cell.left; x < cell.right; ++x) {
      const std::uint32_t c = g.picture.at(x, y);
      const int sum = static_cast<int>(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF));
      if (sum < best_sum) {
        best_sum = sum;
        best = c;
      }
    }
  return best;
}

TEST_F(InProcessPlugin, names_in_the_font_colour_counts_in_grey_and_no_count_for_the_rest_group) {
  Tfrm_uda& w = batch_window({category(L"Batch 1", 0, 0), category(L"Batch 2", 0, 12),
                              category(L"Unbatched", 0, 5, true)});
  w.grid->set_current(2, 1);  // the highlighted cell out of the way of the texts looked at
  const GridPicture g = capture_grid(w);
  const std::uint32_t window_colour = GetSysColor(COLOR_WINDOW);
  const std::uint32_t background =
      ((window_colour & 0xFF) << 16) | (window_colour & 0xFF00) | ((window_colour >> 16) & 0xFF);
  // Rows 1 to 3: Batch 1 (no objects: count 0), Batch 2 (12), the rest group (none shown).
  for (int row : {1, 2}) {
    EXPECT_EQ(0x808080u, darkest(g, g.cell(w, 1, row))) << "count of row " << row << " is grey";
    EXPECT_EQ(0x000000u, darkest(g, g.cell(w, 0, row))) << "name of row " << row << " in the window text colour";
  }
  EXPECT_EQ(background, darkest(g, g.cell(w, 1, 3))) << "the rest group's count cell stays empty";
  EXPECT_EQ(0x000000u, darkest(g, g.cell(w, 0, 3))) << "the rest group's name is drawn";
  // The header row: three texts.
  for (int col = 0; col < 3; ++col) EXPECT_NE(background, darkest(g, g.cell(w, col, 0))) << "header col " << col;
  // A row below the last category draws nothing of its own.
  w.grid->set_row_count(5);
  const GridPicture more = capture_grid(w);
  for (int col = 0; col < 3; ++col)
    EXPECT_EQ(background, darkest(more, more.cell(w, col, 4))) << "row past the list, col " << col;
}

TEST_F(InProcessPlugin, at_the_minimum_width_the_count_and_colour_columns_keep_50_pixels) {
  Tfrm_uda& w = batch_window({category(L"Batch 1", 0xFF0000FF, 1), category(L"Unbatched", 0, 0, true)});
  w.set_size(100, 100);  // below the minimum: held at 220 x 200
  pump(30);
  EXPECT_EQ(220, w.width());
  EXPECT_EQ(200, w.height());
  RECT client{};
  GetClientRect(w.grid->handle(), &client);
  const int width = client.right;
  EXPECT_EQ(50, w.grid->col_width(2));
  EXPECT_EQ(50, w.grid->col_width(1));
  EXPECT_EQ(width - 102, w.grid->col_width(0));
  // In the picture: column 0, a line, column 1, a line, column 2 of 50 pixels
  // whose swatch outline runs from 2 to 46 pixels into it.
  const GridPicture g = capture_grid(w);
  const int y = g.origin.y + (18 + 1) + 9;  // the middle of the first category row
  const int swatch_left = g.origin.x + (width - 102) + 1 + 50 + 1 + 2;
  EXPECT_EQ(0x7F7F7Fu, g.picture.at(swatch_left, y));
  EXPECT_EQ(0x7F7F7Fu, g.picture.at(swatch_left + 44, y));
  EXPECT_NE(0x7F7F7Fu, g.picture.at(swatch_left - 1, y));
  EXPECT_NE(0x7F7F7Fu, g.picture.at(swatch_left + 45, y));

  // Wider again: column 0 takes what the others leave.
  w.set_size(400, 300);
  pump(30);
  GetClientRect(w.grid->handle(), &client);
  EXPECT_EQ(client.right - 102, w.grid->col_width(0));
  EXPECT_EQ(50, w.grid->col_width(1));
  EXPECT_EQ(50, w.grid->col_width(2));
}

}  // namespace
