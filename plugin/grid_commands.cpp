// What the user does in the grid: Space selects the current category's
// objects, Enter picks its colour, a left press on a swatch and a double
// click stand for Enter and Space, and the auto-select box selects as the
// current cell moves.

#include <cstdint>

#include "colour_order.h"
#include "gui_uda.h"
#include "plugin.h"
#include "plugin_base/viewer_api.h"

namespace {

// Enter: the current row's category gets the colour the user picks in the
// first window's colour dialog, which both windows share.
void choose_colour(Tfrm_uda& w) {
  const int r = w.grid->row();
  if (r < 1 || r > static_cast<int>(w.groups.size())) return;
  if (!frm_uda || !frm_uda->color_dlg) return;
  if (!frm_uda->color_dlg->execute(w.handle())) return;
  // The dialog was modal; take the category by its row only now.
  if (r > static_cast<int>(w.groups.size())) return;
  ObjectsGroup* g = w.groups[static_cast<std::size_t>(r - 1)];
  g->color = swap_red_blue(frm_uda->color_dlg->color);
  w.save_colors();
  if (g->is_rest) {
    w.apply_colors();
    return;
  }
  w.colour_group(*g);
  w.finish_colouring();
}

}  // namespace

void Tfrm_uda::select_objects(int index) {
  if (index < 0 || index >= static_cast<int>(groups.size())) return;
  select(viewer_handle, owner_plugin->selected_id, false);
  const ObjectsGroup* g = groups[static_cast<std::size_t>(index)];
  if (g->is_rest) {
    // The whole model less what the other categories hold.
    select(viewer_handle, owner_plugin->all_objects_id, true);
    for (const ObjectsGroup* other : groups) {
      if (other == g || other->ids.empty()) continue;
      select_many(viewer_handle, other->ids.data(), static_cast<unsigned>(other->ids.size()), 0);
    }
  } else if (!g->ids.empty()) {
    select_many(viewer_handle, g->ids.data(), static_cast<unsigned>(g->ids.size()), 2);
  }
  apply_select_rules(viewer_handle);
  invalidate(viewer_handle);
}

void Tfrm_uda::gridKeyPress(wchar_t& key) {
  if (key == L' ')
    select_objects(grid->row() - 1);
  else if (key == L'\r')
    choose_colour(*this);
}

void Tfrm_uda::gridMouseDown(forms::mouse_button button, unsigned, int x, int y) {
  // Only a left press has made the pressed cell current; any other button
  // would recolour the current row's category, not the one pointed at (the
  // right button opens the pop-up menu).
  if (button != forms::mouse_button::left) return;
  if (grid->row() < 1 || grid->col() != 2) return;
  const forms::grid_cell cell = grid->mouse_to_cell(x, y);
  if (cell.row < 1 || cell.col != 2) return;
  SendMessageW(grid->handle(), WM_CHAR, 13, 0);
}

void Tfrm_uda::gridDblClick() { SendMessageW(grid->handle(), WM_CHAR, 32, 0); }

void Tfrm_uda::gridSelectCell(int, int row, bool&) {
  if (cbx_auto_select->checked()) select_objects(row - 1);
}

void Tfrm_uda::cbx_auto_selectClick() {
  if (cbx_auto_select->checked()) {
    select_objects(grid->row() - 1);
    return;
  }
  select(viewer_handle, owner_plugin->selected_id, false);
  invalidate(viewer_handle);
}
