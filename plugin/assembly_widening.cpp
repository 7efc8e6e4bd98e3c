// Selection and hover widened to element assemblies: while a category window
// is visible, a selected part stands for its nearest assembly and a hovered
// part highlights every direct part of that assembly.

#include <algorithm>
#include <cstring>
#include <vector>

#include "../plugin_base/viewer_api.h"
#include "gui_uda.h"
#include "plugin.h"

namespace {

constexpr const char* assembly_entity = "IfcElementAssembly";

// No IFC model nests deeper than this; a longer chain of parents is taken for
// a broken one.
constexpr unsigned max_walk_levels = 65536;

// The copy of the host's selection and the hover list. They live from the
// first event that needs them until the library is unloaded and keep the room
// they grew to, so that events allocate nothing once they are large enough.
std::vector<viewer::ObjectId>& selected_buffer() {
  static std::vector<viewer::ObjectId> buffer;
  return buffer;
}

std::vector<viewer::ObjectId>& hover_list() {
  static std::vector<viewer::ObjectId> list;
  return list;
}

}  // namespace

// Walks from the object up along its parents, one host record per level, to
// the first IfcElementAssembly (the object itself may be one). Reaching the
// whole-model id means the object lies in no assembly; so does a chain that
// never gets there: one that comes back to an id already passed (found
// without memory by keeping one id of the chain, moved on at doubling
// distances) or that runs longer than any model nests.
bool Plugin::nearest_assembly(viewer::ObjectId object, viewer::ObjectId& assembly) {
  viewer::ObjectId c = object;
  viewer::ObjectId kept = c;
  unsigned stride = 1, since_kept = 0;
  for (unsigned level = 0; c != all_objects_id; ++level) {
    if (level == max_walk_levels) return false;
    viewer::ObjectInfo info{};
    get_object_info(viewer_handle, &c, &info, 1);
    if (info.entity && std::strcmp(info.entity, assembly_entity) == 0) {
      assembly = c;
      return true;
    }
    c = info.parent_id;
    if (c == kept) return false;
    if (++since_kept == stride) {
      kept = c;
      stride *= 2;
      since_kept = 0;
    }
  }
  return false;
}

void Plugin::on_selection_change() {
  if (!visible_window()) return;
  const unsigned n = get_selected(viewer_handle, nullptr, 0);
  if (n == 0) return;
  std::vector<viewer::ObjectId>& buffer = selected_buffer();
  buffer.clear();
  buffer.resize(n);
  get_selected(viewer_handle, buffer.data(), n);
  select(viewer_handle, selected_id, false);
  selection.clear();
  selection.reserve(n);
  for (viewer::ObjectId s : buffer) {
    viewer::ObjectId assembly = 0;
    if (nearest_assembly(s, assembly)) {
      selection.push_back(assembly);
    } else if (has_representation(viewer_handle, s)) {
      selection.push_back(s);
    }
  }
  if (!selection.empty()) select_many(viewer_handle, selection.data(), static_cast<unsigned>(selection.size()), 2);
}

void Plugin::on_hover() {
  if (!visible_window()) return;
  viewer::HoveredPos record;
  std::memset(&record, 0, sizeof record);
  get_hovered_pos(viewer_handle, &record);
  const viewer::ObjectId h = record.object_id;
  std::vector<viewer::ObjectId>& list = hover_list();
  list.clear();
  viewer::ObjectId assembly = 0;
  if (h != all_objects_id && nearest_assembly(h, assembly)) {
    const unsigned m = get_childs(viewer_handle, assembly, nullptr, 0);
    if (m != 0) {
      list.reserve(std::size_t{m} + 1);  // room for the hovered object too
      list.resize(m);
      get_childs(viewer_handle, assembly, list.data(), m);
    }
  }
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
  set_hover_objects(viewer_handle, list.data(), static_cast<unsigned>(list.size()));
}
