#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "forms/canvas.h"
#include "forms/control.h"

namespace forms {

class popup_menu;

enum class mouse_button { left, right, middle };

// Keys and buttons held during a mouse event, as bits.
enum shift_state : unsigned {
    shift_shift = 1,
    shift_alt = 2,
    shift_ctrl = 4,
    shift_left = 8,
    shift_right = 16,
    shift_middle = 32,
    shift_double = 64,
};

struct grid_cell {
    int col = -1;
    int row = -1;
    friend bool operator==(const grid_cell&, const grid_cell&) = default;
};

struct draw_grid_args {
    bounds bounds{};
    align alignment = align::none;
    int col_count = 5;
    int row_count = 5;           // the header row included; at least 2
    int default_col_width = 64;
    int default_row_height = 24;
};

// Stands in for a draw grid with one fixed header row and no fixed column. The
// owner draws every cell in OnDrawCell on a canvas whose background the grid has
// already painted (highlighted for the current cell). Cells are separated by
// one-pixel lines; a line belongs to the cell before it. The current cell moves
// by arrows, Home, End, Ctrl+Home, Ctrl+End, Page Up, Page Down, the wheel and a
// left click; OnSelectCell runs before every move (for a click even onto the
// current cell) and can refuse it. Rows scroll vertically when they exceed the
// view. A right click opens the pop-up menu without moving the current cell.
// OnMouseDown runs for every button press after the grid has acted on it; a
// double click runs OnDblClick, then OnMouseDown with shift_double.
// Left out: fixed columns, editing, range selection, sizing and moving of
// columns by the user, horizontal scrolling.
class draw_grid final : public control {
public:
    draw_grid(container& parent, const draw_grid_args& args);

    std::function<void(int col, int row, const RECT& rect)> on_draw_cell;
    std::function<void(wchar_t& key)> on_key_press;
    std::function<void(mouse_button button, unsigned shift, int x, int y)> on_mouse_down;
    std::function<void()> on_dbl_click;
    std::function<void(int col, int row, bool& can_select)> on_select_cell;

    int col_count() const noexcept { return static_cast<int>(col_widths_.size()); }
    void set_col_count(int count);
    int row_count() const noexcept { return row_count_; }
    void set_row_count(int count);
    int fixed_rows() const noexcept { return 1; }
    int default_row_height() const noexcept { return row_height_; }
    void set_default_row_height(int height);
    int col_width(int col) const noexcept;
    void set_col_width(int col, int width);
    int client_width() const noexcept;
    int client_height() const noexcept;

    int col() const noexcept { return current_.col; }
    int row() const noexcept { return current_.row; }
    // Moves the current cell without running OnSelectCell.
    void set_current(int col, int row);
    int top_row() const noexcept { return top_row_; }
    int visible_row_count() const noexcept;

    // The cell's rectangle in client coordinates (the line after it excluded);
    // empty for a cell that is not in view.
    RECT cell_rect(int col, int row) const noexcept;
    // The cell under a client point, or {-1, -1}.
    grid_cell mouse_to_cell(int x, int y) const noexcept;

    forms::canvas& canvas() noexcept { return canvas_; }
    void set_popup_menu(popup_menu* menu) noexcept { popup_menu_ = menu; }
    void invalidate() noexcept;

protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void paint(HDC dc);
    void move_to(int col, int row, bool always);
    void scroll_to(int top_row);
    void scroll_into_view();
    void update_scroll_bar();
    void invalidate_cell(int col, int row) noexcept;
    int col_left(int col) const noexcept;
    unsigned shift_from(WPARAM wparam) const noexcept;
    void key_down(WPARAM key);

    std::vector<int> col_widths_;
    int default_col_width_;
    int row_count_;
    int row_height_;
    grid_cell current_{0, 1};
    int top_row_ = 1;
    forms::canvas canvas_;
    popup_menu* popup_menu_ = nullptr;
};

}  // namespace forms
