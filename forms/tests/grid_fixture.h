/*
 * Test fixture that builds a 245 by 200 form holding a client-aligned draw grid of six rows and
 * three columns. It shows the form and pumps messages so the grid is laid out before a test body
 * runs. click and key send mouse and keyboard messages straight to the grid with SendMessageW, so
 * the grid's handler has finished when each call returns.
 */
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <windowsx.h>

#include "forms/draw_grid.h"
#include "forms/form.h"
#include "forms/testing/modal_driver.h"

// A shown form with a category grid: three columns of 139, 50 and 50 pixels,
// rows of 18 pixels and a header row.
class grid_fixture : public ::testing::Test {
protected:
    static forms::form_args args()
    {
        forms::form_args a;
        a.caption = L"grid test";
        a.client_width = 245;
        a.client_height = 200;
        a.left = 50;
        a.top = 50;
        return a;
    }

    // The column widths are set after construction and add up to 239 of the 245 pixels.
    grid_fixture() : f(args()), grid(f, {.bounds = {0, 0, 245, 200}, .alignment = forms::align::client,
                                         .col_count = 3, .row_count = 6, .default_row_height = 18})
    {
        grid.set_col_width(0, 139);
        grid.set_col_width(1, 50);
        grid.set_col_width(2, 50);
        f.show();
        forms::testing::pump_messages(20);
    }

    // Packs client coordinates into an LPARAM, x in the low word and y in the high word.
    static LPARAM at(int x, int y) { return MAKELPARAM(x, y); }
    void click(int x, int y)
    {
        SendMessageW(grid.handle(), WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
        SendMessageW(grid.handle(), WM_LBUTTONUP, 0, at(x, y));
    }
    void key(WPARAM vk) { SendMessageW(grid.handle(), WM_KEYDOWN, vk, 0); }

    forms::form f;
    forms::draw_grid grid;
};
