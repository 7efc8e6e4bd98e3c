// The real DLL in a host that lacks get_text: every text the plug-in would
// look up is empty. The ribbon is built with empty captions and hints (both
// handed over as texts, never as null), the windows open, build and colour
// the model, and unloading goes through.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin_session.h"
#include "tests/support/test_paths.h"

namespace {

using plugin_test::PluginSession;

TEST(HostWithoutGetText, the_ribbon_gets_empty_texts) {
  PluginSession session({.load = false});
  session.record_calls();
  ASSERT_TRUE(session.load());
  std::vector<std::string> texts;
  for (const host::Call& c : session.state().calls)
    if (c.name == "set_button_text" || c.name == "create_group") texts.push_back(c.text());
  EXPECT_EQ((std::vector<std::string>{"create_group(0, \"\")", "set_button_text(2000, \"\", \"\")",
                                      "set_button_text(2001, \"\", \"\")", "set_button_text(2002, \"\", \"\")",
                                      "set_button_text(2003, \"\", \"\")"}),
            texts);
  EXPECT_EQ(0u, session.state().count("get_text"));
  EXPECT_EQ("", session.violations());
}

TEST(HostWithoutGetText, the_windows_open_on_a_model_and_unload) {
  PluginSession session;
  host::State& s = session.state();
  const std::wstring folder = test_support::make_temp_dir(L"no_get_text");
  const viewer::ObjectId wall = session.add_object(0, "w1", "IfcWall").id;
  session.model_loaded(folder + L"\\house.ifc");
  const std::vector<host::Button> buttons = session.ribbon_buttons();
  ASSERT_EQ(4u, buttons.size());
  for (const int order : {0, 1, 0}) {  // batch, status, batch again
    session.record_calls();
    ASSERT_TRUE(session.click(buttons[order].id)) << order;
    const std::vector<HWND> windows = session.plugin_windows();
    int visible = 0;
    for (HWND h : windows) visible += IsWindowVisible(h) ? 1 : 0;
    EXPECT_EQ(1, visible) << order;
    const std::vector<std::string> calls = s.call_texts();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("invalidate()", calls.back()) << order << ": the model was coloured";
  }
  // Reset and the model-load event with windows around.
  session.click(buttons[2].id);
  session.model_loaded(folder + L"\\house.ifc");
  EXPECT_FALSE(s.find(wall)->colour.has_value());
  session.unload();
  EXPECT_FALSE(session.app().plugin().loaded());
  EXPECT_EQ("", session.violations());
  test_support::remove_tree(folder);
}

}  // namespace
