// The category grid repaints itself after each command that changes what it
// shows, through the real DLL in the host: add, rename and delete from the
// grid's pop-up menu, a colour picked with Enter, a file opened with the
// open button, and an assignment from the host's context menu. Only what
// the grid paints of its own accord is recorded (support/grid_own_paint.h):
// a command that forgets to redraw the grid leaves it unpainted, and the
// old texts stay on the screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "category_window_fixture.h"
#include "grid_own_paint.h"
#include "host_events.h"

namespace {

using plugin_test::CategoryGrid;
using plugin_test::close_by;
using plugin_test::ColourDialogDriver;
using plugin_test::FileDialogDriver;
using plugin_test::GridOwnPaint;
using plugin_test::name_col;
using plugin_test::NameDialogDriver;
using plugin_test::narrow;
using plugin_test::PaintedGrid;

using Rows = std::vector<std::vector<std::wstring>>;
// Row to the colour of its swatch, 0xAARRGGBB as GDI+ takes it.
using Fills = std::map<int, std::string>;

Fills hex(const std::map<int, std::uint32_t>& fills) {
  Fills out;
  for (const auto& [row, argb] : fills) {
    char text[16];
    snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(argb));
    out[row] = text;
  }
  return out;
}

constexpr int item_add = 0;
constexpr int item_rename = 1;
constexpr int item_delete = 3;

const std::vector<std::wstring> header = {L"Status", L"Count", L"Colour"};
const std::vector<std::wstring> rest = {L"Unknown", L"", L""};

class GridRepaint : public plugin_test::CategoryWindowTest {
 protected:
  // Runs a command on the grid and answers what the grid painted by itself
  // once the command had changed the list. The command gets the recording,
  // for the drivers of its dialogs.
  PaintedGrid own_paint(const CategoryGrid& grid, const std::function<void(GridOwnPaint&)>& command) {
    GridOwnPaint paint(grid);
    command(paint);
    const PaintedGrid painted = paint.finish();
    for (const std::wstring& fault : paint.faults()) ADD_FAILURE() << "the recording: " << narrow(fault);
    for (const std::wstring& text : painted.stray) ADD_FAILURE() << "painted outside the cells: " << narrow(text);
    return painted;
  }

  // The name dialog through the pop-up menu: `edit` types, then the dialog
  // is moved clear of the window and closed as asked.
  void name_dialog(const CategoryGrid& grid, GridOwnPaint& paint, int item, std::function<void(HWND)> edit, close_by how) {
    NameDialogDriver dialog(
        [&](HWND field) {
          if (edit) edit(field);
          paint.before_answer(GetAncestor(field, GA_ROOT));
        },
        how);
    plugin_test::popup_menu_beside_window(grid, item, [&](HWND menu) { paint.before_answer(menu); });
    session.pump(20);
    EXPECT_TRUE(dialog.seen().shown);
    EXPECT_FALSE(dialog.timed_out());
  }

  // Enter on the current row; the colour dialog answers `argb` (0xAARRGGBB)
  // or is cancelled.
  void pick_colour(const CategoryGrid& grid, GridOwnPaint& paint, std::uint32_t argb, bool confirm) {
    ColourDialogDriver dialog(argb, confirm, [&](HWND h) { paint.before_answer(h); });
    grid.type(L'\r');
    session.pump(20);
    EXPECT_TRUE(dialog.seen().shown);
    EXPECT_FALSE(dialog.timed_out());
  }

  // The open button; the file dialog answers `answer` or is cancelled.
  void open_file(const CategoryGrid& grid, GridOwnPaint& paint, const std::wstring& answer) {
    FileDialogDriver dialog(answer, [&](HWND h) { paint.before_answer(h); });
    forms::testing::press(plugin_test::bottom_button(grid.window(), plugin_test::open_button));
    session.pump(30);
    EXPECT_TRUE(dialog.seen().shown);
    EXPECT_FALSE(dialog.timed_out());
  }
};

std::function<void(HWND)> typing(std::wstring text) {
  return [text](HWND edit) { plugin_test::type_text(edit, text); };
}

std::function<void(HWND)> replacing_by(std::wstring text) {
  return [text](HWND edit) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
    plugin_test::type_text(edit, text);
  };
}

// One command after the other on the status window; after each, the whole
// grid as it painted itself: every row with the list as the command left
// it, and the swatches that have a colour.
TEST_F(GridRepaint, the_grid_paints_the_new_list_by_itself_after_each_command) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  host::state().find(r1)->has_representation = true;  // R1 stays selected when the user picks it
  plugin_test::write_text_file(folder + L"\\other.csv", "IFC GUID,STATUS\r\nR1,Omega\r\nB1,Omega\r\n");

  struct Step {
    const char* command;
    int current_row;  // the row clicked before the command (0: none)
    std::function<void(GridOwnPaint&)> run;
    Rows rows;
    Fills fills;
  };
  const std::vector<Step> steps = {
      {"add Charlie", 1,
       [&](GridOwnPaint& p) { name_dialog(grid, p, item_add, typing(L"Charlie"), close_by::ok); },
       {header, {L"Alpha", L"2", L""}, {L"Beta", L"1", L""}, {L"Charlie", L"0", L""}, {L"Empty", L"0", L""}, rest},
       {}},
      {"rename Beta to Zulu", 2,
       [&](GridOwnPaint& p) { name_dialog(grid, p, item_rename, replacing_by(L"Zulu"), close_by::ok); },
       {header, {L"Alpha", L"2", L""}, {L"Zulu", L"1", L""}, {L"Charlie", L"0", L""}, {L"Empty", L"0", L""}, rest},
       {}},
      {"delete Charlie", 3,
       [&](GridOwnPaint& p) {
         plugin_test::popup_menu_beside_window(grid, item_delete, [&](HWND menu) { p.before_answer(menu); });
       },
       {header, {L"Alpha", L"2", L""}, {L"Zulu", L"1", L""}, {L"Empty", L"0", L""}, rest},
       {}},
      {"colour of Zulu", 2, [&](GridOwnPaint& p) { pick_colour(grid, p, 0xFF804020, true); },
       {header, {L"Alpha", L"2", L""}, {L"Zulu", L"1", L""}, {L"Empty", L"0", L""}, rest},
       {{2, "0xFF804020"}}},
      {"colour of the rest group", 4, [&](GridOwnPaint& p) { pick_colour(grid, p, 0xFF00FF00, true); },
       {header, {L"Alpha", L"2", L""}, {L"Zulu", L"1", L""}, {L"Empty", L"0", L""}, rest},
       {{2, "0xFF804020"}, {4, "0xFF00FF00"}}},
      {"R1 assigned to Zulu from the host's context menu", 0,
       [&](GridOwnPaint&) {
         host::user_select({r1});
         const int item = host::find_menu_entry(host::open_context_menu(), L"Zulu");
         ASSERT_NE(0, item);
         ASSERT_TRUE(session.click(item));
       },
       {header, {L"Alpha", L"2", L""}, {L"Zulu", L"2", L""}, {L"Empty", L"0", L""}, rest},
       {{2, "0xFF804020"}, {4, "0xFF00FF00"}}},
      // The rest group takes its stored colour back.
      {"open other.csv", 0, [&](GridOwnPaint& p) { open_file(grid, p, folder + L"\\other.csv"); },
       {header, {L"Omega", L"2", L""}, rest},
       {{2, "0xFF00FF00"}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    if (step.current_row > 0) grid.click(name_col, step.current_row);
    const PaintedGrid painted = own_paint(grid, step.run);
    EXPECT_EQ(1, painted.paints) << step.command << ": the grid painted itself once";
    EXPECT_EQ(step.rows, painted.rows) << step.command;
    EXPECT_EQ(step.fills, hex(painted.fills)) << step.command;
  }
}

// The recording sees nothing but the command: the same roads, menus and
// dialogs included, paint nothing when the command changes nothing (a
// cancelled dialog), or when it changes what the grid does not show (Space
// selects objects).
TEST_F(GridRepaint, a_road_that_changes_nothing_leaves_the_grid_unpainted) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  struct Case {
    const char* command;
    std::function<void(GridOwnPaint&)> run;
  };
  const std::vector<Case> cases = {
      {"add cancelled", [&](GridOwnPaint& p) { name_dialog(grid, p, item_add, typing(L"Charlie"), close_by::cancel); }},
      {"rename closed from the title bar",
       [&](GridOwnPaint& p) { name_dialog(grid, p, item_rename, replacing_by(L"Zulu"), close_by::close_box); }},
      {"colour cancelled", [&](GridOwnPaint& p) { pick_colour(grid, p, 0xFF804020, false); }},
      {"open cancelled", [&](GridOwnPaint& p) { open_file(grid, p, L""); }},
      {"the menu closed without a choice",
       [&](GridOwnPaint& p) { plugin_test::popup_menu_beside_window(grid, -1, [&](HWND menu) { p.before_answer(menu); }); }},
      {"Space", [&](GridOwnPaint&) { grid.type(L' '); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    grid.click(name_col, 2);
    const PaintedGrid painted = own_paint(grid, c.run);
    EXPECT_EQ(0, painted.paints) << c.command;
    EXPECT_EQ(Rows{}, painted.rows) << c.command;
  }
}

}  // namespace
