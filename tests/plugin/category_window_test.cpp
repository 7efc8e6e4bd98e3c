// The category windows through the real DLL in the host: the road of one
// request (the batch button on a model with its CSV file beside it), model
// loads while a window is visible or hidden, no model, the host's theme,
// where the window lives, the texts each window shows from its first show,
// and the status window, which never takes its categories from the batch
// property.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "category_window_fixture.h"
#include "forms/testing/window_capture.h"
#include "forms/window.h"
#include "plugin_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace {

using plugin_test::CategoryGrid;
using plugin_test::expect_calls;
using plugin_test::id_text;
using plugin_test::narrow;
using plugin_test::PluginSession;
using test_support::colour_file;
using viewer::ObjectId;

// A small building in the host state: a site holding four walls.
struct House {
  ObjectId site, w1, w2, w3, w4;
  explicit House(PluginSession& session) {
    site = session.add_object(0, "site", "IfcSite").id;
    w1 = session.add_object(site, "w1", "IfcWall").id;
    w2 = session.add_object(site, "w2", "IfcWall").id;
    w3 = session.add_object(site, "w3", "IfcWall").id;
    w4 = session.add_object(site, "w4", "IfcWall").id;
  }
};

std::string text_call(const char* key) { return std::string("get_text(\"") + key + "\")"; }

TEST(CategoryWindow, the_batch_button_on_a_model_with_its_csv_file) {
  PluginSession session;
  host::State& s = session.state();
  const std::wstring folder = test_support::make_temp_dir(L"road");
  const std::wstring ifc = folder + L"\\house.ifc";
  // The header line is skipped; a record without a GlobalId names a category
  // without objects.
  plugin_test::write_text_file(folder + L"\\house_batch.csv",
                               "IFC GUID,BATCH\r\nw1,Batch 2\r\nw2,Batch 10\r\n,Batch 7\r\nw3,Batch 2\r\n");
  test_support::create_dirs(session.user_data_dir());
  plugin_test::write_text_file(session.user_data_dir() + L"uda4_colors.dat",
                               colour_file({{L"Batch 10", 0x0000FF00u}, {L"Batch 2", 0xFF0000FFu},
                                            {L"Unbatched", 0xFFC0C0C0u}}));
  const House house(session);
  session.model_loaded(ifc);
  session.record_calls();

  ASSERT_TRUE(session.click(L"Batches"));

  const std::string all = id_text(s.all_objects_id);
  std::vector<std::string> want = {
      "clicked_button()",
      // construction: the rest group's name and the name dialog's cancel button
      text_call("unbatched"), text_call("cancel"),
      // first show
      "get_view_rect(ptr)", text_call("frm_uda4"), text_call("cbx_auto_select"), text_call("batch"),
      text_call("unbatched"), text_call("filter_uda4"), text_call("btn_open_uda4.hint"),
      text_call("btn_save_uda4.hint"),
      // every show
      text_call("color"), text_call("count"), text_call("menu_add"), text_call("menu_rename"), text_call("menu_delete"),
      "get_gui_color(1)", "is_touch_mode()",
      // the categories from the CSV file beside the model
      "get_loaded_ifc_path()", text_call("extension_uda4"), "set_user_data(" + all + ", null, true)",
      "calculate_object_id(\"w1\")", "set_user_data(" + id_text(house.w1) + ", ptr, false)",
      "calculate_object_id(\"w2\")", "set_user_data(" + id_text(house.w2) + ", ptr, false)",
      "calculate_object_id(\"\")",
      "calculate_object_id(\"w3\")", "set_user_data(" + id_text(house.w3) + ", ptr, false)",
      // the walk from the whole model
      "get_childs(" + all + ", null, 0)", "get_childs(" + all + ", ptr, 1)", "get_user_data(" + id_text(house.site) + ")",
      "get_childs(" + id_text(house.site) + ", null, 0)", "get_childs(" + id_text(house.site) + ", ptr, 4)",
      "get_user_data(" + id_text(house.w1) + ")", "get_user_data(" + id_text(house.w2) + ")",
      "get_user_data(" + id_text(house.w3) + ")", "get_user_data(" + id_text(house.w4) + ")",
      "get_childs(" + id_text(house.w4) + ", null, 0)",
      // colours from the last category to the first: Unbatched, Batch 10, Batch 7, Batch 2
      "set_object_color(" + all + ", 0xffc0c0c0, true)",
      "set_object_default_color(" + id_text(house.w2) + ", true)",
      "set_object_color(" + id_text(house.w1) + ", 0xff0000ff, true)",
      "set_object_color(" + id_text(house.w3) + ", 0xff0000ff, true)",
      "select(" + id_text(s.selected_id) + ", false)",
      "invalidate()",
  };
  expect_calls(want, s.call_texts());

  // The model's colours: the rest group's everywhere but where a category says otherwise.
  EXPECT_EQ(0xFFC0C0C0u, s.find(house.site)->colour.value_or(0));
  EXPECT_EQ(0xFF0000FFu, s.find(house.w1)->colour.value_or(0));
  EXPECT_FALSE(s.find(house.w2)->colour.has_value());
  EXPECT_EQ(0xFF0000FFu, s.find(house.w3)->colour.value_or(0));
  EXPECT_EQ(0xFFC0C0C0u, s.find(house.w4)->colour.value_or(0));

  // A top-level window owned by the host's main window, at the view's corner + 20.
  const HWND window = session.find_window(L"Batches");
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(0, GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(session.main_window(), GetWindow(window, GW_OWNER));
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_EQ(s.view_left + 20, r.left);
  EXPECT_EQ(s.view_top + 20, r.top);
  EXPECT_EQ("", session.violations());

  session.unload();
  test_support::remove_tree(folder);
}

// How many recorded calls went to the function.
std::size_t calls_to(const host::State& s, const std::string& name) {
  std::size_t n = 0;
  for (const host::Call& c : s.calls) n += c.name == name;
  return n;
}

TEST(CategoryWindow, a_model_load_rebuilds_the_visible_window_and_empties_the_hidden_one) {
  PluginSession session;
  host::State& s = session.state();
  const std::wstring folder = test_support::make_temp_dir(L"reload");
  plugin_test::write_text_file(folder + L"\\first_batch.csv", "IFC GUID,BATCH\nw1,Batch A\n");
  plugin_test::write_text_file(folder + L"\\first_status.csv", "IFC GUID,STATUS\nw2,Done\n");
  plugin_test::write_text_file(folder + L"\\second_batch.csv", "IFC GUID,BATCH\nw3,Batch B\n");
  plugin_test::write_text_file(folder + L"\\second_status.csv", "IFC GUID,STATUS\nw4,Late\n");
  test_support::create_dirs(session.user_data_dir());
  plugin_test::write_text_file(session.user_data_dir() + L"uda4_colors.dat",
                               colour_file({{L"Batch A", 0xFF0000FFu}, {L"Batch B", 0xFFFF0000u}}));
  plugin_test::write_text_file(session.user_data_dir() + L"uda3_colors.dat",
                               colour_file({{L"Done", 0xFF00FF00u}, {L"Late", 0xFF00FFFFu}}));
  const House house(session);
  session.model_loaded(folder + L"\\first.ifc");
  session.click(L"Status");
  EXPECT_EQ(0xFF00FF00u, s.find(house.w2)->colour.value_or(0));
  session.click(L"Batches");  // the status window is hidden now
  EXPECT_EQ(0xFF0000FFu, s.find(house.w1)->colour.value_or(0));

  session.record_calls();
  session.model_loaded(folder + L"\\second.ifc");
  const std::vector<std::string> calls = s.call_texts();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ("get_all_objects_id()", calls[0]);
  EXPECT_EQ("get_selected_id()", calls[1]);
  EXPECT_EQ("get_loaded_ifc_path()", calls[2]);
  EXPECT_EQ("select(" + id_text(s.selected_id) + ", false)", calls[calls.size() - 2]);
  EXPECT_EQ("invalidate()", calls.back());
  // Only the visible batch window built its list again.
  EXPECT_EQ(1u, calls_to(s, "get_loaded_ifc_path"));
  EXPECT_EQ((std::vector<std::string>{"calculate_object_id(\"w3\")"}),
            [&] {
              std::vector<std::string> out;
              for (const auto& c : calls)
                if (c.rfind("calculate_object_id", 0) == 0) out.push_back(c);
              return out;
            }());
  EXPECT_FALSE(s.find(house.w1)->colour.has_value());
  EXPECT_EQ(0xFFFF0000u, s.find(house.w3)->colour.value_or(0));

  // The status window builds its list from the new model when it is shown.
  session.record_calls();
  session.click(L"Status");
  EXPECT_EQ(1u, calls_to(s, "get_loaded_ifc_path"));
  EXPECT_EQ(1u, calls_to(s, "calculate_object_id"));
  EXPECT_EQ(0xFF00FFFFu, s.find(house.w4)->colour.value_or(0));
  EXPECT_FALSE(s.find(house.w2)->colour.has_value());
  EXPECT_EQ("", session.violations());
  session.unload();
  test_support::remove_tree(folder);
}

TEST(CategoryWindow, without_a_model_no_file_is_looked_for) {
  for (const wchar_t* button : {L"Batches", L"Status"}) {
    PluginSession session;
    host::State& s = session.state();
    session.model_loaded(L"");
    session.record_calls();
    session.click(button);
    const std::vector<std::string> calls = s.call_texts();
    EXPECT_EQ(1u, calls_to(s, "get_loaded_ifc_path")) << narrow(button);
    EXPECT_EQ(0u, calls_to(s, "calculate_object_id")) << narrow(button);
    EXPECT_EQ(0u, calls_to(s, "set_user_data")) << narrow(button);
    EXPECT_EQ(0u, calls_to(s, "filter_properties")) << narrow(button);
    for (const auto& c : calls) EXPECT_EQ(std::string::npos, c.find("extension_uda")) << narrow(button) << ": " << c;
    // The rest group alone, without a colour of its own.
    ASSERT_GE(calls.size(), 3u);
    expect_calls({"get_loaded_ifc_path()", "set_object_default_color(" + id_text(s.all_objects_id) + ", true)",
                  "select(" + id_text(s.selected_id) + ", false)", "invalidate()"},
                 std::vector<std::string>(calls.end() - 4, calls.end()));
  }
}

TEST(CategoryWindow, a_theme_change_reaches_each_window_that_exists) {
  PluginSession session;
  host::State& s = session.state();
  using gui_colors_change_fn = void(VIEWER_CALL*)();
  const auto on_gui_colors_change = reinterpret_cast<gui_colors_change_fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(session.dll_path().c_str()), "on_gui_colors_change")));
  ASSERT_NE(nullptr, on_gui_colors_change);

  // No window yet: nothing to tell.
  session.record_calls();
  on_gui_colors_change();
  EXPECT_TRUE(s.call_texts().empty());

  session.click(L"Status");
  session.click(L"Batches");
  s.gui_color = 0x000000FFu;  // red, in the low byte
  s.touch_mode = true;
  session.record_calls();
  on_gui_colors_change();
  session.pump(50);
  // The batch window first, then the status window.
  expect_calls({"get_gui_color(1)", "is_touch_mode()", "get_gui_color(1)", "is_touch_mode()"}, s.call_texts());

  // The visible window's bottom panel shows the host's colour.
  const HWND window = session.find_window(L"Batches");
  ASSERT_NE(nullptr, window);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  session.pump(50);
  const forms::testing::picture picture = forms::testing::capture_window(window);
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  const int x = origin.x - outer.left + 2, y = origin.y - outer.top + client.bottom - 2;
  EXPECT_EQ(0xFF0000u, picture.at(x, y)) << "the picture is 0x00RRGGBB";
  session.unload();
}

using Rows = std::vector<std::vector<std::wstring>>;

// The window with this caption as the user sees it: its caption, the
// auto-select box's caption, the hints of the open and save buttons, and what
// its grid paints (header, then one row per category).
struct ShownTexts {
  std::wstring caption;
  std::wstring auto_select;
  std::vector<std::wstring> hints;
  Rows grid;
};
ShownTexts shown_texts(PluginSession& session, const std::wstring& caption) {
  ShownTexts out;
  const CategoryGrid grid(session.find_window(caption));
  if (!grid) return out;
  out.caption = forms::window_text(grid.window());
  out.auto_select = forms::window_text(forms::testing::find_child(grid.window(), L"Button"));
  out.hints = plugin_test::button_hints(grid.window());
  out.grid = plugin_test::painted_rows(grid);
  return out;
}

TEST(CategoryWindow, each_window_shows_its_own_texts_from_its_first_show) {
  // The texts of data/lang.en and data/lang.de; no model, so each grid shows
  // its header and the rest group.
  struct Window {
    const wchar_t* button;  // the ribbon button, which is also the window's caption
    const wchar_t* auto_select;
    std::vector<std::wstring> hints;  // open, save
    Rows grid;
  };
  struct Language {
    const wchar_t* code;
    Window status, batch;
  };
  const Language languages[] = {
      {L"en",
       {L"Status",
        L"Select the elements of the chosen category",
        {L"Open a status file", L"Save the status file"},
        {{L"Status", L"Count", L"Colour"}, {L"Unknown", L"", L""}}},
       {L"Batches",
        L"Select the elements of the chosen category",
        {L"Open a batch file", L"Save the batch file"},
        {{L"Batch", L"Count", L"Colour"}, {L"Unbatched", L"", L""}}}},
      {L"de",
       {L"Status",
        L"Bauteile der gew\u00e4hlten Kategorie ausw\u00e4hlen",
        {L"Statusdatei \u00f6ffnen", L"Statusdatei speichern"},
        {{L"Status", L"Anzahl", L"Farbe"}, {L"Unbekannt", L"", L""}}},
       {L"Chargen",
        L"Bauteile der gew\u00e4hlten Kategorie ausw\u00e4hlen",
        {L"Chargendatei \u00f6ffnen", L"Chargendatei speichern"},
        {{L"Charge", L"Anzahl", L"Farbe"}, {L"Ohne Charge", L"", L""}}}},
  };
  for (const Language& language : languages) {
    // Each kind of window sets its texts at its own first show, whichever
    // window comes first.
    for (const bool status_first : {true, false}) {
      plugin_test::session_options options;
      options.language = language.code;
      PluginSession session(options);
      session.model_loaded(L"");
      const Window* order[] = {&language.status, &language.batch};
      if (!status_first) std::swap(order[0], order[1]);
      for (const Window* want : order) {
        const std::string where = narrow(language.code) + ", " + narrow(want->button) +
                                  (status_first ? " (status first)" : " (batches first)");
        ASSERT_TRUE(session.click(want->button)) << where;
        const ShownTexts got = shown_texts(session, want->button);
        EXPECT_EQ(want->button, got.caption) << where;
        EXPECT_EQ(want->auto_select, got.auto_select) << where;
        EXPECT_EQ(want->hints, got.hints) << where;
        EXPECT_EQ(want->grid, got.grid) << where;
      }
      EXPECT_EQ("", session.violations());
    }
  }
}

TEST(CategoryWindow, the_status_window_never_lists_the_batch_property) {
  // Every wall carries the batch property; the batch window, shown last,
  // lists it, the status window never does: with a status file it lists the
  // file's statuses, without one the rest group alone.
  struct Case {
    const char* what;
    std::string status_file;  // "" for none
    Rows status;
  };
  const Rows batch = {{L"Batch", L"Count", L"Colour"}, {L"Lot 1", L"2", L""}, {L"Lot 2", L"2", L""},
                      {L"Unbatched", L"", L""}};
  const Case cases[] = {
      {"without a status file", "", {{L"Status", L"Count", L"Colour"}, {L"Unknown", L"", L""}}},
      {"with a status file",
       "IFC GUID,STATUS\r\nw2,Done\r\nw4,Done\r\n",
       {{L"Status", L"Count", L"Colour"}, {L"Done", L"2", L""}, {L"Unknown", L"", L""}}},
  };
  for (const Case& c : cases) {
    PluginSession session;
    host::State& s = session.state();
    const std::wstring folder = test_support::make_temp_dir(L"status_property");
    if (!c.status_file.empty()) plugin_test::write_text_file(folder + L"\\house_status.csv", c.status_file);
    const House house(session);
    const wchar_t* lots[] = {L"Lot 1", L"Lot 2", L"Lot 1", L" Lot 2 "};
    const ObjectId walls[] = {house.w1, house.w2, house.w3, house.w4};
    for (int i = 0; i < 4; ++i) s.find(walls[i])->properties.push_back({L"BIM", L"USER_FIELD_4", 0, 0.0, lots[i]});
    session.model_loaded(folder + L"\\house.ifc");

    ASSERT_TRUE(session.click(L"Status")) << c.what;
    EXPECT_EQ(0u, calls_to(s, "filter_properties")) << c.what;
    EXPECT_EQ(c.status, shown_texts(session, L"Status").grid) << c.what;
    ASSERT_TRUE(session.click(L"Batches")) << c.what;
    EXPECT_EQ(batch, shown_texts(session, L"Batches").grid) << c.what;
    // Shown again, the status window keeps its list.
    ASSERT_TRUE(session.click(L"Status")) << c.what;
    EXPECT_EQ(c.status, shown_texts(session, L"Status").grid) << c.what;
    EXPECT_EQ("", session.violations()) << c.what;
    session.unload();
    test_support::remove_tree(folder);
  }
}

TEST(CategoryWindow, without_a_model_the_rest_group_takes_its_stored_colour) {
  // Each window reads its own colour file, which also holds the other
  // window's rest group under another colour.
  struct Case {
    const wchar_t* button;
    std::string colour;  // of the whole model, as the call shows it
  };
  const Case cases[] = {{L"Status", "0xff0000ff"}, {L"Batches", "0xff00ff00"}};
  for (const Case& c : cases) {
    PluginSession session;
    host::State& s = session.state();
    test_support::create_dirs(session.user_data_dir());
    plugin_test::write_text_file(session.user_data_dir() + L"uda3_colors.dat",
                                 colour_file({{L"Unknown", 0xFF0000FFu}, {L"Unbatched", 0xFFFF0000u}}));
    plugin_test::write_text_file(session.user_data_dir() + L"uda4_colors.dat",
                                 colour_file({{L"Unbatched", 0xFF00FF00u}, {L"Unknown", 0xFFC0C0C0u}}));
    const std::vector<std::string> coloured = {"set_object_color(" + id_text(s.all_objects_id) + ", " + c.colour + ", true)",
                                               "select(" + id_text(s.selected_id) + ", false)", "invalidate()"};
    auto last_calls = [&] {
      const std::vector<std::string> calls = s.call_texts();
      return std::vector<std::string>(calls.end() - std::min<std::size_t>(3, calls.size()), calls.end());
    };
    // At the first show.
    session.model_loaded(L"");
    session.record_calls();
    ASSERT_TRUE(session.click(c.button));
    SCOPED_TRACE(narrow(c.button));
    expect_calls(coloured, last_calls());
    // After a model was open and is closed again while the window is visible.
    const std::wstring folder = test_support::make_temp_dir(L"closed_model");
    const House house(session);
    session.model_loaded(folder + L"\\house.ifc");
    session.record_calls();
    session.model_loaded(L"");
    expect_calls(coloured, last_calls());
    EXPECT_EQ("", session.violations());
    session.unload();
    test_support::remove_tree(folder);
  }
}

}  // namespace
