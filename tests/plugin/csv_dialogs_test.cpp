// The open and save buttons of a category window through the real DLL in
// the host, answered through the real file dialogs: the folder, file name
// and filter they offer, the import of the chosen file, the save, and the
// message of a save that fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "category_window_fixture.h"
#include "forms/window.h"
#include "tests/support/test_paths.h"

namespace {

using plugin_test::CategoryGrid;
using plugin_test::expect_calls;
using plugin_test::FileDialogDriver;
using plugin_test::name_col;
using plugin_test::open_button;
using plugin_test::save_button;
using viewer::ObjectId;

// Explorer's "hide extensions of known file types" for this user, put back
// as it was afterwards. Wine 8 reads HideFileExt the other way round from
// Windows: 1 makes SHGetSettings report that extensions are shown, 0 that
// they are hidden.
class ExtensionsShown {
 public:
  // The current value is read first so the destructor can put it back; had_ records whether the
  // value existed at all.
  explicit ExtensionsShown(bool show) {
    DWORD size = sizeof saved_;
    had_ = RegGetValueW(HKEY_CURRENT_USER, key, L"HideFileExt", RRF_RT_REG_DWORD, nullptr, &saved_, &size) == ERROR_SUCCESS;
    const DWORD wine_value = show ? 1 : 0;
    RegSetKeyValueW(HKEY_CURRENT_USER, key, L"HideFileExt", REG_DWORD, &wine_value, sizeof wine_value);
  }
  // Puts the saved value back, or deletes the value when there was none before, so the user's
  // setting is as it was after each case.
  ~ExtensionsShown() {
    if (had_)
      RegSetKeyValueW(HKEY_CURRENT_USER, key, L"HideFileExt", REG_DWORD, &saved_, sizeof saved_);
    else
      RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"HideFileExt");
  }
  // Copying is deleted so that only one object restores the setting.
  ExtensionsShown(const ExtensionsShown&) = delete;
  ExtensionsShown& operator=(const ExtensionsShown&) = delete;

 private:
  // The current user's Explorer Advanced key, where the shell reads the setting.
  static constexpr const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
  bool had_ = false;
  DWORD saved_ = 0;
};

// The comparison ignores letter case, since the dialog may report the folder in a different case.
bool same_path(const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

class CsvDialogs : public plugin_test::CategoryWindowTest {
 protected:
  // Presses the open (0) or save (1) button; the file dialog is given
  // `answer` or cancelled.
  plugin_test::FileDialogSeen press(const CategoryGrid& grid, int button, const std::wstring& answer) {
    // The driver exists before the press so that it can answer the dialog the click opens; an
    // empty answer cancels the dialog.
    FileDialogDriver dialog(answer);
    forms::testing::press(plugin_test::bottom_button(grid.window(), button));
    // Messages are pumped so the dialog and what follows it can run; timed_out means no dialog
    // came.
    session.pump(30);
    EXPECT_FALSE(dialog.timed_out());
    return dialog.seen();
  }
};

TEST_F(CsvDialogs, the_dialogs_offer_the_models_folder_name_and_filter) {
  struct Case {
    const wchar_t* window;
    bool extensions_shown;
    int button;
    std::wstring file_name;
    std::vector<std::wstring> filters;
    const char* extension_key;
  };
  const std::vector<std::wstring> status_filters = {L"Status files (*_status.csv)", L"CSV files (*.csv)", L"All files (*.*)"};
  const std::vector<std::wstring> batch_filters = {L"Batch files (*_batch.csv)", L"CSV files (*.csv)", L"All files (*.*)"};
  // With extensions hidden, the name is offered without ".csv"; the status window's first filter
  // is *_status.csv and the batch window's is *_batch.csv.
  const std::vector<Case> cases = {
      {L"Status", true, open_button, L"model_status.csv", status_filters, "extension_uda3"},
      {L"Status", true, save_button, L"model_status.csv", status_filters, "extension_uda3"},
      {L"Status", false, open_button, L"model_status", status_filters, "extension_uda3"},
      {L"Batches", true, save_button, L"model_batch.csv", batch_filters, "extension_uda4"},
      {L"Batches", false, open_button, L"model_batch", batch_filters, "extension_uda4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plugin_test::narrow(c.window) + (c.button == open_button ? " open" : " save") +
                 (c.extensions_shown ? ", extensions shown" : ", extensions hidden"));
    // Set before the window opens and restored at the end of each pass of the loop.
    ExtensionsShown setting(c.extensions_shown);
    CategoryGrid grid = open_window(c.window);
    ASSERT_TRUE(grid);
    // Recording starts after the window opens, so the log holds only the press.
    record();
    const auto seen = press(grid, c.button, L"");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(c.file_name, seen.file_name);
    EXPECT_TRUE(same_path(folder, seen.folder)) << plugin_test::narrow(seen.folder);
    EXPECT_EQ(c.filters, seen.filters);
    EXPECT_EQ(grid.window(), seen.owner) << "shown over the category window";
    // Cancelled: nothing more than the path and the extension text.
    expect_calls({"get_loaded_ifc_path()", std::string("get_text(\"") + c.extension_key + "\")"}, calls());
  }
}

TEST_F(CsvDialogs, without_a_model_the_name_is_empty_and_the_folder_stays) {
  ExtensionsShown setting(true);
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  // Both dialogs are shown once while the model is loaded; the folder used then is the one the
  // later presses must still offer.
  press(grid, open_button, L"");
  press(grid, save_button, L"");
  // An empty path leaves the plug-in with no model.
  session.model_loaded(L"");
  for (int button : {open_button, save_button}) {
    record();
    const auto seen = press(grid, button, L"");
    ASSERT_TRUE(seen.shown) << "button " << button;
    EXPECT_EQ(L"", seen.file_name) << "button " << button;
    EXPECT_TRUE(same_path(folder, seen.folder)) << "button " << button << ": " << plugin_test::narrow(seen.folder);
    // With no model, only the path is asked for; no extension text is looked up.
    expect_calls({"get_loaded_ifc_path()"}, calls());
  }
}

TEST_F(CsvDialogs, a_cancelled_open_changes_nothing) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  press(grid, open_button, L"");
  EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"Beta", L"Empty", L"(rest)"}), rows(grid));
  // Space on the clicked row selects that category's objects; Alpha's are a1 and a2.
  grid.click(name_col, 1);
  record();
  grid.type(L' ');
  EXPECT_EQ((std::vector<ObjectId>{a1, a2}), selection()) << "Alpha keeps its objects";
}

TEST_F(CsvDialogs, open_imports_the_chosen_file_and_colours_the_model) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  // The new file holds a single category, Omega, with R1 and B1.
  plugin_test::write_text_file(folder + L"\\other.csv", "IFC GUID,STATUS\r\nR1,Omega\r\nB1,Omega\r\n");
  record();
  const auto seen = press(grid, open_button, folder + L"\\other.csv");
  ASSERT_TRUE(seen.shown);
  const auto got = calls();
  ASSERT_GE(got.size(), 2u);
  // The colouring ends the import: deselecting the selection object and invalidate are the last
  // two calls.
  EXPECT_EQ("select(" + selected + ", false)", got[got.size() - 2]) << "the model coloured last";
  EXPECT_EQ("invalidate()", got.back());
  EXPECT_EQ((std::vector<std::wstring>{L"Omega", L"(rest)"}), rows(grid));
  grid.click(name_col, 1);
  grid.type(L' ');
  // The selection comes as b1, r1, although the file lists R1 first.
  EXPECT_EQ((std::vector<ObjectId>{b1, r1}), selection());
}

TEST_F(CsvDialogs, lines_with_an_empty_name_make_no_host_call) {
  CategoryGrid grid = open_window(L"Batches");
  ASSERT_TRUE(grid);
  const std::string head = "IFC GUID,BATCH\r\n";
  // unnamed.csv puts lines with an empty or blank name (R1, R2, A2 and lines with no id) around
  // the same two records.
  plugin_test::write_text_file(folder + L"\\named.csv", head + "A1,Alpha\r\nB1,Beta\r\n");
  // The same records with lines between them whose name is empty or blank.
  plugin_test::write_text_file(folder + L"\\unnamed.csv",
                               head + "R1,\r\nA1,Alpha\r\nR2, \t \r\n,\r\n  ,  \r\nB1,Beta\r\nA2,\r\n");
  record();
  ASSERT_TRUE(press(grid, open_button, folder + L"\\named.csv").shown);
  const std::vector<std::string> named = calls();
  record();
  ASSERT_TRUE(press(grid, open_button, folder + L"\\unnamed.csv").shown);
  const std::vector<std::string> unnamed = calls();

  std::vector<std::string> lookups;
  // Only id lookups and tags are kept; the first tag clears the whole model.
  for (const std::string& call : unnamed)
    if (call.rfind("calculate_object_id", 0) == 0 || call.rfind("set_user_data", 0) == 0) lookups.push_back(call);
  expect_calls({"set_user_data(" + all + ", null, true)", "calculate_object_id(\"A1\")",
                "set_user_data(" + plugin_test::id_text(a1) + ", ptr, false)", "calculate_object_id(\"B1\")",
                "set_user_data(" + plugin_test::id_text(b1) + ", ptr, false)"},
               lookups);
  // Nothing else either: the whole exchange with the host is that of the file without those lines.
  expect_calls(named, unnamed);
  EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"Beta", L"(rest)"}), rows(grid));
}

TEST_F(CsvDialogs, an_unreadable_file_leaves_the_rest_group_alone_in_either_window) {
  for (const wchar_t* window : {L"Status", L"Batches"}) {
    SCOPED_TRACE(plugin_test::narrow(window));
    CategoryGrid grid = open_window(window);
    ASSERT_TRUE(grid);
    record();
    // missing.csv does not exist, so the import fails and only the rest group is left.
    press(grid, open_button, folder + L"\\missing.csv");
    // Both the host's count and a scan of the log check that filter_properties was never called.
    EXPECT_EQ(0u, host::state().count("filter_properties")) << "no fallback to the element property";
    for (const std::string& call : calls()) EXPECT_EQ(std::string::npos, call.find("filter_properties")) << call;
    EXPECT_EQ((std::vector<std::wstring>{L"(rest)"}), rows(grid));
    // The rest group now stands for the whole model.
    grid.type(L' ');
    // With no named category left, the rest group selects all five objects.
    EXPECT_EQ((std::vector<ObjectId>{a1, a2, b1, r1, r2}), selection());
  }
}

TEST_F(CsvDialogs, save_writes_the_chosen_file) {
  CategoryGrid grid = open_window(L"Status");
  ASSERT_TRUE(grid);
  // "saved" has no extension, so the status window appends "_status.csv".
  const auto seen = press(grid, save_button, folder + L"\\saved");
  ASSERT_TRUE(seen.shown);
  // The extension is added when the name lacks it.
  const std::string written = test_support::read_file(folder + L"\\saved_status.csv");
  // Each object line pairs a GlobalId with its category; Empty, which has no objects, is written
  // as one line with an empty id, and the rest group is not written.
  EXPECT_EQ("IFC GUID,STATUS\r\nA1,Alpha\r\nA2,Alpha\r\nB1,Beta\r\n,Empty\r\n", written);
  EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"Beta", L"Empty", L"(rest)"}), rows(grid));
}

TEST_F(CsvDialogs, a_failed_save_shows_its_message_over_the_category_window) {
  const struct {
    const wchar_t* window;
    const wchar_t* file;
    const char* header;
  } cases[] = {
      {L"Status", L"\\locked_status.csv", "IFC GUID,STATUS"},
      {L"Batches", L"\\locked_batch.csv", "IFC GUID,BATCH"},
  };
  for (const auto& r : cases) {
    SCOPED_TRACE(plugin_test::narrow(r.window));
    CategoryGrid grid = open_window(r.window);
    ASSERT_TRUE(grid);
    const std::wstring locked = folder + r.file;
    const std::string old = std::string(r.header) + "\r\nA1,Old\r\n";
    plugin_test::write_text_file(locked, old);
    // The read-only attribute makes the save fail.
    ASSERT_TRUE(SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY));

    int boxes = 0;
    HWND owner = nullptr;
    std::wstring text;
    // The message box is found by its caption: the handler counts it, notes its owner and text,
    // then presses OK so the test can go on.
    forms::testing::modal_driver box(forms::testing::caption_is(L"YOLM"), [&](HWND h) {
      ++boxes;
      owner = GetWindow(h, GW_OWNER);
      text = forms::window_text(GetDlgItem(h, 0xFFFF));  // the message box's text control
      PostMessageW(h, WM_COMMAND, IDOK, 0);
    });
    const auto seen = press(grid, save_button, locked);
    // More pumping gives the message box time to appear and be answered.
    session.pump(100);
    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(box.timed_out());
    EXPECT_EQ(1, boxes);
    EXPECT_EQ(grid.window(), owner) << "the box belongs to the category window";
    EXPECT_NE(session.main_window(), owner) << "not to the host's main window";
    EXPECT_EQ(L"The file could not be saved.\nCheck that the folder exists, that you may write to it and that the "
              L"file is not open in another program.",
              text);
    // The file keeps its old content; the attribute is cleared afterwards so the folder can be
    // removed.
    EXPECT_EQ(old, test_support::read_file(locked));
    SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace
