#pragma once
// The plug-in's ribbon: one block per group created by the plug-in, holding
// that group's visible buttons (large: 32 x 32 image over the caption;
// small: 16 x 16 image beside it; a sub-button opens its items as a menu),
// with the group's caption underneath and the hint as a tooltip. Images are
// PNG files read with GDI+ from the paths the plug-in gave; a missing image
// leaves an empty frame. Rebuilt whenever the plug-in changes its buttons.

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "png_images.h"

namespace host {

class RibbonBar {
 public:
  static constexpr int height = 88;

  explicit RibbonBar(HWND parent);
  ~RibbonBar();
  RibbonBar(const RibbonBar&) = delete;
  RibbonBar& operator=(const RibbonBar&) = delete;

  HWND handle() const { return panel_; }
  // Rebuilds the controls when the state's groups or buttons differ from
  // what is shown.
  void update();

  std::function<void(int button_id)> on_click;

 private:
  static LRESULT CALLBACK panel_proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT message, WPARAM wp, LPARAM lp);
  void rebuild();
  void draw_button(const DRAWITEMSTRUCT& d);
  void open_sub_button(int id, HWND control);

  struct Shown {
    int id = 0;
    HWND control = nullptr;
    bool large = true;
    std::wstring caption;
    Picture image;
  };
  struct Caption {
    RECT rect;
    std::wstring text;
  };

  HWND panel_ = nullptr;
  HWND tooltip_ = nullptr;
  HFONT font_ = nullptr;
  std::wstring signature_;
  std::vector<Shown> shown_;
  std::vector<Caption> captions_;
};

}  // namespace host
