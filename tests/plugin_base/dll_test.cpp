// The real plug-in DLL, copied into telling folders and loaded with
// LoadLibraryW by this test host, which exports the whole API.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "plugin_base/entry_points.h"
#include "tests/support/test_paths.h"

using test_support::narrow;

namespace {

// The path of the built plug-in DLL, in Windows form, is read once and copied afresh for each
// test.
const std::wstring dll_path = test_support::windows_path(YOLM_DLL_PATH);

template <typename F>
F export_of(HMODULE dll, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

// Copies the DLL to root\relative and loads it there.
HMODULE load_copy(const std::wstring& root, const std::wstring& relative) {
  const std::wstring target = root + L"\\" + relative;
  // The parent folders are created first, taking everything up to the last backslash, for example
  // root\Apps\Viewer\plugins_x64 for the first row.
  test_support::create_dirs(target.substr(0, target.rfind(L'\\')));
  // A failed copy answers null, so the caller's ASSERT_NE reports the library path instead of
  // going on to LoadLibraryW.
  if (!test_support::copy_file(dll_path, target)) return nullptr;
  return LoadLibraryW(target.c_str());
}

// The rows come in pairs per build: "_x64" in a folder is cut only in the 64-bit build, so the
// 32-bit build keeps plugins_x64\yolm_data\.
TEST(PluginDll, data_directory_from_where_the_library_lies) {
  const bool w64 = sizeof(void*) == 8;
  const struct {
    bool in_64_bit_build;
    const wchar_t* library;
    const wchar_t* data_dir;
  } rows[] = {
      {true, L"Apps\\Viewer\\plugins_x64\\yolm.dll", L"Apps\\Viewer\\plugins\\yolm_data\\"},
      {false, L"Apps\\Viewer\\plugins_x64\\yolm.dll", L"Apps\\Viewer\\plugins_x64\\yolm_data\\"},
      {false, L"Apps\\Viewer\\plugins\\yolm.dll", L"Apps\\Viewer\\plugins\\yolm_data\\"},
      {true, L"Apps\\Viewer\\plugins\\yolm.dll", L"Apps\\Viewer\\plugins\\yolm_data\\"},
      {true, L"Apps\\Viewer\\plugins\\yolm_x64.dll", L"Apps\\Viewer\\plugins\\yolm_x64_data\\"},
      {true, L"Tools_x64\\Viewer_x64\\plugins\\yolm.dll", L"Tools_x64\\Viewer\\yolm_data\\"},
      {false, L"Tools_x64\\Viewer_x64\\plugins\\yolm.dll", L"Tools_x64\\Viewer_x64\\plugins\\yolm_data\\"},
      {true, L"Apps\\my.plugin.dll", L"Apps\\my.plugin_data\\"},
      {false, L"Apps\\my.plugin.dll", L"Apps\\my.plugin_data\\"},
  };
  for (const auto& r : rows) {
    // Rows written for the other build are skipped.
    if (r.in_64_bit_build != w64) continue;
    const std::wstring root = test_support::make_temp_dir(L"dirs");
    HMODULE dll = load_copy(root, r.library);
    ASSERT_NE(nullptr, dll) << narrow(r.library);
    viewer::PluginInfo info{};
    export_of<entry::get_plugin_info_fn>(dll, "get_plugin_info")(&info);
    EXPECT_EQ(root + L"\\" + r.data_dir, std::wstring(info.data_dir)) << narrow(r.library);
    FreeLibrary(dll);
    test_support::remove_tree(root);
  }
}

TEST(PluginDll, loads_reports_its_version_and_registers_in_order) {
  auto& s = host::state();
  s.reset();
  s.recording = true;
  const std::wstring root = test_support::make_temp_dir(L"load");
  HMODULE dll = load_copy(root, L"plugins\\yolm.dll");
  ASSERT_NE(nullptr, dll);
  // The attach handler must not call the host, so an empty recording is required right after
  // LoadLibraryW.
  EXPECT_TRUE(s.calls.empty()) << "attaching makes no host call";

  // The host reports 5.99, but the plug-in still answers its own 5.41.
  viewer::ApiVersion host_version{5, 99}, version{};
  export_of<entry::get_api_verion_fn>(dll, "get_api_verion")(&host_version, &version);
  EXPECT_EQ(5, version.major);
  EXPECT_EQ(41, version.minor);

  s.plugin_loaded = true;
  s.load_texts_from_file = false;
  s.accept_texts_paths = {};
  s.load_texts_paths.clear();
  export_of<entry::on_plugin_load_fn>(dll, "on_plugin_load")(s.viewer_handle(), true, nullptr);
  // The fifteen registrations that come first run from on_measure_change to
  // on_object_list_changed, and the last two are on_model_load and on_save_qwf.
  ASSERT_GE(s.callbacks.order.size(), 17u);
  const std::vector<std::string> first15(s.callbacks.order.begin(), s.callbacks.order.begin() + 15);
  EXPECT_EQ("on_measure_change", first15.front());
  EXPECT_EQ("on_object_list_changed", first15.back());
  EXPECT_EQ("on_model_load", s.callbacks.order[s.callbacks.order.size() - 2]);
  EXPECT_EQ("on_save_qwf", s.callbacks.order.back());
  // The language file was asked for between the two groups of registrations.
  std::size_t first_text = 0, model_load = 0;
  // The first load_texts index has to come before the on_model_load registration, because the
  // language file is asked for between the two groups.
  for (std::size_t i = 0; i < s.calls.size(); ++i) {
    if (s.calls[i].name == "load_texts" && !first_text) first_text = i;
    if (s.calls[i].name == "on_model_load") model_load = i;
  }
  EXPECT_LT(first_text, model_load);
  // The first path asked for lies under the copy's own plugins\yolm_data folder, so texts come
  // from beside the loaded library.
  EXPECT_EQ(root + L"\\plugins\\yolm_data\\lang.en", s.load_texts_paths.at(0));

  // The model-load callback fetches the two ids.
  s.calls.clear();
  // The callback the plug-in registered is called directly, as the host would call it after a
  // model is loaded.
  s.callbacks.events["on_model_load"]();
  EXPECT_EQ((std::vector<std::string>{"get_all_objects_id()", "get_selected_id()"}), s.call_texts());
  EXPECT_TRUE(s.violations.empty()) << s.violations.front();

  // The plug-in is unloaded, and plugin_loaded is cleared, before FreeLibrary, so the library goes
  // away with nothing of it still registered as loaded.
  export_of<entry::on_plugin_unload_fn>(dll, "on_plugin_unload")();
  s.plugin_loaded = false;
  EXPECT_TRUE(FreeLibrary(dll));
  test_support::remove_tree(root);
}

}  // namespace
