/*
 * Declares dialog_window, the form shown for one run of the colour dialog. It starts from a colour
 * and a custom list. After it closes, colour(), custom() and expanded() report what the user left.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "colour_dialog/number_edit.h"
#include "colour_dialog/swatch_grid.h"
#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"

namespace colour_dialog {

// The window of the colour dialog for one showing.
class dialog_window final : public forms::form {
public:
    dialog_window(HWND parent, std::uint32_t colour, std::vector<std::uint32_t> custom);

    std::uint32_t colour() const noexcept { return colour_; }
    const std::vector<std::uint32_t>& custom() const noexcept { return custom_; }
    bool expanded() const noexcept { return expanded_; }

private:
    void set_colour(std::uint32_t colour, bool from_editors);
    void expand();
    void add_custom();

    // The current colour as AARRGGBB; only set_colour and the constructor write it.
    std::uint32_t colour_;
    // The window's own custom list. add_custom grows it only while it holds fewer than
    // max_custom_colours entries.
    std::vector<std::uint32_t> custom_;
    // Becomes true on the first expand and is never reset.
    bool expanded_ = false;

    forms::label lbl_basic;
    swatch_grid grd_basic;
    forms::label lbl_custom;
    swatch_grid grd_custom;
    forms::button btn_define;
    forms::button btn_ok;
    forms::button btn_cancel;
    // A one-cell, non-selectable grid that shows colour_ over the alpha hatch.
    swatch_grid preview;
    forms::label lbl_red, lbl_green, lbl_blue, lbl_alpha;
    number_edit edt_red, edt_green, edt_blue, edt_alpha;
    forms::button btn_add;
};

}  // namespace colour_dialog
