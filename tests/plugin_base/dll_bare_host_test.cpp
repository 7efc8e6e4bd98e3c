// The real plug-in DLL in a host that exports none of the API: it loads,
// creates its object and answers its exports all the same.

#include <gtest/gtest.h>
#include <windows.h>

#include "plugin_base/entry_points.h"
#include "tests/support/test_paths.h"

namespace {

// Looks the name up in the given DLL and casts it, through void*, to the function type F. A
// missing export gives a null F.
template <typename F>
F export_of(HMODULE dll, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

// A fresh temporary folder means the copy's data directory can be predicted: root\yolm_data\.
TEST(PluginDllWithoutHostApi, loads_and_runs_every_export) {
  const std::wstring root = test_support::make_temp_dir(L"bare");
  const std::wstring target = root + L"\\yolm.dll";
  ASSERT_TRUE(test_support::copy_file(test_support::windows_path(YOLM_DLL_PATH), target));
  HMODULE dll = LoadLibraryW(target.c_str());
  ASSERT_NE(nullptr, dll);

  viewer::ApiVersion version{};
  // A null host version is accepted, and the plug-in still writes its own version, 5.41.
  export_of<entry::get_api_verion_fn>(dll, "get_api_verion")(nullptr, &version);
  EXPECT_EQ(5, version.major);
  EXPECT_EQ(41, version.minor);
  viewer::PluginInfo info{};
  export_of<entry::get_plugin_info_fn>(dll, "get_plugin_info")(&info);
  EXPECT_STREQ(L"OKV", info.name);
  // The data directory is derived from where the copy lies.
  EXPECT_EQ(root + L"\\yolm_data\\", std::wstring(info.data_dir));

  int dummy = 0;
  // The address of a local int serves as the viewer handle; this test only checks that loading
  // goes on without the API.
  export_of<entry::on_plugin_load_fn>(dll, "on_plugin_load")(&dummy, false, nullptr);
  export_of<entry::on_gui_colors_change_fn>(dll, "on_gui_colors_change")();
  EXPECT_EQ(0, export_of<entry::on_drag_enter_fn>(dll, "on_drag_enter")("x", 1, 2));
  EXPECT_EQ(0, export_of<entry::on_drag_over_fn>(dll, "on_drag_over")(1, 2, 3));
  EXPECT_EQ(0, export_of<entry::on_drop_fn>(dll, "on_drop")("x", 1, 2, 3));
  EXPECT_FALSE(export_of<entry::on_model_load_v2_fn>(dll, "on_model_load_v2")(true));
  export_of<entry::on_model_save_v2_fn>(dll, "on_model_save_v2")();
  // The plug-in is unloaded before FreeLibrary, which must then succeed.
  export_of<entry::on_plugin_unload_fn>(dll, "on_plugin_unload")();
  EXPECT_TRUE(FreeLibrary(dll));
  test_support::remove_tree(root);
}

}  // namespace
