/*
 * Drives a category window's grid and the dialogs it opens through window messages, and reads back
 * what they show. Grid geometry comes from the client width and a fixed row band: cell_centre aims
 * clicks, and placed maps recorded text and fill origins back to rows and columns. Each dialog or
 * menu is driven by a modal_driver armed before the action that opens it; its callback records
 * what the window showed into a seen_ record, then answers. read_colour_file parses a
 * little-endian binary file into names and colours.
 */
#include "category_window_driver.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "forms/window.h"
#include "paint_recorder.h"
#include "tests/support/test_paths.h"

namespace plugin_test {

using forms::testing::find_child;
using forms::testing::modal_driver;

namespace {

// Row r's band starts at r * 19, so row 0 (the header) covers y 0 to 18 and row 2 starts at y 38.
constexpr int row_band = 18 + 1;  // default row height and the line below it

// Ids of the common file dialog's controls.
constexpr int file_name_combo = 0x47C;  // cmb13
constexpr int file_name_edit = 0x480;   // edt1
constexpr int file_type_combo = 0x470;  // cmb1

std::wstring text_of(HWND h) { return forms::window_text(h); }

// A grid column's left edge and width in the grid's client area.
struct Column {
  int left;
  int width;
};
// Takes the client width on every call, so the result follows resizes. For a client 300 pixels
// wide the columns are {0,198}, {199,50} and {250,50}; col must be 0 to 2, as nothing checks it.
Column column(HWND grid, int col) {
  RECT client{};
  GetClientRect(grid, &client);
  // Name column: client width - 50 - 50 - 2; each column is followed by a line.
  const int name_width = client.right - 102;
  const Column columns[3] = {{0, name_width}, {name_width + 1, 50}, {name_width + 1 + 51, 50}};
  return columns[col];
}

}  // namespace

CategoryGrid::CategoryGrid(HWND window) : window_(window), grid_(window ? find_child(window, L"yolm_draw_grid") : nullptr) {}

POINT CategoryGrid::cell_centre(int col, int row) const {
  const Column c = column(grid_, col);
  // The y centre is the band's top plus 9; row 2 gives 2 * 19 + 9 = 47.
  return {c.left + c.width / 2, row * row_band + 9};
}

PaintedGrid CategoryGrid::painted() const {
  PaintRecorder recorder(grid_);
  // On a recorder fault, the result carries that fault as its only stray entry, with no rows, no
  // fills and a paint count of 0.
  if (!recorder.fault().empty()) return {{}, {recorder.fault()}, {}, 0};
  // The recorder exists before the redraw, so it sees the synchronous repaint that RDW_UPDATENOW
  // forces.
  RedrawWindow(grid_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return placed(recorder);
}

PaintedGrid CategoryGrid::placed(const PaintRecorder& recorder) const {
  PaintedGrid out;
  out.paints = recorder.paints();
  // A fill counts only at a row's swatch origin; with a colour column at 250, a fill at (252, 40)
  // is row (40 - 2) / 19 = 2. A later fill for the same row overwrites the earlier one.
  for (const PaintedFill& f : recorder.fills()) {
    // The swatch: 2 pixels inside the colour cell's top-left corner.
    if (f.x == column(grid_, colour_col).left + 2 && f.y >= 2 && (f.y - 2) % row_band == 0)
      out.fills[(f.y - 2) / row_band] = f.argb;
    else
      out.stray.push_back(L"a fill at " + std::to_wstring(f.x) + L"," + std::to_wstring(f.y));
  }
  for (const PaintedText& t : recorder.texts()) {
    int col = -1;
    // Keeps the last column whose text origin matches x, so a later column wins if two origins
    // coincide.
    for (int c = name_col; c <= colour_col; ++c)
      if (t.x == column(grid_, c).left + 4) col = c;
    if (col < 0 || t.y < 2 || (t.y - 2) % row_band != 0) {
      out.stray.push_back(t.text + L" at " + std::to_wstring(t.x) + L"," + std::to_wstring(t.y));
      continue;
    }
    const auto row = static_cast<std::size_t>((t.y - 2) / row_band);
    // Grows the table to the deepest row seen, each new row holding three empty cells.
    if (out.rows.size() <= row) out.rows.resize(row + 1, std::vector<std::wstring>(3));
    std::wstring& cell = out.rows[row][static_cast<std::size_t>(col)];
    cell = cell.empty() ? t.text : cell + L" + " + t.text;
  }
  return out;
}

namespace {
// Both messages are sent, so the grid handles them before this returns; the release carries no
// button flag because no button is held any more.
void press_and_release(HWND grid, POINT p, UINT down, UINT up, WPARAM flag) {
  SendMessageW(grid, down, flag, MAKELPARAM(p.x, p.y));
  SendMessageW(grid, up, 0, MAKELPARAM(p.x, p.y));
}
}  // namespace

void CategoryGrid::click(int col, int row) const {
  press_and_release(grid_, cell_centre(col, row), WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
}

void CategoryGrid::right_click(int col, int row) const {
  press_and_release(grid_, cell_centre(col, row), WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
}

void CategoryGrid::middle_click(int col, int row) const {
  press_and_release(grid_, cell_centre(col, row), WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON);
}

void CategoryGrid::double_click(int col, int row) const {
  const POINT p = cell_centre(col, row);
  press_and_release(grid_, p, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
  // Follows the system's double-click order: the second press arrives as WM_LBUTTONDBLCLK, not as
  // a second WM_LBUTTONDOWN.
  press_and_release(grid_, p, WM_LBUTTONDBLCLK, WM_LBUTTONUP, MK_LBUTTON);
}

void CategoryGrid::type(wchar_t key) const { SendMessageW(grid_, WM_CHAR, key, 0); }

void CategoryGrid::key(WPARAM virtual_key) const {
  // Sends no WM_CHAR in between, so the key reaches only WM_KEYDOWN and WM_KEYUP handling.
  SendMessageW(grid_, WM_KEYDOWN, virtual_key, 0);
  SendMessageW(grid_, WM_KEYUP, virtual_key, 0);
}

// Looks only at grandchildren of the window (controls inside its direct child panels), and only at
// Button controls without a caption. They are ordered by their left screen edge, so index 0 is the
// leftmost; an index outside the list gives null.
HWND bottom_button(HWND window, int index) {
  std::vector<std::pair<LONG, HWND>> buttons;
  for (HWND panel = GetWindow(window, GW_CHILD); panel; panel = GetWindow(panel, GW_HWNDNEXT))
    for (HWND c = GetWindow(panel, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (forms::testing::class_name(c) == L"Button" && text_of(c).empty()) {
        RECT r{};
        GetWindowRect(c, &r);
        buttons.push_back({r.left, c});
      }
  std::sort(buttons.begin(), buttons.end());
  return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(index)].second
                                                                : nullptr;
}

namespace {
struct ToolTips {
  HWND owner;
  std::vector<HWND> found;
};
BOOL CALLBACK collect_tool_tip(HWND h, LPARAM lp) {
  auto* tips = reinterpret_cast<ToolTips*>(lp);
  // Keeps only tool-tip windows owned by the given window; returning TRUE lets the enumeration
  // visit every window of the thread.
  if (forms::testing::class_name(h) == TOOLTIPS_CLASSW && GetWindow(h, GW_OWNER) == tips->owner) tips->found.push_back(h);
  return TRUE;
}
}  // namespace

std::vector<std::wstring> button_hints(HWND window) {
  ToolTips tips{window, {}};
  // Tool-tip windows are top-level windows, not children, so they are found through the thread's
  // windows rather than the window's children.
  EnumThreadWindows(GetCurrentThreadId(), collect_tool_tip, reinterpret_cast<LPARAM>(&tips));
  std::vector<std::pair<LONG, std::wstring>> hints;  // by the control's left edge
  for (HWND tip : tips.found) {
    const int n = static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      TOOLINFOW tool{};
      // The V2 size asks for the tool fields without the later additions, which the tool-tip
      // control accepts.
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      if (!SendMessageW(tip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tool))) continue;
      wchar_t text[1024] = {};
      tool.lpszText = text;
      SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
      RECT r{};
      // Treats the tool id as the tool's window handle and orders the hint by that window's left
      // screen edge.
      GetWindowRect(reinterpret_cast<HWND>(tool.uId), &r);
      hints.push_back({r.left, text});
    }
  }
  std::sort(hints.begin(), hints.end());
  std::vector<std::wstring> out;
  for (auto& h : hints) out.push_back(std::move(h.second));
  return out;
}

namespace {
// Reads and works the menu that `open` opens (see popup_menu).
std::vector<MenuItem> work_menu(const std::function<void()>& open, int choose,
                                const std::function<void(HWND)>& before_choice = {}) {
  std::vector<MenuItem> items;
  // The driver is created before open() runs, so it is watching when the menu window of class
  // #32768 appears.
  modal_driver driver(forms::testing::class_is(L"#32768"), [&](HWND menu_window) {
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(menu_window, 0x01E1 /* MN_GETHMENU */, 0, 0));
    const int n = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < n; ++i) {
      wchar_t caption[256] = {};
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
      info.dwTypeData = caption;
      // One less than the buffer, so a caption longer than 254 characters is cut and stays
      // terminated.
      info.cch = 255;
      GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
      const bool separator = (info.fType & MFT_SEPARATOR) != 0;
      // A separator is recorded as "-" and always enabled, whatever its state bits say.
      items.push_back({separator ? L"-" : caption, separator || !(info.fState & MFS_DISABLED)});
    }
    if (before_choice) before_choice(menu_window);
    if (choose < 0) {
      // Posted, not sent, so the key reaches the menu's own message loop in order after anything
      // already queued.
      PostMessageW(menu_window, WM_KEYDOWN, VK_ESCAPE, 0);
      return;
    }
    // Down to the item (separators are passed over), then Enter.
    int steps = 0;
    // Counts the non-separator items from 0 up to choose; for Open, separator, Rename, Delete and
    // choose 2 that is 2, so two Down keys land on Rename. A choose past the end counts every
    // item.
    for (int i = 0; i <= choose && i < n; ++i)
      if (items[static_cast<std::size_t>(i)].caption != L"-") ++steps;
    for (int i = 0; i < steps; ++i) PostMessageW(menu_window, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu_window, WM_KEYDOWN, VK_RETURN, 0);
  });
  open();
  // Lets the posted keys, the menu's closing and any command it sends run before the items are
  // returned.
  forms::testing::pump_messages(30);
  return items;
}
}  // namespace

std::vector<MenuItem> popup_menu(const CategoryGrid& grid, int col, int row, int choose) {
  return work_menu([&] { grid.right_click(col, row); }, choose);
}

std::vector<MenuItem> popup_menu_beside_window(const CategoryGrid& grid, int choose,
                                               std::function<void(HWND menu)> before_choice) {
  // The menu opens to the right of and below the point, unless the screen
  // lacks the room; a menu is far narrower and lower than 300 pixels.
  RECT window{};
  GetWindowRect(grid.window(), &window);
  // Only the right side is checked; when there is no room the menu opens 310 pixels left of the
  // window. With the window's right edge at 900 on a 1920-pixel screen, 1210 < 1920 and the point
  // is (910, top).
  const bool room_right = window.right + 310 < GetSystemMetrics(SM_CXSCREEN);
  const POINT at{room_right ? window.right + 10 : window.left - 310, window.top};
  // The grid's own handle as wParam and a screen point in lParam, as a right-click or menu-key
  // WM_CONTEXTMENU would give.
  return work_menu([&] { SendMessageW(grid.handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid.handle()),
                                      MAKELPARAM(at.x, at.y)); },
                   choose, before_choice);
}

// Row 0 is the header, whose name cell is where the menu is opened.
std::vector<MenuItem> menu_on_current_row(const CategoryGrid& grid) { return popup_menu(grid, name_col, 0); }

bool is_colour_dialog(HWND h) {
  return forms::testing::class_name(h) == L"yolm_form" && GetDlgItem(h, 1001) && GetDlgItem(h, 1014);
}

// The callback captures this and writes seen_; seen_ is declared before driver_, so the driver is
// destroyed first and never writes into a destroyed record.
ColourDialogDriver::ColourDialogDriver(std::uint32_t argb, bool confirm, std::function<void(HWND dialog)> before_answer,
                                       DWORD limit_ms) {
  driver_ = std::make_unique<modal_driver>(
      is_colour_dialog,
      [this, argb, confirm, before_answer](HWND h) {
        seen_.shown = true;
        seen_.owner = GetWindow(h, GW_OWNER);
        forms::testing::press(GetDlgItem(h, 1003));  // define custom colour: shows the editors
        // The editors are read after the press, once they are shown, and before anything is typed
        // into them.
        seen_.red = text_of(GetDlgItem(h, 1011));
        seen_.green = text_of(GetDlgItem(h, 1012));
        seen_.blue = text_of(GetDlgItem(h, 1013));
        seen_.alpha = text_of(GetDlgItem(h, 1014));
        if (!confirm) {
          if (before_answer) before_answer(h);
          forms::testing::press(GetDlgItem(h, 2));
          return;
        }
        // Splits 0xAARRGGBB into decimal texts: 0x80FF2010 gives red 255, green 32, blue 16 and
        // alpha 128.
        SetWindowTextW(GetDlgItem(h, 1011), std::to_wstring((argb >> 16) & 0xFF).c_str());
        SetWindowTextW(GetDlgItem(h, 1012), std::to_wstring((argb >> 8) & 0xFF).c_str());
        SetWindowTextW(GetDlgItem(h, 1013), std::to_wstring(argb & 0xFF).c_str());
        SetWindowTextW(GetDlgItem(h, 1014), std::to_wstring(argb >> 24).c_str());
        // Runs after the editors are filled, so before_answer sees the values that are about to be
        // confirmed.
        if (before_answer) before_answer(h);
        forms::testing::press(GetDlgItem(h, 1));
      },
      limit_ms);
}

namespace {
bool is_name_dialog(HWND h) {
  return forms::testing::class_name(h) == L"yolm_form" && find_child(h, L"ComboBox") != nullptr;
}
// The dialog's buttons from left to right (OK, then Cancel).
HWND button_at(HWND dialog, int index) {
  std::vector<std::pair<LONG, HWND>> buttons;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (forms::testing::class_name(c) != L"Button") continue;
    RECT r{};
    GetWindowRect(c, &r);
    buttons.push_back({r.left, c});
  }
  std::sort(buttons.begin(), buttons.end());
  return index < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(index)].second : nullptr;
}
}  // namespace

NameDialogDriver::NameDialogDriver(std::function<void(HWND edit)> edit, close_by how, DWORD limit_ms) {
  driver_ = std::make_unique<modal_driver>(
      is_name_dialog,
      [this, edit, how](HWND h) {
        HWND combo = find_child(h, L"ComboBox");
        // The combo box's inner edit is what edit() receives, while the texts are read from the
        // combo box itself.
        HWND field = find_child(combo, L"Edit");
        HWND ok = button_at(h, 0);
        HWND cancel = button_at(h, 1);
        seen_.shown = true;
        seen_.caption = text_of(h);
        seen_.ok_caption = text_of(ok);
        seen_.cancel_caption = text_of(cancel);
        seen_.initial_text = text_of(combo);
        seen_.ok_enabled_at_start = IsWindowEnabled(ok) != FALSE;
        GetWindowRect(h, &seen_.window);
        GetClientRect(h, &seen_.client);
        seen_.style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
        if (edit) edit(field);
        seen_.text = text_of(combo);
        seen_.ok_enabled = IsWindowEnabled(ok) != FALSE;
        switch (how) {
          case close_by::ok: forms::testing::press(ok); break;
          case close_by::cancel: forms::testing::press(cancel); break;
          // Posted, so the close is handled after this callback returns.
          case close_by::close_box: PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); break;
        }
      },
      limit_ms);
}

void type_text(HWND edit, const std::wstring& text) {
  // Sends only WM_CHAR, with no key-down or key-up, one character at a time.
  for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 0);
}

void paste_text(HWND edit, const std::wstring& text) {
  // wParam TRUE makes the replacement undoable.
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

FileDialogDriver::FileDialogDriver(std::wstring answer, std::function<void(HWND dialog)> before_answer, DWORD limit_ms) {
  driver_ = std::make_unique<modal_driver>(
      forms::testing::class_is(L"#32770"),
      [this, answer, before_answer](HWND h) {
        HWND field = GetDlgItem(h, file_name_combo);
        // Falls back to the plain edit when the dialog has no file-name combo box.
        if (!field) field = GetDlgItem(h, file_name_edit);
        seen_.shown = true;
        seen_.owner = GetWindow(h, GW_OWNER);
        seen_.file_name = text_of(field);
        wchar_t folder[MAX_PATH] = {};
        SendMessageW(h, WM_USER + 102 /* CDM_GETFOLDERPATH */, MAX_PATH, reinterpret_cast<LPARAM>(folder));
        seen_.folder = folder;
        HWND types = GetDlgItem(h, file_type_combo);
        // With no file-type combo box, filters stays empty.
        const int n = types ? static_cast<int>(SendMessageW(types, CB_GETCOUNT, 0, 0)) : 0;
        for (int i = 0; i < n; ++i) {
          wchar_t item[512] = {};
          // Each filter text is read into a 512-character buffer.
          SendMessageW(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
          seen_.filters.push_back(item);
        }
        if (answer.empty()) {
          if (before_answer) before_answer(h);
          // Posted, so the cancel is handled after this callback has returned and finished
          // recording.
          PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
          return;
        }
        // Writes the answer into the file-name field; IDOK then makes the dialog take the name
        // from that field.
        SetWindowTextW(field, answer.c_str());
        if (before_answer) before_answer(h);
        PostMessageW(h, WM_COMMAND, IDOK, 0);
      },
      limit_ms);
}

std::map<std::wstring, std::uint32_t> read_colour_file(const std::wstring& path) {
  std::map<std::wstring, std::uint32_t> out;
  const std::string bytes = test_support::read_file(path);
  std::size_t at = 0;
  // Reads four bytes little-endian and advances; 01 00 00 00 reads as 1. It fails without moving
  // when fewer than four bytes remain.
  auto u32 = [&](std::uint32_t& v) {
    if (at + 4 > bytes.size()) return false;
    v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    at += 4;
    return true;
  };
  std::uint32_t version = 0, count = 0;
  // A wrong version or any truncation empties the whole result rather than returning a partial
  // map; bytes after the last entry are ignored.
  if (!u32(version) || version != 1 || !u32(count)) return {};
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t length = 0, colour = 0;
    // The length counts UTF-16 units, so a name takes 2 * length bytes; the 64-bit product keeps a
    // huge length from wrapping around.
    if (!u32(length) || at + 2ull * length > bytes.size()) return {};
    std::wstring name;
    for (std::uint32_t k = 0; k < length; ++k, at += 2)
      name += static_cast<wchar_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
    if (!u32(colour)) return {};
    // With duplicate names, emplace keeps the first entry's colour.
    out.emplace(name, colour);
  }
  return out;
}

}  // namespace plugin_test
