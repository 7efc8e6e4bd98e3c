#pragma once
// Loads one plug-in DLL the way Qwenta does: LoadLibraryW, the version query,
// the plug-in information, then on_plugin_load with the viewer handle and the
// main window; the model-load callback after every model load; and
// on_plugin_unload before FreeLibrary. A DLL that is missing or lacks one of
// the four exports the host needs is reported and left unloaded; the host
// goes on without it.

#include <windows.h>

#include <string>

#include "plugin_base/viewer_types.h"

namespace host {

class PluginLoader {
 public:
  PluginLoader() = default;
  PluginLoader(const PluginLoader&) = delete;
  PluginLoader& operator=(const PluginLoader&) = delete;
  ~PluginLoader() { unload(); }

  // True when the plug-in is loaded; otherwise the reason is reported.
  bool load(const std::wstring& dll_path, HWND main_window);
  bool loaded() const { return module_ != nullptr; }
  // Calls the model-load callback of the plug-in in the host state (this
  // loader's, or a test standing in for one), when it registered one.
  void model_loaded();
  // Calls the plug-in's model-clear callback, when it registered one.
  void model_cleared();
  // Calls the plug-in's on_gui_colors_change export (the host's theme
  // changed); false when no plug-in is loaded or it lacks the export.
  bool gui_colors_changed();
  // on_plugin_unload, then FreeLibrary; the plug-in's callbacks and buttons
  // are dropped from the host state, since their code goes with the DLL.
  void unload();

  const std::wstring& path() const { return path_; }
  viewer::ApiVersion version() const { return version_; }
  const std::wstring& name() const { return name_; }

  // The version the host reports to the plug-in.
  static constexpr viewer::ApiVersion host_version{5, 41};

 private:
  HMODULE module_ = nullptr;
  void(VIEWER_CALL* unload_fn_)() = nullptr;
  void(VIEWER_CALL* gui_colors_fn_)() = nullptr;
  std::wstring path_;
  std::wstring name_;
  viewer::ApiVersion version_{0, 0};
};

}  // namespace host
