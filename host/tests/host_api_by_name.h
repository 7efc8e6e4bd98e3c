#pragma once
// The host API as a plug-in reaches it: each function looked up by name in
// this executable's exports (GetModuleHandleW(nullptr) + GetProcAddress).

#include <windows.h>

#include <stdexcept>
#include <string>

#include "plugin_base/viewer_api.h"

namespace host_test {

template <typename F>
F exported(const char* name) {
  auto f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), name)));
  if (!f) throw std::runtime_error(std::string("the host does not export ") + name);
  return f;
}

}  // namespace host_test

// API(select)(handle, id, true)
#define API(name) host_test::exported<viewer::name##_fn>(#name)
