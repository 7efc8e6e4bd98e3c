// The category grid's commands through the real DLL in the host, driven by
// mouse and keyboard messages to the grid and through the real colour
// dialog: Space selects a category's objects, Enter picks its colour, a left
// press on a swatch stands for Enter, a double click for Space, and the
// auto-select box selects as the current cell moves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "category_window_fixture.h"

namespace {

using plugin_test::CategoryGrid;
using plugin_test::colour_col;
using plugin_test::ColourDialogDriver;
using plugin_test::count_col;
using plugin_test::expect_calls;
using plugin_test::id_text;
using plugin_test::name_col;
using viewer::ObjectId;

class GridCommands : public plugin_test::CategoryWindowTest {};

TEST_F(GridCommands, space_selects_the_current_rows_objects) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  struct Case {
    int row;
    std::vector<std::string> calls;
    std::vector<ObjectId> selection;
  };
  const std::vector<Case> cases = {
      // Alpha: its two objects added.
      {1, {"select(" + selected + ", false)", "select_many(ptr, 2, 2)", "apply_select_rules()", "invalidate()"}, {a1, a2}},
      {2, {"select(" + selected + ", false)", "select_many(ptr, 1, 2)", "apply_select_rules()", "invalidate()"}, {b1}},
      // Empty has no objects: nothing is added, the rules and the redraw still run.
      {3, {"select(" + selected + ", false)", "apply_select_rules()", "invalidate()"}, {}},
      // The rest group: everything, less Alpha's and Beta's objects (Empty is passed over).
      {4,
       {"select(" + selected + ", false)", "select(" + all + ", true)", "select_many(ptr, 2, 0)",
        "select_many(ptr, 1, 0)", "apply_select_rules()", "invalidate()"},
       {r1, r2}},
  };
  for (const Case& c : cases) {
    host::user_select({b1});  // something selected before
    grid.click(name_col, c.row);
    record();
    grid.type(L' ');
    SCOPED_TRACE("row " + std::to_string(c.row));
    expect_calls(c.calls, calls());
    EXPECT_EQ(c.selection, selection()) << "row " << c.row;
  }
  EXPECT_EQ("", session.violations());
}

TEST_F(GridCommands, keys_on_a_row_outside_the_list_touch_nothing) {
  // Row 1 lies just past the emptied list, row 4 far past it.
  for (const int row : {1, 4}) {
    CategoryGrid grid = status_grid_on_a_row_outside_the_list(row);
    ASSERT_TRUE(grid) << "row " << row;
    HWND box = forms::testing::find_child(grid.window(), L"Button", L"Select the elements of the chosen category");
    ASSERT_NE(nullptr, box) << "row " << row;
    record();
    {
      ColourDialogDriver colour(0xFF0000FF, true);
      grid.type(L' ');
      grid.double_click(name_col, 0);  // on the header: the current row stays
      grid.type(L'\r');
      forms::testing::press(box);  // ticking selects the current row's objects
      session.pump(100);
      EXPECT_FALSE(colour.seen().shown) << "no colour dialog for a row outside the list, row " << row;
    }
    EXPECT_EQ(BST_CHECKED, SendMessageW(box, BM_GETCHECK, 0, 0)) << "row " << row;
    SCOPED_TRACE("row " + std::to_string(row));
    expect_calls({}, calls());
    forms::testing::press(box);  // off again
  }
}

TEST_F(GridCommands, enter_cancelled_changes_nothing) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  grid.click(name_col, 2);
  record();
  ColourDialogDriver colour(0xFFFF0000, false);
  grid.type(L'\r');
  EXPECT_TRUE(colour.seen().shown);
  expect_calls({}, calls());
  EXPECT_TRUE(plugin_test::read_colour_file(session.user_data_dir() + L"uda3_colors.dat").empty())
      << "no colour file written";
  EXPECT_EQ("default", colour_of(b1));
}

TEST_F(GridCommands, enter_on_the_rest_group_recolours_the_whole_model) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  grid.click(name_col, 4);
  host::user_select({r1});
  record();
  ColourDialogDriver colour(0xFF112233, true);  // the dialog's 0xAARRGGBB
  grid.type(L'\r');
  ASSERT_TRUE(colour.seen().shown);
  // The whole list applied again, last row first: the rest group's colour on
  // the whole model, then the categories without a colour of their own give
  // their objects back their own colours.
  expect_calls({"set_object_color(" + all + ", 0xff332211, true)", "set_object_default_color(" + id_text(b1) + ", true)",
                "set_object_default_color(" + id_text(a1) + ", true)",
                "set_object_default_color(" + id_text(a2) + ", true)", "select(" + selected + ", false)", "invalidate()"},
               calls());
  EXPECT_EQ("0xff332211", colour_of(r1));
  EXPECT_EQ("0xff332211", colour_of(r2));
  EXPECT_EQ("default", colour_of(a1));
  EXPECT_TRUE(selection().empty());
  const auto file = plugin_test::read_colour_file(session.user_data_dir() + L"uda3_colors.dat");
  const std::map<std::wstring, std::uint32_t> want = {
      {L"Alpha", 0x00FFFFFF}, {L"Beta", 0x00FFFFFF}, {L"Empty", 0x00FFFFFF}, {L"Unknown", 0xFF332211}};
  EXPECT_EQ(want, file);
  EXPECT_EQ("", session.violations());
}

TEST_F(GridCommands, enter_on_a_category_recolours_its_objects_alone) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  struct Case {
    int row;
    std::uint32_t argb;  // picked in the dialog
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {2, 0x80102030, {"set_object_color(" + id_text(b1) + ", 0x80302010, true)", "select(" + selected + ", false)", "invalidate()"}},
      {1, 0xFF00FF00, {"set_object_color(" + id_text(a1) + ", 0xff00ff00, true)",
                       "set_object_color(" + id_text(a2) + ", 0xff00ff00, true)", "select(" + selected + ", false)", "invalidate()"}},
      // Alpha 0: the objects get their own colours back.
      {1, 0x00FF0000, {"set_object_default_color(" + id_text(a1) + ", true)",
                       "set_object_default_color(" + id_text(a2) + ", true)", "select(" + selected + ", false)", "invalidate()"}},
      // Empty: no object to colour.
      {3, 0xFF0000FF, {"select(" + selected + ", false)", "invalidate()"}},
  };
  for (const Case& c : cases) {
    grid.click(name_col, c.row);
    record();
    ColourDialogDriver colour(c.argb, true);
    grid.type(L'\r');
    SCOPED_TRACE("row " + std::to_string(c.row));
    ASSERT_TRUE(colour.seen().shown);
    expect_calls(c.calls, calls());
  }
  EXPECT_EQ("0x80302010", colour_of(b1));
  EXPECT_EQ("default", colour_of(a1));
  EXPECT_EQ("default", colour_of(r1)) << "objects of other categories are not touched";
  const auto file = plugin_test::read_colour_file(session.user_data_dir() + L"uda3_colors.dat");
  const std::map<std::wstring, std::uint32_t> want = {
      {L"Alpha", 0x000000FF}, {L"Beta", 0x80302010}, {L"Empty", 0xFFFF0000}, {L"Unknown", 0x00FFFFFF}};
  EXPECT_EQ(want, file);
  EXPECT_EQ("", session.violations());
}

TEST_F(GridCommands, both_windows_pick_with_the_first_windows_colour_dialog) {
  CategoryGrid status = open_window(L"Status");
  ASSERT_TRUE(status);
  status.click(name_col, 2);
  {
    ColourDialogDriver colour(0xC8405060, true);
    status.type(L'\r');
    ASSERT_TRUE(colour.seen().shown);
  }
  CategoryGrid batch = open_window(L"Batches");
  ASSERT_TRUE(batch);
  batch.click(name_col, 1);
  record();
  ColourDialogDriver colour(0xFF000000, true);
  batch.type(L'\r');
  ASSERT_TRUE(colour.seen().shown);
  // It opens with the colour it returned last, in the status window.
  EXPECT_EQ((std::vector<std::wstring>{L"64", L"80", L"96", L"200"}),
            (std::vector<std::wstring>{colour.seen().red, colour.seen().green, colour.seen().blue, colour.seen().alpha}));
  expect_calls({"set_object_color(" + id_text(a1) + ", 0xff000000, true)", "set_object_color(" + id_text(a2) + ", 0xff000000, true)",
                "select(" + selected + ", false)", "invalidate()"},
               calls());
  const auto batch_file = plugin_test::read_colour_file(session.user_data_dir() + L"uda4_colors.dat");
  EXPECT_EQ(0xFF000000u, batch_file.count(L"Alpha") ? batch_file.at(L"Alpha") : 0u);
  const auto status_file = plugin_test::read_colour_file(session.user_data_dir() + L"uda3_colors.dat");
  EXPECT_EQ(0xC8605040u, status_file.count(L"Beta") ? status_file.at(L"Beta") : 0u);
  EXPECT_EQ(0u, status_file.count(L"Unbatched")) << "the batch window's colours stay out of the status file";
}

TEST_F(GridCommands, a_left_press_on_a_swatch_opens_the_colour_dialog_for_that_row) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  grid.click(name_col, 1);
  record();
  {
    ColourDialogDriver colour(0xFF0A0B0C, true);
    grid.click(colour_col, 2);
    ASSERT_TRUE(colour.seen().shown);
  }
  expect_calls({"set_object_color(" + id_text(b1) + ", 0xff0c0b0a, true)", "select(" + selected + ", false)", "invalidate()"},
               calls());

  // Presses that are not on a swatch, with the current cell on a swatch.
  struct Case {
    const char* what;
    int col, row;
  };
  const Case cases[] = {
      {"the name cell", name_col, 1},
      {"the count cell", count_col, 1},
      {"the header's colour cell", colour_col, 0},
  };
  for (const Case& c : cases) {
    {
      ColourDialogDriver cancel(0, false);
      grid.click(colour_col, 2);  // the current cell on Beta's swatch
      ASSERT_TRUE(cancel.seen().shown);
    }
    record();
    ColourDialogDriver colour(0xFFFFFFFF, true);
    grid.click(c.col, c.row);
    session.pump(100);
    EXPECT_FALSE(colour.seen().shown) << c.what;
    SCOPED_TRACE(c.what);
    expect_calls({}, calls());
  }
  EXPECT_EQ("0xff0c0b0a", colour_of(b1));
}

TEST_F(GridCommands, only_the_left_button_on_a_swatch_opens_the_colour_dialog) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  {
    ColourDialogDriver colour(0, false);
    grid.click(colour_col, 1);  // current cell: Alpha's swatch
    ASSERT_TRUE(colour.seen().shown);
  }
  record();
  {
    // A right press on Beta's swatch leaves the current row on Alpha: it
    // opens the pop-up menu and recolours nothing.
    ColourDialogDriver colour(0xFFFF0000, true);
    const auto menu = plugin_test::popup_menu(grid, colour_col, 2);
    session.pump(100);
    EXPECT_FALSE(colour.seen().shown) << "right press";
    EXPECT_EQ(4u, menu.size()) << "the pop-up menu opened";
  }
  {
    ColourDialogDriver colour(0xFFFF0000, true);
    grid.middle_click(colour_col, 2);
    session.pump(100);
    EXPECT_FALSE(colour.seen().shown) << "middle press";
  }
  expect_calls({}, calls());
  EXPECT_EQ("default", colour_of(a1));
  EXPECT_EQ("default", colour_of(b1));
  EXPECT_TRUE(plugin_test::read_colour_file(session.user_data_dir() + L"uda3_colors.dat").empty());
}

TEST_F(GridCommands, a_double_click_anywhere_selects_the_current_rows_objects) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  struct Case {
    const char* where;
    int col, row;
    std::string many;  // the select_many call
    std::vector<ObjectId> selection;
  };
  const std::vector<Case> cases = {
      {"Beta's name", name_col, 2, "select_many(ptr, 1, 2)", {b1}},
      {"the header (the current row stays)", name_col, 0, "select_many(ptr, 1, 2)", {b1}},
      {"the header's count cell", count_col, 0, "select_many(ptr, 1, 2)", {b1}},
      {"Alpha's count", count_col, 1, "select_many(ptr, 2, 2)", {a1, a2}},
  };
  for (const Case& c : cases) {
    host::user_select({});
    record();
    ColourDialogDriver guard(0, false);  // closes a colour dialog that should not come
    grid.double_click(c.col, c.row);
    EXPECT_FALSE(guard.seen().shown) << c.where;
    SCOPED_TRACE(c.where);
    expect_calls({"select(" + selected + ", false)", c.many, "apply_select_rules()", "invalidate()"}, calls());
    EXPECT_EQ(c.selection, selection()) << c.where;
  }
}

TEST_F(GridCommands, auto_select_follows_the_current_cell_and_clearing_it_empties_the_selection) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  HWND box = forms::testing::find_child(grid.window(), L"Button", L"Select the elements of the chosen category");
  ASSERT_NE(nullptr, box);
  grid.click(name_col, 2);
  const std::vector<std::string> beta = {"select(" + selected + ", false)", "select_many(ptr, 1, 2)", "apply_select_rules()",
                                         "invalidate()"};

  record();
  grid.click(name_col, 1);
  expect_calls({}, calls());  // auto-select off: a move selects nothing

  grid.click(name_col, 2);
  record();
  forms::testing::press(box);
  expect_calls(beta, calls());  // ticking selects the current row's objects

  record();
  grid.click(count_col, 2);
  expect_calls(beta, calls());  // another column of the same row

  record();
  grid.key(VK_UP);
  expect_calls({"select(" + selected + ", false)", "select_many(ptr, 2, 2)", "apply_select_rules()", "invalidate()"}, calls());
  EXPECT_EQ((std::vector<ObjectId>{a1, a2}), selection());

  const int rules = host::state().select_rule_applications;
  record();
  forms::testing::press(box);
  expect_calls({"select(" + selected + ", false)", "invalidate()"}, calls());  // clearing the box: no rules
  EXPECT_TRUE(selection().empty());
  EXPECT_EQ(rules, host::state().select_rule_applications);

  record();
  grid.click(name_col, 3);
  expect_calls({}, calls());  // off again
}

}  // namespace
