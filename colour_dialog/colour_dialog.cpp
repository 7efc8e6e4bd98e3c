/*
 * Runs the modal colour dialog under GDI+, loading custom colours from the list and storing the
 * colour and list only on OK.
 */
#include "colour_dialog/colour_dialog.h"

#include "colour_dialog/custom_colours.h"
#include "colour_dialog/dialog_window.h"
#include "forms/gdiplus_session.h"

namespace colour_dialog {

bool dialog::execute(HWND parent)
{
    forms::gdiplus_session gdiplus;  // the swatches are painted with GDI+
    dialog_window window(parent, color, read_custom_colours(custom_colors.lines));
    // A failed window leaves color and custom_colors untouched.
    if (!window.handle()) return false;
    if (window.show_modal() != forms::modal_ok) return false;
    color = window.colour();
    custom_colors.lines = write_custom_colours(window.custom());
    return true;
}

}  // namespace colour_dialog
