#pragma once
// A host with the real plug-in and a small model whose status and batch
// files lie beside it: five elements, A1 and A2 in "Alpha", B1 in "Beta",
// R1 and R2 in none, and a category "Empty" without elements. The status
// window lists Alpha, Beta, Empty and the rest group "Unknown" in rows 1 to
// 4; the batch window the same with "Unbatched".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "category_window_driver.h"
#include "plugin_session.h"

namespace plugin_test {

// What the grid paints (CategoryGrid::painted), cell by cell; a text drawn
// outside the cells' text origins fails the test.
std::vector<std::vector<std::wstring>> painted_rows(const CategoryGrid& grid);

class CategoryWindowTest : public ::testing::Test {
 protected:
  CategoryWindowTest();
  ~CategoryWindowTest() override;
  // Every test ends without a breach of the host's contract.
  void TearDown() override;

  // Clicks the ribbon button and finds the window ("Status" or "Batches").
  CategoryGrid open_window(const std::wstring& caption);
  // The status window's grid with its current row on `row` (1 to 4) outside
  // the list: the batch window hides the status window, and a model loaded
  // meanwhile empties the hidden window's list while its grid keeps its rows
  // until the next show. Row 1 lies just past the emptied list.
  CategoryGrid status_grid_on_a_row_outside_the_list(int row = 4);


  // The names of the grid's rows from row 1, read from the rename item of
  // the pop-up menu on each row; the rest group, which the menu shows
  // plainly, as "(rest)". Leaves the current row on the rest group.
  std::vector<std::wstring> rows(const CategoryGrid& grid);

  // Host calls recorded from here on.
  void record() { session.record_calls(); }
  std::vector<std::string> calls() const { return host::state().call_texts(); }
  // The host's selection, in id order.
  std::vector<viewer::ObjectId> selection() const;
  // The colour the host shows for an object: "default" or 0xAABBGGRR.
  std::string colour_of(viewer::ObjectId id) const;

  PluginSession session;
  std::wstring folder;     // holds model.ifc's category files
  std::wstring ifc_path;   // folder + "\model.ifc" (the file itself is not read)
  viewer::ObjectId a1 = 0, a2 = 0, b1 = 0, r1 = 0, r2 = 0;
  std::string all;         // the whole-model id as calls show it
  std::string selected;    // the selection id as calls show it
};

}  // namespace plugin_test
