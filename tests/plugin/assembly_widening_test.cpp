// Selection and hover widened to element assemblies, through the real DLL in
// the host: what the host ends up selecting and highlighting, and what the
// plug-in asks of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_events.h"
#include "plugin_session.h"

namespace {

using plugin_test::expect_calls;
using plugin_test::id_text;
using plugin_test::PluginSession;
using viewer::ObjectId;

std::string ids_text(const std::vector<ObjectId>& ids) {
  std::string out;
  for (ObjectId id : ids) out += (out.empty() ? "" : ", ") + id_text(id);
  return "[" + out + "]";
}

// storey > assembly A (parts a1, a2, a3 and the inner assembly B > b1),
// a wall with geometry, a proxy without; x and y are each other's parent,
// z is its own and w's parent is an id the model lacks.
class AssemblyWidening : public ::testing::Test {
 protected:
  void SetUp() override {
    storey = session.add_object(0, "storey", "IfcBuildingStorey").id;
    A = session.add_object(storey, "A", "IfcElementAssembly").id;
    a1 = session.add_object(A, "a1", "IfcBeam").id;
    a2 = session.add_object(A, "a2", "IfcPlate").id;
    a3 = session.add_object(A, "a3", "IfcMember").id;
    B = session.add_object(A, "B", "IfcElementAssembly").id;
    b1 = session.add_object(B, "b1", "IfcPlate").id;
    wall = session.add_object(storey, "wall", "IfcWall").id;
    ghost = session.add_object(storey, "ghost", "IfcBuildingElementProxy").id;
    x = session.add_object(storey, "x", "IfcBeam").id;
    y = session.add_object(storey, "y", "IfcBeam").id;
    z = session.add_object(storey, "z", "IfcBeam").id;
    w = session.add_object(storey, "w", "IfcBeam").id;
    for (ObjectId id : {a1, a2, a3, b1, wall, x, y, z, w}) s.find(id)->has_representation = true;
    s.find(x)->parent = y;
    s.find(y)->parent = x;
    s.find(z)->parent = z;
    s.find(w)->parent = 0x1234;
    session.model_loaded(L"");
  }
  void TearDown() override { EXPECT_EQ("", session.violations()); }

  void show_batch_window() {
    ASSERT_TRUE(session.click(L"Batches"));
    ASSERT_TRUE(IsWindowVisible(session.find_window(L"Batches")));
  }
  std::vector<std::string> calls_named(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& c : s.calls)
      if (c.name == name) out.push_back(c.text());
    return out;
  }

  PluginSession session;
  host::State& s = host::state();
  ObjectId storey = 0, A = 0, a1 = 0, a2 = 0, a3 = 0, B = 0, b1 = 0, wall = 0, ghost = 0, x = 0, y = 0, z = 0, w = 0;
};

TEST_F(AssemblyWidening, two_parts_of_one_assembly_select_the_assembly_twice) {
  show_batch_window();
  session.record_calls();
  host::user_select({a1, a2});

  EXPECT_EQ((std::vector<ObjectId>{A}), s.selection) << ids_text(s.selection);
  const std::string info = "get_object_info(ptr, ptr, 1)";
  expect_calls({"get_selected(null, 0)", "get_selected(ptr, 2)", "select(" + id_text(s.selected_id) + ", false)",
                info, info,  // a1, then A
                info, info,  // a2, then A
                "select_many(ptr, 2, 2)"},
               s.call_texts());
}

TEST_F(AssemblyWidening, selections_become_assemblies_or_objects_with_geometry) {
  show_batch_window();
  const struct {
    std::vector<ObjectId> picked;
    std::vector<ObjectId> selected;
    std::string select_many;  // "" for none
  } rows[] = {
      {{a1, a2}, {A}, "select_many(ptr, 2, 2)"},
      {{ghost}, {}, ""},                          // no assembly, no geometry
      {{b1}, {B}, "select_many(ptr, 1, 2)"},      // the inner of two nested assemblies
      {{A}, {A}, "select_many(ptr, 1, 2)"},       // an assembly is its own nearest
      {{A, a3}, {A}, "select_many(ptr, 2, 2)"},   // an assembly and one of its parts
      {{wall}, {wall}, "select_many(ptr, 1, 2)"},
      {{ghost, wall, b1}, {wall, B}, "select_many(ptr, 2, 2)"},
      {{x}, {x}, "select_many(ptr, 1, 2)"},       // parents that go round in a circle
      {{z, w}, {z, w}, "select_many(ptr, 2, 2)"}, // its own parent; a parent the model lacks
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    session.record_calls();
    host::user_select(rows[i].picked);
    EXPECT_EQ(rows[i].selected, s.selection) << "row " << i << ": " << ids_text(s.selection);
    const std::vector<std::string> many = calls_named("select_many");
    EXPECT_EQ(rows[i].select_many.empty() ? 0u : 1u, many.size()) << "row " << i;
    if (!many.empty() && !rows[i].select_many.empty()) {
      EXPECT_EQ(rows[i].select_many, many[0]) << "row " << i;
    }
    EXPECT_EQ(1u, calls_named("select").size()) << "row " << i << ": the selection is cleared once";
    EXPECT_TRUE(calls_named("invalidate").empty()) << "row " << i;
    EXPECT_TRUE(calls_named("apply_select_rules").empty()) << "row " << i;
  }
}

TEST_F(AssemblyWidening, nothing_happens_while_no_window_is_visible) {
  // Never shown, then shown and hidden by the reset button.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      show_batch_window();
      ASSERT_TRUE(session.click(L"Reset colours"));
      ASSERT_FALSE(IsWindowVisible(session.find_window(L"Batches")));
    }
    session.record_calls();
    host::user_select({a1, a2});
    host::user_hover(a1);
    EXPECT_EQ((std::vector<ObjectId>{a1, a2}), s.selection) << "round " << round;
    EXPECT_EQ((std::vector<ObjectId>{a1}), s.hovered) << "round " << round;
    expect_calls({}, s.call_texts());
  }
}

TEST_F(AssemblyWidening, an_empty_selection_asks_for_the_count_only) {
  show_batch_window();
  session.record_calls();
  host::user_select({});
  expect_calls({"get_selected(null, 0)"}, s.call_texts());
}

TEST_F(AssemblyWidening, hover_highlights_the_direct_parts_of_the_nearest_assembly) {
  show_batch_window();
  const struct {
    ObjectId hovered;
    std::vector<ObjectId> highlighted;
  } rows[] = {
      {a1, {a1, a2, a3, B}},      // a part of an assembly with four children
      {A, {a1, a2, a3, B, A}},    // the assembly itself
      {b1, {b1}},                 // the inner assembly's only part
      {B, {b1, B}},
      {wall, {wall}},             // outside every assembly
      {ghost, {ghost}},
      {0, {0}},                   // nothing hovered
      {x, {x}},                   // parents that go round in a circle
      {y, {y}},
      {z, {z}},                   // its own parent
      {w, {w}},                   // a parent the model lacks
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    session.record_calls();
    host::user_hover(rows[i].hovered);
    EXPECT_EQ(rows[i].highlighted, s.hovered) << "row " << i << ": " << ids_text(s.hovered);
    const std::vector<std::string> calls = s.call_texts();
    ASSERT_FALSE(calls.empty()) << "row " << i;
    EXPECT_EQ("get_hovered_pos(ptr)", calls.front()) << "row " << i;
    EXPECT_EQ("set_hover_objects(ptr, " + std::to_string(rows[i].highlighted.size()) + ")", calls.back()) << "row " << i;
  }
}

TEST_F(AssemblyWidening, hover_asks_one_record_per_level_then_the_children) {
  show_batch_window();
  session.record_calls();
  host::user_hover(a1);
  const std::string info = "get_object_info(ptr, ptr, 1)";
  expect_calls({"get_hovered_pos(ptr)", info, info, "get_childs(" + id_text(A) + ", null, 0)",
                "get_childs(" + id_text(A) + ", ptr, 4)", "set_hover_objects(ptr, 4)"},
               s.call_texts());
}

TEST(AssemblyWideningOnSampleModel, parts_select_and_hover_their_assembly) {
  PluginSession session;
  host::State& s = host::state();
  ASSERT_TRUE(session.open_model(plugin_test::windows_path(YOLM_IFC_FIXTURES "/ISSUE_021_Mini Project.ifc")));
  ASSERT_TRUE(session.click(L"Batches"));
  // The first assembly with at least two parts that are no assemblies.
  const host::Object* assembly = nullptr;
  for (const host::Object& o : s.objects) {
    if (o.entity != "IfcElementAssembly" || o.children.size() < 2) continue;
    if (s.find(o.children[0])->entity == "IfcElementAssembly" || s.find(o.children[1])->entity == "IfcElementAssembly")
      continue;
    assembly = &o;
    break;
  }
  ASSERT_NE(nullptr, assembly);
  const ObjectId a = assembly->id;
  const std::vector<ObjectId> parts = assembly->children;

  host::user_select({parts[0], parts[1]});
  EXPECT_EQ((std::vector<ObjectId>{a}), s.selection) << ids_text(s.selection);

  host::user_hover(parts[1]);
  EXPECT_EQ(parts, s.hovered) << ids_text(s.hovered);
  EXPECT_EQ("", session.violations());
}

}  // namespace
