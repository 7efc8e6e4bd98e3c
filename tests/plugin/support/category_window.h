#pragma once
// For test programs that link the plug-in's code and are its host: a plug-in
// object bound to the test host's state, with its per-user folder in a fresh
// temporary folder, and one category window built on it (hidden; the window
// is real and owned by a plain main window). The host's texts are the ones the
// window reads, set by hand. Deleting the fixture deletes the window (which
// writes the custom colours, as at unload) and forgets it as the first window.

#include <windows.h>

#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "plugin/gui_uda.h"
#include "plugin/plugin.h"

namespace plugin_test {

class CategoryWindow {
 public:
  // A fresh host state with recording on; the window is the status window
  // when is_status, else the batch window.
  explicit CategoryWindow(bool is_status, std::wstring user_data_dir = {});
  ~CategoryWindow();
  CategoryWindow(const CategoryWindow&) = delete;
  CategoryWindow& operator=(const CategoryWindow&) = delete;

  Tfrm_uda& window() { return *window_; }
  Plugin& plugin() { return plugin_; }
  host::State& host() { return host::state(); }
  // The per-user folder (ends in a backslash) and a scratch folder beside it.
  const std::wstring& user_data_dir() const { return user_data_dir_; }
  const std::wstring& scratch_dir() const { return scratch_; }

  // The window's categories as text: "name[gid,gid]" per category in list
  // order, joined by " ", the rest group written as "|rest name[...]".
  std::string groups_text();
  // The GlobalId the host holds for an object id; "?id" for one it lacks.
  std::string global_id_of(viewer::ObjectId id);

 private:
  HWND main_ = nullptr;
  Plugin plugin_;
  Tfrm_uda* window_ = nullptr;
  std::wstring root_;
  std::wstring user_data_dir_;
  std::wstring scratch_;
};

// A Unicode text as UTF-8, for messages.
std::string utf8(const std::wstring& text);

}  // namespace plugin_test
