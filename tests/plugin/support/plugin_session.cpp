/*
 * Builds a host session around a copy of the plug-in DLL. The constructor resets host state and
 * reports, lays out a plugins folder with the DLL and its data files in a temporary root, and
 * clears the per-user folder. It then creates the HostApp and may load the plug-in, while the
 * destructor unloads, destroys the app and removes both folders. Most other methods act through
 * the HostApp or host::state, then pump messages so the effects of a call are handled before the
 * test checks them. The window queries enumerate this thread's top-level windows, leaving out the
 * main window.
 */
#include "plugin_session.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>

#include "host_report.h"
#include "tests/support/test_paths.h"

namespace plugin_test {
namespace {

// Copies every file (not the folders) of one folder into another.
void copy_files(const std::wstring& from, const std::wstring& to) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((from + L"\\*").c_str(), &found);
  // A missing or unreadable folder copies nothing.
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // `to` is joined without a separator, so it must end in a backslash, as data_dir_ does.
    test_support::copy_file(from + L"\\" + found.cFileName, to + found.cFileName);
  } while (FindNextFileW(h, &found));
  FindClose(h);
}

std::wstring local_app_data() {
  wchar_t buffer[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, buffer);
  return buffer;
}

std::wstring text_of_window(HWND h) {
  const int n = GetWindowTextLengthW(h);
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  // Room for n characters and the terminator, then cut to what GetWindowTextW copied, for example
  // 0 for a window without text.
  text.resize(static_cast<std::size_t>(GetWindowTextW(h, text.data(), n + 1)));
  return text;
}

struct thread_windows {
  HWND except;
  std::vector<HWND> found;
};

BOOL CALLBACK collect_window(HWND h, LPARAM lp) {
  auto* w = reinterpret_cast<thread_windows*>(lp);
  // Only the main window is left out; EnumThreadWindows itself visits only top-level windows.
  if (h != w->except) w->found.push_back(h);
  return TRUE;
}

}  // namespace

PluginSession::PluginSession(const session_options& options) {
  host::state().reset();
  host::clear_reports();
  host::state().language = options.language;
  host::state().recording = options.record;

  // The distribution's layout under a base name of this process's own.
  const std::wstring base = L"yolm_" + std::to_wstring(GetCurrentProcessId());
  root_ = test_support::make_temp_dir(L"session");
  const std::wstring plugins = root_ + L"\\plugins\\";
  data_dir_ = plugins + base + L"_data\\";
  // substr drops the trailing backslash; create_dirs and remove_tree are given folders without it
  // here.
  test_support::create_dirs(data_dir_.substr(0, data_dir_.size() - 1));
  dll_path_ = plugins + base + L".dll";
  test_support::copy_file(test_support::windows_path(YOLM_DLL_PATH), dll_path_);
  copy_files(test_support::windows_path(YOLM_DATA_DIR), data_dir_);
  user_data_dir_ = local_app_data() + L"\\Qwenta\\plugins\\" + base + L"\\";
  // Removed before the HostApp exists, so the plug-in starts without colour files from an earlier
  // session of the same base name.
  test_support::remove_tree(user_data_dir_.substr(0, user_data_dir_.size() - 1));

  app_ = std::make_unique<host::HostApp>();
  // SW_SHOWNOACTIVATE shows the main window without taking the activation.
  if (options.show_main_window) ShowWindow(main_window(), SW_SHOWNOACTIVATE);
  pump(20);
  if (options.load) load();
}

PluginSession::~PluginSession() {
  // Runs while app_ still exists, because unload reaches the plug-in through it.
  unload();
  app_.reset();
  pump(10);
  test_support::remove_tree(user_data_dir_.substr(0, user_data_dir_.size() - 1));
  test_support::remove_tree(root_);
}

bool PluginSession::load() {
  const bool ok = app_->load_plugin(dll_path_);
  pump(10);
  return ok;
}

void PluginSession::unload() {
  // Answers at once when there is no app or no loaded plug-in, so the destructor after an explicit
  // unload does nothing here.
  if (!app_ || !app_->plugin().loaded()) return;
  app_->plugin().unload();
  app_->window().refresh();
  pump(10);
}

void PluginSession::record_calls() {
  host::state().recording = true;
  host::state().calls.clear();
}

bool PluginSession::open_model(const std::wstring& path) {
  std::string error;
  const bool ok = app_->open_model(path, error);
  pump(10);
  return ok;
}

void PluginSession::model_loaded(const std::wstring& ifc_path) {
  host::State& s = host::state();
  s.ifc_path = ifc_path;
  // An empty path means no model is loaded.
  s.model_loaded = !ifc_path.empty();
  // The host window takes the new model before the plug-in's model-load callback runs.
  app_->window().model_changed();
  app_->plugin().model_loaded();
  app_->window().refresh();
  pump(10);
}

host::Object& PluginSession::add_object(viewer::ObjectId parent, const std::string& global_id,
                                        const std::string& entity, const std::wstring& name) {
  return host::state().add_object(parent, global_id, entity, name);
}

std::vector<host::Button> PluginSession::ribbon_buttons() const {
  const host::State& s = host::state();
  std::vector<host::Button> out;
  for (const host::Button& b : s.buttons) {
    // Sub buttons are skipped, and a button is added once for every group with its group id.
    if (b.kind == host::Button::sub) continue;
    for (const host::Group& g : s.groups)
      if (g.id == b.group_id) out.push_back(b);
  }
  return out;
}

int PluginSession::button_id(const std::wstring& caption) const {
  for (const host::Button& b : ribbon_buttons())
    if (b.caption == caption) return b.id;
  // An unknown caption gives 0, which click then passes on to click_button.
  return 0;
}

bool PluginSession::click(int id) {
  const bool ok = host::click_button(id);
  // The host window is refreshed and messages are pumped whether or not the click succeeded.
  app_->window().refresh();
  pump(20);
  return ok;
}

void PluginSession::pump(DWORD ms) { app_->pump(ms); }

HWND PluginSession::find_window(const std::wstring& caption) const {
  for (HWND h : top_level_windows())
    if (text_of_window(h) == caption) return h;
  return nullptr;
}

std::vector<HWND> PluginSession::top_level_windows() const {
  thread_windows w{app_ ? app_->window().handle() : nullptr, {}};
  EnumThreadWindows(GetCurrentThreadId(), collect_window, reinterpret_cast<LPARAM>(&w));
  return w.found;
}

std::vector<HWND> PluginSession::plugin_windows() const {
  std::vector<HWND> out;
  // Looked up by the copy's full path, so this is null once the DLL is unloaded and the list is
  // then empty.
  const HMODULE dll = GetModuleHandleW(dll_path_.c_str());
  if (!dll) return out;
  for (HWND h : top_level_windows())
    if (reinterpret_cast<HMODULE>(GetClassLongPtrW(h, GCLP_HMODULE)) == dll) out.push_back(h);
  return out;
}

std::string PluginSession::violations() const {
  std::string out;
  for (const std::string& v : host::state().violations) out += v + "\n";
  return out;
}

void write_text_file(const std::wstring& path, const std::string& bytes) { test_support::write_file(path, bytes); }
std::wstring windows_path(const std::string& unix_path) { return test_support::windows_path(unix_path); }
std::string narrow(const std::wstring& text) { return test_support::narrow(text); }

}  // namespace plugin_test
