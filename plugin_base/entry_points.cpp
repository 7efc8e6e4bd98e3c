// The library's face to the host: the attach handler, the exports and the
// callbacks. Each is a one-line forwarder to the plug-in object; a try/catch
// at every boundary keeps exceptions out of the host.

#include <windows.h>

#include "entry_points.h"

#include "../plugin/plugin.h"
#include "viewer_api.h"

// C linkage: the exported names are not mangled.
#define YOLM_EXPORT extern "C"

// Created in DllMain's attach branch and deleted at detach; every callback and export below
// reaches the plug-in through it.
Plugin* plugin = nullptr;

namespace {

// Runs the call and returns its result, or on_failure when it throws; noexcept, so nothing can
// leave toward the host.
template <typename Result, typename Call>
Result guarded(Result on_failure, Call&& call) noexcept {
  try {
    return call();
  } catch (...) {
    return on_failure;
  }
}

// The same for calls without a result: an exception is dropped and the callback simply returns.
template <typename Call>
void guarded(Call&& call) noexcept {
  try {
    call();
  } catch (...) {
  }
}

// The host is asked which button was clicked, and that id goes to Plugin::on_button_click; the
// plug-in hands this one function to the host for each of its ribbon buttons.
void VIEWER_CALL cb_button_click() {
  guarded([] { plugin->on_button_click(::clicked_button(plugin->viewer_handle)); });
}
void VIEWER_CALL cb_measure_change() { guarded([] { plugin->on_measure_change(); }); }
void VIEWER_CALL cb_model_clear() { guarded([] { plugin->on_model_clear(); }); }
void VIEWER_CALL cb_main_form_close() { guarded([] { plugin->on_main_form_close(); }); }
void VIEWER_CALL cb_selection_change() { guarded([] { plugin->on_selection_change(); }); }
void VIEWER_CALL cb_hover() { guarded([] { plugin->on_hover(); }); }
void VIEWER_CALL cb_draw() { guarded([] { plugin->on_draw(); }); }
void VIEWER_CALL cb_draw_object_click() {
  guarded([] { plugin->on_draw_object_click(::get_draw_object_id(plugin->viewer_handle)); });
}
void VIEWER_CALL cb_context_menu() { guarded([] { plugin->on_context_menu(); }); }
void VIEWER_CALL cb_gallery_item_context_menu() {
  guarded([] { plugin->on_gallery_item_context_menu(::clicked_button(plugin->viewer_handle)); });
}
void VIEWER_CALL cb_tab_change() { guarded([] { plugin->on_tab_change(); }); }
// The pointer is captured by value; the handler receives it unchanged.
void VIEWER_CALL cb_tab_sheet_placement(viewer::TabSheetPlacement* placement) {
  guarded([=] { plugin->on_tab_sheet_placement(placement); });
}
void VIEWER_CALL cb_tab_sheet_change(viewer::TabSheetChange* change) {
  guarded([=] { plugin->on_tab_sheet_change(change); });
}
bool VIEWER_CALL cb_plugin_message(const wchar_t* sender, viewer::PluginMessage* message) {
  // True is returned whether or not the handler threw.
  guarded([=] { plugin->on_plugin_message(sender, message); });
  return true;
}
void VIEWER_CALL cb_property_change() { guarded([] { plugin->on_property_change(); }); }
void VIEWER_CALL cb_object_list_changed() { guarded([] { plugin->on_object_list_changed(); }); }
void VIEWER_CALL cb_model_load() { guarded([] { plugin->on_model_load(); }); }
void VIEWER_CALL cb_save_qwf() { guarded([] { plugin->on_save_qwf(); }); }

}  // namespace

// The host's function tables are loaded first, then the one plug-in object is created; at detach
// it is deleted and the global cleared.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      load_viewer_functions();
      load_viewer_plugin_mr_functions();
      try {
        plugin = new Plugin(module);
      } catch (...) {
        return FALSE;  // the library refuses to load without its object
      }
      break;
    case DLL_PROCESS_DETACH:
      delete plugin;
      plugin = nullptr;
      break;
    default:
      break;
  }
  return TRUE;
}

YOLM_EXPORT void VIEWER_CALL get_api_verion(const viewer::ApiVersion* host_version, viewer::ApiVersion* version) {
  // Both version fields are filled before on_get_api_verion sees the host's version; an exception
  // leaves what follows it undone.
  guarded([=] {
    version->major = plugin->get_api_version_major();
    version->minor = plugin->get_api_version_minor();
    plugin->on_get_api_verion(host_version);
  });
}

YOLM_EXPORT void VIEWER_CALL get_plugin_info(viewer::PluginInfo* info) {
  guarded([=] { plugin->get_plugin_info(info); });
}

YOLM_EXPORT void VIEWER_CALL on_plugin_load(void* viewer_handle, bool flag, HWND main_window) {
  guarded([=] {
    // button_callback is set before Plugin::on_plugin_load runs, because that handler creates the
    // ribbon buttons with it.
    plugin->button_callback = cb_button_click;
    ::on_measure_change(viewer_handle, cb_measure_change);
    ::on_model_clear(viewer_handle, cb_model_clear);
    ::on_main_form_close(viewer_handle, cb_main_form_close);
    ::on_selection_change(viewer_handle, cb_selection_change);
    ::on_hover(viewer_handle, cb_hover);
    ::on_draw(viewer_handle, cb_draw);
    ::on_draw_object_click(viewer_handle, cb_draw_object_click);
    ::on_context_menu(viewer_handle, cb_context_menu);
    ::on_gallery_item_context_menu(viewer_handle, cb_gallery_item_context_menu);
    ::on_tab_change(viewer_handle, cb_tab_change);
    ::on_tab_sheet_placement(viewer_handle, cb_tab_sheet_placement);
    ::on_tab_sheet_change(viewer_handle, cb_tab_sheet_change);
    ::on_plugin_message(viewer_handle, cb_plugin_message);
    ::on_property_change(viewer_handle, cb_property_change);
    ::on_object_list_changed(viewer_handle, cb_object_list_changed);
    // The plug-in's own load runs after the first group of callbacks is registered and before the
    // model-load and save callbacks are; an exception in it skips those last two registrations.
    plugin->on_plugin_load(viewer_handle, flag, main_window);
    ::on_model_load(viewer_handle, cb_model_load);
    ::on_save_qwf(viewer_handle, cb_save_qwf);
  });
}

YOLM_EXPORT void VIEWER_CALL on_plugin_unload() {
  guarded([] { plugin->on_plugin_unload(); });
}

YOLM_EXPORT void VIEWER_CALL on_gui_colors_change() {
  guarded([] { plugin->on_gui_colors_change(); });
}

YOLM_EXPORT int VIEWER_CALL on_drag_enter(const char* text, int a, int b) {
  // A drag handler that throws answers 0 to the host.
  return guarded(0, [=] { return plugin->on_drag_enter(text, a, b); });
}

YOLM_EXPORT int VIEWER_CALL on_drag_over(int a, int b, int c) {
  return guarded(0, [=] { return plugin->on_drag_over(a, b, c); });
}

YOLM_EXPORT int VIEWER_CALL on_drop(const char* text, int a, int b, int c) {
  return guarded(0, [=] { return plugin->on_drop(text, a, b, c); });
}

YOLM_EXPORT bool VIEWER_CALL on_model_load_v2(bool flag) {
  // A throwing model-load handler answers false.
  return guarded(false, [=] { return plugin->on_model_load_v2(flag); });
}

YOLM_EXPORT void VIEWER_CALL on_model_save_v2() {
  guarded([] { plugin->on_model_save_v2(); });
}
