// The batch categories on a host that lacks filter_properties: every object
// counts as one without the property, so the walk visits the whole model and
// the list holds the rest group alone.

#include <gtest/gtest.h>

#include "plugin_base/viewer_api.h"
#include "tests/plugin/support/category_window.h"

namespace {

TEST(BatchWithoutFilterProperties, visits_the_whole_model_and_keeps_the_rest_group_alone) {
  plugin_test::CategoryWindow fixture(false);
  ASSERT_EQ(nullptr, viewer::p_filter_properties);
  host::State& s = fixture.host();
  const viewer::ObjectId storey = s.add_object(0, "storey", "IfcBuildingStorey").id;
  s.add_object(storey, "w1", "IfcWall").properties.push_back({L"BIM", L"USER_FIELD_4", 0, 0.0, L"Lot 1"});
  s.add_object(storey, "w2", "IfcWall");
  s.calls.clear();
  s.call_counts.clear();

  fixture.window().read_properties();

  EXPECT_EQ("|Unbatched[]", fixture.groups_text());
  // Every object is walked: count and fill for the root and the storey, a
  // count for each wall.
  EXPECT_EQ(6u, s.count("get_childs"));
  EXPECT_TRUE(s.violations.empty());
}

}  // namespace
