/*
 * Implements the single host state: the model and its lookups by id and GlobalId, selection
 * bookkeeping, ribbon button lookup, views of the recorded calls, and the handle check every API
 * call goes through. Objects live in a vector, with index mapping an id to its position, so each
 * lookup is a hash lookup followed by a vector access.
 */
#include "host_state.h"

#include <algorithm>

namespace host {

State::State() {
  // Room enough that a text never moves: an older text is overwritten in place.
  for (auto& buffer : text_buffers) buffer.reserve(4096);
}

State& state() {
  // A function-local static is built on first use, so even a call that comes before any setup
  // finds a state.
  static State the_state;
  return the_state;
}

void State::clear_model() {
  objects.clear();
  index.clear();
  by_global_id.clear();
  roots.clear();
  bodies.clear();
  selection.clear();
  hovered.clear();
  hovered_pos_object = 0;
  ifc_path.clear();
  model_loaded = false;
}

Object& State::add_object(viewer::ObjectId parent, const std::string& global_id, const std::string& entity,
                          const std::wstring& name) {
  Object o;
  // Ids advance by 7 from first_id + 3, so the first object is 0x100000003 and the second
  // 0x10000000A; all of them are above 32 bits.
  o.id = first_id + objects.size() * 7 + 3;
  o.parent = parent == 0 ? all_objects_id : parent;
  o.global_id = global_id;
  o.wide_global_id.assign(global_id.begin(), global_id.end());
  o.entity = entity;
  o.name = name;
  const viewer::ObjectId id = o.id;
  if (o.parent == all_objects_id) {
    roots.push_back(id);
  } else if (Object* p = find(o.parent)) {
    p->children.push_back(id);
  }
  // An empty GlobalId is not indexed. With a duplicate one, emplace keeps the first object, so
  // find by GlobalId answers the earlier object.
  if (!global_id.empty()) by_global_id.emplace(global_id, id);
  // The position is taken before push_back, so it is the new object's index. The returned
  // reference lasts only until the next add, since growing the vector can move every object.
  index.emplace(id, objects.size());
  objects.push_back(std::move(o));
  return objects.back();
}

Object* State::find(viewer::ObjectId id) {
  const auto it = index.find(id);
  return it == index.end() ? nullptr : &objects[it->second];
}

const Object* State::find(viewer::ObjectId id) const {
  const auto it = index.find(id);
  return it == index.end() ? nullptr : &objects[it->second];
}

Object* State::find(const std::string& global_id) {
  const auto it = by_global_id.find(global_id);
  return it == by_global_id.end() ? nullptr : find(it->second);
}

void State::set_body(Object& o, const Solid& body) {
  // The body's index is its position in bodies, taken before push_back.
  o.body = static_cast<std::uint32_t>(bodies.size());
  bodies.push_back(body);
}

viewer::ObjectId State::id_for_unknown(const std::string& global_id) {
  // FNV-1a, with the top bit set so that it never meets a model id.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : global_id) h = (h ^ c) * 0x100000001b3ull;
  return h | 0x8000000000000000ull;
}

void State::set_selected(Object& o, bool on) {
  // Leaving the state as it is keeps an object from appearing twice in the selection list.
  if (o.selected == on) return;
  o.selected = on;
  if (on) {
    selection.push_back(o.id);
  } else {
    std::erase(selection, o.id);
  }
}

void State::clear_selection() {
  // Only objects in the selection are visited, so clearing costs the size of the selection rather
  // than the size of the model.
  for (viewer::ObjectId id : selection)
    if (Object* o = find(id)) o->selected = false;
  selection.clear();
}

Button* State::find_button(int id) {
  for (auto& b : buttons)
    if (b.id == id) return &b;
  return nullptr;
}

std::vector<std::string> State::call_texts() const {
  std::vector<std::string> out;
  out.reserve(calls.size());
  for (const auto& c : calls) out.push_back(c.text());
  return out;
}

std::size_t State::count(const std::string& name) const {
  // Only recorded calls are counted here; call_counts counts every call, whether recording was on
  // or not.
  return static_cast<std::size_t>(
      std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
}

void State::check_handle(const char* function, void* handle) {
  // A call with no plug-in loaded is reported as coming before load or after unload, depending on
  // whether unload has happened; the handle is checked only while the plug-in is loaded.
  if (!plugin_loaded) {
    violation(std::string(function) + (plugin_unloaded ? " called after on_plugin_unload" : " called before on_plugin_load"));
  } else if (handle != viewer_handle()) {
    violation(std::string(function) + " called with another viewer handle");
  }
}

}  // namespace host
