#pragma once
// The host's plug-in API, one entry per function, in binding order:
// VIEWER_API(table, scope, result, host_result, unbound_default, name, (parameters), (arguments))
//   table:  A for the functions the plug-in calls, B for the rest of the API
//   scope:  GLOBAL for a plain function, viewer for one in namespace viewer
//   result: what the wrapper answers; host_result: what the host function answers
//   unbound_default: the wrapper's answer when the host lacks the function (empty: no result)
// Include after defining VIEWER_API; the file undefines nothing.

// Bound by load_viewer_functions.
#define VIEWER_API_LIST \
VIEWER_API(A, GLOBAL, viewer::ObjectId, viewer::ObjectId, 0, get_selected_id, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, viewer::ObjectId, viewer::ObjectId, 0, get_all_objects_id, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_color, (void* viewer_handle, viewer::ObjectId id, viewer::Color color, bool flag), (viewer_handle, id, color, flag)) \
VIEWER_API(B, GLOBAL, void, void, , set_color_object, (void* viewer_handle, viewer::ObjectId id, viewer::Color color, bool flag), (viewer_handle, id, color, flag)) \
VIEWER_API(B, GLOBAL, void, void, , set_default_color, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , use_selection_color, (void* viewer_handle, bool flag), (viewer_handle, flag)) \
VIEWER_API(B, GLOBAL, void, void, , treat_openings_as_normal_objects, (void* viewer_handle, bool flag), (viewer_handle, flag)) \
VIEWER_API(B, GLOBAL, void, void, , set_visible, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_visible_object, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_visible_many, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_visible_many_objects, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, retrieve_color, (void* viewer_handle, viewer::ObjectId id, int a, int b, int c, int d), (viewer_handle, id, a, b, c, d)) \
VIEWER_API(B, GLOBAL, int, int, 0, assign_color, (void* viewer_handle, viewer::ObjectId id, int a, int b, int c, int d), (viewer_handle, id, a, b, c, d)) \
VIEWER_API(B, GLOBAL, int, int, 0, deactivate_color, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , set_object_color, (void* viewer_handle, viewer::ObjectId id, viewer::Color color, bool flag), (viewer_handle, id, color, flag)) \
VIEWER_API(B, GLOBAL, void, void, , set_object_color_rgb, (void* viewer_handle, viewer::ObjectId id, viewer::Color color, bool flag), (viewer_handle, id, color, flag)) \
VIEWER_API(A, GLOBAL, void, void, , set_object_default_color, (void* viewer_handle, viewer::ObjectId id, bool flag), (viewer_handle, id, flag)) \
VIEWER_API(B, GLOBAL, bool, bool, false, get_object_color, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, get_object_deafult_color, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , add_color_to_transparency_list, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, bool, 0, get_transparency, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_object_edge_color, (void* viewer_handle, viewer::ObjectId id, viewer::Color color, bool flag), (viewer_handle, id, color, flag)) \
VIEWER_API(B, GLOBAL, void, void, , set_object_edge_default_color, (void* viewer_handle, viewer::ObjectId id, bool flag), (viewer_handle, id, flag)) \
VIEWER_API(B, GLOBAL, void, void, , set_object_visible, (void* viewer_handle, viewer::ObjectId id, viewer::Color color, bool flag), (viewer_handle, id, color, flag)) \
VIEWER_API(B, GLOBAL, void, void, , set_object_active, (void* viewer_handle, viewer::ObjectId id, bool flag1, bool flag2), (viewer_handle, id, flag1, flag2)) \
VIEWER_API(A, GLOBAL, void, void, , select, (void* viewer_handle, viewer::ObjectId id, bool selected), (viewer_handle, id, selected)) \
VIEWER_API(B, GLOBAL, void, void, , unselect_openings, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , select_many, (void* viewer_handle, const viewer::ObjectId* ids, unsigned count, int mode), (viewer_handle, ids, count, mode)) \
VIEWER_API(A, GLOBAL, void, void, , apply_select_rules, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , zoom_to, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , zoom_to_in_view, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , zoom_to_box, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_camera_pos, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_camera_pos, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_direction_camera, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_direction_camera, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_cutting_planes, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_cutting_planes, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , invalidate, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, double, double, 0.0, get_draw_time, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_all_objects, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, unsigned, unsigned, 0, get_selected, (void* viewer_handle, viewer::ObjectId* buffer, unsigned capacity), (viewer_handle, buffer, capacity)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_visible, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_active, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, viewer::ObjectId, viewer::ObjectId, 0, get_current_product, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_object_state, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, is_visible, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, is_transparent, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, is_selected, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, is_active, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, bool, bool, false, has_representation, (void* viewer_handle, viewer::ObjectId id), (viewer_handle, id)) \
VIEWER_API(A, GLOBAL, bool, bool, false, get_bounds, (void* viewer_handle, viewer::ObjectId id, viewer::Bounds* bounds), (viewer_handle, id, bounds)) \
VIEWER_API(B, GLOBAL, void, void, , get_offset, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_offset, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, unsigned, unsigned, 0, get_childs, (void* viewer_handle, viewer::ObjectId parent, viewer::ObjectId* buffer, unsigned capacity), (viewer_handle, parent, buffer, capacity)) \
VIEWER_API(A, GLOBAL, void, void, , get_object_info, (void* viewer_handle, const viewer::ObjectId* ids, viewer::ObjectInfo* info, unsigned count), (viewer_handle, ids, info, count)) \
VIEWER_API(A, GLOBAL, void, void, , set_user_data, (void* viewer_handle, viewer::ObjectId id, void* data, bool flag), (viewer_handle, id, data, flag)) \
VIEWER_API(A, GLOBAL, void*, void*, nullptr, get_user_data, (void* viewer_handle, viewer::ObjectId id), (viewer_handle, id)) \
VIEWER_API(B, GLOBAL, viewer::ObjectId, viewer::ObjectId, 0, get_project, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, viewer::ObjectId, viewer::ObjectId, 0, get_building, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, viewer::ObjectId, viewer::ObjectId, 0, get_storey, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_parent, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , get_object_info2, (void* viewer_handle, const viewer::ObjectId* ids, viewer::ObjectInfo2* info, unsigned count), (viewer_handle, ids, info, count)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_object_materials, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_object_materials2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_object_materials3, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, get_object_type_style, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, get_object_type_style2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_layers, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_layer_objects, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_zones, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_zones2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_zone_objects, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_systems, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_system_objects, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_groups, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_group_objects, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_property_sets, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_properties, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_properties2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, int, int, 0, filter_properties, (void* viewer_handle, const viewer::ObjectId* ids, viewer::PropertyValue* value, unsigned count), (viewer_handle, ids, value, count)) \
VIEWER_API(B, GLOBAL, void, void, , select_property, (void* viewer_handle, const wchar_t* pset_name, const wchar_t* property_name, bool flag), (viewer_handle, pset_name, property_name, flag)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_object_properties, (void* viewer_handle, const viewer::ObjectId* ids, void* out1, void* out2, unsigned count), (viewer_handle, ids, out1, out2, count)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_object_properties2, (void* viewer_handle, const viewer::ObjectId* ids, void* out1, void* out2, unsigned count), (viewer_handle, ids, out1, out2, count)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_material_properties, (void* viewer_handle, const viewer::ObjectId* ids, void* out1, void* out2, unsigned count), (viewer_handle, ids, out1, out2, count)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_type_style_properties, (void* viewer_handle, const viewer::ObjectId* ids, void* out1, void* out2, unsigned count), (viewer_handle, ids, out1, out2, count)) \
VIEWER_API(B, GLOBAL, bool, bool, false, delete_object_property_or_set, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , add_or_change_object_property, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , on_property_change, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_classifications, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_classification_references, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_object_classification_references, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, get_classification_data, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, get_classification_reference_data, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_projects_offsets, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, double, double, 1.0, get_unit_factor, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, first_geometry, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_total_geometry_bounds, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_geometry, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_geometry_color, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_geometry_edges, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, next_geometry, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , on_tab_sheet_placement, (void* viewer_handle, viewer::TabSheetPlacementCallback callback), (viewer_handle, callback)) \
VIEWER_API(A, GLOBAL, void, void, , on_tab_sheet_change, (void* viewer_handle, viewer::TabSheetChangeCallback callback), (viewer_handle, callback)) \
VIEWER_API(A, GLOBAL, void, void, , on_measure_change, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_object_corners, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_object_edges, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, get_object_area, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_measure, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_measure_v1, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_measure_objects, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_measure_elements, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , clear_measure, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_measure_type, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, double, double, 0.0, get_volume, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_centroid, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, double, double, 0.0, get_total_area, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_measure_state, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_measure_state, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_measure_count, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_detailed_measure_state, (void* viewer_handle, int a, int b, int c, viewer::ObjectId id), (viewer_handle, a, b, c, id)) \
VIEWER_API(B, GLOBAL, void, void, , set_detailed_measure_state, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, construct_measure_state, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , change_measure_state_density, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_plugin_status, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_plugin_status2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, send_plugin_massage, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , on_plugin_message, (void* viewer_handle, viewer::PluginMessageCallback callback), (viewer_handle, callback)) \
VIEWER_API(A, GLOBAL, const wchar_t*, const wchar_t*, nullptr, get_loaded_ifc_path, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, const wchar_t*, const wchar_t*, nullptr, get_project_path, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, extract_file_from_qwf, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_loaded_ifc_files_count, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, const wchar_t*, const wchar_t*, nullptr, get_loaded_ifc_filename, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, load_ifc, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, load_ifc_from_buffer, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, add_ifc, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, viewer::ObjectId, viewer::ObjectId, 0, calculate_object_id, (void* viewer_handle, const char* global_id), (viewer_handle, global_id)) \
VIEWER_API(A, GLOBAL, void, void, , on_model_load, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(A, GLOBAL, void, void, , on_model_clear, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(A, GLOBAL, void, void, , on_main_form_close, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(B, GLOBAL, bool, bool, false, file_was_added, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, begin_read_qwf, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, read_qwf, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_qwf_size, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , on_save_qwf, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(B, GLOBAL, bool, bool, false, begin_write_qwf, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, write_qwf, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, begin_read_qwf_v2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, read_qwf_v2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, save_qwf_sub_file_v2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_qwf_dir_file_list_v2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_qwf_size_v2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, begin_write_qwf_v2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, write_qwf_v2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, write_file_to_qwf_v2, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , can_clear_model, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , need_save_qwf, (void* viewer_handle, bool flag), (viewer_handle, flag)) \
VIEWER_API(B, GLOBAL, bool, bool, false, save_file, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , need_save_changes, (void* viewer_handle, bool flag), (viewer_handle, flag)) \
VIEWER_API(A, GLOBAL, void, void, , on_object_list_changed, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(A, GLOBAL, void, void, , on_selection_change, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(A, GLOBAL, void, void, , on_hover, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(B, GLOBAL, bool, bool, false, get_clicked_pos, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, get_clicked_normal, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , get_hovered_pos, (void* viewer_handle, viewer::HoveredPos* pos), (viewer_handle, pos)) \
VIEWER_API(B, GLOBAL, void, void, , get_dropped_pos, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , set_hover_objects, (void* viewer_handle, const viewer::ObjectId* ids, unsigned count), (viewer_handle, ids, count)) \
VIEWER_API(A, GLOBAL, void, void, , on_draw, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(B, GLOBAL, void, void, , set_draw_object_id, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , on_draw_object_click, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(A, GLOBAL, unsigned, unsigned, 0, get_draw_object_id, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , draw_point, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , draw_line, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , draw_absolute_line, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 1, draw_image, (void* viewer_handle, const wchar_t* image, double scale), (viewer_handle, image, scale)) \
VIEWER_API(B, GLOBAL, int, int, 1, draw_absolute_image, (void* viewer_handle, const wchar_t* image, double scale), (viewer_handle, image, scale)) \
VIEWER_API(B, GLOBAL, int, int, 1, draw_image_file, (void* viewer_handle, const wchar_t* image, double scale), (viewer_handle, image, scale)) \
VIEWER_API(B, GLOBAL, int, int, 1, draw_absolute_image_file, (void* viewer_handle, const wchar_t* image, double scale), (viewer_handle, image, scale)) \
VIEWER_API(B, GLOBAL, void, void, , draw_sphere, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_intersection_solid, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , delete_solid, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , draw_solid, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, double, double, 0.0, get_solid_volume, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, double, double, 0.0, get_solid_area, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_solid_center_point, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , zoom_to_solids, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , zoom_to_objects, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , load_icon_image, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , draw_icon, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , draw_label, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_element_pos, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_drag_mode, (void* viewer_handle, bool flag), (viewer_handle, flag)) \
VIEWER_API(A, GLOBAL, const wchar_t*, const wchar_t*, nullptr, get_language, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_user_object, (void* viewer_handle, int a, int b, int c, viewer::ObjectId id), (viewer_handle, a, b, c, id)) \
VIEWER_API(B, GLOBAL, bool, bool, false, delete_user_object, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, check_triangle, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, add_geometry_user_object, (void* viewer_handle, int a, int b, int c, viewer::ObjectId id), (viewer_handle, a, b, c, id)) \
VIEWER_API(B, GLOBAL, bool, bool, false, delete_geometry_user_object, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, set_geometry_edges_user_object, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, save_file_as, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, bool, bool, false, load_texts, (void* viewer_handle, const wchar_t* path), (viewer_handle, path)) \
VIEWER_API(A, GLOBAL, const wchar_t*, const wchar_t*, nullptr, get_text, (void* viewer_handle, const char* key), (viewer_handle, key)) \
VIEWER_API(A, GLOBAL, const wchar_t*, const wchar_t*, nullptr, get_text_global, (void* viewer_handle, const char* key), (viewer_handle, key)) \
VIEWER_API(B, GLOBAL, const char*, const char*, nullptr, get_entity_type_name, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_object_below_mouse, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_tab_sheet, (void* viewer_handle, const wchar_t* caption, bool flag), (viewer_handle, caption, flag)) \
VIEWER_API(B, GLOBAL, void, void, , activate_tab_sheet, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , close_tab_sheet, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , show_tab_sheet, (void* viewer_handle, int id, bool flag), (viewer_handle, id, flag)) \
VIEWER_API(B, GLOBAL, bool, bool, false, is_active_tab_sheet, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_tab, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, int, int, 0, create_group, (void* viewer_handle, int tab, const wchar_t* caption), (viewer_handle, tab, caption)) \
VIEWER_API(B, GLOBAL, void, void, , show_group, (void* viewer_handle, int id, bool flag), (viewer_handle, id, flag)) \
VIEWER_API(A, GLOBAL, int, int, 0, create_button, (void* viewer_handle, int group_id, viewer::ButtonCallback callback), (viewer_handle, group_id, callback)) \
VIEWER_API(A, GLOBAL, int, int, 0, create_small_button, (void* viewer_handle, int group_id, viewer::ButtonCallback callback), (viewer_handle, group_id, callback)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_checkbox, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_radio_button, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_dropdown_button, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, int, int, 0, create_sub_button, (void* viewer_handle, int group_id, bool flag), (viewer_handle, group_id, flag)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_sub_button2, (void* viewer_handle, int id, bool flag), (viewer_handle, id, flag)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_separator, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , add_button, (void* viewer_handle, int parent_id, int button_id), (viewer_handle, parent_id, button_id)) \
VIEWER_API(B, GLOBAL, void, void, , add_separator, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , set_button_text, (void* viewer_handle, int id, const wchar_t* caption, const wchar_t* hint), (viewer_handle, id, caption, hint)) \
VIEWER_API(A, GLOBAL, void, void, , set_button_image, (void* viewer_handle, int id, const wchar_t* path), (viewer_handle, id, path)) \
VIEWER_API(A, GLOBAL, void, void, , set_button_small_image, (void* viewer_handle, int id, const wchar_t* path), (viewer_handle, id, path)) \
VIEWER_API(B, GLOBAL, void, void, , set_button_shortcut, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_button_state, (void* viewer_handle, int id, bool flag1, bool flag2), (viewer_handle, id, flag1, flag2)) \
VIEWER_API(B, GLOBAL, void, void, , set_button_down, (void* viewer_handle, int id, bool flag), (viewer_handle, id, flag)) \
VIEWER_API(B, GLOBAL, void, void, , set_button_guid, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , enable_button, (void* viewer_handle, int id, bool flag), (viewer_handle, id, flag)) \
VIEWER_API(A, GLOBAL, void, void, , show_button, (void* viewer_handle, int id, bool visible), (viewer_handle, id, visible)) \
VIEWER_API(A, GLOBAL, int, int, 0, clicked_button, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , begin_control_group, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , on_context_menu, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(A, GLOBAL, void, void, , add_context_button, (void* viewer_handle, int id), (viewer_handle, id)) \
VIEWER_API(B, GLOBAL, void, void, , add_context_button_with_separator, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , clear_context_menu, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_gallery_button, (void* viewer_handle, int id, bool flag), (viewer_handle, id, flag)) \
VIEWER_API(B, GLOBAL, void, void, , set_gallery_style, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_gallery_category, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_gallery_category_text, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_gallery_category_style, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , delete_gallery_category, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, create_gallery_item, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_gallery_item_text, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_gallery_item_image, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , delete_gallery_item, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , clear_gallery, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , on_gallery_item_context_menu, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(B, GLOBAL, bool, bool, false, is_center_view, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_active_tab, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, void, void, , on_tab_change, (void* viewer_handle, viewer::EventCallback callback), (viewer_handle, callback)) \
VIEWER_API(A, GLOBAL, viewer::Color, viewer::Color, 0, get_gui_color, (void* viewer_handle, int index), (viewer_handle, index)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_gui_theme, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, message_box, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_open_dialog_params, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, open_file_dialog, (void* viewer_handle, bool flag), (viewer_handle, flag)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_open_dialog_file_count, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_open_dialog_file_nr, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_save_dialog_params, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_save_dialog_default_extension, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, save_dialog, (void* viewer_handle, bool flag), (viewer_handle, flag)) \
VIEWER_API(B, GLOBAL, const wchar_t*, const wchar_t*, nullptr, get_save_dialog_name, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , show_progress_bar, (void* viewer_handle, bool flag), (viewer_handle, flag)) \
VIEWER_API(B, GLOBAL, bool, bool, false, update_progress_bar, (void* viewer_handle, int a, int b, int c, viewer::ObjectId id), (viewer_handle, a, b, c, id)) \
VIEWER_API(A, GLOBAL, void, void, , get_view_rect, (void* viewer_handle, viewer::ViewRect* rect), (viewer_handle, rect)) \
VIEWER_API(B, GLOBAL, void, void, , show_ifc_structure_grid, (void* viewer_handle, bool flag), (viewer_handle, flag)) \
VIEWER_API(B, GLOBAL, void, void, , set_ribbon_state, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_grids_state, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, get_grids_state, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, item_command, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_item_value, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, double, double, 0.0, get_item_value, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, register_on_button_click, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(A, GLOBAL, bool, bool, false, is_touch_mode, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_view_state, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_view_state, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, render_screenshot, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , set_screenshot_style, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , get_2d_bounds, (void* viewer_handle, const viewer::ObjectId* ids, void* out1, void* out2, unsigned count), (viewer_handle, ids, out1, out2, count)) \
VIEWER_API(B, GLOBAL, void, void, , project_to_2d, (void* viewer_handle, const viewer::ObjectId* ids, void* out1, void* out2, unsigned count), (viewer_handle, ids, out1, out2, count)) \
VIEWER_API(B, GLOBAL, void, void, , recalc_cross_sections, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, viewer, void, void, , cross_sections_style, (void* viewer_handle, int style, viewer::ColorRGB color, bool flag), (viewer_handle, style, color, flag)) \
VIEWER_API(B, GLOBAL, void, void, , close_application, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, register_undo_action, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, debug_test, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, void, void, , qw_zip_add, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, qw_zip_get, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, qw_zip_get_file_length, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, qw_zip_read_buffer, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, bool, bool, false, qw_zip_write_buffer, (void* viewer_handle), (viewer_handle))

// Bound by load_viewer_plugin_mr_functions.
#define VIEWER_API_MR_LIST \
VIEWER_API(B, viewer, void, void, , get_project_and_coordinate_center, (void* viewer_handle, viewer::Vector3d* project_center, viewer::Vector3d* coordinate_center), (viewer_handle, project_center, coordinate_center)) \
VIEWER_API(B, GLOBAL, int, int, 0, get_properties3, (void* viewer_handle), (viewer_handle)) \
VIEWER_API(B, GLOBAL, int, int, 0, add_del_or_change_property, (void* viewer_handle), (viewer_handle))
