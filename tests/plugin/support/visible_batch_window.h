#pragma once
// For test programs that link the plug-in's code and are its host: a plug-in
// object bound to the test host's state (as after its load and a model load)
// and the batch window built and shown, owned by a plain main window.
// Build the model in host::state() before `show`: the window's first show
// builds its categories from it.

#include <windows.h>

#include "plugin/plugin.h"

namespace plugin_test {

class VisibleBatchWindow {
 public:
  VisibleBatchWindow();
  ~VisibleBatchWindow();
  VisibleBatchWindow(const VisibleBatchWindow&) = delete;
  VisibleBatchWindow& operator=(const VisibleBatchWindow&) = delete;

  // Builds the batch window (frm_uda4) and shows it.
  void show();
  // Hides it again.
  void hide();

  Plugin& plugin() { return plugin_; }
  HWND main_window() const { return main_; }

 private:
  HWND main_ = nullptr;
  Plugin plugin_;
};

}  // namespace plugin_test
