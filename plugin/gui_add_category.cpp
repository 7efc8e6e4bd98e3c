#include "gui_add_category.h"

#include <algorithm>
#include <memory>

#include "gui_uda.h"
#include "objects_group.h"
#include "plugin.h"
#include "trim_blanks.h"

namespace {

forms::form_args dialog_args(Tfrm_uda* owner) {
  forms::form_args a;
  a.owner = owner ? owner->handle() : nullptr;  // stays in front of its window
  a.border = forms::border_style::dialog;
  a.caption = L"frm_add_category";  // the caller sets it before every show
  a.client_width = 180;
  a.client_height = 70;
  a.position = forms::form_position::designed;  // the caller places it
  a.font_name = L"Tahoma";
  a.font_height = -11;
  return a;
}

}  // namespace

Tfrm_add_category::Tfrm_add_category(Tfrm_uda* owner) : forms::form(dialog_args(owner)), owner_window(owner) {
  // Tab order follows creation order: the name box, OK, Cancel. Neither
  // button is the default or the cancel button: Enter and Escape press none.
  cmb_name = own(std::make_unique<forms::combo_box>(*this, forms::combo_box_args{.bounds = {8, 8, 163, 21}, .sorted = true}));
  btn_ok = own(std::make_unique<forms::button>(
      *this, forms::button_args{.bounds = {8, 35, 75, 25}, .caption = L"Add", .modal_result = forms::modal_ok}));
  btn_cancel = own(std::make_unique<forms::button>(
      *this, forms::button_args{.bounds = {96, 35, 75, 25}, .caption = L"Cancel", .modal_result = forms::modal_cancel}));
  cmb_name->on_change = [this] { cmb_nameChange(); };
  btn_ok->on_click = [this] { btn_okClick(); };
  edit_index = -1;
}

Tfrm_add_category::~Tfrm_add_category() = default;

bool Tfrm_add_category::add() {
  edit_index = -1;
  btn_ok->set_enabled(false);
  cmb_name->set_text(L"");
  return show_modal() == forms::modal_ok;
}

bool Tfrm_add_category::rename(int index) {
  edit_index = index;
  btn_ok->set_enabled(false);
  const auto& groups = owner_window->groups;
  cmb_name->set_text(index >= 0 && static_cast<std::size_t>(index) < groups.size() ? groups[index]->name : L"");
  return show_modal() == forms::modal_ok;
}

void Tfrm_add_category::cmb_nameChange() {
  const std::wstring shown = cmb_name->text();
  const std::wstring clean = Plugin::normalize(shown);
  if (clean != shown) {
    // The caret stays where the user was typing: after what is left of the
    // text before it (a paste: where the paste ended, less what was removed).
    const forms::combo_box::selection_range before = cmb_name->selection();
    auto kept_up_to = [&](int at) {
      const std::size_t head = std::min(static_cast<std::size_t>(std::max(at, 0)), shown.size());
      return static_cast<int>(std::min(Plugin::normalize(shown.substr(0, head)).size(), clean.size()));
    };
    cmb_name->set_text(clean);
    cmb_name->set_selection({kept_up_to(before.start), kept_up_to(before.end)});
  }
  const std::wstring name = trim_blanks(clean);
  bool free = !name.empty();
  for (const ObjectsGroup* g : owner_window->groups)
    if (g->name == name) free = false;
  btn_ok->set_enabled(free);
}

void Tfrm_add_category::btn_okClick() {
  const std::wstring name = trim_blanks(cmb_name->text());
  auto& groups = owner_window->groups;
  if (edit_index >= 0) {
    if (static_cast<std::size_t>(edit_index) < groups.size()) groups[edit_index]->name = name;
    return;
  }
  auto group = std::make_unique<ObjectsGroup>();
  group->name = name;
  groups.push_back(group.get());
  group.release();  // the window owns it from here on
  sort_groups(groups);
}
