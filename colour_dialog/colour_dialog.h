#pragma once
#include <windows.h>

#include <cstdint>

#include "colour_dialog/dialog_texts.h"
#include "colour_dialog/initialization.h"
#include "forms/component.h"
#include "forms/string_list.h"

namespace colour_dialog {

// Control ids inside the dialog window, for code that drives it (tests).
namespace control_id {
inline constexpr int ok = 1;        // IDOK: Enter presses it
inline constexpr int cancel = 2;    // IDCANCEL: Escape presses it
inline constexpr int basic = 1001;  // the basic colours
inline constexpr int custom = 1002; // the custom colours
inline constexpr int define_custom = 1003;
inline constexpr int add_custom = 1004;
inline constexpr int preview = 1005;
inline constexpr int red = 1011;
inline constexpr int green = 1012;
inline constexpr int blue = 1013;
inline constexpr int alpha = 1014;
}  // namespace control_id

// The plug-in's colour dialog: a modal window centred on
// the screen with 48 basic colours, up to 16 custom colours, and (after
// "define custom colour") a picker with red, green, blue and alpha editors and
// "add to custom colours". It opens with the colour it returned last.
// The custom colours travel as a string list (one AARRGGBB line per colour), which
// the caller loads and saves whole; the dialog shows the list's colours when it
// opens and rewrites the list when the user confirms.
// Left out: HSL and hexadecimal editors, a colour spectrum, options.
class dialog : public forms::component {
public:
    std::uint32_t color = 0xFF000000;  // 0xAARRGGBB
    forms::string_list custom_colors;

    // Shows the dialog modally (over parent, when given); true when the user
    // confirmed, and then color and custom_colors hold the choice.
    bool execute(HWND parent = nullptr);
};

}  // namespace colour_dialog
