// The walk on a host that lacks one of the two functions it calls. Built
// twice: with HOST_LACKS_GET_CHILDS against a host exporting only
// get_user_data, without it against a host exporting only get_childs.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "plugin/objects_group.h"
#include "plugin_base/viewer_api.h"
#include "tests/support/call_record.h"

namespace {

using test_support::id_text;
using viewer::ObjectId;

struct Model {
  // all -> a [A] -> b [A];  all -> c -> d [B]
  ObjectId a, b, c, d;
  ObjectsGroup ga, gb;
  Model() {
    host::State& s = host::state();
    s.recording = true;
    a = s.add_object(0, "a", "IfcElementAssembly").id;
    b = s.add_object(a, "b", "IfcBeam").id;
    c = s.add_object(0, "c", "IfcBuildingStorey").id;
    d = s.add_object(c, "d", "IfcWall").id;
    s.find(a)->user_data = &ga;
    s.find(b)->user_data = &ga;
    s.find(d)->user_data = &gb;
    s.calls.clear();
  }
};

#ifdef HOST_LACKS_GET_CHILDS

TEST(WalkOnHostWithoutGetChilds, ends_at_the_root_and_collects_nothing) {
  load_viewer_functions();
  ASSERT_EQ(nullptr, viewer::p_get_childs);
  ASSERT_NE(nullptr, viewer::p_get_user_data);
  host::state().reset();
  host::state().plugin_loaded = true;
  Model m;
  collect_tagged_objects(host::state().viewer_handle(), host::state().all_objects_id);
  EXPECT_TRUE(m.ga.ids.empty());
  EXPECT_TRUE(m.gb.ids.empty());
  // The root counts as childless: the host is never reached.
  EXPECT_EQ(0u, host::state().calls.size());
}

#else

TEST(WalkOnHostWithoutGetUserData, visits_every_object_and_collects_nothing) {
  load_viewer_functions();
  ASSERT_NE(nullptr, viewer::p_get_childs);
  ASSERT_EQ(nullptr, viewer::p_get_user_data);
  host::state().reset();
  host::state().plugin_loaded = true;
  Model m;
  const ObjectId all = host::state().all_objects_id;
  collect_tagged_objects(host::state().viewer_handle(), all);
  EXPECT_TRUE(m.ga.ids.empty());
  EXPECT_TRUE(m.gb.ids.empty());
  // Every object counts as untagged, so the whole tree is walked.
  auto count = [](ObjectId p) { return "get_childs(" + id_text(p) + ", null, 0)"; };
  auto fill = [](ObjectId p, int n) { return "get_childs(" + id_text(p) + ", ptr, " + std::to_string(n) + ")"; };
  const std::vector<std::string> want = {count(all), fill(all, 2), count(m.c), fill(m.c, 1), count(m.d),
                                         count(m.a), fill(m.a, 1), count(m.b)};
  EXPECT_EQ(want, host::state().call_texts());
  EXPECT_TRUE(host::state().violations.empty());
}

#endif

}  // namespace
