#pragma once
// The host's main window: a File menu, the plug-in's ribbon along the top,
// the model's objects as a tree on the left and the model view beside it,
// and a status line with the model, the selection and the host's last
// report. Clicks in the tree or the view select (Ctrl adds or removes), the
// pointer over an item or a box hovers it, a right click opens the context
// menu with the plug-in's entries. The plug-in's own windows are owned by
// this window; `get_view_rect` answers the view's client area on the screen.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "host_events.h"
#include "model_view.h"
#include "object_tree.h"
#include "ribbon_bar.h"

namespace host {

class MainWindow {
 public:
  MainWindow();
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND handle() const { return window_; }
  HWND view_handle() const { return view_ ? view_->handle() : nullptr; }
  HWND tree_handle() const { return tree_ ? tree_->handle() : nullptr; }
  // Shows an object in the tree: its branch opened and the item scrolled into sight.
  bool reveal_in_tree(viewer::ObjectId id) { return tree_ && tree_->reveal(id); }
  // The object's tree item; null while its branch was never opened.
  HTREEITEM tree_item(viewer::ObjectId id) const { return tree_ ? tree_->item_of(id) : nullptr; }
  // The object whose box is front-most at a point of the view's client area; 0 when none.
  viewer::ObjectId view_object_at(POINT client) { return view_ ? view_->object_at(client) : 0; }
  // The model in the state changed: the tree is filled again.
  void model_changed();
  // Shows the state again: colours, selection, hover, the ribbon, the status line.
  void refresh();
  // The context menu as a person sees it, at a screen point.
  void show_context_menu(POINT screen);
  void destroy();

  std::function<void(const std::wstring& path)> on_open;  // File > Open
  std::function<void()> on_close;                         // the user closes the window
  // View > Dark theme, View > Touch mode: the theme the user asks for
  // (colours 0x00BBGGRR).
  std::function<void(unsigned colour, bool touch)> on_theme;
  static constexpr unsigned light_theme_colour = 0x00F0F0F0, dark_theme_colour = 0x00404040;

 private:
  static LRESULT CALLBACK window_proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT message, WPARAM wp, LPARAM lp);
  void layout();
  void note_view_rect();
  void open_file_dialog();

  HWND window_ = nullptr;
  HWND status_ = nullptr;
  std::unique_ptr<RibbonBar> ribbon_;
  std::unique_ptr<ObjectTree> tree_;
  std::unique_ptr<ModelView> view_;
  int seen_invalidations_ = -1;
};

}  // namespace host
