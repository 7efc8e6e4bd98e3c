/*
 * A custom-drawn grid. Row 0 is a fixed header, the rows from top_row_ scroll vertically beneath
 * it, and every cell's content comes from on_draw_cell, drawn through a shared canvas into an
 * off-screen bitmap. Each row band is row_height_ plus a one-pixel line, and each column is its
 * width plus a line. Keyboard, wheel and left clicks go through move_to, which asks on_select_cell
 * before set_current changes the cell and scrolls it into view. Changing the counts or the row
 * height clamps current_, updates the scroll bar and repaints.
 */
#include "forms/draw_grid.h"

#include <windowsx.h>

#include <algorithm>

#include "forms/container.h"
#include "forms/popup_menu.h"
#include "forms/safe_call.h"
#include "forms/screen_cursor.h"

namespace forms {

namespace {
constexpr int line = 1;  // width of the lines between cells
}

draw_grid::draw_grid(container& parent, const draw_grid_args& args)
    : control(parent, args.bounds, args.alignment),
      col_widths_(static_cast<size_t>(std::max(args.col_count, 1)), args.default_col_width),
      default_col_width_(args.default_col_width),
      row_count_(std::max(args.row_count, 2)),
      row_height_(std::max(args.default_row_height, 1))
{
    const bounds& b = args.bounds;
    // CS_DBLCLKS makes the window receive WM_LBUTTONDBLCLK, which raises on_dbl_click.
    create_own({L"yolm_draw_grid", CS_DBLCLKS, nullptr}, WS_EX_CLIENTEDGE,
               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, L"", b.left, b.top, b.width, b.height,
               parent.container_handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id())));
    attach();
    update_scroll_bar();
}

void draw_grid::set_col_count(int count)
{
    col_widths_.resize(static_cast<size_t>(std::max(count, 1)), default_col_width_);
    // Keeps the current column inside the new count; for example, shrinking from 5 columns to 3
    // moves column 4 to column 2.
    current_.col = std::min(current_.col, col_count() - 1);
    invalidate();
}

void draw_grid::set_row_count(int count)
{
    row_count_ = std::max(count, 2);
    current_.row = std::min(current_.row, row_count_ - 1);
    update_scroll_bar();
    scroll_into_view();
    invalidate();
}

void draw_grid::set_default_row_height(int height)
{
    row_height_ = std::max(height, 1);
    update_scroll_bar();
    scroll_into_view();
    invalidate();
}

int draw_grid::col_width(int col) const noexcept
{
    // Columns out of range read as 0 wide.
    return col >= 0 && col < col_count() ? col_widths_[static_cast<size_t>(col)] : 0;
}

void draw_grid::set_col_width(int col, int width)
{
    if (col < 0 || col >= col_count()) return;
    // Negative widths are stored as 0.
    col_widths_[static_cast<size_t>(col)] = std::max(width, 0);
    invalidate();
}

int draw_grid::client_width() const noexcept
{
    RECT r{};
    GetClientRect(handle(), &r);
    return r.right;
}

int draw_grid::client_height() const noexcept
{
    RECT r{};
    GetClientRect(handle(), &r);
    return r.bottom;
}

// Counts the full rows that fit below the header, each band being the row height plus a line, and
// never less than 1. For example, a client height of 308 with 18-pixel rows gives (308 - 19) / 19
// = 15.
int draw_grid::visible_row_count() const noexcept
{
    int room = client_height() - (row_height_ + line);
    return std::max(room / (row_height_ + line), 1);
}

void draw_grid::set_current(int col, int row)
{
    // The old cell is invalidated while current_ still names it and before any scrolling moves it.
    invalidate_cell(current_.col, current_.row);
    // The header is never current, so rows are clamped to 1..row_count_-1; unlike move_to, this
    // raises no on_select_cell.
    current_ = {std::clamp(col, 0, col_count() - 1), std::clamp(row, 1, row_count_ - 1)};
    scroll_into_view();
    invalidate_cell(current_.col, current_.row);
}

int draw_grid::col_left(int col) const noexcept
{
    int x = 0;
    // Sums the widths and lines of the columns before col, stopping at the column count.
    for (int c = 0; c < col && c < col_count(); ++c) x += col_widths_[static_cast<size_t>(c)] + line;
    return x;
}

RECT draw_grid::cell_rect(int col, int row) const noexcept
{
    // Returns an empty rectangle for cells out of range or scrolled out of view, and callers test
    // for a non-empty width.
    if (col < 0 || col >= col_count() || row < 0 || row >= row_count_) return {};
    int y;
    if (row == 0)
        y = 0;
    else if (row < top_row_ || row >= top_row_ + visible_row_count() + 1)
        return {};
    else
        y = (row_height_ + line) * (1 + row - top_row_);
    int x = col_left(col);
    return {x, y, x + col_width(col), y + row_height_};
}

grid_cell draw_grid::mouse_to_cell(int x, int y) const noexcept
{
    if (x < 0 || y < 0) return {};
    int col = -1;
    // edge is the right side of column c including its line, so a click on a line belongs to the
    // column to its left.
    for (int c = 0, edge = 0; c < col_count(); ++c) {
        edge += col_widths_[static_cast<size_t>(c)] + line;
        if (x < edge) {
            col = c;
            break;
        }
    }
    int band = y / (row_height_ + line);
    // Band 0 is the header, and band b below it shows row top_row_ + b - 1. For example, y = 40
    // with 19-pixel bands is band 2, which is row top_row_ + 1.
    int row = band == 0 ? 0 : top_row_ + band - 1;
    // A point past the last column or row gives a default-built grid_cell.
    if (col < 0 || row >= row_count_) return {};
    return {col, row};
}

void draw_grid::invalidate() noexcept
{
    // FALSE skips erasing, because paint fills the whole client area itself.
    if (handle()) InvalidateRect(handle(), nullptr, FALSE);
}

void draw_grid::invalidate_cell(int col, int row) noexcept
{
    RECT r = cell_rect(col, row);
    if (r.right > r.left) InvalidateRect(handle(), &r, FALSE);
}

void draw_grid::move_to(int col, int row, bool always)
{
    col = std::clamp(col, 0, col_count() - 1);
    row = std::clamp(row, 1, row_count_ - 1);
    // Without always, choosing the current cell again does nothing; clicks pass always, so
    // on_select_cell runs even for the same cell.
    if (!always && col == current_.col && row == current_.row) return;
    bool can_select = true;
    raise(on_select_cell, col, row, can_select);
    // Nothing moves if the handler cleared can_select or the window is gone.
    if (!can_select || !handle()) return;
    set_current(col, row);
}

void draw_grid::scroll_to(int top_row)
{
    // The largest top row that still fills a page, never below 1. For example, 30 rows with 15
    // visible give 15, which shows rows 15 to 29.
    int last_top = std::max(row_count_ - visible_row_count(), 1);
    top_row = std::clamp(top_row, 1, last_top);
    // Returns early when the top row is unchanged, so there is no repaint.
    if (top_row == top_row_) return;
    top_row_ = top_row;
    update_scroll_bar();
    invalidate();
}

void draw_grid::scroll_into_view()
{
    int visible = visible_row_count();
    // A row above the page becomes the top row, and a row below it becomes the last fully visible
    // row.
    if (current_.row < top_row_)
        scroll_to(current_.row);
    else if (current_.row >= top_row_ + visible)
        scroll_to(current_.row - visible + 1);
    else
        scroll_to(top_row_);  // keeps the top row valid after the row count shrank
}

void draw_grid::update_scroll_bar()
{
    if (!handle()) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 1;
    // The range covers the data rows and the page is the visible count, so the thumb position
    // equals top_row_.
    info.nMax = row_count_ - 1;
    info.nPage = static_cast<UINT>(visible_row_count());
    info.nPos = top_row_;
    SetScrollInfo(handle(), SB_VERT, &info, TRUE);
}

unsigned draw_grid::shift_from(WPARAM wparam) const noexcept
{
    unsigned s = 0;
    if (wparam & MK_SHIFT) s |= shift_shift;
    if (wparam & MK_CONTROL) s |= shift_ctrl;
    // Alt is not reported in the mouse wparam, so its key state is read directly; a negative value
    // means the key is down.
    if (GetKeyState(VK_MENU) < 0) s |= shift_alt;
    if (wparam & MK_LBUTTON) s |= shift_left;
    if (wparam & MK_RBUTTON) s |= shift_right;
    if (wparam & MK_MBUTTON) s |= shift_middle;
    return s;
}

void draw_grid::key_down(WPARAM key)
{
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    int col = current_.col, row = current_.row, page = visible_row_count();
    switch (key) {
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    case VK_LEFT: --col; break;
    case VK_RIGHT: ++col; break;
    case VK_PRIOR: row -= page; break;
    case VK_NEXT: row += page; break;
    // Home and End move across columns, or with Ctrl to the first or last row; move_to clamps any
    // overshoot, such as Page Down near the end.
    case VK_HOME: if (ctrl) row = 1; else col = 0; break;
    case VK_END: if (ctrl) row = row_count_ - 1; else col = col_count() - 1; break;
    default: return;
    }
    move_to(col, row, false);
}

void draw_grid::paint(HDC target)
{
    RECT client{};
    GetClientRect(handle(), &client);
    // A zero-sized client area paints nothing.
    if (client.right <= 0 || client.bottom <= 0) return;
    // Everything is drawn into a memory bitmap and copied to the target once.
    HDC dc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, client.right, client.bottom);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    HGDIOBJ old_font = SelectObject(dc, parent().font());

    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    bool focused = GetFocus() == handle();
    // last_row includes the partly visible row below the page.
    int last_row = std::min(row_count_ - 1, top_row_ + visible_row_count());
    HBRUSH fixed_line = GetSysColorBrush(COLOR_BTNSHADOW);
    HBRUSH cell_line = GetSysColorBrush(COLOR_BTNFACE);

    auto draw_row = [&](int row) {
        for (int col = 0; col < col_count(); ++col) {
            RECT r = cell_rect(col, row);
            if (r.left >= client.right) break;
            bool fixed = row == 0;
            // Only data cells can be current, so the header never highlights.
            bool current = !fixed && col == current_.col && row == current_.row;
            int back = fixed ? COLOR_BTNFACE : current ? COLOR_HIGHLIGHT : COLOR_WINDOW;
            int fore = fixed ? COLOR_BTNTEXT : current ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
            FillRect(dc, &r, GetSysColorBrush(back));
            // Each cell draws the lines to its right and below it; header lines take the shadow
            // colour.
            RECT right_line{r.right, r.top, r.right + line, r.bottom + line};
            RECT bottom_line{r.left, r.bottom, r.right + line, r.bottom + line};
            FillRect(dc, &right_line, fixed ? fixed_line : cell_line);
            FillRect(dc, &bottom_line, fixed ? fixed_line : cell_line);

            // The font and the canvas are reset for every cell, because the previous cell's
            // handler may have changed them.
            SelectObject(dc, parent().font());
            canvas_.reset(dc, GetSysColor(fore));
            // SaveDC and RestoreDC undo any other context state the handler changes.
            int saved = SaveDC(dc);
            raise(on_draw_cell, col, row, r);
            RestoreDC(dc, saved);
            // The focus rectangle is drawn after the handler, so the cell's content does not cover
            // it.
            if (current && focused) DrawFocusRect(dc, &r);
        }
    };
    draw_row(0);
    for (int row = top_row_; row <= last_row; ++row) draw_row(row);
    // Detaching the context makes any later text_out do nothing.
    canvas_.reset(nullptr, 0);

    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    // The original objects are selected back before the bitmap is deleted.
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

LRESULT draw_grid::handle_message(UINT message, WPARAM wparam, LPARAM lparam)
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
        // Paints into the context passed in wparam instead of the window's own.
        paint(reinterpret_cast<HDC>(wparam));
        return 0;
    case WM_ERASEBKGND:
        // Nonzero reports the background as handled, since paint fills it anyway.
        return 1;
    case WM_SIZE:
        update_scroll_bar();
        // A resize changes the page size, so the top row may have to move.
        scroll_into_view();
        invalidate();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Repaints the current cell to add or remove its focus rectangle.
        invalidate_cell(current_.col, current_.row);
        return 0;
    case WM_GETDLGCODE:
        // Asks the dialog manager to pass arrow keys and characters to the grid instead of using
        // them for navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        key_down(wparam);
        return 0;
    case WM_CHAR: {
        wchar_t key = static_cast<wchar_t>(wparam);
        raise(on_key_press, key);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        // Any button focuses the grid, but only the left button selects, and only when the hit row
        // is 1 or more.
        SetFocus(handle());
        int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
        mouse_button b = message == WM_LBUTTONDOWN ? mouse_button::left
                         : message == WM_RBUTTONDOWN ? mouse_button::right
                                                     : mouse_button::middle;
        if (b == mouse_button::left) {
            grid_cell cell = mouse_to_cell(x, y);
            if (cell.row >= 1) move_to(cell.col, cell.row, true);
        }
        // on_mouse_down runs after any change of selection.
        raise(on_mouse_down, b, shift_from(wparam), x, y);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        // A double click raises on_dbl_click and then on_mouse_down with shift_double added; the
        // first press of the pair already came as WM_LBUTTONDOWN.
        raise(on_dbl_click);
        raise(on_mouse_down, mouse_button::left, shift_from(wparam) | shift_double, GET_X_LPARAM(lparam),
              GET_Y_LPARAM(lparam));
        return 0;
    }
    case WM_CONTEXTMENU: {
        if (!popup_menu_) return 0;
        int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
        if (x == -1 && y == -1) {  // from the keyboard: at the current cell
            RECT r = cell_rect(current_.col, current_.row);
            // The menu opens at the cell's bottom-left corner, converted to screen coordinates.
            POINT p{r.left, r.bottom};
            ClientToScreen(handle(), &p);
            x = p.x;
            y = p.y;
        }
        popup_menu_->popup(x, y, handle());
        return 0;
    }
    case WM_MOUSEWHEEL: {
        int delta = GET_WHEEL_DELTA_WPARAM(wparam);
        // Each wheel message moves the current row by one, whatever the size of delta: up for a
        // positive delta, down otherwise.
        move_to(current_.col, current_.row + (delta > 0 ? -1 : 1), false);
        return 0;
    }
    case WM_VSCROLL: {
        int top = top_row_;
        switch (LOWORD(wparam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= visible_row_count(); break;
        case SB_PAGEDOWN: top += visible_row_count(); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(handle(), SB_VERT, &info);
            // nTrackPos is the thumb's live position, and scroll_to clamps it.
            top = info.nTrackPos;
            break;
        }
        case SB_TOP: top = 1; break;
        // row_count_ lies past the last top row, so scroll_to clamps it to the last full page.
        case SB_BOTTOM: top = row_count_; break;
        default: break;
        }
        scroll_to(top);
        return 0;
    }
    case WM_SETCURSOR:
        // When apply_screen_cursor returns true the cursor counts as set; otherwise default
        // handling chooses one.
        if (apply_screen_cursor()) return TRUE;
        break;
    default:
        break;
    }
    return default_handling(message, wparam, lparam);
}

}  // namespace forms
