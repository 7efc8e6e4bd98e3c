#include "gui_uda.h"

// TODO(window): to be written.
void Tfrm_uda::update_grid_col_widths() {}
void Tfrm_uda::FormResize() {}
void Tfrm_uda::gridDrawCell(int, int, const RECT&) {}
