#include "objects_group.h"

#include <windows.h>
#include <shlwapi.h>

#include <algorithm>

#include "../plugin_base/viewer_api.h"

ObjectsGroup* make_rest_group(std::wstring name) {
  auto* group = new ObjectsGroup;
  group->name = std::move(name);
  group->is_rest = true;
  return group;
}

bool ObjectsGroupCompare::operator()(const ObjectsGroup* a, const ObjectsGroup* b) const {
  if (a->is_rest != b->is_rest) return b->is_rest;
  // c_str() of an empty name is "", never null.
  return StrCmpLogicalW(a->name.c_str(), b->name.c_str()) < 0;
}

void sort_groups(std::vector<ObjectsGroup*>& groups) {
  std::sort(groups.begin(), groups.end(), ObjectsGroupCompare());
}

void collect_tagged_objects(void* viewer_handle, viewer::ObjectId root) {
  std::vector<viewer::ObjectId> stack{root};
  std::vector<viewer::ObjectId> children;  // reused for every object
  while (!stack.empty()) {
    const viewer::ObjectId parent = stack.back();
    stack.pop_back();
    const unsigned count = get_childs(viewer_handle, parent, nullptr, 0);
    if (count == 0) continue;
    // The fill call's answer is not read: the host promises the count. The
    // entries are cleared first, so that a host filling fewer than it
    // counted leaves ids of 0 (no object) rather than an earlier object's.
    children.assign(count, 0);
    get_childs(viewer_handle, parent, children.data(), count);
    for (unsigned i = 0; i < count; ++i) {
      const viewer::ObjectId child = children[i];
      if (auto* group = static_cast<ObjectsGroup*>(get_user_data(viewer_handle, child))) {
        group->ids.push_back(child);
      } else {
        stack.push_back(child);
      }
    }
  }
}
