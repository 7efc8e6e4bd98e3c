/*
 * Builds and runs the category window. The constructor lays out the grid, bottom panel, buttons,
 * dialogs and pop-up menu and wires their events. FormShow fills the texts from the host and
 * builds the category list when it is empty, and the colouring methods push each category's colour
 * to the viewer. The groups vector owns its ObjectsGroup objects through raw pointers:
 * create_groups and take_groups fill it and clear_groups frees it. Globals hold the first window
 * built, whose colour dialog both windows use, and whether each kind of window has been placed
 * yet.
 */
#include "gui_uda.h"

#include <memory>

#include "../plugin_base/viewer_api.h"
#include "gui_add_category.h"
#include "plugin.h"
#include "texts.h"

// Set by the first constructor to run and never reset here.
Tfrm_uda* frm_uda = nullptr;
Tfrm_uda* frm_uda3 = nullptr;
Tfrm_uda* frm_uda4 = nullptr;
// Read and set through a reference in FormShow, so each kind is placed beside the view and given
// its captions only once.
bool frm_uda3_shown = false;
bool frm_uda4_shown = false;

Tfrm_uda* visible_window() {
  if (frm_uda3 && frm_uda3->visible()) return frm_uda3;
  if (frm_uda4 && frm_uda4->visible()) return frm_uda4;
  return nullptr;
}

namespace {

// The form's own properties: a sizeable tool window of 245 x 336 client
// pixels, at least 220 x 200, in the host's main window until CreateParams
// makes it a top-level window owned by it.
forms::form_args form_layout(Tfrm_uda* self, HWND main_window) {
  forms::form_args args;
  args.parent_window = main_window;
  args.border = forms::border_style::sizeable_tool_window;
  args.caption = L"frm_uda";
  args.client_width = 245;
  args.client_height = 336;
  args.min_width = 220;
  args.min_height = 200;
  args.position = forms::form_position::designed;
  args.font_name = L"Tahoma";
  args.font_height = -11;
  // CreateParams reads nothing of the window, so it may run while the form
  // part is being built.
  args.on_create_params = [self](forms::create_params& params) { self->CreateParams(params); };
  return args;
}

}  // namespace

Tfrm_uda::Tfrm_uda(Plugin* plugin, bool status)
    : forms::form(form_layout(this, plugin->main_window)),
      is_status(status),
      owner_plugin(plugin),
      viewer_handle(plugin->viewer_handle) {
  // The layout's controls, each owned by the form (children after their parents).
  forms::draw_grid_args grid_args;
  // The grid's 312 pixels plus the panel's 24 make up the 336-pixel client height.
  grid_args.bounds = {0, 0, 245, 312};
  grid_args.alignment = forms::align::client;
  grid_args.col_count = 3;
  grid_args.default_row_height = 18;
  grid = own(std::make_unique<forms::draw_grid>(*this, grid_args));

  forms::panel_args panel_args;
  panel_args.bounds = {0, 312, 245, 24};
  panel_args.alignment = forms::align::bottom;
  pnl_bottom = own(std::make_unique<forms::panel>(*this, panel_args));

  forms::check_box_args check_args;
  check_args.bounds = {7, 6, 186, 14};
  check_args.caption = L"cbx_auto_select";
  cbx_auto_select = own(std::make_unique<forms::check_box>(*pnl_bottom, check_args));

  // The open image, then the save image. Each button takes the index its
  // image got: one whose file cannot be read shows none, and the other still
  // shows its own.
  images_small = own(std::make_unique<forms::image_list>(16, 16));
  const int open_image = images_small->add_file(plugin->get_file(L"open.png"));
  const int save_image = images_small->add_file(plugin->get_file(L"save.png"));

  forms::button_args open_args;
  open_args.bounds = {199, 0, 23, 24};
  open_args.alignment = forms::align::right;
  open_args.images = images_small;
  open_args.image_index = open_image;
  btn_open = own(std::make_unique<forms::button>(*pnl_bottom, open_args));
  open_dialog = own(std::make_unique<forms::open_dialog>());
  color_dlg = own(std::make_unique<colour_dialog::dialog>());

  // The copy keeps the open button's alignment and image list; only the bounds and the image index
  // change.
  forms::button_args save_args = open_args;
  save_args.bounds = {222, 0, 23, 24};
  save_args.image_index = save_image;
  btn_save = own(std::make_unique<forms::button>(*pnl_bottom, save_args));
  save_dialog = own(std::make_unique<forms::save_dialog>());

  menu_add = own(std::make_unique<forms::menu_item>(L"Add"));
  menu_rename = own(std::make_unique<forms::menu_item>(L"Rename"));
  // A "-" caption makes this item the menu's separator line.
  N1 = own(std::make_unique<forms::menu_item>(L"-"));
  menu_delete = own(std::make_unique<forms::menu_item>(L"Delete"));
  popup_menu = own(std::make_unique<forms::popup_menu>(
      std::initializer_list<forms::menu_item*>{menu_add, menu_rename, N1, menu_delete}));
  grid->set_popup_menu(popup_menu);

  // Events.
  on_show = [this] { FormShow(); };
  on_resize = [this] { FormResize(); };
  grid->on_dbl_click = [this] { gridDblClick(); };
  grid->on_draw_cell = [this](int col, int row, const RECT& rect) { gridDrawCell(col, row, rect); };
  grid->on_key_press = [this](wchar_t& key) { gridKeyPress(key); };
  grid->on_mouse_down = [this](forms::mouse_button b, unsigned shift, int x, int y) { gridMouseDown(b, shift, x, y); };
  grid->on_select_cell = [this](int col, int row, bool& can_select) { gridSelectCell(col, row, can_select); };
  cbx_auto_select->on_click = [this] { cbx_auto_selectClick(); };
  btn_open->on_click = [this] { btn_openClick(); };
  btn_save->on_click = [this] { btn_saveClick(); };
  popup_menu->on_popup = [this] { popup_menuPopup(); };
  menu_add->on_click = [this] { menu_addClick(); };
  menu_rename->on_click = [this] { menu_renameClick(); };
  menu_delete->on_click = [this] { menu_deleteClick(); };

  // The first window built holds the colour dialog of both, with the user's
  // custom colours.
  if (!frm_uda) frm_uda = this;
  // Only the first window loads the custom colours, and the destructor saves them under the same
  // test, so the two windows never write them twice.
  if (frm_uda == this) load_custom_colors(*color_dlg, owner_plugin->user_data_dir);

  // The rest group is named the same however the list comes to be built.
  if (is_status) {
    txt_unknown = text_of(viewer_handle, "unknown");
  } else {
    txt_unbatched = text_of(viewer_handle, "unbatched");
  }

  add_category = own(std::make_unique<Tfrm_add_category>(this));
  const std::wstring cancel = text_of(viewer_handle, "cancel");
  if (add_category->btn_cancel) add_category->btn_cancel->set_caption(cancel);
  // The grid's column widths are set from the initial client width before any resize.
  FormResize();
}

Tfrm_uda::~Tfrm_uda() {
  // Makes the folder itself; a failure is ignored.
  if (frm_uda == this) save_custom_colors(*color_dlg, owner_plugin->user_data_dir);
  // The groups are deleted here because the vector holds raw owning pointers.
  clear_groups();
}

// Clearing WS_CHILD lets the window move freely over the desktop while the host's main window
// stays its owner.
void Tfrm_uda::CreateParams(forms::create_params& params) { params.style &= ~static_cast<DWORD>(WS_CHILD); }

void Tfrm_uda::FormShow() {
  // A reference to this kind's global flag, so the flag stays set for any later window of the same
  // kind.
  bool& shown = is_status ? frm_uda3_shown : frm_uda4_shown;
  if (!shown) {
    viewer::ViewRect rect{};
    get_view_rect(viewer_handle, &rect);
    // First show only: 20 pixels in from the view's top-left corner; later shows keep where the
    // user left it.
    set_position(rect.left + 20, rect.top + 20);
    shown = true;
    if (is_status) {
      set_caption(text_of(viewer_handle, "frm_uda3"));
      cbx_auto_select->set_caption(text_of(viewer_handle, "cbx_auto_select"));
      txt_status = text_of(viewer_handle, "status");
      txt_unknown = text_of(viewer_handle, "unknown");
      txt_filter = text_of(viewer_handle, "filter_uda3");
      btn_open->set_hint(text_of(viewer_handle, "btn_open_uda3.hint"));
      btn_save->set_hint(text_of(viewer_handle, "btn_save_uda3.hint"));
    } else {
      set_caption(text_of(viewer_handle, "frm_uda4"));
      cbx_auto_select->set_caption(text_of(viewer_handle, "cbx_auto_select"));
      txt_batch = text_of(viewer_handle, "batch");
      txt_unbatched = text_of(viewer_handle, "unbatched");
      txt_filter = text_of(viewer_handle, "filter_uda4");
      btn_open->set_hint(text_of(viewer_handle, "btn_open_uda4.hint"));
      btn_save->set_hint(text_of(viewer_handle, "btn_save_uda4.hint"));
    }
  }
  // These texts are read again on every show, unlike the ones above.
  txt_color = text_of(viewer_handle, "color");
  txt_count = text_of(viewer_handle, "count");
  menu_add->caption = text_of(viewer_handle, "menu_add");
  txt_menu_rename = text_of(viewer_handle, "menu_rename");
  txt_menu_delete = text_of(viewer_handle, "menu_delete");
  update_gui_colors();
  // The list is built only when empty; on_model_load empties it, so a hidden window rebuilds here
  // on its next show.
  if (groups.empty()) create_groups();
  // Every show recolours the model, restoring this window's colours after the other window may
  // have changed them.
  apply_colors();
}

void Tfrm_uda::update_gui_colors() {
  // The host's value is a window colour as it stands: 0x00BBGGRR, or a
  // system colour (0xFF000000 plus its index).
  pnl_bottom->set_color(static_cast<COLORREF>(get_gui_color(viewer_handle, 1)));
  // Rows grow from 18 to 26 pixels in touch mode.
  grid->set_default_row_height(is_touch_mode(viewer_handle) ? 26 : 18);
}

void Tfrm_uda::create_groups() {
  const std::wstring ifc = owner_plugin->get_ifc_file();
  if (!ifc.empty()) {
    // Only the batch window falls back to the element property when the CSV cannot be loaded; the
    // list is cleared first so the property read starts from empty.
    const bool ok = load_csv(get_csv_file(ifc));
    if (!ok && !is_status) {
      clear_groups();
      read_properties();
    }
    return;
  }
  // With no model file the list is just the rest group.
  groups.push_back(make_rest_group(is_status ? txt_unknown : txt_unbatched));
  load_colors();
  // One more row than categories: row 0 is the header.
  grid->set_row_count(static_cast<int>(groups.size()) + 1);
  update_grid_col_widths();
}

ObjectsGroup& Tfrm_uda::category_in(CategoryTable& table, const std::wstring& name) {
  // The map's operator[] inserts an empty pointer for a new name, so one lookup both finds and
  // creates.
  std::unique_ptr<ObjectsGroup>& category = table[name];
  if (!category) {
    category = std::make_unique<ObjectsGroup>();
    category->name = name;
  }
  return *category;
}

void Tfrm_uda::take_groups(CategoryTable& table, const std::wstring& rest_name) {
  // Ownership moves from the table to the list; released entries stay in the table as empty
  // pointers.
  for (auto& entry : table) {
    if (!entry.second) continue;  // an entry whose category could not be made
    groups.push_back(entry.second.get());
    entry.second.release();
  }
  std::unique_ptr<ObjectsGroup> rest(make_rest_group(rest_name));
  groups.push_back(rest.get());
  rest.release();
  // The table's code-unit order is replaced: sort_groups compares names with logical
  // (numeric-aware) order and puts the rest group last.
  sort_groups(groups);
  load_colors();
  grid->set_row_count(static_cast<int>(groups.size()) + 1);
  update_grid_col_widths();
}

void Tfrm_uda::apply_colors() {
  // Walking backwards colours the rest group (sorted last) first, over the whole model, so each
  // category's colour then overrides it on its own objects.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) colour_group(**it);
  finish_colouring();
}

void Tfrm_uda::colour_group(const ObjectsGroup& g) {
  // The rest group stands for the whole model; alpha 0 gives objects their
  // own colour back.
  const bool own_colour = (g.color >> 24) != 0;
  const auto colour = [&](viewer::ObjectId id) {
    if (own_colour) {
      set_object_color(viewer_handle, id, g.color, true);
    } else {
      set_object_default_color(viewer_handle, id, true);
    }
  };
  if (g.is_rest) {
    colour(owner_plugin->all_objects_id);
    return;
  }
  for (const viewer::ObjectId id : g.ids) colour(id);
}

void Tfrm_uda::finish_colouring() {
  ::select(viewer_handle, owner_plugin->selected_id, false);
  ::invalidate(viewer_handle);
  // The grid is redrawn too, so its swatches show the new colours.
  grid->invalidate();
}

void Tfrm_uda::on_model_load() {
  clear_groups();
  // A hidden window stays empty and builds its list in FormShow.
  if (visible()) {
    create_groups();
    apply_colors();
  }
}

void Tfrm_uda::clear_groups() {
  for (ObjectsGroup* g : groups) delete g;
  groups.clear();
}

std::wstring Tfrm_uda::get_csv_file(std::wstring ifc_path) {
  // Drops the last four characters, e.g. "C:\m\a.ifc" becomes "C:\m\a" and then gets this kind's
  // extension text; names of four characters or fewer are kept whole.
  if (ifc_path.size() > 4) ifc_path.resize(ifc_path.size() - 4);
  return ifc_path + text_of(viewer_handle, is_status ? "extension_uda3" : "extension_uda4");
}
