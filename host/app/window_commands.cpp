/*
 * Implements the script commands by sending the window messages the system itself would send to
 * this process's windows. Windows are found by enumeration: `shown_windows` gathers the visible
 * top-level windows of the process plus the visible captioned windows inside them. Controls are
 * found by class, by button style or by tooltip text. Every failure goes through `fail`, which
 * throws `std::runtime_error`. `HeldModifiers` changes the calling thread's keyboard state only
 * for as long as one key is being sent. `key_target` may move the focus before any key message is
 * sent.
 */
#include "window_commands.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <stdexcept>

#include "host/api/host_text_file.h"

namespace host {
namespace {

constexpr wchar_t grid_class[] = L"yolm_draw_grid";
// `grid_line` is the one-pixel line after each grid cell, and `narrow_column` is the width of the
// last two grid columns; `grid_cell_centre` relies on both.
constexpr int grid_line = 1;
constexpr int narrow_column = 50;

[[noreturn]] void fail(const std::string& text) { throw std::runtime_error(text); }

// Compares the id of the process that owns the window with this process's id, so windows of other
// processes are never listed or matched.
bool of_this_process(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

bool is_child(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0; }

struct Shown {
  std::vector<HWND> windows;
};

// `WS_CAPTION` is two style bits, so both must be set. Returning TRUE keeps the enumeration going,
// and because `EnumChildWindows` walks all descendants, captioned windows nested at any depth are
// collected.
BOOL CALLBACK collect_child_form(HWND window, LPARAM data) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  if (IsWindowVisible(window) && (style & WS_CAPTION) == WS_CAPTION)
    reinterpret_cast<Shown*>(data)->windows.push_back(window);
  return TRUE;
}

// Skips windows of other processes, hidden windows and tooltips. It then adds the window followed
// by its captioned descendants, so each form comes after the top-level window that holds it.
BOOL CALLBACK collect_top(HWND window, LPARAM data) {
  if (!of_this_process(window) || !IsWindowVisible(window)) return TRUE;
  if (window_class(window) == TOOLTIPS_CLASSW) return TRUE;
  auto* shown = reinterpret_cast<Shown*>(data);
  shown->windows.push_back(window);
  EnumChildWindows(window, collect_child_form, data);
  return TRUE;
}

std::vector<HWND> shown_windows() {
  Shown shown;
  EnumWindows(collect_top, reinterpret_cast<LPARAM>(&shown));
  return shown.windows;
}

struct ClassSearch {
  const wchar_t* name;
  HWND found = nullptr;
};

// Class names are compared case-insensitively. Returning FALSE stops the enumeration, so the first
// match in enumeration order wins.
BOOL CALLBACK match_class(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ClassSearch*>(data);
  if (_wcsicmp(window_class(window).c_str(), search->name) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

struct Key {
  const wchar_t* name;
  UINT vk;
  wchar_t typed;  // the character the key types, 0 for none
};

// Names are matched case-insensitively by `key_named`. A nonzero `typed` value is sent as
// `WM_CHAR` between key down and key up.
constexpr Key keys[] = {
    {L"Space", VK_SPACE, L' '},     {L"Enter", VK_RETURN, L'\r'},  {L"Escape", VK_ESCAPE, 0x1B},
    {L"Tab", VK_TAB, L'\t'},        {L"Backspace", VK_BACK, 0x08}, {L"Delete", VK_DELETE, 0},
    {L"Up", VK_UP, 0},              {L"Down", VK_DOWN, 0},         {L"Left", VK_LEFT, 0},
    {L"Right", VK_RIGHT, 0},        {L"Home", VK_HOME, 0},         {L"End", VK_END, 0},
    {L"PageUp", VK_PRIOR, 0},       {L"PageDown", VK_NEXT, 0},     {L"Apps", VK_APPS, 0},
    {L"F2", VK_F2, 0},
};

const Key* key_named(const std::wstring& name) {
  for (const Key& k : keys)
    if (_wcsicmp(k.name, name.c_str()) == 0) return &k;
  return nullptr;
}

// Holds the modifier keys down in the thread's keyboard state while a key is
// sent, as GetKeyState reads them.
class HeldModifiers {
 public:
  // Copies the current 256-byte state and sets the pressed bit (0x80) on both the generic and the
  // left Control or Shift entry. The destructor writes the saved copy back when the object leaves
  // scope.
  HeldModifiers(bool ctrl, bool shift) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::copy(std::begin(saved_), std::end(saved_), std::begin(state));
    if (ctrl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    if (shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    SetKeyboardState(state);
  }
  ~HeldModifiers() { SetKeyboardState(saved_); }
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;

 private:
  BYTE saved_[256];
};

}  // namespace

HWND child_of_class(HWND window, const wchar_t* name) {
  ClassSearch search{name};
  EnumChildWindows(window, match_class, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Bits 0 to 15 hold the repeat count 1 and bits 16 to 23 hold the scan code. A key-up message also
// sets bit 30 (the key was down) and bit 31 (it is being released), giving 0xC0000001 plus the
// scan code shifted up by 16.
LPARAM key_lparam(UINT vk, bool up) {
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  LPARAM lp = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
  if (up) lp |= (1LL << 30) | (1LL << 31);
  return lp;
}

std::wstring window_caption(HWND window) {
  const int n = GetWindowTextLengthW(window);
  // Reserves one extra character for the terminator. The result is then cut to the count actually
  // copied, and a negative length is clamped to zero.
  std::wstring text(static_cast<std::size_t>(std::max(n, 0)) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

std::wstring window_class(HWND window) {
  wchar_t name[256] = L"";
  // A class name longer than 255 characters is truncated.
  GetClassNameW(window, name, 256);
  return name;
}

// An exact, case-sensitive caption match; the first window in `shown_windows` order is returned.
HWND find_window_by_caption(const std::wstring& caption) {
  for (HWND window : shown_windows())
    if (window_caption(window) == caption) return window;
  return nullptr;
}

HWND window_by_caption(const std::wstring& caption) {
  HWND window = find_window_by_caption(caption);
  if (!window) fail("no window \"" + utf8(caption) + "\"");
  return window;
}

HWND key_target(HWND window) {
  HWND focus = GetFocus();
  // The focused control counts only when it lies inside `window`. Otherwise the fallback control
  // is focused, so later keys reach the same control.
  if (focus && IsChild(window, focus)) return focus;
  HWND target = child_of_class(window, grid_class);
  if (!target) target = GetNextDlgTabItem(window, nullptr, FALSE);
  if (!target) return window;
  SetFocus(target);
  return target;
}

void press_key(HWND window, const std::wstring& key) {
  std::wstring name = key;
  bool ctrl = false, shift = false;
  // Strips prefixes repeatedly in any order, so "Shift+Ctrl+Tab" works. The strict size test
  // leaves a bare "Ctrl+" unstripped, and it is then typed as text.
  for (;;) {
    if (name.size() > 5 && _wcsnicmp(name.c_str(), L"Ctrl+", 5) == 0) {
      ctrl = true;
      name.erase(0, 5);
    } else if (name.size() > 6 && _wcsnicmp(name.c_str(), L"Shift+", 6) == 0) {
      shift = true;
      name.erase(0, 6);
    } else {
      break;
    }
  }
  HWND target = key_target(window);
  const Key* k = key_named(name);
  if (!k) {
    // With no modifiers nothing was stripped, so `key` equals `name` and is typed as-is, one
    // `WM_CHAR` each with repeat count 1.
    if (ctrl || shift) fail("no key \"" + utf8(key) + "\"");
    if (key.empty()) fail("nothing to type");
    for (wchar_t c : key) SendMessageW(target, WM_CHAR, c, 1);
    return;
  }
  // The modifiers stay held for all of the following messages. Each `IsWindow` check stops sending
  // once handling an earlier message has destroyed the target, as Escape closing a dialog can.
  HeldModifiers held(ctrl, shift);
  SendMessageW(target, WM_KEYDOWN, k->vk, key_lparam(k->vk, false));
  // The character is not sent while Ctrl is held.
  if (k->typed && !ctrl && IsWindow(target)) SendMessageW(target, WM_CHAR, k->typed, key_lparam(k->vk, false));
  if (IsWindow(target)) SendMessageW(target, WM_KEYUP, k->vk, key_lparam(k->vk, true));
  if (k->vk == VK_APPS && IsWindow(target)) SendMessageW(target, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target), -1);
}

HWND find_draw_grid(HWND window) {
  HWND grid = child_of_class(window, grid_class);
  if (!grid) fail("the window \"" + utf8(window_caption(window)) + "\" has no grid");
  return grid;
}

POINT grid_cell_centre(HWND grid, int col, int row, int row_height) {
  RECT client{};
  GetClientRect(grid, &client);
  // Example: a client width of 400 gives column widths {298, 50, 50}.
  const int widths[3] = {client.right - 2 * narrow_column - 2, narrow_column, narrow_column};
  if (col < 0 || col > 2) fail("the grid has columns 0 to 2, not " + std::to_string(col));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS;
  // Without vertical scroll information only rows 0 and 1 are accepted.
  int top = 1, last = 1;
  if (GetScrollInfo(grid, SB_VERT, &info)) {
    // `top` is the first data row shown below the header, and it is at least 1.
    top = std::max(info.nPos, 1);
    last = info.nMax;
  }
  if (row < 0 || row > last) fail("the grid has rows 0 to " + std::to_string(last) + ", not " + std::to_string(row));
  int y = 0;
  if (row > 0) {
    if (row < top) fail("row " + std::to_string(row) + " is scrolled out of view");
    // Example: with `row_height` 20, `top` 1 and `row` 3, y = 21 × 3 = 63, so the centre is at 73.
    // Row 0, the header, always sits at y = 0.
    y = (row_height + grid_line) * (1 + row - top);
  }
  if (y + row_height > client.bottom) fail("row " + std::to_string(row) + " is out of view");
  int x = 0;
  // Each earlier column adds its width plus the line; for column 2 at width 400, x = 299 + 51 =
  // 350, and the centre is at 375.
  for (int c = 0; c < col; ++c) x += widths[c] + grid_line;
  return {x + widths[col] / 2, y + row_height / 2};
}

void click_grid_cell(HWND window, int col, int row, int row_height, Click how) {
  HWND grid = find_draw_grid(window);
  const POINT p = grid_cell_centre(grid, col, row, row_height);
  const LPARAM at = MAKELPARAM(p.x, p.y);
  POINT screen = p;
  ClientToScreen(grid, &screen);
  // Moves the real cursor onto the cell, so handlers that read the cursor position instead of
  // `lParam` see the same point.
  SetCursorPos(screen.x, screen.y);
  if (how == Click::right) {
    SendMessageW(grid, WM_RBUTTONDOWN, MK_RBUTTON, at);
    // The release ends in WM_CONTEXTMENU, which DefWindowProc sends.
    if (IsWindow(grid)) SendMessageW(grid, WM_RBUTTONUP, 0, at);
    return;
  }
  SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
  if (IsWindow(grid)) SendMessageW(grid, WM_LBUTTONUP, 0, at);
  // Follows the system's order for a double click: down, up, double-click, up. Each step is
  // skipped if a handler has destroyed the grid.
  if (how == Click::twice && IsWindow(grid)) {
    SendMessageW(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    if (IsWindow(grid)) SendMessageW(grid, WM_LBUTTONUP, 0, at);
  }
}

void open_grid_menu(HWND window) {
  HWND grid = find_draw_grid(window);
  // A point of (-1, -1) tells the handler that the menu comes from the keyboard.
  SendMessageW(grid, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid), MAKELPARAM(-1, -1));
}

namespace {

struct CheckSearch {
  HWND found = nullptr;
};

BOOL CALLBACK match_check_box(HWND window, LPARAM data) {
  if (_wcsicmp(window_class(window).c_str(), L"BUTTON") != 0) return TRUE;
  // Only check-box and three-state button types match. The first match in enumeration order is
  // returned, and enumeration stops there.
  const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
  if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
    reinterpret_cast<CheckSearch*>(data)->found = window;
    return FALSE;
  }
  return TRUE;
}

struct TooltipSearch {
  HWND root;
  std::vector<HWND> tooltips;
};

// Tooltips are top-level windows, so they are found among the thread's windows and kept only when
// owned by `root` or one of its descendants.
BOOL CALLBACK match_tooltip(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TooltipSearch*>(data);
  if (window_class(window) != TOOLTIPS_CLASSW) return TRUE;
  HWND owner = GetWindow(window, GW_OWNER);
  if (owner == search->root || (owner && IsChild(search->root, owner))) search->tooltips.push_back(window);
  return TRUE;
}

std::wstring tool_text(HWND tooltip, TTTOOLINFOW& tool) {
  wchar_t text[1024] = L"";
  tool.lpszText = text;
  // `wParam` gives the buffer size, and longer tooltip text is truncated to fit.
  SendMessageW(tooltip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  return text;
}

}  // namespace

void click_check_box(HWND window) {
  CheckSearch search;
  EnumChildWindows(window, match_check_box, reinterpret_cast<LPARAM>(&search));
  if (!search.found) fail("the window \"" + utf8(window_caption(window)) + "\" has no check box");
  if (!IsWindowEnabled(search.found)) fail("the check box is disabled");
  SendMessageW(search.found, BM_CLICK, 0, 0);
}

// Searches every tool of every matching tooltip. Only tools identified by a window handle are
// considered, and that control must lie inside `window`. The hint must match exactly. `fail` never
// returns, so there is no fallthrough result.
HWND button_by_hint(HWND window, const std::wstring& hint) {
  TooltipSearch search{window, {}};
  EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), match_tooltip, reinterpret_cast<LPARAM>(&search));
  for (HWND tooltip : search.tooltips) {
    const int count = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      TTTOOLINFOW tool{};
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool))) continue;
      if (!(tool.uFlags & TTF_IDISHWND)) continue;
      HWND control = reinterpret_cast<HWND>(tool.uId);
      if (!IsWindow(control) || !IsChild(window, control)) continue;
      if (tool_text(tooltip, tool) == hint) return control;
    }
  }
  fail("the window \"" + utf8(window_caption(window)) + "\" has no button with the hint \"" + utf8(hint) + "\"");
}

void click_button_by_hint(HWND window, const std::wstring& hint) {
  HWND button = button_by_hint(window, hint);
  if (!IsWindowEnabled(button)) fail("the button \"" + utf8(hint) + "\" is disabled");
  SendMessageW(button, BM_CLICK, 0, 0);
}

void press_close_box(HWND window) { SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

void move_window_to(HWND window, int x, int y) {
  if (is_child(window)) {
    POINT p{x, y};
    // `SetWindowPos` takes parent client coordinates for a child window, so the screen point is
    // converted first.
    ScreenToClient(GetParent(window), &p);
    x = p.x;
    y = p.y;
  }
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void size_window_to(HWND window, int width, int height) {
  MINMAXINFO limits{};
  // Starts from the system defaults, and the window's own `WM_GETMINMAXINFO` handler may then
  // narrow or widen them.
  limits.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  limits.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  // The upper bound is never below the lower one, so `std::clamp` always gets a valid range. With
  // a minimum of 200 and a maximum of 100, the result is 200.
  width = std::clamp<int>(width, limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
  height = std::clamp<int>(height, limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<std::string> list_windows() {
  std::vector<std::string> lines;
  for (HWND window : shown_windows()) {
    const bool child = is_child(window);
    // A child reports its parent as owner and a top-level window reports its owner, matching the
    // format in the header.
    HWND owner = child ? GetParent(window) : GetWindow(window, GW_OWNER);
    RECT r{};
    GetWindowRect(window, &r);
    std::string line = "window ";
    line += quoted(window_caption(window));
    line += " owner=";
    line += owner ? quoted(window_caption(owner)) : std::string("-");
    line += std::string(" child=") + (child ? "yes" : "no");
    line += " x=" + std::to_string(r.left) + " y=" + std::to_string(r.top);
    line += " w=" + std::to_string(r.right - r.left) + " h=" + std::to_string(r.bottom - r.top);
    lines.push_back(std::move(line));
  }
  // Sorting makes the output independent of the z-order in which windows were enumerated.
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace host
