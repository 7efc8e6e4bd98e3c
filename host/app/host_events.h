#pragma once
// The events the host raises toward the plug-in: its registered callbacks,
// button clicks (with `clicked_button` answering the button's id during the
// click), a selection or hover change made by the user, and the context menu
// (the plug-in's callback adds its entries while the menu is being opened).

#include <string>
#include <vector>

#include "plugin_base/viewer_types.h"

namespace host {

// Calls the callback the plug-in registered with this registration function
// ("on_model_load", "on_selection_change", ...); false when there is none.
// Every event raised while a plug-in is loaded is noted, also one the
// plug-in did not register.
bool raise_event(const char* registration);
// The events raised so far, in order ("on_model_clear", ...), and the exports
// the host called besides loading and unloading ("on_gui_colors_change").
const std::vector<std::string>& raised_events();
void note_event(const std::string& name);
void clear_raised_events();

// Runs the callback given when the button was created; false for an unknown
// button or one without a callback.
bool click_button(int id);

// The user's selection: these objects alone (unknown ids are skipped), or
// one object added or taken out; then the plug-in hears of the change.
void user_select(const std::vector<viewer::ObjectId>& ids);
void user_toggle_selection(viewer::ObjectId id);
// The object under the user's pointer (0: none); the host shows it hovered
// until the plug-in says otherwise.
void user_hover(viewer::ObjectId id);

// One entry of the context menu: a button, or a sub-button with its items.
struct MenuEntry {
  int id = 0;
  std::wstring caption;
  bool sub = false;
  std::vector<MenuEntry> items;  // visible items of a sub-button
};

// Opens the context menu: the plug-in's callback runs while the menu is
// open for additions; the visible entries it added come back.
std::vector<MenuEntry> open_context_menu();
// The id of the entry with this caption, at the top or inside a sub-button
// (depth first, first match); 0 when none.
int find_menu_entry(const std::vector<MenuEntry>& menu, const std::wstring& caption);

}  // namespace host
