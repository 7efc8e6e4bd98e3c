#pragma once
// The simulated Qwenta host's state: the loaded model, per-object user data,
// colours, selection and hover, the language texts, the ribbon and context
// menu, the plug-in's registered callbacks, the number of calls of every API
// function and, while recording is on, the calls themselves in order.
// The host's API functions (host_api.cpp) read and change this state; the
// host program and the tests set it up and inspect it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "../../plugin_base/viewer_types.h"

namespace host {

struct Property {
  std::wstring pset;
  std::wstring name;
  int type = 0;  // 0 text, 2 integer, 3 boolean, 1 any other number
  double number = 0.0;
  std::wstring text;
};

// A box in its own orientation, in world metres: the points corner +
// a*edge[0] + b*edge[1] + c*edge[2] for a, b and c from 0 to 1, the edges at
// right angles to one another.
struct Solid {
  double corner[3] = {0, 0, 0};
  double edge[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

constexpr std::uint32_t no_body = UINT32_MAX;

struct Object {
  viewer::ObjectId id = 0;
  viewer::ObjectId parent = 0;
  std::vector<viewer::ObjectId> children;
  std::string global_id;
  std::wstring wide_global_id;
  std::wstring name;
  std::wstring description;
  std::wstring tag;
  std::string entity;
  bool has_representation = false;
  bool has_bounds = false;
  double min[3] = {0, 0, 0};  // what get_bounds answers: world axes, metres
  double max[3] = {0, 0, 0};
  // The object's own body, which the model view draws: an index into
  // State::bodies, or no_body (no geometry, or only two-dimensional).
  std::uint32_t body = no_body;
  std::vector<Property> properties;

  // Host state per object.
  void* user_data = nullptr;
  std::optional<viewer::Color> colour;  // none: the object's own colour
  bool selected = false;
};

struct Button {
  int id = 0;
  int group_id = 0;
  enum Kind { large, small, sub } kind = large;
  std::wstring caption;
  std::wstring hint;
  std::wstring image;
  std::wstring small_image;
  viewer::ButtonCallback callback = nullptr;
  bool visible = true;
  std::vector<int> items;  // buttons placed under a sub-button
};

struct Group {
  int id = 0;
  std::wstring caption;
};

// One API call as the plug-in made it: the function's name and its arguments
// written out as text.
struct Call {
  std::string name;
  std::string args;
  std::string text() const { return name + "(" + args + ")"; }
};

struct Callbacks {
  std::map<std::string, viewer::EventCallback> events;  // by registration function
  viewer::TabSheetPlacementCallback tab_sheet_placement = nullptr;
  viewer::TabSheetChangeCallback tab_sheet_change = nullptr;
  viewer::PluginMessageCallback plugin_message = nullptr;
  std::vector<std::string> order;  // registration functions in the order called
};

class State {
 public:
  State();
  // Back to a fresh host: no model, no plug-in, nothing recorded.
  void reset() { *this = State(); }

  // The model. Ids are 64-bit values that do not fit in 32 bits.
  static constexpr viewer::ObjectId first_id = 0x100000000ull;
  viewer::ObjectId all_objects_id = 0x7FFF000000000001ull;
  viewer::ObjectId selected_id = 0x7FFF000000000002ull;
  std::wstring ifc_path;  // empty: no model loaded
  bool model_loaded = false;
  std::vector<Object> objects;
  std::unordered_map<viewer::ObjectId, std::size_t> index;
  std::unordered_map<std::string, viewer::ObjectId> by_global_id;
  std::vector<viewer::ObjectId> roots;  // children of the whole-model id
  std::vector<Solid> bodies;            // see Object::body

  void clear_model();
  // Adds an object under parent (0 or all_objects_id: at the top) and returns it.
  Object& add_object(viewer::ObjectId parent, const std::string& global_id, const std::string& entity,
                     const std::wstring& name = L"");
  Object* find(viewer::ObjectId id);
  const Object* find(viewer::ObjectId id) const;
  Object* find(const std::string& global_id);
  // Gives the object a body.
  void set_body(Object& o, const Solid& body);
  // The object and everything below it, depth first.
  template <typename F>
  void for_subtree(viewer::ObjectId id, F&& f);
  // A deterministic id for a GlobalId that the model lacks.
  static viewer::ObjectId id_for_unknown(const std::string& global_id);

  // Selection in the order the objects were selected, and hover.
  std::vector<viewer::ObjectId> selection;
  void set_selected(Object& o, bool on);
  // Nothing selected, in one pass.
  void clear_selection();
  std::vector<viewer::ObjectId> hovered;
  viewer::ObjectId hovered_pos_object = 0;  // what get_hovered_pos reports
  int invalidations = 0;
  int select_rule_applications = 0;

  // Texts. A null language code is a broken host that tests can set up.
  std::optional<std::wstring> language = L"en";
  std::vector<std::wstring> load_texts_paths;   // every path asked for
  std::wstring loaded_texts_path;               // last file that loaded
  std::map<std::string, std::wstring> texts;    // from the loaded file
  bool load_texts_from_file = true;             // false: answer from `accept_texts_paths`
  std::vector<std::wstring> accept_texts_paths; // paths that load when not reading files
  std::wstring text_buffers[2];
  int next_text_buffer = 0;

  // Ribbon and context menu.
  std::vector<Group> groups;
  std::vector<Button> buttons;
  int clicked = 0;              // what clicked_button answers
  unsigned draw_object_id = 0;  // what get_draw_object_id answers
  std::vector<int> context_menu;  // buttons added to the menu being opened
  bool context_menu_open = false;
  Button* find_button(int id);

  // Answers that tests and the host program can set. The GUI colour is a
  // plain 0x00BBGGRR colour: the form layer uses it unchanged.
  viewer::Color gui_color = 0x00F0F0F0u;
  bool touch_mode = false;
  int view_left = 100, view_top = 120, view_right = 900, view_bottom = 700;  // the view, screen pixels
  // Answers of the functions the plug-in does not call, by name
  // (get_transparency: non-zero for true).
  std::map<std::string, double> answers;

  // Hosts that answer a fill call of get_childs differently from this one,
  // for tests of callers that must not rely on the answer: the fill call
  // answers 0 although it filled the buffer, or fills (and answers) this
  // many entries fewer than the count call gave.
  bool childs_fill_answers_zero = false;
  unsigned childs_fill_fewer = 0;

  // The plug-in side.
  void* viewer_handle() { return this; }
  bool plugin_loaded = false;    // set by the host once on_plugin_load was called
  bool plugin_unloaded = false;  // set by the host once on_plugin_unload has returned
  Callbacks callbacks;

  // What the last count call of get_selected and get_childs answered (none
  // when the last call of the function was a fill call): a fill call must
  // give exactly that capacity.
  std::optional<unsigned> selected_count_given;
  std::optional<std::pair<viewer::ObjectId, unsigned>> childs_count_given;

  // Texts handed out by get_object_info and get_object_info2 live while the
  // plug-in handles that batch: the next call of the same function
  // overwrites them with the fill pattern.
  struct BatchTexts {
    std::vector<wchar_t> wide[2];
    std::vector<char> narrow[2];
    int current = 1;
    std::size_t wide_used[2] = {0, 0};    // how much of each buffer the last batch in it wrote
    std::size_t narrow_used[2] = {0, 0};
    std::vector<std::vector<wchar_t>> retired_wide;  // outgrown, poisoned, kept until a reset
    std::vector<std::vector<char>> retired_narrow;
  };
  BatchTexts info_texts, info2_texts;

  // The calls counted by function, always; the calls themselves, in order,
  // only while `recording` is on (tests of call sequences and the script's
  // log switch it on; a walk over a big model leaves it off). And what broke
  // the host's contract.
  bool recording = false;
  std::vector<Call> calls;
  std::map<std::string, std::size_t, std::less<>> call_counts;
  std::vector<std::string> violations;
  std::vector<std::string> call_texts() const;
  // Recorded calls of one function (recording on).
  std::size_t count(const std::string& name) const;
  void check_handle(const char* function, void* handle);
  void violation(std::string text) { violations.push_back(std::move(text)); }
};

// The one host state of the process.
State& state();

template <typename F>
void State::for_subtree(viewer::ObjectId id, F&& f) {
  if (id == all_objects_id) {
    for (auto& o : objects) f(o);
    return;
  }
  Object* top = find(id);
  if (!top) return;
  f(*top);
  if (top->children.empty()) return;  // a single object: no stack to allocate
  std::vector<viewer::ObjectId> stack(top->children.rbegin(), top->children.rend());
  while (!stack.empty()) {
    Object* o = find(stack.back());
    stack.pop_back();
    if (!o) continue;
    f(*o);
    for (auto it = o->children.rbegin(); it != o->children.rend(); ++it) stack.push_back(*it);
  }
}

}  // namespace host
