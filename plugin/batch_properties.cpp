#include "gui_uda.h"

// TODO(csv): to be written.
void Tfrm_uda::read_properties() {}
