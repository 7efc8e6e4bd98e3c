// One wrapper per host API function: forward to the bound pointer unchanged,
// or answer the fixed default when the host does not export the function.

#include "viewer_api.h"

#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  VIEWER_SCOPE_BEGIN_##scope extern "C" result name params {                       \
    const auto fn = viewer::p_##name;                                               \
    if (!fn) return unbound;                                                        \
    return fn args;                                                                 \
  }                                                                                 \
  VIEWER_SCOPE_END_##scope
VIEWER_API_LIST
VIEWER_API_MR_LIST
#undef VIEWER_API
