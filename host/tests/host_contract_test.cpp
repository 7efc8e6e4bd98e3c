// The host's side of the plug-in contract, through the functions it exports
// by name: ids, user data, colours, selection, count-then-fill, texts and
// the recording of contract violations.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "host_api_by_name.h"
#include "tests/support/test_paths.h"

namespace {

using viewer::ObjectId;

// A small model: project > storey > (wall, assembly > (part a, part b)).
struct Model {
  ObjectId project, storey, wall, assembly, part_a, part_b;
};

Model fresh_host() {
  host::State& s = host::state();
  s.reset();
  Model m;
  m.project = s.add_object(0, "0project0000000000000A", "IfcProject", L"Project").id;
  m.storey = s.add_object(m.project, "0storey00000000000000A", "IfcBuildingStorey", L"Level 0").id;
  m.wall = s.add_object(m.storey, "0wall0000000000000000A", "IfcWall", L"Wall").id;
  m.assembly = s.add_object(m.storey, "0assembly000000000000A", "IfcElementAssembly", L"Truss").id;
  m.part_a = s.add_object(m.assembly, "0parta000000000000000A", "IfcBeam", L"Beam").id;
  m.part_b = s.add_object(m.assembly, "0partb000000000000000A", "IfcPlate", L"Plate").id;
  s.model_loaded = true;
  s.plugin_loaded = true;
  return m;
}

void* vh() { return host::state().viewer_handle(); }

TEST(HostContract, ids_are_64_bit_and_the_tree_ends_at_the_whole_model) {
  const Model m = fresh_host();
  const ObjectId all = API(get_all_objects_id)(vh());
  const ObjectId sel = API(get_selected_id)(vh());
  EXPECT_NE(all, sel);
  for (ObjectId id : {all, sel, m.project, m.storey, m.wall, m.assembly, m.part_a, m.part_b})
    EXPECT_GT(id, 0xFFFFFFFFull) << std::hex << id;
  // Every parent chain reaches the whole-model id.
  for (ObjectId id : {m.project, m.wall, m.part_b}) {
    ObjectId c = id;
    for (int steps = 0; c != all && steps < 10; ++steps) {
      viewer::ObjectInfo info;
      API(get_object_info)(vh(), &c, &info, 1);
      c = info.parent_id;
    }
    EXPECT_EQ(all, c) << std::hex << id;
  }
  EXPECT_TRUE(host::state().violations.empty());
}

TEST(HostContract, records_carry_the_fill_pattern_in_their_reserved_bytes) {
  const Model m = fresh_host();
  viewer::ObjectInfo info[2];
  std::memset(info, 0, sizeof info);
  const ObjectId ids[2] = {m.wall, m.assembly};
  API(get_object_info)(vh(), ids, info, 2);
  EXPECT_EQ(0xCD, info[0].reserved0[0]);
  EXPECT_EQ(std::wstring(L"Wall"), info[0].name);
  EXPECT_STREQ("IfcElementAssembly", info[1].entity);
  EXPECT_EQ(m.storey, info[1].parent_id);
  viewer::ObjectInfo2 info2;
  std::memset(&info2, 0, sizeof info2);
  API(get_object_info2)(vh(), &m.wall, &info2, 1);
  EXPECT_EQ(0xCD, info2.reserved0[23]);
  EXPECT_EQ(std::wstring(L"0wall0000000000000000A"), info2.global_id);
}

TEST(HostContract, user_data_is_per_object_and_cleared_on_the_whole_model) {
  const Model m = fresh_host();
  const ObjectId all = API(get_all_objects_id)(vh());
  int a = 0, b = 0;
  EXPECT_EQ(nullptr, API(get_user_data)(vh(), m.wall)) << "none before it is set";
  API(set_user_data)(vh(), m.wall, &a, false);
  API(set_user_data)(vh(), m.part_a, &b, false);
  EXPECT_EQ(&a, API(get_user_data)(vh(), m.wall));
  EXPECT_EQ(&b, API(get_user_data)(vh(), m.part_a));
  EXPECT_EQ(nullptr, API(get_user_data)(vh(), m.assembly)) << "only the object itself carries it";
  EXPECT_EQ(nullptr, API(get_user_data)(vh(), m.part_b));
  API(set_user_data)(vh(), all, nullptr, true);
  for (ObjectId id : {m.project, m.storey, m.wall, m.assembly, m.part_a, m.part_b})
    EXPECT_EQ(nullptr, API(get_user_data)(vh(), id)) << std::hex << id;
}

TEST(HostContract, single_colours_override_a_whole_model_colour) {
  const Model m = fresh_host();
  host::State& s = host::state();
  const ObjectId all = API(get_all_objects_id)(vh());
  const viewer::Color grey = 0xFF808080, red = 0xFF0000FF;
  API(set_object_color)(vh(), all, grey, true);
  API(set_object_color)(vh(), m.wall, red, true);
  API(set_object_default_color)(vh(), m.part_a, true);
  EXPECT_EQ(red, s.find(m.wall)->colour.value_or(0));
  EXPECT_EQ(grey, s.find(m.part_b)->colour.value_or(0));
  EXPECT_FALSE(s.find(m.part_a)->colour.has_value()) << "its own colour";
  // An assembly's colour reaches its parts.
  API(set_object_color)(vh(), m.assembly, red, true);
  EXPECT_EQ(red, s.find(m.part_a)->colour.value_or(0));
  API(set_object_default_color)(vh(), all, true);
  for (const auto& o : s.objects) EXPECT_FALSE(o.colour.has_value()) << o.global_id;
}

std::vector<ObjectId> selected_by_count_then_fill() {
  const unsigned n = API(get_selected)(vh(), nullptr, 0);
  std::vector<ObjectId> ids(n + 1, 0);  // one more: the host fills only n
  const unsigned filled = API(get_selected)(vh(), ids.data(), n);
  EXPECT_EQ(n, filled);
  EXPECT_EQ(0u, ids[n]) << "written past the count";
  ids.resize(n);
  return ids;
}

TEST(HostContract, selection_modes_and_count_then_fill) {
  const Model m = fresh_host();
  const ObjectId all = API(get_all_objects_id)(vh());
  const ObjectId sel = API(get_selected_id)(vh());
  EXPECT_TRUE(selected_by_count_then_fill().empty());
  API(select)(vh(), m.wall, true);
  const ObjectId two[] = {m.part_a, m.part_b};
  API(select_many)(vh(), two, 2, 2);
  EXPECT_EQ((std::vector<ObjectId>{m.wall, m.part_a, m.part_b}), selected_by_count_then_fill()) << "mode 2 adds";
  API(select_many)(vh(), two, 1, 0);
  EXPECT_EQ((std::vector<ObjectId>{m.wall, m.part_b}), selected_by_count_then_fill()) << "mode 0 removes";
  API(select)(vh(), sel, false);
  EXPECT_TRUE(selected_by_count_then_fill().empty()) << "select(selected_id, false) clears";
  API(select)(vh(), all, true);
  EXPECT_EQ(6u, selected_by_count_then_fill().size()) << "select(all, true) selects every object";
  API(invalidate)(vh());
  EXPECT_EQ(1, host::state().invalidations);
}

TEST(HostContract, children_by_count_then_fill) {
  const Model m = fresh_host();
  const ObjectId all = API(get_all_objects_id)(vh());
  const struct {
    ObjectId parent;
    std::vector<ObjectId> children;
  } rows[] = {{all, {m.project}}, {m.storey, {m.wall, m.assembly}}, {m.assembly, {m.part_a, m.part_b}}, {m.wall, {}}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const unsigned n = API(get_childs)(vh(), rows[i].parent, nullptr, 0);
    std::vector<ObjectId> got(n);
    if (n) {
      EXPECT_EQ(n, API(get_childs)(vh(), rows[i].parent, got.data(), n)) << "row " << i;
    }
    EXPECT_EQ(rows[i].children, got) << "row " << i;
  }
}

TEST(HostContract, texts_are_never_null_and_stay_valid_across_one_more_lookup) {
  fresh_host();
  const std::wstring dir = test_support::make_temp_dir(L"texts");
  test_support::write_file(dir + L"\\lang.en", "\xEF\xBB\xBF# comment\r\nfirst=One\r\nsecond=Zwei \xC3\xA4\r\nthird=Line\\nbreak\n");
  EXPECT_NE(nullptr, API(get_language)(vh()));
  EXPECT_FALSE(API(load_texts)(vh(), (dir + L"\\lang.xx").c_str())) << "a missing file does not load";
  std::wstring path = dir + L"\\lang.en";
  EXPECT_TRUE(API(load_texts)(vh(), path.c_str()));
  path.assign(path.size(), L'?');  // the host copied the path during the call
  EXPECT_EQ(dir + L"\\lang.en", host::state().loaded_texts_path);

  const wchar_t* first = API(get_text)(vh(), "first");
  const wchar_t* second = API(get_text)(vh(), "second");
  EXPECT_EQ(std::wstring(L"One"), first) << "valid across the next lookup";
  EXPECT_EQ(std::wstring(L"Zwei \u00e4"), second);
  const wchar_t* third = API(get_text)(vh(), "third");
  EXPECT_EQ(std::wstring(L"Line\nbreak"), third);
  EXPECT_EQ(std::wstring(L"Line\nbreak"), first) << "the lookup after the next one overwrites it";
  const wchar_t* missing = API(get_text)(vh(), "no_such_key");
  ASSERT_NE(nullptr, missing);
  EXPECT_EQ(std::wstring(L"no_such_key"), missing);
  ASSERT_NE(nullptr, API(get_text)(vh(), nullptr));
  test_support::remove_tree(dir);
}

TEST(HostContract, violations_are_recorded_before_load_and_for_another_handle) {
  fresh_host();
  host::State& s = host::state();
  s.plugin_loaded = false;
  API(get_all_objects_id)(vh());
  ASSERT_EQ(1u, s.violations.size());
  EXPECT_EQ("get_all_objects_id called before on_plugin_load", s.violations[0]);
  s.plugin_loaded = true;
  int other = 0;
  API(invalidate)(&other);
  ASSERT_EQ(2u, s.violations.size());
  EXPECT_EQ("invalidate called with another viewer handle", s.violations[1]);
  API(add_context_button)(vh(), 2000);
  ASSERT_EQ(3u, s.violations.size()) << "a context button outside the context-menu callback";
  s.violations.clear();
  API(invalidate)(vh());
  EXPECT_TRUE(s.violations.empty());
  EXPECT_EQ(2u, s.call_counts.at("invalidate")) << "every call is counted";
}

}  // namespace
