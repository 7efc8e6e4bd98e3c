// The data export: the batch categories object by object, with each
// object's name, description, entity, tag and the minimum corner of its
// bounding box in thousandths, as a CSV file the user picks.

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "../forms/file_dialogs.h"
#include "../forms/file_paths.h"
#include "../forms/screen_cursor.h"
#include "../plugin_base/viewer_api.h"
#include "gui_uda.h"
#include "objects_group.h"
#include "plugin.h"
#include "text_output.h"
#include "texts.h"

namespace {

constexpr const wchar_t* export_header = L"IFC GUID,BATCH,NAME,DESCRIPTION,ENTITY,TAG,X-min,Y-min,Z-min";

// A field as it stands, or in double quotes with its inner quotes doubled
// when it holds a comma, a double quote or a line break (which would
// otherwise end the field or the line early).
std::wstring csv_field(std::wstring_view text) {
  if (text.find_first_of(L",\"\r\n") == std::wstring_view::npos) return std::wstring(text);
  std::wstring quoted = L"\"";
  for (wchar_t c : text) {
    if (c == L'"') quoted += L'"';
    quoted += c;
  }
  quoted += L'"';
  return quoted;
}

std::wstring_view text_or_empty(const wchar_t* text) { return text ? std::wstring_view(text) : std::wstring_view(); }

// An IFC entity name (narrow) through the ANSI code page.
std::wstring widen(const char* text) {
  if (!text || !*text) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 1) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  wide.resize(static_cast<std::size_t>(n) - 1);
  return wide;
}

// A coordinate in metres as whole thousandths, truncated toward zero; a
// product that is not a number or lies outside the signed 64-bit range gives
// the smallest signed 64-bit number.
long long export_thousandths(double metres) {
  const double product = metres * 1000.0;
  constexpr double limit = 9223372036854775808.0;  // 2^63
  if (std::isnan(product) || product >= limit || product < -limit) return std::numeric_limits<long long>::min();
  return static_cast<long long>(product);
}

}  // namespace

void Plugin::export_command() {
  if (!frm_uda4) frm_uda4 = new Tfrm_uda(this, false);
  if (frm_uda4->groups.empty()) frm_uda4->create_groups();

  forms::save_dialog dialog;
  const wchar_t* loaded = get_loaded_ifc_path(viewer_handle);
  const std::wstring ifc = loaded ? loaded : L"";
  if (!ifc.empty()) {
    dialog.initial_dir = forms::extract_file_dir(ifc);
    std::wstring name = forms::extract_file_name(ifc);
    if (name.size() > 4) name.resize(name.size() - 4);
    name += text_ptr(viewer_handle, "extension_export");
    dialog.file_name = get_display_file_name(name);
  }
  dialog.filter = text_of(viewer_handle, "filter_export");
  dialog.filter_index = 1;
  if (dialog.execute(main_window)) export_yolm_data(dialog.file_name);
}

void Plugin::export_yolm_data(std::wstring path) {
  forms::cursor_wait wait;
  const std::wstring ext = text_of(viewer_handle, "extension_export");
  if (!ext.empty()) path = with_extension(path, ext);

  bool failed = false;
  try {
    std::vector<std::wstring> lines;
    lines.emplace_back(export_header);
    if (frm_uda4) {
      std::vector<viewer::ObjectInfo> infos;
      std::vector<viewer::ObjectInfo2> infos2;
      for (const ObjectsGroup* g : frm_uda4->groups) {
        if (g->is_rest || g->ids.empty()) continue;
        const unsigned count = static_cast<unsigned>(g->ids.size());
        infos.assign(count, viewer::ObjectInfo{});
        infos2.assign(count, viewer::ObjectInfo2{});
        get_object_info(viewer_handle, g->ids.data(), infos.data(), count);
        get_object_info2(viewer_handle, g->ids.data(), infos2.data(), count);
        const std::wstring batch = csv_field(g->name);
        for (unsigned i = 0; i < count; ++i) {
          const viewer::ObjectInfo& info = infos[i];
          const viewer::ObjectInfo2& info2 = infos2[i];
          std::wstring line = csv_field(text_or_empty(info2.global_id));
          line += L',';
          line += batch;
          line += L',';
          line += normalize(std::wstring(text_or_empty(info.name)));
          line += L',';
          line += normalize(std::wstring(text_or_empty(info.description)));
          line += L',';
          line += widen(info.entity);
          line += L',';
          line += normalize(std::wstring(text_or_empty(info2.tag)));
          line += L',';
          viewer::Bounds bounds{};
          if (get_bounds(viewer_handle, g->ids[i], &bounds)) {
            line += std::to_wstring(export_thousandths(bounds.min_x));
            line += L',';
            line += std::to_wstring(export_thousandths(bounds.min_y));
            line += L',';
            line += std::to_wstring(export_thousandths(bounds.min_z));
          } else {
            line += L",,";
          }
          lines.push_back(std::move(line));
        }
      }
    }
    write_text_lines(path, lines);
  } catch (...) {
    failed = true;
  }
  // Shown while the hourglass is still up: the cursor comes back once the box is closed.
  if (failed) MessageBoxW(main_window, text_ptr(viewer_handle, "save_error"), L"YOLM", MB_ICONERROR | MB_OK);
}

namespace {

void remove_all(std::wstring& text, std::wstring_view what) {
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

std::wstring Plugin::normalize(std::wstring text) {
  remove_all(text, L",");
  remove_all(text, L"\"");
  remove_all(text, L"\r\n");
  remove_all(text, L"\n");
  return text;
}
