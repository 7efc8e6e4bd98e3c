// Selection and hover with a host that lacks get_object_info: no object can
// be told to lie in an assembly, so each counts as lying in none, and the
// events end (the walk up would otherwise follow parent id 0 for ever).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "plugin/gui_uda.h"
#include "plugin_base/viewer_api.h"
#include "support/visible_batch_window.h"
#include "tests/support/call_record.h"

namespace {

using test_support::id_text;
using viewer::ObjectId;

// Checks the wanted call texts against every call the host has recorded since its call list was
// last cleared.
void expect_calls(const std::vector<std::string>& want) { test_support::expect_calls(want, host::state().call_texts()); }

// A storey holds an assembly with two parts, and only part_a has geometry, so the tests can tell a
// kept part from a dropped one.
class WideningWithoutObjectInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    // host::state() hands out one state that outlives each test, so it is reset before the objects
    // are added.
    s.reset();
    s.plugin_loaded = true;
    storey = s.add_object(0, "storey", "IfcBuildingStorey").id;
    assembly = s.add_object(storey, "assembly", "IfcElementAssembly").id;
    part_a = s.add_object(assembly, "part_a", "IfcBeam").id;
    part_b = s.add_object(assembly, "part_b", "IfcPlate").id;
    s.find(part_a)->has_representation = true;
    window.show();
    ASSERT_TRUE(frm_uda4 && frm_uda4->visible());
    // Fails early if the program binds get_object_info, since the tests below would then not cover
    // a host that lacks it.
    ASSERT_EQ(nullptr, viewer::p_get_object_info) << "the program must not export get_object_info";
    // Calls made while building the model and showing the window are dropped, so each test
    // compares only its own.
    s.recording = true;
    s.calls.clear();
  }
  void TearDown() override {
    // Breaches of the host contract logged during the test become failures here.
    for (const auto& v : s.violations) ADD_FAILURE() << "host contract broken: " << v;
  }
  host::State& s = host::state();
  plugin_test::VisibleBatchWindow window;
  ObjectId storey = 0, assembly = 0, part_a = 0, part_b = 0;
};

TEST_F(WideningWithoutObjectInfo, a_selected_part_stays_when_it_has_geometry) {
  s.set_selected(*s.find(part_a), true);
  s.set_selected(*s.find(part_b), true);
  // Drops the calls made by set_selected, so only those of the event are compared.
  s.calls.clear();

  window.plugin().on_selection_change();

  EXPECT_EQ((std::vector<ObjectId>{part_a}), window.plugin().selection);
  EXPECT_EQ((std::vector<ObjectId>{part_a}), s.selection);
  // Nothing widens to an assembly: the old selection is cleared, part_b is dropped for lacking
  // geometry, and only part_a is selected again.
  expect_calls({"get_selected(null, 0)", "get_selected(ptr, 2)", "select(" + id_text(s.selected_id) + ", false)",
                "has_representation(" + id_text(part_a) + ")", "has_representation(" + id_text(part_b) + ")",
                "select_many(ptr, 1, 2)"});
}

TEST_F(WideningWithoutObjectInfo, a_hovered_part_is_highlighted_alone) {
  const struct {
    ObjectId hovered;
    const char* what;
  } rows[] = {{part_a, "a part"}, {assembly, "the assembly"}, {0, "nothing"}};
  for (const auto& row : rows) {
    s.hovered_pos_object = row.hovered;
    s.calls.clear();
    // Whether a part, the assembly or 0 is hovered, no walk up is made, so the only calls read the
    // position and set that one object.
    window.plugin().on_hover();
    EXPECT_EQ((std::vector<ObjectId>{row.hovered}), s.hovered) << row.what;
    expect_calls({"get_hovered_pos(ptr)", "set_hover_objects(ptr, 1)"});
  }
}

}  // namespace
