// The plug-in's ribbon through the real DLL in the host: what on_plugin_load
// asks of the host and in which order, and what each ribbon button does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin_session.h"

namespace {

using plugin_test::narrow;
using plugin_test::PluginSession;

using plugin_test::expect_calls;

TEST(Ribbon, on_plugin_load_asks_the_host_in_this_order) {
  // The session starts unloaded so recording can be switched on before load and capture every call
  // from the entry point.
  PluginSession session({.load = false});
  session.record_calls();
  ASSERT_TRUE(session.load());
  // The expected paths put file names straight after this folder text, so the text must already
  // end in a separator.
  const std::string data = narrow(session.data_dir());
  // Button ids 2000 to 2003 follow the order of the create_button calls. Each button's caption and
  // hint are read as a key and key.hint, then handed over together in one set_button_text.
  const std::vector<std::string> ribbon = {
      "get_language()",
      "load_texts(\"" + data + "lang.en\")",
      "get_text(\"ribbon_group\")",
      "create_group(0, \"YOLM\")",
      "create_button(1000, fn)",
      "get_text(\"btn_uda4\")",
      "get_text(\"btn_uda4.hint\")",
      "set_button_text(2000, \"Batches\", \"Show the batch window: the batches of the model's elements, with their colours\")",
      "set_button_image(2000, \"" + data + "batch.png\")",
      "set_button_small_image(2000, \"" + data + "batch_small.png\")",
      "create_button(1000, fn)",
      "get_text(\"btn_uda3\")",
      "get_text(\"btn_uda3.hint\")",
      "set_button_text(2001, \"Status\", \"Show the status window: the status of the model's elements, with their colours\")",
      "set_button_image(2001, \"" + data + "runtime.png\")",
      "set_button_small_image(2001, \"" + data + "runtime_small.png\")",
      "create_button(1000, fn)",
      "get_text(\"btn_reset\")",
      "get_text(\"btn_reset.hint\")",
      "set_button_text(2002, \"Reset colours\", \"Give every element of the model its own colour back\")",
      "set_button_image(2002, \"" + data + "reset.png\")",
      "set_button_small_image(2002, \"" + data + "reset_small.png\")",
      "create_button(1000, fn)",
      "get_text(\"btn_export\")",
      "get_text(\"btn_export.hint\")",
      "set_button_text(2003, \"Export\", \"Export the batch assignment with element data and coordinates as a CSV file\")",
      "set_button_image(2003, \"" + data + "export.png\")",
      "set_button_small_image(2003, \"" + data + "export_small.png\")",
      "get_text(\"txt_change_batching\")",
      "get_text(\"txt_change_real_time\")",
      "create_sub_button(-1, true)",
      "get_text(\"ColorDialogCancel\")",
      "get_text(\"ColorDialogDefineCustomColor\")",
      "get_text(\"ColorDialogAddToCustomColors\")",
      "get_text(\"ColorDialogBasicColors\")",
      "get_text(\"ColorDialogCustomColors\")",
      "get_text(\"ColorDialogCaption\")",
  };
  // The entry point registers fifteen callbacks first and two after.
  std::vector<std::string> got = session.state().call_texts();
  // Seventeen calls at least make the slices below valid. got[0..14] are the fifteen early
  // registrations ending in on_object_list_changed, the ribbon list starts at got[15], and the
  // last two calls are on_model_load and on_save_qwf.
  ASSERT_GE(got.size(), 17u);
  EXPECT_EQ("on_object_list_changed(fn)", got[14]);
  expect_calls(ribbon, std::vector<std::string>(got.begin() + 15, got.end() - 2));
  EXPECT_EQ("on_model_load(fn)", got[got.size() - 2]);
  EXPECT_EQ("on_save_qwf(fn)", got.back());
  EXPECT_EQ("", session.violations());
}
}  // namespace

namespace {

// exists means a window with the caption was found; visible can be true only when it exists.
struct WindowState {
  bool exists;
  bool visible;
};

WindowState window_state(const PluginSession& session, const wchar_t* caption) {
  const HWND h = session.find_window(caption);
  // The null test comes first, so IsWindowVisible is called only on a handle that was found.
  return {h != nullptr, h && IsWindowVisible(h)};
}

// Each row opens a fresh session, so no window carries over to the next row. For example, Batches
// then Status leaves the batch window created but hidden and the status window shown. Reset hides
// both without destroying them.
TEST(Ribbon, the_window_buttons_show_one_window_and_reset_hides_both) {
  // Button captions and window captions as the English language file has them.
  const struct {
    std::vector<const wchar_t*> clicks;
    WindowState batch, status;
  } rows[] = {
      {{L"Batches"}, {true, true}, {false, false}},
      {{L"Status"}, {false, false}, {true, true}},
      {{L"Batches", L"Status"}, {true, false}, {true, true}},
      {{L"Status", L"Batches"}, {true, true}, {true, false}},
      {{L"Batches", L"Batches"}, {true, true}, {false, false}},
      {{L"Reset colours"}, {false, false}, {false, false}},
      {{L"Status", L"Reset colours"}, {false, false}, {true, false}},
      {{L"Batches", L"Status", L"Reset colours"}, {true, false}, {true, false}},
      {{L"Batches", L"Reset colours", L"Batches"}, {true, true}, {false, false}},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    PluginSession session;
    // A click that finds no button with that caption fails the row at once, so a caption that
    // differs from the language file stops the row there.
    for (const wchar_t* caption : rows[i].clicks) ASSERT_TRUE(session.click(caption)) << "row " << i;
    const WindowState batch = window_state(session, L"Batches");
    const WindowState status = window_state(session, L"Status");
    EXPECT_EQ(rows[i].batch.exists, batch.exists) << "row " << i;
    EXPECT_EQ(rows[i].batch.visible, batch.visible) << "row " << i;
    EXPECT_EQ(rows[i].status.exists, status.exists) << "row " << i;
    EXPECT_EQ(rows[i].status.visible, status.visible) << "row " << i;
    EXPECT_EQ("", session.violations()) << "row " << i;
  }
}

TEST(Ribbon, a_second_click_on_a_window_button_creates_nothing) {
  for (const wchar_t* caption : {L"Batches", L"Status"}) {
    PluginSession session;
    EXPECT_TRUE(session.plugin_windows().empty()) << narrow(caption);
    session.click(caption);
    const std::vector<HWND> after_first = session.plugin_windows();
    const HWND window = session.find_window(caption);
    ASSERT_NE(nullptr, window) << narrow(caption);
    // Recording starts after the first click, so only the second click's calls are compared.
    session.record_calls();
    session.click(caption);
    EXPECT_EQ(after_first.size(), session.plugin_windows().size()) << narrow(caption);
    EXPECT_EQ(window, session.find_window(caption)) << narrow(caption);
    EXPECT_TRUE(IsWindowVisible(window)) << narrow(caption);
    // Shown already: no first-show texts, no build, no colouring.
    expect_calls({"clicked_button()"}, session.state().call_texts());
  }
}

TEST(Ribbon, reset_gives_every_object_its_own_colour_back) {
  for (const bool window_first : {false, true}) {
    PluginSession session;
    host::State& s = session.state();
    const viewer::ObjectId a = session.add_object(0, "a").id;
    const viewer::ObjectId b = session.add_object(a, "b").id;
    session.model_loaded(L"");
    // Reset is checked both with no window and with the status window open; the outcome must be
    // the same.
    if (window_first) session.click(L"Status");
    // The colours are set straight in the host state to stand for a coloured model; reset must
    // clear both the parent and the child.
    s.find(a)->colour = 0xFF0000FFu;
    s.find(b)->colour = 0xFF00FF00u;
    // The invalidation count is read before the click; reset must add exactly one.
    const int invalidations = s.invalidations;
    session.record_calls();
    session.click(L"Reset colours");
    // Reset is a single set_object_default_color on the all-objects id, not one call per object,
    // followed by one invalidate.
    expect_calls({"clicked_button()", "set_object_default_color(" + plugin_test::id_text(s.all_objects_id) + ", true)",
                  "invalidate()"},
                 s.call_texts());
    EXPECT_FALSE(s.find(a)->colour.has_value()) << "window first: " << window_first;
    EXPECT_FALSE(s.find(b)->colour.has_value()) << "window first: " << window_first;
    EXPECT_EQ(invalidations + 1, s.invalidations) << "window first: " << window_first;
  }
}

}  // namespace
