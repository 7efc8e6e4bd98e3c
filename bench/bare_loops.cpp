/*
 * Precomputes, from the simulated host's state, the exact host calls each plug-in command makes,
 * then replays only those calls through the viewer API. The make_ functions read host::state()
 * directly rather than through the API: they work out ids, category pointers, walk orders and file
 * bytes once. The run methods then issue the calls with nothing else. walk_order and walk_up
 * mirror the downward stack walk and the upward parent walk, and for_each_child turns a walk order
 * back into get_childs calls.
 */
#include "bare_loops.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "host/api/host_state.h"
#include "plugin/objects_group.h"
#include "plugin_base/viewer_api.h"

namespace bench {
namespace {

// Reads the whole file in 64 KiB chunks and throws when it cannot be opened. An empty file gives
// an empty string.
std::string read_bytes(const std::wstring& path) {
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (!f) throw std::runtime_error("cannot read a file the command should have written or read");
  std::string bytes;
  char chunk[1 << 16];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
  std::fclose(f);
  return bytes;
}

// all_objects_id acts as the virtual root whose children are s.roots. An unknown id gets a static
// empty vector, so the returned reference stays valid.
const std::vector<viewer::ObjectId>& children_of(const host::State& s, viewer::ObjectId id) {
  static const std::vector<viewer::ObjectId> none;
  if (id == s.all_objects_id) return s.roots;
  const host::Object* o = s.find(id);
  return o ? o->children : none;
}

// Only the exact pair of property set BIM and property USER_FIELD_4 counts.
bool has_batch_property(const host::Object& o) {
  return std::any_of(o.properties.begin(), o.properties.end(),
                     [](const host::Property& p) { return p.pset == L"BIM" && p.name == L"USER_FIELD_4"; });
}

// The objects a last-in-first-out walk from root takes off its stack, where
// `stops` says which children are not pushed.
template <typename Stops>
std::vector<viewer::ObjectId> walk_order(viewer::ObjectId root, Stops stops) {
  // Children are pushed in list order, so the last child is popped first. For a root with children
  // A and B the order starts root, B, then B's subtree, then A. Children missing from the state or
  // matched by stops are never pushed, so their subtrees are never visited.
  const host::State& s = host::state();
  std::vector<viewer::ObjectId> popped, stack{root};
  while (!stack.empty()) {
    const viewer::ObjectId p = stack.back();
    stack.pop_back();
    popped.push_back(p);
    for (viewer::ObjectId c : children_of(s, p)) {
      const host::Object* o = s.find(c);
      if (o && !stops(*o)) stack.push_back(c);
    }
  }
  return popped;
}

// The ids the upward walk asks for, and the assembly it ends at (0: none).
viewer::ObjectId walk_up(viewer::ObjectId from, viewer::ObjectId all_objects_id, std::vector<viewer::ObjectId>& asked) {
  const host::State& s = host::state();
  // Records every id asked for, including from itself, until all_objects_id is reached. For a
  // plate under an assembly, asked becomes plate then assembly and the assembly is returned. An id
  // missing from the state is recorded and gives 0.
  for (viewer::ObjectId c = from; c != all_objects_id;) {
    asked.push_back(c);
    const host::Object* o = s.find(c);
    if (!o) return 0;
    if (o->entity == "IfcElementAssembly") return c;
    c = o->parent;
  }
  return 0;
}

// The children of each popped object through the host, as the walk asks for
// them (the count, then the fill into one reused buffer), each handed to `each`.
template <typename Each>
void for_each_child(void* h, const std::vector<viewer::ObjectId>& popped, Each each) {
  // One buffer serves all objects, so it only grows to the largest child count seen.
  std::vector<viewer::ObjectId> buffer;
  for (viewer::ObjectId p : popped) {
    // The count call passes a null buffer. Childless objects get no fill call, yet every child
    // listed, including stopped ones, reaches each.
    const unsigned n = get_childs(h, p, nullptr, 0);
    if (n == 0) continue;
    buffer.resize(n);
    get_childs(h, p, buffer.data(), n);
    for (unsigned k = 0; k < n; ++k) each(buffer[k]);
  }
}

}  // namespace

void write_bytes(const std::wstring& path, const std::string& bytes) {
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (!f) throw std::runtime_error("cannot write a benchmark file");
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close result is checked too, because buffered bytes that fail to reach the file only show
  // up there.
  if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write a benchmark file");
}

void ImportLoop::run(void* h, viewer::ObjectId all_objects_id) const {
  const std::string bytes = read_bytes(path);
  if (bytes.empty()) throw std::runtime_error("empty CSV");
  // One call on all_objects_id with nullptr and true stands for clearing every object's data
  // before the records are tagged.
  set_user_data(h, all_objects_id, nullptr, true);
  for (std::size_t i = 0; i < global_ids.size(); ++i) {
    const viewer::ObjectId id = calculate_object_id(h, global_ids[i].c_str());
    // tags[i] belongs to global_ids[i], because make_import_loop appends to both vectors together.
    set_user_data(h, id, tags[i], false);
  }
  for_each_child(h, popped, [h](viewer::ObjectId child) { get_user_data(h, child); });
}

void ColourLoop::run(void* h, viewer::ObjectId all_objects_id, viewer::ObjectId selected_id) const {
  // Entries are applied from the last, so an earlier entry overwrites colours set by later ones,
  // including a rest entry's colour on all_objects_id.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->is_rest) {
      set_object_color(h, all_objects_id, it->color, true);
    } else {
      for (viewer::ObjectId id : it->ids) set_object_color(h, id, it->color, true);
    }
  }
  select(h, selected_id, false);
  invalidate(h);
}

void PropertyLoop::run(void* h) const {
  viewer::PropertyQuery query{};
  query.pset_name = L"BIM";
  query.property_name = L"USER_FIELD_4";
  for_each_child(h, popped, [h, &query](viewer::ObjectId child) {
    // Every child gets one filter call. Only a child that matches triggers the record call, whose
    // result is discarded because only the calls are measured.
    if (filter_properties(h, &child, &query.value, 1)) {
      viewer::ObjectInfo2 record{};
      get_object_info2(h, &child, &record, 1);
    }
  });
}

void RecordsLoop::run(void* h) const {
  for (const auto& ids : categories) {
    const auto count = static_cast<unsigned>(ids.size());
    std::vector<viewer::ObjectInfo2> records2(count);
    // The export adds get_object_info for the same ids and one get_bounds per object. Both
    // branches make one batched get_object_info2 call per category.
    if (with_info_and_bounds) {
      std::vector<viewer::ObjectInfo> records(count);
      get_object_info(h, ids.data(), records.data(), count);
      get_object_info2(h, ids.data(), records2.data(), count);
      viewer::Bounds bounds;
      for (viewer::ObjectId id : ids) get_bounds(h, id, &bounds);
    } else {
      get_object_info2(h, ids.data(), records2.data(), count);
    }
  }
  // The bytes are those the real command wrote, so both sides write identical content.
  write_bytes(path, bytes);
}

void SelectionLoop::run(void* h) const {
  // buffer is mutable so that the const run keeps its capacity across runs; after the first run
  // the resize does not allocate.
  const unsigned n = get_selected(h, nullptr, 0);
  buffer.resize(n);
  get_selected(h, buffer.data(), n);
  select(h, selected_id, false);
  viewer::ObjectInfo info;
  for (const auto& asked : walks)
    for (viewer::ObjectId id : asked) get_object_info(h, &id, &info, 1);
  for (viewer::ObjectId id : no_assembly) has_representation(h, id);
  // The call is skipped when nothing widens.
  if (!widened.empty()) select_many(h, widened.data(), static_cast<unsigned>(widened.size()), 2);
}

void HoverLoop::run(void* h) const {
  viewer::HoveredPos pos{};
  get_hovered_pos(h, &pos);
  viewer::ObjectInfo info;
  for (viewer::ObjectId id : walk) get_object_info(h, &id, &info, 1);
  if (assembly) {
    // The count call alone is made when the assembly has no children.
    const unsigned m = get_childs(h, assembly, nullptr, 0);
    buffer.resize(m);
    if (m) get_childs(h, assembly, buffer.data(), m);
  }
  set_hover_objects(h, list.data(), static_cast<unsigned>(list.size()));
}

ImportLoop make_import_loop(const std::wstring& path, const std::vector<ObjectsGroup*>& groups,
                            viewer::ObjectId all_objects_id) {
  ImportLoop loop;
  loop.path = path;
  std::map<std::string, void*> by_name;
  // Each wide character of a group name is narrowed on its own to key the lookup.
  for (ObjectsGroup* g : groups) by_name[std::string(g->name.begin(), g->name.end())] = g;
  const std::string bytes = read_bytes(path);
  // Skips the header line. With no newline at all, npos + 1 wraps to 0 and parsing starts at the
  // first character.
  std::size_t at = bytes.find('\n') + 1;  // the header
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    // Strips the carriage return of CRLF lines before splitting.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t comma = line.find(',');
    if (comma != std::string::npos) {
      loop.global_ids.push_back(line.substr(0, comma));
      // A category name with no group makes operator[] insert and return nullptr, so that record's
      // tag is null.
      loop.tags.push_back(by_name[line.substr(comma + 1)]);
    }
    at = end + 1;
  }
  // The walk reads user_data as it is now in host::state(): objects carrying data are listed as
  // children but not descended into.
  loop.popped = walk_order(all_objects_id, [](const host::Object& o) { return o.user_data != nullptr; });
  return loop;
}

ColourLoop make_colour_loop(const std::vector<ObjectsGroup*>& groups) {
  ColourLoop loop;
  // Each group's ids are copied, so later changes to the groups do not reach the loop.
  for (const ObjectsGroup* g : groups) loop.entries.push_back({g->is_rest, g->color, g->ids});
  return loop;
}

PropertyLoop make_property_loop(viewer::ObjectId all_objects_id) {
  // Descent stops at objects that carry the batch property.
  return {walk_order(all_objects_id, has_batch_property)};
}

RecordsLoop make_records_loop(const std::vector<ObjectsGroup*>& groups, bool export_records, const std::wstring& path,
                              const std::wstring& written_file) {
  RecordsLoop loop;
  loop.with_info_and_bounds = export_records;
  for (const ObjectsGroup* g : groups)
    if (!g->is_rest && !g->ids.empty()) loop.categories.push_back(g->ids);
  loop.path = path;
  // The bytes come from the file the real command wrote.
  loop.bytes = read_bytes(written_file);
  return loop;
}

SelectionLoop make_selection_loop(const std::vector<viewer::ObjectId>& selected, viewer::ObjectId all_objects_id,
                                  viewer::ObjectId selected_id) {
  SelectionLoop loop;
  loop.selected_id = selected_id;
  // Every selected object keeps its upward walk. Its assembly widens the selection; with no
  // assembly, the object is tested for geometry and added only if it has a representation. Nothing
  // is de-duplicated, so two parts of one assembly add it twice.
  for (viewer::ObjectId s : selected) {
    std::vector<viewer::ObjectId> asked;
    const viewer::ObjectId assembly = walk_up(s, all_objects_id, asked);
    loop.walks.push_back(std::move(asked));
    if (assembly) {
      loop.widened.push_back(assembly);
    } else {
      loop.no_assembly.push_back(s);
      const host::Object* o = host::state().find(s);
      if (o && o->has_representation) loop.widened.push_back(s);
    }
  }
  return loop;
}

HoverLoop make_hover_loop(viewer::ObjectId hovered, viewer::ObjectId all_objects_id) {
  HoverLoop loop;
  loop.assembly = walk_up(hovered, all_objects_id, loop.walk);
  // find cannot fail here, because walk_up has just found this assembly.
  if (loop.assembly) loop.list = host::state().find(loop.assembly)->children;
  // A hovered part is already among its assembly's children. Without an assembly, the list is the
  // hovered object alone.
  if (std::find(loop.list.begin(), loop.list.end(), hovered) == loop.list.end()) loop.list.push_back(hovered);
  return loop;
}

}  // namespace bench
