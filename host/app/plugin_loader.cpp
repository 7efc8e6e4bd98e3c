/*
 * Drives one plug-in DLL through its life. load resolves the four required exports by name and
 * frees the module if any is missing; it then queries the version and info, records the module,
 * sets plugin_loaded, and calls on_plugin_load last. unload calls the plug-in's unload export
 * before the state drops its callbacks, buttons, groups and context menu and the module is freed.
 */
#include "plugin_loader.h"

#include "host/api/host_state.h"
#include "host_events.h"
#include "host_report.h"
#include "plugin_base/entry_points.h"

namespace host {
namespace {

template <typename F>
F export_of(HMODULE module, const char* name) {
  // GetProcAddress returns null for a missing export, so each pointer taken here is checked before
  // use.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

bool PluginLoader::load(const std::wstring& dll_path, HWND main_window) {
  // Any earlier plug-in is unloaded first, so at most one is loaded at a time.
  unload();
  HMODULE module = LoadLibraryW(dll_path.c_str());
  if (!module) {
    report("plug-in " + utf8(dll_path) + " not loaded: LoadLibrary failed with error " +
           std::to_string(GetLastError()));
    return false;
  }
  const auto get_version = export_of<entry::get_api_verion_fn>(module, "get_api_verion");
  const auto get_info = export_of<entry::get_plugin_info_fn>(module, "get_plugin_info");
  const auto on_load = export_of<entry::on_plugin_load_fn>(module, "on_plugin_load");
  const auto on_unload = export_of<entry::on_plugin_unload_fn>(module, "on_plugin_unload");
  std::string missing;
  if (!get_version) missing += " get_api_verion";
  if (!get_info) missing += " get_plugin_info";
  if (!on_load) missing += " on_plugin_load";
  if (!on_unload) missing += " on_plugin_unload";
  if (!missing.empty()) {
    report("plug-in " + utf8(dll_path) + " not loaded: it lacks the export(s)" + missing);
    FreeLibrary(module);
    return false;
  }

  viewer::ApiVersion version{0, 0};
  get_version(&host_version, &version);
  viewer::PluginInfo info{};
  get_info(&info);

  module_ = module;
  unload_fn_ = on_unload;
  // This export is optional; a null pointer makes gui_colors_changed return false.
  gui_colors_fn_ = export_of<entry::on_gui_colors_change_fn>(module, "on_gui_colors_change");
  path_ = dll_path;
  version_ = version;
  // A null name from the plug-in becomes an empty string.
  name_ = info.name ? info.name : L"";

  State& s = state();
  s.plugin_loaded = true;
  on_load(s.viewer_handle(), true, main_window);
  return true;
}

void PluginLoader::model_loaded() { raise_event("on_model_load"); }

void PluginLoader::model_cleared() { raise_event("on_model_clear"); }

bool PluginLoader::gui_colors_changed() {
  if (!loaded() || !gui_colors_fn_) return false;
  note_event("on_gui_colors_change");
  gui_colors_fn_();
  return true;
}

void PluginLoader::unload() {
  if (!module_) return;
  unload_fn_();
  State& s = state();
  s.plugin_loaded = false;
  s.callbacks = Callbacks{};
  s.buttons.clear();
  s.groups.clear();
  s.context_menu.clear();
  FreeLibrary(module_);
  module_ = nullptr;
  unload_fn_ = nullptr;
  gui_colors_fn_ = nullptr;
}

}  // namespace host
