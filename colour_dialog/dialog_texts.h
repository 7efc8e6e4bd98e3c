#pragma once
#include <string>

namespace colour_dialog {

// The six texts of the colour dialog that a user of it may replace before it is
// shown; its other texts ("OK" and the channel names) stay its own.
enum class text_id { cancel, define_custom_colour, add_to_custom_colours, basic_colours, custom_colours, caption };

void set_text(text_id id, std::wstring text);
std::wstring text(text_id id);
// Puts all six back to the dialog's own texts.
void reset_texts();

}  // namespace colour_dialog
