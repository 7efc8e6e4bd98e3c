// The simulated host's plug-in API: every function of the API under the
// symbol host_<name>, exported from the executable under the API's own name
// (see host_exports.cmake). The functions the plug-in calls act on the host
// state; the rest record the call and give the answer the state holds for
// them, 0 or false when none is set. Every call is counted by function; its
// arguments are written out as text only while recording is on.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "../../plugin_base/viewer_api_list.h"
#include "host_state.h"
#include "host_text_file.h"

#ifdef _WIN64
// On 32-bit Windows a C symbol carries a leading underscore, and an asm label does not add one, so
// the label must include it to match the name the export list uses.
#define HOST_SYMBOL_PREFIX ""
#else
#define HOST_SYMBOL_PREFIX "_"
#endif

namespace host {
namespace {

// The arg overloads turn each argument of a recorded call into the text of one list entry; record
// joins them with ", ".
std::string arg(bool v) { return v ? "true" : "false"; }
std::string arg(int v) { return std::to_string(v); }
std::string arg(unsigned v) { return std::to_string(v); }
std::string arg(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
// Ids are written in hex: "0x" and up to 16 digits plus the NUL fit in 24 bytes, so 0x100000003
// prints as "0x100000003".
std::string arg(viewer::ObjectId v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
  return buf;
}
// A wide text is written as UTF-8 between quotes, and a null pointer as null, so a null text and
// an empty one can be told apart.
std::string arg(const wchar_t* s) { return s ? "\"" + utf8(s) + "\"" : "null"; }
std::string arg(const char* s) { return s ? "\"" + std::string(s) + "\"" : "null"; }
std::string arg(viewer::ColorRGB) { return "rgb"; }
// Wrapping a Color in its own type makes overload resolution pick the eight-digit hex writer below
// rather than a plain number writer.
struct Colour {
  viewer::Color value;
};
std::string arg(Colour c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08x", c.value);
  return buf;
}
// A pointer is written only as null, vh (the host's own viewer handle) or ptr, so the recorded
// text never depends on where memory happens to lie.
template <typename T>
std::string arg(T* p) {
  if (!p) return "null";
  if (static_cast<const void*>(p) == state().viewer_handle()) return "vh";
  return "ptr";
}
// Function pointers, such as the callbacks passed to registrations, are written only as fn or
// null.
template <typename R, typename... A>
std::string arg(R(VIEWER_CALL* f)(A...)) {
  return f ? "fn" : "null";
}

// Every API function calls this first. It checks the viewer handle, counts the call under its
// name, and only while recording is on writes the arguments out. record("select", vh, 0x100000003,
// true) stores "0x100000003, true". The handle is checked but is not part of the text.
template <typename... A>
void record(const char* name, void* handle, const A&... args) {
  State& s = state();
  s.check_handle(name, handle);
  // call_counts has a transparent comparator, so lookup by string_view builds no std::string; one
  // is built only the first time a name is counted.
  const auto counted = s.call_counts.find(std::string_view(name));
  if (counted == s.call_counts.end()) {
    s.call_counts.emplace(name, 1);
  } else {
    ++counted->second;
  }
  if (!s.recording) return;
  std::string text;
  ((text += (text.empty() ? "" : ", ") + arg(args)), ...);
  s.calls.push_back({name, text});
}

// Every byte of a record the host fills that it does not set to a value,
// padding included, carries this pattern; so do the texts of a batch that
// is over.
constexpr unsigned char fill_pattern = 0xCD;
constexpr wchar_t wide_fill_pattern = 0xCDCD;

// Filling the whole record, padding included, before any field is set makes every field the host
// leaves unset read as the pattern rather than as leftover data.
template <typename Record>
void fill_with_pattern(Record& r) {
  std::memset(static_cast<void*>(&r), fill_pattern, sizeof r);
}

// Poisons a text buffer but its last element, which stays the NUL that ends
// whatever a kept pointer reads.
template <typename Char>
void poison(std::vector<Char>& buffer, Char pattern) {
  // With one element or none there is nothing before the final NUL to poison.
  if (buffer.size() > 1) std::fill(buffer.begin(), buffer.end() - 1, pattern);
}

// Only what a batch wrote needs poisoning: the rest of the buffer was
// poisoned when the batch before it was done with it. So a batch of one costs
// what it writes, however large an earlier batch made the buffer.
template <typename Char>
void poison(std::vector<Char>& buffer, Char pattern, std::size_t used) {
  // The count is capped at size - 1 so the final NUL survives. For example, a buffer of 100 with
  // 10 used poisons elements 0 to 9.
  if (buffer.size() > 1) std::fill(buffer.begin(), buffer.begin() + std::min(used, buffer.size() - 1), pattern);
}

// The texts of one batch of get_object_info or get_object_info2. Opening a
// batch poisons the texts of the one before and writes into the other
// buffer, whose texts are two batches old; a buffer too small is retired
// (poisoned and kept to the end), so that no kept pointer ever points into
// freed memory.
class BatchTextWriter {
 public:
  // The buffer in use holds the previous batch's texts, so they are poisoned here, before the
  // writer switches to the other buffer. One element more than the callers ask for is reserved for
  // the NUL that poison never touches. At the first batch, current is 1 and both buffers are
  // empty, so nothing is poisoned and writing starts in buffer 0.
  BatchTextWriter(State::BatchTexts& t, std::size_t wide_chars, std::size_t narrow_chars) : t_(t) {
    poison(t.wide[t.current], wide_fill_pattern, t.wide_used[t.current]);
    poison(t.narrow[t.current], static_cast<char>(fill_pattern), t.narrow_used[t.current]);
    t.current = 1 - t.current;
    make_room(t.wide[t.current], t.retired_wide, wide_chars + 1, wide_fill_pattern);
    make_room(t.narrow[t.current], t.retired_narrow, narrow_chars + 1, static_cast<char>(fill_pattern));
    t.wide_used[t.current] = 0;
    t.narrow_used[t.current] = 0;
  }
  // The used count is kept after each text, so the constructor of the batch after next poisons
  // exactly what this batch wrote.
  const wchar_t* add(const std::wstring& text) {
    const wchar_t* out = add(t_.wide[t_.current], wide_at_, text);
    t_.wide_used[t_.current] = wide_at_;
    return out;
  }
  const char* add(const std::string& text) {
    const char* out = add(t_.narrow[t_.current], narrow_at_, text);
    t_.narrow_used[t_.current] = narrow_at_;
    return out;
  }

 private:
  template <typename Char>
  static void make_room(std::vector<Char>& buffer, std::vector<std::vector<Char>>& retired, std::size_t need,
                        Char pattern) {
    // A buffer that is big enough is reused as it stands; its old contents were already poisoned.
    if (buffer.size() >= need) return;
    // Growth at least doubles the size: a buffer of 50 that needs 80 becomes 100, so repeated
    // slight growth does not retire a buffer every batch.
    const std::size_t size = std::max(need, buffer.size() * 2);
    // The outgrown buffer is poisoned whole and moved into retired rather than freed, so any
    // pointer the plug-in still holds into it reads the pattern, not freed memory.
    if (!buffer.empty()) {
      poison(buffer, pattern);
      retired.push_back(std::move(buffer));
    }
    buffer.assign(size, Char{});
  }
  template <typename Char, typename Text>
  static const Char* add(std::vector<Char>& buffer, std::size_t& at, const Text& text) {
    // Nothing here checks the buffer's size: the caller must have sized the batch for every text
    // it adds, each with its NUL.
    Char* out = buffer.data() + at;
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = Char{};
    at += text.size() + 1;
    return out;
  }
  State::BatchTexts& t_;
  std::size_t wide_at_ = 0;
  std::size_t narrow_at_ = 0;
};

// The answer of a function the plug-in does not call: what the state holds
// for it, else the given one.
template <typename R, typename F>
R answer(const char* name, F unbound) {
  // A void function has no answer; the lambda is never called.
  if constexpr (std::is_void_v<R>) {
    return;
  } else {
    // Only arithmetic results can be set, because the answers map holds doubles. A set answer of 1
    // for a bool function becomes true, and pointer results always take the unbound value.
    if constexpr (std::is_arithmetic_v<R>) {
      const auto& answers = state().answers;
      const auto it = answers.find(name);
      if (it != answers.end()) return static_cast<R>(it->second);
    }
    return static_cast<R>(unbound());
  }
}

}  // namespace
}  // namespace host

using namespace host;

// Declares host_<name> with C linkage and pins its symbol through an asm label, so the name does
// not depend on calling-convention decoration.
#define HOST_DECLARE(result, name, params) \
  extern "C" result VIEWER_CALL host_##name params __asm__(HOST_SYMBOL_PREFIX "host_" #name);

// Strips the parentheses from a list entry's args, so record receives the handle and the arguments
// as separate parameters.
#define HOST_UNPAREN(...) __VA_ARGS__

// Every function is declared; those the plug-in does not call are defined here.
#define HOST_DEFINE_A(host_result, unbound, name, params, args)
#define HOST_DEFINE_B(host_result, unbound, name, params, args)    \
  extern "C" host_result VIEWER_CALL host_##name params {          \
    record(#name, HOST_UNPAREN args);                              \
    return answer<host_result>(#name, [] { return unbound; });     \
  }
// Applied to every entry of both API lists: each is declared, and only table B entries get the
// generic record-and-answer body.
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  HOST_DECLARE(host_result, name, params)                                           \
  HOST_DEFINE_##table(host_result, unbound, name, params, args)
VIEWER_API_LIST
VIEWER_API_MR_LIST
#undef VIEWER_API

// ---- The functions the plug-in calls ----------------------------------------

#define HOST_FN(result, name, params) extern "C" result VIEWER_CALL host_##name params

namespace {
// A fill call of get_selected or get_childs gives the capacity that the
// count call just before it answered.
void check_fill_capacity(const char* function, unsigned capacity, std::optional<unsigned> given) {
  if (given && *given == capacity) return;
  std::string text = std::string(function) + " fill call with capacity " + std::to_string(capacity);
  text += given ? ", the count just given was " + std::to_string(*given) : " without a count call before it";
  state().violation(std::move(text));
}

// The objects an id stands for: the whole model or one object with its parts.
template <typename F>
void each_object(viewer::ObjectId id, F&& f) {
  // The whole-model id visits every object once; an unknown id visits nothing.
  state().for_subtree(id, f);
}
}  // namespace

HOST_FN(viewer::ObjectId, get_selected_id, (void* viewer_handle)) {
  record("get_selected_id", viewer_handle);
  return state().selected_id;
}

HOST_FN(viewer::ObjectId, get_all_objects_id, (void* viewer_handle)) {
  record("get_all_objects_id", viewer_handle);
  return state().all_objects_id;
}

HOST_FN(void, set_object_color, (void* viewer_handle, viewer::ObjectId id, viewer::Color color, bool flag)) {
  record("set_object_color", viewer_handle, id, Colour{color}, flag);
  // The top byte is alpha. A colour such as 0x00FF0000 is reported as a violation but is still
  // applied below.
  if ((color >> 24) == 0) {
    char text[64];
    std::snprintf(text, sizeof text, "set_object_color called with alpha 0 (0x%08x)", color);
    state().violation(text);
  }
  each_object(id, [&](Object& o) { o.colour = color; });
}

HOST_FN(void, set_object_default_color, (void* viewer_handle, viewer::ObjectId id, bool flag)) {
  record("set_object_default_color", viewer_handle, id, flag);
  // Resetting the optional colour makes the object fall back to its own colour.
  each_object(id, [](Object& o) { o.colour.reset(); });
}

HOST_FN(void, select, (void* viewer_handle, viewer::ObjectId id, bool selected)) {
  record("select", viewer_handle, id, selected);
  State& s = state();
  // The selection id stands for whatever is selected: deselecting it clears the selection, while
  // selecting it changes nothing.
  if (id == s.selected_id) {
    if (!selected) s.clear_selection();
    return;
  }
  // Unlike the selection id, the whole-model id selects or deselects each object one by one.
  if (id == s.all_objects_id) {
    for (auto& o : s.objects) s.set_selected(o, selected);
    return;
  }
  if (Object* o = s.find(id)) s.set_selected(*o, selected);
}

HOST_FN(void, select_many, (void* viewer_handle, const viewer::ObjectId* ids, unsigned count, int mode)) {
  record("select_many", viewer_handle, ids, count, mode);
  State& s = state();
  // Both violations are recorded and the call still goes on; the ids guard in the loop keeps a
  // null list from being read.
  if (!ids) s.violation("select_many called with a null list");
  if (count == 0) s.violation("select_many called with a count of 0");
  // Mode 0 deselects the listed objects, mode 2 adds them to the selection, and any other mode
  // first clears the selection and then selects the list. Unknown ids are skipped.
  if (mode != 0 && mode != 2) s.clear_selection();  // any other mode: the list replaces the selection
  for (unsigned i = 0; ids && i < count; ++i) {
    Object* o = s.find(ids[i]);
    if (!o) continue;
    s.set_selected(*o, mode != 0);
  }
}

HOST_FN(void, apply_select_rules, (void* viewer_handle)) {
  record("apply_select_rules", viewer_handle);
  ++state().select_rule_applications;
}

HOST_FN(void, invalidate, (void* viewer_handle)) {
  record("invalidate", viewer_handle);
  ++state().invalidations;
}

HOST_FN(unsigned, get_selected, (void* viewer_handle, viewer::ObjectId* buffer, unsigned capacity)) {
  record("get_selected", viewer_handle, buffer, capacity);
  State& s = state();
  const auto& sel = s.selection;
  const auto count = static_cast<unsigned>(sel.size());
  // A null buffer makes this the count call; the count is kept so the fill call after it can be
  // checked.
  if (!buffer) {
    s.selected_count_given = count;
    return count;
  }
  // exchange takes the kept count and clears it, so a second fill call without a new count call is
  // reported.
  const auto given = std::exchange(s.selected_count_given, std::nullopt);
  check_fill_capacity("get_selected", capacity, given);
  const unsigned n = std::min(capacity, count);
  // The buffer receives at most capacity ids, in the order the objects were selected.
  std::copy(sel.begin(), sel.begin() + n, buffer);
  return n;
}

HOST_FN(bool, has_representation, (void* viewer_handle, viewer::ObjectId id)) {
  record("has_representation", viewer_handle, id);
  const Object* o = state().find(id);
  return o && o->has_representation;
}

// When there are no bounds, or no record to fill, the record is left untouched and the answer is
// false.
HOST_FN(bool, get_bounds, (void* viewer_handle, viewer::ObjectId id, viewer::Bounds* bounds)) {
  record("get_bounds", viewer_handle, id, bounds);
  const Object* o = state().find(id);
  if (!o || !o->has_bounds || !bounds) return false;
  fill_with_pattern(*bounds);
  bounds->min_x = o->min[0];
  bounds->min_y = o->min[1];
  bounds->min_z = o->min[2];
  return true;
}

HOST_FN(unsigned, get_childs,
        (void* viewer_handle, viewer::ObjectId parent, viewer::ObjectId* buffer, unsigned capacity)) {
  record("get_childs", viewer_handle, parent, buffer, capacity);
  State& s = state();
  const std::vector<viewer::ObjectId>* children = nullptr;
  // The whole-model id answers the top-level objects; an unknown parent has no children, so both
  // calls answer 0.
  if (parent == s.all_objects_id) {
    children = &s.roots;
  } else if (const Object* o = s.find(parent)) {
    children = &o->children;
  }
  const auto count = children ? static_cast<unsigned>(children->size()) : 0u;
  if (!buffer) {
    s.childs_count_given = std::pair(parent, count);
    return count;
  }
  const auto given = std::exchange(s.childs_count_given, std::nullopt);
  // The kept count is checked only when it was given for the same parent; a count call for another
  // parent counts as no count call.
  check_fill_capacity("get_childs", capacity,
                      given && given->first == parent ? std::optional(given->second) : std::nullopt);
  unsigned n = std::min(capacity, count);
  // childs_fill_fewer trims the copy: with count 5, capacity 5 and fewer 2, three ids are written
  // and 3 is answered.
  n -= std::min(n, s.childs_fill_fewer);
  // When the parent is unknown, n is 0 and children is null, so the guard keeps it from being
  // dereferenced.
  if (n) std::copy(children->begin(), children->begin() + n, buffer);
  return s.childs_fill_answers_zero ? 0 : n;
}

HOST_FN(void, get_object_info,
        (void* viewer_handle, const viewer::ObjectId* ids, viewer::ObjectInfo* info, unsigned count)) {
  record("get_object_info", viewer_handle, ids, info, count);
  State& s = state();
  // Null arrays become an empty batch. A batch is still opened, which poisons the texts of the
  // previous one.
  if (!ids || !info) count = 0;
  std::size_t wide = 0, narrow = 0;
  // Sizing pass: each known object needs its name and description plus two NULs in wide
  // characters, and its entity plus one NUL in narrow ones. A name of 4 with an empty description
  // needs 6; unknown ids need nothing.
  for (unsigned i = 0; i < count; ++i) {
    if (const Object* o = s.find(ids[i])) {
      wide += o->name.size() + o->description.size() + 2;
      narrow += o->entity.size() + 1;
    }
  }
  BatchTextWriter texts(s.info_texts, wide, narrow);
  for (unsigned i = 0; i < count; ++i) {
    viewer::ObjectInfo& r = info[i];
    fill_with_pattern(r);
    const Object* o = s.find(ids[i]);
    // An unknown id gets null texts and parent 0, but its record is still filled with the pattern
    // first.
    r.name = o ? texts.add(o->name) : nullptr;
    r.description = o ? texts.add(o->description) : nullptr;
    r.entity = o ? texts.add(o->entity) : nullptr;
    r.parent_id = o ? o->parent : 0;
  }
}

HOST_FN(void, set_user_data, (void* viewer_handle, viewer::ObjectId id, void* data, bool flag)) {
  record("set_user_data", viewer_handle, id, data, flag);
  State& s = state();
  // The whole-model id sets the data on every object, and an unknown id changes nothing.
  // get_user_data looks the id up directly, so for the whole-model id it answers whatever find
  // gives.
  if (id == s.all_objects_id) {
    for (auto& o : s.objects) o.user_data = data;
  } else if (Object* o = s.find(id)) {
    o->user_data = data;
  }
}

HOST_FN(void*, get_user_data, (void* viewer_handle, viewer::ObjectId id)) {
  record("get_user_data", viewer_handle, id);
  const Object* o = state().find(id);
  return o ? o->user_data : nullptr;
}

HOST_FN(void, get_object_info2,
        (void* viewer_handle, const viewer::ObjectId* ids, viewer::ObjectInfo2* info, unsigned count)) {
  record("get_object_info2", viewer_handle, ids, info, count);
  State& s = state();
  if (!ids || !info) count = 0;
  std::size_t wide = 0;
  for (unsigned i = 0; i < count; ++i) {
    // Each known object needs its tag and its wide GlobalId, each with a NUL; no narrow texts are
    // written.
    if (const Object* o = s.find(ids[i])) wide += o->tag.size() + o->wide_global_id.size() + 2;
  }
  BatchTextWriter texts(s.info2_texts, wide, 0);
  for (unsigned i = 0; i < count; ++i) {
    viewer::ObjectInfo2& r = info[i];
    fill_with_pattern(r);
    const Object* o = s.find(ids[i]);
    r.tag = o ? texts.add(o->tag) : nullptr;
    r.global_id = o ? texts.add(o->wide_global_id) : nullptr;
  }
}

HOST_FN(int, filter_properties,
        (void* viewer_handle, const viewer::ObjectId* ids, viewer::PropertyValue* value, unsigned count)) {
  record("filter_properties", viewer_handle, ids, value, count);
  // Nothing matches an empty or null request, and the value is then left as it was.
  if (!ids || !value || count == 0) return 0;
  // The property's names lie in the two pointer slots before the value.
  const auto* query = reinterpret_cast<const viewer::PropertyQuery*>(
      reinterpret_cast<const char*>(value) - offsetof(viewer::PropertyQuery, value));
  if (!query->pset_name || !query->property_name) return 0;
  for (unsigned i = 0; i < count; ++i) {
    const Object* o = state().find(ids[i]);
    if (!o) continue;
    // The first object in the list that has the property answers, with its first matching entry,
    // and the call answers 1.
    for (const auto& p : o->properties) {
      if (p.pset != query->pset_name || p.name != query->property_name) continue;
      fill_with_pattern(*value);
      value->type = p.type;
      if (p.type == 0) {
        // A text answer points into the object's own string, which lives as long as that property
        // is left unchanged.
        value->text = p.text.c_str();
      } else {
        value->number = p.number;
      }
      return 1;
    }
  }
  return 0;
}

HOST_FN(const wchar_t*, get_loaded_ifc_path, (void* viewer_handle)) {
  record("get_loaded_ifc_path", viewer_handle);
  const State& s = state();
  // Whether a model is loaded is decided by the flag alone, not by whether the path is empty.
  return s.model_loaded ? s.ifc_path.c_str() : nullptr;
}

HOST_FN(viewer::ObjectId, calculate_object_id, (void* viewer_handle, const char* global_id)) {
  record("calculate_object_id", viewer_handle, global_id);
  // A null GlobalId is a violation and answers 0; an empty one answers 0 with no violation.
  if (!global_id) state().violation("calculate_object_id called with a null GlobalId");
  if (!global_id || !*global_id) return 0;
  if (Object* o = state().find(std::string(global_id))) return o->id;
  // A GlobalId the model lacks still gets a stable id, the same one on every call.
  return State::id_for_unknown(global_id);
}

HOST_FN(void, get_hovered_pos, (void* viewer_handle, viewer::HoveredPos* pos)) {
  record("get_hovered_pos", viewer_handle, pos);
  if (!pos) return;
  // Only object_id is set; every other byte of the record reads as the pattern.
  fill_with_pattern(*pos);
  pos->object_id = state().hovered_pos_object;
}

HOST_FN(void, set_hover_objects, (void* viewer_handle, const viewer::ObjectId* ids, unsigned count)) {
  record("set_hover_objects", viewer_handle, ids, count);
  auto& hovered = state().hovered;
  hovered.clear();
  // The list replaces the hovered objects. A null list leaves none hovered, whatever the count.
  if (ids) hovered.assign(ids, ids + count);
}

HOST_FN(unsigned, get_draw_object_id, (void* viewer_handle)) {
  record("get_draw_object_id", viewer_handle);
  return state().draw_object_id;
}

HOST_FN(const wchar_t*, get_language, (void* viewer_handle)) {
  record("get_language", viewer_handle);
  const auto& language = state().language;
  // A language set to none by a test reaches the plug-in as a null pointer.
  return language ? language->c_str() : nullptr;
}

HOST_FN(bool, load_texts, (void* viewer_handle, const wchar_t* path)) {
  record("load_texts", viewer_handle, path);
  State& s = state();
  const std::wstring file = path ? path : L"";  // copied: the path lives only during the call
  // Every path asked for is kept, even one that fails to load; a null path is kept as an empty
  // one.
  s.load_texts_paths.push_back(file);
  bool loaded = false;
  if (s.load_texts_from_file) {
    loaded = read_language_file(file, s.texts);
  } else {
    loaded = std::find(s.accept_texts_paths.begin(), s.accept_texts_paths.end(), file) != s.accept_texts_paths.end();
  }
  // Only a successful load changes the loaded path, and a non-empty loaded path is what makes a
  // missing key a violation.
  if (loaded) s.loaded_texts_path = file;
  return loaded;
}

namespace {
// A text stays valid across the next lookup and is overwritten by the one
// after. A null key and a key missing from a loaded language file break the
// contract; the answer is then the empty text or the key itself.
const wchar_t* lookup_text(const char* function, const char* key) {
  State& s = state();
  std::wstring& buffer = s.text_buffers[s.next_text_buffer];
  s.next_text_buffer = 1 - s.next_text_buffer;
  if (!key) {
    s.violation(std::string(function) + " called with a null key");
    buffer.clear();
    return buffer.c_str();
  }
  const auto it = s.texts.find(key);
  if (it != s.texts.end()) {
    buffer = it->second;
  } else {
    // Before any file has loaded, a missing key is not a violation; either way the answer is the
    // key, each of its bytes widened to one wide character.
    if (!s.loaded_texts_path.empty())
      s.violation(std::string(function) + " called with the key \"" + key + "\", which the language file lacks");
    buffer.assign(key, key + std::strlen(key));
  }
  return buffer.c_str();
}
}  // namespace

HOST_FN(const wchar_t*, get_text, (void* viewer_handle, const char* key)) {
  record("get_text", viewer_handle, key);
  return lookup_text("get_text", key);
}

HOST_FN(const wchar_t*, get_text_global, (void* viewer_handle, const char* key)) {
  record("get_text_global", viewer_handle, key);
  return lookup_text("get_text_global", key);
}

HOST_FN(int, create_group, (void* viewer_handle, int tab, const wchar_t* caption)) {
  record("create_group", viewer_handle, tab, caption);
  State& s = state();
  // Group ids count up from 1000 in order of creation, so the first group is 1000.
  const int id = 1000 + static_cast<int>(s.groups.size());
  s.groups.push_back({id, caption ? caption : L""});
  return id;
}

namespace {
int add_button(Button::Kind kind, int group_id, viewer::ButtonCallback callback) {
  State& s = state();
  Button b;
  // All three kinds of button share one sequence from 2000, so ids stay unique across kinds.
  b.id = 2000 + static_cast<int>(s.buttons.size());
  b.group_id = group_id;
  b.kind = kind;
  b.callback = callback;
  s.buttons.push_back(b);
  return b.id;
}
}  // namespace

HOST_FN(int, create_button, (void* viewer_handle, int group_id, viewer::ButtonCallback callback)) {
  record("create_button", viewer_handle, group_id, callback);
  return add_button(Button::large, group_id, callback);
}

HOST_FN(int, create_small_button, (void* viewer_handle, int group_id, viewer::ButtonCallback callback)) {
  record("create_small_button", viewer_handle, group_id, callback);
  return add_button(Button::small, group_id, callback);
}

HOST_FN(int, create_sub_button, (void* viewer_handle, int group_id, bool flag)) {
  record("create_sub_button", viewer_handle, group_id, flag);
  return add_button(Button::sub, group_id, nullptr);
}

HOST_FN(void, add_button, (void* viewer_handle, int parent_id, int button_id)) {
  record("add_button", viewer_handle, parent_id, button_id);
  // An unknown parent ignores the call; the child id is stored without being looked up.
  if (Button* parent = state().find_button(parent_id)) parent->items.push_back(button_id);
}

HOST_FN(void, set_button_text, (void* viewer_handle, int id, const wchar_t* caption, const wchar_t* hint)) {
  record("set_button_text", viewer_handle, id, caption, hint);
  // A null caption is reported, but the button still gets an empty caption. A null hint becomes
  // empty with no violation.
  if (!caption) state().violation("set_button_text called with a null caption");
  if (Button* b = state().find_button(id)) {
    b->caption = caption ? caption : L"";
    b->hint = hint ? hint : L"";
  }
}

HOST_FN(void, set_button_image, (void* viewer_handle, int id, const wchar_t* path)) {
  record("set_button_image", viewer_handle, id, path);
  if (Button* b = state().find_button(id)) b->image = path ? path : L"";
}

HOST_FN(void, set_button_small_image, (void* viewer_handle, int id, const wchar_t* path)) {
  record("set_button_small_image", viewer_handle, id, path);
  if (Button* b = state().find_button(id)) b->small_image = path ? path : L"";
}

HOST_FN(void, show_button, (void* viewer_handle, int id, bool visible)) {
  record("show_button", viewer_handle, id, visible);
  if (Button* b = state().find_button(id)) b->visible = visible;
}

HOST_FN(int, clicked_button, (void* viewer_handle)) {
  record("clicked_button", viewer_handle);
  return state().clicked;
}

HOST_FN(void, add_context_button, (void* viewer_handle, int id)) {
  record("add_context_button", viewer_handle, id);
  State& s = state();
  // The host sets context_menu_open only while it runs the context-menu callback; outside it the
  // button is not added.
  if (!s.context_menu_open) {
    s.violation("add_context_button called outside the context-menu callback");
    return;
  }
  s.context_menu.push_back(id);
}

HOST_FN(viewer::Color, get_gui_color, (void* viewer_handle, int index)) {
  record("get_gui_color", viewer_handle, index);
  // The colour index is not looked at: every index answers the same colour.
  return state().gui_color;
}

HOST_FN(void, get_view_rect, (void* viewer_handle, viewer::ViewRect* rect)) {
  record("get_view_rect", viewer_handle, rect);
  if (!rect) return;
  fill_with_pattern(*rect);
  rect->left = state().view_left;
  rect->top = state().view_top;
}

HOST_FN(bool, is_touch_mode, (void* viewer_handle)) {
  record("is_touch_mode", viewer_handle);
  return state().touch_mode;
}

// Event registrations: the host keeps each callback by its registration function.
#define HOST_REGISTRATION(name)                                             \
  HOST_FN(void, name, (void* viewer_handle, viewer::EventCallback callback)) { \
    record(#name, viewer_handle, callback);                                  \
    state().callbacks.events[#name] = callback;                              \
    state().callbacks.order.push_back(#name);                                \
  }
// Registering again replaces the stored callback, but the registration function is added to order
// once more, so order keeps every call.
HOST_REGISTRATION(on_measure_change)
HOST_REGISTRATION(on_model_clear)
HOST_REGISTRATION(on_main_form_close)
HOST_REGISTRATION(on_selection_change)
HOST_REGISTRATION(on_hover)
HOST_REGISTRATION(on_draw)
HOST_REGISTRATION(on_draw_object_click)
HOST_REGISTRATION(on_context_menu)
HOST_REGISTRATION(on_gallery_item_context_menu)
HOST_REGISTRATION(on_tab_change)
HOST_REGISTRATION(on_property_change)
HOST_REGISTRATION(on_object_list_changed)
HOST_REGISTRATION(on_model_load)
HOST_REGISTRATION(on_save_qwf)
#undef HOST_REGISTRATION

HOST_FN(void, on_tab_sheet_placement, (void* viewer_handle, viewer::TabSheetPlacementCallback callback)) {
  // The three callbacks with their own signatures are kept in their own fields, but are added to
  // the same order list as the events.
  record("on_tab_sheet_placement", viewer_handle, callback);
  state().callbacks.tab_sheet_placement = callback;
  state().callbacks.order.push_back("on_tab_sheet_placement");
}

HOST_FN(void, on_tab_sheet_change, (void* viewer_handle, viewer::TabSheetChangeCallback callback)) {
  record("on_tab_sheet_change", viewer_handle, callback);
  state().callbacks.tab_sheet_change = callback;
  state().callbacks.order.push_back("on_tab_sheet_change");
}

HOST_FN(void, on_plugin_message, (void* viewer_handle, viewer::PluginMessageCallback callback)) {
  record("on_plugin_message", viewer_handle, callback);
  state().callbacks.plugin_message = callback;
  state().callbacks.order.push_back("on_plugin_message");
}
