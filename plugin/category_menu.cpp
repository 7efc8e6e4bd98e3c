#include "gui_uda.h"

// TODO(commands): to be written.
void Tfrm_uda::popup_menuPopup() {}
void Tfrm_uda::menu_addClick() {}
void Tfrm_uda::menu_renameClick() {}
void Tfrm_uda::menu_deleteClick() {}
