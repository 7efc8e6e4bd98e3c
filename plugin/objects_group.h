#pragma once
// Categories: one value of a tracked attribute (a status or a batch), the
// order of a window's category list, and the walk that turns the host's
// per-object category pointers into each category's topmost objects.

#include <string>
#include <vector>

#include "../plugin_base/viewer_types.h"

// One category. The window that lists it owns it (created with new, deleted
// with delete); it points to nothing of its own.
class ObjectsGroup {
 public:
  std::wstring name;                  // row label, menu caption, CSV value, colour-file key
  viewer::Color color = 0x00FFFFFF;   // alpha 0: no colour of its own
  std::vector<viewer::ObjectId> ids;  // topmost objects, in the order the last walk met them
  bool is_rest = false;               // the catch-all category at the end of every list
  int menu_id = -1;                   // context-menu item showing the category; -1: none
};

// A new rest group under the given display name.
ObjectsGroup* make_rest_group(std::wstring name);

// The order of a category list: named categories by the platform's logical
// string order (digit runs by value, letter case ignored), the rest group last.
struct ObjectsGroupCompare {
  bool operator()(const ObjectsGroup* a, const ObjectsGroup* b) const;
};

// Sorts a whole list in place; categories that compare equal end up next to
// each other in no fixed order.
void sort_groups(std::vector<ObjectsGroup*>& groups);

// Walks the model below root and appends every topmost object whose user
// data holds a category pointer to that category's ids. The root itself is
// never tested; nothing below a tagged object is visited. Only appends: the
// callers start with empty ids lists.
void collect_tagged_objects(void* viewer_handle, viewer::ObjectId root);
