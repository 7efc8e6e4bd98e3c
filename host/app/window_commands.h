#pragma once
// What a user does to the windows of the host's process, for scripts and
// tests: windows found by caption, keys typed into a control, clicks on a
// cell of a draw grid, the pop-up menu opened from the keyboard, the check
// box, a button found by its hint, the close box, moving and sizing; and the
// list of the shown windows for the state dump. Every command works through
// the window messages the system itself would send. Failures throw
// std::runtime_error with a message for the script's report.

#include <windows.h>

#include <string>
#include <vector>

namespace host {

std::wstring window_caption(HWND window);
std::wstring window_class(HWND window);
// The first window of the class among the window's children and their
// children; null when none.
HWND child_of_class(HWND window, const wchar_t* name);
// The second parameter of a key message for the key, pressed or let go.
LPARAM key_lparam(UINT vk, bool up = false);

// A shown window of this process with this caption: a top-level window, or a
// captioned window (a form) placed as a child in one; null when none.
HWND find_window_by_caption(const std::wstring& caption);
// The same, or an error naming the caption.
HWND window_by_caption(const std::wstring& caption);

// The control a key goes to: the window's focused control, else its draw
// grid, else its first control that takes the focus (which is then focused).
HWND key_target(HWND window);
// One key into the window's key target: a key name (Space, Enter, Escape,
// Tab, Backspace, Delete, Up, Down, Left, Right, Home, End, PageUp, PageDown,
// Apps, F2, also with Ctrl+ or Shift+ before it) as WM_KEYDOWN, WM_CHAR (for
// keys that type a character) and WM_KEYUP, Apps followed by WM_CONTEXTMENU
// at no point (the context-menu key); anything else is typed character by
// character as WM_CHAR.
void press_key(HWND window, const std::wstring& key);

// The form layer's draw grid inside the window; an error when it has none.
HWND find_draw_grid(HWND window);
// The centre of a cell of the category grid in the grid's client coordinates:
// one header row, then rows of `row_height` pixels, each cell followed by a
// one-pixel line; three columns, the last two 50 pixels wide and the first the
// client width less 102; rows scrolled by the grid's vertical scroll position.
// An error for a cell out of the grid or out of view.
POINT grid_cell_centre(HWND grid, int col, int row, int row_height);
enum class Click { left, right, twice };
// A click on the cell as the mouse makes it (button down and up; for twice:
// down, up, double click, up). A right click ends in WM_CONTEXTMENU.
void click_grid_cell(HWND window, int col, int row, int row_height, Click how);
// Opens the pop-up menu of the window's draw grid as the keyboard does
// (WM_CONTEXTMENU at no point).
void open_grid_menu(HWND window);

// Clicks the window's (first) check box; an error when it has none or it is disabled.
void click_check_box(HWND window);
// The push button whose tooltip shows this hint; an error when none does.
HWND button_by_hint(HWND window, const std::wstring& hint);
void click_button_by_hint(HWND window, const std::wstring& hint);

// The close box of the title bar (WM_SYSCOMMAND, SC_CLOSE).
void press_close_box(HWND window);
// Moves the window's top-left corner to a screen point.
void move_window_to(HWND window, int x, int y);
// Gives the window this outer size, within the limits it reports (as
// dragging its frame does).
void size_window_to(HWND window, int width, int height);

// The shown windows of this process, one text each, sorted:
//   window "<caption>" owner="<caption or ->" child=<yes|no> x=<n> y=<n> w=<n> h=<n>
// Top-level windows, and captioned windows placed as children in them (for
// those, owner is the parent). Tooltips are left out.
std::vector<std::string> list_windows();

}  // namespace host
