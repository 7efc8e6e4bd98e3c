/*
 * Builds one category window of the plug-in outside the host program. The constructor resets the
 * shared test host state, fills in the texts the window reads, makes a temporary folder tree and a
 * plain main window, and binds a Plugin object to them. Only then does it create the Tfrm_uda. The
 * destructor deletes the window first, then the main window and the folder tree. groups_text and
 * global_id_of turn the window's categories into text that tests compare against.
 */
#include "category_window.h"

#include <cstdio>

#include "plugin_base/viewer_api.h"
#include "tests/support/test_paths.h"

namespace plugin_test {

CategoryWindow::CategoryWindow(bool is_status, std::wstring user_data_dir) : plugin_(GetModuleHandleW(nullptr)) {
  load_viewer_functions();
  host::State& s = host::state();
  // The host state is shared, so it is reset before the texts are set; nothing from an earlier
  // fixture's state reaches this window.
  s.reset();
  s.recording = true;
  s.plugin_loaded = true;  // as after on_plugin_load
  s.texts["unknown"] = L"Unknown";
  s.texts["unbatched"] = L"Unbatched";
  s.texts["cancel"] = L"Cancel";
  s.texts["extension_uda3"] = L"_status.csv";
  s.texts["extension_uda4"] = L"_batch.csv";
  s.texts["save_error"] = L"The file could not be saved.";

  root_ = test_support::make_temp_dir(L"category_window");
  scratch_ = root_ + L"\\files\\";
  // scratch_ ends in a backslash, so it is dropped for create_dirs.
  test_support::create_dirs(scratch_.substr(0, scratch_.size() - 1));
  user_data_dir_ = user_data_dir.empty() ? root_ + L"\\user\\YOLM\\" : user_data_dir;

  main_ = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  plugin_.viewer_handle = s.viewer_handle();
  plugin_.main_window = main_;
  plugin_.all_objects_id = s.all_objects_id;
  plugin_.selected_id = s.selected_id;
  plugin_.user_data_dir = user_data_dir_;
  // Every plugin_ field is set before the window is created, since the window is given the plugin
  // at construction.
  window_ = new Tfrm_uda(&plugin_, is_status);
}

CategoryWindow::~CategoryWindow() {
  delete window_;
  frm_uda = nullptr;
  DestroyWindow(main_);
  test_support::remove_tree(root_);
}

std::string CategoryWindow::global_id_of(viewer::ObjectId id) {
  if (const host::Object* o = host::state().find(id)) return o->global_id;
  char buf[32];
  // An id the host lacks shows as "?" and lowercase hex: id 255 gives "?ff".
  std::snprintf(buf, sizeof buf, "?%llx", static_cast<unsigned long long>(id));
  return buf;
}

std::string CategoryWindow::groups_text() {
  std::string out;
  for (const ObjectsGroup* g : window_->groups) {
    if (!out.empty()) out += ' ';
    if (g->is_rest) out += '|';
    out += utf8(g->name) + "[";
    for (std::size_t i = 0; i < g->ids.size(); ++i) {
      if (i) out += ',';
      out += global_id_of(g->ids[i]);
    }
    out += "]";
  }
  return out;
}

std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  // Empty text returns early. The first call, with no buffer, returns the byte count needed, and
  // the second call fills a string of exactly that size.
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace plugin_test
