// The host's context menu: a sub-menu with one item per category of the
// visible window, and the assignment of the selected objects (whole
// assemblies) to the category whose item was picked.

#include "../plugin_base/viewer_api.h"
#include "gui_uda.h"
#include "objects_group.h"
#include "plugin.h"

void Plugin::on_context_menu() {
  if (get_selected(viewer_handle, nullptr, 0) == 0) return;
  Tfrm_uda* window = visible_window();
  if (!window) return;
  create_context_menu(window->groups);
  const std::wstring& caption = window->is_status ? real_time_caption : batching_caption;
  set_button_text(viewer_handle, context_button_id, caption.c_str(), nullptr);
  add_context_button(viewer_handle, context_button_id);
}

// Item i shows the category at position i; items are made only when a list
// is longer than every list before it, and those beyond the list are hidden.
void Plugin::create_context_menu(const std::vector<ObjectsGroup*>& groups) {
  const std::size_t n = groups.size();
  for (std::size_t i = n; i < context_item_ids.size(); ++i) show_button(viewer_handle, context_item_ids[i], false);
  for (std::size_t i = 0; i < n; ++i) {
    int id;
    if (i < context_item_ids.size()) {
      id = context_item_ids[i];
    } else {
      id = create_small_button(viewer_handle, -1, button_callback);
      add_button(viewer_handle, context_button_id, id);
      context_item_ids.push_back(id);
    }
    ObjectsGroup* g = groups[i];
    g->menu_id = id;
    set_button_text(viewer_handle, id, g->name.c_str(), nullptr);
    show_button(viewer_handle, id, true);
  }
}

// The host keeps each object's category pointer; they are rebuilt from the
// categories' lists, the widened selection is pointed at the picked category,
// and the walk gathers every category's topmost objects again.
void Plugin::set_group(const std::vector<ObjectsGroup*>& groups, int id) {
  ObjectsGroup* target = nullptr;
  for (ObjectsGroup* g : groups) {
    if (g->menu_id == id) {
      target = g;
      break;
    }
  }
  if (!target) return;
  set_user_data(viewer_handle, all_objects_id, nullptr, true);
  const auto restore = [this](ObjectsGroup* g) {
    for (viewer::ObjectId object : g->ids) set_user_data(viewer_handle, object, g, false);
    g->ids.clear();
  };
  for (ObjectsGroup* g : groups)
    if (g != target) restore(g);
  restore(target);
  on_selection_change();
  for (viewer::ObjectId object : selection)
    if (has_guid(object)) set_user_data(viewer_handle, object, target, false);
  collect_tagged_objects(viewer_handle, all_objects_id);
}

bool Plugin::has_guid(viewer::ObjectId id) {
  viewer::ObjectInfo2 record{};
  get_object_info2(viewer_handle, &id, &record, 1);
  return record.global_id != nullptr && record.global_id[0] != L'\0';
}
