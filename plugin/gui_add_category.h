#pragma once
// Tfrm_add_category: the small modal dialog that asks for a category name,
// to add a category to a window or to rename one of its categories. While the
// user types it drops commas, double quotes and line breaks, keeping the
// caret where the user was typing, and allows OK only for a name that is not
// empty and not yet used in that window. Enter and Escape press no button:
// it closes through its buttons or its close box.

#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/form.h"

class Tfrm_uda;

class Tfrm_add_category : public forms::form {
 public:
  explicit Tfrm_add_category(Tfrm_uda* owner);
  ~Tfrm_add_category() override;

  forms::combo_box* cmb_name = nullptr;
  forms::button* btn_ok = nullptr;
  forms::button* btn_cancel = nullptr;
  Tfrm_uda* owner_window;
  int edit_index = -1;

  // True when the user confirmed and the owner's list was changed.
  bool add();
  bool rename(int index);
  void cmb_nameChange();
  void btn_okClick();
};
