// The grid's pop-up menu and the name dialog through the real DLL in the
// host: the menu's captions and enabled items, adding, renaming and deleting
// categories through the real dialog, and what the dialog allows the user to
// type.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "category_window_fixture.h"
#include "window_commands.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace {

using plugin_test::CategoryGrid;
using plugin_test::close_by;
using plugin_test::ColourDialogDriver;
using plugin_test::expect_calls;
using plugin_test::id_text;
using plugin_test::MenuItem;
using plugin_test::name_col;
using plugin_test::NameDialogDriver;
using plugin_test::paste_text;
using plugin_test::type_text;
using test_support::colour_file;
using viewer::ObjectId;

// Indexes into the four-item pop-up menu (Add, Rename, the "-" separator, Delete). The separator
// takes index 2, so Delete is 3.
constexpr int item_add = 0;
constexpr int item_rename = 1;
constexpr int item_delete = 3;

// Adds use_dialog to the category window fixture. The menu tests open the Status window, whose
// list holds Alpha, Beta, Empty and the rest group.
class CategoryMenu : public plugin_test::CategoryWindowTest {
 protected:
  // Adds or renames through the menu on the current row, with the dialog
  // driven by `edit` and closed as asked.
  plugin_test::NameDialogSeen use_dialog(const CategoryGrid& grid, int item, std::function<void(HWND)> edit, close_by how) {
    // The driver is built before the menu item is chosen, so it is already waiting when the dialog
    // opens. The dialog is edited and closed from the driver, not from this function.
    NameDialogDriver dialog(std::move(edit), how);
    // Row 0 is passed here. The captions test shows that a right click does not move the current
    // row, so the item acts on the row the test clicked before.
    plugin_test::popup_menu(grid, name_col, 0, item);
    // Lets pending messages run, so the dialog's result reaches the grid before the driver's
    // record is read.
    session.pump(20);
    // A timeout means the dialog was never seen. seen() is still returned, so the caller's own
    // checks report what is missing.
    EXPECT_FALSE(dialog.timed_out());
    return dialog.seen();
  }
};

// The name dialog: a form of the plug-in with a combo box.
bool is_name_dialog(HWND h) {
  // Tells the name dialog apart from other windows by its form class and a ComboBox child. The
  // Enter/Escape test passes this to both of its modal drivers.
  return forms::testing::class_name(h) == L"yolm_form" && forms::testing::find_child(h, L"ComboBox") != nullptr;
}

// Captures the text by value, so the edit action can run after the caller's string is gone.
std::function<void(HWND)> typing(std::wstring text) {
  return [text](HWND edit) { type_text(edit, text); };
}

// Each case makes a row current, then reads the menu twice: once on the current row, and once
// through a right click on a different row. Both must give the same captions. Row 4 is the rest
// group: Rename and Delete lose the quoted name there and are disabled.
TEST_F(CategoryMenu, captions_name_the_current_category_between_straight_quotes) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  struct Case {
    int row;
    std::vector<MenuItem> menu;
  };
  const std::vector<Case> cases = {
      {1, {{L"Add", true}, {L"Rename: \"Alpha\"", true}, {L"-", true}, {L"Delete: \"Alpha\"", true}}},
      {3, {{L"Add", true}, {L"Rename: \"Empty\"", true}, {L"-", true}, {L"Delete: \"Empty\"", true}}},
      {4, {{L"Add", true}, {L"Rename", false}, {L"-", true}, {L"Delete", false}}},
  };
  // Recording starts after the window is open. The final expect_calls({}) therefore proves that
  // the clicks and menus made no host call at all.
  record();
  for (const Case& c : cases) {
    grid.click(name_col, c.row);
    EXPECT_EQ(c.menu, plugin_test::menu_on_current_row(grid)) << "row " << c.row;
    // A right click on another row's name does not move the current row.
    EXPECT_EQ(c.menu, plugin_test::popup_menu(grid, name_col, c.row == 1 ? 2 : 1)) << "row " << c.row;
  }
  expect_calls({}, calls());
}

TEST_F(CategoryMenu, outside_the_list_rename_and_delete_are_plain_and_disabled) {
  // On a current row that holds no category, the menu looks the same as on the rest group's row.
  CategoryGrid grid = status_grid_on_a_row_outside_the_list();
  ASSERT_TRUE(grid);
  EXPECT_EQ((std::vector<MenuItem>{{L"Add", true}, {L"Rename", false}, {L"-", true}, {L"Delete", false}}),
            plugin_test::menu_on_current_row(grid));
}

// Cancels an Add dialog and then a Rename dialog. Add opens empty and Rename opens with the row's
// name. In both, OK starts disabled.
TEST_F(CategoryMenu, the_name_dialog_opens_empty_at_the_windows_centre) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  RECT window{};
  GetWindowRect(grid.window(), &window);
  grid.click(name_col, 1);
  record();
  const auto seen = use_dialog(grid, item_add, nullptr, close_by::cancel);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(L"Add status", seen.caption);
  EXPECT_EQ(L"Add", seen.ok_caption);
  EXPECT_EQ(L"Cancel", seen.cancel_caption);
  EXPECT_EQ(L"", seen.initial_text);
  EXPECT_FALSE(seen.ok_enabled_at_start);
  // The client area is 180 by 70.
  EXPECT_EQ(180, seen.client.right);
  EXPECT_EQ(70, seen.client.bottom);
  EXPECT_EQ(0u, seen.style & WS_THICKFRAME) << "a fixed dialog frame";
  EXPECT_NE(0u, seen.style & WS_SYSMENU) << "a close box";
  // The dialog's top-left corner, not its centre, lands on the window's centre. For example, a
  // window from x 100 to 345 gives 100 + 245 / 2 = 222 as the dialog's left, with integer
  // division.
  EXPECT_EQ(window.left + (window.right - window.left) / 2, seen.window.left);
  EXPECT_EQ(window.top + (window.bottom - window.top) / 2, seen.window.top);
  // Only the caption and the OK text are fetched when the add dialog opens. No text is fetched for
  // Cancel here.
  expect_calls({"get_text(\"add_status\")", "get_text(\"menu_add\")"}, calls());

  grid.click(name_col, 2);
  const auto renaming = use_dialog(grid, item_rename, nullptr, close_by::cancel);
  EXPECT_EQ(L"Rename status", renaming.caption);
  EXPECT_EQ(L"Rename", renaming.ok_caption);
  EXPECT_EQ(L"Beta", renaming.initial_text);
  EXPECT_FALSE(renaming.ok_enabled_at_start);
  // The window has not moved, so the rename dialog opens at the same place as the add dialog.
  EXPECT_EQ(seen.window.left, renaming.window.left);

  // The Batches window takes its own captions, so the dialog's caption follows the kind of window
  // it was opened from.
  CategoryGrid batch = open_window(L"Batches");
  ASSERT_TRUE(batch);
  batch.click(name_col, 1);
  EXPECT_EQ(L"Add batch", use_dialog(batch, item_add, nullptr, close_by::cancel).caption);
  EXPECT_EQ(L"Rename batch", use_dialog(batch, item_rename, nullptr, close_by::cancel).caption);
}

// Runs without the fixture, in a session set to German. Each window is reached through its German
// ribbon button. Both windows use the same Cancel text.
TEST(CategoryMenuLanguage, the_name_dialogs_texts_in_german) {
  plugin_test::PluginSession session({.language = L"de"});
  struct Case {
    const wchar_t* ribbon_button;
    const wchar_t* window;
    const wchar_t* caption;
    const wchar_t* ok;
  };
  // The texts of data/lang.de.
  const std::vector<Case> cases = {
      {L"Status", L"Status", L"Status hinzuf\u00FCgen", L"Hinzuf\u00FCgen"},
      {L"Chargen", L"Chargen", L"Charge hinzuf\u00FCgen", L"Hinzuf\u00FCgen"},
  };
  // Indexed, so each failure names the case's row.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    session.click(c.ribbon_button);
    session.pump(30);
    CategoryGrid grid(session.find_window(c.window));
    ASSERT_TRUE(grid) << "row " << i;
    // The dialog is only looked at, then cancelled with nothing typed.
    NameDialogDriver dialog(nullptr, close_by::cancel);
    // No row is clicked first. Add is enabled on every row in the captions test, including the
    // rest group's row.
    plugin_test::popup_menu(grid, name_col, 0, item_add);
    session.pump(20);
    EXPECT_FALSE(dialog.timed_out()) << "row " << i;
    EXPECT_EQ(c.caption, dialog.seen().caption) << "row " << i;
    EXPECT_EQ(c.ok, dialog.seen().ok_caption) << "row " << i;
    EXPECT_EQ(L"Abbrechen", dialog.seen().cancel_caption) << "row " << i;
  }
}

// Each case opens Add on Alpha's row, runs its edit and cancels. The box's text and the OK state
// are read before the dialog closes.
TEST_F(CategoryMenu, what_the_user_types_into_the_add_dialog) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  struct Case {
    const char* what;
    std::function<void(HWND)> edit;
    std::wstring text;  // the box afterwards
    bool ok;
  };
  // Types Gamma, then puts an empty selection at index 2 (between "Ga" and "mma") and types there.
  // For example, ",x" gives "Ga" + "x" + "mma" = "Gaxmma". The comma is dropped and the caret
  // stays where the x went.
  auto home_then = [](std::wstring text) {
    return [text](HWND edit) {
      type_text(edit, L"Gamma");
      SendMessageW(edit, EM_SETSEL, 2, 2);
      type_text(edit, text);
    };
  };
  // "Gamma" typed, the characters from `from` to `to` selected, the text
  // pasted over them, then "!" typed.
  auto paste_inside_then = [](int from, int to, std::wstring text) {
    // Worked cases. (1, 4, ",b,") selects "amm", pastes only "b" and types "!" after it, giving
    // "Gb!a". (2, 2, "x,y\"z") pastes "xyz" at index 2, giving "Gaxyz!mma".
    return [from, to, text](HWND edit) {
      type_text(edit, L"Gamma");
      SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
      paste_text(edit, text);
      type_text(edit, L"!");
    };
  };
  // Commas and double quotes vanish whether typed or pasted, and the spaces around a name stay in
  // the box. OK stays disabled for an empty or all-space name, for an existing name once its
  // spaces are ignored, and for the rest group's "Unknown". A change of letter case counts as a
  // new name.
  const std::vector<Case> cases = {
      {"a new name", typing(L"Gamma"), L"Gamma", true},
      {"spaces around a new name stay in the box", typing(L"  Gamma  "), L"  Gamma  ", true},
      {"a comma typed at the end vanishes", typing(L"Gamma,"), L"Gamma", true},
      {"a comma typed inside vanishes", home_then(L","), L"Gamma", true},
      {"a double quote typed inside vanishes", home_then(L"\""), L"Gamma", true},
      {"a pasted comma and double quote vanish", [](HWND edit) { paste_text(edit, L"G,a\"mma"); }, L"Gamma", true},
      // The caret stays where the user was typing.
      {"Gam,ma typed", typing(L"Gam,ma"), L"Gamma", true},
      {"Gam\"ma typed", typing(L"Gam\"ma"), L"Gamma", true},
      {"a comma typed inside, then a letter", home_then(L",x"), L"Gaxmma", true},
      {"a paste inside, then a letter", paste_inside_then(2, 2, L"x,y\"z"), L"Gaxyz!mma", true},
      {"a paste over a selection, then a letter", paste_inside_then(1, 4, L",b,"), L"Gb!a", true},
      {"an existing name", typing(L"Alpha"), L"Alpha", false},
      {"an existing name in spaces", typing(L" Alpha "), L" Alpha ", false},
      {"an existing name in other letter case", typing(L"alpha"), L"alpha", true},
      {"the rest group's name", typing(L"Unknown"), L"Unknown", false},
      {"spaces only", typing(L"   "), L"   ", false},
      {"typed and deleted again", [](HWND edit) { type_text(edit, L"G\b"); }, L"", false},
  };
  // Row 1 is Alpha. Every add case starts from this row.
  grid.click(name_col, 1);
  for (const Case& c : cases) {
    // Recording restarts for each case, so each case's host calls are checked on their own.
    record();
    const auto seen = use_dialog(grid, item_add, c.edit, close_by::cancel);
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(seen.ok_enabled_at_start);
    EXPECT_EQ(c.text, seen.text);
    EXPECT_EQ(c.ok, seen.ok_enabled);
    // Cancelled: the texts were fetched, nothing else happened.
    expect_calls({"get_text(\"add_status\")", "get_text(\"menu_add\")"}, calls());
  }
  // Every dialog was cancelled, so the list is unchanged. rows() lists the rest group as "(rest)".
  EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"Beta", L"Empty", L"(rest)"}), rows(grid));
}

// Each case opens Rename on Alpha and cancels. OK is enabled only when the text, with its spaces
// ignored, differs from "Alpha" and from every other name. For example, at(5, "2,") puts the caret
// after "Alpha", and the comma is dropped, leaving "Alpha2".
TEST_F(CategoryMenu, what_the_user_types_into_the_rename_dialog) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  // at() places an empty selection at `caret`. replacing() selects the whole box with (0, -1), so
  // the typed text replaces the initial name.
  auto at = [](int caret, std::wstring text) {
    return [caret, text](HWND edit) {
      SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(caret), static_cast<LPARAM>(caret));
      type_text(edit, text);
    };
  };
  auto replacing = [](std::wstring text) {
    return [text](HWND edit) {
      SendMessageW(edit, EM_SETSEL, 0, -1);
      type_text(edit, text);
    };
  };
  struct Case {
    const char* what;
    std::function<void(HWND)> edit;
    std::wstring text;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"a space after its own name", at(5, L" "), L"Alpha ", false},
      {"a space before its own name", at(0, L" "), L" Alpha", false},
      {"another category's name", replacing(L"Beta"), L"Beta", false},
      {"its own name in other letter case", replacing(L"ALPHA"), L"ALPHA", true},
      {"a new name", replacing(L"Zulu"), L"Zulu", true},
      {"a comma typed after a new name", at(5, L"2,"), L"Alpha2", true},
      {"a comma typed inside, then a letter", at(2, L",x"), L"Alxpha", true},
  };
  grid.click(name_col, 1);
  for (const Case& c : cases) {
    // No record() here: these cases check only the dialog, not the host calls.
    const auto seen = use_dialog(grid, item_rename, c.edit, close_by::cancel);
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(L"Alpha", seen.initial_text);
    EXPECT_FALSE(seen.ok_enabled_at_start);
    EXPECT_EQ(c.text, seen.text);
    EXPECT_EQ(c.ok, seen.ok_enabled);
  }
  // Every rename was cancelled, so the names are as before.
  EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"Beta", L"Empty", L"(rest)"}), rows(grid));
}

// A name read from a file keeps its quote and comma in the menu captions and in the dialog's first
// text. The first edit then strips every comma and quote in the box, not just the one typed: `Say
// "hi", x` plus "!" becomes "Say hi x!".
TEST_F(CategoryMenu, a_name_with_quotes_and_commas_is_shown_unchanged_until_the_first_edit) {
  // A category file can carry a double quote and a comma in a name.
  plugin_test::write_text_file(folder + L"\\model_status.csv", "IFC GUID,STATUS\r\nA1,Say \"hi\", x\r\n");
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  grid.click(name_col, 1);
  const std::vector<MenuItem> menu = plugin_test::menu_on_current_row(grid);
  ASSERT_EQ(4u, menu.size());
  EXPECT_EQ(L"Rename: \"Say \"hi\", x\"", menu[item_rename].caption);
  EXPECT_EQ(L"Delete: \"Say \"hi\", x\"", menu[item_delete].caption);
  const auto seen = use_dialog(
      grid, item_rename,
      [](HWND edit) {
        // `Say "hi", x` is 11 characters long.
        SendMessageW(edit, EM_SETSEL, 11, 11);  // at the end
        type_text(edit, L"!");
      },
      close_by::ok);
  EXPECT_EQ(L"Say \"hi\", x", seen.initial_text);
  EXPECT_EQ(L"Say hi x!", seen.text);
  EXPECT_TRUE(seen.ok_enabled);
  // OK renamed the row to the filtered text. The file listed one category, so only it and the rest
  // group remain.
  EXPECT_EQ((std::vector<std::wstring>{L"Say hi x!", L"(rest)"}), rows(grid));
}

// Each case types Gamma so that OK is enabled, then posts Enter or Escape to the name box. Neither
// key may close the dialog. A second driver closes it through SC_CLOSE instead. Nothing is added,
// renamed or written to the colour file.
TEST_F(CategoryMenu, enter_and_escape_go_through_the_dialogs_own_modal_loop) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  struct Case {
    const char* what;
    int item;
    UINT key;
    bool open_after_key;
  };
  const std::vector<Case> cases = {
      {"Enter in the add dialog presses nothing, not even an enabled OK", item_add, VK_RETURN, true},
      {"Escape in the add dialog presses nothing", item_add, VK_ESCAPE, true},
      {"Enter in the rename dialog presses nothing", item_rename, VK_RETURN, true},
      {"Escape in the rename dialog presses nothing", item_rename, VK_ESCAPE, true},
  };
  // The file that a rename writes the colours to. It must still be missing after every case.
  const std::wstring colour_file = session.user_data_dir() + L"uda3_colors.dat";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid.click(name_col, 1);
    // The key is posted to the focused name box and the timer tick returns:
    // the dialog's own loop takes the key as it takes the keyboard's. A later
    // tick of that loop looks whether the dialog is still open and cancels it.
    bool typed = false, ok_enabled = false, open_after_key = false;
    // Declared outside the first driver's callback, so the second driver lives on after that
    // callback returns, until it is reset after the pump.
    std::unique_ptr<forms::testing::modal_driver> look;
    forms::testing::modal_driver keys(is_name_dialog, [&](HWND dialog) {
      HWND box = GetFocus();
      // Checks that the focus sits inside the dialog before anything is typed into it.
      typed = box && IsChild(dialog, box);
      SendMessageW(box, EM_SETSEL, 0, -1);
      type_text(box, L"Gamma");
      ok_enabled = IsWindowEnabled(forms::testing::find_child(dialog, L"Button")) != FALSE;
      PostMessageW(box, WM_KEYDOWN, c.key, host::key_lparam(c.key));
      PostMessageW(box, WM_KEYUP, c.key, host::key_lparam(c.key, true));
      // Created only after the keys are posted, so it can only match a later tick. If Enter or
      // Escape had closed the dialog, this driver would never fire and open_after_key would stay
      // false.
      look = std::make_unique<forms::testing::modal_driver>(is_name_dialog, [&](HWND still_open) {
        open_after_key = true;
        PostMessageW(still_open, WM_SYSCOMMAND, SC_CLOSE, 0);
      });
    });
    record();
    plugin_test::popup_menu(grid, name_col, 0, c.item);
    session.pump(20);
    look.reset();  // the dialog has closed: its driver is not left to close another window
    EXPECT_TRUE(keys.done());
    EXPECT_TRUE(typed) << "the name box has the focus";
    EXPECT_TRUE(ok_enabled) << "Gamma may be confirmed";
    EXPECT_EQ(c.open_after_key, open_after_key);
    // Add and Rename fetch different caption keys, so the expected calls depend on the item.
    if (c.item == item_add)
      expect_calls({"get_text(\"add_status\")", "get_text(\"menu_add\")"}, calls());
    else
      expect_calls({"get_text(\"rename_status\")", "get_text(\"menu_rename\")"}, calls());
    EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"Beta", L"Empty", L"(rest)"}), rows(grid)) << "nothing added or renamed";
    // INVALID_FILE_ATTRIBUTES here means the colour file does not exist.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(colour_file.c_str())) << "no rename stored the colours";
  }

  grid.click(name_col, 1);
  // Like Cancel, the close box discards a name that OK would have accepted.
  const auto closed = use_dialog(grid, item_add, typing(L"Gamma"), close_by::close_box);
  EXPECT_TRUE(closed.ok_enabled);
  EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"Beta", L"Empty", L"(rest)"}), rows(grid))
      << "the close box did not add Gamma";
}

// The colour file is written after the list was built. The add must read it again: the deletion
// below then colours Alpha's objects from it. " Charlie " is trimmed and sorted between Beta and
// Empty.
TEST_F(CategoryMenu, add_sorts_the_new_category_into_place_with_its_stored_colour) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  // Colours stored since the list was built.
  test_support::create_dirs(session.user_data_dir().substr(0, session.user_data_dir().size() - 1));
  test_support::write_file(session.user_data_dir() + L"uda3_colors.dat",
                           colour_file({{L"Alpha", 0xFF00FF00}, {L"Charlie", 0xFF0000FF}}));
  grid.click(name_col, 1);
  record();
  const auto seen = use_dialog(grid, item_add, typing(L" Charlie "), close_by::ok);
  ASSERT_TRUE(seen.ok_enabled);
  expect_calls({"get_text(\"add_status\")", "get_text(\"menu_add\")"}, calls());  // the model is not recoloured
  EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"Beta", L"Charlie", L"Empty", L"(rest)"}), rows(grid));

  // The list's colours were read again: deleting Empty recolours from them.
  grid.click(name_col, 4);
  record();
  plugin_test::popup_menu(grid, name_col, 0, item_delete);
  // The rest group's default comes first for all objects, then the list from last to first. Beta's
  // b1 gets its default, and Alpha's a1 and a2 get the green stored in the file after the window
  // opened. Charlie and Empty hold no objects and make no call.
  expect_calls({"set_object_default_color(" + all + ", true)", "set_object_default_color(" + id_text(b1) + ", true)",
                "set_object_color(" + id_text(a1) + ", 0xff00ff00, true)",
                "set_object_color(" + id_text(a2) + ", 0xff00ff00, true)", "select(" + selected + ", false)", "invalidate()"},
               calls());
  // Charlie keeps the stored colour: a rename stores every colour under the
  // current names.
  grid.click(name_col, 3);
  use_dialog(
      grid, item_rename,
      [](HWND edit) {
        SendMessageW(edit, EM_SETSEL, 7, 7);
        type_text(edit, L"2");
      },
      close_by::ok);
  // Charlie's colour is found under its new name, because the rename wrote every colour under the
  // current names.
  const auto file = plugin_test::read_colour_file(session.user_data_dir() + L"uda3_colors.dat");
  // A missing entry compares as 0 and fails the check, instead of throwing from at().
  EXPECT_EQ(0xFF0000FFu, file.count(L"Charlie2") ? file.at(L"Charlie2") : 0u);
}

// Enter on Alpha's row opens the colour dialog, where the driver picks a colour and confirms. The
// rename then types "Zulu  " over the whole box; the trailing spaces are trimmed.
TEST_F(CategoryMenu, rename_keeps_the_row_and_the_colour_under_the_new_name) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  grid.click(name_col, 1);
  {
    ColourDialogDriver colour(0xFF804020, true);
    // The driver answers the colour dialog inside this block and is gone at its end.
    grid.type(L'\r');
  }
  record();
  const auto seen = use_dialog(
      grid, item_rename,
      [](HWND edit) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        type_text(edit, L"Zulu  ");
      },
      close_by::ok);
  ASSERT_TRUE(seen.ok_enabled);
  expect_calls({"get_text(\"rename_status\")", "get_text(\"menu_rename\")"}, calls());  // no recolouring
  EXPECT_EQ((std::vector<std::wstring>{L"Zulu", L"Beta", L"Empty", L"(rest)"}), rows(grid)) << "the row stays";
  const auto file = plugin_test::read_colour_file(session.user_data_dir() + L"uda3_colors.dat");
  // The old name keeps its entry next to the new one. Categories without a colour are stored as
  // 0x00FFFFFF, and the rest group is stored as "Unknown". The dialog's 0xFF804020 is stored as
  // 0xFF204080.
  const std::map<std::wstring, std::uint32_t> want = {{L"Alpha", 0xFF204080}, {L"Beta", 0x00FFFFFF}, {L"Empty", 0x00FFFFFF},
                                                      {L"Unknown", 0x00FFFFFF}, {L"Zulu", 0xFF204080}};
  EXPECT_EQ(want, file);
  // colour_of gives lower-case hex text.
  EXPECT_EQ("0xff204080", colour_of(a1)) << "the objects keep the colour";

  // The next add sorts the renamed row into place.
  grid.click(name_col, 1);
  // The renamed row stayed in place until this add. The add re-sorts the whole list, so Zulu moves
  // to the end.
  use_dialog(grid, item_add, typing(L"Delta"), close_by::ok);
  EXPECT_EQ((std::vector<std::wstring>{L"Beta", L"Delta", L"Empty", L"Zulu", L"(rest)"}), rows(grid));
}

// The rest group and Beta are coloured through the colour dialog. Then Empty and Beta are deleted,
// checking the host calls and the grid after each.
TEST_F(CategoryMenu, delete_shrinks_the_grid_and_recolours_at_once) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  grid.click(name_col, 4);
  {
    ColourDialogDriver colour(0xFFFF0000, true);  // the rest group red
    grid.type(L'\r');
  }
  grid.click(name_col, 2);
  {
    ColourDialogDriver colour(0xFF0000FF, true);  // Beta blue
    grid.type(L'\r');
  }
  // Beta's chosen 0xFF0000FF is applied to its object b1 as 0xffff0000. In the same way, the rest
  // group's 0xFFFF0000 is applied below as 0xff0000ff.
  EXPECT_EQ("0xffff0000", colour_of(b1));

  // Empty, just above the rest group: the rest group moves up one row.
  grid.click(name_col, 3);
  record();
  plugin_test::popup_menu(grid, name_col, 0, item_delete);
  // The order is the rest group for all objects, then Beta's b1, then Alpha's uncoloured a1 and
  // a2, from the last row to the first. Empty holds no objects and no longer appears.
  expect_calls({"set_object_color(" + all + ", 0xff0000ff, true)", "set_object_color(" + id_text(b1) + ", 0xffff0000, true)",
                "set_object_default_color(" + id_text(a1) + ", true)", "set_object_default_color(" + id_text(a2) + ", true)",
                "select(" + selected + ", false)", "invalidate()"},
               calls());
  EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"Beta", L"(rest)"}), rows(grid));
  // No row below the rest group: the current row stays on it.
  grid.key(VK_DOWN);
  record();
  grid.type(L' ');
  expect_calls({"select(" + selected + ", false)", "select(" + all + ", true)", "select_many(ptr, 2, 0)",
                "select_many(ptr, 1, 0)", "apply_select_rules()", "invalidate()"},
               calls());

  // Beta: its object takes the rest group's colour at once.
  grid.click(name_col, 2);
  plugin_test::popup_menu(grid, name_col, 0, item_delete);
  // Once Beta is gone, b1 belongs to no category and takes the colour applied to all objects.
  EXPECT_EQ("0xff0000ff", colour_of(b1));
  EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"(rest)"}), rows(grid));
  const auto file = plugin_test::read_colour_file(session.user_data_dir() + L"uda3_colors.dat");
  // Deleting does not remove a name from the colour file.
  EXPECT_EQ(1u, file.count(L"Beta")) << "the colour file keeps a deleted category's colour";
  EXPECT_EQ("", session.violations());
}

// What the grid itself paints as the list changes: the texts drawn in each
// cell, header included, not the menu's captions.
TEST_F(CategoryMenu, the_grid_paints_each_name_after_add_rename_and_delete) {
  // painted_rows gives the header and then each row's name, count and colour cell. The colour cell
  // paints no text. The rest group is painted as "Unknown" with an empty count.
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  using Rows = std::vector<std::vector<std::wstring>>;
  const std::vector<std::wstring> header = {L"Status", L"Count", L"Colour"};
  const std::vector<std::wstring> rest = {L"Unknown", L"", L""};
  EXPECT_EQ((Rows{header, {L"Alpha", L"2", L""}, {L"Beta", L"1", L""}, {L"Empty", L"0", L""}, rest}), painted_rows(grid));

  grid.click(name_col, 1);
  // Charlie has no objects, so its count is 0. It is sorted between Beta and Empty.
  use_dialog(grid, item_add, typing(L"Charlie"), close_by::ok);
  EXPECT_EQ((Rows{header, {L"Alpha", L"2", L""}, {L"Beta", L"1", L""}, {L"Charlie", L"0", L""}, {L"Empty", L"0", L""}, rest}),
            painted_rows(grid))
      << "added, sorted into place";

  grid.click(name_col, 2);
  // Row 2 is Beta. As Zulu it keeps its count of 1 and its row, without being re-sorted.
  use_dialog(
      grid, item_rename,
      [](HWND edit) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        type_text(edit, L"Zulu");
      },
      close_by::ok);
  EXPECT_EQ((Rows{header, {L"Alpha", L"2", L""}, {L"Zulu", L"1", L""}, {L"Charlie", L"0", L""}, {L"Empty", L"0", L""}, rest}),
            painted_rows(grid))
      << "renamed in its row";

  grid.click(name_col, 3);
  // Row 3 is Charlie.
  plugin_test::popup_menu(grid, name_col, 0, item_delete);
  EXPECT_EQ((Rows{header, {L"Alpha", L"2", L""}, {L"Zulu", L"1", L""}, {L"Empty", L"0", L""}, rest}), painted_rows(grid))
      << "Charlie deleted";
}

}  // namespace
