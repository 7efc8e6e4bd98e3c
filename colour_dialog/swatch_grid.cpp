/*
 * Implements swatch_grid as a window of its own class that paints a columns×rows grid of colour
 * cells through a memory bitmap and selects a filled cell on a left click. set_colours and
 * set_selected both keep selected_ at -1 or a valid index and repaint. A click goes through
 * set_selected before raising on_select.
 */
#include "colour_dialog/swatch_grid.h"

#include <windowsx.h>

#include "colour_dialog/swatch_painter.h"
#include "forms/container.h"
#include "forms/safe_call.h"

namespace colour_dialog {

swatch_grid::swatch_grid(forms::container& parent, const swatch_grid_args& args)
    : control(parent, args.bounds, forms::align::none),
      columns_(args.columns < 1 ? 1 : args.columns),
      rows_(args.rows < 1 ? 1 : args.rows),
      selectable_(args.selectable)
{
    const forms::bounds& b = args.bounds;
    create_own({L"yolm_swatch_grid", 0, nullptr}, 0, WS_CHILD | WS_VISIBLE, L"", b.left, b.top, b.width, b.height,
               parent.container_handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id())));
    attach();
}

void swatch_grid::set_colours(std::vector<std::uint32_t> colours)
{
    colours_ = std::move(colours);
    // When the list shrinks, a selection that no longer points at a colour is dropped.
    if (selected_ >= static_cast<int>(colours_.size())) selected_ = -1;
    InvalidateRect(handle(), nullptr, FALSE);
}

void swatch_grid::set_selected(int index) noexcept
{
    selected_ = index >= 0 && index < static_cast<int>(colours_.size()) ? index : -1;
    InvalidateRect(handle(), nullptr, FALSE);
}

RECT swatch_grid::cell_rect(int index) const noexcept
{
    RECT client{};
    GetClientRect(handle(), &client);
    // Cells share the client area by integer division, and leftover pixels at the right and bottom
    // stay background; for example, 208/8 gives 26 wide and 132/6 gives 22 high.
    int w = client.right / columns_, h = client.bottom / rows_;
    // Cells are laid out row by row, so index 8 with 8 columns is column 0 of row 1.
    int col = index % columns_, row = index / columns_;
    return {col * w, row * h, col * w + w, row * h + h};
}

void swatch_grid::paint(HDC target)
{
    RECT client{};
    GetClientRect(handle(), &client);
    // Everything is drawn into a memory bitmap and copied in one BitBlt; because WM_ERASEBKGND
    // returns 1, the background is never painted separately on screen.
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The background takes the parent's colour.
    HBRUSH face = CreateSolidBrush(parent().color());
    FillRect(dc, &client, face);
    DeleteObject(face);
    for (int i = 0; i < columns_ * rows_; ++i) {
        RECT cell = cell_rect(i);
        RECT swatch = cell;
        // Only grids with more than one cell leave a 3-pixel gap, so the one-cell preview fills
        // its whole area.
        if (columns_ * rows_ > 1) InflateRect(&swatch, -3, -3);
        if (i < static_cast<int>(colours_.size())) {
            paint_swatch(dc, swatch, colours_[static_cast<size_t>(i)]);
        } else {
            // Cells past the end of colours_ are drawn as sunken empty wells.
            RECT empty = swatch;
            DrawEdge(dc, &empty, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            FillRect(dc, &empty, GetSysColorBrush(COLOR_WINDOW));
        }
        if (selectable_ && i == selected_) {
            // The selection frame sits 1 pixel inside the cell, in the gap around the swatch.
            RECT frame = cell;
            InflateRect(&frame, -1, -1);
            FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWTEXT));
        }
    }
    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    // The old bitmap is selected back before the new one is deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

LRESULT swatch_grid::handle_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(handle(), &ps);
        paint(dc);
        EndPaint(handle(), &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        // WM_PRINTCLIENT supplies the target DC in wparam.
        paint(reinterpret_cast<HDC>(wparam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN: {
        if (!selectable_) return 0;
        POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        // Only filled cells are tested, so a click on an empty cell selects nothing.
        for (int i = 0; i < static_cast<int>(colours_.size()); ++i) {
            RECT cell = cell_rect(i);
            if (PtInRect(&cell, p)) {
                set_selected(i);
                forms::raise(on_select, i);
                break;
            }
        }
        return 0;
    }
    default:
        return default_handling(message, wparam, lparam);
    }
}

}  // namespace colour_dialog
