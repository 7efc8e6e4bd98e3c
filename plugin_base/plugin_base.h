#pragma once
// PluginBase: the plug-in object's base class. Every export and host event
// becomes one call of a virtual operation here; the defaults answer the
// version and information queries, record the viewer handle and main window,
// have the host load the language texts and fetch the model's two ids.

#include <windows.h>

#include <string>

#include "viewer_types.h"

class PluginBase {
 public:
  PluginBase(HINSTANCE hinstance, std::wstring name);
  PluginBase(const PluginBase&) = delete;
  PluginBase& operator=(const PluginBase&) = delete;

  // The order of these virtual members is fixed.
  virtual ~PluginBase();
  virtual int get_api_version_major();
  virtual int get_api_version_minor();
  virtual void on_get_api_verion(const viewer::ApiVersion* host_version);
  virtual void get_plugin_info(viewer::PluginInfo* info);
  virtual int on_drag_enter(const char* text, int a, int b);
  virtual int on_drag_over(int a, int b, int c);
  virtual int on_drop(const char* text, int a, int b, int c);
  virtual void on_plugin_load(void* viewer_handle, bool flag, HWND main_window);
  virtual void on_plugin_unload();
  virtual void on_gui_colors_change();
  virtual void on_measure_change();
  virtual void on_model_clear();
  virtual void on_main_form_close();
  virtual void on_selection_change();
  virtual void on_hover();
  virtual void on_draw();
  virtual void on_draw_object_click(unsigned id);
  virtual void on_context_menu();
  virtual void on_gallery_item_context_menu(int id);
  virtual void on_tab_change();
  virtual void on_property_change();
  virtual void on_object_list_changed();
  virtual void on_button_click(int id);
  virtual void on_tab_sheet_placement(viewer::TabSheetPlacement* placement);
  virtual void on_tab_sheet_change(viewer::TabSheetChange* change);
  virtual void on_plugin_message(const wchar_t* sender, viewer::PluginMessage* message);
  virtual bool on_model_load_v2(bool flag);
  virtual void on_model_save_v2();
  virtual void on_changing_property_or_set(const viewer::PropertyDef_1* definition,
                                           const viewer::PropertyData* data);
  virtual void on_model_load();
  virtual void on_save_qwf();
  virtual std::wstring get_data_dir_name();

  // Directories and texts.
  void set_language();
  const wchar_t* get_text(const char* key);
  const wchar_t* get_text_global(const char* key);
  std::wstring get_file(const wchar_t* name);
  std::wstring get_user_data_file(const wchar_t* name);

  // Fields, in this order.
  HINSTANCE hinstance;
  viewer::ButtonCallback button_callback;
  void* viewer_handle;
  std::wstring data_dir;
  std::wstring user_data_dir;
  std::wstring common_data_dir;
  viewer::ObjectId all_objects_id;
  viewer::ObjectId selected_id;
  std::wstring plugin_name;
  HWND main_window;
};
