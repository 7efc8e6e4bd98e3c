/*
 * Supplies PluginBase's default behavior. The constructor derives the data, per-user and shared
 * directories from the module's own path, on_plugin_load records the viewer handle and window and
 * loads the texts, and on_model_load caches two object ids from the host. Every other event hook
 * does nothing, and the drag hooks answer 0, so a derived class overrides only what it handles.
 */
#include "plugin_base.h"

#include <shlobj.h>

#include <utility>

#include "plugin_dirs.h"
#include "viewer_api.h"

PluginBase::PluginBase(HINSTANCE module, std::wstring name)
    : hinstance(module),
      button_callback(nullptr),
      viewer_handle(nullptr),
      all_objects_id(0),
      selected_id(0),
      plugin_name(std::move(name)),
      main_window(nullptr) {
  // Called while the base is being built: the base get_data_dir_name runs,
  // whatever a derived class overrides.
  data_dir = plugin_dirs::data_dir_for(plugin_dirs::module_path(hinstance), get_data_dir_name(),
                                       plugin_dirs::cut_x64_in_build);
  // Both application-data directories are named after the module's base name and end in a
  // backslash, so file names can be appended directly.
  const std::wstring path = plugin_dirs::module_path(hinstance);
  user_data_dir = plugin_dirs::app_data_dir_for(CSIDL_LOCAL_APPDATA, path);
  common_data_dir = plugin_dirs::app_data_dir_for(CSIDL_COMMON_APPDATA, path);
}

PluginBase::~PluginBase() = default;

int PluginBase::get_api_version_major() { return 5; }
int PluginBase::get_api_version_minor() { return 50; }
void PluginBase::on_get_api_verion(const viewer::ApiVersion*) {}

// The name and directory pointers refer to the object's own strings, so they stay valid only while
// the object lives and those strings are unchanged; description is left null.
void PluginBase::get_plugin_info(viewer::PluginInfo* info) {
  info->name = plugin_name.c_str();
  info->company = L"Qwenta Software";
  info->web_address = L"qwenta.example/plugins";
  info->email = L"plugins@qwenta.example";
  info->description = nullptr;
  info->data_dir = data_dir.c_str();
}

int PluginBase::on_drag_enter(const char*, int, int) { return 0; }
int PluginBase::on_drag_over(int, int, int) { return 0; }
int PluginBase::on_drop(const char*, int, int, int) { return 0; }

// The handle has to be stored first, because set_language passes it to the host.
void PluginBase::on_plugin_load(void* handle, bool, HWND window) {
  viewer_handle = handle;
  main_window = window;
  set_language();
}

void PluginBase::on_plugin_unload() {}
void PluginBase::on_gui_colors_change() {}
void PluginBase::on_measure_change() {}
void PluginBase::on_model_clear() {}
void PluginBase::on_main_form_close() {}
void PluginBase::on_selection_change() {}
void PluginBase::on_hover() {}
void PluginBase::on_draw() {}
void PluginBase::on_draw_object_click(unsigned) {}
void PluginBase::on_context_menu() {}
void PluginBase::on_gallery_item_context_menu(int) {}
void PluginBase::on_tab_change() {}
void PluginBase::on_property_change() {}
void PluginBase::on_object_list_changed() {}
void PluginBase::on_button_click(int) {}
void PluginBase::on_tab_sheet_placement(viewer::TabSheetPlacement*) {}
void PluginBase::on_tab_sheet_change(viewer::TabSheetChange*) {}
void PluginBase::on_plugin_message(const wchar_t*, viewer::PluginMessage*) {}
bool PluginBase::on_model_load_v2(bool) { return false; }
void PluginBase::on_model_save_v2() {}
void PluginBase::on_changing_property_or_set(const viewer::PropertyDef_1*, const viewer::PropertyData*) {}

// When the host lacks these functions, the wrappers answer 0, so both ids become 0.
void PluginBase::on_model_load() {
  all_objects_id = ::get_all_objects_id(viewer_handle);
  selected_id = ::get_selected_id(viewer_handle);
}

void PluginBase::on_save_qwf() {}

// For example, a module at C:\p\tool.dll gives tool_data.
std::wstring PluginBase::get_data_dir_name() {
  return plugin_dirs::base_name_of(plugin_dirs::module_path(hinstance)) + L"_data";
}
