// Binding against a host that exports the whole API, and the wrappers'
// forwarding of arguments and answers.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "plugin_base/viewer_api.h"

namespace {

struct Bound {
  const char* name;
  void* pointer;
};

std::vector<Bound> bound_pointers() {
  return {
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  {#name, reinterpret_cast<void*>(viewer::p_##name)},
      VIEWER_API_LIST VIEWER_API_MR_LIST
#undef VIEWER_API
  };
}

class BindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    load_viewer_functions();
    load_viewer_plugin_mr_functions();
    host::state().reset();
    host::state().recording = true;
  }
};

TEST_F(BindingTest, every_pointer_holds_the_export_of_its_own_name) {
  const HMODULE exe = GetModuleHandleW(nullptr);
  const auto pointers = bound_pointers();
  ASSERT_EQ(295u, pointers.size());
  for (const auto& p : pointers) {
    void* exported = reinterpret_cast<void*>(GetProcAddress(exe, p.name));
    ASSERT_NE(nullptr, exported) << p.name << " is not exported by the test host";
    EXPECT_EQ(exported, p.pointer) << p.name;
  }
  // A near name never stands in for another.
  EXPECT_NE(reinterpret_cast<void*>(viewer::p_select), reinterpret_cast<void*>(viewer::p_select_many));
}

TEST_F(BindingTest, a_second_call_of_either_routine_makes_no_lookup) {
  const auto saved_select = viewer::p_select;
  const auto saved_properties3 = viewer::p_get_properties3;
  viewer::p_select = nullptr;
  viewer::p_get_properties3 = nullptr;
  load_viewer_functions();
  load_viewer_plugin_mr_functions();
  EXPECT_EQ(nullptr, viewer::p_select);
  EXPECT_EQ(nullptr, viewer::p_get_properties3);
  viewer::p_select = saved_select;
  viewer::p_get_properties3 = saved_properties3;
}

TEST_F(BindingTest, wrappers_pass_arguments_and_answers_unchanged) {
  auto& s = host::state();
  const viewer::ObjectId storey = s.add_object(0, "A", "IfcBuildingStorey").id;
  s.add_object(storey, "B", "IfcWall");
  s.add_object(storey, "C", "IfcSlab");
  void* vh = s.viewer_handle();

  // Count, then fill: the null buffer and 0 reach the host unchanged.
  EXPECT_EQ(2u, get_childs(vh, storey, nullptr, 0));
  viewer::ObjectId children[2] = {};
  EXPECT_EQ(2u, get_childs(vh, storey, children, 2));
  EXPECT_EQ(s.find("B")->id, children[0]);
  set_button_text(vh, 7, L"Caption", nullptr);
  select(vh, 0x123456789ull, true);

  const std::vector<std::string> want = {
      "get_childs(0x100000003, null, 0)",
      "get_childs(0x100000003, ptr, 2)",
      "set_button_text(7, \"Caption\", null)",
      "select(0x123456789, true)",
  };
  EXPECT_EQ(want, s.call_texts());

  // The host's bool comes back from get_transparency as the int 0 or 1.
  s.answers["get_transparency"] = 1;
  EXPECT_EQ(1, get_transparency(vh));
  s.answers["get_transparency"] = 0;
  EXPECT_EQ(0, get_transparency(vh));
  // A host answer equal to an unbound default is still the host's.
  s.answers["get_unit_factor"] = 0.001;
  EXPECT_DOUBLE_EQ(0.001, get_unit_factor(vh));
}

}  // namespace
