// Binding of the host API: every pointer is looked up by the function's name
// in the host executable's own module, once, at process attach.

#include "viewer_api.h"

#include <windows.h>

namespace viewer {

#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) name##_fn p_##name = nullptr;
VIEWER_API_LIST
VIEWER_API_MR_LIST
#undef VIEWER_API

namespace {
// Plain flags: the loader serialises the attach handler that runs the binding.
bool viewer_functions_loaded = false;
bool viewer_plugin_mr_functions_loaded = false;
}  // namespace

}  // namespace viewer

void load_viewer_functions() {
  if (viewer::viewer_functions_loaded) return;
  viewer::viewer_functions_loaded = true;
  HMODULE host = GetModuleHandleW(nullptr);
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  viewer::p_##name = reinterpret_cast<viewer::name##_fn>(reinterpret_cast<void*>(GetProcAddress(host, #name)));
  VIEWER_API_LIST
#undef VIEWER_API
}

void load_viewer_plugin_mr_functions() {
  if (viewer::viewer_plugin_mr_functions_loaded) return;
  viewer::viewer_plugin_mr_functions_loaded = true;
  HMODULE host = GetModuleHandleW(nullptr);
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  viewer::p_##name = reinterpret_cast<viewer::name##_fn>(reinterpret_cast<void*>(GetProcAddress(host, #name)));
  VIEWER_API_MR_LIST
#undef VIEWER_API
}
