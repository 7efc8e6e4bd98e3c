// PluginBase in-process: directories, language texts, defaults and the
// model's ids, against the recording test host.

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "plugin_base/plugin_base.h"
#include "plugin_base/plugin_dirs.h"
#include "plugin_base/viewer_api.h"

namespace {

// Binds the API pointers to this program's exports, then resets the shared host state and turns on
// call recording, so each test starts with an empty call list and the host's default answers.
class BaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    load_viewer_functions();
    auto& s = host::state();
    s.reset();
    s.recording = true;
    s.load_texts_from_file = false;
  }
};

// The last "_x64" and everything after it are cut: in D:\Tools_x64\Viewer_x64\plugins the last
// match lies in Viewer_x64, so "\plugins" goes with it and D:\Tools_x64\Viewer is left. A path
// with only "_X64" or none, and the empty path, come back unchanged.
TEST(PluginDirs, last_x64_and_what_follows_is_dropped) {
  const struct {
    const wchar_t* dir;
    const wchar_t* want;
  } rows[] = {
      {L"D:\\Apps\\Viewer\\plugins_x64", L"D:\\Apps\\Viewer\\plugins"},
      {L"D:\\Tools_x64\\Viewer_x64\\plugins", L"D:\\Tools_x64\\Viewer"},
      {L"D:\\a_x64\\b_x64\\plugins", L"D:\\a_x64\\b"},
      {L"D:\\Apps\\plugins_X64", L"D:\\Apps\\plugins_X64"},  // case-sensitive
      {L"D:\\Apps\\plugins", L"D:\\Apps\\plugins"},
      {L"", L""},
  };
  for (const auto& r : rows) EXPECT_EQ(std::wstring(r.want), plugin_dirs::cut_last_x64(r.dir)) << r.want;
}

// The base name drops only the text after the last dot, so my.plugin.dll gives my.plugin, and a
// name without a dot is kept whole. With cut_x64, only the folder part is cut: yolm_x64.dll keeps
// its "_x64" and gives yolm_x64_data. An empty path still yields "\_data\".
TEST(PluginDirs, base_name_and_data_dir_rules) {
  const struct {
    const wchar_t* path;
    bool cut_x64;
    const wchar_t* want;
  } rows[] = {
      {L"D:\\Apps\\Viewer\\plugins_x64\\yolm.dll", true, L"D:\\Apps\\Viewer\\plugins\\yolm_data\\"},
      {L"D:\\Apps\\Viewer\\plugins\\yolm.dll", false, L"D:\\Apps\\Viewer\\plugins\\yolm_data\\"},
      {L"D:\\Apps\\Viewer\\plugins_x64\\yolm.dll", false, L"D:\\Apps\\Viewer\\plugins_x64\\yolm_data\\"},
      {L"D:\\Apps\\Viewer\\plugins\\yolm_x64.dll", true, L"D:\\Apps\\Viewer\\plugins\\yolm_x64_data\\"},
      {L"D:\\Tools_x64\\Viewer_x64\\plugins\\yolm.dll", true, L"D:\\Tools_x64\\Viewer\\yolm_data\\"},
      {L"D:\\Apps\\my.plugin.dll", true, L"D:\\Apps\\my.plugin_data\\"},
      {L"D:\\Apps\\noext", false, L"D:\\Apps\\noext_data\\"},
      {L"", false, L"\\_data\\"},
  };
  for (const auto& r : rows) {
    // The test builds the folder name itself, so data_dir_for is checked only for joining the
    // folder, the name it is handed and a final backslash.
    const std::wstring name = plugin_dirs::base_name_of(r.path) + L"_data";
    EXPECT_EQ(std::wstring(r.want), plugin_dirs::data_dir_for(r.path, name, r.cut_x64)) << r.want;
  }
}

// The folder is named after the base name of the path given, not after its folders: folder_x64
// does not show in the result, while the "_x64" in yolm_x64.dll stays.
TEST(PluginDirs, per_user_and_machine_wide_directories) {
  wchar_t local[MAX_PATH] = {}, common[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local);
  SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common);
  EXPECT_EQ(std::wstring(local) + L"\\Qwenta\\plugins\\yolm\\",
            plugin_dirs::app_data_dir_for(CSIDL_LOCAL_APPDATA, L"E:\\any\\folder_x64\\yolm.dll"));
  EXPECT_EQ(std::wstring(common) + L"\\Qwenta\\plugins\\yolm_x64\\",
            plugin_dirs::app_data_dir_for(CSIDL_COMMON_APPDATA, L"E:\\any\\yolm_x64.dll"));
}

// The object's own directories: the per-user one under the local
// application-data folder, the machine-wide one under the common one, each
// named after this module's base name.
TEST_F(BaseTest, per_user_and_machine_wide_directories_of_the_object) {
  wchar_t local[MAX_PATH] = {}, common[MAX_PATH] = {};
  ASSERT_EQ(S_OK, SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local));
  ASSERT_EQ(S_OK, SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common));
  // If both folders were the same, a user directory built from the common folder, or the reverse,
  // would still pass.
  ASSERT_NE(std::wstring(local), std::wstring(common)) << "the two folders must differ for this test";
  // Both directories come from the module handle, not from the name argument. Here the module is
  // this test program, so they end in base_test and not in yolm.
  PluginBase base(GetModuleHandleW(nullptr), L"yolm.dll");
  EXPECT_EQ(std::wstring(local) + L"\\Qwenta\\plugins\\base_test\\", base.user_data_dir);
  EXPECT_EQ(std::wstring(common) + L"\\Qwenta\\plugins\\base_test\\", base.common_data_dir);
}

class DerivedName : public PluginBase {
 public:
  DerivedName() : PluginBase(GetModuleHandleW(nullptr), L"derived") {}
  // This override would change the data directory only if the base constructor called it.
  std::wstring get_data_dir_name() override { return L"other"; }
};

// Every default is checked before any host call is made, because the constructor must work before
// anything is bound or loaded.
TEST_F(BaseTest, construction_and_defaults) {
  PluginBase base(GetModuleHandleW(nullptr), L"name.dll");
  EXPECT_EQ(0u, base.all_objects_id);
  EXPECT_EQ(0u, base.selected_id);
  EXPECT_EQ(nullptr, base.viewer_handle);
  EXPECT_EQ(nullptr, base.main_window);
  EXPECT_EQ(nullptr, base.button_callback);
  EXPECT_EQ(5, base.get_api_version_major());
  EXPECT_EQ(50, base.get_api_version_minor());
  EXPECT_EQ(0, base.on_drag_enter("x", 1, 2));
  EXPECT_EQ(0, base.on_drag_over(1, 2, 3));
  EXPECT_EQ(0, base.on_drop("x", 1, 2, 3));
  EXPECT_FALSE(base.on_model_load_v2(true));
  viewer::PluginInfo info{};
  base.get_plugin_info(&info);
  EXPECT_STREQ(L"name.dll", info.name);
  EXPECT_EQ(nullptr, info.description);
  ASSERT_NE(nullptr, info.data_dir);
  EXPECT_EQ(L'\\', std::wstring(info.data_dir).back());
  EXPECT_TRUE(host::state().calls.empty()) << "the constructor makes no host call";

  // The base version of get_data_dir_name runs during construction.
  DerivedName derived;
  // Both objects share this program's module, so with the base get_data_dir_name running in both
  // constructors, their data_dir strings are equal despite "name.dll", "derived" and the
  // override's "other".
  EXPECT_EQ(base.data_dir, derived.data_dir);
}

// The object asks for data_dir + "lang." + the host's language code, then for lang.en if the host
// refused. For example, "de" with only lang.en accepted gives two requests: lang.de, then lang.en.
// With nothing accepted, "en" gives lang.en twice.
TEST_F(BaseTest, language_file_and_its_fallback) {
  PluginBase base(GetModuleHandleW(nullptr), L"yolm.dll");
  auto& s = host::state();
  const std::wstring en = base.data_dir + L"lang.en";
  const struct {
    std::optional<std::wstring> code;
    std::vector<std::wstring> accept;
    std::vector<std::wstring> want;
  } rows[] = {
      {L"de", {base.data_dir + L"lang.de"}, {base.data_dir + L"lang.de"}},
      {L"de", {en}, {base.data_dir + L"lang.de", en}},
      {L"en", {}, {en, en}},
      // A host without a language code: nothing is appended, then English.
      {std::nullopt, {en}, {base.data_dir + L"lang.", en}},
  };
  for (const auto& r : rows) {
    s.language = r.code;
    s.accept_texts_paths = r.accept;
    s.load_texts_paths.clear();
    // No window is passed, and the flag is false; each row loads the same object again with a
    // fresh list of requested paths.
    base.on_plugin_load(s.viewer_handle(), false, nullptr);
    EXPECT_EQ(r.want, s.load_texts_paths) << test_info_->name() << " " << (r.code ? "code" : "null");
  }
}

TEST_F(BaseTest, texts_and_files) {
  PluginBase base(GetModuleHandleW(nullptr), L"yolm.dll");
  auto& s = host::state();
  base.on_plugin_load(s.viewer_handle(), false, nullptr);
  s.calls.clear();
  // A null key answers an empty string from both members without asking the host, which the check
  // of calls below confirms.
  EXPECT_STREQ(L"", base.get_text(nullptr));
  EXPECT_STREQ(L"", base.get_text_global(nullptr));
  EXPECT_TRUE(s.calls.empty()) << "a null key asks nothing";
  s.texts["btn_uda3"] = L"Status";
  s.texts["btn_uda4"] = L"Batch";
  EXPECT_STREQ(L"Status", base.get_text("btn_uda3"));
  EXPECT_STREQ(L"Batch", base.get_text_global("btn_uda4"));
  // Each member reaches the host function of its own name.
  EXPECT_EQ((std::vector<std::string>{"get_text(\"btn_uda3\")", "get_text_global(\"btn_uda4\")"}), s.call_texts());
  // A null or empty file name answers the data directory itself, and any other name is appended to
  // it without a separator, because data_dir already ends in a backslash.
  EXPECT_EQ(base.data_dir, base.get_file(nullptr));
  EXPECT_EQ(base.data_dir, base.get_file(L""));
  EXPECT_EQ(base.data_dir + L"batch.png", base.get_file(L"batch.png"));
  EXPECT_EQ(base.user_data_dir, base.get_user_data_file(nullptr));
  EXPECT_EQ(base.user_data_dir + L"uda3_colors.dat", base.get_user_data_file(L"uda3_colors.dat"));
}

// The ids are fetched again on each model load and not cached. When the host then answers 0, the
// object's earlier non-zero ids are replaced with 0.
TEST_F(BaseTest, every_model_load_fetches_both_ids) {
  PluginBase base(GetModuleHandleW(nullptr), L"yolm.dll");
  auto& s = host::state();
  base.on_plugin_load(s.viewer_handle(), false, nullptr);
  base.on_model_load();
  EXPECT_EQ(s.all_objects_id, base.all_objects_id);
  EXPECT_EQ(s.selected_id, base.selected_id);
  const auto saved_all = s.all_objects_id, saved_sel = s.selected_id;
  s.all_objects_id = 0;
  s.selected_id = 0;
  base.on_model_load();
  EXPECT_EQ(0u, base.all_objects_id);
  EXPECT_EQ(0u, base.selected_id);
  // The host's ids are put back after the zero answers.
  s.all_objects_id = saved_all;
  s.selected_id = saved_sel;
}

}  // namespace
