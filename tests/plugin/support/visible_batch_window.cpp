/*
 * Fakes the state after plug-in load and model load without calling them. The constructor marks
 * the host state loaded, makes a main window that is not shown, and copies the host's handle and
 * ids into the plug-in object. show creates the batch window on its first call and shows it each
 * time, and the destructor deletes it.
 */
#include "visible_batch_window.h"

#include "host/api/host_state.h"
#include "plugin/gui_uda.h"
#include "plugin_base/viewer_api.h"

namespace plugin_test {

VisibleBatchWindow::VisibleBatchWindow() : plugin_(GetModuleHandleW(nullptr)) {
  load_viewer_functions();
  host::State& s = host::state();
  s.plugin_loaded = true;  // calls with the viewer handle are no violation from here on
  main_ = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  plugin_.viewer_handle = s.viewer_handle();
  plugin_.main_window = main_;
  // No button callback is set; this fixture shows the window through show, not through a button.
  plugin_.button_callback = nullptr;
  plugin_.all_objects_id = s.all_objects_id;
  plugin_.selected_id = s.selected_id;
}

VisibleBatchWindow::~VisibleBatchWindow() {
  delete frm_uda4;
  frm_uda4 = nullptr;
  // Both window pointers are cleared after the delete, so neither is left pointing at the
  // destroyed window.
  frm_uda = nullptr;
  DestroyWindow(main_);
}

void VisibleBatchWindow::show() {
  if (!frm_uda4) frm_uda4 = new Tfrm_uda(&plugin_, false);
  frm_uda4->show();
}

void VisibleBatchWindow::hide() {
  if (frm_uda4) frm_uda4->hide();
}

}  // namespace plugin_test
