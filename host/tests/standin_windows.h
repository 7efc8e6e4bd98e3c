#pragma once
// Windows of the form layer standing in for the plug-in's, for tests of the
// commands and answers that drive them: a category window (a draw grid of
// three columns, the last two 50 pixels wide, rows of 18 pixels under a header
// row, with a pop-up menu; a bottom panel with a check box and two image
// buttons known by their hints), whose handlers log what they hear; and a
// name dialog like the add and rename dialog.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/combo_box.h"
#include "forms/draw_grid.h"
#include "forms/form.h"
#include "forms/image_list.h"
#include "forms/panel.h"
#include "forms/popup_menu.h"

namespace standin {

inline std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

class CategoryWindow : public forms::form {
 public:
  std::vector<std::string> log;

  explicit CategoryWindow(HWND owner) : forms::form(args(owner)) {
    std::vector<std::uint32_t> pixels(16 * 16, 0xFF3060A0);
    images.add_argb(pixels);
    images.add_argb(pixels);
    grid.set_popup_menu(&menu);
    grid.on_key_press = [this](wchar_t& key) { log.push_back("key " + std::to_string(static_cast<int>(key))); };
    grid.on_mouse_down = [this](forms::mouse_button b, unsigned shift, int, int) {
      log.push_back(std::string("mouse ") + (b == forms::mouse_button::left ? "left" : "right") +
                    ((shift & forms::shift_double) ? " double" : ""));
    };
    grid.on_dbl_click = [this] { log.push_back("double click"); };
    grid.on_select_cell = [this](int col, int row, bool&) {
      log.push_back("select " + std::to_string(col) + " " + std::to_string(row));
    };
    cbx_auto_select.on_click = [this] { log.push_back(cbx_auto_select.checked() ? "auto on" : "auto off"); };
    btn_open.on_click = [this] { log.push_back("open"); };
    btn_save.on_click = [this] { log.push_back("save"); };
    for (forms::menu_item* item : {&menu_add, &menu_rename, &menu_delete})
      item->on_click = [this, item] { log.push_back("menu " + narrow(item->caption)); };
    on_resize = [this] { lay_out_columns(); };
    lay_out_columns();
  }

  void lay_out_columns() {
    grid.set_col_width(2, 50);
    grid.set_col_width(1, 50);
    grid.set_col_width(0, grid.client_width() - 102);
  }

  forms::image_list images{16, 16};
  forms::draw_grid grid{*this, {.bounds = {0, 0, 245, 312}, .alignment = forms::align::client, .col_count = 3,
                                .row_count = 5, .default_row_height = 18}};
  forms::panel pnl_bottom{*this, {.bounds = {0, 312, 245, 24}, .alignment = forms::align::bottom}};
  forms::check_box cbx_auto_select{pnl_bottom, {.bounds = {7, 6, 186, 14}, .caption = L"Select automatically"}};
  forms::button btn_open{pnl_bottom, {.bounds = {199, 0, 23, 24}, .alignment = forms::align::right, .images = &images,
                                      .image_index = 0, .hint = L"Open batches"}};
  forms::button btn_save{pnl_bottom, {.bounds = {222, 0, 23, 24}, .alignment = forms::align::right, .images = &images,
                                      .image_index = 1, .hint = L"Save batches"}};
  forms::menu_item menu_add{L"Add"}, menu_rename{L"Rename"}, n1{L"-"}, menu_delete{L"Delete"};
  forms::popup_menu menu{&menu_add, &menu_rename, &n1, &menu_delete};

 private:
  static forms::form_args args(HWND owner) {
    forms::form_args a;
    a.owner = owner;
    a.caption = L"Batches";
    a.client_width = 245;
    a.client_height = 336;
    a.min_width = 220;
    a.min_height = 200;
    a.left = 300;
    a.top = 200;
    return a;
  }
};

// A dialog built like the add and rename dialog: a name box, OK first and
// Cancel second, neither pressed by Enter or Escape; OK is enabled for a
// name that is not empty and not "Taken"; commas vanish while typing (the
// caret then goes where the box puts it after a text set by the program).
class NameDialog : public forms::form {
 public:
  explicit NameDialog(HWND owner) : forms::form(args(owner)) {
    cmb_name.on_change = [this] {
      std::wstring t = cmb_name.text();
      std::wstring cleaned;
      for (wchar_t c : t)
        if (c != L',') cleaned += c;
      if (cleaned != t) cmb_name.set_text(cleaned);
      const auto first = cleaned.find_first_not_of(L' ');
      const std::wstring trimmed =
          first == std::wstring::npos ? L"" : cleaned.substr(first, cleaned.find_last_not_of(L' ') - first + 1);
      btn_ok.set_enabled(!trimmed.empty() && trimmed != L"Taken");
    };
  }
  int ask(const std::wstring& start) {
    cmb_name.set_text(start);
    btn_ok.set_enabled(false);
    return show_modal();
  }
  std::wstring name() const { return cmb_name.text(); }

 private:
  static forms::form_args args(HWND owner) {
    forms::form_args a;
    a.owner = owner;
    a.border = forms::border_style::dialog;
    a.caption = L"Add batch";
    a.client_width = 180;
    a.client_height = 70;
    a.left = 200;
    a.top = 200;
    return a;
  }
  forms::combo_box cmb_name{*this, {.bounds = {8, 8, 163, 21}, .sorted = true}};
  forms::button btn_ok{*this, {.bounds = {8, 35, 75, 25}, .caption = L"Add", .modal_result = forms::modal_ok}};
  forms::button btn_cancel{*this, {.bounds = {96, 35, 75, 25}, .caption = L"Cancel", .modal_result = forms::modal_cancel}};
};

}  // namespace standin
