// The entry layer in-process: the attach handler, the exports and every
// callback reaching its operation of the plug-in object, against the
// recording test host.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "plugin/plugin.h"
#include "plugin_base/entry_points.h"
#include "plugin_base/viewer_api.h"

namespace {

// Log shared by RecordingPlugin and the tests; SetUp clears it, so each test sees only its own
// entries.
std::vector<std::string> operations;
// Set by the recording object's destructor, so the detach test can see that the object was
// deleted.
bool recording_plugin_deleted = false;
// Read without a check by on_get_api_verion, so it must point to the export's output before
// get_api_verion is called; only exports_forward_arguments_and_results sets it.
const viewer::ApiVersion* version_out = nullptr;
// The number of registrations the host had seen when the object's own load began.
std::size_t registrations_seen_by_load = 0;
// Makes on_button_click throw, to show that the exception does not leave the plug-in.
bool throw_on_click = false;

// A plug-in object that records which operation each entry point reached.
class RecordingPlugin : public Plugin {
 public:
  // Uses this program's module handle, as the object made by the attach does.
  RecordingPlugin() : Plugin(GetModuleHandleW(nullptr)) {}
  ~RecordingPlugin() override { recording_plugin_deleted = true; }
  void log(const std::string& text) { operations.push_back(text); }

  // The logged "out" version is already 5.41 here, so the export writes its own version before it
  // calls this operation.
  void on_get_api_verion(const viewer::ApiVersion* host) override {
    log("on_get_api_verion " + std::to_string(host->major) + "." + std::to_string(host->minor) + " out " +
        std::to_string(version_out->major) + "." + std::to_string(version_out->minor));
  }
  void get_plugin_info(viewer::PluginInfo* info) override {
    log("get_plugin_info");
    // Forwards to the base so that info is filled in as well, and the export test can check the
    // name and description.
    Plugin::get_plugin_info(info);
  }
  int on_drag_enter(const char* t, int a, int b) override {
    log("on_drag_enter " + std::string(t) + " " + std::to_string(a) + " " + std::to_string(b));
    return 11;
  }
  int on_drag_over(int a, int b, int c) override {
    log("on_drag_over " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    return 12;
  }
  int on_drop(const char* t, int a, int b, int c) override {
    // Logs the sum of the three numbers: 1, 2 and 3 give "on_drop d 6".
    log("on_drop " + std::string(t) + " " + std::to_string(a + b + c));
    return 13;
  }
  void on_plugin_load(void* vh, bool flag, HWND window) override {
    // Taken before the base load runs, so the count shows how many registrations came before the
    // object's own load: 15.
    registrations_seen_by_load = host::state().callbacks.order.size();
    log(std::string("on_plugin_load ") + (flag ? "true" : "false"));
    // The base load stores the viewer handle and the window that the load test checks.
    Plugin::on_plugin_load(vh, flag, window);
  }
  void on_plugin_unload() override { log("on_plugin_unload"); }
  void on_gui_colors_change() override { log("on_gui_colors_change"); }
  void on_measure_change() override { log("on_measure_change"); }
  void on_model_clear() override { log("on_model_clear"); }
  void on_main_form_close() override { log("on_main_form_close"); }
  void on_selection_change() override { log("on_selection_change"); }
  void on_hover() override { log("on_hover"); }
  void on_draw() override { log("on_draw"); }
  void on_draw_object_click(unsigned id) override { log("on_draw_object_click " + std::to_string(id)); }
  void on_context_menu() override { log("on_context_menu"); }
  void on_gallery_item_context_menu(int id) override { log("on_gallery_item_context_menu " + std::to_string(id)); }
  void on_tab_change() override { log("on_tab_change"); }
  void on_property_change() override { log("on_property_change"); }
  void on_object_list_changed() override { log("on_object_list_changed"); }
  void on_button_click(int id) override {
    log("on_button_click " + std::to_string(id));
    // Thrown after the log entry, so the test sees that the operation was reached.
    if (throw_on_click) throw std::runtime_error("boom");
  }
  void on_tab_sheet_placement(viewer::TabSheetPlacement* p) override {
    log(std::string("on_tab_sheet_placement ") + (p ? "ptr" : "null"));
  }
  void on_tab_sheet_change(viewer::TabSheetChange* c) override {
    log(std::string("on_tab_sheet_change ") + (c ? "ptr" : "null"));
  }
  void on_plugin_message(const wchar_t* sender, viewer::PluginMessage*) override {
    // Only the first character of the sender is logged.
    log("on_plugin_message " + std::string(sender[0] == L'x' ? "x" : "?"));
  }
  bool on_model_load_v2(bool flag) override {
    log(std::string("on_model_load_v2 ") + (flag ? "true" : "false"));
    // Answers true, unlike the base's false, so the export test can see that the export passes the
    // answer through.
    return true;
  }
  void on_model_save_v2() override { log("on_model_save_v2"); }
  void on_model_load() override {
    log("on_model_load");
    // Forwards to the base so the ids are still fetched from the host.
    Plugin::on_model_load();
  }
  void on_save_qwf() override { log("on_save_qwf"); }
};

// SetUp runs the real attach, then deletes the object that the attach made and puts a
// RecordingPlugin in its place. TearDown's detach deletes whichever object plugin holds at that
// point.
class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = host::state();
    s.reset();
    s.recording = true;
    s.load_texts_from_file = false;
    operations.clear();
    recording_plugin_deleted = false;
    throw_on_click = false;
    // The attach also binds the API pointers to this program's exports, which load() then uses for
    // the registrations.
    ASSERT_TRUE(DllMain(GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr));
    ASSERT_NE(nullptr, plugin);
    delete plugin;
    plugin = new RecordingPlugin;
  }
  void TearDown() override {
    DllMain(GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
  }
  // plugin_loaded is set before the load export runs. The window value 0x1234 is arbitrary and is
  // compared at the end of the first test.
  void load() {
    host::state().plugin_loaded = true;
    on_plugin_load(host::state().viewer_handle(), true, reinterpret_cast<HWND>(0x1234));
  }
};

// The full list of 17 registrations, in order, together with the count taken in the object's load,
// fixes the order: 15 registrations, the object's load, then 2 more.
TEST_F(EntryTest, on_plugin_load_registers_fifteen_then_loads_then_two) {
  load();
  const std::vector<std::string> want = {
      "on_measure_change", "on_model_clear", "on_main_form_close", "on_selection_change", "on_hover",
      "on_draw", "on_draw_object_click", "on_context_menu", "on_gallery_item_context_menu", "on_tab_change",
      "on_tab_sheet_placement", "on_tab_sheet_change", "on_plugin_message", "on_property_change",
      "on_object_list_changed", "on_model_load", "on_save_qwf"};
  EXPECT_EQ(want, host::state().callbacks.order);
  // The model-load and save callbacks are handed over only after the object's own load returned.
  EXPECT_EQ(15u, registrations_seen_by_load);
  EXPECT_EQ(std::vector<std::string>{"on_plugin_load true"}, operations);
  EXPECT_EQ(host::state().viewer_handle(), plugin->viewer_handle);
  EXPECT_EQ(reinterpret_cast<HWND>(0x1234), plugin->main_window);
  EXPECT_NE(nullptr, plugin->button_callback);
  EXPECT_TRUE(host::state().violations.empty()) << host::state().violations.front();
}

// Stands in for the host's first registration function and notes what the
// plug-in object's button callback was when it ran.
bool first_registration_ran = false;
// The value seen by the probe; it stays null if the probe never runs.
void* button_callback_at_first_registration = nullptr;
// Put in place of the first registration function, so it runs at the very point where the first
// callback is handed to the host.
void VIEWER_CALL first_registration_probe(void*, viewer::EventCallback) {
  first_registration_ran = true;
  button_callback_at_first_registration = reinterpret_cast<void*>(plugin->button_callback);
}

TEST_F(EntryTest, the_button_callback_is_stored_before_the_first_registration) {
  const auto saved = viewer::p_on_measure_change;
  viewer::p_on_measure_change = first_registration_probe;
  first_registration_ran = false;
  load();
  // The real registration pointer is put back right after loading, so TearDown and later tests use
  // it.
  viewer::p_on_measure_change = saved;
  ASSERT_TRUE(first_registration_ran);
  EXPECT_NE(nullptr, button_callback_at_first_registration);
  EXPECT_EQ(reinterpret_cast<void*>(plugin->button_callback), button_callback_at_first_registration);
}

// The host calls these callbacks without arguments, so the object's operation gets the id 42 and
// the gallery item -5 by asking the host, as set below.
TEST_F(EntryTest, every_callback_reaches_its_operation) {
  load();
  auto& s = host::state();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"on_measure_change", "on_measure_change"},
      {"on_model_clear", "on_model_clear"},
      {"on_main_form_close", "on_main_form_close"},
      {"on_selection_change", "on_selection_change"},
      {"on_hover", "on_hover"},
      {"on_draw", "on_draw"},
      {"on_draw_object_click", "on_draw_object_click 42"},
      {"on_context_menu", "on_context_menu"},
      {"on_gallery_item_context_menu", "on_gallery_item_context_menu -5"},
      {"on_tab_change", "on_tab_change"},
      {"on_property_change", "on_property_change"},
      {"on_object_list_changed", "on_object_list_changed"},
      {"on_model_load", "on_model_load"},
      {"on_save_qwf", "on_save_qwf"},
  };
  s.draw_object_id = 42;
  s.clicked = -5;
  for (const auto& [registration, operation] : cases) {
    operations.clear();
    // ASSERT stops the loop at the first registration that the host never received.
    ASSERT_NE(nullptr, s.callbacks.events[registration]) << registration;
    s.callbacks.events[registration]();
    EXPECT_EQ(std::vector<std::string>{operation}, operations) << registration;
  }
  operations.clear();
  // The pointer value 8 is only tested for null by the recording object and is never read through.
  s.callbacks.tab_sheet_placement(reinterpret_cast<viewer::TabSheetPlacement*>(8));
  s.callbacks.tab_sheet_change(nullptr);
  // The message callback passes its answer back to the host.
  EXPECT_TRUE(s.callbacks.plugin_message(L"x", nullptr));
  const std::vector<std::string> want = {"on_tab_sheet_placement ptr", "on_tab_sheet_change null",
                                         "on_plugin_message x"};
  EXPECT_EQ(want, operations);
}

// With the plain Plugin object, the default message operation also answers true.
TEST_F(EntryTest, plugin_message_answers_true_with_the_default_operation) {
  delete plugin;
  plugin = new Plugin(GetModuleHandleW(nullptr));
  load();
  EXPECT_TRUE(host::state().callbacks.plugin_message(L"x", nullptr));
}

TEST_F(EntryTest, button_click_asks_the_host_with_the_stored_handle) {
  load();
  auto& s = host::state();
  // The ids 0, -1 and 2003 each come back unchanged through exactly one clicked_button() call to
  // the host.
  for (int id : {0, -1, 2003}) {
    operations.clear();
    s.calls.clear();
    s.clicked = id;
    plugin->button_callback();
    EXPECT_EQ(std::vector<std::string>{"on_button_click " + std::to_string(id)}, operations);
    ASSERT_EQ(1u, s.calls.size());
    EXPECT_EQ("clicked_button()", s.calls[0].text());
  }
  EXPECT_TRUE(s.violations.empty());
}

TEST_F(EntryTest, an_exception_in_an_operation_stays_inside_the_plugin) {
  load();
  throw_on_click = true;
  // The exception is caught inside the callback. The log still shows the click with id 0, the
  // value that clicked holds after the reset.
  EXPECT_NO_THROW(plugin->button_callback());
  EXPECT_EQ("on_button_click 0", operations.back());
}

TEST_F(EntryTest, exports_forward_arguments_and_results) {
  viewer::ApiVersion host_version{7, 3};
  // Filled with -1, so a value written by the export shows as 5.41 and not as leftovers.
  viewer::ApiVersion out{-1, -1};
  version_out = &out;
  get_api_verion(&host_version, &out);
  EXPECT_EQ(5, out.major);
  EXPECT_EQ(41, out.minor);
  // The host's version struct is only read and is left as 7.3.
  EXPECT_EQ(7, host_version.major);

  EXPECT_EQ(11, on_drag_enter("t", 1, 2));
  EXPECT_EQ(12, on_drag_over(3, 4, 5));
  EXPECT_EQ(13, on_drop("d", 1, 2, 3));
  EXPECT_TRUE(on_model_load_v2(false));
  on_model_save_v2();
  on_gui_colors_change();
  on_plugin_unload();
  viewer::PluginInfo info{};
  ::get_plugin_info(&info);
  const std::vector<std::string> want = {
      "on_get_api_verion 7.3 out 5.41", "on_drag_enter t 1 2", "on_drag_over 3 4 5", "on_drop d 6",
      "on_model_load_v2 false",         "on_model_save_v2",    "on_gui_colors_change", "on_plugin_unload",
      "get_plugin_info"};
  EXPECT_EQ(want, operations);
  EXPECT_STREQ(L"OKV", info.name);
  EXPECT_STREQ(L"Kelgarth \u2013 Ostiva software", info.description);
}

TEST_F(EntryTest, registrations_the_host_lacks_are_skipped_and_loading_goes_on) {
  // With the registration pointers unbound, loading goes on.
  auto saved = viewer::p_on_measure_change;
  auto saved_load = viewer::p_on_model_load;
  viewer::p_on_measure_change = nullptr;
  viewer::p_on_model_load = nullptr;
  load();
  viewer::p_on_measure_change = saved;
  viewer::p_on_model_load = saved_load;
  EXPECT_NE(nullptr, plugin->button_callback);
  EXPECT_EQ(15u, host::state().callbacks.order.size());
  EXPECT_EQ(std::vector<std::string>{"on_plugin_load true"}, operations);
}

TEST_F(EntryTest, dllmain_for_every_reason) {
  Plugin* before = plugin;
  // Thread attach and detach, and the reasons 7 and 0xFFFFFFFF, all answer TRUE and leave the
  // object in place.
  for (DWORD reason : {DWORD(DLL_THREAD_ATTACH), DWORD(DLL_THREAD_DETACH), DWORD(7), DWORD(0xFFFFFFFF)}) {
    EXPECT_TRUE(DllMain(GetModuleHandleW(nullptr), reason, nullptr)) << reason;
    EXPECT_EQ(before, plugin) << reason;
  }
  EXPECT_FALSE(recording_plugin_deleted);
  // Process detach deletes the object and sets plugin to null.
  EXPECT_TRUE(DllMain(GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr));
  EXPECT_TRUE(recording_plugin_deleted);
  EXPECT_EQ(nullptr, plugin);
  // Detach without an object deletes nothing.
  EXPECT_TRUE(DllMain(GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr));
}

}  // namespace
