#pragma once
// The host's model view: the bodies of the model's drawn objects (which
// ones: view_scene.h), each as a box in its own orientation seen
// isometrically, back to front, filled with the colour the plug-in set (its
// own colour by entity otherwise) and outlined; selected objects get a thick
// blue outline, hovered ones an orange one (also when an object above them,
// their assembly say, is selected or hovered). A click picks the front-most
// box under the pointer (Ctrl adds or removes), the pointer over a box
// hovers it, a right click opens the context menu. It stands in for Qwenta's
// 3D view and leaves out the camera, the real geometry (openings are not cut
// out of their walls), visibility and transparency.

#include <windows.h>

#include <functional>
#include <vector>

#include "plugin_base/viewer_types.h"
#include "view_scene.h"

namespace host {

// The colour an object has of its own (0x00BBGGRR), by its entity.
COLORREF own_colour(const Object& o);

class ModelView {
 public:
  // Above this many boxes only the largest are drawn.
  static constexpr std::size_t box_cap = 20000;

  ModelView(HWND parent, int control_id);
  ~ModelView();
  ModelView(const ModelView&) = delete;
  ModelView& operator=(const ModelView&) = delete;

  HWND handle() const { return window_; }
  // The state holds another model: the boxes are gathered again at the next paint.
  void model_changed();
  // Paints again from the state (colours, selection, hover).
  void repaint() { InvalidateRect(window_, nullptr, FALSE); }
  // The object whose box is front-most at a point of the client area; 0 when none.
  viewer::ObjectId object_at(POINT client);

  std::function<void(viewer::ObjectId, bool add)> on_pick;  // click; add: Ctrl held
  std::function<void(viewer::ObjectId)> on_hover;           // 0: nothing under the pointer
  std::function<void(POINT screen)> on_context_menu;

 private:
  static LRESULT CALLBACK window_proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT message, WPARAM wp, LPARAM lp);
  const Scene& scene();
  Viewport viewport();
  void paint(HDC target, const RECT& client);
  void draw(HDC dc, const RECT& client);
  void hover_at(POINT client);

  HWND window_ = nullptr;
  Scene scene_;
  bool scene_stale_ = true;
  viewer::ObjectId hovered_ = 0;  // what the pointer last reported
  bool tracking_leave_ = false;
};

}  // namespace host
