#include "gui_uda.h"

// TODO(commands): to be written.
void Tfrm_uda::select_objects(int) {}
void Tfrm_uda::gridKeyPress(wchar_t&) {}
void Tfrm_uda::gridMouseDown(forms::mouse_button, unsigned, int, int) {}
void Tfrm_uda::gridDblClick() {}
void Tfrm_uda::gridSelectCell(int, int, bool&) {}
void Tfrm_uda::cbx_auto_selectClick() {}
