// The plug-in object and its category windows with the plug-in's code linked
// into this program, which is its host: the colour dialog's texts, what
// unload leaves behind, the window's layout at construction, its first and
// later shows, the host's theme, the list without a model, the default CSV
// path and the colouring of the model.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "colour_dialog/dialog_texts.h"
#include "forms/screen_cursor.h"
#include "support/in_process_plugin.h"
#include "tests/support/call_record.h"
#include "tests/support/test_paths.h"

namespace {

using plugin_test::category;
using plugin_test::InProcessPlugin;
using plugin_test::pump_for;
using test_support::id_text;
using test_support::narrow;

// Wraps the shared check in a SCOPED_TRACE, so failures inside loops name the case they came from.
void expect_calls(const std::vector<std::string>& want, const std::vector<std::string>& got, const std::string& what) {
  SCOPED_TRACE(what);
  test_support::expect_calls(want, got);
}

// After loading, each of the six colour dialog texts equals its key. After unloading, each differs
// from its key.
TEST_F(InProcessPlugin, loading_sets_the_six_colour_dialog_texts_and_unloading_gives_them_back) {
  // Every key reads as itself here, so each text names the key it came from.
  const struct {
    colour_dialog::text_id id;
    const wchar_t* key;
  } rows[] = {
      {colour_dialog::text_id::cancel, L"ColorDialogCancel"},
      {colour_dialog::text_id::define_custom_colour, L"ColorDialogDefineCustomColor"},
      {colour_dialog::text_id::add_to_custom_colours, L"ColorDialogAddToCustomColors"},
      {colour_dialog::text_id::basic_colours, L"ColorDialogBasicColors"},
      {colour_dialog::text_id::custom_colours, L"ColorDialogCustomColors"},
      {colour_dialog::text_id::caption, L"ColorDialogCaption"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(std::wstring(rows[i].key), colour_dialog::text(rows[i].id)) << "row " << i;
  plugin.on_plugin_unload();
  unloaded = true;
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_NE(std::wstring(rows[i].key), colour_dialog::text(rows[i].id)) << "row " << i << ": the dialog's own";
}

// The status window is built first, so it is the one frm_uda points to. Unloading clears all three
// pointers and writes CustomColors.dat.
TEST_F(InProcessPlugin, after_unload_no_global_points_at_a_deleted_window) {
  show_status_window();
  show_batch_window();
  EXPECT_EQ(frm_uda3, frm_uda) << "the first window built holds the colour dialog";
  EXPECT_NE(nullptr, frm_uda4);
  plugin.on_plugin_unload();
  unloaded = true;
  EXPECT_EQ(nullptr, frm_uda);
  EXPECT_EQ(nullptr, frm_uda3);
  EXPECT_EQ(nullptr, frm_uda4);
  // The first window saved the colour dialog's custom colours, folder made first.
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((plugin.user_data_dir + L"CustomColors.dat").c_str()));
  // Events after the unload find no window.
  s.calls.clear();
  plugin.on_gui_colors_change();
  plugin.on_model_load();
  expect_calls({"get_all_objects_id()", "get_selected_id()"}, s.call_texts(), "events after unload");
}

// Each window is built with new but never shown. The layout adds up as follows: the grid takes the
// top 312 pixels, and the 24-pixel panel fills the rest of the 336. The two 23-wide buttons sit at
// 199 and 222, so the second ends at 245, the client width.
TEST_F(InProcessPlugin, a_window_is_built_hidden_with_its_layout) {
  for (const bool status : {true, false}) {
    s.calls.clear();
    auto* w = new Tfrm_uda(&plugin, status);
    (status ? frm_uda3 : frm_uda4) = w;  // unload deletes it
    const std::string kind = status ? "status" : "batch";
    EXPECT_FALSE(w->visible()) << kind;
    EXPECT_EQ(L"frm_uda", w->caption()) << kind;
    EXPECT_EQ(245, w->client_width()) << kind;
    EXPECT_EQ(336, w->client_height()) << kind;
    // A top-level window owned by the host's main window, not a child window.
    EXPECT_EQ(0, GetWindowLongPtrW(w->handle(), GWL_STYLE) & WS_CHILD) << kind;
    EXPECT_EQ(main, GetWindow(w->handle(), GW_OWNER)) << kind;
    EXPECT_EQ(3, w->grid->col_count()) << kind;
    EXPECT_EQ(18, w->grid->default_row_height()) << kind;
    EXPECT_EQ((forms::bounds{0, 0, 245, 312}), w->grid->current_bounds()) << kind;
    EXPECT_EQ((forms::bounds{0, 312, 245, 24}), w->pnl_bottom->current_bounds()) << kind;
    EXPECT_EQ((forms::bounds{7, 6, 186, 14}), w->cbx_auto_select->current_bounds()) << kind;
    EXPECT_EQ((forms::bounds{199, 0, 23, 24}), w->btn_open->current_bounds()) << kind;
    EXPECT_EQ((forms::bounds{222, 0, 23, 24}), w->btn_save->current_bounds()) << kind;
    EXPECT_EQ(L"cbx_auto_select", w->cbx_auto_select->text()) << kind;
    EXPECT_FALSE(w->cbx_auto_select->checked()) << kind;
    EXPECT_EQ(2, w->images_small->count()) << kind << ": open.png and save.png";
    ASSERT_EQ(4u, w->popup_menu->items.size()) << kind;
    const std::vector<forms::menu_item*> order{w->menu_add, w->menu_rename, w->N1, w->menu_delete};
    const wchar_t* captions[] = {L"Add", L"Rename", L"-", L"Delete"};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(order[i], w->popup_menu->items[i]) << kind << " item " << i;
      EXPECT_EQ(std::wstring(captions[i]), w->popup_menu->items[i]->caption) << kind << " item " << i;
    }
    EXPECT_TRUE(w->groups.empty()) << kind;
    EXPECT_EQ(status, w->is_status) << kind;
    EXPECT_EQ(&plugin, w->owner_plugin) << kind;
    EXPECT_EQ(s.viewer_handle(), w->viewer_handle) << kind;
    ASSERT_NE(nullptr, w->add_category) << kind;
    // Only the rest group's name is fetched before the first show.
    EXPECT_EQ(status ? L"Unknown" : L"", w->txt_unknown) << kind;
    EXPECT_EQ(status ? L"" : L"Unbatched", w->txt_unbatched) << kind;
    // These texts are first filled at the first show.
    for (const std::wstring* t : {&w->txt_color, &w->txt_count, &w->txt_batch, &w->txt_status, &w->txt_filter,
                                  &w->txt_menu_rename, &w->txt_menu_delete})
      EXPECT_EQ(L"", *t) << kind;
    // Construction fetches only the rest group's text and the "cancel" text.
    expect_calls({status ? "get_text(\"unknown\")" : "get_text(\"unbatched\")", "get_text(\"cancel\")"},
                 s.call_texts(), kind + " construction");
  }
  EXPECT_EQ(frm_uda3, frm_uda) << "the first window built";
}

// The first show places the window 20 pixels right of and below the view's corner: 140 + 20 = 160
// and 90 + 20 = 110. Texts for the status window stay empty in the batch window.
TEST_F(InProcessPlugin, the_first_show_places_the_window_and_sets_its_texts_later_shows_only_some) {
  s.view_left = 140;
  s.view_top = 90;
  s.texts["filter_uda4"] = L"Batch files|*_batch.csv";
  s.texts["btn_open_uda4.hint"] = L"Open a batch file";
  s.texts["btn_save_uda4.hint"] = L"Save the batch file";
  s.texts["cbx_auto_select"] = L"Select";
  s.texts["menu_add"] = L"Add";
  s.texts["menu_rename"] = L"Rename";
  s.texts["menu_delete"] = L"Delete";
  Tfrm_uda& w = show_batch_window();
  EXPECT_EQ(160, w.left());
  EXPECT_EQ(110, w.top());
  EXPECT_EQ(L"Batches", w.caption());
  EXPECT_EQ(L"Select", w.cbx_auto_select->text());
  EXPECT_EQ(L"Batch", w.txt_batch);
  EXPECT_EQ(L"Unbatched", w.txt_unbatched);
  EXPECT_EQ(L"Batch files|*_batch.csv", w.txt_filter);
  EXPECT_EQ(L"Open a batch file", w.btn_open->hint());
  EXPECT_EQ(L"Save the batch file", w.btn_save->hint());
  EXPECT_EQ(L"Colour", w.txt_color);
  EXPECT_EQ(L"Count", w.txt_count);
  EXPECT_EQ(L"Add", w.menu_add->caption);
  EXPECT_EQ(L"Rename", w.txt_menu_rename);
  EXPECT_EQ(L"Delete", w.txt_menu_delete);
  EXPECT_EQ(L"", w.txt_status);
  EXPECT_EQ(L"", w.txt_unknown);

  // The user moves it; the language changes; a later show keeps the place
  // and the first show's texts, and takes the others anew.
  w.set_position(300, 200);
  // Every key is given a new value, "new " plus the key, so each text shows whether it was fetched
  // again.
  for (const char* key : {"frm_uda4", "cbx_auto_select", "batch", "color", "count", "menu_add", "menu_rename",
                          "menu_delete", "btn_open_uda4.hint"})
    s.texts[key] = L"new " + std::wstring(key, key + strlen(key));
  // Reset hides the window without destroying it, so the second show finds the same object with
  // its first texts.
  plugin.on_button_click(plugin.btn_reset_id);
  EXPECT_FALSE(w.visible());
  show_batch_window();
  EXPECT_TRUE(w.visible());
  EXPECT_EQ(300, w.left());
  EXPECT_EQ(200, w.top());
  EXPECT_EQ(L"Batches", w.caption());
  EXPECT_EQ(L"Select", w.cbx_auto_select->text());
  EXPECT_EQ(L"Batch", w.txt_batch);
  EXPECT_EQ(L"Open a batch file", w.btn_open->hint());
  EXPECT_EQ(L"new color", w.txt_color);
  EXPECT_EQ(L"new count", w.txt_count);
  EXPECT_EQ(L"new menu_add", w.menu_add->caption);
  EXPECT_EQ(L"new menu_rename", w.txt_menu_rename);
  EXPECT_EQ(L"new menu_delete", w.txt_menu_delete);
}

// Touch mode sets the row height to 26, otherwise it is 18. A value with 0xFF in its top byte
// names a system colour. In the table, 0xFF00000F is index 15, COLOR_BTNFACE.
TEST_F(InProcessPlugin, the_hosts_theme_sets_the_panel_colour_and_the_row_height) {
  Tfrm_uda& w = show_batch_window();
  // The panel takes the host's value as a window colour: plain 0x00BBGGRR,
  // or 0xFF000000 plus a system colour's index.
  const struct {
    viewer::Color gui_color;
    bool touch;
    COLORREF panel;
    int row_height;
  } rows[] = {{0x00336699u, true, 0x00336699u, 26},
              {0xFF00000Fu, false, GetSysColor(COLOR_BTNFACE), 18},
              {0x000000FFu, true, 0x000000FFu, 26},
              {0x00000000u, false, 0x00000000u, 18}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    s.gui_color = rows[i].gui_color;
    s.touch_mode = rows[i].touch;
    s.calls.clear();
    plugin.on_gui_colors_change();
    expect_calls({"get_gui_color(1)", "is_touch_mode()"}, s.call_texts(), "row " + std::to_string(i));
    EXPECT_EQ(rows[i].panel, w.pnl_bottom->color()) << "row " << i;
    EXPECT_EQ(rows[i].row_height, w.grid->default_row_height()) << "row " << i;
  }
}

// With no model loaded, the list holds only the rest group, with no objects. The grid shows the
// header and that one row, and the count and colour columns are each 50 wide.
TEST_F(InProcessPlugin, without_a_model_the_list_holds_the_rest_group_alone) {
  for (const bool status : {false, true}) {
    Tfrm_uda& w = status ? show_status_window() : show_batch_window();
    const std::string kind = status ? "status" : "batch";
    ASSERT_EQ(1u, w.groups.size()) << kind;
    EXPECT_TRUE(w.groups[0]->is_rest) << kind;
    EXPECT_EQ(status ? L"Unknown" : L"Unbatched", w.groups[0]->name) << kind;
    EXPECT_TRUE(w.groups[0]->ids.empty()) << kind;
    EXPECT_EQ(2, w.grid->row_count()) << kind << ": the header and one row";
    EXPECT_EQ(50, w.grid->col_width(1)) << kind;
    EXPECT_EQ(50, w.grid->col_width(2)) << kind;
  }
}

// The last four characters of the path are cut, whatever they are, and the extension text is
// appended. For example, "D:\data\model" loses "odel" and becomes "D:\data\m_batch.csv". A path of
// four characters or fewer is kept whole, and an empty path gives the extension alone.
TEST_F(InProcessPlugin, the_default_csv_path_replaces_the_last_four_characters) {
  s.texts["extension_uda3"] = L"_status.csv";
  s.texts["extension_uda4"] = L"_batch.csv";
  Tfrm_uda& batch = show_batch_window();
  Tfrm_uda& status = show_status_window();
  const struct {
    bool status;
    const wchar_t* ifc;
    const wchar_t* csv;
  } rows[] = {
      {false, L"D:\\models\\house.ifc", L"D:\\models\\house_batch.csv"},
      {true, L"D:\\models\\house.ifc", L"D:\\models\\house_status.csv"},
      {false, L"D:\\data\\model", L"D:\\data\\m_batch.csv"},  // cut whatever the four are
      {false, L"a.ifc", L"a_batch.csv"},
      {false, L"abcd", L"abcd_batch.csv"},  // four or fewer: all kept
      {true, L"x", L"x_status.csv"},
      {false, L"", L"_batch.csv"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(std::wstring(rows[i].csv), (rows[i].status ? status : batch).get_csv_file(rows[i].ifc)) << "row " << i;
}

// apply_colors works from the last group, the rest group (applied to all objects), back to the
// first, so each category overrides the rest. A zero alpha byte means no colour: 0x00FF0000
// restores defaults, while 0x01000000 colours. Every run ends with select and invalidate, even for
// an empty list.
TEST_F(InProcessPlugin, colouring_runs_from_the_last_category_to_the_first) {
  Tfrm_uda& w = show_batch_window();
  const std::string all = id_text(s.all_objects_id), sel = id_text(s.selected_id);
  auto named = [](const wchar_t* name, viewer::Color c, std::vector<viewer::ObjectId> ids) {
    ObjectsGroup* g = category(name, c, 0);
    g->ids = std::move(ids);
    return g;
  };
  const viewer::ObjectId a = 0x100000001ull, b = 0x100000002ull, c = 0x100000003ull;
  const struct {
    std::vector<ObjectsGroup*> groups;
    std::vector<std::string> calls;
  } rows[] = {
      // The rest group red, a category without a colour: its objects get their own back.
      {{named(L"A", 0x00FF0000u, {a, b}), category(L"rest", 0xFF0000FFu, 0, true)},
       {"set_object_color(" + all + ", 0xff0000ff, true)", "set_object_default_color(" + id_text(a) + ", true)",
        "set_object_default_color(" + id_text(b) + ", true)", "select(" + sel + ", false)", "invalidate()"}},
      // The rest group without a colour, two coloured categories; alpha alone decides.
      {{named(L"A", 0x01000000u, {a}), named(L"B", 0x80112233u, {c, b}), category(L"rest", 0x00FFFFFFu, 0, true)},
       {"set_object_default_color(" + all + ", true)", "set_object_color(" + id_text(c) + ", 0x80112233, true)",
        "set_object_color(" + id_text(b) + ", 0x80112233, true)", "set_object_color(" + id_text(a) + ", 0x01000000, true)",
        "select(" + sel + ", false)", "invalidate()"}},
      // The rest group's own ids play no part; an empty category makes no call.
      {{named(L"A", 0xFF00FF00u, {}), category(L"rest", 0xFF000000u, 2, true)},
       {"set_object_color(" + all + ", 0xff000000, true)", "select(" + sel + ", false)", "invalidate()"}},
      // An empty list.
      {{}, {"select(" + sel + ", false)", "invalidate()"}},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // Empties the window's list before the case's groups are put in.
    w.clear_groups();
    w.groups = rows[i].groups;
    s.calls.clear();
    w.apply_colors();
    expect_calls(rows[i].calls, s.call_texts(), "row " + std::to_string(i));
  }
}

// Showing the batch window hides the status window. A model load then empties the hidden list and
// rebuilds the visible one. Only the visible rebuild asks for the IFC path and colours the model,
// so exactly six calls are made.
TEST_F(InProcessPlugin, a_model_load_empties_a_hidden_window_and_rebuilds_a_visible_one) {
  Tfrm_uda& status = show_status_window();
  Tfrm_uda& batch = show_batch_window();  // the status window is hidden now
  ASSERT_FALSE(status.visible());
  s.calls.clear();
  plugin.on_model_load();
  EXPECT_TRUE(status.groups.empty()) << "hidden: emptied, built at its next show";
  ASSERT_EQ(1u, batch.groups.size()) << "visible: built again at once";
  const std::vector<std::string> calls = s.call_texts();
  ASSERT_EQ(6u, calls.size());
  expect_calls({"get_all_objects_id()", "get_selected_id()", "get_loaded_ifc_path()",
                "set_object_default_color(" + id_text(s.all_objects_id) + ", true)",
                "select(" + id_text(s.selected_id) + ", false)", "invalidate()"},
               calls, "model load");
  show_status_window();
  EXPECT_EQ(1u, status.groups.size());
}

TEST_F(InProcessPlugin, a_context_item_acts_on_the_visible_window_only) {
  // Neither window visible: nothing at all happens.
  const int cursor = forms::screen_cursor();
  s.calls.clear();
  plugin.on_button_click(9999);
  EXPECT_TRUE(s.call_texts().empty());
  EXPECT_EQ(cursor, forms::screen_cursor());
  show_status_window();
  // Reset hides the status window, so neither window is visible again.
  plugin.on_button_click(plugin.btn_reset_id);  // both hidden again
  s.calls.clear();
  plugin.on_button_click(9999);
  EXPECT_TRUE(s.call_texts().empty()) << "a hidden window takes no assignment";

  // A visible window: an id that no category carries changes nothing, and
  // the window still colours the model again; the cursor comes back.
  Tfrm_uda& w = show_batch_window();
  ASSERT_EQ(1u, w.groups.size());
  s.calls.clear();
  plugin.on_button_click(9999);
  expect_calls({"set_object_default_color(" + id_text(s.all_objects_id) + ", true)",
                "select(" + id_text(s.selected_id) + ", false)", "invalidate()"},
               s.call_texts(), "unknown id");
  EXPECT_EQ(cursor, forms::screen_cursor());
}

// A line with an empty GUID still creates its category, with no objects. Names are sorted by their
// numbers: 2, 7 and then 10. w1 and w3 both go to Batch 2, and w2 goes to Batch 10.
TEST_F(InProcessPlugin, the_grid_shows_one_row_per_category_of_the_csv_file) {
  s.texts["extension_uda4"] = L"_batch.csv";
  const viewer::ObjectId site = s.add_object(0, "site", "IfcSite").id;
  s.add_object(site, "w1", "IfcWall");
  s.add_object(site, "w2", "IfcWall");
  s.add_object(site, "w3", "IfcWall");
  const std::wstring folder = root + L"\\model";
  test_support::create_dirs(folder);
  test_support::write_file(folder + L"\\house_batch.csv",
                           "IFC GUID,BATCH\r\nw1,Batch 2\r\nw2,Batch 10\r\n,Batch 7\r\nw3,Batch 2\r\n");
  // With the extension text set above, this path leads to house_batch.csv in the same folder.
  s.ifc_path = folder + L"\\house.ifc";
  s.model_loaded = true;
  plugin.on_model_load();
  Tfrm_uda& w = show_batch_window();
  const struct {
    const wchar_t* name;
    std::size_t objects;
    bool rest;
  } want[] = {{L"Batch 2", 2, false}, {L"Batch 7", 0, false}, {L"Batch 10", 1, false}, {L"Unbatched", 0, true}};
  ASSERT_EQ(std::size(want), w.groups.size());
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(std::wstring(want[i].name), w.groups[i]->name) << "row " << i + 1;
    EXPECT_EQ(want[i].objects, w.groups[i]->ids.size()) << "row " << i + 1;
    EXPECT_EQ(want[i].rest, w.groups[i]->is_rest) << "row " << i + 1;
  }
  EXPECT_EQ(5, w.grid->row_count()) << "the header and four categories";
}

}  // namespace
