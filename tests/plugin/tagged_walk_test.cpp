// The walk that gathers each category's topmost objects, against the
// recording test host: what it collects, in which order, and which host
// calls it makes.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "plugin/objects_group.h"
#include "plugin_base/viewer_api.h"
#include "tests/support/call_record.h"

namespace {

using test_support::id_text;
using viewer::ObjectId;

std::string count_call(ObjectId parent) { return "get_childs(" + id_text(parent) + ", null, 0)"; }
std::string fill_call(ObjectId parent, unsigned n) {
  return "get_childs(" + id_text(parent) + ", ptr, " + std::to_string(n) + ")";
}
std::string data_call(ObjectId id) { return "get_user_data(" + id_text(id) + ")"; }

// Compares the recorded calls with the expected ones.
void expect_calls(const std::vector<std::string>& want) { test_support::expect_calls(want, host::state().call_texts()); }

// "o17" and the like (built by appending: GCC 12 warns wrongly on "o" + string).
std::string numbered(const char* prefix, int i) {
  std::string s = prefix;
  s += std::to_string(i);
  return s;
}

std::string ids_text(const std::vector<ObjectId>& ids) {
  std::string out;
  for (ObjectId id : ids) out += (out.empty() ? "" : ", ") + id_text(id);
  return "[" + out + "]";
}

class TaggedWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    load_viewer_functions();
    host::state().reset();
    s.plugin_loaded = true;  // as after on_plugin_load: calls with the right handle are no violation
    s.recording = true;
  }
  void TearDown() override {
    for (const auto& v : s.violations) ADD_FAILURE() << "host contract broken: " << v;
  }
  host::State& s = host::state();
  void* vh() { return s.viewer_handle(); }
  ObjectId add(ObjectId parent, const std::string& gid) { return s.add_object(parent, gid, "IfcBuildingElementProxy").id; }
  void tag(ObjectId id, ObjectsGroup& g) { s.find(id)->user_data = &g; }
};

TEST_F(TaggedWalk, explores_the_last_untagged_child_first) {
  const ObjectId all = s.all_objects_id;
  const ObjectId c1 = add(0, "c1"), t1 = add(c1, "t1");
  const ObjectId c2 = add(0, "c2"), t2 = add(c2, "t2");
  const ObjectId c3 = add(0, "c3"), t3 = add(c3, "t3");
  ObjectsGroup g;
  tag(t1, g);
  tag(t2, g);
  tag(t3, g);
  s.calls.clear();

  collect_tagged_objects(vh(), all);

  EXPECT_EQ((std::vector<ObjectId>{t3, t2, t1}), g.ids) << ids_text(g.ids);
  // Two get_childs calls per object with children, one per leaf taken off
  // the stack, one get_user_data per object looked at.
  expect_calls({count_call(all), fill_call(all, 3), data_call(c1), data_call(c2), data_call(c3),
                count_call(c3), fill_call(c3, 1), data_call(t3),
                count_call(c2), fill_call(c2, 1), data_call(t2),
                count_call(c1), fill_call(c1, 1), data_call(t1)});
}

TEST_F(TaggedWalk, collects_only_topmost_tagged_objects) {
  // all -> p [A] -> c [B] -> d [B]
  //     -> q      -> r [B]
  //               -> u [A]
  const ObjectId p = add(0, "p"), c = add(p, "c"), d = add(c, "d");
  const ObjectId q = add(0, "q"), r = add(q, "r"), u = add(q, "u");
  ObjectsGroup a, b;
  tag(p, a);
  tag(c, b);
  tag(d, b);
  tag(r, b);
  tag(u, a);
  b.ids = {42};  // the walk only appends
  s.calls.clear();

  collect_tagged_objects(vh(), s.all_objects_id);

  EXPECT_EQ((std::vector<ObjectId>{p, u}), a.ids) << ids_text(a.ids);
  EXPECT_EQ((std::vector<ObjectId>{42, r}), b.ids) << ids_text(b.ids);
  expect_calls({count_call(s.all_objects_id), fill_call(s.all_objects_id, 2), data_call(p), data_call(q),
                count_call(q), fill_call(q, 2), data_call(r), data_call(u)});
  // Nothing below a tagged object is asked for.
  for (const auto& call : s.call_texts()) {
    EXPECT_EQ(std::string::npos, call.find(id_text(c))) << call;
    EXPECT_EQ(std::string::npos, call.find(id_text(d))) << call;
  }
}

TEST_F(TaggedWalk, never_tests_or_collects_the_root) {
  // root [A] -> x -> y;  root's pointer is never read.
  const ObjectId root = add(0, "root"), x = add(root, "x"), y = add(x, "y");
  ObjectsGroup a;
  tag(root, a);
  s.calls.clear();
  collect_tagged_objects(vh(), root);
  EXPECT_TRUE(a.ids.empty()) << ids_text(a.ids);
  expect_calls({count_call(root), fill_call(root, 1), data_call(x), count_call(x), fill_call(x, 1), data_call(y),
                count_call(y)});

  // A tagged root's children are still examined.
  ObjectsGroup b;
  tag(x, b);
  collect_tagged_objects(vh(), root);
  EXPECT_TRUE(a.ids.empty()) << ids_text(a.ids);
  EXPECT_EQ((std::vector<ObjectId>{x}), b.ids) << ids_text(b.ids);
}

TEST_F(TaggedWalk, a_root_without_children_costs_one_call) {
  collect_tagged_objects(vh(), s.all_objects_id);
  expect_calls({count_call(s.all_objects_id)});

  const ObjectId lone = add(0, "lone");
  ObjectsGroup a;
  tag(lone, a);
  s.calls.clear();
  collect_tagged_objects(vh(), lone);
  expect_calls({count_call(lone)});
  EXPECT_TRUE(a.ids.empty());
}

// A scrambled model of 400 objects with a fifth of them tagged with one of
// three categories, checked against the rule written recursively: an
// object's tagged children in the host's order, then its untagged children's
// subtrees, the last child's first.
TEST_F(TaggedWalk, matches_the_rule_on_a_larger_model) {
  ObjectsGroup groups[3];
  std::vector<ObjectId> all_ids;
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int i = 0; i < 400; ++i) {
    const ObjectId parent = all_ids.empty() || next(6) == 0 ? 0 : all_ids[next(static_cast<unsigned>(all_ids.size()))];
    const ObjectId id = add(parent, numbered("o", i));
    all_ids.push_back(id);
    if (next(5) == 0) tag(id, groups[next(3)]);
  }

  std::map<ObjectsGroup*, std::vector<ObjectId>> want;
  std::size_t want_childs = 0, want_data = 0;
  auto children_of = [&](ObjectId p) -> const std::vector<ObjectId>& {
    return p == s.all_objects_id ? s.roots : s.find(p)->children;
  };
  auto rule = [&](auto& self, ObjectId p) -> void {
    const auto& children = children_of(p);
    want_childs += children.empty() ? 1 : 2;
    want_data += children.size();
    for (ObjectId c : children)
      if (auto* g = static_cast<ObjectsGroup*>(s.find(c)->user_data)) want[g].push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (!s.find(*it)->user_data) self(self, *it);
  };
  rule(rule, s.all_objects_id);
  ASSERT_FALSE(want[&groups[0]].empty());
  ASSERT_FALSE(want[&groups[1]].empty());

  std::vector<void*> user_data_before;
  for (const auto& o : s.objects) user_data_before.push_back(o.user_data);
  s.calls.clear();

  collect_tagged_objects(vh(), s.all_objects_id);

  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(want[&groups[k]], groups[k].ids) << "category " << k << ": want " << ids_text(want[&groups[k]])
                                               << ", got " << ids_text(groups[k].ids);
  }
  EXPECT_EQ(want_childs, s.count("get_childs"));
  EXPECT_EQ(want_data, s.count("get_user_data"));
  EXPECT_EQ(want_childs + want_data, s.calls.size()) << "no other host call";
  for (std::size_t i = 0; i < s.objects.size(); ++i) EXPECT_EQ(user_data_before[i], s.objects[i].user_data) << i;
}

TEST_F(TaggedWalk, walks_a_very_deep_model_without_recursion) {
  s.recording = false;
  ObjectId id = 0;
  for (int i = 0; i < 100000; ++i) id = add(id, numbered("d", i));
  ObjectsGroup a;
  tag(id, a);
  collect_tagged_objects(vh(), s.all_objects_id);
  EXPECT_EQ((std::vector<ObjectId>{id}), a.ids);
}

// The walk reads the n entries the count gave, whatever the fill call
// answers: a host whose fill call answers 0 loses nothing.
TEST_F(TaggedWalk, reads_the_counted_entries_when_the_fill_call_answers_0) {
  const ObjectId all = s.all_objects_id;
  const ObjectId c1 = add(0, "c1"), t1 = add(c1, "t1");
  const ObjectId c2 = add(0, "c2"), t2 = add(c2, "t2");
  ObjectsGroup g;
  tag(t1, g);
  tag(t2, g);
  s.childs_fill_answers_zero = true;
  ASSERT_EQ(0u, get_childs(vh(), all, std::vector<ObjectId>(2).data(), 2)) << "the host under test";
  s.calls.clear();
  s.violations.clear();

  collect_tagged_objects(vh(), all);

  EXPECT_EQ((std::vector<ObjectId>{t2, t1}), g.ids) << ids_text(g.ids);
  expect_calls({count_call(all), fill_call(all, 2), data_call(c1), data_call(c2),
                count_call(c2), fill_call(c2, 1), data_call(t2),
                count_call(c1), fill_call(c1, 1), data_call(t1)});
}

// A host that fills one entry fewer than it counted: the entries it leaves
// read as 0, never as an id an earlier fill call left in the reused buffer.
TEST_F(TaggedWalk, reads_cleared_entries_where_the_host_filled_fewer_than_it_counted) {
  // all -> a, t [B], c -> (e, f), d
  const ObjectId all = s.all_objects_id;
  const ObjectId a = add(0, "a"), t = add(0, "t"), c = add(0, "c");
  add(0, "d");
  const ObjectId e = add(c, "e");
  add(c, "f");
  ObjectsGroup b;
  tag(t, b);
  s.childs_fill_fewer = 1;
  s.calls.clear();

  collect_tagged_objects(vh(), all);

  // c's second entry is left unfilled; t, which the root's fill call put
  // there, is not collected a second time.
  EXPECT_EQ((std::vector<ObjectId>{t}), b.ids) << ids_text(b.ids);
  expect_calls({count_call(all), fill_call(all, 4), data_call(a), data_call(t), data_call(c), data_call(0),
                count_call(0),
                count_call(c), fill_call(c, 2), data_call(e), data_call(0),
                count_call(0), count_call(e), count_call(a)});
}

}  // namespace
