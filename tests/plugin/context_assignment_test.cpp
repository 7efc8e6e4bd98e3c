// The host's context menu and the assignment of the selection to a category,
// through the real DLL in the host: the sub-menu's items for the visible
// window, and what a click on an item changes in the host.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host_events.h"
#include "plugin_session.h"
#include "tests/support/test_paths.h"

namespace {

using plugin_test::expect_calls;
using plugin_test::id_text;
using plugin_test::PluginSession;
using viewer::ObjectId;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// storey > assembly A (a1, a2), assembly N without GlobalId (n1), a wall,
// and k1 ... k7, which the batch file puts in "Batch 1" ... "Batch 7" and the
// status file (k1 ... k4) in "S1" ... "S4".
class ContextAssignment : public ::testing::Test {
 protected:
  // The options default to an empty set; ContextAssignmentEmptyTexts passes {.load = false} so it
  // can change the language file before the plug-in is loaded.
  explicit ContextAssignment(const plugin_test::session_options& options = {}) : session(options) {}

  void SetUp() override {
    // SetUp writes both category files into a fresh temp folder before it builds the tree and
    // announces the model, so model_batch.csv and model_status.csv are already beside model.ifc
    // when the plug-in reads its categories.
    folder = test_support::make_temp_dir(L"assign");
    // Each file starts with its header line and uses CRLF line ends; the first column holds the
    // objects' names k1 ... k7, which the files use as GlobalIds.
    std::string batches = "IFC GUID,BATCH\r\n", statuses = "IFC GUID,STATUS\r\n";
    for (int i = 1; i <= 7; ++i) batches += "k" + std::to_string(i) + ",Batch " + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 4; ++i) statuses += "k" + std::to_string(i) + ",S" + std::to_string(i) + "\r\n";
    plugin_test::write_text_file(folder + L"\\model_batch.csv", batches);
    plugin_test::write_text_file(folder + L"\\model_status.csv", statuses);

    // Parent 0 puts the storey at the top of the tree and every other object hangs below it, so
    // the walk checked in a_click_assigns_the_selected_assemblies starts at the storey.
    storey = session.add_object(0, "storey", "IfcBuildingStorey").id;
    A = session.add_object(storey, "A", "IfcElementAssembly").id;
    a1 = session.add_object(A, "a1", "IfcBeam").id;
    a2 = session.add_object(A, "a2", "IfcPlate").id;
    // The empty text leaves N without the GlobalId that
    // an_assembly_without_global_id_is_not_assigned relies on.
    N = session.add_object(storey, "", "IfcElementAssembly").id;
    n1 = session.add_object(N, "n1", "IfcBeam").id;
    wall = session.add_object(storey, "wall", "IfcWall").id;
    for (int i = 1; i <= 7; ++i) k.push_back(session.add_object(storey, "k" + std::to_string(i), "IfcSlab").id);
    // The parts, the wall and k1 ... k7 have geometry, but the assemblies and the storey don't;
    // this decides which has_representation calls appear when the selection is widened.
    for (ObjectId id : {a1, a2, n1, wall}) s.find(id)->has_representation = true;
    for (ObjectId id : k) s.find(id)->has_representation = true;
    // In the empty-texts fixture the derived SetUp loads the DLL before it calls this one, so the
    // check passes there as well.
    if (session.app().plugin().loaded()) session.model_loaded(folder + L"\\model.ifc");
  }
  void TearDown() override {
    // Every test ends with an empty violations report, checked before the folder is removed.
    EXPECT_EQ("", session.violations());
    test_support::remove_tree(folder);
  }

  // The sub-menu is only built while a category window is visible, so each test opens one through
  // its host button and asserts that it shows.
  void show(const wchar_t* button) {
    ASSERT_TRUE(session.click(button));
    ASSERT_TRUE(IsWindowVisible(session.find_window(button)));
  }
  // Returns the id of the first sub-menu button the plug-in created, or 0 when there is none; the
  // expected add_button and add_context_button calls are built from it.
  int context_button() const {
    for (const host::Button& b : s.buttons)
      if (b.kind == host::Button::sub) return b.id;
    return 0;
  }
  // The context items, in the order the plug-in made them.
  std::vector<int> items() const {
    // Only small buttons count, so the sub-menu button itself is left out and a menu of eight
    // categories gives eight ids.
    std::vector<int> out;
    for (const host::Button& b : s.buttons)
      if (b.kind == host::Button::small) out.push_back(b.id);
    return out;
  }
  // Returns the entries' texts in menu order, to compare with the expected category names.
  std::vector<std::wstring> captions(const host::MenuEntry& sub) const {
    std::vector<std::wstring> out;
    for (const auto& item : sub.items) out.push_back(item.caption);
    return out;
  }
  // True when any recorded call has this exact name, whatever its arguments; used to show that a
  // kind of call never happened.
  bool called(const std::string& name) const {
    for (const auto& c : s.calls)
      if (c.name == name) return true;
    return false;
  }
  // Selects, opens the menu and clicks the item with this caption.
  void assign(const std::vector<ObjectId>& picked, const std::wstring& caption) {
    // The selection is made first because the plug-in reads it while it builds the menu.
    host::user_select(picked);
    // find_menu_entry gives 0 when no entry has the caption, so the assert below reports the
    // missing caption.
    const int item = host::find_menu_entry(host::open_context_menu(), caption);
    ASSERT_NE(0, item) << plugin_test::narrow(caption);
    // Recording starts after the menu is built, so the log holds only what the click does.
    session.record_calls();
    ASSERT_TRUE(session.click(item));
  }

  PluginSession session;
  // Host state that all helpers and tests share: buttons, recorded calls, selection and objects.
  host::State& s = host::state();
  std::wstring folder;
  ObjectId storey = 0, A = 0, a1 = 0, a2 = 0, N = 0, n1 = 0, wall = 0;
  std::vector<ObjectId> k;
};

// With an empty selection the plug-in asks only for the selection count and adds nothing to the
// menu.
TEST_F(ContextAssignment, nothing_selected_adds_no_sub_menu) {
  show(L"Batches");
  host::user_select({});
  session.record_calls();
  EXPECT_TRUE(host::open_context_menu().empty());
  expect_calls({"get_selected(null, 0)"}, s.call_texts());
}

TEST_F(ContextAssignment, no_visible_window_adds_no_sub_menu) {
  show(L"Batches");
  host::user_select({a1});
  // Reset colours leaves no category window visible, so the same single selection query is all the
  // menu causes.
  ASSERT_TRUE(session.click(L"Reset colours"));
  session.record_calls();
  EXPECT_TRUE(host::open_context_menu().empty());
  expect_calls({"get_selected(null, 0)"}, s.call_texts());
}

TEST_F(ContextAssignment, a_menu_of_eight_categories_then_one_of_five_reuses_the_items) {
  show(L"Batches");
  host::user_select({a1});
  session.record_calls();
  std::vector<host::MenuEntry> menu = host::open_context_menu();

  // The sub-menu's id is the parent in every add_button call below.
  const int sub = context_button();
  const std::vector<int> made = items();
  ASSERT_EQ(8u, made.size());
  const char* batch_names[] = {"Batch 1", "Batch 2", "Batch 3", "Batch 4", "Batch 5", "Batch 6", "Batch 7", "Unbatched"};
  std::vector<std::string> want = {"get_selected(null, 0)"};
  // Each item is created with parent -1, added to the sub-menu, given its text and shown, in that
  // order; the caption and add_context_button come only after all eight.
  for (int i = 0; i < 8; ++i) {
    const std::string id = std::to_string(made[i]);
    want.push_back("create_small_button(-1, fn)");
    want.push_back("add_button(" + std::to_string(sub) + ", " + id + ")");
    want.push_back("set_button_text(" + id + ", " + quoted(batch_names[i]) + ", null)");
    want.push_back("show_button(" + id + ", true)");
  }
  want.push_back("set_button_text(" + std::to_string(sub) + ", \"Assign to batch\", null)");
  want.push_back("add_context_button(" + std::to_string(sub) + ")");
  expect_calls(want, s.call_texts());
  ASSERT_EQ(1u, menu.size());
  EXPECT_TRUE(menu[0].sub);
  EXPECT_EQ(L"Assign to batch", menu[0].caption);
  EXPECT_EQ((std::vector<std::wstring>{L"Batch 1", L"Batch 2", L"Batch 3", L"Batch 4", L"Batch 5", L"Batch 6",
                                       L"Batch 7", L"Unbatched"}),
            captions(menu[0]));

  // The status window: four statuses and its rest group.
  show(L"Status");
  host::user_select({a1});
  session.record_calls();
  menu = host::open_context_menu();
  // The second menu makes no new buttons: with five categories, made[5] ... made[7] are hidden
  // first, and then made[0] ... made[4] get the status names.
  EXPECT_EQ(made, items()) << "no item is made";
  want = {"get_selected(null, 0)"};
  for (int i = 5; i < 8; ++i) want.push_back("show_button(" + std::to_string(made[i]) + ", false)");
  const char* status_names[] = {"S1", "S2", "S3", "S4", "Unknown"};
  for (int i = 0; i < 5; ++i) {
    const std::string id = std::to_string(made[i]);
    want.push_back("set_button_text(" + id + ", " + quoted(status_names[i]) + ", null)");
    want.push_back("show_button(" + id + ", true)");
  }
  want.push_back("set_button_text(" + std::to_string(sub) + ", \"Assign status\", null)");
  want.push_back("add_context_button(" + std::to_string(sub) + ")");
  expect_calls(want, s.call_texts());
  ASSERT_EQ(1u, menu.size());
  EXPECT_EQ(L"Assign status", menu[0].caption);
  EXPECT_EQ((std::vector<std::wstring>{L"S1", L"S2", L"S3", L"S4", L"Unknown"}), captions(menu[0]));
}

TEST_F(ContextAssignment, a_click_assigns_the_selected_assemblies) {
  show(L"Batches");
  assign({a1, wall}, L"Batch 2");

  // The ids of the host's whole-model and selection objects, in the form the call log prints them.
  const std::string all = id_text(s.all_objects_id), sel = id_text(s.selected_id);
  const std::string info = "get_object_info(ptr, ptr, 1)", info2 = "get_object_info2(ptr, ptr, 1)";
  // The click function asks which item was clicked.
  std::vector<std::string> want = {"clicked_button()", "set_user_data(" + all + ", null, true)"};
  // Every other category's objects get their category back, then the picked one's.
  for (int i : {0, 2, 3, 4, 5, 6, 1}) want.push_back("set_user_data(" + id_text(k[i]) + ", ptr, false)");
  // The selection (A and the wall, as widened when they were picked) is widened again ...
  for (const std::string& c : {std::string("get_selected(null, 0)"), std::string("get_selected(ptr, 2)"),
                               "select(" + sel + ", false)", info, info, info,
                               "has_representation(" + id_text(wall) + ")", std::string("select_many(ptr, 2, 2)")})
    want.push_back(c);
  // ... and each of its objects with a GlobalId joins the category.
  for (ObjectId id : {A, wall}) {
    // Each widened object is read once more before it is tagged; A comes before the wall.
    want.push_back(info2);
    want.push_back("set_user_data(" + id_text(id) + ", ptr, false)");
  }
  // The walk: the storey, its ten children, then N and its part.
  want.push_back("get_childs(" + all + ", null, 0)");
  // The first call with null, 0 asks for the count and the second fetches the one child, the
  // storey.
  want.push_back("get_childs(" + all + ", ptr, 1)");
  want.push_back("get_user_data(" + id_text(storey) + ")");
  want.push_back("get_childs(" + id_text(storey) + ", null, 0)");
  // The storey's ten children are A, N, the wall and k1 ... k7.
  want.push_back("get_childs(" + id_text(storey) + ", ptr, 10)");
  for (ObjectId id : {A, N, wall}) want.push_back("get_user_data(" + id_text(id) + ")");
  for (ObjectId id : k) want.push_back("get_user_data(" + id_text(id) + ")");
  // Of the storey's children, only N, whose user data is empty, has its children fetched, and
  // after it its part n1.
  want.push_back("get_childs(" + id_text(N) + ", null, 0)");
  want.push_back("get_childs(" + id_text(N) + ", ptr, 1)");
  want.push_back("get_user_data(" + id_text(n1) + ")");
  want.push_back("get_childs(" + id_text(n1) + ", null, 0)");
  // The window colours the model from its categories, the last first:
  // "Batch 2" now holds A, the wall and k2.
  want.push_back("set_object_default_color(" + all + ", true)");
  // Categories are coloured from the seventh down to the first; at i == 1 ("Batch 2") A and the
  // wall are coloured before k2, which comes from the file.
  for (int i = 6; i >= 0; --i) {
    if (i == 1) {
      for (ObjectId id : {A, wall}) want.push_back("set_object_default_color(" + id_text(id) + ", true)");
    }
    want.push_back("set_object_default_color(" + id_text(k[i]) + ", true)");
  }
  // Deselecting the selection object ends the colouring, which is why the selection is empty
  // afterwards.
  want.push_back("select(" + sel + ", false)");
  want.push_back("invalidate()");
  expect_calls(want, s.call_texts());

  // k2's user data is Batch 2's pointer; A and the wall must carry the same one.
  void* batch2 = s.find(k[1])->user_data;
  ASSERT_NE(nullptr, batch2);
  EXPECT_EQ(batch2, s.find(A)->user_data);
  EXPECT_EQ(batch2, s.find(wall)->user_data);
  EXPECT_EQ(nullptr, s.find(a1)->user_data) << "a part is not tagged, its assembly is";
  EXPECT_NE(batch2, s.find(k[0])->user_data);
  EXPECT_TRUE(s.selection.empty()) << "the window's colouring clears the selection";
}

TEST_F(ContextAssignment, the_rest_groups_item_takes_objects_out_of_their_categories) {
  show(L"Batches");
  assign({a1}, L"Batch 2");
  void* batch2 = s.find(A)->user_data;
  ASSERT_NE(nullptr, batch2);

  // a2 widens to A, so A and k3 both move to the rest group, which has its own pointer, not Batch
  // 2's.
  assign({a2, k[2]}, L"Unbatched");
  void* rest = s.find(A)->user_data;
  EXPECT_NE(nullptr, rest);
  EXPECT_NE(batch2, rest);
  EXPECT_EQ(rest, s.find(k[2])->user_data);
  for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_NE(rest, s.find(k[i])->user_data) << "k" << i + 1;
  // Named categories no longer list A or k3: the colouring gives the rest
  // group's colour to the whole model and no category's to them.
  const std::vector<std::string> calls = s.call_texts();
  // The whole log of the second assign is scanned: neither A nor k3 gets a colour call of its own.
  for (ObjectId id : {A, k[2]}) {
    for (const std::string& c : calls)
      EXPECT_NE("set_object_default_color(" + id_text(id) + ", true)", c);
  }
  // The whole model still gets its colour call, and through it A and k3 get the rest group's
  // colour.
  EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(),
                                   "set_object_default_color(" + id_text(s.all_objects_id) + ", true)"));
}

TEST_F(ContextAssignment, an_assembly_without_global_id_is_not_assigned) {
  show(L"Batches");
  // n1 widens to N, which has no GlobalId and stays untagged, while a1 widens to A, which joins
  // Batch 3 beside k3.
  assign({n1, a1}, L"Batch 3");
  EXPECT_EQ(nullptr, s.find(N)->user_data);
  EXPECT_EQ(nullptr, s.find(n1)->user_data);
  EXPECT_EQ(s.find(k[2])->user_data, s.find(A)->user_data);
  // rfind at position 0 is a prefix test; it must fail for every call, so no set_user_data call
  // names N.
  for (const std::string& c : s.call_texts()) EXPECT_NE(0u, c.rfind("set_user_data(" + id_text(N), 0)) << c;
}

TEST_F(ContextAssignment, an_item_no_category_carries_changes_nothing_but_the_colours) {
  show(L"Batches");
  host::user_select({a1});
  // The item id is taken before the reload, so the click later hits an item whose category no
  // longer exists.
  const int item = host::find_menu_entry(host::open_context_menu(), L"Batch 2");
  ASSERT_NE(0, item);
  // A model load deletes the categories the menu was built for.
  session.model_loaded(folder + L"\\model.ifc");
  host::user_select({a1});
  session.record_calls();
  ASSERT_TRUE(session.click(item));
  EXPECT_FALSE(called("set_user_data"));
  EXPECT_FALSE(called("get_selected"));
  EXPECT_FALSE(called("get_childs"));
  const std::vector<std::string> calls = s.call_texts();
  // Only the click query, the whole-model colour call and the final invalidate are checked by
  // position.
  ASSERT_LE(2u, calls.size());
  EXPECT_EQ("clicked_button()", calls[0]);
  EXPECT_EQ("set_object_default_color(" + id_text(s.all_objects_id) + ", true)", calls[1]);
  EXPECT_EQ("invalidate()", calls.back());
  EXPECT_EQ(nullptr, s.find(A)->user_data);
}

TEST_F(ContextAssignment, a_click_while_no_window_is_visible_does_nothing) {
  show(L"Batches");
  host::user_select({a1});
  const int item = host::find_menu_entry(host::open_context_menu(), L"Batch 2");
  ASSERT_NE(0, item);
  // The item was made while the window was visible; after Reset colours, the click only asks which
  // item was clicked.
  ASSERT_TRUE(session.click(L"Reset colours"));
  session.record_calls();
  ASSERT_TRUE(session.click(item));
  expect_calls({"clicked_button()"}, s.call_texts());
  EXPECT_EQ(nullptr, s.find(A)->user_data);
}

// A language file whose rest-group name and sub-menu caption are empty.
class ContextAssignmentEmptyTexts : public ContextAssignment {
 protected:
  // Loading is delayed so that SetUp can write a changed language file first.
  ContextAssignmentEmptyTexts() : ContextAssignment({.load = false}) {}
  void SetUp() override {
    std::string texts = test_support::read_file(plugin_test::windows_path(YOLM_DATA_DIR "/lang.en"));
    // For each key, the value after '=' up to the end of the line is erased, for example leaving
    // "unbatched=" with nothing after it; the leading newline makes the key match only at the
    // start of a line.
    for (const std::string key : {"\nunbatched=", "\ntxt_change_batching="}) {
      const std::size_t at = texts.find(key);
      ASSERT_NE(std::string::npos, at) << key;
      texts.erase(at + key.size(), texts.find('\n', at + 1) - (at + key.size()));
    }
    // Written into the session's data folder, where load() below reads it.
    plugin_test::write_text_file(session.data_dir() + L"lang.en", texts);
    ASSERT_TRUE(session.load());
    // The base SetUp runs after loading, so its model_loaded call reaches a loaded plug-in.
    ContextAssignment::SetUp();
  }
};

TEST_F(ContextAssignmentEmptyTexts, empty_names_are_passed_as_empty_texts) {
  show(L"Batches");
  host::user_select({a1});
  session.record_calls();
  const std::vector<host::MenuEntry> menu = host::open_context_menu();
  const std::vector<int> made = items();
  ASSERT_EQ(8u, made.size());
  const std::vector<std::string> calls = s.call_texts();
  ASSERT_GE(calls.size(), 3u);
  // Counting from the end of the log: the eighth item's empty text and show call, then the
  // sub-menu's empty caption, and add_context_button as the very last call.
  EXPECT_EQ("show_button(" + std::to_string(made[7]) + ", true)", calls[calls.size() - 3]);
  EXPECT_EQ("set_button_text(" + std::to_string(made[7]) + ", \"\", null)", calls[calls.size() - 4]);
  EXPECT_EQ("set_button_text(" + std::to_string(context_button()) + ", \"\", null)", calls[calls.size() - 2]);
  ASSERT_EQ(1u, menu.size());
  EXPECT_EQ(L"", menu[0].caption);
  ASSERT_EQ(8u, menu[0].items.size());
  EXPECT_EQ(L"", menu[0].items[7].caption);
}

}  // namespace
