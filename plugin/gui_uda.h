#pragma once
// Tfrm_uda: the category window. Two instances: the status window (frm_uda3,
// files and texts marked "uda3") and the batch window (frm_uda4, "uda4"). A
// sizeable tool window owned by the host's main window, with the category grid
// (name, count, colour swatch), a bottom panel with the auto-select box and the
// open and save buttons, and a pop-up menu on the grid.
//
// Where each part lives:
//   gui_uda.cpp          layout, construction, show, theme, build, colouring
//   grid_cells.cpp       column layout and cell drawing
//   category_csv.cpp     CSV import and save
//   batch_properties.cpp batch categories from the element property
//   colour_files.cpp     the per-user colour files and the custom colours
//   grid_commands.cpp    select, colour, keys, mouse, auto-select
//   csv_dialogs.cpp      the open and save buttons
//   category_menu.cpp    the pop-up menu: add, rename, delete

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "colour_dialog/colour_dialog.h"
#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/draw_grid.h"
#include "forms/file_dialogs.h"
#include "forms/form.h"
#include "forms/image_list.h"
#include "forms/panel.h"
#include "forms/popup_menu.h"
#include "objects_group.h"

class Plugin;
class Tfrm_add_category;

class Tfrm_uda : public forms::form {
 public:
  Tfrm_uda(Plugin* plugin, bool is_status);
  ~Tfrm_uda() override;

  // Drops WS_CHILD: a top-level window owned by the host's main window.
  void CreateParams(forms::create_params& params);

  // Components of the form layout (owned by the form).
  forms::draw_grid* grid = nullptr;
  forms::panel* pnl_bottom = nullptr;
  forms::check_box* cbx_auto_select = nullptr;
  forms::image_list* images_small = nullptr;
  forms::button* btn_open = nullptr;
  forms::open_dialog* open_dialog = nullptr;
  colour_dialog::dialog* color_dlg = nullptr;
  forms::button* btn_save = nullptr;
  forms::save_dialog* save_dialog = nullptr;
  forms::popup_menu* popup_menu = nullptr;
  forms::menu_item* menu_add = nullptr;
  forms::menu_item* menu_delete = nullptr;
  forms::menu_item* menu_rename = nullptr;
  forms::menu_item* N1 = nullptr;

  // The window's own members.
  std::vector<ObjectsGroup*> groups;
  bool is_status;
  Plugin* owner_plugin;
  void* viewer_handle;
  std::wstring txt_color;
  std::wstring txt_count;
  std::wstring txt_batch;
  std::wstring txt_unbatched;
  std::wstring txt_status;
  std::wstring txt_unknown;
  std::wstring txt_filter;
  std::wstring txt_menu_rename;
  std::wstring txt_menu_delete;
  Tfrm_add_category* add_category = nullptr;

  // Category name to category, names compared code unit by code unit.
  using CategoryTable = std::map<std::wstring, std::unique_ptr<ObjectsGroup>>;

  // Show, theme, build, colouring (gui_uda.cpp).
  void FormShow();
  void update_gui_colors();
  void create_groups();
  // The table's categories (entries left empty skipped) and a rest group of
  // this name become the list, in order, with their stored colours and the
  // grid's rows.
  void take_groups(CategoryTable& table, const std::wstring& rest_name);
  // The table's category of this name, made when the table has none yet.
  static ObjectsGroup& category_in(CategoryTable& table, const std::wstring& name);
  void apply_colors();
  // One category's objects in its colour (the rest group: the whole model),
  // and what follows every colouring: the selection emptied, the view and
  // the grid redrawn.
  void colour_group(const ObjectsGroup& g);
  void finish_colouring();
  void on_model_load();
  void clear_groups();
  std::wstring get_csv_file(std::wstring ifc_path);

  // CSV import and save (category_csv.cpp).
  bool load_csv(std::wstring path);
  bool save_csv(std::wstring path);

  // Batch categories from the element property (batch_properties.cpp).
  void read_properties();

  // Colour files (colour_files.cpp).
  void load_colors();
  void save_colors();

  // Grid layout and drawing (grid_cells.cpp).
  void update_grid_col_widths();
  void FormResize();
  void gridDrawCell(int col, int row, const RECT& rect);

  // Commands (grid_commands.cpp, csv_dialogs.cpp, category_menu.cpp).
  void select_objects(int index);
  void gridKeyPress(wchar_t& key);
  void gridMouseDown(forms::mouse_button button, unsigned shift, int x, int y);
  void gridDblClick();
  void gridSelectCell(int col, int row, bool& can_select);
  void cbx_auto_selectClick();
  void btn_openClick();
  void btn_saveClick();
  void popup_menuPopup();
  void menu_addClick();
  void menu_renameClick();
  void menu_deleteClick();
};

// The first window built (its colour dialog serves both windows), the status
// and the batch window, and whether each kind has been shown yet.
extern Tfrm_uda* frm_uda;
extern Tfrm_uda* frm_uda3;
extern Tfrm_uda* frm_uda4;
extern bool frm_uda3_shown;
extern bool frm_uda4_shown;

// The window the user works in: the status window if it is shown, else the
// batch window if it is shown, else none.
Tfrm_uda* visible_window();

// The custom colours of the shared colour dialog, kept per user in
// "CustomColors.dat" (colour_files.cpp). Failures are ignored.
void load_custom_colors(colour_dialog::dialog& dialog, const std::wstring& user_data_dir);
void save_custom_colors(const colour_dialog::dialog& dialog, const std::wstring& user_data_dir);
