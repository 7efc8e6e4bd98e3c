/*
 * Sets up a temporary folder and five host objects, writes status and batch CSV files that share
 * the same GUID-to-category lines, and then reports the model loaded from the folder's model.ifc
 * path. The helpers open a ribbon window and wrap its grid, and read the grid's row names through
 * its pop-up menu. TearDown checks the session's contract violations, and the destructor then
 * removes the folder.
 */
#include "category_window_fixture.h"

#include <algorithm>
#include <cstdio>

#include "tests/support/test_paths.h"

namespace plugin_test {

CategoryWindowTest::CategoryWindowTest() {
  folder = test_support::make_temp_dir(L"categories");
  ifc_path = folder + L"\\model.ifc";
  a1 = session.add_object(0, "A1").id;
  a2 = session.add_object(0, "A2").id;
  b1 = session.add_object(0, "B1").id;
  r1 = session.add_object(0, "R1").id;
  r2 = session.add_object(0, "R2").id;
  // The last line has an empty GUID, which gives a category named Empty with no element.
  const std::string lines = "A1,Alpha\r\nA2,Alpha\r\nB1,Beta\r\n,Empty\r\n";
  write_text_file(folder + L"\\model_status.csv", "IFC GUID,STATUS\r\n" + lines);
  write_text_file(folder + L"\\model_batch.csv", "IFC GUID,BATCH\r\n" + lines);
  session.model_loaded(ifc_path);
  all = id_text(host::state().all_objects_id);
  selected = id_text(host::state().selected_id);
}

CategoryWindowTest::~CategoryWindowTest() { test_support::remove_tree(folder); }

// Runs before the destructor, while the session and the folder still exist.
void CategoryWindowTest::TearDown() { EXPECT_EQ("", session.violations()); }

CategoryGrid CategoryWindowTest::open_window(const std::wstring& caption) {
  session.click(caption);
  // Lets the window appear before it is looked up by caption.
  session.pump(30);
  return CategoryGrid(session.find_window(caption));
}

CategoryGrid CategoryWindowTest::status_grid_on_a_row_outside_the_list(int row) {
  CategoryGrid grid = open_window(L"Status");
  if (!grid) return grid;
  // The current row is moved before the batch window hides this one and the reload empties its
  // list.
  grid.click(name_col, row);
  open_window(L"Batches");
  session.model_loaded(ifc_path);
  return grid;
}

std::vector<std::wstring> CategoryWindowTest::rows(const CategoryGrid& grid) {
  std::vector<std::wstring> names;
  // Reads at most 12 rows; each click makes row r the current row for the menu opened on the
  // header.
  for (int r = 1; r <= 12; ++r) {
    grid.click(name_col, r);
    const std::vector<MenuItem> menu = menu_on_current_row(grid);
    // Any menu that does not have exactly four items turns the whole result into "(no menu)".
    if (menu.size() != 4) return {L"(no menu)"};
    const std::wstring& caption = menu[1].caption;
    if (caption == L"Rename") {
      names.push_back(L"(rest)");
      break;
    }
    const std::wstring prefix = L"Rename: \"";
    // Strips the prefix and the closing quote: the 15-character `Rename: "Alpha"` gives substr(9,
    // 5), which is Alpha. A caption no longer than the prefix plus one is kept as it is.
    names.push_back(caption.size() > prefix.size() + 1 ? caption.substr(prefix.size(), caption.size() - prefix.size() - 1)
                                                       : caption);
  }
  return names;
}

std::vector<std::vector<std::wstring>> painted_rows(const CategoryGrid& grid) {
  const PaintedGrid painted = grid.painted();
  // Each stray text fails the test, but the rows are still returned for further checks.
  for (const std::wstring& text : painted.stray) ADD_FAILURE() << "a text outside the cells' text origins: " << narrow(text);
  return painted.rows;
}

std::vector<viewer::ObjectId> CategoryWindowTest::selection() const {
  std::vector<viewer::ObjectId> out = host::state().selection;
  std::sort(out.begin(), out.end());
  return out;
}

std::string CategoryWindowTest::colour_of(viewer::ObjectId id) const {
  const host::Object* o = host::state().find(id);
  if (!o || !o->colour) return "default";
  char buf[16];
  // Needs 11 of the 16 characters: "0x", eight hex digits and the terminator.
  std::snprintf(buf, sizeof buf, "0x%08x", *o->colour);
  return buf;
}

}  // namespace plugin_test
