// The host API's names, letter for letter as the host exports them (some
// are spelt oddly: get_object_deafult_color, send_plugin_massage,
// get_childs), written out here apart from the list the code is built from:
// the list must name them in this order, the test host must export each,
// and binding must fetch each under that name.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "plugin_base/viewer_api.h"

namespace {

// Bound by the first binding routine, in its order.
const char* const first_names[] = {
    "get_selected_id", "get_all_objects_id", "set_color", "set_color_object", "set_default_color",
    "use_selection_color", "treat_openings_as_normal_objects", "set_visible", "set_visible_object",
    "set_visible_many", "set_visible_many_objects", "retrieve_color", "assign_color", "deactivate_color",
    "set_object_color", "set_object_color_rgb", "set_object_default_color", "get_object_color",
    "get_object_deafult_color", "add_color_to_transparency_list", "get_transparency", "set_object_edge_color",
    "set_object_edge_default_color", "set_object_visible", "set_object_active", "select", "unselect_openings",
    "select_many", "apply_select_rules", "zoom_to", "zoom_to_in_view", "zoom_to_box", "get_camera_pos",
    "set_camera_pos", "get_direction_camera", "set_direction_camera", "get_cutting_planes",
    "set_cutting_planes", "invalidate", "get_draw_time", "get_all_objects", "get_selected", "get_visible",
    "get_active", "get_current_product", "get_object_state", "is_visible", "is_transparent", "is_selected",
    "is_active", "has_representation", "get_bounds", "get_offset", "set_offset", "get_childs",
    "get_object_info", "set_user_data", "get_user_data", "get_project", "get_building", "get_storey",
    "get_parent", "get_object_info2", "get_object_materials", "get_object_materials2",
    "get_object_materials3", "get_object_type_style", "get_object_type_style2", "get_layers",
    "get_layer_objects", "get_zones", "get_zones2", "get_zone_objects", "get_systems", "get_system_objects",
    "get_groups", "get_group_objects", "get_property_sets", "get_properties", "get_properties2",
    "filter_properties", "select_property", "get_object_properties", "get_object_properties2",
    "get_material_properties", "get_type_style_properties", "delete_object_property_or_set",
    "add_or_change_object_property", "on_property_change", "get_classifications",
    "get_classification_references", "get_object_classification_references", "get_classification_data",
    "get_classification_reference_data", "get_projects_offsets", "get_unit_factor", "first_geometry",
    "get_total_geometry_bounds", "get_geometry", "get_geometry_color", "get_geometry_edges", "next_geometry",
    "on_tab_sheet_placement", "on_tab_sheet_change", "on_measure_change", "get_object_corners",
    "get_object_edges", "get_object_area", "get_measure", "get_measure_v1", "get_measure_objects",
    "get_measure_elements", "clear_measure", "set_measure_type", "get_volume", "get_centroid",
    "get_total_area", "get_measure_state", "set_measure_state", "get_measure_count",
    "get_detailed_measure_state", "set_detailed_measure_state", "construct_measure_state",
    "change_measure_state_density", "get_plugin_status", "get_plugin_status2", "send_plugin_massage",
    "on_plugin_message", "get_loaded_ifc_path", "get_project_path", "extract_file_from_qwf",
    "get_loaded_ifc_files_count", "get_loaded_ifc_filename", "load_ifc", "load_ifc_from_buffer", "add_ifc",
    "calculate_object_id", "on_model_load", "on_model_clear", "on_main_form_close", "file_was_added",
    "begin_read_qwf", "read_qwf", "get_qwf_size", "on_save_qwf", "begin_write_qwf", "write_qwf",
    "begin_read_qwf_v2", "read_qwf_v2", "save_qwf_sub_file_v2", "get_qwf_dir_file_list_v2", "get_qwf_size_v2",
    "begin_write_qwf_v2", "write_qwf_v2", "write_file_to_qwf_v2", "can_clear_model", "need_save_qwf",
    "save_file", "need_save_changes", "on_object_list_changed", "on_selection_change", "on_hover",
    "get_clicked_pos", "get_clicked_normal", "get_hovered_pos", "get_dropped_pos", "set_hover_objects",
    "on_draw", "set_draw_object_id", "on_draw_object_click", "get_draw_object_id", "draw_point", "draw_line",
    "draw_absolute_line", "draw_image", "draw_absolute_image", "draw_image_file", "draw_absolute_image_file",
    "draw_sphere", "create_intersection_solid", "delete_solid", "draw_solid", "get_solid_volume",
    "get_solid_area", "get_solid_center_point", "zoom_to_solids", "zoom_to_objects", "load_icon_image",
    "draw_icon", "draw_label", "get_element_pos", "set_drag_mode", "get_language", "create_user_object",
    "delete_user_object", "check_triangle", "add_geometry_user_object", "delete_geometry_user_object",
    "set_geometry_edges_user_object", "save_file_as", "load_texts", "get_text", "get_text_global",
    "get_entity_type_name", "get_object_below_mouse", "create_tab_sheet", "activate_tab_sheet",
    "close_tab_sheet", "show_tab_sheet", "is_active_tab_sheet", "create_tab", "create_group", "show_group",
    "create_button", "create_small_button", "create_checkbox", "create_radio_button",
    "create_dropdown_button", "create_sub_button", "create_sub_button2", "create_separator", "add_button",
    "add_separator", "set_button_text", "set_button_image", "set_button_small_image", "set_button_shortcut",
    "set_button_state", "set_button_down", "set_button_guid", "enable_button", "show_button",
    "clicked_button", "begin_control_group", "on_context_menu", "add_context_button",
    "add_context_button_with_separator", "clear_context_menu", "create_gallery_button", "set_gallery_style",
    "create_gallery_category", "set_gallery_category_text", "set_gallery_category_style",
    "delete_gallery_category", "create_gallery_item", "set_gallery_item_text", "set_gallery_item_image",
    "delete_gallery_item", "clear_gallery", "on_gallery_item_context_menu", "is_center_view",
    "get_active_tab", "on_tab_change", "get_gui_color", "get_gui_theme", "message_box",
    "set_open_dialog_params", "open_file_dialog", "get_open_dialog_file_count", "get_open_dialog_file_nr",
    "set_save_dialog_params", "set_save_dialog_default_extension", "save_dialog", "get_save_dialog_name",
    "show_progress_bar", "update_progress_bar", "get_view_rect", "show_ifc_structure_grid",
    "set_ribbon_state", "set_grids_state", "get_grids_state", "item_command", "set_item_value",
    "get_item_value", "register_on_button_click", "is_touch_mode", "get_view_state", "set_view_state",
    "render_screenshot", "set_screenshot_style", "get_2d_bounds", "project_to_2d", "recalc_cross_sections",
    "cross_sections_style", "close_application", "register_undo_action", "debug_test", "qw_zip_add",
    "qw_zip_get", "qw_zip_get_file_length", "qw_zip_read_buffer", "qw_zip_write_buffer",
};

// Bound by the second binding routine.
const char* const second_names[] = {"get_project_and_coordinate_center", "get_properties3",
                                    "add_del_or_change_property"};

// One row per list entry: the name as text, from the macro parameter, and the pointer the binding
// stored in viewer::p_<name>.
struct Bound {
  std::string name;
  void* pointer;
};

// Expands VIEWER_API_LIST with a VIEWER_API that yields one Bound per entry, so the rows keep the
// list's order. Each pointer is read when this runs, so it must be called after
// load_viewer_functions, or every row would hold whatever the pointer held before binding.
std::vector<Bound> first_list() {
  return {
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  {#name, reinterpret_cast<void*>(viewer::p_##name)},
      VIEWER_API_LIST
#undef VIEWER_API
  };
}

// Does the same for VIEWER_API_MR_LIST, whose pointers are set by load_viewer_plugin_mr_functions;
// its three names are kept apart from the first list.
std::vector<Bound> second_list() {
  return {
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  {#name, reinterpret_cast<void*>(viewer::p_##name)},
      VIEWER_API_MR_LIST
#undef VIEWER_API
  };
}

// Compares one routine's rows with the table written out above: first the count, then, row by row,
// the name, whether the test host exports a function of that name, and whether the routine bound
// exactly that export. The routine's name is added to every message, so a failure shows which of
// the two lists it came from.
void expect_names_and_binding(const char* routine, const std::vector<Bound>& got, const char* const* want,
                              std::size_t want_count) {
  // GetModuleHandleW(nullptr) returns the running program's own module; the test host's API
  // functions are exported from it, so GetProcAddress on this handle finds them as the plug-in's
  // binding would.
  const HMODULE exe = GetModuleHandleW(nullptr);
  EXPECT_EQ(want_count, got.size()) << routine;
  // The loop stops at the shorter of the two, so a count mismatch still reports each row both
  // sides have, without reading past either array. With the counts unequal, every row after the
  // first missing or extra name also fails, which points at where the order breaks.
  for (std::size_t i = 0; i < want_count && i < got.size(); ++i) {
    EXPECT_EQ(std::string(want[i]), got[i].name) << routine << " row " << i;
    void* exported = reinterpret_cast<void*>(GetProcAddress(exe, want[i]));
    // A null export means the list names a function the test host does not offer, for example one
    // spelt differently from the export.
    EXPECT_NE(nullptr, exported) << want[i] << " is not exported by the test host";
    // Equal pointers show the binding fetched this very export by this name, not another function
    // and not null.
    EXPECT_EQ(exported, got[i].pointer) << want[i] << " is not bound to the export of its name";
  }
}

TEST(ApiNames, are_bound_letter_for_letter_in_the_routines_order) {
  // Both binding routines run before the lists are built, so every p_ pointer the lists read is
  // set.
  load_viewer_functions();
  load_viewer_plugin_mr_functions();
  expect_names_and_binding("load_viewer_functions", first_list(), first_names, std::size(first_names));
  expect_names_and_binding("load_viewer_plugin_mr_functions", second_list(), second_names, std::size(second_names));
  // Pins the written-out table at 292 names: the checks above compare the table with the list, so
  // a name deleted from both at once would pass them, but not this count.
  EXPECT_EQ(292u, std::size(first_names));
}

// For each odd spelling, the export exists under that spelling, the binding holds that export, and
// no export exists under the regular spelling. Binding under the regular spelling would therefore
// find nothing.
TEST(ApiNames, the_odd_spellings_are_the_exported_ones) {
  load_viewer_functions();
  const HMODULE exe = GetModuleHandleW(nullptr);
  // Each row holds the exported spelling, the regular spelling that must not be exported, and the
  // pointer the binding stored, read after load_viewer_functions has run.
  const struct {
    const char* exported;
    const char* not_exported;
    void* bound;
  } rows[] = {
      {"get_object_deafult_color", "get_object_default_color",
       reinterpret_cast<void*>(viewer::p_get_object_deafult_color)},
      {"send_plugin_massage", "send_plugin_message", reinterpret_cast<void*>(viewer::p_send_plugin_massage)},
      {"get_childs", "get_children", reinterpret_cast<void*>(viewer::p_get_childs)},
  };
  for (const auto& r : rows) {
    void* exported = reinterpret_cast<void*>(GetProcAddress(exe, r.exported));
    EXPECT_NE(nullptr, exported) << r.exported;
    EXPECT_EQ(exported, r.bound) << r.exported;
    // A null here shows the test host offers only the odd spelling, so the test cannot pass
    // because the host exports both names.
    EXPECT_EQ(nullptr, reinterpret_cast<void*>(GetProcAddress(exe, r.not_exported))) << r.not_exported;
  }
}

}  // namespace
