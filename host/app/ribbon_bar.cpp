/*
 * Builds a ribbon panel of owner-drawn buttons from the host state's groups and buttons. update
 * compares a text signature of that state with the last one and posts a message when it changes.
 * The panel's window procedure, routed through dispatch_to_owner to handle, then calls rebuild,
 * which destroys the old buttons and tooltips and lays out new ones group by group. Clicks come
 * back as WM_COMMAND: a sub button opens a popup of its visible items, and any other button, or a
 * chosen menu item, reaches on_click by id.
 */
#include "ribbon_bar.h"

#include <commctrl.h>

#include <algorithm>

#include "host/api/host_state.h"
#include "host_report.h"
#include "owner_dispatch.h"

namespace host {
namespace {

constexpr wchar_t panel_class[] = L"QwentaHostRibbon";
// WM_APP + 1 lies in the range applications use for private messages, so it does not collide with
// system messages.
constexpr UINT rebuild_message = WM_APP + 1;
// Large buttons are 76x60 and small ones 124x20, stacked three to a column, all starting 4 pixels
// below the panel's top; captions start at 68.
constexpr int large_width = 76, large_height = 60, small_width = 124, small_height = 20, top = 4;
constexpr int caption_top = 68;

// Serialises each group and every button field that rebuild reads, one line each, so a change to
// any of them changes the string. For example, flipping a button's visibility changes only its 1
// or 0 field.
std::wstring signature_of(const State& s) {
  std::wstring out;
  for (const Group& g : s.groups) out += L"G" + std::to_wstring(g.id) + L"|" + g.caption + L"\n";
  for (const Button& b : s.buttons) {
    out += L"B" + std::to_wstring(b.id) + L"|" + std::to_wstring(b.group_id) + L"|" + std::to_wstring(b.kind) + L"|" +
           (b.visible ? L"1" : L"0") + L"|" + b.caption + L"|" + b.hint + L"|" + b.image + L"|" + b.small_image + L"\n";
  }
  return out;
}

}  // namespace

RibbonBar::RibbonBar(HWND parent) {
  // Only the first RibbonBar registers the class; registered stays false when RegisterClassW
  // fails, so a later instance tries again.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = panel_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = panel_class;
    registered = RegisterClassW(&wc) != 0;
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // If the font query fails, font_ stays null and drawing keeps the DC's own font.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
  // this goes in as the creation parameter, which dispatch_to_owner stores in the window's user
  // data.
  panel_ = CreateWindowExW(0, panel_class, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, height, parent,
                           nullptr, GetModuleHandleW(nullptr), this);
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, panel_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
}

RibbonBar::~RibbonBar() {
  if (tooltip_) DestroyWindow(tooltip_);
  if (panel_) {
    // The user data is cleared first so that messages sent during DestroyWindow go to
    // DefWindowProcW instead of this object.
    SetWindowLongPtrW(panel_, GWLP_USERDATA, 0);
    DestroyWindow(panel_);
  }
  if (font_) DeleteObject(font_);
}

void RibbonBar::update() {
  const std::wstring now = signature_of(state());
  // An unchanged signature skips the rebuild, so calling update after every state change costs
  // only building the string.
  if (now == signature_) return;
  signature_ = now;
  // Rebuilt from the message loop: a click may be changing the ribbon while
  // one of its buttons is still handling that click.
  PostMessageW(panel_, rebuild_message, 0, 0);
}

void RibbonBar::rebuild() {
  // Each old button's tooltip entry is removed before the button is destroyed, since the entry is
  // keyed by the button's handle.
  for (auto& b : shown_) {
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = panel_;
    ti.uId = reinterpret_cast<UINT_PTR>(b.control);
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    DestroyWindow(b.control);
  }
  shown_.clear();
  captions_.clear();

  const State& s = state();
  int x = 6;
  for (const Group& g : s.groups) {
    const int group_left = x;
    int small_row = 0;
    for (const Button& b : s.buttons) {
      if (b.group_id != g.id || !b.visible) continue;
      Shown shown;
      shown.id = b.id;
      shown.large = b.kind != Button::small;
      shown.caption = b.caption;
      // Large buttons use image; small ones use small_image and fall back to image when it is
      // empty.
      shown.image = Picture(shown.large ? b.image : (b.small_image.empty() ? b.image : b.small_image));
      int bx, by, bw, bh;
      if (shown.large) {
        // A large button first closes any unfinished column of small buttons. Small buttons fill a
        // column at y 4, 26 and 48, and the third moves x on. For example, after two small buttons
        // a large one starts at x + 128.
        if (small_row) x += small_width + 4, small_row = 0;
        bx = x, by = top, bw = large_width, bh = large_height;
        x += large_width + 4;
      } else {
        bx = x, by = top + small_row * (small_height + 2), bw = small_width, bh = small_height;
        if (++small_row == 3) x += small_width + 4, small_row = 0;
      }
      shown.control = CreateWindowExW(0, L"BUTTON", b.caption.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, bx, by, bw,
                                      bh, panel_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)),
                                      GetModuleHandleW(nullptr), nullptr);
      // A button whose window cannot be created is left out and gets no tooltip.
      if (!shown.control) continue;
      if (!b.hint.empty() && tooltip_) {
        TOOLINFOW ti{};
        ti.cbSize = TTTOOLINFOW_V2_SIZE;
        // TTF_IDISHWND makes uId the button's handle, and TTF_SUBCLASS lets the tooltip watch that
        // button's mouse messages itself.
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = panel_;
        ti.uId = reinterpret_cast<UINT_PTR>(shown.control);
        ti.lpszText = const_cast<wchar_t*>(b.hint.c_str());
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
      }
      shown_.push_back(std::move(shown));
    }
    // Closes an open small column, then makes the group at least 80 wide so its caption has room;
    // the caption runs under the buttons.
    if (small_row) x += small_width + 4;
    x = std::max(x, group_left + 80);
    captions_.push_back({RECT{group_left, caption_top, x - 4, height - 4}, g.caption});
    x += 8;  // room for the separator
  }
  InvalidateRect(panel_, nullptr, TRUE);
}

void RibbonBar::draw_button(const DRAWITEMSTRUCT& d) {
  // The drawn window is matched to a shown button, and controls that match none are left undrawn.
  const auto it = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.control == d.hwndItem; });
  if (it == shown_.end()) return;
  RECT r = d.rcItem;
  const bool pressed = d.itemState & ODS_SELECTED;
  FillRect(d.hDC, &r, GetSysColorBrush(pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
  if (pressed || (d.itemState & ODS_FOCUS)) FrameRect(d.hDC, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  // Large buttons put a 32-pixel image centred at the top with the caption wrapped below it; a
  // 76-wide button puts the image at left + 22. Small buttons put a 16-pixel image at the left,
  // centred vertically, with one line of text to its right.
  const int image = it->large ? 32 : 16;
  const int ix = it->large ? (r.left + r.right - image) / 2 : r.left + 2;
  const int iy = it->large ? r.top + 3 : r.top + (r.bottom - r.top - image) / 2;
  // A missing or unreadable image is shown as an empty frame of the same size.
  if (it->image.empty()) {
    RECT frame{ix, iy, ix + image, iy + image};
    FrameRect(d.hDC, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    it->image.draw(d.hDC, ix, iy, image, image);
  }
  HGDIOBJ old_font = font_ ? SelectObject(d.hDC, font_) : nullptr;
  SetBkMode(d.hDC, TRANSPARENT);
  SetTextColor(d.hDC, GetSysColor(COLOR_BTNTEXT));
  RECT text = r;
  if (it->large) {
    text.top = iy + image + 2;
    DrawTextW(d.hDC, it->caption.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    text.left = ix + image + 4;
    DrawTextW(d.hDC, it->caption.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (old_font) SelectObject(d.hDC, old_font);
}

void RibbonBar::open_sub_button(int id, HWND control) {
  State& s = state();
  const Button* b = s.find_button(id);
  if (!b) return;
  // Lists the sub button's visible items by caption and id. TPM_RETURNCMD returns the chosen id
  // directly, 0 when the menu is dismissed, instead of posting WM_COMMAND.
  HMENU menu = CreatePopupMenu();
  for (int item : b->items) {
    const Button* child = s.find_button(item);
    if (child && child->visible) AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(child->id), child->caption.c_str());
  }
  RECT r{};
  GetWindowRect(control, &r);
  const int chosen = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, r.left, r.bottom, 0, panel_, nullptr));
  DestroyMenu(menu);
  if (chosen && on_click) on_click(chosen);
}

LRESULT CALLBACK RibbonBar::panel_proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return dispatch_to_owner<RibbonBar>(window, message, wp, lp, &RibbonBar::handle, "the ribbon");
}

LRESULT RibbonBar::handle(UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case rebuild_message:
      rebuild();
      return 0;
    // The panel paints the buttons because they are BS_OWNERDRAW; returning TRUE marks the item as
    // drawn.
    case WM_DRAWITEM:
      draw_button(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_COMMAND:
      // Only BN_CLICKED counts. The low word is the button's id, which was given as its control id
      // at creation.
      if (HIWORD(wp) == BN_CLICKED) {
        const int id = LOWORD(wp);
        const Button* b = state().find_button(id);
        if (b && b->kind == Button::sub) {
          open_sub_button(id, reinterpret_cast<HWND>(lp));
        } else if (on_click) {
          on_click(id);
        }
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(panel_, &ps);
      HGDIOBJ old_font = font_ ? SelectObject(dc, font_) : nullptr;
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      // Each group caption is drawn in grey with a one-pixel separator 4 pixels to its right, and
      // a one-pixel shadow line closes the panel's bottom edge.
      for (const auto& c : captions_) {
        RECT r = c.rect;
        DrawTextW(dc, c.text.c_str(), -1, &r, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        RECT line{c.rect.right + 4, top, c.rect.right + 5, height - 4};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      }
      RECT client{};
      GetClientRect(panel_, &client);
      RECT bottom{0, client.bottom - 1, client.right, client.bottom};
      FillRect(dc, &bottom, GetSysColorBrush(COLOR_BTNSHADOW));
      if (old_font) SelectObject(dc, old_font);
      EndPaint(panel_, &ps);
      return 0;
    }
  }
  return DefWindowProcW(panel_, message, wp, lp);
}

}  // namespace host
