// The data export: the batch categories object by object, with each
// object's name, description, entity, tag and the minimum corner of its
// bounding box in thousandths, as a CSV file the user picks.

#include <windows.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cwchar>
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

// The corners must come out alike in both builds: double arithmetic in
// double precision, which the 32-bit build gets from SSE2 (the x87 unit
// would keep products in extended precision).
static_assert(FLT_EVAL_METHOD == 0, "doubles must be computed in double precision");

namespace {

constexpr const wchar_t* export_header = L"IFC GUID,BATCH,NAME,DESCRIPTION,ENTITY,TAG,X-min,Y-min,Z-min";

// What would end a field or a line of the export early.
constexpr std::wstring_view field_breakers = L",\"\r\n";

// A BATCH or GlobalId field as it stands, or in double quotes (inner quotes
// doubled) when it holds a comma, a double quote or a line break, so that the
// columns of its line stay in place.
void append_csv_field(std::wstring& out, std::wstring_view text) {
  if (text.find_first_of(field_breakers) == std::wstring_view::npos) {
    out += text;
    return;
  }
  out += L'"';
  for (wchar_t c : text) {
    if (c == L'"') out += L'"';
    out += c;
  }
  out += L'"';
}

void append_number(std::wstring& out, long long value) {
  wchar_t digits[32];
  const int n = std::swprintf(digits, 32, L"%lld", value);
  if (n > 0) out.append(digits, static_cast<std::size_t>(n));
}

std::wstring_view text_or_empty(const wchar_t* text) { return text ? std::wstring_view(text) : std::wstring_view(); }

// The entity's narrow text, widened through the ANSI code page.
void append_widened(std::wstring& out, const char* text) {
  if (!text || !*text) return;
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 1) return;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(n));
  MultiByteToWideChar(CP_ACP, 0, text, -1, out.data() + at, n);
  out.resize(at + static_cast<std::size_t>(n) - 1);
}

// A coordinate in thousandths, truncated toward zero. The host composes a
// box corner from placements, so a corner at 1.05 may come as
// 1.0499999999999998; a product that lies within that noise of a whole
// number counts as that number, or truncation would write one thousandth
// less. The noise allowed: one millionth (a nanometre for a model in
// metres), or four units in the last place of the product where that is
// more. A product further from a whole number is truncated.
long long export_thousandths(double metres) {
  const double product = metres * 1000.0;
  constexpr double limit = 9223372036854775808.0;  // 2^63
  if (std::isnan(product) || product >= limit || product < -limit) return std::numeric_limits<long long>::min();
  const double whole = std::round(product);
  const double magnitude = std::fabs(product);
  const double last_place = std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
  const double noise = std::fmax(1e-6, 4 * last_place);
  if (std::fabs(product - whole) <= noise) return static_cast<long long>(whole);
  return static_cast<long long>(product);
}

}  // namespace

void Plugin::export_command() {
  if (!frm_uda4) frm_uda4 = new Tfrm_uda(this, false);
  if (frm_uda4->groups.empty()) frm_uda4->create_groups();

  forms::save_dialog dialog;
  const std::wstring ifc = get_ifc_file();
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
    std::wstring text(export_header);
    text += L"\r\n";
    if (frm_uda4) {
      std::size_t objects = 0;
      for (const ObjectsGroup* g : frm_uda4->groups)
        if (!g->is_rest) objects += g->ids.size();
      text.reserve(text.size() + objects * 128);
      std::vector<viewer::ObjectInfo> infos;
      std::vector<viewer::ObjectInfo2> infos2;
      std::wstring batch;
      for (const ObjectsGroup* g : frm_uda4->groups) {
        if (g->is_rest || g->ids.empty()) continue;
        const unsigned count = static_cast<unsigned>(g->ids.size());
        infos.assign(count, viewer::ObjectInfo{});
        infos2.assign(count, viewer::ObjectInfo2{});
        get_object_info(viewer_handle, g->ids.data(), infos.data(), count);
        get_object_info2(viewer_handle, g->ids.data(), infos2.data(), count);
        batch.clear();
        append_csv_field(batch, g->name);
        for (unsigned i = 0; i < count; ++i) {
          const viewer::ObjectInfo& info = infos[i];
          const viewer::ObjectInfo2& info2 = infos2[i];
          append_csv_field(text, text_or_empty(info2.global_id));
          text += L',';
          text += batch;
          text += L',';
          append_normalized(text, text_or_empty(info.name));
          text += L',';
          append_normalized(text, text_or_empty(info.description));
          text += L',';
          append_widened(text, info.entity);
          text += L',';
          append_normalized(text, text_or_empty(info2.tag));
          text += L',';
          viewer::Bounds bounds{};
          if (get_bounds(viewer_handle, g->ids[i], &bounds)) {
            append_number(text, export_thousandths(bounds.min_x));
            text += L',';
            append_number(text, export_thousandths(bounds.min_y));
            text += L',';
            append_number(text, export_thousandths(bounds.min_z));
          } else {
            text += L",,";
          }
          text += L"\r\n";
        }
      }
    }
    write_text(path, text);
  } catch (...) {
    failed = true;
  }
  // Shown while the hourglass is still up: the cursor comes back once the box is closed.
  if (failed) MessageBoxW(main_window, text_ptr(viewer_handle, "save_error"), L"YOLM", MB_ICONERROR | MB_OK);
}

// Commas and double quotes go, then CR LF pairs and lone LFs, then any CR
// left alone. Together these leave none of the four characters, wherever they
// stand, so one pass that drops each of them gives the same text; it runs for
// three fields of every exported object, hence no copy of its own.
void Plugin::append_normalized(std::wstring& out, std::wstring_view text) {
  std::size_t from = 0;
  for (std::size_t at = text.find_first_of(field_breakers); at != std::wstring_view::npos;
       at = text.find_first_of(field_breakers, from)) {
    out.append(text.substr(from, at - from));
    from = at + 1;
  }
  out.append(text.substr(from));
}

std::wstring Plugin::normalize(std::wstring text) {
  std::wstring clean;
  clean.reserve(text.size());
  append_normalized(clean, text);
  return clean;
}
