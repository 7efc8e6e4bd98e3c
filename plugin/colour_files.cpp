// The per-user colour files of the two windows and the colour dialog's
// custom colours. Nothing here reports a failure.

#include "forms/file_paths.h"
#include "gui_uda.h"
#include "plugin.h"
#include "replace_beside.h"
#include "simple_io.h"

namespace {

std::wstring colour_file_path(const Tfrm_uda& window) {
  return window.owner_plugin->user_data_dir + (window.is_status ? L"uda3_colors.dat" : L"uda4_colors.dat");
}

const wchar_t custom_colours_file[] = L"CustomColors.dat";

}  // namespace

void Tfrm_uda::load_colors() {
  try {
    // Either the whole file is read and every category set, or nothing changes.
    const ColorMap colors = read_color_file(colour_file_path(*this));
    for (ObjectsGroup* group : groups) {
      const auto found = colors.find(group->name);
      group->color = found == colors.end() ? 0 : found->second;
    }
  } catch (...) {
  }
}

void Tfrm_uda::save_colors() {
  try {
    forms::force_directories(owner_plugin->user_data_dir);
    const std::wstring path = colour_file_path(*this);
    ColorMap colors;
    try {
      colors = read_color_file(path);
    } catch (...) {
      colors.clear();  // a file that cannot be read whole is rewritten from the categories
    }
    for (const ObjectsGroup* group : groups) colors[group->name] = group->color;
    write_beside_then_replace(path, [&](const std::wstring& target) { write_color_file(target, colors); });
  } catch (...) {
  }
}

void load_custom_colors(colour_dialog::dialog& dialog, const std::wstring& user_data_dir) {
  try {
    dialog.custom_colors.load_from_file(user_data_dir + custom_colours_file);
  } catch (...) {
    dialog.custom_colors.lines.clear();
  }
}

void save_custom_colors(const colour_dialog::dialog& dialog, const std::wstring& user_data_dir) {
  try {
    forms::force_directories(user_data_dir);
    write_beside_then_replace(user_data_dir + custom_colours_file,
                              [&](const std::wstring& target) { dialog.custom_colors.save_to_file(target); });
  } catch (...) {
  }
}
