#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "forms/control.h"

namespace colour_dialog {

struct swatch_grid_args {
    forms::bounds bounds{};
    int columns = 1;
    int rows = 1;
    bool selectable = true;
};

// A block of colour cells, columns x rows, filled row by row from `colours`;
// cells without a colour stay empty and cannot be chosen. A left click on a
// filled cell selects it and runs on_select.
class swatch_grid final : public forms::control {
public:
    swatch_grid(forms::container& parent, const swatch_grid_args& args);

    std::function<void(int index)> on_select;

    void set_colours(std::vector<std::uint32_t> colours);
    const std::vector<std::uint32_t>& colours() const noexcept { return colours_; }
    int selected() const noexcept { return selected_; }
    void set_selected(int index) noexcept;  // -1: none; does not run on_select
    // The cell's rectangle in client coordinates.
    RECT cell_rect(int index) const noexcept;

protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void paint(HDC dc);
    int columns_, rows_;
    bool selectable_;
    std::vector<std::uint32_t> colours_;
    int selected_ = -1;
};

}  // namespace colour_dialog
