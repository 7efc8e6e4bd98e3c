// Categories: their values at creation and the order of a category list.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "plugin/objects_group.h"
#include "tests/support/test_paths.h"

namespace {

using test_support::narrow;

// A category as the rows describe it: a name and whether it is the rest group. named and rest
// build the two kinds so a row reads as named(L"x") or rest(L"x").
struct Item {
  const wchar_t* name;
  bool rest;
};
Item named(const wchar_t* name) { return {name, false}; }
Item rest(const wchar_t* name) { return {name, true}; }

// The "rest:" prefix keeps a rest group apart from a named category of the same name in expected
// lists and messages; rest(L"") gives "rest:".
std::wstring label(const ObjectsGroup* g) { return g->is_rest ? L"rest:" + g->name : g->name; }

// Joins labels as ['a', 'B'] for failure messages; an empty list gives [].
std::string text(const std::vector<std::wstring>& labels) {
  std::string out;
  for (const auto& l : labels) out += (out.empty() ? "'" : ", '") + narrow(l) + "'";
  return "[" + out + "]";
}

TEST(ObjectsGroup, starts_with_its_creation_values) {
  const ObjectsGroup g;
  EXPECT_EQ(L"", g.name);
  EXPECT_EQ(0x00FFFFFFu, g.color);
  EXPECT_TRUE(g.ids.empty());
  EXPECT_FALSE(g.is_rest);
  EXPECT_EQ(-1, g.menu_id);

  // The test takes ownership of what make_rest_group returns, so the group is freed when the scope
  // ends.
  const std::unique_ptr<ObjectsGroup> r(make_rest_group(L"unknown"));
  EXPECT_EQ(L"unknown", r->name);
  EXPECT_EQ(0x00FFFFFFu, r->color);
  EXPECT_TRUE(r->ids.empty());
  EXPECT_TRUE(r->is_rest);
  EXPECT_EQ(-1, r->menu_id);
}

TEST(ObjectsGroupCompare, answers_whether_a_comes_before_b) {
  struct Row {
    Item a, b;
    bool want;
  };
  const Row rows[] = {
      {named(L"zzz"), rest(L"aaa"), true},        // a named category before the rest group
      {rest(L"aaa"), named(L"zzz"), false},       // the rest group before none
      {rest(L"unknown"), rest(L"unknown"), false},
      {named(L"x"), named(L"x"), false},
      {named(L"Batch 2"), named(L"Batch 10"), true},
      {named(L"Batch 10"), named(L"Batch 2"), false},
      {named(L"batch 3"), named(L"Batch 4"), true},
      {named(L"Zone A"), named(L"zone a"), false},  // equal for the order, both ways
      {named(L"zone a"), named(L"Zone A"), false},
      {named(L"B"), named(L"a"), false},
      {named(L"a"), named(L"B"), true},
      {named(L""), named(L"a"), true},  // an empty name is "", never null
      {named(L"a"), named(L""), false},
      {named(L""), named(L""), false},
      {named(L"a"), rest(L""), true},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    ObjectsGroup a, b;
    a.name = rows[i].a.name;
    a.is_rest = rows[i].a.rest;
    b.name = rows[i].b.name;
    b.is_rest = rows[i].b.rest;
    // The comparator is a strict order: it answers true only when a must come first. Pairs equal
    // for the order, such as "Zone A" and "zone a", therefore want false both ways.
    EXPECT_EQ(rows[i].want, ObjectsGroupCompare()(&a, &b))
        << "row " << i << ": '" << narrow(label(&a)) << "' before '" << narrow(label(&b)) << "'";
  }
}

// Each row is sorted from every order of its input. `want` lists the result
// in runs: the members of a run compare equal and may come in any order
// among themselves, but stay next to each other.
TEST(SortGroups, orders_every_permutation_of_the_edge_cases) {
  struct Row {
    const char* what;
    std::vector<Item> input;
    std::vector<std::vector<std::wstring>> want;
  };
  // Each row's expected runs are checked from every input order, so a result that depended on
  // where the rest group or a case twin started would fail for some permutation.
  const std::vector<Row> rows = {
      {"rest group, 'B' and 'a'", {rest(L"unknown"), named(L"B"), named(L"a")},
       {{L"a"}, {L"B"}, {L"rest:unknown"}}},
      {"digit runs by value", {named(L"Batch 10"), named(L"Batch 2"), named(L"Batch 1"), rest(L"unbatched")},
       {{L"Batch 1"}, {L"Batch 2"}, {L"Batch 10"}, {L"rest:unbatched"}}},
      {"case ignored", {named(L"batch 3"), named(L"Batch 4"), named(L"batch 10")},
       {{L"batch 3"}, {L"Batch 4"}, {L"batch 10"}}},
      {"names equal but for case stay together",
       {named(L"Zone A"), named(L"B"), named(L"zone a"), named(L"Zone B"), rest(L"unknown")},
       {{L"B"}, {L"Zone A", L"zone a"}, {L"Zone B"}, {L"rest:unknown"}}},
      {"only the rest group", {rest(L"unknown")}, {{L"rest:unknown"}}},
      {"'A' renamed 'Z' moves at the next sort", {named(L"Z"), named(L"M"), rest(L"unknown")},
       {{L"M"}, {L"Z"}, {L"rest:unknown"}}},
      {"the rest group last whatever its name", {named(L"Zeta"), rest(L"Alpha"), named(L"Beta")},
       {{L"Beta"}, {L"Zeta"}, {L"rest:Alpha"}}},
      {"an empty rest-group name", {rest(L""), named(L"a")}, {{L"a"}, {L"rest:"}}},
  };
  for (const Row& row : rows) {
    std::vector<std::size_t> order(row.input.size());
    // order starts ascending, so next_permutation visits each permutation once before returning
    // false; five inputs give 120 sorts.
    std::iota(order.begin(), order.end(), 0);
    do {
      std::vector<std::unique_ptr<ObjectsGroup>> owned;
      std::vector<ObjectsGroup*> groups;
      std::vector<std::wstring> input_labels;
      // Every pass builds its own groups, so no pass sees a list already reordered by the pass
      // before it.
      for (std::size_t k : order) {
        owned.push_back(std::make_unique<ObjectsGroup>());
        owned.back()->name = row.input[k].name;
        owned.back()->is_rest = row.input[k].rest;
        groups.push_back(owned.back().get());
        input_labels.push_back(label(groups.back()));
      }
      sort_groups(groups);
      std::vector<std::wstring> got;
      for (const ObjectsGroup* g : groups) got.push_back(label(g));

      std::vector<std::wstring> want_flat;
      bool same = true;
      std::size_t at = 0;
      // Walks the runs in turn. For runs {B}, {Zone A, zone a}, got[0] is checked against {B},
      // then got[1..2] against the pair in either order.
      for (const auto& run : row.want) {
        for (const auto& l : run) want_flat.push_back(l);
        // The bound test comes first, so is_permutation never reads past the end of got when the
        // sort returned too few groups.
        if (at + run.size() > got.size() ||
            !std::is_permutation(run.begin(), run.end(), got.begin() + static_cast<std::ptrdiff_t>(at))) {
          same = false;
        }
        at += run.size();
      }
      // at reaches got.size() only when the runs cover every sorted entry, so a surplus group in
      // got also fails.
      same = same && at == got.size();
      EXPECT_TRUE(same) << row.what << ": from " << text(input_labels) << " want " << text(want_flat)
                        << " (runs in any inner order), got " << text(got);
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

TEST(SortGroups, sorts_a_long_list_by_number_with_the_rest_group_last) {
  std::vector<std::unique_ptr<ObjectsGroup>> owned;
  std::vector<ObjectsGroup*> groups;
  // The rest group goes in first, so the sort has to move it the whole way to the end.
  owned.emplace_back(make_rest_group(L"unbatched"));
  groups.push_back(owned.back().get());
  // 500 names in a scrambled order (37 is coprime with 500).
  for (int i = 0; i < 500; ++i) {
    owned.push_back(std::make_unique<ObjectsGroup>());
    // Because 37 and 500 share no factor, i * 37 % 500 + 1 hits each of 1..500 once. For example,
    // i = 1 gives Batch 38 and i = 14 gives 518 % 500 + 1 = 19.
    owned.back()->name = L"Batch " + std::to_wstring(i * 37 % 500 + 1);
    groups.push_back(owned.back().get());
  }
  sort_groups(groups);
  ASSERT_EQ(501u, groups.size());
  // Numbers compare by value, so Batch 10 must follow Batch 9, not Batch 1 as a plain text order
  // would place it.
  for (int i = 0; i < 500; ++i) EXPECT_EQ(L"Batch " + std::to_wstring(i + 1), groups[i]->name) << "entry " << i;
  EXPECT_TRUE(groups.back()->is_rest);
}

}  // namespace
