// The category CSV file: import into the window's categories (tagging every
// object it names through the host's user data) and save back.

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../plugin_base/viewer_api.h"
#include "forms/screen_cursor.h"
#include "forms/string_list.h"
#include "gui_uda.h"
#include "plugin.h"
#include "text_output.h"
#include "texts.h"
#include "trim_blanks.h"

namespace {

std::string to_ansi(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
  return bytes;
}

}  // namespace

bool Tfrm_uda::load_csv(std::wstring path) {
  forms::cursor_wait wait;
  CategoryTable table;
  const viewer::ObjectId all = owner_plugin->all_objects_id;
  // Cleared first, so a file that cannot be read leaves no tags behind either.
  set_user_data(viewer_handle, all, nullptr, true);

  bool result = false;
  forms::string_list file;
  try {
    file.load_from_file(path);
    result = true;
  } catch (...) {
  }

  if (result) {
    try {
      // Line 0 is the header, whatever it holds.
      for (std::size_t i = 1; i < file.lines.size(); ++i) {
        const std::wstring& line = file.lines[i];
        const std::size_t comma = line.find(L',');
        // A line without a comma (a blank line, the second half of a name
        // that held a line break) is no record: the records after it still are.
        if (comma == std::wstring::npos) continue;
        const std::wstring_view record(line);
        const std::wstring global_id = trim_blanks(record.substr(0, comma));
        const std::wstring name = trim_blanks(record.substr(comma + 1));
        if (name.empty()) continue;
        const std::string narrow_id = to_ansi(global_id);
        const viewer::ObjectId id = calculate_object_id(viewer_handle, narrow_id.c_str());
        ObjectsGroup& category = category_in(table, name);
        if (!global_id.empty()) set_user_data(viewer_handle, id, &category, false);
      }
    } catch (...) {
      // What earlier lines did stays; the file counts as read.
    }
  }

  collect_tagged_objects(viewer_handle, all);
  take_groups(table, is_status ? txt_unknown : txt_unbatched);
  return result;
}

bool Tfrm_uda::save_csv(std::wstring path) {
  forms::cursor_wait wait;
  path = with_extension(path, text_of(viewer_handle, is_status ? "extension_uda3" : "extension_uda4"));
  try {
    std::vector<std::wstring> lines{is_status ? L"IFC GUID,STATUS" : L"IFC GUID,BATCH"};
    std::vector<viewer::ObjectInfo2> records;
    for (const ObjectsGroup* group : groups) {
      if (group->is_rest) continue;
      if (group->ids.empty()) {
        // Keeps a category without objects through a save and an import.
        lines.push_back(L"," + group->name);
        continue;
      }
      records.assign(group->ids.size(), viewer::ObjectInfo2{});
      get_object_info2(viewer_handle, group->ids.data(), records.data(), static_cast<unsigned>(group->ids.size()));
      // The host's texts hold only until its next call: copied at once.
      for (const viewer::ObjectInfo2& record : records) {
        lines.push_back(std::wstring(record.global_id ? record.global_id : L"") + L"," + group->name);
      }
    }
    write_text_lines(path, lines);
  } catch (...) {
    MessageBoxW(handle(), text_ptr(viewer_handle, "save_error"), L"YOLM", MB_ICONERROR);
  }
  return true;
}
