#pragma once
// For test programs that link the plug-in's code and are its host: the
// plug-in object loaded into this program's host state (on_plugin_load with
// a real top-level main window, then the model-load event without a model
// file), its per-user folder in a fresh temporary
// folder, its data folder the repository's data/. The language file does not load: every key reads as itself except
// the texts the fixture sets (the English ones of the windows' captions,
// headers and rest groups). TearDown unloads the plug-in and fails the test
// on any contract violation the host recorded.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host/api/host_state.h"
#include "plugin/gui_uda.h"
#include "plugin/plugin.h"

namespace plugin_test {

// Runs pending messages of this thread for at least ms milliseconds.
void pump_for(DWORD ms = 30);

class InProcessPlugin : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the window as its ribbon button does.
  Tfrm_uda& show_batch_window();
  Tfrm_uda& show_status_window();
  // Shows the batch window and gives it these categories (the window owns them).
  Tfrm_uda& batch_window(std::vector<ObjectsGroup*> groups);

  host::State& s = host::state();
  Plugin plugin{GetModuleHandleW(nullptr)};
  HWND main = nullptr;
  std::wstring root;
  bool unloaded = false;
};

// A new category (the caller's window takes it over).
ObjectsGroup* category(const wchar_t* name, viewer::Color color, std::size_t objects, bool rest = false);

}  // namespace plugin_test
