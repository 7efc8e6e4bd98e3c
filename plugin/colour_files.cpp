#include "gui_uda.h"

// TODO(csv): to be written.
void Tfrm_uda::load_colors() {}
void Tfrm_uda::save_colors() {}
void load_custom_colors(colour_dialog::dialog&, const std::wstring&) {}
void save_custom_colors(const colour_dialog::dialog&, const std::wstring&) {}
