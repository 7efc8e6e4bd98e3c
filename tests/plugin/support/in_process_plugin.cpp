/*
 * Sets up the in-process fixture. SetUp resets the host state with a fixed set of texts and makes
 * a visible host main window. It then takes the plug-in through its load and model-load events,
 * and TearDown unloads it and reports each recorded violation as a failure. The show helpers click
 * the button ids the plug-in registered, then pump messages so the window is built and painted
 * before it is returned. batch_window swaps that window's categories and refits the grid, and
 * pump_for is what lets posted messages run throughout.
 */
#include "in_process_plugin.h"

#include "plugin_base/viewer_api.h"
#include "tests/support/test_paths.h"

namespace plugin_test {
namespace {
// Does nothing; the fixture drives clicks through on_button_click instead of through this
// callback.
void VIEWER_CALL no_click() {}
}  // namespace

// Drains the queue at least once even for ms 0. The unsigned subtraction keeps the elapsed time
// right across a GetTickCount wraparound.
void pump_for(DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  } while (GetTickCount() - start < ms);
}

void InProcessPlugin::SetUp() {
  load_viewer_functions();
  s.reset();
  s.recording = true;
  s.load_texts_from_file = false;
  s.texts = {{"frm_uda3", L"Status"}, {"frm_uda4", L"Batches"}, {"batch", L"Batch"}, {"status", L"Status"},
             {"count", L"Count"},     {"color", L"Colour"},     {"unbatched", L"Unbatched"},
             {"unknown", L"Unknown"}};
  root = test_support::make_temp_dir(L"in_process");
  main = CreateWindowExW(0, L"STATIC", L"host main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 700, 600,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  plugin.button_callback = no_click;
  // As in a freshly loaded library: no window shown yet, and the data folder
  // (button and window images) is the repository's.
  frm_uda3_shown = false;
  frm_uda4_shown = false;
  plugin.data_dir = test_support::windows_path(YOLM_DATA_DIR) + L"\\";
  // Set before on_plugin_load so that the plug-in's calls with the viewer handle during load count
  // as no violation.
  s.plugin_loaded = true;
  plugin.on_plugin_load(s.viewer_handle(), true, main);
  plugin.user_data_dir = root + L"\\user\\";
  plugin.on_model_load();  // no model: the two ids, no window yet
  // Drops the calls made by load and model load, so a test's expectations start with its own
  // actions.
  s.calls.clear();
}

void InProcessPlugin::TearDown() {
  // A test that unloaded the plug-in itself sets unloaded, so it is not unloaded twice.
  if (!unloaded) plugin.on_plugin_unload();
  DestroyWindow(main);
  // Lets the messages from destroying the main window run before the temporary folder is removed.
  pump_for(10);
  test_support::remove_tree(root);
  for (const auto& v : s.violations) ADD_FAILURE() << "host contract broken: " << v;
}

Tfrm_uda& InProcessPlugin::show_batch_window() {
  plugin.on_button_click(plugin.btn_uda4_id);
  pump_for(20);
  return *frm_uda4;
}

Tfrm_uda& InProcessPlugin::show_status_window() {
  plugin.on_button_click(plugin.btn_uda3_id);
  pump_for(20);
  return *frm_uda3;
}

Tfrm_uda& InProcessPlugin::batch_window(std::vector<ObjectsGroup*> groups) {
  Tfrm_uda& w = show_batch_window();
  // The window owns its categories, so the old ones are cleared before the new list is taken over.
  w.clear_groups();
  w.groups = std::move(groups);
  // Rows are the categories plus one; for example, three categories give four rows.
  w.grid->set_row_count(static_cast<int>(w.groups.size()) + 1);
  w.update_grid_col_widths();
  w.grid->set_current(0, 1);
  // The invalidate and the pump after it get the new list painted before the caller inspects the
  // window.
  w.grid->invalidate();
  pump_for(60);
  return w;
}

ObjectsGroup* category(const wchar_t* name, viewer::Color color, std::size_t objects, bool rest) {
  auto* g = new ObjectsGroup;
  g->name = name;
  g->color = color;
  g->ids.assign(objects, 0x100000001ull);
  g->is_rest = rest;
  return g;
}

}  // namespace plugin_test
