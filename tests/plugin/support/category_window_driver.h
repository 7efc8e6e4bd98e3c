#pragma once
// Works a category window of the real plug-in as a person would: mouse and
// keyboard messages to its grid, its pop-up menu, the colour dialog, the name
// dialog and the file dialogs driven through their real controls from a
// timer (forms/testing/modal_driver.h). The cell positions come from the
// window's documented layout: rows of 18 pixels plus a one-pixel line, the
// count and colour columns 50 pixels wide at the right, the name column
// taking the rest less 2.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/testing/modal_driver.h"

namespace plugin_test {

// Grid columns.
inline constexpr int name_col = 0;
inline constexpr int count_col = 1;
inline constexpr int colour_col = 2;

// What a grid paints, cell by cell.
struct PaintedGrid {
  // rows[row][col]: the header row, then each row down to the last one that
  // shows a text; "" for a cell without text (two texts in one cell are
  // joined by " + ").
  std::vector<std::vector<std::wstring>> rows;
  // Texts that start anywhere but at a cell's text origin, as "text at x,y".
  std::vector<std::wstring> stray;
  // Row to the colour (0xAARRGGBB, as GDI+ takes it) of the solid fill in
  // its colour cell; rows whose swatch got no colour are missing.
  std::map<int, std::uint32_t> fills;
  // WM_PAINT messages the grid handled.
  int paints = 0;
};

class PaintRecorder;

class CategoryGrid {
 public:
  // The grid inside a category window (the window found by its caption).
  explicit CategoryGrid(HWND window);

  HWND window() const { return window_; }
  HWND handle() const { return grid_; }
  explicit operator bool() const { return grid_ != nullptr; }

  // The centre of a cell in the grid's client coordinates (rows from the top
  // of the list, which fits the window unscrolled).
  POINT cell_centre(int col, int row) const;

  // A press and release of the left, right or middle button on a cell.
  void click(int col, int row) const;
  void right_click(int col, int row) const;
  void middle_click(int col, int row) const;
  // The messages of a double click on a cell (press, release, double press,
  // release).
  void double_click(int col, int row) const;
  // A character typed while the grid has the focus, and a key press (arrows).
  void type(wchar_t key) const;
  void key(WPARAM virtual_key) const;

  // What the grid draws when it is made to repaint now (the grid must be
  // visible): its texts placed in cells by their text origin, 4 pixels right
  // of and 2 below a cell's top-left corner, and its swatches' colours.
  PaintedGrid painted() const;
  // What a recorder on this grid has recorded, placed in cells the same way.
  PaintedGrid placed(const PaintRecorder& recorder) const;

 private:
  HWND window_;
  HWND grid_;
};

// The bottom panel's open (0) and save (1) buttons, which sit at its right
// in this order; null when there is no such button.
inline constexpr int open_button = 0;
inline constexpr int save_button = 1;
HWND bottom_button(HWND window, int index);

// The hints of the window's buttons, from left to right, as their tool tips
// hold them ("" for a button without one).
std::vector<std::wstring> button_hints(HWND window);

// One item of a pop-up menu as it was shown.
struct MenuItem {
  std::wstring caption;  // "-" for a separator
  bool enabled = true;   // always true for a separator
  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

// Opens the grid's pop-up menu with a right click on a cell, reads what it
// shows, then chooses the item at `choose` (0-based, separators counted;
// -1: closes the menu). A dialog that the choice opens needs its driver set
// up before.
std::vector<MenuItem> popup_menu(const CategoryGrid& grid, int col, int row, int choose = -1);

// The menu opened on the current row, through a right click on the
// header's name cell (which does not move the current row).
std::vector<MenuItem> menu_on_current_row(const CategoryGrid& grid);

// The pop-up menu as popup_menu works it, opened by the message a right
// click or the menu key sends the grid (WM_CONTEXTMENU), at a point beside
// the window: neither the menu nor a focus change touches the grid.
// `before_choice`, when given, runs on the menu's window before the choice.
std::vector<MenuItem> popup_menu_beside_window(const CategoryGrid& grid, int choose,
                                               std::function<void(HWND menu)> before_choice = {});

// The colour dialog of the plug-in (found by its controls).
bool is_colour_dialog(HWND h);
// What a driver of the colour dialog saw and did.
struct ColourChoice {
  bool shown = false;
  std::wstring red, green, blue, alpha;  // the editors as the dialog opened
  HWND owner = nullptr;
};
// Sets the dialog's red, green, blue and alpha editors and confirms (or
// cancels when `confirm` is false). Returns the driver's record.
class ColourDialogDriver {
 public:
  // `before_answer`, when given, runs on the dialog just before it is
  // confirmed or cancelled.
  ColourDialogDriver(std::uint32_t argb, bool confirm, std::function<void(HWND dialog)> before_answer = {},
                     DWORD limit_ms = 10000);
  const ColourChoice& seen() const { return seen_; }
  bool timed_out() const { return driver_->timed_out(); }

 private:
  ColourChoice seen_;
  std::unique_ptr<forms::testing::modal_driver> driver_;
};

// Texts of the name dialog's controls as it was driven.
struct NameDialogSeen {
  bool shown = false;
  std::wstring caption;
  std::wstring ok_caption, cancel_caption;
  std::wstring initial_text;  // the box as the dialog opened
  bool ok_enabled_at_start = true;
  std::wstring text;          // the box after typing
  bool ok_enabled = false;    // after typing
  RECT window{};              // outer rectangle on screen
  RECT client{};
  DWORD style = 0;
};

// How the name dialog is closed after typing.
enum class close_by { ok, cancel, close_box };

// Drives the name dialog: `edit` runs on its edit field (typing and the like),
// then the dialog is closed as asked.
class NameDialogDriver {
 public:
  NameDialogDriver(std::function<void(HWND edit)> edit, close_by how, DWORD limit_ms = 10000);
  const NameDialogSeen& seen() const { return seen_; }
  bool timed_out() const { return driver_->timed_out(); }

 private:
  NameDialogSeen seen_;
  std::unique_ptr<forms::testing::modal_driver> driver_;
};

// Typing into an edit field: one WM_CHAR per character.
void type_text(HWND edit, const std::wstring& text);
// A paste of the text at the caret (it replaces the selection).
void paste_text(HWND edit, const std::wstring& text);

// What the file dialog offered, and the answer given to it.
struct FileDialogSeen {
  bool shown = false;
  std::wstring file_name;  // the file-name field as the dialog opened
  std::wstring folder;     // the folder it opened in
  std::vector<std::wstring> filters;  // the texts of the file-type box
  HWND owner = nullptr;
};
// Answers the next file dialog: confirms `answer` (a full path or a name), or
// cancels when it is empty. `before_answer`, when given, runs on the dialog
// just before the answer.
class FileDialogDriver {
 public:
  explicit FileDialogDriver(std::wstring answer, std::function<void(HWND dialog)> before_answer = {},
                            DWORD limit_ms = 10000);
  const FileDialogSeen& seen() const { return seen_; }
  bool timed_out() const { return driver_->timed_out(); }

 private:
  FileDialogSeen seen_;
  std::unique_ptr<forms::testing::modal_driver> driver_;
};

// A colour file of the plug-in read by its documented layout: version 1, a
// count, then length, UTF-16 name and colour per entry. Empty when the file
// is missing or is not such a file.
std::map<std::wstring, std::uint32_t> read_colour_file(const std::wstring& path);

}  // namespace plugin_test
