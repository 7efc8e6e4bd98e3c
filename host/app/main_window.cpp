/*
 * Builds the main window from the ribbon, the object tree, the model view and a status bar, and
 * routes their user actions into the host event functions. Picks, hovers and ribbon clicks call
 * those functions and then refresh, which repaints the children and rewrites the status text and
 * the View menu checks from the shared state. A 150 ms timer refreshes fully when the state's
 * invalidation counter has moved, and otherwise updates the ribbon alone. Messages reach handle
 * through dispatch_to_owner. File and View commands go out through the on_open, on_theme and
 * on_close hooks.
 */
#include "main_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include "host/api/host_state.h"
#include "host_report.h"
#include "owner_dispatch.h"

namespace host {
namespace {

constexpr wchar_t window_class[] = L"QwentaHostMain";
constexpr int menu_open = 101, menu_exit = 102, menu_dark = 103, menu_touch = 104, tree_id = 201, view_id = 202;
constexpr int tree_width = 340, gap = 4;
constexpr UINT_PTR refresh_timer = 1;

// Recursive: each sub entry becomes a popup built from its own items and is greyed when it has
// none. A plain entry uses its button id as the command id, which TrackPopupMenu hands back in
// show_context_menu.
HMENU build_menu(const std::vector<MenuEntry>& entries) {
  HMENU menu = CreatePopupMenu();
  for (const auto& e : entries) {
    if (e.sub) {
      HMENU sub = build_menu(e.items);
      AppendMenuW(menu, MF_POPUP | (e.items.empty() ? MF_GRAYED : 0u), reinterpret_cast<UINT_PTR>(sub), e.caption.c_str());
    } else {
      AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(e.id), e.caption.c_str());
    }
  }
  return menu;
}

}  // namespace

MainWindow::MainWindow() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  // Registration happens once per process; if it fails, the flag stays false and the next
  // constructor tries again.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = window_class;
    registered = RegisterClassW(&wc) != 0;
  }
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, menu_open, L"&Open model...");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, menu_exit, L"E&xit");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
  HMENU view = CreatePopupMenu();
  AppendMenuW(view, MF_STRING, menu_dark, L"&Dark theme");
  AppendMenuW(view, MF_STRING, menu_touch, L"&Touch mode");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"&View");
  // The menu bar is given to the window, which then owns it and destroys it along with itself.
  window_ = CreateWindowExW(0, window_class, L"Qwenta (simulated host)", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            40, 40, 960, 680, nullptr, bar, GetModuleHandleW(nullptr), this);
  // Without a window no child is created, so the unique_ptr members stay null; that is why the
  // other methods check them.
  if (!window_) return;
  ribbon_ = std::make_unique<RibbonBar>(window_);
  tree_ = std::make_unique<ObjectTree>(window_, tree_id);
  status_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, window_,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  // The plug-in's button callback runs first, and the refresh then shows whatever state it
  // changed.
  ribbon_->on_click = [this](int id) {
    click_button(id);
    refresh();
  };
  // The tree and the view take the user's pick, pointer and right click the
  // same way; a pick in the view also opens the tree down to the object.
  const auto pick = [this](viewer::ObjectId id, bool add) {
    if (add) {
      user_toggle_selection(id);
    } else {
      user_select({id});
    }
    refresh();
  };
  const auto hover = [this](viewer::ObjectId id) {
    user_hover(id);
    refresh();
  };
  const auto context_menu = [this](POINT screen) { show_context_menu(screen); };
  tree_->on_pick = pick;
  tree_->on_hover = hover;
  tree_->on_context_menu = context_menu;
  view_ = std::make_unique<ModelView>(window_, view_id);
  // A pick in the view wraps the shared pick: the tree opens down to the object before the
  // selection changes.
  view_->on_pick = [this, pick](viewer::ObjectId id, bool add) {
    if (tree_) tree_->reveal(id);
    pick(id, add);
  };
  view_->on_hover = hover;
  view_->on_context_menu = context_menu;
  // Layout runs before the first refresh so that the view's screen rectangle is already in the
  // state.
  layout();
  SetTimer(window_, refresh_timer, 150, nullptr);
  refresh();
}

MainWindow::~MainWindow() { destroy(); }

// The timer stops first so that no WM_TIMER reaches a half-dismantled window. The children go
// before their parent. window_ is nulled and the user data cleared so that the window no longer
// refers to this object while DestroyWindow runs.
void MainWindow::destroy() {
  if (!window_) return;
  KillTimer(window_, refresh_timer);
  view_.reset();
  tree_.reset();
  ribbon_.reset();
  HWND w = window_;
  window_ = nullptr;
  SetWindowLongPtrW(w, GWLP_USERDATA, 0);
  DestroyWindow(w);
}

void MainWindow::model_changed() {
  if (tree_) tree_->rebuild();
  if (view_) view_->model_changed();
  refresh();
}

void MainWindow::refresh() {
  if (!window_) return;
  State& s = state();
  // Remembering the counter means the timer refreshes again only after the next invalidation.
  seen_invalidations_ = s.invalidations;
  if (ribbon_) ribbon_->update();
  if (tree_) tree_->repaint();
  if (view_) view_->repaint();
  // With no model and no report the text reads "no model | 0 objects, 0 selected, 0 hovered"; the
  // last report, if any, is appended.
  std::wstring text = s.model_loaded ? s.ifc_path : L"no model";
  text += L"   |   " + std::to_wstring(s.objects.size()) + L" objects, " + std::to_wstring(s.selection.size()) +
          L" selected, " + std::to_wstring(s.hovered.size()) + L" hovered";
  if (!reports().empty()) text += L"   |   " + wide(reports().back());
  SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // Dark theme is checked only when the colour equals dark_theme_colour exactly, so any other
  // colour shows it unchecked.
  CheckMenuItem(GetMenu(window_), menu_dark, s.gui_color == dark_theme_colour ? MF_CHECKED : MF_UNCHECKED);
  CheckMenuItem(GetMenu(window_), menu_touch, s.touch_mode ? MF_CHECKED : MF_UNCHECKED);
}

void MainWindow::show_context_menu(POINT screen) {
  const std::vector<MenuEntry> entries = open_context_menu();
  HMENU menu = build_menu(entries);
  // An empty menu still opens, showing one greyed placeholder whose id 0 cannot be chosen.
  if (entries.empty()) AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, L"(no entries)");
  const int chosen =
      static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window_, nullptr));
  DestroyMenu(menu);
  if (chosen) click_button(chosen);
  refresh();
}

void MainWindow::layout() {
  RECT client{};
  GetClientRect(window_, &client);
  // WM_SIZE makes the status bar fit itself to the parent's bottom edge before its height is read.
  SendMessageW(status_, WM_SIZE, 0, 0);
  RECT status_rect{};
  GetWindowRect(status_, &status_rect);
  const int status_height = status_rect.bottom - status_rect.top;
  const int width = client.right - client.left;
  if (ribbon_) MoveWindow(ribbon_->handle(), 0, 0, width, RibbonBar::height, TRUE);
  const int top = RibbonBar::height;
  const int height = std::max<int>(0, client.bottom - top - status_height);
  // Example: a client 960 wide gives min(340, 320) = 320 for the tree, so the view starts at 324
  // and is 636 wide.
  const int left_width = std::min(tree_width, width / 3);
  if (tree_) MoveWindow(tree_->handle(), 0, top, left_width, height, TRUE);
  if (view_) MoveWindow(view_->handle(), left_width + gap, top, std::max(0, width - left_width - gap), height, TRUE);
  // Layout also runs on WM_MOVE, because the view's screen coordinates change when the window
  // moves even if its size does not.
  note_view_rect();
}

// The plug-in places its windows by the view's top-left corner on the screen.
void MainWindow::note_view_rect() {
  if (!view_) return;
  RECT r{};
  GetClientRect(view_->handle(), &r);
  // Mapping to the desktop (null) turns both corners of the client rectangle into screen
  // coordinates.
  MapWindowPoints(view_->handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
  State& s = state();
  s.view_left = r.left;
  s.view_top = r.top;
  s.view_right = r.right;
  s.view_bottom = r.bottom;
}

void MainWindow::open_file_dialog() {
  wchar_t file[MAX_PATH] = L"";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = window_;
  ofn.lpstrFilter = L"IFC models (*.ifc)\0*.ifc\0All files (*.*)\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER;
  // The path goes out only when the user confirms; the buffer holds at most MAX_PATH characters.
  if (GetOpenFileNameW(&ofn) && on_open) on_open(file);
}

LRESULT CALLBACK MainWindow::window_proc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return dispatch_to_owner<MainWindow>(window, message, wp, lp, &MainWindow::handle, "the main window");
}

LRESULT MainWindow::handle(UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_SIZE:
    case WM_MOVE:
      layout();
      return 0;
    case WM_TIMER:
      // The plug-in asks for a redraw with invalidate, and may change its
      // buttons at any time (from its own windows too).
      if (wp == refresh_timer) {
        // A changed counter means the plug-in asked for a redraw; otherwise only the ribbon is
        // updated, since buttons can change without any invalidate.
        if (state().invalidations != seen_invalidations_) {
          refresh();
        } else if (ribbon_) {
          ribbon_->update();
        }
      }
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lp);
      // Only the tree's notifications are handled here; every other one falls through to the
      // default procedure.
      if (tree_ && header->hwndFrom == tree_->handle()) {
        bool handled = false;
        const LRESULT result = tree_->notify(header, handled);
        if (handled) return result;
      }
      break;
    }
    case WM_COMMAND:
      // A high word of 0 marks a command that came from a menu.
      if (LOWORD(wp) == menu_open && HIWORD(wp) == 0) {
        open_file_dialog();
        return 0;
      }
      if ((LOWORD(wp) == menu_dark || LOWORD(wp) == menu_touch) && HIWORD(wp) == 0) {
        const State& s = state();
        const bool dark = s.gui_color == dark_theme_colour;
        if (on_theme) {
          // Dark theme swaps between the two theme colours and keeps touch mode; Touch mode flips
          // touch and keeps the colour. Nothing changes here itself, and without on_theme these
          // items do nothing.
          if (LOWORD(wp) == menu_dark)
            on_theme(dark ? light_theme_colour : dark_theme_colour, s.touch_mode);
          else
            on_theme(s.gui_color, !s.touch_mode);
        }
        return 0;
      }
      if (LOWORD(wp) == menu_exit && HIWORD(wp) == 0) {
        // Exit posts WM_CLOSE so that it takes the same path as the window's close button.
        PostMessageW(window_, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_CLOSE:
      // on_close replaces the default handling; without it the window destroys itself.
      if (on_close) {
        on_close();
      } else {
        destroy();
      }
      return 0;
    case WM_DESTROY:
      // Posting the quit message ends a GetMessage loop running in this thread.
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window_, message, wp, lp);
}

}  // namespace host
