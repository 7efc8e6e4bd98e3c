// The wrappers that the plug-in does not call, grouped by their result and
// by the parameters fixed for them, written out here apart from the list the
// code is built from: each wrapper's result kind, its viewer handle first,
// and the count and kinds of the fixed parameters.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "plugin_base/viewer_api.h"

namespace {

// Kind classifies one parameter type for the shape checks below. kind_of tries its cases in order,
// so void* becomes handle rather than value64, int becomes int32 rather than value32, and
// Vector3d* and ColorRGB get their own kinds before the generic pointer and size-based cases are
// reached.
enum class Kind { handle, boolean, floating, int32, value32, value64, vector3d_pointer, colour_rgb, other };

// A 32-bit value is a 32-bit integer or a 4-byte record by value; a 64-bit
// value is a pointer or a 64-bit integer.
bool is_32(Kind k) { return k == Kind::int32 || k == Kind::value32 || k == Kind::colour_rgb; }
// boolean, floating and other are in neither set, so a fifth or sixth parameter of those kinds
// fails every 32- and 64-bit shape. vector3d_pointer and handle count as 64-bit alongside value64,
// the kind kind_of gives every other pointer.
bool is_64(Kind k) { return k == Kind::value64 || k == Kind::handle || k == Kind::vector3d_pointer; }

// Traced through the cases: unsigned int fails the exact int test and lands in value32. long long
// is value64. double is floating. const void* is value64, since the handle test compares with
// void* exactly. A 4-byte struct other than ColorRGB is value32, and a larger struct is other.
template <typename T>
Kind kind_of() {
  if constexpr (std::is_same_v<T, void*>) {
    return Kind::handle;
  } else if constexpr (std::is_same_v<T, bool>) {
    return Kind::boolean;
  } else if constexpr (std::is_floating_point_v<T>) {
    return Kind::floating;
  } else if constexpr (std::is_same_v<T, int>) {
    return Kind::int32;
  } else if constexpr (std::is_same_v<T, viewer::Vector3d*>) {
    return Kind::vector3d_pointer;
  } else if constexpr (std::is_same_v<T, viewer::ColorRGB>) {
    return Kind::colour_rgb;
  } else if constexpr (std::is_pointer_v<T> || (std::is_integral_v<T> && sizeof(T) == 8)) {
    return Kind::value64;
  } else if constexpr ((std::is_integral_v<T> || std::is_class_v<T>) && sizeof(T) == 4) {
    return Kind::value32;
  } else {
    return Kind::other;
  }
}

// Floating accepts any floating-point result, while Double requires exactly double. Likewise Int
// requires exactly int, while Integer accepts anything integer_like approves.
enum class Result { Void, Bool, Floating, Double, Int, Integer };

// The result's traits are kept as flags rather than as a type, so signatures of differing function
// types fit in one vector. Several flags can hold at once: a double result sets is_floating and
// is_double, and an int result sets is_int and is_integer.
struct Signature {
  std::string name;
  bool is_void, is_bool, is_floating, is_double, is_int, is_integer;
  std::vector<Kind> params;
};

// An integer, a pointer or a small record.
template <typename R>
constexpr bool integer_like() {
  // void and bool are settled in their own branch, so bool results fit only Bool groups. Because
  // that branch is an if constexpr, sizeof(R) in the other branch is never instantiated for void.
  // Records of up to 8 bytes count: a 4-byte record result is integer-like, a 12-byte one is not.
  if constexpr (std::is_void_v<R> || std::is_same_v<R, bool>) {
    return false;
  } else {
    return std::is_integral_v<R> || std::is_pointer_v<R> || (std::is_class_v<R> && sizeof(R) <= 8);
  }
}

// The function pointer is used only for its type, from which R and A... are deduced; it is never
// called.
template <typename R, typename... A>
Signature signature_of(const char* name, R (*)(A...)) {
  constexpr bool integer = integer_like<R>();
  // The braced list fills Signature's members in declaration order, so these six flags must stay
  // in the order the struct declares them. The pack expansion yields one Kind per parameter, in
  // order, with the viewer handle first.
  return {name,
          std::is_void_v<R>,
          std::is_same_v<R, bool>,
          std::is_floating_point_v<R>,
          std::is_same_v<R, double>,
          std::is_same_v<R, int>,
          integer,
          {kind_of<A>()...}};
}

// The return after the switch is reached only for a value outside the enumerators; every listed
// case returns inside the switch.
bool result_fits(Result want, const Signature& s) {
  switch (want) {
    case Result::Void: return s.is_void;
    case Result::Bool: return s.is_bool;
    case Result::Floating: return s.is_floating;
    case Result::Double: return s.is_double;
    case Result::Int: return s.is_int;
    case Result::Integer: return s.is_integer;
  }
  return false;
}

// Each shape also requires a void* first parameter, which params_fit checks before looking at the
// shape. A name starting with a number fixes the exact count, as in five_fifth_32: exactly five
// parameters with a 32-bit fifth. second_bool and third_bool only set a minimum count.
enum class Params {
  none,
  second_bool,
  third_bool,
  four_fourth_bool,
  four_third_fourth_bool,
  five_fifth_32,
  five_fifth_64,
  six_fifth_sixth_32,
  vector3d,
  cross_sections,
  third_floating_if_any,
};

// For example, the kinds {handle, value64, int32, int32, colour_rgb, int32} fit
// six_fifth_sixth_32, because is_32 accepts both colour_rgb and int32. The same kinds fail
// five_fifth_64 on the count alone.
bool params_fit(Params want, const std::vector<Kind>& p) {
  // A wrapper with no parameters, or whose first parameter is not exactly void*, fails every
  // shape, none included.
  if (p.empty() || p[0] != Kind::handle) return false;
  const std::size_t n = p.size();
  switch (want) {
    case Params::none: return true;
    case Params::second_bool: return n >= 2 && p[1] == Kind::boolean;
    case Params::third_bool: return n >= 3 && p[2] == Kind::boolean;
    case Params::four_fourth_bool: return n == 4 && p[3] == Kind::boolean;
    case Params::four_third_fourth_bool: return n == 4 && p[2] == Kind::boolean && p[3] == Kind::boolean;
    case Params::five_fifth_32: return n == 5 && is_32(p[4]);
    case Params::five_fifth_64: return n == 5 && is_64(p[4]);
    case Params::six_fifth_sixth_32: return n == 6 && is_32(p[4]) && is_32(p[5]);
    case Params::vector3d: return n == 3 && p[1] == Kind::vector3d_pointer && p[2] == Kind::vector3d_pointer;
    // The cross-section style shape is fully fixed: handle, int, ColorRGB by value, bool.
    case Params::cross_sections:
      return n == 4 && p[1] == Kind::int32 && p[2] == Kind::colour_rgb && p[3] == Kind::boolean;
    // One or two parameters fit. With three or more, only the third parameter is checked, and it
    // must be floating.
    case Params::third_floating_if_any: return n < 3 || p[2] == Kind::floating;
  }
  return false;
}

// SIG takes the global wrapper and SIG_VIEWER the one in namespace viewer. Its name string carries
// the "viewer::" prefix, so it matches the names the list comparison builds below.
#define SIG(name) signature_of(#name, &::name)
#define SIG_VIEWER(name) signature_of("viewer::" #name, &::viewer::name)

// count is the expected size written by hand and checked against wrappers.size(), so adding or
// moving a wrapper means changing the count as well. result_text is used only in failure messages.
struct Group {
  const char* result_text;
  Result result;
  Params params;
  std::size_t count;
  std::vector<Signature> wrappers;
};

// Several groups share a result_text and differ only in their parameter shape, so failure messages
// also give the group's index. The counts add up to 238: 98 void, 79 integer-like, 49 bool and 12
// floating or int.
std::vector<Group> groups() {
  return {
      {"nothing", Result::Void, Params::none, 74,
      {
        SIG(set_default_color), SIG(set_visible), SIG(set_visible_object), SIG(set_visible_many),
        SIG(set_visible_many_objects), SIG(add_color_to_transparency_list), SIG(unselect_openings),
        SIG(zoom_to), SIG(zoom_to_in_view), SIG(zoom_to_box), SIG(get_camera_pos), SIG(set_camera_pos),
        SIG(get_direction_camera), SIG(set_direction_camera), SIG(set_cutting_planes), SIG(get_object_state),
        SIG(get_offset), SIG(set_offset), SIG(add_or_change_object_property), SIG(get_total_geometry_bounds),
        SIG(get_geometry_color), SIG(get_measure), SIG(get_measure_v1), SIG(clear_measure),
        SIG(set_measure_type), SIG(get_centroid), SIG(set_measure_state), SIG(set_detailed_measure_state),
        SIG(change_measure_state_density), SIG(get_plugin_status), SIG(get_plugin_status2),
        SIG(can_clear_model), SIG(get_dropped_pos), SIG(set_draw_object_id), SIG(draw_point), SIG(draw_line),
        SIG(draw_absolute_line), SIG(draw_sphere), SIG(delete_solid), SIG(draw_solid),
        SIG(get_solid_center_point), SIG(zoom_to_solids), SIG(zoom_to_objects), SIG(load_icon_image),
        SIG(draw_icon), SIG(draw_label), SIG(get_element_pos), SIG(activate_tab_sheet), SIG(close_tab_sheet),
        SIG(add_separator), SIG(set_button_shortcut), SIG(set_button_guid), SIG(begin_control_group),
        SIG(add_context_button_with_separator), SIG(clear_context_menu), SIG(set_gallery_style),
        SIG(set_gallery_category_text), SIG(set_gallery_category_style), SIG(delete_gallery_category),
        SIG(set_gallery_item_text), SIG(set_gallery_item_image), SIG(delete_gallery_item), SIG(clear_gallery),
        SIG(set_open_dialog_params), SIG(set_save_dialog_params), SIG(set_save_dialog_default_extension),
        SIG(set_ribbon_state), SIG(set_grids_state), SIG(set_item_value), SIG(set_view_state),
        SIG(set_screenshot_style), SIG(recalc_cross_sections), SIG(close_application), SIG(qw_zip_add),
      }},
      {"nothing", Result::Void, Params::second_bool, 7,
      {
        SIG(use_selection_color), SIG(treat_openings_as_normal_objects), SIG(need_save_qwf),
        SIG(need_save_changes), SIG(set_drag_mode), SIG(show_progress_bar), SIG(show_ifc_structure_grid),
      }},
      {"nothing", Result::Void, Params::third_bool, 5,
      {
        SIG(set_object_edge_default_color), SIG(show_tab_sheet), SIG(show_group), SIG(set_button_down),
        SIG(enable_button),
      }},
      {"nothing", Result::Void, Params::four_fourth_bool, 6,
      {
        SIG(set_color), SIG(set_color_object), SIG(set_object_color_rgb), SIG(set_object_edge_color),
        SIG(set_object_visible), SIG(select_property),
      }},
      {"nothing", Result::Void, Params::four_third_fourth_bool, 2,
      {
        SIG(set_object_active), SIG(set_button_state),
      }},
      {"nothing", Result::Void, Params::five_fifth_32, 2,
      {
        SIG(get_2d_bounds), SIG(project_to_2d),
      }},
      {"nothing", Result::Void, Params::vector3d, 1,
      {
        SIG_VIEWER(get_project_and_coordinate_center),
      }},
      {"nothing", Result::Void, Params::cross_sections, 1,
      {
        SIG_VIEWER(cross_sections_style),
      }},
      {"integer, pointer or small record; 0", Result::Integer, Params::none, 69,
      {
        SIG(get_properties3), SIG(add_del_or_change_property), SIG(deactivate_color), SIG(get_cutting_planes),
        SIG(get_all_objects), SIG(get_visible), SIG(get_active), SIG(get_current_product), SIG(get_project),
        SIG(get_building), SIG(get_storey), SIG(get_parent), SIG(get_object_materials),
        SIG(get_object_materials2), SIG(get_object_materials3), SIG(get_layers), SIG(get_layer_objects),
        SIG(get_zones), SIG(get_zones2), SIG(get_zone_objects), SIG(get_systems), SIG(get_system_objects),
        SIG(get_groups), SIG(get_group_objects), SIG(get_property_sets), SIG(get_properties),
        SIG(get_properties2), SIG(get_classifications), SIG(get_classification_references),
        SIG(get_object_classification_references), SIG(get_projects_offsets), SIG(get_geometry),
        SIG(get_geometry_edges), SIG(get_object_corners), SIG(get_object_edges), SIG(get_measure_objects),
        SIG(get_measure_elements), SIG(get_measure_state), SIG(get_measure_count), SIG(construct_measure_state),
        SIG(get_project_path), SIG(get_loaded_ifc_files_count), SIG(get_loaded_ifc_filename), SIG(read_qwf_v2),
        SIG(get_qwf_dir_file_list_v2), SIG(get_qwf_size_v2), SIG(read_qwf), SIG(get_qwf_size),
        SIG(create_intersection_solid), SIG(get_entity_type_name), SIG(get_object_below_mouse), SIG(create_tab),
        SIG(create_checkbox), SIG(create_radio_button), SIG(create_dropdown_button), SIG(create_separator),
        SIG(create_gallery_category), SIG(create_gallery_item), SIG(get_active_tab), SIG(get_gui_theme),
        SIG(message_box), SIG(get_open_dialog_file_count), SIG(get_open_dialog_file_nr),
        SIG(get_save_dialog_name), SIG(get_view_state), SIG(register_undo_action), SIG(debug_test),
        SIG(qw_zip_get_file_length), SIG(qw_zip_read_buffer),
      }},
      {"integer, pointer or small record; 0", Result::Integer, Params::third_bool, 3,
      {
        SIG(create_tab_sheet), SIG(create_sub_button2), SIG(create_gallery_button),
      }},
      {"integer, pointer or small record; 0", Result::Integer, Params::five_fifth_32, 4,
      {
        SIG(get_object_properties), SIG(get_object_properties2), SIG(get_material_properties),
        SIG(get_type_style_properties),
      }},
      {"integer, pointer or small record; 0", Result::Integer, Params::five_fifth_64, 2,
      {
        SIG(get_detailed_measure_state), SIG(create_user_object),
      }},
      {"integer, pointer or small record; 0", Result::Integer, Params::six_fifth_sixth_32, 1,
      {
        SIG(assign_color),
      }},
      {"bool; false", Result::Bool, Params::none, 44,
      {
        SIG(get_object_color), SIG(get_object_deafult_color), SIG(is_visible), SIG(is_transparent),
        SIG(is_selected), SIG(is_active), SIG(get_object_type_style), SIG(get_object_type_style2),
        SIG(delete_object_property_or_set), SIG(get_classification_data),
        SIG(get_classification_reference_data), SIG(first_geometry), SIG(next_geometry), SIG(get_object_area),
        SIG(send_plugin_massage), SIG(extract_file_from_qwf), SIG(load_ifc), SIG(load_ifc_from_buffer),
        SIG(add_ifc), SIG(file_was_added), SIG(begin_read_qwf), SIG(begin_read_qwf_v2),
        SIG(save_qwf_sub_file_v2), SIG(begin_write_qwf), SIG(write_qwf), SIG(begin_write_qwf_v2),
        SIG(write_qwf_v2), SIG(write_file_to_qwf_v2), SIG(save_file), SIG(get_clicked_pos),
        SIG(get_clicked_normal), SIG(delete_user_object), SIG(check_triangle), SIG(delete_geometry_user_object),
        SIG(set_geometry_edges_user_object), SIG(save_file_as), SIG(is_active_tab_sheet), SIG(is_center_view),
        SIG(get_grids_state), SIG(item_command), SIG(register_on_button_click), SIG(render_screenshot),
        SIG(qw_zip_get), SIG(qw_zip_write_buffer),
      }},
      {"bool; false", Result::Bool, Params::second_bool, 2,
      {
        SIG(open_file_dialog), SIG(save_dialog),
      }},
      {"bool; false", Result::Bool, Params::five_fifth_64, 2,
      {
        SIG(add_geometry_user_object), SIG(update_progress_bar),
      }},
      {"bool; false", Result::Bool, Params::six_fifth_sixth_32, 1,
      {
        SIG(retrieve_color),
      }},
      {"floating-point; 0.0", Result::Floating, Params::none, 6,
      {
        SIG(get_draw_time), SIG(get_volume), SIG(get_total_area), SIG(get_solid_volume), SIG(get_solid_area),
        SIG(get_item_value),
      }},
      {"double; 1.0", Result::Double, Params::none, 1,
      {
        SIG(get_unit_factor),
      }},
      {"int; 1", Result::Int, Params::third_floating_if_any, 4,
      {
        SIG(draw_image), SIG(draw_absolute_image), SIG(draw_image_file), SIG(draw_absolute_image_file),
      }},
      {"int; 0", Result::Int, Params::none, 1,
      {
        SIG(get_transparency),
      }},
  };
}

// Each group's count is checked, and then each wrapper's result and parameters against its group.
// A name that set insertion finds already present was placed in two groups.
TEST(WrapperSignatures, every_wrapper_the_plugin_does_not_call_has_its_result_and_fixed_parameters) {
  std::set<std::string> named;
  std::size_t total = 0;
  const auto all = groups();
  for (std::size_t g = 0; g < all.size(); ++g) {
    const Group& group = all[g];
    EXPECT_EQ(group.count, group.wrappers.size()) << "group " << g << " (" << group.result_text << ")";
    for (const Signature& s : group.wrappers) {
      EXPECT_TRUE(result_fits(group.result, s)) << s.name << ": result is not " << group.result_text;
      EXPECT_TRUE(params_fit(group.params, s.params)) << s.name << ": parameters, group " << g;
      EXPECT_TRUE(named.insert(s.name).second) << s.name << " in two groups";
    }
    total += group.wrappers.size();
  }
  // The total is summed from the actual group sizes, so it catches a miscount even if every
  // per-group count was edited to match.
  EXPECT_EQ(238u, total);

  // The same wrappers are the ones the list marks as not called.
  std::set<std::string> listed;
// Only entries whose table token is B are collected, and names in namespace viewer get the same
// prefix SIG_VIEWER uses. The set comparison then fails both for a grouped wrapper that the lists
// do not mark B and for a B entry left out of every group.
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  if (std::string(#table) == "B") listed.insert(std::string(#scope) == "viewer" ? "viewer::" #name : #name);
  VIEWER_API_LIST
  VIEWER_API_MR_LIST
#undef VIEWER_API
  EXPECT_EQ(named, listed);
}

// The wrapper returns int while the host's function type returns bool under VIEWER_CALL. The extra
// parentheses keep the commas inside the template arguments from splitting the EXPECT_TRUE macro's
// argument.
TEST(WrapperSignatures, get_transparency_turns_the_hosts_bool_into_an_int) {
  EXPECT_TRUE((std::is_same_v<int (*)(void*), decltype(&::get_transparency)>));
  EXPECT_TRUE((std::is_same_v<bool(VIEWER_CALL*)(void*), viewer::get_transparency_fn>));
}

}  // namespace
