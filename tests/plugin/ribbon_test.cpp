// The plug-in's ribbon through the real DLL in the host: what on_plugin_load
// asks of the host and in which order, and what each ribbon button does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin_session.h"

namespace {

using plugin_test::narrow;
using plugin_test::PluginSession;

// Compares recorded calls with the expected ones and shows where they part.
void expect_calls(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  if (i == want.size() && i == got.size()) return;
  std::string listing;
  for (std::size_t k = (i > 3 ? i - 3 : 0); k < std::max(want.size(), got.size()) && k < i + 6; ++k)
    listing += (k == i ? "> " : "  ") + std::to_string(k) + ": want " + (k < want.size() ? want[k] : "(nothing)") +
               "\n     got  " + (k < got.size() ? got[k] : "(nothing)") + "\n";
  ADD_FAILURE() << "calls differ first at " << i << "\n" << listing;
}

TEST(Ribbon, on_plugin_load_asks_the_host_in_this_order) {
  PluginSession session({.load = false});
  session.record_calls();
  ASSERT_TRUE(session.load());
  const std::string data = narrow(session.data_dir());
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
  ASSERT_GE(got.size(), 17u);
  EXPECT_EQ("on_object_list_changed(fn)", got[14]);
  expect_calls(ribbon, std::vector<std::string>(got.begin() + 15, got.end() - 2));
  EXPECT_EQ("on_model_load(fn)", got[got.size() - 2]);
  EXPECT_EQ("on_save_qwf(fn)", got.back());
  EXPECT_EQ("", session.violations());
}
}  // namespace
