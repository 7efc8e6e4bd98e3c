// The assignment through a context item, with the plug-in's code in the
// test program: the categories' object lists (the counts the grid shows)
// after a click, the rest group's item, and the item of a deleted category.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/in_process_plugin.h"
#include "plugin/objects_group.h"

namespace {

using plugin_test::category;
using plugin_test::InProcessPlugin;
using viewer::ObjectId;

// Assembly A (a1, a2) and the walls w1, w2, all at the top; the batch
// window lists "One" (w1), "Two" (w2) and the rest group.
class ContextMenuInProcess : public InProcessPlugin {
 protected:
  void SetUp() override {
    InProcessPlugin::SetUp();
    A = s.add_object(0, "A", "IfcElementAssembly").id;
    a1 = s.add_object(A, "a1", "IfcBeam").id;
    a2 = s.add_object(A, "a2", "IfcPlate").id;
    w1 = s.add_object(0, "w1", "IfcWall").id;
    w2 = s.add_object(0, "w2", "IfcWall").id;
    for (ObjectId id : {a1, a2, w1, w2}) s.find(id)->has_representation = true;
    one = category(L"One", 0xFF0000FFu, 0);
    two = category(L"Two", 0xFF00FF00u, 0);
    rest = category(L"Unbatched", 0xFFFF0000u, 0, true);
    one->ids = {w1};
    two->ids = {w2};
    window = &batch_window({one, two, rest});
  }
  void pick(const std::vector<ObjectId>& ids) {
    for (ObjectId id : std::vector<ObjectId>(s.selection)) s.set_selected(*s.find(id), false);
    for (ObjectId id : ids) s.set_selected(*s.find(id), true);
  }
  // Opens the context menu as the host does; false when no sub-menu came.
  bool open_menu() {
    s.context_menu.clear();
    s.context_menu_open = true;
    plugin.on_context_menu();
    s.context_menu_open = false;
    return !s.context_menu.empty();
  }

  Tfrm_uda* window = nullptr;
  ObjectsGroup *one = nullptr, *two = nullptr, *rest = nullptr;
  ObjectId A = 0, a1 = 0, a2 = 0, w1 = 0, w2 = 0;
};

TEST_F(ContextMenuInProcess, a_click_rebuilds_every_categorys_objects) {
  pick({a1, w2});
  ASSERT_TRUE(open_menu());
  plugin.on_button_click(one->menu_id);

  EXPECT_EQ((std::vector<ObjectId>{A, w1, w2}), one->ids) << "count 3";
  EXPECT_TRUE(two->ids.empty()) << "count 0";
  EXPECT_TRUE(rest->ids.empty());
  EXPECT_EQ(3u, window->groups.size()) << "nothing added or removed";
  EXPECT_EQ(one, window->groups[0]);
  EXPECT_EQ(one, s.find(A)->user_data);
  EXPECT_EQ(nullptr, s.find(a1)->user_data);
  // Coloured from the categories: the whole model in the rest group's
  // colour, then each category's objects in its own.
  EXPECT_EQ(0xFF0000FFu, s.find(A)->colour.value_or(0));
  EXPECT_EQ(0xFF0000FFu, s.find(w2)->colour.value_or(0));
  EXPECT_EQ(0xFF0000FFu, s.find(a1)->colour.value_or(0)) << "the host colours an assembly's parts with it";
  EXPECT_EQ(0xFF0000FFu, s.find(w1)->colour.value_or(0));
}

TEST_F(ContextMenuInProcess, the_rest_groups_item_lists_the_objects_in_the_rest_group) {
  pick({w1});
  ASSERT_TRUE(open_menu());
  plugin.on_button_click(rest->menu_id);
  EXPECT_TRUE(one->ids.empty());
  EXPECT_EQ((std::vector<ObjectId>{w2}), two->ids);
  EXPECT_EQ((std::vector<ObjectId>{w1}), rest->ids);
  EXPECT_EQ(rest, s.find(w1)->user_data);
}

TEST_F(ContextMenuInProcess, the_item_of_a_deleted_category_changes_nothing) {
  pick({a1});
  ASSERT_TRUE(open_menu());
  const int item = two->menu_id;
  // The grid's delete command takes the category out of the list.
  window->groups.erase(std::find(window->groups.begin(), window->groups.end(), two));
  delete two;
  s.calls.clear();
  plugin.set_group(window->groups, item);
  EXPECT_TRUE(s.calls.empty()) << s.calls.front().text();
  EXPECT_EQ((std::vector<ObjectId>{w1}), one->ids);
  EXPECT_EQ(nullptr, s.find(A)->user_data);
}

}  // namespace
