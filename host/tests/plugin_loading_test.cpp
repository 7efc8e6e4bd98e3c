// Loading plug-ins the host's way: the real yolm DLL, a DLL that is missing,
// a DLL without the plug-in's exports; and the language files the host
// loads for the plug-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "host/api/host_state.h"
#include "host/api/host_text_file.h"
#include "host_events.h"
#include "host_report.h"
#include "model_loader.h"
#include "plugin_loader.h"
#include "tests/support/test_paths.h"

namespace {

// Tests load the plug-in DLL through host::PluginLoader and check what the host records in the
// process-wide host::state() and its report list: the order and count of registered callbacks,
// calls made outside the allowed window (violations), and reports for failed loads. Because that
// state outlives each test, fresh_host clears it before every load. The language test copies the
// DLL into a temporary plugins folder beside its data folder, so the loader finds the language
// files there. The last test reads the shipped language files directly and checks that their keys
// match the plug-in's list exactly.
const std::wstring dll_path = test_support::windows_path(YOLM_DLL_PATH);
const std::wstring data_dir = test_support::windows_path(YOLM_DATA_DIR);
const std::wstring fixtures = test_support::windows_path(YOLM_IFC_FIXTURES);

// host::state() and the reports are shared by every test in the process, so each test and each
// table row calls this before loading; without it, callbacks, calls and reports from an earlier
// load would add to the counts compared below.
void fresh_host() {
  host::state().reset();
  host::state().recording = true;  // the tests compare call sequences
  host::clear_reports();
}

// Matches a substring of any report, so a table row can name just part of a longer message; with
// no reports it returns false.
bool reported(const std::string& part) {
  return std::any_of(host::reports().begin(), host::reports().end(),
                     [&](const std::string& r) { return r.find(part) != std::string::npos; });
}

TEST(PluginLoading, the_real_plugin_loads_in_the_hosts_order) {
  fresh_host();
  host::State& s = host::state();
  host::PluginLoader loader;
  // On failure the message shows the newest report, or nothing if there is none, so the reason for
  // the failed load appears in the test output.
  ASSERT_TRUE(loader.load(dll_path, nullptr)) << (host::reports().empty() ? "" : host::reports().back());
  EXPECT_EQ(5, loader.version().major);
  EXPECT_EQ(41, loader.version().minor);
  EXPECT_EQ(L"OKV", loader.name());
  EXPECT_TRUE(s.plugin_loaded);
  // Every call came after on_plugin_load began, with the host's handle.
  EXPECT_TRUE(s.violations.empty()) << s.violations.front();
  // The loaded plug-in registers 17 callbacks; only the first and last names are pinned, and the
  // count catches any callback added or lost.
  ASSERT_EQ(17u, s.callbacks.order.size());
  EXPECT_EQ("on_measure_change", s.callbacks.order.front());
  EXPECT_EQ("on_save_qwf", s.callbacks.order.back());
  // The plug-in must ask for the host's language exactly once during the load.
  EXPECT_EQ(1u, s.count("get_language"));

  // After a model load the host calls the model-load callback.
  std::string error;
  // A model must be loaded in the host before model_loaded is raised; the calls are cleared
  // afterwards so that only the plug-in's reaction is compared: exactly these two calls, in this
  // order.
  ASSERT_TRUE(host::load_ifc_model(fixtures + L"\\4walls1floorSite.ifc", error)) << error;
  s.calls.clear();
  loader.model_loaded();
  EXPECT_EQ((std::vector<std::string>{"get_all_objects_id()", "get_selected_id()"}), s.call_texts());

  loader.unload();
  EXPECT_FALSE(loader.loaded());
  EXPECT_FALSE(s.plugin_loaded);
  EXPECT_TRUE(s.callbacks.events.empty()) << "the callbacks went with the DLL";
  // With the callbacks gone after unload, raising an event finds no handler and returns false.
  EXPECT_FALSE(host::raise_event("on_model_load"));
  EXPECT_TRUE(s.violations.empty());
}

TEST(PluginLoading, a_missing_or_foreign_dll_is_reported_and_the_host_goes_on) {
  const struct {
    std::wstring path;
    std::string report;
  } rows[] = {
      {L"Z:\\no\\such\\folder\\yolm.dll", "LoadLibrary failed"},
      {L"version.dll", "lacks the export(s) get_api_verion get_plugin_info on_plugin_load on_plugin_unload"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    fresh_host();
    host::PluginLoader loader;
    // version.dll has no folder, so it is found by the normal DLL search; it loads, and the
    // failure is expected to come from the export check, not from LoadLibrary.
    EXPECT_FALSE(loader.load(rows[i].path, nullptr)) << "row " << i;
    EXPECT_FALSE(loader.loaded()) << "row " << i;
    EXPECT_FALSE(host::state().plugin_loaded) << "row " << i;
    EXPECT_TRUE(reported(rows[i].report)) << "row " << i << ": " << (host::reports().empty() ? "" : host::reports().back());
    // The host goes on: the real plug-in still loads afterwards.
    EXPECT_TRUE(loader.load(dll_path, nullptr)) << "row " << i;
    // Unloaded before the next row resets the host state.
    loader.unload();
  }
}

// The plug-in laid out as in dist/: plugins/yolm.dll and plugins/yolm_data/.
struct PluginFolder {
  // Members initialise in declaration order, so root exists before dll is built from it.
  std::wstring root = test_support::make_temp_dir(L"langs");
  std::wstring dll = root + L"\\plugins\\yolm.dll";
  PluginFolder() {
    test_support::create_dirs(root + L"\\plugins\\yolm_data");
    // The copied DLL sits next to plugins\yolm_data, which is where the loader looks for language
    // files.
    test_support::copy_file(dll_path, dll);
    for (const wchar_t* name : {L"lang.en", L"lang.de"})
      test_support::copy_file(data_dir + L"\\" + name, root + L"\\plugins\\yolm_data\\" + name);
  }
  // Removes the whole temporary tree, including the copied DLL and language files.
  ~PluginFolder() { test_support::remove_tree(root); }
};

TEST(PluginLoading, the_host_loads_the_plugins_language_file_with_english_as_fallback) {
  PluginFolder folder;
  const struct {
    const wchar_t* language;
    const wchar_t* file;
    const wchar_t* batch_caption;
  } rows[] = {{L"en", L"lang.en", L"Batches"}, {L"de", L"lang.de", L"Chargen"}, {L"fr", L"lang.en", L"Batches"}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    fresh_host();
    host::state().language = rows[i].language;
    host::PluginLoader loader;
    ASSERT_TRUE(loader.load(folder.dll, nullptr)) << "row " << i;
    EXPECT_EQ(folder.root + L"\\plugins\\yolm_data\\" + rows[i].file, host::state().loaded_texts_path) << "row " << i;
    // The btn_uda4 caption differs between the two files, so it shows which file's texts were
    // actually read.
    EXPECT_EQ(std::wstring(rows[i].batch_caption), host::state().texts["btn_uda4"]) << "row " << i;
    loader.unload();
  }
}

TEST(LanguageFiles, name_every_text_key_the_plugin_uses) {
  const char* keys[] = {
      "ribbon_group", "btn_uda4", "btn_uda4.hint", "btn_uda3", "btn_uda3.hint", "btn_reset", "btn_reset.hint",
      "btn_export", "btn_export.hint", "txt_change_batching", "txt_change_real_time", "ColorDialogCancel",
      "ColorDialogDefineCustomColor", "ColorDialogAddToCustomColors", "ColorDialogBasicColors",
      "ColorDialogCustomColors", "ColorDialogCaption", "extension_export", "filter_export", "save_error", "cancel",
      "frm_uda3", "frm_uda4", "cbx_auto_select", "status", "unknown", "batch", "unbatched", "filter_uda3",
      "filter_uda4", "btn_open_uda3.hint", "btn_save_uda3.hint", "btn_open_uda4.hint", "btn_save_uda4.hint", "color",
      "count", "menu_add", "menu_rename", "menu_delete", "extension_uda3", "extension_uda4", "add_status", "add_batch",
      "rename_status", "rename_batch"};
  for (const wchar_t* file : {L"lang.en", L"lang.de"}) {
    std::map<std::string, std::wstring> texts;
    // A file that cannot be read ends the test here.
    ASSERT_TRUE(host::read_language_file(data_dir + L"\\" + file, texts)) << test_support::narrow(file);
    for (const char* key : keys) {
      const auto it = texts.find(key);
      // A key that is present but has an empty value counts as missing.
      EXPECT_TRUE(it != texts.end() && !it->second.empty()) << test_support::narrow(file) << ": " << key;
    }
    // Once every listed key is found and the listed keys are all distinct, an equal size means the
    // file holds no other key.
    EXPECT_EQ(std::size(keys), texts.size()) << test_support::narrow(file) << " holds keys the plug-in never asks for";
  }
  // The CSV files beside a model are named by the extensions: house.ifc -> house_batch.csv.
  std::map<std::string, std::wstring> en;
  // The result is not checked again; the loop above already asserted that lang.en reads.
  host::read_language_file(data_dir + L"\\lang.en", en);
  EXPECT_EQ(L"_status.csv", en["extension_uda3"]);
  EXPECT_EQ(L"_batch.csv", en["extension_uda4"]);
}

}  // namespace
