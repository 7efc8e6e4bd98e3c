// Answers armed before a modal window opens, worked through the window's real
// controls: the common open and save dialogs, our colour dialog, a form-layer
// name dialog (combo box, OK and Cancel that ignore Enter and Escape), message
// boxes and the form layer's pop-up menu. A modal window without an answer is
// closed and noted, so nothing waits for a person.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "colour_dialog/colour_dialog.h"
#include "colour_dialog/initialization.h"
#include "dialog_answers.h"
#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/file_dialogs.h"
#include "forms/form.h"
#include "forms/popup_menu.h"
#include "standin_windows.h"
#include "tests/support/test_paths.h"

namespace {

// Joins the records in the order they were made, each followed by "\n", so a whole run compares
// against one string.
std::string records_text(const host::DialogAnswers& answers) {
  std::string out;
  for (const auto& r : answers.records()) out += r + "\n";
  return out;
}

// A shown window standing in for the host's main window, and a form-layer
// window owned by it (the plug-in's windows are such forms).
struct AnswersTest : ::testing::Test {
  static forms::form_args main_args() {
    forms::form_args a;
    a.caption = L"main";
    a.client_width = 400;
    a.client_height = 300;
    a.left = 40;
    a.top = 40;
    return a;
  }
  static forms::form_args window_args(HWND owner) {
    forms::form_args a;
    a.caption = L"Batches";
    a.owner = owner;
    a.left = 120;
    a.top = 120;
    return a;
  }
  // Members are built in the order declared: main first, then window, whose owner is main's
  // handle, and last answers, tied to main's handle with a limit of 5000, the number the
  // time-limit test reports in milliseconds.
  forms::form main{main_args()};
  forms::form window{window_args(main.handle())};
  host::DialogAnswers answers{main.handle(), 5000};

  // Both windows are shown before any test opens a dialog, so each test starts with the main
  // window and the plug-in's window on screen.
  AnswersTest() {
    main.show();
    window.show();
  }

  // Builds an answer of one kind. text is the path, name or menu caption to give, and cancel asks
  // for the window to be dismissed instead.
  static host::Answer answer(host::Answer::Kind kind, std::wstring text = {}, bool cancel = false) {
    host::Answer a;
    a.kind = kind;
    a.text = std::move(text);
    a.cancel = cancel;
    return a;
  }
};

// Runs an open and a save dialog, each once answered with a path and once cancelled, all owned by
// the plug-in's window; every answer must be used up and raise no error.
TEST_F(AnswersTest, file_dialogs_take_the_path_or_are_cancelled) {
  const std::wstring dir = test_support::make_temp_dir(L"answers");
  test_support::write_file(dir + L"\\house.csv", "IFC GUID,BATCH\r\n");
  const struct {
    bool save;
    bool cancel;
    const wchar_t* typed;
    bool want_result;
  } rows[] = {
      {false, false, L"house.csv", true},
      {false, true, nullptr, false},
      {true, false, L"new.csv", true},
      {true, true, nullptr, false},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& row = rows[i];
    std::unique_ptr<forms::file_dialog> dialog;
    if (row.save)
      dialog = std::make_unique<forms::save_dialog>();
    else
      dialog = std::make_unique<forms::open_dialog>();
    dialog->initial_dir = dir;
    dialog->file_name = L"house.csv";
    dialog->filter = L"Batch files (*.csv)|*.csv";
    // Cancelled rows arm an empty path; only answered rows compare file_name with it.
    const std::wstring path = row.typed ? dir + L"\\" + row.typed : L"";
    answers.arm(answer(row.save ? host::Answer::save : host::Answer::open, path, row.cancel));
    EXPECT_EQ(row.want_result, dialog->execute(window.handle())) << "row " << i;
    // The chosen path is compared without regard to case, and a cancelled dialog must leave
    // file_name as the offered "house.csv".
    if (row.want_result)
      EXPECT_EQ(0, lstrcmpiW(path.c_str(), dialog->file_name.c_str())) << "row " << i;
    else
      EXPECT_EQ(L"house.csv", dialog->file_name) << "row " << i;
    EXPECT_TRUE(answers.armed().empty()) << "row " << i;
    EXPECT_EQ(std::vector<std::string>{}, answers.take_errors()) << "row " << i;
  }
  const std::string folder = test_support::narrow(dir);
  // Each record is numbered from 1 across the fixture's answers. It names the path or "cancel",
  // the file name offered, the starting folder and the caption of the owner window, here
  // "Batches".
  const std::string want = "1 open \"" + folder + "\\house.csv\" offered=\"house.csv\" folder=\"" + folder +
                           "\" owner=\"Batches\"\n"
                           "2 open cancel offered=\"house.csv\" folder=\"" + folder + "\" owner=\"Batches\"\n"
                           "3 save \"" + folder + "\\new.csv\" offered=\"house.csv\" folder=\"" + folder +
                           "\" owner=\"Batches\"\n"
                           "4 save cancel offered=\"house.csv\" folder=\"" + folder + "\" owner=\"Batches\"\n";
  EXPECT_EQ(want, records_text(answers));
  test_support::remove_tree(dir);
}

// The export's dialog is owned by the main window, which it disables; the
// plug-in's window beside it stays enabled and must be left alone.
TEST_F(AnswersTest, a_dialog_of_the_main_window_leaves_the_plugins_window_alone) {
  // The dialog is owned by main, not by window; afterwards the plug-in's window must still be
  // visible, that is, not closed as if it were the dialog.
  const std::wstring dir = test_support::make_temp_dir(L"answers_main");
  forms::save_dialog dialog;
  dialog.initial_dir = dir;
  dialog.file_name = L"house_export.csv";
  answers.arm(answer(host::Answer::save, dir + L"\\out_export.csv"));
  EXPECT_TRUE(dialog.execute(main.handle()));
  EXPECT_EQ(std::vector<std::string>{}, answers.take_errors());
  EXPECT_TRUE(IsWindowVisible(window.handle())) << "the plug-in's window was taken for a dialog and closed";
  EXPECT_EQ(0, lstrcmpiW((dir + L"\\out_export.csv").c_str(), dialog.file_name.c_str()));
  test_support::remove_tree(dir);
}

TEST_F(AnswersTest, the_colour_dialog_takes_the_colour_through_its_fields) {
  // initialize and finalize bracket both showings. The first answer sets 0x80102030 through the
  // dialog's fields; the second is a cancel, after which color must stay as it was.
  colour_dialog::initialize();
  colour_dialog::dialog dialog;
  host::Answer pick = answer(host::Answer::colour);
  pick.argb = 0x80102030;
  answers.arm(pick);
  ASSERT_TRUE(dialog.execute());
  EXPECT_EQ(0x80102030u, dialog.color);

  answers.arm(answer(host::Answer::colour, L"", true));
  EXPECT_FALSE(dialog.execute());
  EXPECT_EQ(0x80102030u, dialog.color) << "a cancelled dialog keeps its colour";
  colour_dialog::finalize();

  EXPECT_EQ(std::vector<std::string>{}, answers.take_errors());
  // owner=- because execute is called without an owner; the first record opens at 0xFF000000 and
  // the second at the colour the first one picked.
  EXPECT_EQ("1 colour 0x80102030 opened=0xFF000000 owner=-\n"
            "2 colour cancel opened=0x80102030 owner=-\n",
            records_text(answers))
      << "the second showing opens with the colour chosen before";
}

// Each row arms a name to type and whether to press OK, and the result is modal_ok only when OK is
// pressed and enabled. "Taken", blanks and an empty box leave OK disabled, so pressing it ends in
// cancel. "ab," lands in the box as "ab". With press_ok false the dialog is cancelled although OK
// is enabled.
TEST_F(AnswersTest, the_name_dialog_is_typed_into_and_ok_is_pressed_only_when_enabled) {
  standin::NameDialog dialog(window.handle());
  const struct {
    const wchar_t* start;
    const wchar_t* typed;
    bool press_ok;
    int want_result;
    const wchar_t* want_box;
    const char* want_record;
  } rows[] = {
      {L"", L"Batch 7", true, forms::modal_ok, L"Batch 7",
       "name \"Batch 7\" caption=\"Add batch\" opened=\"\" box=\"Batch 7\" ok_enabled=yes pressed=ok"},
      {L"", L"Taken", true, forms::modal_cancel, L"Taken",
       "name \"Taken\" caption=\"Add batch\" opened=\"\" box=\"Taken\" ok_enabled=no pressed=cancel"},
      {L"", L"ab,", true, forms::modal_ok, L"ab",
       "name \"ab,\" caption=\"Add batch\" opened=\"\" box=\"ab\" ok_enabled=yes pressed=ok"},
      {L"Old", L"New", false, forms::modal_cancel, L"New",
       "name \"New\" caption=\"Add batch\" opened=\"Old\" box=\"New\" ok_enabled=yes pressed=cancel"},
      {L"Old", L"   ", true, forms::modal_cancel, L"   ",
       "name \"   \" caption=\"Add batch\" opened=\"Old\" box=\"   \" ok_enabled=no pressed=cancel"},
      {L"Old", L"", true, forms::modal_cancel, L"",
       "name \"\" caption=\"Add batch\" opened=\"Old\" box=\"\" ok_enabled=no pressed=cancel"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& row = rows[i];
    host::Answer a = answer(host::Answer::name, row.typed);
    a.press_ok = row.press_ok;
    answers.arm(a);
    EXPECT_EQ(row.want_result, dialog.ask(row.start)) << "row " << i;
    EXPECT_EQ(row.want_box, dialog.name()) << "row " << i;
    ASSERT_EQ(i + 1, answers.records().size()) << "row " << i;
    // The record's number is i + 1 because the fixture's answers number every record in turn; each
    // record ends with the owner's caption.
    EXPECT_EQ(std::to_string(i + 1) + " " + row.want_record + " owner=\"Batches\"", answers.records().back())
        << "row " << i;
  }
  EXPECT_EQ(std::vector<std::string>{}, answers.take_errors());
}

// Each icon flag maps to its word in the record, with 0 mapped to "none", and every answered box
// returns IDOK.
TEST_F(AnswersTest, message_boxes_are_confirmed_and_described) {
  const struct {
    UINT icon;
    const char* want;
  } rows[] = {{MB_ICONERROR, "error"}, {MB_ICONWARNING, "warning"}, {MB_ICONINFORMATION, "information"}, {0, "none"}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    answers.arm(answer(host::Answer::message));
    EXPECT_EQ(IDOK, MessageBoxW(window.handle(), L"The file could not be saved.", L"YOLM", rows[i].icon)) << "row " << i;
    ASSERT_EQ(i + 1, answers.records().size()) << "row " << i;
    EXPECT_EQ(std::to_string(i + 1) + " message caption=\"YOLM\" text=\"The file could not be saved.\" icon=" +
                  rows[i].want + " owner=\"Batches\"",
              answers.records().back())
        << "row " << i;
  }
  answers.arm(answer(host::Answer::message));
  // A box owned by main is recorded with owner "main"; its number, 5, follows the four rows above.
  EXPECT_EQ(IDOK, MessageBoxW(main.handle(), L"Export failed", L"YOLM", MB_ICONERROR));
  EXPECT_EQ("5 message caption=\"YOLM\" text=\"Export failed\" icon=error owner=\"main\"", answers.records().back());
  EXPECT_EQ(std::vector<std::string>{}, answers.take_errors());
}

// Picks items by caption through the menu itself. An enabled item runs its on_click and a cancel
// runs nothing; a disabled or unknown caption also runs nothing and raises one error.
TEST_F(AnswersTest, a_pop_up_menu_item_is_picked_through_the_menu) {
  std::vector<std::wstring> clicked;
  forms::menu_item add(L"Add"), rename(L"Rename: \"B1\""), line(L"-"), remove(L"Delete: \"B1\"");
  forms::popup_menu menu{&add, &rename, &line, &remove};
  // The separator gets no handler; each handler records its own item's caption.
  for (forms::menu_item* item : {&add, &rename, &remove}) item->on_click = [&, item] { clicked.push_back(item->caption); };
  rename.enabled = false;

  const struct {
    const wchar_t* pick;  // null: cancel
    std::vector<std::wstring> want_clicked;
    std::size_t want_errors;
  } rows[] = {
      {L"Delete: \"B1\"", {L"Delete: \"B1\""}, 0},
      {L"Add", {L"Add"}, 0},
      {nullptr, {}, 0},
      {L"Rename: \"B1\"", {}, 1},  // disabled: a user cannot pick it
      {L"Copy", {}, 1},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    clicked.clear();
    answers.arm(answer(host::Answer::menu, rows[i].pick ? rows[i].pick : L"", !rows[i].pick));
    menu.popup(200, 200, window.handle());
    EXPECT_EQ(rows[i].want_clicked, clicked) << "row " << i;
    EXPECT_EQ(rows[i].want_errors, answers.take_errors().size()) << "row " << i;
  }
  // Row 1 writes five records: the menu line naming the pick, then one line per item in menu
  // order, with the separator as "-". Rows 1 and 2 give five records each, at indices 0 to 9, so
  // index 10 is row 3's cancel.
  const std::vector<std::string> first(answers.records().begin(), answers.records().begin() + 5);
  EXPECT_EQ((std::vector<std::string>{"1 menu \"Delete: \"B1\"\"", "1 item \"Add\" enabled=yes",
                                      "1 item \"Rename: \"B1\"\" enabled=no", "1 item -",
                                      "1 item \"Delete: \"B1\"\" enabled=yes"}),
            first);
  EXPECT_EQ("3 menu cancel", answers.records()[10]);
}

// With nothing armed, every kind of modal window is closed and reported through take_errors, and
// none of them adds a record.
TEST_F(AnswersTest, a_modal_window_without_an_answer_is_closed_and_noted) {
  // The box is closed without an answer, so MessageBoxW returns IDCANCEL.
  EXPECT_EQ(IDCANCEL, MessageBoxW(window.handle(), L"Sure?", L"YOLM", MB_OKCANCEL | MB_ICONQUESTION));
  EXPECT_EQ(std::vector<std::string>{"a message box \"YOLM\" appeared with no answer armed; it was closed"},
            answers.take_errors());

  host::Answer colour = answer(host::Answer::colour);
  colour.argb = 0xFF0000FF;
  // An answer of the wrong kind closes the name dialog with an error but stays armed; disarm then
  // clears it, so the windows below find nothing armed.
  answers.arm(colour);
  standin::NameDialog dialog(window.handle());
  EXPECT_EQ(forms::modal_cancel, dialog.ask(L""));
  EXPECT_EQ(std::vector<std::string>{"a name dialog \"Add batch\" appeared, but the next answer is for colour; it was closed"},
            answers.take_errors());
  EXPECT_EQ(1u, answers.armed().size()) << "the answer waits for its own window";
  answers.disarm();

  // A form-layer modal window of no known kind: closed by its close box.
  forms::form_args a;
  a.owner = window.handle();
  a.caption = L"Something else";
  forms::form other(a);
  EXPECT_EQ(forms::modal_cancel, other.show_modal());
  EXPECT_EQ(std::vector<std::string>{"a modal window \"Something else\" appeared with no answer armed; it was closed"},
            answers.take_errors());

  forms::menu_item add(L"Add");
  forms::popup_menu menu{&add};
  bool ran = false;
  add.on_click = [&] { ran = true; };
  // With no answer the menu is closed, so add's handler never runs.
  menu.popup(200, 200, window.handle());
  EXPECT_FALSE(ran);
  EXPECT_EQ(std::vector<std::string>{"a pop-up menu appeared with no answer armed; it was closed"}, answers.take_errors());
  // Errors are kept apart from records, so after these four closed windows the records stay empty.
  EXPECT_TRUE(answers.records().empty());
}

TEST(AnswersLimit, a_modal_window_that_ignores_its_answer_is_closed_after_the_time_limit) {
  // A name dialog whose buttons end nothing: the answer is given, the window
  // stays, and the limit closes it.
  forms::form main(AnswersTest::main_args());
  forms::form window(AnswersTest::window_args(main.handle()));
  main.show();
  window.show();
  forms::form_args a;
  a.owner = window.handle();
  a.caption = L"Stuck";
  // A combo box with OK and Cancel beside it is enough for the answer to be worked through as a
  // name dialog, as the record below shows with caption "Stuck".
  forms::form stuck(a);
  forms::combo_box box(stuck, {.bounds = {8, 8, 100, 21}});
  forms::button ok(stuck, {.bounds = {8, 35, 75, 25}, .caption = L"OK"});
  forms::button cancel(stuck, {.bounds = {96, 35, 75, 25}, .caption = L"Cancel"});
  // This is a plain TEST, so no fixture with its limit of 5000 exists; this DialogAnswers on main
  // allows 300.
  host::DialogAnswers quick(main.handle(), 300);
  host::Answer typed;
  typed.kind = host::Answer::name;
  typed.text = L"x";
  quick.arm(typed);
  EXPECT_EQ(forms::modal_cancel, stuck.show_modal());
  EXPECT_EQ(std::vector<std::string>{"a modal window stayed open for more than 300 ms; it was closed"},
            quick.take_errors());
  ASSERT_EQ(1u, quick.records().size());
  // The record is still written, with pressed=ok, although the window stayed open until the limit
  // closed it.
  EXPECT_EQ("1 name \"x\" caption=\"Stuck\" opened=\"\" box=\"x\" ok_enabled=yes pressed=ok owner=\"Batches\"",
            quick.records().front());
}

}  // namespace
