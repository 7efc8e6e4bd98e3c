#pragma once
// The host's main window: a File menu, the plug-in's ribbon along the top,
// the model's objects as a tree, and a status line with the model, the
// selection and the host's last report. Clicks in the tree select (Ctrl adds
// or removes), the pointer over an item hovers it, a right click opens the
// context menu with the plug-in's entries. The plug-in's own windows are
// owned by this window.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "host_events.h"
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
  void open_file_dialog();

  HWND window_ = nullptr;
  HWND status_ = nullptr;
  std::unique_ptr<RibbonBar> ribbon_;
  std::unique_ptr<ObjectTree> tree_;
  int seen_invalidations_ = -1;
};

}  // namespace host
