#include "gui_add_category.h"

#include "gui_uda.h"

// TODO(commands): to be written.
Tfrm_add_category::Tfrm_add_category(Tfrm_uda* owner)
    : forms::form(forms::form_args{}), owner_window(owner) {}
Tfrm_add_category::~Tfrm_add_category() = default;
bool Tfrm_add_category::add() { return false; }
bool Tfrm_add_category::rename(int) { return false; }
void Tfrm_add_category::cmb_nameChange() {}
void Tfrm_add_category::btn_okClick() {}
