/*
 * Keeps a process-wide list of raised event names and turns user actions into plug-in callbacks
 * through the shared host state. Selection and hover actions first change the state and then call
 * raise_event, which looks the name up among the callbacks the plug-in registered. click_button
 * runs a button's callback while the state's clicked field holds its id. open_context_menu empties
 * the state's context-menu list, lets the plug-in's callback fill it, and then turns the ids into
 * a tree of visible MenuEntry values.
 */
#include "host_events.h"

#include <algorithm>

#include "host/api/host_state.h"

namespace host {

namespace {
// A function-local static is built on first use, and every caller in the process shares it.
std::vector<std::string>& events() {
  static std::vector<std::string> all;
  return all;
}
}  // namespace

const std::vector<std::string>& raised_events() { return events(); }
void note_event(const std::string& name) { events().push_back(name); }
void clear_raised_events() { events().clear(); }

bool raise_event(const char* registration) {
  State& s = state();
  if (!s.plugin_loaded) return false;
  note_event(registration);
  const auto it = s.callbacks.events.find(registration);
  // The name is noted before this check, so an unregistered or null callback still appears in
  // raised_events.
  if (it == s.callbacks.events.end() || !it->second) return false;
  // The callback is copied out of the map before it runs, so the call does not depend on the map
  // entry staying put while the plug-in works.
  const viewer::EventCallback callback = it->second;
  callback();
  return true;
}

bool click_button(int id) {
  State& s = state();
  const Button* b = s.find_button(id);
  if (!s.plugin_loaded || !b || !b->callback) return false;
  const viewer::ButtonCallback callback = b->callback;  // the list may grow during the click
  s.clicked = id;
  callback();
  s.clicked = 0;
  return true;
}

void user_select(const std::vector<viewer::ObjectId>& ids) {
  State& s = state();
  // Clearing first makes the selection exactly the known ids given; an empty list deselects
  // everything and still raises the event.
  s.clear_selection();
  for (auto id : ids)
    if (Object* o = s.find(id)) s.set_selected(*o, true);
  raise_event("on_selection_change");
}

void user_toggle_selection(viewer::ObjectId id) {
  State& s = state();
  Object* o = s.find(id);
  if (!o) return;
  s.set_selected(*o, !o->selected);
  raise_event("on_selection_change");
}

void user_hover(viewer::ObjectId id) {
  State& s = state();
  s.hovered_pos_object = id;
  s.hovered.clear();
  // An id of 0 leaves the hovered list empty.
  if (id) s.hovered.push_back(id);
  raise_event("on_hover");
}

namespace {

MenuEntry entry_of(State& s, const Button& b, int depth) {
  MenuEntry e;
  e.id = b.id;
  e.caption = b.caption;
  e.sub = b.kind == Button::sub;
  // Depth starts at 0 for a top-level entry, so entries at depths 0 to 8 get their items and an
  // entry at depth 9 comes back empty, which ends any cycle.
  if (depth > 8) return e;  // a sub-button placed inside itself ends here
  for (int item : b.items) {
    const Button* child = s.find_button(item);
    if (child && child->visible) e.items.push_back(entry_of(s, *child, depth + 1));
  }
  return e;
}

}  // namespace

std::vector<MenuEntry> open_context_menu() {
  State& s = state();
  s.context_menu.clear();
  // The flag is true only while the callback runs, and the list was just emptied, so the returned
  // menu holds only what this opening added.
  s.context_menu_open = true;
  raise_event("on_context_menu");
  s.context_menu_open = false;
  std::vector<MenuEntry> menu;
  for (int id : s.context_menu) {
    const Button* b = s.find_button(id);
    if (b && b->visible) menu.push_back(entry_of(s, *b, 0));
  }
  return menu;  // state().context_menu keeps the ids until the next menu opens
}

int find_menu_entry(const std::vector<MenuEntry>& menu, const std::wstring& caption) {
  for (const auto& e : menu) {
    // A sub-button's own caption is never matched, only the plain entries inside it; the first
    // nonzero id found, depth first, wins.
    if (!e.sub && e.caption == caption) return e.id;
    if (const int id = find_menu_entry(e.items, caption)) return id;
  }
  return 0;
}

}  // namespace host
