#include "gui_uda.h"

// TODO(csv): to be written.
bool Tfrm_uda::load_csv(std::wstring) { return false; }
bool Tfrm_uda::save_csv(std::wstring) { return true; }
