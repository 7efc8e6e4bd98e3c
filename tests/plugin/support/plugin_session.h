#pragma once
// A test program that is the host: a fresh host state, the host's real main
// window, and the real yolm DLL loaded into it the host's way. The DLL is a
// copy laid out as in the distribution (a "plugins" folder holding the DLL and
// its data folder with the language files and images), under a base name of
// this process's own, so that its per-user folder (colour files, custom
// colours) belongs to this test program alone; that folder is emptied when a
// session starts and when it ends.
//
// Programs using it are added with yolm_add_host_test (tests/plugin/CMakeLists.txt).

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "host_app.h"
#include "host_events.h"
#include "tests/support/call_record.h"

namespace plugin_test {

struct session_options {
  bool load = true;               // load the plug-in in the constructor
  bool show_main_window = true;   // the main window on the screen (the plug-in's windows are owned by it)
  std::wstring language = L"en";  // what get_language answers
  bool record = true;             // the host's ordered call record on from the start
};

class PluginSession {
 public:
  explicit PluginSession(const session_options& options = {});
  ~PluginSession();
  PluginSession(const PluginSession&) = delete;
  PluginSession& operator=(const PluginSession&) = delete;

  host::State& state() { return host::state(); }
  host::HostApp& app() { return *app_; }
  HWND main_window() { return app_->window().handle(); }

  // The copy of the DLL and its folders (each folder ends in a backslash).
  const std::wstring& dll_path() const { return dll_path_; }
  const std::wstring& data_dir() const { return data_dir_; }
  const std::wstring& user_data_dir() const { return user_data_dir_; }

  // Loads the plug-in (when the options said not to) and unloads it.
  bool load();
  void unload();

  // Starts an ordered record of host calls from here on (clears what came before).
  void record_calls();

  // Opens an IFC file as the host's File > Open does (the model-load callback follows).
  bool open_model(const std::wstring& path);
  // A model built in the host state by the test: the state's objects become
  // the loaded model of `ifc_path` (empty: none loaded), the tree shows them,
  // then the model-load callback follows.
  void model_loaded(const std::wstring& ifc_path);
  // Adds an object under parent (0: at the top).
  host::Object& add_object(viewer::ObjectId parent, const std::string& global_id,
                           const std::string& entity = "IfcBuildingElementProxy", const std::wstring& name = L"");

  // The plug-in's ribbon buttons (kind large or small), in creation order.
  std::vector<host::Button> ribbon_buttons() const;
  // The id of the ribbon button with this caption; 0 when none.
  int button_id(const std::wstring& caption) const;
  // Clicks a button as the user does (the host's click: clicked_button
  // answers the id during it); then pumps messages. False for an unknown id.
  bool click(int id);
  bool click(const std::wstring& caption) { return click(button_id(caption)); }

  // Runs pending messages for at least ms milliseconds.
  void pump(DWORD ms = 50);

  // A top-level window of this thread with this exact caption (shown or
  // hidden), other than the main window; null when none.
  HWND find_window(const std::wstring& caption) const;
  // Every top-level window of this thread but the main window.
  std::vector<HWND> top_level_windows() const;
  // The top-level windows of the plug-in's own window classes (its forms).
  std::vector<HWND> plugin_windows() const;

  // Contract violations the host recorded, one per line (empty: none).
  std::string violations() const;

 private:
  std::unique_ptr<host::HostApp> app_;
  std::wstring dll_path_;
  std::wstring data_dir_;
  std::wstring user_data_dir_;
  std::wstring root_;
};

// Host calls as the host records them ("name(args)") and the expected ones.
using test_support::expect_calls;
using test_support::id_text;

// Writes the file's bytes (for CSV files beside a model and the like).
void write_text_file(const std::wstring& path, const std::string& bytes);
// A Unix path from CMake as Wine sees it.
std::wstring windows_path(const std::string& unix_path);
// UTF-8, for messages.
std::string narrow(const std::wstring& text);

}  // namespace plugin_test
