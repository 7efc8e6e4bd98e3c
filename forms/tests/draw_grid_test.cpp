/*
 * Exercises draw_grid through grid_fixture, which supplies the grid and the click and key helpers.
 * The expected values imply a fixture grid of three columns, 139, 50 and 50 pixels wide, and six
 * rows 18 pixels high, each with a one-pixel line after it, with row 0 as a fixed header. The
 * tests cover cell rectangles and hit testing, and when on_select_cell, on_mouse_down and
 * on_dbl_click run relative to moves of the current cell. They also cover keyboard moves,
 * scrolling past the visible rows, painting through on_draw_cell, and the popup menu on a right
 * click.
 */
#include <gtest/gtest.h>

#include <string>

#include "forms/popup_menu.h"
#include "grid_fixture.h"

using forms::grid_cell;
using forms::testing::pump_messages;

namespace {
// RECT and grid_cell have no operator==, so they are compared as text, which also puts both values
// in a failure message.
std::string show(const RECT& r)
{
    char b[64];
    snprintf(b, sizeof b, "{%ld,%ld,%ld,%ld}", static_cast<long>(r.left), static_cast<long>(r.top),
             static_cast<long>(r.right), static_cast<long>(r.bottom));
    return b;
}
std::string show(const grid_cell& c)
{
    char b[32];
    snprintf(b, sizeof b, "(%d,%d)", c.col, c.row);
    return b;
}
}  // namespace

TEST_F(grid_fixture, cell_geometry_has_a_one_pixel_line_after_each_cell)
{
    struct row {
        int col, row;
        RECT want;
    };
    // Each column starts one pixel after the previous one ends: column 1 starts at 140 after 0 to
    // 139. Row r starts at 19 * r, so row 5 spans 95 to 113. Column 3 and row 6 are out of range
    // and give an empty rectangle.
    const std::vector<row> rows{
        {0, 0, {0, 0, 139, 18}},   {1, 0, {140, 0, 190, 18}},   {2, 0, {191, 0, 241, 18}},
        {0, 1, {0, 19, 139, 37}},  {2, 1, {191, 19, 241, 37}},  {1, 5, {140, 95, 190, 113}},
        {3, 1, {0, 0, 0, 0}},      {0, 6, {0, 0, 0, 0}},
    };
    for (const row& r : rows)
        EXPECT_EQ(show(r.want), show(grid.cell_rect(r.col, r.row))) << "cell " << r.col << "," << r.row;
}

TEST_F(grid_fixture, mouse_to_cell_gives_the_cell_under_a_point)
{
    struct row {
        int x, y;
        grid_cell want;
    };
    // (139, 18) is the line pixel after cell (0, 0) and counts as that cell. (200, 40) falls in
    // column 2 (191 to 241) and in row 40 / 19 = 2. x 242 and y 114 are past the last lines at 241
    // and 113.
    const std::vector<row> rows{
        {0, 0, {0, 0}},      {138, 17, {0, 0}},    {139, 18, {0, 0}},  // a line belongs to the cell before it
        {140, 19, {1, 1}},   {240, 113, {2, 5}},   {200, 40, {2, 2}},
        {242, 20, {-1, -1}},  // right of the last column
        {10, 114, {-1, -1}},  // below the last row
        {-1, 5, {-1, -1}},
    };
    for (const row& r : rows)
        EXPECT_EQ(show(r.want), show(grid.mouse_to_cell(r.x, r.y))) << "point " << r.x << "," << r.y;
}

TEST_F(grid_fixture, on_select_cell_runs_before_the_current_cell_moves)
{
    struct seen {
        int col, row, current_row, current_col;
    };
    std::vector<seen> log;
    // grid.row() and grid.col() are read inside the handler, so the log records the current cell
    // as it was before the move.
    grid.on_select_cell = [&](int c, int r, bool&) { log.push_back({c, r, grid.row(), grid.col()}); };
    EXPECT_EQ(show(grid_cell{0, 1}), show(grid_cell{grid.col(), grid.row()})) << "starts at the first data cell";

    // y 60 / 19 = 3, so this is cell (2, 3).
    click(200, 60);  // column 2, row 3
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(2, log[0].col);
    EXPECT_EQ(3, log[0].row);
    EXPECT_EQ(1, log[0].current_row) << "the handler still sees the old current row";
    EXPECT_EQ(0, log[0].current_col);
    EXPECT_EQ(show(grid_cell{2, 3}), show(grid_cell{grid.col(), grid.row()}));

    // A click on the cell that is already current still asks the handler again. A header click
    // (row 0) moves nothing and asks nothing.
    click(200, 60);
    EXPECT_EQ(2u, log.size()) << "a click on the current cell asks again";
    click(200, 5);
    EXPECT_EQ(2u, log.size()) << "a click on the header does not move";

    // Setting can to false refuses the move to (0, 1), and the current cell stays at (2, 3).
    grid.on_select_cell = [&](int, int, bool& can) { can = false; };
    click(10, 20);
    EXPECT_EQ(show(grid_cell{2, 3}), show(grid_cell{grid.col(), grid.row()})) << "a refused move stays";
}

TEST_F(grid_fixture, keys_move_the_current_cell_as_a_draw_grid_does)
{
    struct row {
        const char* what;
        std::vector<WPARAM> keys;
        grid_cell want;
        int selects;
    };
    // Each case starts at (0, 1). selects counts only moves that change the cell: up from row 1
    // stays and counts 0, because row 0 is the header. End followed by Right counts only the End.
    // Page down lands on the last row, 5, in one move.
    const std::vector<row> rows{
        {"down twice", {VK_DOWN, VK_DOWN}, {0, 3}, 2},
        {"up at the first row stays", {VK_UP}, {0, 1}, 0},
        {"right then left", {VK_RIGHT, VK_RIGHT, VK_LEFT}, {1, 1}, 3},
        {"end goes to the last column", {VK_END}, {2, 1}, 1},
        {"right at the last column stays", {VK_END, VK_RIGHT}, {2, 1}, 1},
        {"page down", {VK_NEXT}, {0, 5}, 1},
        {"down at the last row stays", {VK_NEXT, VK_DOWN}, {0, 5}, 1},
    };
    for (const row& r : rows) {
        grid.set_current(0, 1);
        int selects = 0;
        // The handler is replaced on each pass, so it counts into this pass's local selects.
        grid.on_select_cell = [&](int, int, bool&) { ++selects; };
        for (WPARAM k : r.keys) key(k);
        EXPECT_EQ(show(r.want), show(grid_cell{grid.col(), grid.row()})) << r.what;
        EXPECT_EQ(r.selects, selects) << r.what << ": OnSelectCell runs for real moves only";
    }
}

TEST_F(grid_fixture, on_key_press_gets_the_typed_utf16_character)
{
    std::wstring typed;
    grid.on_key_press = [&](wchar_t& k) { typed += k; };
    // A space, a carriage return, two characters outside ASCII and a plain letter must each reach
    // on_key_press unchanged as one UTF-16 unit.
    for (wchar_t c : std::wstring(L" \r\u00E9\u4E2Dx")) SendMessageW(grid.handle(), WM_CHAR, c, 0);
    EXPECT_EQ(std::wstring(L" \r\u00E9\u4E2Dx"), typed);
}

TEST_F(grid_fixture, on_mouse_down_runs_after_a_left_press_has_moved_the_current_cell)
{
    struct press {
        forms::mouse_button button;
        unsigned shift;
        int x, y;
        grid_cell current, under;
    };
    std::vector<press> log;
    grid.on_mouse_down = [&](forms::mouse_button b, unsigned s, int x, int y) {
        log.push_back({b, s, x, y, {grid.col(), grid.row()}, grid.mouse_to_cell(x, y)});
    };
    // (215, 80) is column 2 and row 80 / 19 = 4. The handler already sees (2, 4) as current, so
    // the move comes before on_mouse_down.
    click(215, 80);  // the swatch of row 4
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(forms::mouse_button::left, log[0].button);
    EXPECT_EQ(show(grid_cell{2, 4}), show(log[0].current));
    EXPECT_EQ(show(grid_cell{2, 4}), show(log[0].under));

    // (20, 25) is cell (0, 1), but current stays at (2, 4) because only a left press moves it.
    SendMessageW(grid.handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 25));
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ(forms::mouse_button::right, log[1].button);
    EXPECT_EQ(show(grid_cell{2, 4}), show(log[1].current)) << "a right press does not move the current cell";
    EXPECT_EQ(show(grid_cell{0, 1}), show(log[1].under));
}

TEST_F(grid_fixture, a_double_click_runs_on_dbl_click_then_on_mouse_down)
{
    std::vector<std::string> log;
    grid.on_dbl_click = [&] { log.push_back("dbl"); };
    grid.on_mouse_down = [&](forms::mouse_button, unsigned s, int, int) {
        log.push_back(s & forms::shift_double ? "down double" : "down");
    };
    // The down, up and double-click messages that a real double click produces. on_dbl_click runs
    // before the second on_mouse_down, which carries shift_double.
    SendMessageW(grid.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
    SendMessageW(grid.handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 5));
    SendMessageW(grid.handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 5));
    EXPECT_EQ((std::vector<std::string>{"down", "dbl", "down double"}), log);
}

TEST_F(grid_fixture, scrolls_when_rows_exceed_the_view)
{
    grid.set_row_count(41);
    int visible = grid.visible_row_count();
    // (200 - 4 - 19) / 19 = 9 whole data rows fit below the header.
    EXPECT_EQ((200 - 4 - 19) / 19, visible) << "whole rows below the header";
    EXPECT_EQ(1, grid.top_row());
    key(VK_NEXT);
    key(VK_NEXT);
    EXPECT_GT(grid.top_row(), 1);
    RECT r = grid.cell_rect(0, grid.row());
    EXPECT_GT(r.bottom, r.top) << "the current row is in view";
    EXPECT_LE(r.bottom, grid.client_height());
    // y 24 is just under the 19-pixel header band, so that band shows top_row while y 5 stays on
    // header row 0.
    EXPECT_EQ(grid.top_row(), grid.mouse_to_cell(5, 19 + 5).row) << "the first band below the header shows top_row";
    EXPECT_EQ(0, grid.mouse_to_cell(5, 5).row) << "the header stays";

    // Moving to the last row scrolls it to the bottom of the view: 40 - 9 + 1 = 32 becomes
    // top_row.
    grid.set_current(0, 40);
    EXPECT_EQ(40 - visible + 1, grid.top_row());
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    // The vertical scroll bar position must track top_row.
    GetScrollInfo(grid.handle(), SB_VERT, &info);
    EXPECT_EQ(grid.top_row(), info.nPos);

    // With 3 rows only rows 1 and 2 hold data, so the current row is clamped to 2 and the view
    // returns to the top.
    grid.set_row_count(3);
    EXPECT_EQ(2, grid.row()) << "the current row follows a shrinking grid";
    EXPECT_EQ(1, grid.top_row());
}

TEST_F(grid_fixture, paints_every_visible_cell_through_on_draw_cell_with_its_canvas)
{
    std::vector<std::pair<int, int>> cells;
    bool canvas_ready = true;
    grid.on_draw_cell = [&](int c, int r, const RECT&) {
        cells.emplace_back(c, r);
        if (!grid.canvas().handle()) canvas_ready = false;
    };
    grid.invalidate();
    UpdateWindow(grid.handle());
    // Three columns times six rows, header included, give 18 calls, starting with (0, 0) and
    // ending with (2, 5).
    EXPECT_EQ(18u, cells.size()) << "three columns of the header and five rows";
    EXPECT_TRUE(canvas_ready);
    EXPECT_EQ(std::make_pair(0, 0), cells.front());
    EXPECT_EQ(std::make_pair(2, 5), cells.back());

    // The test passes only if the throw stays inside the paint and does not end the process.
    grid.on_draw_cell = [&](int, int, const RECT&) { throw 1; };
    grid.invalidate();
    UpdateWindow(grid.handle());  // a throwing handler does not break painting
    SUCCEED();
}

TEST_F(grid_fixture, a_right_click_opens_the_popup_menu_at_the_current_row)
{
    // The "-" item is the separator, so the menu holds Add, Rename, a separator and Delete.
    forms::menu_item menu_add{L"Add"}, menu_rename{L"Rename"}, n1{L"-"}, menu_delete{L"Delete"};
    forms::popup_menu popup_menu{&menu_add, &menu_rename, &n1, &menu_delete};
    grid.set_popup_menu(&popup_menu);
    std::vector<std::string> log;
    // on_popup disables and renames Add. The driver then reads item 0 to show that these changes
    // were applied before the menu appeared.
    popup_menu.on_popup = [&] {
        log.push_back("popup row " + std::to_string(grid.row()));
        menu_add.enabled = false;
        menu_add.caption = L"Add category";
    };
    menu_add.on_click = [&] { log.push_back("add"); };
    menu_rename.on_click = [&] { log.push_back("rename"); };
    menu_delete.on_click = [&] { log.push_back("delete"); };
    std::wstring first_item;
    UINT first_state = 0;

    // The driver waits for a window of class #32768 and takes its HMENU with MN_GETHMENU. It reads
    // item 0's text and state, then posts keys to choose an entry.
    forms::testing::modal_driver driver(forms::testing::class_is(L"#32768"), [&](HWND menu_window) {
        auto menu = reinterpret_cast<HMENU>(SendMessageW(menu_window, MN_GETHMENU, 0, 0));
        wchar_t text[64] = {};
        GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
        first_item = text;
        first_state = GetMenuState(menu, 0, MF_BYPOSITION);
        // Up from no selection reaches the last entry (Delete); Enter chooses it.
        PostMessageW(menu_window, WM_KEYDOWN, VK_UP, 0);
        PostMessageW(menu_window, WM_KEYDOWN, VK_RETURN, 0);
    });
    // The current cell is (1, 3), but the right click lands on (0, 1). "popup row 3" in the log
    // shows that the menu runs at the current row without moving it.
    grid.set_current(1, 3);
    SendMessageW(grid.handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 25));
    SendMessageW(grid.handle(), WM_RBUTTONUP, 0, MAKELPARAM(20, 25));
    // Lets the menu handle the posted keys and send the chosen item's click before the checks.
    pump_messages();
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(L"Add category", first_item) << "OnPopup set the caption before the menu was built";
    EXPECT_TRUE(first_state & MF_GRAYED) << "and the enabled state";
    EXPECT_EQ((std::vector<std::string>{"popup row 3", "delete"}), log);
}
