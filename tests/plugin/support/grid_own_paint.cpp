#include "grid_own_paint.h"

#include "forms/testing/modal_driver.h"
#include "paint_recorder.h"

namespace plugin_test {
namespace {

// Paints whatever the window and its controls have pending; invalidates
// nothing.
void paint_pending(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

// Moves a top-level window so that it lies clear of the window rectangle
// `window`, on the screen: to its right, left, below or above it, the first
// of these that has the room.
void move_clear(HWND dialog, const RECT& window, const RECT& box) {
  const int width = box.right - box.left, height = box.bottom - box.top;
  const int screen_width = GetSystemMetrics(SM_CXSCREEN), screen_height = GetSystemMetrics(SM_CYSCREEN);
  const POINT places[] = {{window.right + 10, window.top},
                          {window.left - 10 - width, window.top},
                          {window.left, window.bottom + 10},
                          {window.left, window.top - 10 - height}};
  for (const POINT& p : places) {
    if (p.x < 0 || p.y < 0 || p.x + width > screen_width || p.y + height > screen_height) continue;
    SetWindowPos(dialog, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    break;
  }
}

}  // namespace

GridOwnPaint::GridOwnPaint(const CategoryGrid& grid) : grid_(grid) {
  if (HWND away = bottom_button(grid.window(), open_button)) SetFocus(away);
  if (GetFocus() == grid.handle()) faults_.push_back(L"the focus stays on the grid");
  forms::testing::pump_messages(30);
  paint_pending(grid.window());
  ValidateRect(grid.handle(), nullptr);
  recorder_ = std::make_unique<PaintRecorder>(grid.handle());
  if (!recorder_->fault().empty()) faults_.push_back(recorder_->fault());
}

GridOwnPaint::~GridOwnPaint() = default;

void GridOwnPaint::before_answer(HWND dialog) {
  RECT window{}, box{}, overlap{};
  GetWindowRect(grid_.window(), &window);
  GetWindowRect(dialog, &box);
  const bool menu = forms::testing::class_name(dialog) == L"#32768";
  if (!menu && IntersectRect(&overlap, &box, &window)) move_clear(dialog, window, box);
  GetWindowRect(dialog, &box);
  if (IntersectRect(&overlap, &box, &window)) faults_.push_back(L"a dialog or menu stays over the window");
  // What the dialog's showing and moving asked of the grid is painted now,
  // before the answer changes the list, and forgotten.
  forms::testing::pump_messages(50);
  paint_pending(grid_.window());
  if (recorder_) recorder_->forget();
}

PaintedGrid GridOwnPaint::finish() {
  forms::testing::pump_messages(50);
  paint_pending(grid_.window());
  PaintedGrid out;
  if (recorder_) out = grid_.placed(*recorder_);
  recorder_.reset();
  return out;
}

}  // namespace plugin_test
