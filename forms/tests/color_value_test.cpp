// Colour values as the VCL takes them: 0x00BBGGRR is a plain colour, 0xFF0000nn
// the system colour nn. Panels and forms are painted, and text is drawn, in
// the colour the platform gives such a value.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "forms/draw_grid.h"
#include "forms/form.h"
#include "forms/panel.h"
#include "forms/testing/modal_driver.h"
#include "forms/testing/window_capture.h"

using forms::testing::pump_messages;

namespace {

// 0x00BBGGRR as the picture holds it: 0x00RRGGBB.
std::uint32_t picture_rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Formats a colour as at least six upper-case hex digits, so a failed EXPECT_EQ prints two
// readable colours. For example 0xFF0000 gives "FF0000", and a value above 24 bits prints more
// digits and so cannot match a six-digit want.
std::string hex(std::uint32_t v)
{
    char b[16];
    std::snprintf(b, sizeof b, "%06X", static_cast<unsigned>(v));
    return b;
}

// The 200 by 120 client area matches the bounds given to the panels and the grid below, so an
// align::client child fills the form exactly.
forms::form_args colour_form()
{
    forms::form_args a;
    a.caption = L"colours";
    a.client_width = 200;
    a.client_height = 120;
    a.left = 40;
    a.top = 40;
    return a;
}

// Every pixel of a window's client area, which must all be one colour.
std::uint32_t only_colour(HWND h, int& differing)
{
    forms::testing::picture p = forms::testing::capture_window(h);
    differing = 0;
    // An empty capture sets differing to -1, so the caller's EXPECT_EQ(0, differing) fails instead
    // of passing on a picture with no pixels.
    if (p.width == 0 || p.height == 0) {
        differing = -1;
        return 0;
    }
    // The centre pixel is the reference and every other pixel is compared with it. A border or a
    // stripe in another colour therefore raises the count.
    std::uint32_t first = p.at(p.width / 2, p.height / 2);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != first) ++differing;
    return first;
}

}  // namespace

TEST(color_value, panels_are_painted_as_the_platform_reads_the_value)
{
    // System colours as the platform gives them; none of them is what the
    // value's low 24 bits alone would give, so a plain reading shows.
    const COLORREF btn_face = GetSysColor(COLOR_BTNFACE), window = GetSysColor(COLOR_WINDOW),
                   highlight = GetSysColor(COLOR_HIGHLIGHT);
    // If a system colour happened to equal the value's low 24 bits, a control that ignored the
    // high byte would still pass. For example, 0xFF00000F read plainly gives 0x00000F, so the test
    // stops here rather than prove nothing.
    ASSERT_NE(0x00000Fu, btn_face);
    ASSERT_NE(0x000005u, window);
    ASSERT_NE(0x00000Du, highlight);
    struct row {
        COLORREF value;
        std::uint32_t want;  // 0x00RRGGBB
        const char* what;
    };
    // Each value is in 0x00BBGGRR and each want is in 0x00RRGGBB. 0x000000FF has red in its low
    // byte and so wants FF0000. 0x02008000 has a high byte other than 0xFF, so only its low 24
    // bits count: green 0x80 becomes 0x008000.
    const row rows[] = {
        {0x000000FF, 0xFF0000, "plain red"},
        {0x00FF0000, 0x0000FF, "plain blue"},
        {0x0000FF00, 0x00FF00, "plain green"},
        {0xFF00000F, picture_rgb(btn_face), "clBtnFace: system colour 15"},
        {0xFF000005, picture_rgb(window), "clWindow: system colour 5"},
        {0xFF00000D, picture_rgb(highlight), "clHighlight: system colour 13"},
        {0x02008000, 0x008000, "another high byte: the low 24 bits"},
    };
    forms::form f(colour_form());
    forms::panel p(f, {.bounds = {0, 0, 200, 120}, .alignment = forms::align::client});
    f.show();
    // Lets the show, size and paint messages run before the first capture.
    pump_messages(50);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        p.set_color(rows[i].value);
        // Each new colour has to be repainted before the capture, or the picture would still show
        // the previous row.
        pump_messages(30);
        int differing = 0;
        std::uint32_t got = only_colour(p.handle(), differing);
        EXPECT_EQ(hex(rows[i].want), hex(got)) << "row " << i << " (" << rows[i].what << ")";
        EXPECT_EQ(0, differing) << "row " << i << " (" << rows[i].what << "): pixels of another colour";
        // picture_rgb(p.color()) is expected to equal want, so color() answers with the colour the
        // platform gives, not with the raw 0xFF0000nn value.
        EXPECT_EQ(hex(rows[i].want), hex(picture_rgb(p.color()))) << "row " << i << ": the colour children are painted on";
    }
}

TEST(color_value, form_and_panel_arguments_and_form_colours_read_the_same_way)
{
    forms::form_args a = colour_form();
    a.color = 0xFF00000D;  // clHighlight
    forms::form f(a);
    // This panel has its own colour, red, while the next has none and must show the form's
    // clHighlight.
    forms::panel given(f, {.bounds = {0, 0, 100, 120}, .alignment = forms::align::none, .color = 0x000000FF});
    forms::panel inherited(f, {.bounds = {100, 0, 100, 60}, .alignment = forms::align::none});
    f.show();
    pump_messages(50);
    int differing = 0;
    EXPECT_EQ(hex(0xFF0000), hex(only_colour(given.handle(), differing))) << "panel_args colour";
    EXPECT_EQ(hex(picture_rgb(GetSysColor(COLOR_HIGHLIGHT))), hex(only_colour(inherited.handle(), differing)))
        << "a panel without a colour of its own takes the form's";

    // The colour is changed after show, so this checks set_color on a visible form rather than the
    // form_args value.
    f.set_color(0xFF00000F);
    pump_messages(30);
    forms::testing::picture p = forms::testing::capture_window(f.handle());
    RECT client{}, window{};
    GetClientRect(f.handle(), &client);
    GetWindowRect(f.handle(), &window);
    POINT origin{0, 0};
    // The capture covers the whole window rectangle, so the client origin is moved into picture
    // coordinates by subtracting the window's top-left. Client point (150, 90) lies right of the
    // panel spanning 0 to 100 and below the one spanning 0 to 60.
    ClientToScreen(f.handle(), &origin);
    // A point of the form's own client area, right of the left panel and below the other.
    int x = origin.x - window.left + 150, y = origin.y - window.top + 90;
    // Guards p.at against reading outside the picture when borders or the caption make the offset
    // larger than expected.
    ASSERT_LT(x, p.width);
    ASSERT_LT(y, p.height);
    EXPECT_EQ(hex(picture_rgb(GetSysColor(COLOR_BTNFACE))), hex(p.at(x, y))) << "form set_color with clBtnFace";
}

TEST(color_value, canvas_text_is_drawn_in_the_font_colour_the_value_names)
{
    forms::form f(colour_form());
    // Only cell (0, 1) draws text, so drawn and kept describe one text_out call per paint.
    forms::draw_grid grid(f, {.bounds = {0, 0, 200, 120}, .alignment = forms::align::client, .col_count = 2, .row_count = 3});
    struct row {
        COLORREF value;
        COLORREF want;  // 0x00BBGGRR
    };
    // These wants stay in 0x00BBGGRR because they are compared with GetTextColor directly.
    const row rows[] = {{0x000000FF, 0x000000FF}, {0xFF00000D, GetSysColor(COLOR_HIGHLIGHT)}, {0xFF000008, GetSysColor(COLOR_WINDOWTEXT)}};
    std::size_t current = 0;
    // Both start as CLR_INVALID, and drawn is reset on each pass, so a paint that never reaches
    // cell (0, 1) shows as a mismatch.
    COLORREF drawn = CLR_INVALID;
    COLORREF kept = CLR_INVALID;
    grid.on_draw_cell = [&](int col, int row, const RECT& r) {
        if (col != 0 || row != 1) return;
        grid.canvas().set_font_color(rows[current].value);
        grid.canvas().text_out(r.left + 2, r.top + 2, L"x");
        drawn = GetTextColor(grid.canvas().handle());
        kept = grid.canvas().font_color();
    };
    f.show();
    for (current = 0; current < std::size(rows); ++current) {
        drawn = CLR_INVALID;
        // InvalidateRect followed by UpdateWindow paints synchronously, so the handler has run
        // before the checks below.
        InvalidateRect(grid.handle(), nullptr, TRUE);
        UpdateWindow(grid.handle());
        EXPECT_EQ(hex(rows[current].want), hex(drawn)) << "row " << current;
        // font_color keeps the value as it was set: for 0xFF00000D the low 24 bits must read
        // 00000D, not the resolved system colour. Only the low bits are compared, so the high byte
        // it answers with does not matter.
        EXPECT_EQ(hex(rows[current].value & 0xFFFFFF), hex(kept & 0xFFFFFF)) << "row " << current << ": font_color answers what was set";
    }
}
