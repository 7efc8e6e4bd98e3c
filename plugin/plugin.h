#pragma once
// Plugin: the plug-in object. It reports the plug-in's version and
// description, builds the ribbon group with its four buttons, answers their
// clicks, widens selection and hover to element assemblies, fills the host's
// context menu with the visible window's categories, assigns the selection to
// one of them and exports the batch assignment.

#include <string>
#include <string_view>
#include <vector>

#include "../plugin_base/plugin_base.h"

class ObjectsGroup;

class Plugin : public PluginBase {
 public:
  explicit Plugin(HINSTANCE hinstance);
  ~Plugin() override;

  int get_api_version_minor() override;
  void get_plugin_info(viewer::PluginInfo* info) override;
  void on_plugin_load(void* viewer_handle, bool flag, HWND main_window) override;
  void on_plugin_unload() override;
  void on_gui_colors_change() override;
  void on_selection_change() override;
  void on_hover() override;
  void on_context_menu() override;
  void on_button_click(int id) override;
  void on_model_load() override;

  // The loaded IFC file's full path; empty without a model.
  std::wstring get_ifc_file();
  // The file name as Explorer would show it (extensions hidden or not).
  static std::wstring get_display_file_name(const std::wstring& file_name);

  // Context menu and assignment.
  void create_context_menu(const std::vector<ObjectsGroup*>& groups);
  void set_group(const std::vector<ObjectsGroup*>& groups, int id);
  bool has_guid(viewer::ObjectId id);
  // The nearest IfcElementAssembly at or above the object; false when it lies
  // in none (also when its chain of parents never reaches the whole model).
  bool nearest_assembly(viewer::ObjectId object, viewer::ObjectId& assembly);

  // The data export: the save dialog, then the file.
  void export_command();
  void export_yolm_data(std::wstring path);
  // The text without commas, double quotes and line breaks: no CR or LF
  // stays, alone or in a pair.
  static std::wstring normalize(std::wstring text);
  // Appends normalize(text) to out (the export's way, without a copy).
  static void append_normalized(std::wstring& out, std::wstring_view text);

  // Members, in this order.
  int ribbon_group_id = 0;
  int btn_uda4_id = 0;
  int btn_uda3_id = 0;
  int btn_reset_id = 0;
  int btn_export_id = 0;
  int context_button_id = 0;
  std::vector<int> context_item_ids;
  std::wstring batching_caption;
  std::wstring real_time_caption;
  std::vector<viewer::ObjectId> selection;
};

// The one plug-in object, created and deleted by the library's attach handler.
extern Plugin* plugin;
