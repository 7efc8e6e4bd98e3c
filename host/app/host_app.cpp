/*
 * Ties the main window, the plug-in and the shared state together. The window's open and theme
 * callbacks lead into open_model and change_theme. Each change updates the state, tells the
 * window, tells the plug-in and then refreshes the window. pump runs the message loop for a given
 * time.
 */
#include "host_app.h"

#include "host/api/host_state.h"
#include "host_report.h"
#include "model_loader.h"

namespace host {

HostApp::HostApp() {
  // The error text is dropped here; open_model reports a failure itself.
  window_.on_open = [this](const std::wstring& path) {
    std::string error;
    open_model(path, error);
  };
  window_.on_theme = [this](unsigned colour, bool touch) { change_theme(colour, touch); };
  // The host starts in its light theme; theme colours are plain 0x00BBGGRR.
  state().gui_color = MainWindow::light_theme_colour;
}

bool HostApp::load_plugin(const std::wstring& dll_path) {
  const bool ok = plugin_.load(dll_path, window_.handle());
  window_.refresh();
  return ok;
}

bool HostApp::open_model(const std::wstring& path, std::string& error) {
  // On failure the plug-in hears model_cleared exactly once: from close_model when a model was
  // open, and otherwise from the branch below.
  const bool closed = close_model();
  const bool ok = load_ifc_model(path, error);
  window_.model_changed();
  if (ok) {
    plugin_.model_loaded();
  } else {
    report("model not opened: " + error);
    if (!closed) plugin_.model_cleared();
  }
  window_.refresh();
  return ok;
}

bool HostApp::close_model() {
  State& s = state();
  // Returns false when no model is open and tells no one.
  if (!s.model_loaded) return false;
  s.clear_model();
  window_.model_changed();  // the tree lets go of the objects before the plug-in runs
  plugin_.model_cleared();
  window_.refresh();
  return true;
}

bool HostApp::change_theme(viewer::Color colour, bool touch) {
  State& s = state();
  // The state is set before the plug-in is told, so it reads the new values; the return value is
  // whether it heard.
  s.gui_color = colour;
  s.touch_mode = touch;
  const bool heard = plugin_.gui_colors_changed();
  window_.refresh();
  return heard;
}

void HostApp::pump(DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // WM_QUIT is taken from the queue and dropped.
      if (msg.message == WM_QUIT) continue;  // the script decides when to stop
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= ms) break;
    // Waits for new input for at most the time still left; with ms 0, the loop handles the pending
    // messages once and stops.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
  }
}

void HostApp::shut_down() {
  // The plug-in is unloaded before the window it was given at load is destroyed.
  plugin_.unload();
  window_.destroy();
}

}  // namespace host
