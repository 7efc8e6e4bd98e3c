#include "gui_uda.h"

#include "plugin.h"

Tfrm_uda* frm_uda = nullptr;
Tfrm_uda* frm_uda3 = nullptr;
Tfrm_uda* frm_uda4 = nullptr;
bool frm_uda3_shown = false;
bool frm_uda4_shown = false;

// TODO(window): to be written.
Tfrm_uda::Tfrm_uda(Plugin* plugin, bool status)
    : forms::form(forms::form_args{}), is_status(status), owner_plugin(plugin), viewer_handle(plugin->viewer_handle) {}
Tfrm_uda::~Tfrm_uda() {}
void Tfrm_uda::CreateParams(forms::create_params&) {}
void Tfrm_uda::FormShow() {}
void Tfrm_uda::update_gui_colors() {}
void Tfrm_uda::create_groups() {}
void Tfrm_uda::apply_colors() {}
void Tfrm_uda::on_model_load() {}
void Tfrm_uda::clear_groups() {}
std::wstring Tfrm_uda::get_csv_file(std::wstring ifc_path) { return ifc_path; }
