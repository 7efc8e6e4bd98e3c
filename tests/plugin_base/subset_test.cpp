// A host that exports only some of the API: exactly those pointers are bound.

#include <gtest/gtest.h>
#include <windows.h>

#include "plugin_base/viewer_api.h"

namespace {

TEST(SubsetHost, exactly_the_exported_names_are_bound) {
  load_viewer_functions();
  load_viewer_plugin_mr_functions();
  const HMODULE exe = GetModuleHandleW(nullptr);
  int bound = 0;
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args)            \
  {                                                                                          \
    void* exported = reinterpret_cast<void*>(GetProcAddress(exe, #name));                    \
    EXPECT_EQ(exported, reinterpret_cast<void*>(viewer::p_##name)) << #name;                  \
    if (viewer::p_##name) ++bound;                                                           \
  }
  VIEWER_API_LIST
  VIEWER_API_MR_LIST
#undef VIEWER_API
  // The test host exports select, get_text, get_childs and get_properties3.
  EXPECT_EQ(4, bound);
  EXPECT_NE(nullptr, viewer::p_select);
  EXPECT_EQ(nullptr, viewer::p_select_many);
  EXPECT_NE(nullptr, viewer::p_get_properties3);
  EXPECT_EQ(nullptr, viewer::p_add_del_or_change_property);
}

}  // namespace
