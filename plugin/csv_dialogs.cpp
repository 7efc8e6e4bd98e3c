#include "gui_uda.h"

// TODO(commands): to be written.
void Tfrm_uda::btn_openClick() {}
void Tfrm_uda::btn_saveClick() {}
