// The attach handler binds the host API with both routines before anything
// else has bound it: this program runs nothing before it.

#include <gtest/gtest.h>
#include <windows.h>

#include "plugin/plugin.h"
#include "plugin_base/entry_points.h"
#include "plugin_base/viewer_api.h"

namespace {

// Looks the name up among the exports of this test program's own module; GetProcAddress answers
// null when there is none, which the loop below reports separately from a mismatch.
void* exported(const char* name) { return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), name)); }

// Each row pairs an export name with a lambda that reads the matching viewer pointer at the moment
// it is called, so the same row reads the pointer both before and after the attach.
TEST(AttachBinding, process_attach_runs_both_binding_routines) {
  const struct {
    const char* name;
    void* (*bound)();
  } rows[] = {
      {"get_selected_id", [] { return reinterpret_cast<void*>(viewer::p_get_selected_id); }},
      {"qw_zip_write_buffer", [] { return reinterpret_cast<void*>(viewer::p_qw_zip_write_buffer); }},
      {"get_project_and_coordinate_center",
       [] { return reinterpret_cast<void*>(viewer::p_get_project_and_coordinate_center); }},
      {"get_properties3", [] { return reinterpret_cast<void*>(viewer::p_get_properties3); }},
      {"add_del_or_change_property", [] { return reinterpret_cast<void*>(viewer::p_add_del_or_change_property); }},
  };
  // All five pointers must still be null here; otherwise the equality checked after the attach
  // could hold without the attach having bound anything.
  for (const auto& r : rows) ASSERT_EQ(nullptr, r.bound()) << r.name << " is bound before the attach";

  // The attach handler is called directly with this program's module handle, so the lookups it
  // makes resolve against this program's exports; it must answer TRUE.
  ASSERT_TRUE(DllMain(GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr));
  for (const auto& r : rows) {
    EXPECT_NE(nullptr, exported(r.name)) << r.name;
    EXPECT_EQ(exported(r.name), r.bound()) << r.name;
  }
  // Besides binding, the attach leaves a plug-in object in the global plugin.
  EXPECT_NE(nullptr, plugin);
  // Detaching deletes that object and nulls plugin again, so it does not reach later tests in the
  // same process.
  EXPECT_TRUE(DllMain(GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr));
}

}  // namespace
