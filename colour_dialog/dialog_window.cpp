/*
 * Builds the colour dialog's window. It has a compact layout with basic and custom swatch grids
 * and OK/Cancel, plus a right-hand panel (preview, four channel editors, add button) that stays
 * hidden until expand widens the window. colour_ is the one current colour. set_colour updates it
 * and the preview, and then either loads its channels into the editors when the colour came from a
 * grid or the constructor, or clears both grid selections when it came from the editors.
 * add_custom appends to custom_, which custom() exposes afterwards.
 */
#include "colour_dialog/dialog_window.h"

#include <algorithm>

#include "colour_dialog/basic_colours.h"
#include "colour_dialog/colour_dialog.h"
#include "colour_dialog/custom_colours.h"
#include "colour_dialog/dialog_texts.h"

namespace colour_dialog {

namespace {
// These are client sizes in pixels. The right-hand panel starts at x 232, inside the doubled
// expanded_width.
constexpr int compact_width = 224, expanded_width = 448, window_height = 300;

forms::form_args window_args(HWND parent)
{
    forms::form_args a;
    a.owner = parent;
    a.border = forms::border_style::dialog;
    // The caption is read when the window is built, so set_text must come before construction to
    // take effect.
    a.caption = text(text_id::caption);
    a.client_width = compact_width;
    a.client_height = window_height;
    a.position = forms::form_position::screen_center;
    return a;
}

// Gives the control a dialog ID, so GetDlgItem can find it by its control_id value.
void set_id(forms::control& c, int id) { SetWindowLongPtrW(c.handle(), GWLP_ID, id); }

int index_of(const std::vector<std::uint32_t>& colours, std::uint32_t c)
{
    auto it = std::find(colours.begin(), colours.end(), c);
    // Returns -1 when the colour is absent, which set_selected treats as no selection.
    return it == colours.end() ? -1 : static_cast<int>(it - colours.begin());
}
}  // namespace

dialog_window::dialog_window(HWND parent, std::uint32_t colour, std::vector<std::uint32_t> custom)
    : form(window_args(parent)),
      colour_(colour),
      custom_(std::move(custom)),
      lbl_basic(*this, {.bounds = {8, 8, 208, 14}, .caption = text(text_id::basic_colours)}),
      grd_basic(*this, {.bounds = {8, 24, 208, 132}, .columns = 8, .rows = 6}),
      lbl_custom(*this, {.bounds = {8, 164, 208, 14}, .caption = text(text_id::custom_colours)}),
      grd_custom(*this, {.bounds = {8, 180, 208, 44}, .columns = 8, .rows = 2}),
      btn_define(*this, {.bounds = {8, 234, 208, 23}, .caption = text(text_id::define_custom_colour)}),
      btn_ok(*this, {.bounds = {8, 268, 100, 23}, .caption = L"OK", .modal_result = forms::modal_ok}),
      btn_cancel(*this, {.bounds = {116, 268, 100, 23}, .caption = text(text_id::cancel),
                         .modal_result = forms::modal_cancel}),
      preview(*this, {.bounds = {232, 24, 208, 80}, .selectable = false}),
      lbl_red(*this, {.bounds = {232, 119, 60, 14}, .caption = L"Red:"}),
      lbl_green(*this, {.bounds = {232, 145, 60, 14}, .caption = L"Green:"}),
      lbl_blue(*this, {.bounds = {232, 171, 60, 14}, .caption = L"Blue:"}),
      lbl_alpha(*this, {.bounds = {232, 197, 60, 14}, .caption = L"Alpha:"}),
      edt_red(*this, {.bounds = {296, 116, 64, 21}}),
      edt_green(*this, {.bounds = {296, 142, 64, 21}}),
      edt_blue(*this, {.bounds = {296, 168, 64, 21}}),
      edt_alpha(*this, {.bounds = {296, 194, 64, 21}}),
      btn_add(*this, {.bounds = {232, 234, 208, 23}, .caption = text(text_id::add_to_custom_colours)})
{
    set_id(grd_basic, control_id::basic);
    set_id(grd_custom, control_id::custom);
    set_id(btn_define, control_id::define_custom);
    set_id(btn_ok, control_id::ok);
    set_id(btn_cancel, control_id::cancel);
    set_id(preview, control_id::preview);
    set_id(edt_red, control_id::red);
    set_id(edt_green, control_id::green);
    set_id(edt_blue, control_id::blue);
    set_id(edt_alpha, control_id::alpha);
    set_id(btn_add, control_id::add_custom);

    grd_basic.set_colours({basic_colours.begin(), basic_colours.end()});
    grd_custom.set_colours(custom_);
    // In compact mode the ten right-hand controls are hidden; expand shows exactly this same set.
    for (forms::control* c : std::initializer_list<forms::control*>{&preview, &lbl_red, &lbl_green, &lbl_blue,
                                                                     &lbl_alpha, &edt_red, &edt_green, &edt_blue,
                                                                     &edt_alpha, &btn_add})
        c->set_visible(false);

    // Picking a basic cell clears the custom grid's selection, so at most one grid shows a
    // selection. Passing false loads the colour into the editors; because set_value does not run
    // on_change, this does not loop back.
    grd_basic.on_select = [this](int i) {
        grd_custom.set_selected(-1);
        set_colour(grd_basic.colours()[static_cast<size_t>(i)], false);
    };
    grd_custom.on_select = [this](int i) {
        grd_basic.set_selected(-1);
        set_colour(grd_custom.colours()[static_cast<size_t>(i)], false);
    };
    // Assembles AARRGGBB from the editors, each clamped by number_edit::value. For example, red
    // 16, green 32, blue 48 and alpha 128 give 0x80102030.
    auto from_editors = [this] {
        auto v = [](const number_edit& e) { return static_cast<std::uint32_t>(e.value()); };
        set_colour((v(edt_alpha) << 24) | (v(edt_red) << 16) | (v(edt_green) << 8) | v(edt_blue), true);
    };
    // Every editor triggers the same rebuild. Passing true keeps set_colour from rewriting the
    // editors while they are being typed in.
    edt_red.on_change = from_editors;
    edt_green.on_change = from_editors;
    edt_blue.on_change = from_editors;
    edt_alpha.on_change = from_editors;
    btn_define.on_click = [this] { expand(); };
    btn_add.on_click = [this] { add_custom(); };

    // Loads the editors and preview with the starting colour. The basic grid is searched first,
    // and the custom grid only when the colour is not a basic one.
    set_colour(colour_, false);
    grd_basic.set_selected(index_of(grd_basic.colours(), colour_));
    if (grd_basic.selected() < 0) grd_custom.set_selected(index_of(custom_, colour_));
}

void dialog_window::set_colour(std::uint32_t colour, bool from_editors)
{
    colour_ = colour;
    preview.set_colours({colour});
    // A colour built in the editors no longer stands for a chosen cell, so both selections are
    // dropped and the editors are left as typed.
    if (from_editors) {
        grd_basic.set_selected(-1);
        grd_custom.set_selected(-1);
        return;
    }
    edt_red.set_value(static_cast<int>((colour >> 16) & 0xFF));
    edt_green.set_value(static_cast<int>((colour >> 8) & 0xFF));
    edt_blue.set_value(static_cast<int>(colour & 0xFF));
    // Shifting a 32-bit value right by 24 leaves only the alpha byte, so no mask is needed.
    edt_alpha.set_value(static_cast<int>(colour >> 24));
}

void dialog_window::expand()
{
    // Expanding happens once; later calls return at once, and the button that calls it is disabled
    // below.
    if (expanded_) return;
    expanded_ = true;
    RECT r{0, 0, expanded_width, window_height};
    // Turns the wanted client size into an outer window size for this window's styles; FALSE means
    // no menu bar.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_EXSTYLE)));
    // grow is the increase in outer width. Moving left by half of it keeps the window centred; for
    // example, a grow of 224 moves it 112 pixels left.
    int grow = (r.right - r.left) - width();
    set_position(left() - grow / 2, top());
    set_size(r.right - r.left, r.bottom - r.top);
    for (forms::control* c : std::initializer_list<forms::control*>{&preview, &lbl_red, &lbl_green, &lbl_blue,
                                                                     &lbl_alpha, &edt_red, &edt_green, &edt_blue,
                                                                     &edt_alpha, &btn_add})
        c->set_visible(true);
    btn_define.set_enabled(false);
    edt_red.set_focus();
}

void dialog_window::add_custom()
{
    // A full list drops its first, oldest entry, so sixteen entries stay sixteen after the add.
    if (custom_.size() >= max_custom_colours) custom_.erase(custom_.begin());
    custom_.push_back(colour_);
    grd_custom.set_colours(custom_);
    grd_basic.set_selected(-1);
    // The newly added colour, now the last entry, becomes the selected cell.
    grd_custom.set_selected(static_cast<int>(custom_.size()) - 1);
}

}  // namespace colour_dialog
