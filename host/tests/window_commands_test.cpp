// Commands on a plug-in's window found by its caption, tried on a window of
// the form layer laid out like the category window: a draw grid (three
// columns, the last two 50 pixels wide, rows of 18 pixels under a header row)
// with a pop-up menu, and a bottom panel with a check box and two image
// buttons known by their hints. What the window's handlers hear is logged.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialog_answers.h"
#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/draw_grid.h"
#include "forms/form.h"
#include "forms/image_list.h"
#include "forms/panel.h"
#include "forms/popup_menu.h"
#include "forms/testing/modal_driver.h"
#include "standin_windows.h"
#include "window_commands.h"

namespace {

// A fixture shows a main form, a standin::CategoryWindow owned by it and captioned Batches, and a
// host::DialogAnswers bound to the main form. Each test finds the window by caption through
// found() and drives it with host commands: grid clicks, keys, the pop-up menu, the check box,
// buttons by hint, moving, sizing and closing. It then compares the handlers' log and the grid's
// current cell with what is expected. Menus are answered by an Answer armed beforehand, and
// take_errors and armed() show whether that answer was used as intended. Members construct in
// declaration order, so main exists before window and answers take its handle.
struct WindowCommands : ::testing::Test {
  // The caption main is what list_windows prints as the owner of the Batches window.
  static forms::form_args main_args() {
    forms::form_args a;
    a.caption = L"main";
    a.left = 20;
    a.top = 20;
    return a;
  }
  forms::form main{main_args()};
  standin::CategoryWindow window{main.handle()};
  host::DialogAnswers answers{main.handle(), 5000};

  // Messages are pumped so that showing the windows is fully handled, and then the log is cleared,
  // so each test starts with an empty log.
  WindowCommands() {
    main.show();
    window.show();
    forms::testing::pump_messages(20);
    window.log.clear();
  }
  // Throws std::runtime_error when no shown window has this caption.
  HWND found() { return host::window_by_caption(L"Batches"); }
};

TEST_F(WindowCommands, the_window_is_found_by_its_caption) {
  EXPECT_EQ(window.handle(), host::find_window_by_caption(L"Batches"));
  // Captions match exactly, so a prefix such as Batch finds nothing.
  EXPECT_EQ(nullptr, host::find_window_by_caption(L"Batch"));
  EXPECT_THROW(host::window_by_caption(L"Statuses"), std::runtime_error);
  window.hide();
  EXPECT_EQ(nullptr, host::find_window_by_caption(L"Batches")) << "only shown windows";
}

TEST_F(WindowCommands, clicks_land_on_the_cell_asked_for) {
  const struct {
    int col, row;
    host::Click how;
    std::vector<std::string> want_log;
    int want_col, want_row;
  } rows[] = {
      {2, 3, host::Click::left, {"select 2 3", "mouse left"}, 2, 3},
      {0, 1, host::Click::left, {"select 0 1", "mouse left"}, 0, 1},
      {1, 4, host::Click::twice,
       {"select 1 4", "mouse left", "double click", "mouse left double"}, 1, 4},
      {2, 0, host::Click::left, {"mouse left"}, 1, 4},  // the header row is not selectable
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    window.log.clear();
    // 18 is the grid's row height, used to work out where the cell lies.
    host::click_grid_cell(found(), rows[i].col, rows[i].row, 18, rows[i].how);
    EXPECT_EQ(rows[i].want_log, window.log) << "row " << i;
    EXPECT_EQ(rows[i].want_col, window.grid.col()) << "row " << i;
    EXPECT_EQ(rows[i].want_row, window.grid.row()) << "row " << i;
  }
  // The centre of each cell, from the grid's geometry: column 0 is the client
  // width less 102, each cell is followed by a one-pixel line.
  const int w0 = window.grid.client_width() - 102;
  const struct {
    int col, row;
    POINT want;
  } points[] = {{0, 0, {w0 / 2, 9}}, {1, 1, {w0 + 1 + 25, 19 + 9}}, {2, 2, {w0 + 1 + 51 + 25, 38 + 9}}};
  for (std::size_t i = 0; i < std::size(points); ++i) {
    const POINT p = host::grid_cell_centre(window.grid.handle(), points[i].col, points[i].row, 18);
    EXPECT_EQ(points[i].want.x, p.x) << "point " << i;
    EXPECT_EQ(points[i].want.y, p.y) << "point " << i;
    // Mapping the centre back to a cell must give the same column and row.
    const forms::grid_cell cell = window.grid.mouse_to_cell(p.x, p.y);
    EXPECT_EQ(points[i].col, cell.col) << "point " << i;
    EXPECT_EQ(points[i].row, cell.row) << "point " << i;
  }
  // With 3 columns and 5 rows (numbered 0 to 4), column 3 and row 5 lie outside the grid and
  // throw.
  EXPECT_THROW(host::click_grid_cell(found(), 3, 1, 18, host::Click::left), std::runtime_error);
  EXPECT_THROW(host::click_grid_cell(found(), 0, 5, 18, host::Click::left), std::runtime_error);
}

TEST_F(WindowCommands, a_right_click_opens_the_menu_without_moving_the_current_cell) {
  host::Answer pick;
  pick.kind = host::Answer::menu;
  pick.text = L"Delete";
  // The answer is armed before the click that opens the menu, so it is waiting when the menu
  // appears.
  answers.arm(pick);
  host::click_grid_cell(found(), 0, 3, 18, host::Click::right);
  EXPECT_EQ((std::vector<std::string>{"mouse right", "menu Delete"}), window.log);
  // The right click leaves the current row at 1, where it started.
  EXPECT_EQ(1, window.grid.row());
  EXPECT_TRUE(answers.take_errors().empty());
}

TEST_F(WindowCommands, the_menu_opens_from_the_keyboard_and_its_item_is_picked) {
  for (const wchar_t* item : {L"Rename", L"Add"}) {
    host::Answer pick;
    pick.kind = host::Answer::menu;
    pick.text = item;
    answers.arm(pick);
    host::open_grid_menu(found());
  }
  EXPECT_EQ((std::vector<std::string>{"menu Rename", "menu Add"}), window.log);
  EXPECT_TRUE(answers.take_errors().empty());
  // The main form has no grid, so there is no menu to open.
  EXPECT_THROW(host::open_grid_menu(main.handle()), std::runtime_error) << "a window without a grid";
}

TEST_F(WindowCommands, the_menu_key_opens_the_menu_once) {
  host::Answer pick;
  pick.kind = host::Answer::menu;
  pick.text = L"Rename";
  answers.arm(pick);
  host::press_key(found(), L"Apps");
  // After a wait, only one menu entry in the log and an empty armed list show that the key opened
  // the menu exactly once.
  forms::testing::pump_messages(100);
  EXPECT_EQ(std::vector<std::string>{"menu Rename"}, window.log);
  EXPECT_EQ(std::vector<std::string>{}, answers.take_errors());
  EXPECT_TRUE(answers.armed().empty());
}

TEST_F(WindowCommands, keys_reach_the_grid) {
  const struct {
    const wchar_t* key;
    std::vector<std::string> want_log;
    int want_row;
  } rows[] = {
      {L"Space", {"key 32"}, 1},
      {L"Enter", {"key 13"}, 1},
      {L"Down", {"select 0 2"}, 2},
      {L"Ctrl+End", {"select 0 4"}, 4},
      {L"Up", {"select 0 3"}, 3},
      {L"xy", {"key 120", "key 121"}, 3},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    window.log.clear();
    host::press_key(found(), rows[i].key);
    EXPECT_EQ(rows[i].want_log, window.log) << "row " << i;
    EXPECT_EQ(rows[i].want_row, window.grid.row()) << "row " << i;
  }
  EXPECT_EQ(window.grid.handle(), GetFocus()) << "the grid took the focus";
}

TEST_F(WindowCommands, the_check_box_and_the_buttons_by_their_hints) {
  // Two clicks toggle the check box on and then off; the log shows each handler ran in the order
  // of the calls.
  host::click_check_box(found());
  host::click_button_by_hint(found(), L"Save batches");
  host::click_button_by_hint(found(), L"Open batches");
  host::click_check_box(found());
  EXPECT_EQ((std::vector<std::string>{"auto on", "save", "open", "auto off"}), window.log);
  EXPECT_EQ(window.btn_save.handle(), host::button_by_hint(found(), L"Save batches"));
  EXPECT_THROW(host::button_by_hint(found(), L"Export"), std::runtime_error);
  window.btn_open.set_enabled(false);
  // A disabled button throws instead of being clicked.
  EXPECT_THROW(host::click_button_by_hint(found(), L"Open batches"), std::runtime_error) << "disabled";
}

TEST_F(WindowCommands, moving_sizing_closing_and_the_list_of_windows) {
  host::move_window_to(found(), 310, 220);
  EXPECT_EQ(310, window.left());
  EXPECT_EQ(220, window.top());
  const struct {
    int w, h, want_w, want_h;
  } sizes[] = {{400, 500, 400, 500}, {100, 100, 220, 200}, {260, 150, 260, 200}};
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    host::size_window_to(found(), sizes[i].w, sizes[i].h);
    EXPECT_EQ(sizes[i].want_w, window.width()) << "row " << i;
    EXPECT_EQ(sizes[i].want_h, window.height()) << "row " << i;
  }

  const std::vector<std::string> listed = host::list_windows();
  // The line gives the caption, the owner's caption, the child flag, the position from the move
  // and the size from the last resize.
  const std::string want = "window \"Batches\" owner=\"main\" child=no x=310 y=220 w=260 h=200";
  EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), want)) << (listed.empty() ? "" : listed.front());

  host::press_close_box(found());
  // The close box only hides the window, which then can no longer be found by caption.
  EXPECT_FALSE(window.visible()) << "the close box hides the window";
  EXPECT_EQ(nullptr, host::find_window_by_caption(L"Batches"));
}

TEST_F(WindowCommands, a_child_form_is_listed_as_a_child_of_its_parent) {
  forms::form_args a;
  a.parent_window = main.handle();
  a.caption = L"Statuses";
  a.left = 5;
  a.top = 6;
  forms::form child(a);
  child.show();
  const std::vector<std::string> listed = host::list_windows();
  const auto it = std::find_if(listed.begin(), listed.end(),
                               [](const std::string& l) { return l.rfind("window \"Statuses\"", 0) == 0; });
  ASSERT_NE(listed.end(), it);
  // A form given parent_window is listed with child=yes, and its parent's caption is shown as
  // owner.
  EXPECT_EQ(0u, it->find("window \"Statuses\" owner=\"main\" child=yes ")) << *it;
}

}  // namespace
