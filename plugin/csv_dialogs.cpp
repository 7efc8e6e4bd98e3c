// The bottom panel's open and save buttons: each offers the category file
// beside the loaded model in its file dialog, then imports or saves the
// chosen file.

#include "forms/file_paths.h"
#include "gui_uda.h"
#include "plugin.h"

namespace {

// Folder, file name and filter of either dialog before it is shown. Without a
// model the name is emptied and the folder stays as the dialog last had it.
void prepare(Tfrm_uda& w, forms::file_dialog& dialog) {
  const std::wstring ifc = w.owner_plugin->get_ifc_file();
  if (!ifc.empty()) {
    dialog.initial_dir = forms::extract_file_dir(ifc);
    dialog.file_name = Plugin::get_display_file_name(w.get_csv_file(forms::extract_file_name(ifc)));
  } else {
    dialog.file_name.clear();
  }
  dialog.filter = w.txt_filter;
}

}  // namespace

void Tfrm_uda::btn_openClick() {
  prepare(*this, *open_dialog);
  if (!open_dialog->execute(handle())) return;
  // An unreadable file leaves the rest group alone: no property fallback here.
  clear_groups();
  load_csv(open_dialog->file_name);
  apply_colors();
}

void Tfrm_uda::btn_saveClick() {
  prepare(*this, *save_dialog);
  if (!save_dialog->execute(handle())) return;
  save_csv(save_dialog->file_name);  // reports its own failure
}
