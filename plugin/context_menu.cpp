#include "plugin.h"

#include "../plugin_base/viewer_api.h"

// TODO(assemblies): the context menu and the assignment are to be written.
void Plugin::on_context_menu() {}
void Plugin::create_context_menu(const std::vector<ObjectsGroup*>&) {}
void Plugin::set_group(const std::vector<ObjectsGroup*>&, int) {}

bool Plugin::has_guid(viewer::ObjectId id) {
  viewer::ObjectInfo2 record{};
  get_object_info2(viewer_handle, &id, &record, 1);
  return record.global_id != nullptr && record.global_id[0] != L'\0';
}
