// The batch window's categories from the element property BIM /
// USER_FIELD_4, on a real window against the recording test host: the name
// each kind of value gives, and the walk that asks for it.

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plugin/number_format.h"
#include "tests/plugin/support/category_window.h"
#include "tests/support/test_paths.h"

namespace {

using plugin_test::CategoryWindow;
using viewer::ObjectId;

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

host::Property batch_text(const std::wstring& text) { return {L"BIM", L"USER_FIELD_4", 0, 0.0, text}; }
host::Property batch_number(int type, double number) { return {L"BIM", L"USER_FIELD_4", type, number, L""}; }

class BatchProperties : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& v : fixture.host().violations) ADD_FAILURE() << "host contract broken: " << v;
  }
  host::Object& add(ObjectId parent, const std::string& gid, const std::string& entity = "IfcWall") {
    return fixture.host().add_object(parent, gid, entity);
  }
  // Builds the list afresh from the host's model.
  std::string build() {
    fixture.window().clear_groups();
    fixture.window().read_properties();
    return fixture.groups_text();
  }
  CategoryWindow fixture{false};
};

TEST_F(BatchProperties, names_each_kind_of_value_as_the_table_says) {
  ASSERT_EQ(L'.', start_decimal_separator()) << "this program runs with the decimal point";
  struct Row {
    host::Property value;
    const char* want;  // the category of the one object, or "" for none
  };
  const Row rows[] = {
      // 0-5: texts, trimmed; letter case and inner blanks kept.
      {batch_text(L"  Lot 1 \t"), "Lot 1"},
      {batch_text(L"lot 1"), "lot 1"},
      {batch_text(L"\u00a0Lot\u00a0"), "\xC2\xA0Lot\xC2\xA0"},
      {batch_text(L"\"12\""), "\"12\""},
      {batch_text(L""), ""},
      {batch_text(L" \t\r\n"), ""},
      // 6-11: booleans.
      {batch_number(3, 1.0), "true"},
      {batch_number(3, 0.0), "false"},
      {batch_number(3, -0.0), "false"},
      {batch_number(3, nan_value), "true"},
      {batch_number(3, -2.5), "true"},
      {batch_number(3, 1e-300), "true"},
      // 12-25: integers, truncated toward zero; outside 32 bits written in full.
      {batch_number(2, 12.0), "12"},
      {batch_number(2, 2.5), "2"},
      {batch_number(2, -2.5), "-2"},
      {batch_number(2, -0.5), "0"},
      {batch_number(2, 0.0), "0"},
      {batch_number(2, 2147483647.0), "2147483647"},
      {batch_number(2, -2147483648.0), "-2147483648"},
      {batch_number(2, 2147483648.0), "2147483648"},
      {batch_number(2, 4294967296.75), "4294967296"},
      {batch_number(2, -1e20), "-100000000000000000000"},
      {batch_number(2, 18446744073709551616.0), "18446744073709551616"},  // 2^64
      {batch_number(2, nan_value), "NaN"},
      {batch_number(2, inf), "INF"},
      {batch_number(2, -inf), "-INF"},
      // 26-49: other numbers in the general format.
      {batch_number(1, 0.5), "0.5"},
      {batch_number(1, 12.5), "12.5"},
      {batch_number(1, -3.75), "-3.75"},
      {batch_number(1, 100.0), "100"},
      {batch_number(1, 0.0), "0"},
      {batch_number(1, -0.0), "0"},
      {batch_number(1, 0.00012), "0.00012"},
      {batch_number(1, 0.0001), "0.0001"},
      {batch_number(1, 0.00009), "9E-5"},
      {batch_number(1, 1.5e-7), "1.5E-7"},
      {batch_number(1, 1e20), "1E20"},
      {batch_number(1, -1.25e20), "-1.25E20"},
      {batch_number(1, 1e15), "1E15"},
      {batch_number(1, 999999999999999.0), "999999999999999"},
      {batch_number(1, 150000000000000.0), "150000000000000"},
      {batch_number(1, 9.999999999999999e14), "1E15"},  // rounds to 15 digits first
      {batch_number(1, 123456789012345.6), "123456789012346"},
      {batch_number(1, 1.0 / 3.0), "0.333333333333333"},
      {batch_number(1, 0.1 + 0.2), "0.3"},
      {batch_number(1, 1e-300), "1E-300"},
      {batch_number(1, nan_value), "NaN"},
      {batch_number(1, inf), "INF"},
      {batch_number(1, -inf), "-INF"},
      {batch_number(7, 5.0), "5"},
      // 50-56: each line break inside a text is one blank; ends trimmed,
      // commas and quotes kept.
      {batch_text(L"Lot\r\n1"), "Lot 1"},
      {batch_text(L"Lot\n1"), "Lot 1"},
      {batch_text(L"Lot\r1"), "Lot 1"},
      {batch_text(L"a\n\rb"), "a  b"},
      {batch_text(L"a\r\r\nb\n\nc"), "a  b  c"},
      {batch_text(L"a \r\n b"), "a   b"},
      {batch_text(L"\r\n Lot, \"2\"\r\n\r"), "Lot, \"2\""},
  };
  int i = 0;
  for (const Row& row : rows) {
    fixture.host().clear_model();
    add(0, "o").properties.push_back(row.value);
    const std::string want = std::string(row.want).empty() ? "|Unbatched[]" : std::string(row.want) + "[o] |Unbatched[]";
    EXPECT_EQ(want, build()) << "row " << i;
    EXPECT_EQ(fixture.window().groups.size() + 1, static_cast<std::size_t>(fixture.window().grid->row_count()))
        << "row " << i;
    ++i;
  }
}

TEST_F(BatchProperties, objects_with_the_property_end_the_descent) {
  host::State& s = fixture.host();
  // storey -> blank [""] -> under_blank ["X"]
  //        -> assembly ["A"] -> part ["P"]
  //        -> wall (no property) -> opening ["W"]
  //        -> other pset ["O" in another set]
  //        -> no_gid ["G"] (no GlobalId)
  const ObjectId storey = add(0, "storey", "IfcBuildingStorey").id;
  host::Object& blank = add(storey, "blank");
  blank.properties.push_back(batch_text(L"  "));
  const ObjectId blank_id = blank.id;
  add(blank_id, "under_blank").properties.push_back(batch_text(L"X"));
  host::Object& assembly = add(storey, "asm", "IfcElementAssembly");
  assembly.properties.push_back(batch_text(L"A"));
  const ObjectId assembly_id = assembly.id;
  add(assembly_id, "part", "IfcBeam").properties.push_back(batch_text(L"P"));
  const ObjectId wall = add(storey, "wall").id;
  add(wall, "opening").properties.push_back(batch_text(L"W"));
  add(storey, "other").properties.push_back({L"Other", L"USER_FIELD_4", 0, 0.0, L"O"});
  add(storey, "").properties.push_back(batch_text(L"G"));
  s.calls.clear();
  s.call_counts.clear();

  EXPECT_EQ("A[asm] G[] W[opening] |Unbatched[]", build());
  // Queried: the storey, its five children and the opening; never the root, the
  // blank object's or the assembly's children.
  EXPECT_EQ(7u, s.count("filter_properties"));
  // No user data is read or set.
  EXPECT_EQ(0u, s.count("set_user_data"));
  EXPECT_EQ(0u, s.count("get_user_data"));
}

TEST_F(BatchProperties, a_category_lists_its_objects_in_the_order_the_walk_meets_them) {
  // all -> c1 -> t1 ["B"];  all -> c2 -> t2 ["B"];  all -> t0 ["B"]
  const ObjectId c1 = add(0, "c1").id;
  add(c1, "t1").properties.push_back(batch_text(L"B"));
  const ObjectId c2 = add(0, "c2").id;
  add(c2, "t2").properties.push_back(batch_text(L"B"));
  add(0, "t0").properties.push_back(batch_text(L"B"));
  EXPECT_EQ("B[t0,t2,t1] |Unbatched[]", build());
}

TEST_F(BatchProperties, text_values_differing_in_case_or_blanks) {
  add(0, "a").properties.push_back(batch_text(L"Lot"));
  add(0, "b").properties.push_back(batch_text(L" Lot "));
  add(0, "c").properties.push_back(batch_text(L"LOT"));
  const std::string got = build();
  EXPECT_TRUE(got == "Lot[a,b] LOT[c] |Unbatched[]" || got == "LOT[c] Lot[a,b] |Unbatched[]") << got;
}

// Names from the property pass through the category file and come back:
// no line break inside a name splits its line.
TEST_F(BatchProperties, names_with_line_breaks_survive_save_and_reopen) {
  add(0, "a").properties.push_back(batch_text(L"Lot\r\n1"));
  add(0, "b").properties.push_back(batch_text(L"Lot\n1"));
  add(0, "c").properties.push_back(batch_text(L"Lot\r2, \"x\""));
  add(0, "d").properties.push_back(batch_text(L"Zone\rA\r"));
  add(0, "e").properties.push_back(batch_text(L"Yard\n\rB"));
  add(0, "").properties.push_back(batch_text(L"Empty\r\nlot"));
  const std::string want = "Empty lot[] Lot 1[a,b] Lot 2, \"x\"[c] Yard  B[e] Zone A[d] |Unbatched[]";
  ASSERT_EQ(want, build());

  const std::wstring path = fixture.scratch_dir() + L"lines_batch.csv";
  fixture.window().save_csv(path);
  EXPECT_EQ(
      "IFC GUID,BATCH\r\n"
      ",Empty lot\r\n"
      "a,Lot 1\r\n"
      "b,Lot 1\r\n"
      "c,Lot 2, \"x\"\r\n"
      "e,Yard  B\r\n"
      "d,Zone A\r\n",
      test_support::read_file(path));
  fixture.window().clear_groups();
  ASSERT_TRUE(fixture.window().load_csv(path));
  EXPECT_EQ(want, fixture.groups_text());
  EXPECT_EQ(7, fixture.window().grid->row_count());
}

TEST_F(BatchProperties, no_object_with_the_property_leaves_the_rest_group_alone) {
  const ObjectId a = add(0, "a").id;
  add(a, "b");
  EXPECT_EQ("|Unbatched[]", build());
  EXPECT_EQ(2, fixture.window().grid->row_count());
  // Every object was asked, the root never.
  EXPECT_EQ(2u, fixture.host().count("filter_properties"));
}

// The walk reads the n entries the count gave, whatever the fill call
// answers, and entries a host leaves unfilled read as 0, never as an id an
// earlier fill call left in the reused buffer.
TEST_F(BatchProperties, the_walk_reads_the_counted_entries_whatever_the_fill_call_answers) {
  host::State& s = fixture.host();
  // all -> c1 -> t1 ["B"];  all -> c2 -> t2 ["B"]
  const ObjectId c1 = add(0, "c1").id;
  add(c1, "t1").properties.push_back(batch_text(L"B"));
  const ObjectId c2 = add(0, "c2").id;
  add(c2, "t2").properties.push_back(batch_text(L"B"));
  s.childs_fill_answers_zero = true;
  EXPECT_EQ("B[t2,t1] |Unbatched[]", build()) << "a fill call answering 0";
  s.childs_fill_answers_zero = false;

  // Each fill call leaves its last entry unfilled: the root's gives c1 and
  // 0, c1's gives t1 and 0 (u1, which the walk never sees). Every entry is
  // asked for: c1, 0, t1 and 0.
  const ObjectId c1_second = add(c1, "u1").id;
  s.find(c1_second)->properties.push_back(batch_text(L"U"));
  s.childs_fill_fewer = 1;
  s.violations.clear();
  s.calls.clear();
  s.call_counts.clear();
  EXPECT_EQ("B[t1] |Unbatched[]", build()) << "a host filling fewer than it counted";
  EXPECT_EQ(4u, s.count("filter_properties")) << "the unfilled entries are asked for as 0";
  s.childs_fill_fewer = 0;
  s.violations.clear();
}

TEST(GeneralNumberFormat, writes_the_separator_it_is_given) {
  struct Row {
    double value;
    const wchar_t* want;
  };
  const Row rows[] = {{0.5, L"0,5"},      {-12.25, L"-12,25"}, {1.5e-7, L"1,5E-7"},
                      {1e20, L"1E20"},    {3.0, L"3"},         {123456.789, L"123456,789"}};
  int i = 0;
  for (const Row& row : rows) {
    EXPECT_EQ(std::wstring(row.want), format_general(row.value, L',')) << "row " << i;
    ++i;
  }
}

}  // namespace
