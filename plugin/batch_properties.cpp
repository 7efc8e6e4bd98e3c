// Batch categories from the element property BIM / USER_FIELD_4, for a model
// without a batch CSV file.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../plugin_base/viewer_api.h"
#include "forms/screen_cursor.h"
#include "gui_uda.h"
#include "number_format.h"
#include "plugin.h"
#include "trim_blanks.h"

namespace {

// Each line break inside the name (a CR LF pair, a lone LF, a lone CR)
// becomes one blank, so that no name splits a line of the category file.
void breaks_to_blanks(std::wstring& name) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < name.size(); ++i, ++kept) {
    const wchar_t c = name[i];
    if (c == L'\r' && i + 1 < name.size() && name[i + 1] == L'\n') ++i;
    name[kept] = c == L'\r' || c == L'\n' ? L' ' : c;
  }
  name.resize(kept);
}

// A text value's name: trimmed at both ends, its inner line breaks blanks.
// (Breaks at the ends go with the trim, as blanks would.)
std::wstring text_name(const wchar_t* text) {
  if (!text) return {};
  std::wstring name = trim_blanks(text);
  breaks_to_blanks(name);
  return name;
}

// The category name of a property value the host filled.
std::wstring category_name(const viewer::PropertyValue& value) {
  switch (value.type) {
    case 0:
      return text_name(value.text);
    case 3:
      return value.number == 0 ? L"false" : L"true";  // NaN counts as true
    case 2:
      return format_truncated(value.number);
    default:
      return format_general(value.number);
  }
}

}  // namespace

void Tfrm_uda::read_properties() {
  forms::cursor_wait wait;
  CategoryTable table;
  viewer::PropertyQuery query{};
  query.pset_name = L"BIM";
  query.property_name = L"USER_FIELD_4";

  // The root is never queried; an object with the property ends the descent.
  std::vector<viewer::ObjectId> stack{owner_plugin->all_objects_id};
  std::vector<viewer::ObjectId> children;  // reused for every object
  while (!stack.empty()) {
    const viewer::ObjectId parent = stack.back();
    stack.pop_back();
    const unsigned count = get_childs(viewer_handle, parent, nullptr, 0);
    if (count == 0) continue;
    // As in the tagged walk: the n counted entries are read, cleared first,
    // so a host filling fewer leaves ids of 0 (no object), never stale ones.
    children.assign(count, 0);
    get_childs(viewer_handle, parent, children.data(), count);
    for (unsigned i = 0; i < count; ++i) {
      viewer::ObjectId child = children[i];
      if (filter_properties(viewer_handle, &child, &query.value, 1) == 0) {
        stack.push_back(child);
        continue;
      }
      const std::wstring name = category_name(query.value);
      if (name.empty()) continue;
      ObjectsGroup& category = category_in(table, name);
      if (owner_plugin->has_guid(child)) category.ids.push_back(child);
    }
  }

  take_groups(table, txt_unbatched);
}
