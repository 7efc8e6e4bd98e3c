#pragma once
// The host's plug-in API as the plug-in sees it: one function pointer per API
// function (viewer::p_<name>), bound by name from the host executable, and one
// wrapper per function bearing the API's own name, which forwards to the bound
// pointer or answers a fixed default when the host lacks the function.

#include "viewer_api_list.h"
#include "viewer_types.h"

#define VIEWER_SCOPE_BEGIN_GLOBAL
#define VIEWER_SCOPE_END_GLOBAL
#define VIEWER_SCOPE_BEGIN_viewer namespace viewer {
#define VIEWER_SCOPE_END_viewer }

namespace viewer {

// Function types of the host's functions, and the pointers that hold them.
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  using name##_fn = host_result(VIEWER_CALL*) params;                               \
  extern name##_fn p_##name;
VIEWER_API_LIST
VIEWER_API_MR_LIST
#undef VIEWER_API

// Number of API functions bound by each routine.
inline constexpr int api_function_count = 292;
inline constexpr int api_mr_function_count = 3;

}  // namespace viewer

// Binding: run once each, at process attach, before the plug-in object exists.
void load_viewer_functions();
void load_viewer_plugin_mr_functions();

// The wrappers, under the API's own unmangled names.
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  VIEWER_SCOPE_BEGIN_##scope extern "C" result name params;                         \
  VIEWER_SCOPE_END_##scope
VIEWER_API_LIST
VIEWER_API_MR_LIST
#undef VIEWER_API
