#pragma once
// The simulated Qwenta host as one object: the main window, the plug-in and
// the model, tied together in the host's order (a model load is followed by
// the plug-in's model-load callback; the plug-in is unloaded before the main
// window goes).

#include <windows.h>

#include <string>

#include "main_window.h"
#include "plugin_loader.h"
#include "png_images.h"

namespace host {

class HostApp {
 public:
  HostApp();
  ~HostApp() { shut_down(); }
  HostApp(const HostApp&) = delete;
  HostApp& operator=(const HostApp&) = delete;

  MainWindow& window() { return window_; }
  PluginLoader& plugin() { return plugin_; }

  // Loads the plug-in with the main window as its owner window.
  bool load_plugin(const std::wstring& dll_path);
  // Opens the model. A model that was loaded is closed first (the plug-in's
  // model-clear callback runs); a model that loads is followed by the
  // model-load callback, every time. On failure the error is reported, the
  // host holds no model and the plug-in hears the model-clear callback.
  bool open_model(const std::wstring& path, std::string& error);
  // Closes the loaded model; the plug-in's model-clear callback follows.
  // False when no model was loaded (then nothing happens).
  bool close_model();
  // The host's theme: the colour get_gui_color answers (0x00BBGGRR) and
  // whether is_touch_mode answers true; the plug-in's on_gui_colors_change
  // export follows. False when the plug-in lacks that export.
  bool change_theme(viewer::Color colour, bool touch);
  // Handles the messages that wait, for at least `ms` milliseconds (0: until none is left).
  void pump(DWORD ms);
  // Unloads the plug-in, then destroys the main window.
  void shut_down();

 private:
  GdiplusSession gdiplus_;
  MainWindow window_;
  PluginLoader plugin_;
};

}  // namespace host
