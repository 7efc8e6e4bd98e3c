#pragma once
// What a category window's grid paints by itself while a command runs; no
// repaint is forced. This grid paints every cell whenever it paints at all,
// so nothing but the command may make it paint once the command has changed
// the list:
// - before the command the focus is taken off the grid (a focus change
//   repaints its current cell, and a modal dialog gives the focus back to
//   the control that had it), what is pending is painted and the rest of
//   the grid's invalid region thrown away;
// - the command's pop-up menu opens beside the window
//   (popup_menu_beside_window), and each of its modal dialogs is moved clear
//   of the window before it is answered, so that closing them uncovers
//   nothing of the grid; the list changes only with the answer, so what was
//   painted until then (the old list) is forgotten.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "category_window_driver.h"

namespace plugin_test {

class GridOwnPaint {
 public:
  // Prepares the grid as above and starts recording.
  explicit GridOwnPaint(const CategoryGrid& grid);
  ~GridOwnPaint();
  GridOwnPaint(const GridOwnPaint&) = delete;
  GridOwnPaint& operator=(const GridOwnPaint&) = delete;

  // For the driver of the command's menu or of a modal dialog, just before
  // it chooses or answers: a window over the category window is moved clear
  // of it (a menu cannot be, and counts as a fault).
  void before_answer(HWND dialog);
  // Lets every message the command left be handled (the paints it asked for
  // among them, but no repaint is forced), stops recording and answers what
  // the grid painted since the start or the last before_answer.
  PaintedGrid finish();

  // What kept the recording from being sound (empty: nothing): the recorder
  // could not work, the focus stayed on the grid, a menu or dialog stayed
  // over the window.
  const std::vector<std::wstring>& faults() const { return faults_; }

 private:
  const CategoryGrid& grid_;
  std::unique_ptr<PaintRecorder> recorder_;
  std::vector<std::wstring> faults_;
};

}  // namespace plugin_test
