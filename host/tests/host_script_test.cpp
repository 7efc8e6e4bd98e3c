// The host driven the way a person and a script drive it: ribbon buttons
// and context-menu items run the plug-in's callbacks with clicked_button
// answering their id; scripts select, hover, press, pick and dump, and stop
// at an error naming its line. The plug-in here is this test, registering
// through the exported API as a plug-in does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "host_api_by_name.h"
#include "host_app.h"
#include "host_events.h"
#include "host_report.h"
#include "colour_dialog/colour_dialog.h"
#include "colour_dialog/initialization.h"
#include "forms/file_dialogs.h"
#include "script_runner.h"
#include "standin_windows.h"
#include "tests/support/test_paths.h"

namespace {

// Drives the host the way a person and a script would, with this test acting as the plug-in: it
// registers a ribbon group and button, a context-menu callback and model callbacks through the
// exported API, and records in clicks what clicked_button answered. fresh_plugin resets the global
// host state, the reports and these globals before each test that needs a plug-in. The ScriptHost
// fixture owns a HostApp window and feeds numbered lines to run_script, which returns 0 when the
// script succeeds and 2 when it stops at an error. Tests then check the callbacks, the last report
// naming the failing line, and the text written by dump.
const std::wstring fixtures = test_support::windows_path(YOLM_IFC_FIXTURES);

void* vh() { return host::state().viewer_handle(); }

std::vector<int> clicks;  // what clicked_button answered in each click
// Button ids created by on_context_menu; they stay 0 until the menu is first opened, and
// fresh_plugin puts them back to 0 so the next test creates its buttons anew.
int item_a = 0, item_b = 0, item_hidden = 0, sub = 0, top_item = 0;

// clicked_button answers the clicked button's id only while its callback runs, so each click
// records the id of the button that fired.
void VIEWER_CALL on_click() { clicks.push_back(API(clicked_button)(vh())); }

// Builds a menu as the plug-in does: a sub-button with three items, one of
// them hidden, and one item at the top.
void VIEWER_CALL on_context_menu() {
  // The buttons are created only on the first call, while sub is still 0; the captions, the hidden
  // flag and both add_context_button calls are repeated on every call because menu additions are
  // only taken while the callback runs.
  if (!sub) {
    sub = API(create_sub_button)(vh(), -1, true);
    for (int* item : {&item_a, &item_b, &item_hidden}) {
      *item = API(create_small_button)(vh(), -1, on_click);
      API(add_button)(vh(), sub, *item);
    }
    top_item = API(create_small_button)(vh(), -1, on_click);
  }
  API(set_button_text)(vh(), sub, L"Assign to batch", nullptr);
  API(set_button_text)(vh(), item_a, L"Batch A", nullptr);
  API(set_button_text)(vh(), item_b, L"Batch B", nullptr);
  API(set_button_text)(vh(), item_hidden, L"Old batch", nullptr);
  // The hidden item is left out of the menu the host shows and cannot be found by caption.
  API(show_button)(vh(), item_hidden, false);
  API(set_button_text)(vh(), top_item, L"Top item", nullptr);
  API(add_context_button)(vh(), sub);
  API(add_context_button)(vh(), top_item);
}

// Resets first, then sets plugin_loaded before any registration; the "Go on" caption is what
// scripts name in "press Go on".
void fresh_plugin() {
  host::state().reset();
  host::clear_reports();
  clicks.clear();
  sub = item_a = item_b = item_hidden = top_item = 0;
  host::State& s = host::state();
  s.plugin_loaded = true;
  API(on_context_menu)(vh(), on_context_menu);
  const int group = API(create_group)(vh(), 0, L"YOLM");
  const int go = API(create_button)(vh(), group, on_click);
  API(set_button_text)(vh(), go, L"Go on", L"Runs the test's click");
}

// Words are split at spaces, a double-quoted stretch is one word, a backslash-escaped quote inside
// quotes becomes a literal quote, and "" gives an empty word.
TEST(ScriptLines, words_quotes_and_quoted_quotes) {
  struct Row {
    const char* line;
    std::vector<std::string> want;
  } rows[] = {
      {"press Batches", {"press", "Batches"}},
      {"open \"C:\\models\\a b.ifc\"", {"open", "C:\\models\\a b.ifc"}},
      {"menu Batches \"Rename: \\\"Los 9\\\"\"", {"menu", "Batches", "Rename: \"Los 9\""}},
      {"answer name \"\" ok", {"answer", "name", "", "ok"}},
  };
  for (const Row& r : rows) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_TRUE(host::split_script_line(r.line, words, error)) << r.line;
    EXPECT_EQ(r.want, words) << r.line;
  }
  std::vector<std::string> words;
  std::string error;
  // An unclosed quote fails, as does one whose only closing quote is escaped.
  EXPECT_FALSE(host::split_script_line("menu Batches \"open", words, error));
  EXPECT_FALSE(host::split_script_line("menu Batches \"open\\\"", words, error)) << "an escaped quote closes nothing";
}

TEST(HostEvents, the_context_menu_holds_what_the_callback_added) {
  fresh_plugin();
  // Runs the plug-in's callback and returns the entries it added, the sub-button holding its
  // visible items.
  const auto menu = host::open_context_menu();
  ASSERT_EQ(2u, menu.size());
  EXPECT_TRUE(menu[0].sub);
  EXPECT_EQ(L"Assign to batch", menu[0].caption);
  ASSERT_EQ(2u, menu[0].items.size()) << "the hidden item is left out";
  EXPECT_EQ(L"Batch B", menu[0].items[1].caption);
  EXPECT_EQ(L"Top item", menu[1].caption);
  EXPECT_FALSE(host::state().context_menu_open) << "closed for additions after the callback";

  // find_menu_entry returns the id of a clickable item and 0 for the hidden item, for the
  // sub-button's own caption and for a caption that differs only in case, so matching is exact.
  const struct {
    const wchar_t* caption;
    int want;
  } rows[] = {{L"Batch A", item_a}, {L"Batch B", item_b}, {L"Top item", top_item}, {L"Old batch", 0},
              {L"Assign to batch", 0}, {L"batch a", 0}};
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(rows[i].want, host::find_menu_entry(menu, rows[i].caption)) << "row " << i;

  // click_button runs the item's callback directly, as a menu click would.
  EXPECT_TRUE(host::click_button(item_b));
  EXPECT_EQ(std::vector<int>{item_b}, clicks) << "clicked_button answers the item during its click";
  EXPECT_EQ(0, API(clicked_button)(vh())) << "and 0 outside a click";
  EXPECT_TRUE(host::state().violations.empty());
}

// Each test gets its own HostApp with its main window shown, plus a temporary folder that the
// destructor removes.
struct ScriptHost : ::testing::Test {
  host::HostApp app;
  std::wstring dir = test_support::make_temp_dir(L"script");
  ScriptHost() { ShowWindow(app.window().handle(), SW_SHOWNORMAL); }
  ~ScriptHost() override { test_support::remove_tree(dir); }

  int run(const std::vector<std::string>& texts) {
    std::vector<host::ScriptLine> lines;
    // Lines are labelled "t line N", counting from 1, and reports use that label to name the
    // failing line.
    for (std::size_t i = 0; i < texts.size(); ++i) lines.push_back({"t line " + std::to_string(i + 1), texts[i]});
    return host::run_script(app, lines);
  }
  // The newest report, or empty text when there is none.
  std::string last_report() const { return host::reports().empty() ? "" : host::reports().back(); }
};

TEST_F(ScriptHost, errors_stop_the_script_and_name_the_line) {
  const std::string model = test_support::narrow(fixtures + L"\\4walls1floorSite.ifc");
  const struct {
    std::vector<std::string> script;
    std::string report;
  } rows[] = {
      {{"# comment", "", "frobnicate"}, "t line 3: unknown command \"frobnicate\""},
      {{"wait soon"}, "t line 1: wait takes milliseconds"},
      {{"open \"" + model + "\"", "select 0000000000000000000000"}, "t line 2: the model has no object"},
      {{"press No such button"}, "t line 1: no ribbon button \"No such button\""},
      {{"context Batch C"}, "t line 1: the context menu has no item \"Batch C\""},
      {{"screenshot \"No window\" x.png"}, "t line 1: no window \"No window\""},
      {{"press \"Go on"}, "t line 1: a quote is not closed"},
      {{"quit now"}, "t line 1: usage: quit"},
      {{"open Z:\\no\\such.ifc"}, "t line 1: model not opened"},
      {{"dump Z:\\no\\such\\folder\\state.txt"}, "t line 1: cannot write"},
      {{"wait? 10"}, "t line 1: \"wait\" has no optional form"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // A fresh plug-in for each row keeps one row's model or menu out of the next.
    fresh_plugin();
    EXPECT_EQ(2, run(rows[i].script)) << "row " << i;
    EXPECT_NE(std::string::npos, last_report().find(rows[i].report)) << "row " << i << ": " << last_report();
  }
}

TEST_F(ScriptHost, optional_commands_note_what_is_missing_and_go_on) {
  fresh_plugin();
  // The "?" forms report a missing target as skipped and go on, so three lines give three reports
  // and the fourth still clicks.
  EXPECT_EQ(0, run({"press? Nothing", "context? Nothing", "screenshot? \"No window\" x.png", "press Go on"}));
  EXPECT_EQ(3u, host::reports().size());
  EXPECT_NE(std::string::npos, host::reports()[0].find("t line 1: skipped")) << host::reports()[0];
  EXPECT_EQ(1u, clicks.size()) << "the last line ran";
}

TEST_F(ScriptHost, a_script_selects_hovers_presses_picks_and_dumps) {
  fresh_plugin();
  const std::string model = test_support::narrow(fixtures + L"\\4walls1floorSite.ifc");
  const std::string dump = test_support::narrow(dir + L"\\state.txt");
  const std::string png = test_support::narrow(dir + L"\\main.png");
  // quit ends the script, so the "frobnicate" line after it never runs and the status stays 0.
  ASSERT_EQ(0, run({"open \"" + model + "\"", "select 3PB9xD$H12d9JE$nx254cN 3PB9xD$H12d9JE$nx254ai",
                    "hover 3PB9xD$H12d9JE$nx254aQ", "press Go on", "context Batch A", "wait 20",
                    "screenshot main \"" + png + "\"", "dump \"" + dump + "\"", "quit", "frobnicate"}))
      << last_report();
  // The first button in the state is the one fresh_plugin made.
  const int go = host::state().buttons.front().id;
  EXPECT_EQ((std::vector<int>{go, item_a}), clicks);
  const std::string text = test_support::read_file(dir + L"\\state.txt");
  // "call clicked_button 2" counts both clicks, the ribbon press and the context item, each of
  // which called clicked_button once.
  const char* want[] = {
      "objects 9 selected 2 hovered 1",
      "object 3PB9xD$H12d9JE$nx254cN colour=default selected=yes hovered=no user_data=null\n",
      "object 3PB9xD$H12d9JE$nx254ai colour=default selected=yes hovered=no user_data=null\n",
      "object 3PB9xD$H12d9JE$nx254aQ colour=default selected=no hovered=yes user_data=null\n",
      "group 1000 \"YOLM\"\n",
      "caption=\"Go on\" hint=\"Runs the test's click\"",
      "call clicked_button 2\n",
  };
  for (const char* line : want) EXPECT_NE(std::string::npos, text.find(line)) << line << "\n---\n" << text;
  EXPECT_EQ(std::string::npos, text.find("violation")) << text;
  // The screenshot must be written as a PNG, checked by the file's leading signature bytes.
  EXPECT_EQ("\x89PNG", test_support::read_file(dir + L"\\main.png").substr(0, 4));
}

// The model callbacks and a button whose click shows a message box, as the
// plug-in's export and save do.
std::vector<std::string> model_events;
// Holds MessageBoxW's return value so a test can see how the box was answered.
int box_result = 0;
void VIEWER_CALL on_model_load() { model_events.push_back("load"); }
void VIEWER_CALL on_model_clear() { model_events.push_back("clear"); }
// The host's main window of this thread (the active window is not to be
// relied on while other programs share the display).
BOOL CALLBACK main_window_of_thread(HWND w, LPARAM data) {
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  if (std::wstring(name) != L"QwentaHostMain") return TRUE;
  *reinterpret_cast<HWND*>(data) = w;
  return FALSE;
}
HWND host_main_window() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), main_window_of_thread, reinterpret_cast<LPARAM>(&found));
  return found;
}
void VIEWER_CALL on_warn_click() {
  // The box is owned by the host's main window, which the dump reports as its owner.
  box_result = MessageBoxW(host_main_window(), L"The file could not be saved.", L"YOLM", MB_ICONERROR);
}

// Adds the model callbacks and a "Warn" button to the group fresh_plugin made, then clears the
// raised events so nothing from setup shows in later checks.
void plugin_with_model_events() {
  fresh_plugin();
  model_events.clear();
  box_result = 0;
  API(on_model_load)(vh(), on_model_load);
  API(on_model_clear)(vh(), on_model_clear);
  const int warn = API(create_button)(vh(), host::state().groups.front().id, on_warn_click);
  API(set_button_text)(vh(), warn, L"Warn", L"Shows a message box");
  host::clear_raised_events();
}

std::string dumped(const std::wstring& dir) { return test_support::read_file(dir + L"\\state.txt"); }

TEST_F(ScriptHost, opening_and_closing_models_raise_the_model_callbacks) {
  plugin_with_model_events();
  const std::wstring model = fixtures + L"\\4walls1floorSite.ifc";
  const std::wstring missing = L"Z:\\no\\such.ifc";
  std::string error;
  const struct {
    std::wstring open;  // empty: close the model
    bool want_ok;
    std::vector<std::string> want_events;
  } rows[] = {
      {model, true, {"load"}},
      {model, true, {"clear", "load"}},  // the loaded model is closed first
      {missing, false, {"clear"}},
      {missing, false, {"clear"}},      // also with no model loaded before
      {model, true, {"load"}},
      {L"", true, {"clear"}},
      {L"", false, {}},                 // nothing left to close
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    model_events.clear();
    // An empty path means close the model rather than open one.
    const bool ok = rows[i].open.empty() ? app.close_model() : app.open_model(rows[i].open, error);
    EXPECT_EQ(rows[i].want_ok, ok) << "row " << i;
    EXPECT_EQ(rows[i].want_events, model_events) << "row " << i;
    // model_loaded is true only after a successful open.
    EXPECT_EQ(rows[i].want_ok && !rows[i].open.empty(), host::state().model_loaded) << "row " << i;
  }
  model_events.clear();
  // The script's open and close_model commands raise the same callbacks as the app's methods.
  EXPECT_EQ(0, run({"open \"" + test_support::narrow(model) + "\"", "close_model"}));
  EXPECT_EQ((std::vector<std::string>{"load", "clear"}), model_events);
}

TEST_F(ScriptHost, objects_by_id_and_context_items_by_position) {
  plugin_with_model_events();
  const std::string model = test_support::narrow(fixtures + L"\\4walls1floorSite.ifc");
  ASSERT_EQ(0, run({"open \"" + model + "\""})) << last_report();
  const host::State& s = host::state();
  const viewer::ObjectId a = s.objects[2].id, b = s.objects[5].id;
  char hex[32];
  // b is written as "#0x" hex and a as "#" decimal below, so select must accept both forms.
  std::snprintf(hex, sizeof hex, "#0x%llx", static_cast<unsigned long long>(b));
  ASSERT_EQ(0, run({"select #" + std::to_string(a) + " " + hex, "hover " + std::string(hex)})) << last_report();
  EXPECT_EQ((std::vector<viewer::ObjectId>{a, b}), s.selection);
  EXPECT_EQ(std::vector<viewer::ObjectId>{b}, s.hovered);
  ASSERT_EQ(0, run({"hover none"}));
  EXPECT_TRUE(s.hovered.empty());

  // Clickable items in menu order: Batch A, Batch B (the hidden item left
  // out), then the top item.
  clicks.clear();
  // "context #N" counts clickable items from 1 in menu order, so #2 is Batch B, #3 the top item
  // and #1 Batch A.
  ASSERT_EQ(0, run({"context #2", "context #3", "context #1"})) << last_report();
  EXPECT_EQ((std::vector<int>{item_b, top_item, item_a}), clicks);

  const struct {
    std::string line, report;
  } errors[] = {
      {"context #4", "the context menu has no item \"#4\""},
      {"select #12", "the model has no object #12"},
      {"hover #0xZZ", "not an object id: #0xZZ"},
  };
  for (std::size_t i = 0; i < std::size(errors); ++i) {
    EXPECT_EQ(2, run({errors[i].line})) << "row " << i;
    EXPECT_NE(std::string::npos, last_report().find(errors[i].report)) << "row " << i << ": " << last_report();
  }
}

TEST_F(ScriptHost, the_call_log_covers_the_stretch_between_log_on_and_log_off) {
  plugin_with_model_events();
  // Recording starts off; "log on" turns it on and "log clear" drops what came before, so only the
  // stretch up to "log off" is logged.
  host::state().recording = false;
  const std::string dump = test_support::narrow(dir + L"\\state.txt");
  ASSERT_EQ(0, run({"press Go on", "context Batch A", "log on", "log clear", "press Go on", "context Batch B",
                    "log off", "press Go on", "dump \"" + dump + "\""}))
      << last_report();
  const std::string text = dumped(dir);
  auto id = [](int v) { return std::to_string(v); };
  // Log entries are numbered from 1: the ribbon press, the context-menu callback's calls, then
  // Batch B's click, ten in all. No "log 11" means the press after "log off" went unlogged, while
  // the call count reaches 5 because all five clicks are counted.
  const std::vector<std::string> want = {
      "clicked_button()",
      "set_button_text(" + id(sub) + ", \"Assign to batch\", null)",
      "set_button_text(" + id(item_a) + ", \"Batch A\", null)",
      "set_button_text(" + id(item_b) + ", \"Batch B\", null)",
      "set_button_text(" + id(item_hidden) + ", \"Old batch\", null)",
      "show_button(" + id(item_hidden) + ", false)",
      "set_button_text(" + id(top_item) + ", \"Top item\", null)",
      "add_context_button(" + id(sub) + ")",
      "add_context_button(" + id(top_item) + ")",
      "clicked_button()",
  };
  std::string log_lines;
  for (std::size_t i = 0; i < want.size(); ++i) log_lines += "log " + std::to_string(i + 1) + " " + want[i] + "\n";
  EXPECT_NE(std::string::npos, text.find(log_lines)) << text;
  EXPECT_EQ(std::string::npos, text.find("log 11 ")) << text;
  EXPECT_NE(std::string::npos, text.find("call clicked_button 5\n")) << "counts go on while the log is off\n" << text;
  EXPECT_FALSE(host::state().recording);
}

TEST_F(ScriptHost, a_theme_sets_what_the_host_answers) {
  plugin_with_model_events();
  const struct {
    std::string line;
    viewer::Color want_colour;
    bool want_touch;
  } rows[] = {
      {"theme 0x00203040 touch", 0x00203040u, true},
      {"theme 0x00F0F0F0", 0x00F0F0F0u, true},  // touch stays as it was
      {"theme 0x00000000 normal", 0u, false},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    ASSERT_EQ(0, run({rows[i].line})) << "row " << i << ": " << last_report();
    EXPECT_EQ(rows[i].want_colour, API(get_gui_color)(vh(), 1)) << "row " << i;
    EXPECT_EQ(rows[i].want_touch, API(is_touch_mode)(vh())) << "row " << i;
  }
  // Refused: a colour whose top byte is not zero, a word in place of a number, and an unknown mode
  // word.
  for (const char* wrong : {"theme 0xFF203040", "theme red", "theme 0x00203040 big"}) {
    EXPECT_EQ(2, run({wrong})) << wrong;
    EXPECT_NE(std::string::npos, last_report().find("theme")) << wrong << ": " << last_report();
  }
}

TEST_F(ScriptHost, the_theme_change_reaches_the_real_plugins_export) {
  host::state().reset();
  host::clear_reports();
  host::clear_raised_events();
  // Loads the real plug-in library, so a theme change is delivered to its exported
  // on_gui_colors_change.
  ASSERT_TRUE(app.load_plugin(test_support::windows_path(YOLM_DLL_PATH))) << last_report();
  const std::string dump = test_support::narrow(dir + L"\\state.txt");
  ASSERT_EQ(0, run({"theme 0x00336699 touch", "dump \"" + dump + "\""})) << last_report();
  EXPECT_EQ(std::vector<std::string>{"on_gui_colors_change"}, host::raised_events());
  const std::string text = dumped(dir);
  EXPECT_NE(std::string::npos, text.find("theme colour=0x00336699 touch=yes\n")) << text;
  EXPECT_NE(std::string::npos, text.find("event 1 on_gui_colors_change\n")) << text;

  // The main window's View menu does the same: its items by caption.
  HMENU bar = GetMenu(app.window().handle());
  HMENU view = nullptr;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    wchar_t caption[64] = L"";
    GetMenuStringW(bar, static_cast<UINT>(i), caption, 64, MF_BYPOSITION);
    // The View menu is found by its caption, including the & that marks its access key.
    if (std::wstring(caption) == L"&View") view = GetSubMenu(bar, i);
  }
  ASSERT_NE(nullptr, view);
  const struct {
    const wchar_t* item;
    viewer::Color want_colour;
    bool want_touch;
  } rows[] = {{L"&Dark theme", 0x00404040u, true}, {L"&Touch mode", 0x00404040u, false}, {L"&Dark theme", 0x00F0F0F0u, false}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    UINT id = 0;
    for (int k = 0; k < GetMenuItemCount(view); ++k) {
      wchar_t caption[64] = L"";
      GetMenuStringW(view, static_cast<UINT>(k), caption, 64, MF_BYPOSITION);
      if (std::wstring(caption) == rows[i].item) id = GetMenuItemID(view, k);
    }
    ASSERT_NE(0u, id) << "row " << i;
    SendMessageW(app.window().handle(), WM_COMMAND, id, 0);
    EXPECT_EQ(rows[i].want_colour, host::state().gui_color) << "row " << i;
    EXPECT_EQ(rows[i].want_touch, host::state().touch_mode) << "row " << i;
    // Each menu command raises one more event after the single one from the script.
    EXPECT_EQ(i + 2, host::raised_events().size()) << "row " << i;
  }
  EXPECT_TRUE(host::state().violations.empty()) << host::state().violations.front();
  app.plugin().unload();
}

TEST_F(ScriptHost, a_message_box_is_answered_and_described_in_the_dump) {
  plugin_with_model_events();
  const std::string dump = test_support::narrow(dir + L"\\state.txt");
  // The answer is armed before the button that shows the box; the box is answered OK and recorded
  // in the dump as answer 1 with its owner's caption.
  ASSERT_EQ(0, run({"answer message ok", "press Warn", "dump \"" + dump + "\""})) << last_report();
  EXPECT_EQ(IDOK, box_result);
  const std::string text = dumped(dir);
  EXPECT_NE(std::string::npos,
            text.find("answer 1 message caption=\"YOLM\" text=\"The file could not be saved.\" icon=error "
                      "owner=\"Qwenta (simulated host)\"\n"))
      << text;
  EXPECT_NE(std::string::npos, text.find("window \"Qwenta (simulated host)\" owner=- child=no x=")) << text;
}

// A file dialog moves the process's current folder, as this click does.
std::wstring moved_to;
// Changes the process's current folder, as a file dialog can.
void VIEWER_CALL on_move_click() { SetCurrentDirectoryW(moved_to.c_str()); }

TEST_F(ScriptHost, relative_paths_stay_in_the_starting_folder_after_the_current_one_moved) {
  plugin_with_model_events();
  const int move = API(create_button)(vh(), host::state().groups.front().id, on_move_click);
  API(set_button_text)(vh(), move, L"Move", L"Changes the current folder");
  moved_to = test_support::make_temp_dir(L"moved");
  wchar_t before[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, before);
  // The script starts in dir and the current folder is restored afterwards; the relative dump must
  // land in dir even though the Move click moved the current folder to moved_to.
  SetCurrentDirectoryW(dir.c_str());
  const int status = run({"press Move", "dump relative_state.txt"});
  SetCurrentDirectoryW(before);
  EXPECT_EQ(0, status) << last_report();
  EXPECT_NE(std::string::npos, test_support::read_file(dir + L"\\relative_state.txt").find("model "));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((moved_to + L"\\relative_state.txt").c_str()));
  test_support::remove_tree(moved_to);
}

TEST_F(ScriptHost, answers_left_over_and_windows_without_an_answer_are_script_errors) {
  const struct {
    std::vector<std::string> script;
    std::string report;
  } rows[] = {
      {{"press Warn"}, "t line 1: a message box \"YOLM\" appeared with no answer armed; it was closed"},
      {{"answer colour 0xFF102030", "press Warn"},
       "t line 2: a message box \"YOLM\" appeared, but the next answer is for colour; it was closed"},
      {{"answer name Batch ok", "press Go on"}, "t line 2: the answer for name was not used"},
      {{"answer open cancel", "quit"}, "t line 2: the answer for open was not used"},
      {{"answer colour red"}, "t line 1: a colour is written 0xAARRGGBB"},
      {{"answer name Batch maybe"}, "t line 1: usage: answer name <text> ok|cancel"},
      {{"answer message yes"}, "t line 1: usage: answer message ok"},
      {{"answer frob x"}, "t line 1: no answer for \"frob\""},
      {{"key \"No window\" Space"}, "t line 1: no window \"No window\""},
      {{"click \"Qwenta (simulated host)\" 0 1"}, "t line 1: the window \"Qwenta (simulated host)\" has no grid"},
      {{"menu \"Qwenta (simulated host)\" Add"}, "has no grid"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    plugin_with_model_events();
    EXPECT_EQ(2, run(rows[i].script)) << "row " << i;
    EXPECT_NE(std::string::npos, last_report().find(rows[i].report)) << "row " << i << ": " << last_report();
    // Only the first two rows show a message box; the host closes it unanswered, so MessageBoxW
    // still returns a nonzero value.
    if (i < 2) {
      EXPECT_NE(0, box_result) << "row " << i << ": the unanswered box was closed";
    }
  }
}

// Formats as 0x followed by eight uppercase hex digits, matching how the dump writes colours.
std::string hex8(std::uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", static_cast<unsigned>(v));
  return b;
}

TEST_F(ScriptHost, a_script_works_a_plugin_window_and_answers_its_dialogs) {
  plugin_with_model_events();
  // initialize comes before the dialog is built and finalize after the inner block, so every
  // dialog object is destroyed before finalize runs.
  colour_dialog::initialize();
  {
    standin::CategoryWindow window(app.window().handle());
    standin::NameDialog name_dialog(window.handle());
    colour_dialog::dialog colours;
    auto& log = window.log;
    // Enter opens the colour dialog and logs the chosen colour when the dialog returns true.
    window.grid.on_key_press = [&](wchar_t& key) {
      log.push_back("key " + std::to_string(static_cast<int>(key)));
      if (key == L'\r' && colours.execute()) log.push_back("colour " + hex8(colours.color));
    };
    window.menu_add.on_click = [&] {
      const int result = name_dialog.ask(L"");
      log.push_back("add " + std::to_string(result) + " " + standin::narrow(name_dialog.name()));
    };
    window.btn_save.on_click = [&] {
      forms::save_dialog save;
      save.file_name = L"house.csv";
      if (!save.execute(window.handle())) return;
      log.push_back("save " + test_support::narrow(save.file_name));
      MessageBoxW(window.handle(), L"The file could not be saved.", L"YOLM", MB_ICONERROR);
    };
    window.btn_open.on_click = [&] {
      forms::open_dialog open;
      log.push_back(open.execute(window.handle()) ? "opened" : "open cancelled");
    };
    window.show();
    // Pumps pending messages after showing the window, so anything logged while showing is cleared
    // before the script runs.
    app.pump(0);
    log.clear();
    const std::string out = test_support::narrow(dir + L"\\out.csv");
    const std::string dump = test_support::narrow(dir + L"\\state.txt");
    ASSERT_EQ(0, run({"key Batches Down", "click Batches 2 3",
                      "answer colour 0xFF112233", "key Batches Enter",
                      "answer name \"Batch 9\" ok", "menu Batches Add",
                      "answer save " + out, "answer message ok", "button Batches \"Save batches\"",
                      "answer open cancel", "button Batches Open batches",
                      "check Batches", "click Batches 1 4 double",
                      "move Batches 330 240", "size Batches 100 100",
                      "dump \"" + dump + "\"", "close Batches"}))
        << last_report();
    // The expected entries follow the script's lines in order; the save and open handlers log only
    // after their dialogs return.
    const std::vector<std::string> want = {
        "select 0 2",
        "select 2 3", "mouse left",
        "key 13", "colour 0xFF112233",
        "add 1 Batch 9",
        "save " + out,
        "open cancelled",
        "auto on",
        "select 1 4", "mouse left", "double click", "mouse left double",
    };
    EXPECT_EQ(want, log);
    // "close Batches" must hide the window through its close box.
    EXPECT_FALSE(window.visible()) << "closed by its close box";

    const std::string text = dumped(dir);
    // Answers are numbered in the order the script used them; each line records what the dialog
    // was opened with and which window owned it.
    const std::string lines[] = {
        "answer 1 colour 0xFF112233 opened=0xFF000000 owner=-\n",
        "answer 2 menu \"Add\"\nanswer 2 item \"Add\" enabled=yes\nanswer 2 item \"Rename\" enabled=yes\n"
        "answer 2 item -\nanswer 2 item \"Delete\" enabled=yes\n",
        "answer 3 name \"Batch 9\" caption=\"Add batch\" opened=\"\" box=\"Batch 9\" ok_enabled=yes pressed=ok "
        "owner=\"Batches\"\n",
        "answer 4 save \"" + out + "\" offered=\"house.csv\" folder=",
        "answer 5 message caption=\"YOLM\" text=\"The file could not be saved.\" icon=error owner=\"Batches\"\n",
        "answer 6 open cancel offered=\"\" folder=",
        "window \"Batches\" owner=\"Qwenta (simulated host)\" child=no x=330 y=240 w=220 h=200\n",
    };
    for (const auto& line : lines) EXPECT_NE(std::string::npos, text.find(line)) << line << "\n---\n" << text;
  }
  colour_dialog::finalize();
}

}  // namespace
