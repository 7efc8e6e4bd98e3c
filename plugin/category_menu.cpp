// The grid's pop-up menu: add a category, rename or delete the current
// row's category. The menu always refers to the current row.

#include "gui_add_category.h"
#include "gui_uda.h"
#include "plugin_base/viewer_api.h"
#include "texts.h"

namespace {

// The current row's category, or null when the row lies outside the list.
ObjectsGroup* current_group(Tfrm_uda& w) {
  const int r = w.grid->row();
  if (r < 1 || r > static_cast<int>(w.groups.size())) return nullptr;
  return w.groups[static_cast<std::size_t>(r - 1)];
}

// The name dialog's top-left corner at the window's centre.
void place_dialog(Tfrm_uda& w) { w.add_category->set_position(w.left() + w.width() / 2, w.top() + w.height() / 2); }

}  // namespace

void Tfrm_uda::popup_menuPopup() {
  menu_add->enabled = true;
  const ObjectsGroup* g = current_group(*this);
  if (g && !g->is_rest) {
    const std::wstring quoted = L": \"" + g->name + L"\"";
    menu_rename->caption = txt_menu_rename + quoted;
    menu_delete->caption = txt_menu_delete + quoted;
    menu_rename->enabled = true;
    menu_delete->enabled = true;
    return;
  }
  menu_rename->caption = txt_menu_rename;
  menu_delete->caption = txt_menu_delete;
  menu_rename->enabled = false;
  menu_delete->enabled = false;
}

void Tfrm_uda::menu_addClick() {
  add_category->set_caption(text_of(viewer_handle, is_status ? "add_status" : "add_batch"));
  add_category->btn_ok->set_caption(text_of(viewer_handle, "menu_add"));
  place_dialog(*this);
  if (!add_category->add()) return;
  // The new category takes the colour stored under its name, if any.
  load_colors();
  grid->set_row_count(static_cast<int>(groups.size()) + 1);
  update_grid_col_widths();
  grid->invalidate();
}

void Tfrm_uda::menu_renameClick() {
  add_category->set_caption(text_of(viewer_handle, is_status ? "rename_status" : "rename_batch"));
  add_category->btn_ok->set_caption(text_of(viewer_handle, "menu_rename"));
  place_dialog(*this);
  const int r = grid->row();
  if (r < 1 || r > static_cast<int>(groups.size())) return;
  if (!add_category->rename(r - 1)) return;
  // Stores every colour under the current names: the renamed category keeps
  // its colour under its new name. The row stays where it is.
  save_colors();
  grid->invalidate();
}

void Tfrm_uda::menu_deleteClick() {
  const int r = grid->row();
  if (r < 1 || r > static_cast<int>(groups.size())) return;
  const auto at = groups.begin() + (r - 1);
  ObjectsGroup* g = *at;
  groups.erase(at);
  delete g;
  grid->set_row_count(static_cast<int>(groups.size()) + 1);
  update_grid_col_widths();
  apply_colors();
}
