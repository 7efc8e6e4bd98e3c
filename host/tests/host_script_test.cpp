// The host driven the way a person and a script drive it: ribbon buttons
// and context-menu items run the plug-in's callbacks with clicked_button
// answering their id; scripts select, hover, press, pick and dump, and stop
// at an error naming its line. The plug-in here is this test, registering
// through the exported API as a plug-in does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "host_api_by_name.h"
#include "host_app.h"
#include "host_events.h"
#include "host_report.h"
#include "script_runner.h"
#include "tests/support/test_paths.h"

namespace {

const std::wstring fixtures = test_support::windows_path(YOLM_IFC_FIXTURES);

void* vh() { return host::state().viewer_handle(); }

std::vector<int> clicks;  // what clicked_button answered in each click
int item_a = 0, item_b = 0, item_hidden = 0, sub = 0, top_item = 0;

void VIEWER_CALL on_click() { clicks.push_back(API(clicked_button)(vh())); }

// Builds a menu as the plug-in does: a sub-button with three items, one of
// them hidden, and one item at the top.
void VIEWER_CALL on_context_menu() {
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
  API(show_button)(vh(), item_hidden, false);
  API(set_button_text)(vh(), top_item, L"Top item", nullptr);
  API(add_context_button)(vh(), sub);
  API(add_context_button)(vh(), top_item);
}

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

TEST(HostEvents, the_context_menu_holds_what_the_callback_added) {
  fresh_plugin();
  const auto menu = host::open_context_menu();
  ASSERT_EQ(2u, menu.size());
  EXPECT_TRUE(menu[0].sub);
  EXPECT_EQ(L"Assign to batch", menu[0].caption);
  ASSERT_EQ(2u, menu[0].items.size()) << "the hidden item is left out";
  EXPECT_EQ(L"Batch B", menu[0].items[1].caption);
  EXPECT_EQ(L"Top item", menu[1].caption);
  EXPECT_FALSE(host::state().context_menu_open) << "closed for additions after the callback";

  const struct {
    const wchar_t* caption;
    int want;
  } rows[] = {{L"Batch A", item_a}, {L"Batch B", item_b}, {L"Top item", top_item}, {L"Old batch", 0},
              {L"Assign to batch", 0}, {L"batch a", 0}};
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(rows[i].want, host::find_menu_entry(menu, rows[i].caption)) << "row " << i;

  EXPECT_TRUE(host::click_button(item_b));
  EXPECT_EQ(std::vector<int>{item_b}, clicks) << "clicked_button answers the item during its click";
  EXPECT_EQ(0, API(clicked_button)(vh())) << "and 0 outside a click";
  EXPECT_TRUE(host::state().violations.empty());
}

struct ScriptHost : ::testing::Test {
  host::HostApp app;
  std::wstring dir = test_support::make_temp_dir(L"script");
  ScriptHost() { ShowWindow(app.window().handle(), SW_SHOWNORMAL); }
  ~ScriptHost() override { test_support::remove_tree(dir); }

  int run(const std::vector<std::string>& texts) {
    std::vector<host::ScriptLine> lines;
    for (std::size_t i = 0; i < texts.size(); ++i) lines.push_back({"t line " + std::to_string(i + 1), texts[i]});
    return host::run_script(app, lines);
  }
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
    fresh_plugin();
    EXPECT_EQ(2, run(rows[i].script)) << "row " << i;
    EXPECT_NE(std::string::npos, last_report().find(rows[i].report)) << "row " << i << ": " << last_report();
  }
}

TEST_F(ScriptHost, optional_commands_note_what_is_missing_and_go_on) {
  fresh_plugin();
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
  ASSERT_EQ(0, run({"open \"" + model + "\"", "select 3PB9xD$H12d9JE$nx254cN 3PB9xD$H12d9JE$nx254ai",
                    "hover 3PB9xD$H12d9JE$nx254aQ", "press Go on", "context Batch A", "wait 20",
                    "screenshot main \"" + png + "\"", "dump \"" + dump + "\"", "quit", "frobnicate"}))
      << last_report();
  const int go = host::state().buttons.front().id;
  EXPECT_EQ((std::vector<int>{go, item_a}), clicks);
  const std::string text = test_support::read_file(dir + L"\\state.txt");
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
  EXPECT_EQ("\x89PNG", test_support::read_file(dir + L"\\main.png").substr(0, 4));
}

}  // namespace
