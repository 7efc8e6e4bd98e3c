// The category CSV file of a real category window: import (encodings, line
// ends, fields, tags in the host) and save (header, extension rule, encoding,
// a target that cannot be written), against the recording test host.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "forms/testing/modal_driver.h"
#include "tests/plugin/support/category_window.h"
#include "tests/support/file_bytes.h"
#include "tests/support/call_record.h"
#include "tests/support/test_paths.h"

namespace {

using plugin_test::CategoryWindow;
using plugin_test::utf8;
using test_support::read_file;
using test_support::utf16be;
using test_support::utf16le;
using test_support::write_file;
using test_support::id_text;
using viewer::ObjectId;
using namespace std::string_literals;

// The model of these tests:
//   g1, g2, g3 (walls), asm (an assembly) -> part, and nogid (no GlobalId).
struct Model {
  ObjectId g1, g2, g3, assembly, part, nogid;
  explicit Model(host::State& s) {
    g1 = s.add_object(0, "g1", "IfcWall").id;
    g2 = s.add_object(0, "g2", "IfcWall").id;
    g3 = s.add_object(0, "g3", "IfcWall").id;
    assembly = s.add_object(0, "asm", "IfcElementAssembly").id;
    part = s.add_object(assembly, "part", "IfcBeam").id;
    nogid = s.add_object(0, "", "IfcWall").id;
  }
};

class CategoryCsv : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& v : fixture.host().violations) ADD_FAILURE() << "host contract broken: " << v;
  }
  // Imports the bytes as a file into the (empty) batch window.
  bool import(const std::string& bytes) {
    const std::wstring path = fixture.scratch_dir() + L"in_batch.csv";
    write_file(path, bytes);
    return fixture.window().load_csv(path);
  }
  void clear_window() {
    fixture.window().clear_groups();
  }
  CategoryWindow fixture{false};
  Model model{fixture.host()};
};

TEST_F(CategoryCsv, imports_encodings_line_ends_and_fields_as_the_table_says) {
  const std::string head = "IFC GUID,BATCH\r\n";
  struct Row {
    std::string bytes;
    const char* want;  // categories in list order, the rest group last
  };
  const Row rows[] = {
      // 0-3: the encodings, each with a name outside ASCII.
      {"\xEF\xBB\xBF" + head + "g1,Caf\xC3\xA9\r\ng2,\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n",
       "Caf\xC3\xA9[g1] \xC5\x81\xC3\xB3" "d\xC5\xBA[g2] |Unbatched[]"},
      {"\xFF\xFE" + utf16le(L"IFC GUID,BATCH\r\ng1,Caf\u00e9\r\ng2,\u0141\u00f3d\u017a\r\n"),
       "Caf\xC3\xA9[g1] \xC5\x81\xC3\xB3" "d\xC5\xBA[g2] |Unbatched[]"},
      {"\xFE\xFF" + utf16be(L"IFC GUID,BATCH\r\ng1,Caf\u00e9\r\ng2,\u0141\u00f3d\u017a\r\n"),
       "Caf\xC3\xA9[g1] \xC5\x81\xC3\xB3" "d\xC5\xBA[g2] |Unbatched[]"},
      {head + "g1,Caf\xE9 \x96 1\r\n", "Caf\xC3\xA9 \xE2\x80\x93 1[g1] |Unbatched[]"},  // code page 1252
      // 4: UTF-16 without a mark reads as ANSI and ends at its first NUL.
      {utf16le(L"IFC GUID,BATCH\r\ng1,A\r\n"), "|Unbatched[]"},
      // 5-9: line ends.
      {"IFC GUID,BATCH\ng1,A\ng2,B\n", "A[g1] B[g2] |Unbatched[]"},
      {"IFC GUID,BATCH\rg1,A\rg2,B", "A[g1] B[g2] |Unbatched[]"},
      {"IFC GUID,BATCH\r\ng1,A\ng2,B\rg3,C\r\n", "A[g1] B[g2] C[g3] |Unbatched[]"},
      {"IFC GUID,BATCH\n\rg1,A\n\rg2,B\n\r", "A[g1] B[g2] |Unbatched[]"},  // LF CR: a blank line between
      {head + "g1,A\r\ng2,B\0\r\ng3,C\r\n"s, "A[g1] B[g2] |Unbatched[]"},  // a NUL ends the text
      // 10-13: trimming; a no-break space and a mark inside the text stay.
      {head + " \tg1 \t, A b \t\r\n", "A b[g1] |Unbatched[]"},
      {"\xEF\xBB\xBF" + head + "g1,\xC2\xA0N\xC2\xA0\r\n", "\xC2\xA0N\xC2\xA0[g1] |Unbatched[]"},
      {"\xEF\xBB\xBF" + head + "g1,\xEF\xBB\xBFM\r\n", "\xEF\xBB\xBFM[g1] |Unbatched[]"},
      {head + "g1,\x01X\x1F\r\n", "X[g1] |Unbatched[]"},
      // 14-15: quotes are characters; a second comma belongs to the name.
      {head + "\"g1\",\"Q\"\r\n", "\"Q\"[] |Unbatched[]"},
      {head + "g1,A,B\r\n", "A,B[g1] |Unbatched[]"},
      // 16-18: empty names count for nothing; empty GlobalIds declare a category.
      {head + "g1,\r\ng2,  \r\ng3,C\r\n", "C[g3] |Unbatched[]"},
      {head + ",E\r\n  ,F\r\ng1,F\r\n", "E[] F[g1] |Unbatched[]"},
      {head + ",\r\n", "|Unbatched[]"},
      // 19: one GlobalId on two lines: the later line wins, the earlier category stays.
      {head + "g1,A\r\ng1,B\r\n", "A[] B[g1] |Unbatched[]"},
      // 20: an object below a named ancestor is reached only through it.
      {head + "part,P\r\nasm,A\r\n", "A[asm] P[] |Unbatched[]"},
      // 21-22: the header is skipped whatever it holds; a file of only it.
      {"g1,A\r\ng2,B\r\n", "B[g2] |Unbatched[]"},
      {head, "|Unbatched[]"},
      // 23-26: lines without a comma are skipped and the reading goes on.
      {head + "g1,A\r\n\r\ng2,B\r\n", "A[g1] B[g2] |Unbatched[]"},
      {head + "g1,A\r\n   \r\ng2,B\r\n\r\n", "A[g1] B[g2] |Unbatched[]"},
      {head + "g1,Two\r\nLines\r\ng2,B\r\n", "B[g2] Two[g1] |Unbatched[]"},
      {head + "g1,A\n\rg2,B\r\n", "A[g1] B[g2] |Unbatched[]"},
      // 27: an unknown GlobalId: the category is listed without objects.
      {head + "nosuch,U\r\n", "U[] |Unbatched[]"},
      // 28: sorted in logical order.
      {head + "g1,Batch 10\r\ng2,Batch 2\r\ng3,b\r\n", "b[g3] Batch 2[g2] Batch 10[g1] |Unbatched[]"},
  };
  ASSERT_EQ(1252u, GetACP()) << "row 3 is in code page 1252";
  int i = 0;
  for (const Row& row : rows) {
    clear_window();
    fixture.host().find(model.g3)->user_data = &fixture;  // a stale tag, cleared by every import
    EXPECT_TRUE(import(row.bytes)) << "row " << i;
    EXPECT_EQ(std::string(row.want), fixture.groups_text()) << "row " << i;
    EXPECT_EQ(fixture.window().groups.size() + 1, static_cast<std::size_t>(fixture.window().grid->row_count()))
        << "row " << i;
    ++i;
  }
}

TEST_F(CategoryCsv, names_differing_in_case_make_two_categories) {
  ASSERT_TRUE(import("IFC GUID,BATCH\r\ng1,zone a\r\ng2,Zone A\r\n"));
  const std::string got = fixture.groups_text();
  // Equal in the logical order: either may come first.
  EXPECT_TRUE(got == "zone a[g1] Zone A[g2] |Unbatched[]" || got == "Zone A[g2] zone a[g1] |Unbatched[]") << got;
}

TEST_F(CategoryCsv, tags_the_named_objects_in_the_host_and_clears_all_others_first) {
  host::State& s = fixture.host();
  for (auto& o : s.objects) o.user_data = &s;  // tags of an earlier import
  s.calls.clear();
  ASSERT_TRUE(import("IFC GUID,BATCH\r\n,E\r\ng1,A\r\npart,P\r\nasm,A\r\n"));

  std::vector<std::string> want = {
      "set_user_data(" + id_text(s.all_objects_id) + ", null, true)",
      "calculate_object_id(\"\")",
      "calculate_object_id(\"g1\")",
      "set_user_data(" + id_text(model.g1) + ", ptr, false)",
      "calculate_object_id(\"part\")",
      "set_user_data(" + id_text(model.part) + ", ptr, false)",
      "calculate_object_id(\"asm\")",
      "set_user_data(" + id_text(model.assembly) + ", ptr, false)",
  };
  std::vector<std::string> got;
  for (const auto& call : s.calls) {
    if (call.name != "get_childs" && call.name != "get_user_data") got.push_back(call.text());
  }
  EXPECT_EQ(want, got);

  const auto& groups = fixture.window().groups;
  ASSERT_EQ("A[g1,asm] E[] P[] |Unbatched[]", fixture.groups_text());
  EXPECT_EQ(groups[0], s.find(model.g1)->user_data);
  EXPECT_EQ(groups[0], s.find(model.assembly)->user_data);
  EXPECT_EQ(groups[2], s.find(model.part)->user_data);  // the tag stays, although not listed
  EXPECT_EQ(nullptr, s.find(model.g2)->user_data);
  EXPECT_EQ(nullptr, s.find(model.nogid)->user_data);
}

TEST_F(CategoryCsv, a_missing_file_clears_the_tags_and_leaves_the_rest_group_alone) {
  host::State& s = fixture.host();
  for (auto& o : s.objects) o.user_data = &s;
  EXPECT_FALSE(fixture.window().load_csv(fixture.scratch_dir() + L"no such_batch.csv"));
  EXPECT_EQ("|Unbatched[]", fixture.groups_text());
  for (const auto& o : s.objects) EXPECT_EQ(nullptr, o.user_data) << o.global_id;
  EXPECT_EQ(2, fixture.window().grid->row_count());
}

TEST_F(CategoryCsv, the_status_window_names_its_rest_group_unknown) {
  CategoryWindow status(true);
  host::State& s = status.host();
  s.add_object(0, "s1", "IfcWall");
  const std::wstring path = status.scratch_dir() + L"x_status.csv";
  write_file(path, "IFC GUID,STATUS\r\ns1,Done\r\n");
  ASSERT_TRUE(status.window().load_csv(path));
  EXPECT_EQ("Done[s1] |Unknown[]", status.groups_text());
}

// --- Save ------------------------------------------------------------------

// Gives the window the categories: names with their objects, then the rest group.
void set_groups(Tfrm_uda& window, const std::vector<std::pair<std::wstring, std::vector<ObjectId>>>& named,
                std::vector<ObjectId> rest_ids = {}) {
  window.clear_groups();
  for (const auto& [name, ids] : named) {
    auto* g = new ObjectsGroup;
    g->name = name;
    g->ids = ids;
    window.groups.push_back(g);
  }
  ObjectsGroup* rest = make_rest_group(window.is_status ? L"Unknown" : L"Unbatched");
  rest->ids = std::move(rest_ids);
  window.groups.push_back(rest);
}

TEST_F(CategoryCsv, saves_header_records_and_categories_without_objects_in_list_order) {
  // The list's order as renames left it; the rest group holds objects after
  // an assignment to it, and is never written.
  set_groups(fixture.window(),
             {{L"Z", {model.g2, model.nogid, model.g1}}, {L"Empty", {}}, {L"A b,c", {model.assembly}}},
             {model.g3});
  const std::wstring path = fixture.scratch_dir() + L"out_batch.csv";
  host::State& s = fixture.host();
  s.calls.clear();
  EXPECT_TRUE(fixture.window().save_csv(path));
  EXPECT_EQ(
      "IFC GUID,BATCH\r\n"
      "g2,Z\r\n"
      ",Z\r\n"
      "g1,Z\r\n"
      ",Empty\r\n"
      "asm,A b,c\r\n",
      read_file(path));
  // One get_object_info2 call per category with objects.
  const std::vector<std::string> want = {"get_text(\"extension_uda4\")", "get_object_info2(ptr, ptr, 3)",
                                         "get_object_info2(ptr, ptr, 1)"};
  EXPECT_EQ(want, s.call_texts());

  CategoryWindow status(true);
  const ObjectId s1 = status.host().add_object(0, "s1", "IfcWall").id;
  set_groups(status.window(), {{L"Done", {s1}}});
  const std::wstring status_path = status.scratch_dir() + L"out_status.csv";
  EXPECT_TRUE(status.window().save_csv(status_path));
  EXPECT_EQ("IFC GUID,STATUS\r\ns1,Done\r\n", read_file(status_path));
}

TEST_F(CategoryCsv, save_appends_only_the_extension_text_the_path_lacks) {
  set_groups(fixture.window(), {{L"A", {model.g1}}});
  struct Row {
    const wchar_t* given;
    const wchar_t* written;
  };
  const Row rows[] = {
      {L"house", L"house_batch.csv"},
      {L"house_batch.csv", L"house_batch.csv"},
      {L"HOUSE_BATCH.CSV", L"HOUSE_BATCH.CSV"},
      {L"house_batch", L"house_batch.csv"},  // Explorer hid ".csv"
      {L"house.csv", L"house.csv_batch.csv"},
  };
  int i = 0;
  for (const Row& row : rows) {
    const std::wstring dir = fixture.scratch_dir() + L"ext" + std::to_wstring(i) + L"\\";
    test_support::create_dirs(dir.substr(0, dir.size() - 1));
    EXPECT_TRUE(fixture.window().save_csv(dir + row.given)) << "row " << i;
    EXPECT_EQ("IFC GUID,BATCH\r\ng1,A\r\n", read_file(dir + row.written)) << "row " << i;
    // Nothing else was written there.
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((dir + L"*.*").c_str(), &found);
    int files = 0;
    if (h != INVALID_HANDLE_VALUE) {
      do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
      } while (FindNextFileW(h, &found));
      FindClose(h);
    }
    EXPECT_EQ(1, files) << "row " << i;
    ++i;
  }
}

TEST_F(CategoryCsv, a_name_outside_the_code_page_is_saved_as_utf8_and_comes_back) {
  ASSERT_EQ(1252u, GetACP()) << "\u0141 is not in code page 1252";
  set_groups(fixture.window(), {{L"\u0141\u00f3d\u017a", {model.g1}}, {L"Caf\u00e9", {model.g2}}});
  const std::wstring path = fixture.scratch_dir() + L"pl_batch.csv";
  fixture.window().save_csv(path);
  EXPECT_EQ("\xEF\xBB\xBFIFC GUID,BATCH\r\ng1,\xC5\x81\xC3\xB3" "d\xC5\xBA\r\ng2,Caf\xC3\xA9\r\n", read_file(path));

  fixture.window().clear_groups();
  ASSERT_TRUE(fixture.window().load_csv(path));
  EXPECT_EQ("Caf\xC3\xA9[g2] \xC5\x81\xC3\xB3" "d\xC5\xBA[g1] |Unbatched[]", fixture.groups_text());

  // Within the code page: ANSI, byte for byte.
  set_groups(fixture.window(), {{L"Caf\u00e9", {model.g2}}});
  fixture.window().save_csv(path);
  EXPECT_EQ("IFC GUID,BATCH\r\ng2,Caf\xE9\r\n", read_file(path));
}

TEST_F(CategoryCsv, save_then_import_restores_every_category) {
  set_groups(fixture.window(), {{L"B", {model.g2, model.g3}},
                                {L"A", {model.g1}},
                                {L" lone ", {}},
                                {L"Asm", {model.assembly}},
                                {L"No id", {model.nogid}}},
             {model.part});
  const std::wstring path = fixture.scratch_dir() + L"round_batch.csv";
  fixture.window().save_csv(path);
  fixture.window().clear_groups();
  ASSERT_TRUE(fixture.window().load_csv(path));
  // The blank-framed name comes back trimmed; an object without GlobalId
  // leaves its category without objects.
  EXPECT_EQ("A[g1] Asm[asm] B[g2,g3] lone[] No id[] |Unbatched[]", fixture.groups_text());
}

// The message box of a failed save, driven through its real OK button.
struct SeenBox {
  int count = 0;
  std::wstring caption, text;
  bool error_icon = false;
};

TEST_F(CategoryCsv, a_target_that_cannot_be_written_shows_one_error_box_and_keeps_the_old_file) {
  const std::wstring path = fixture.scratch_dir() + L"kept_batch.csv";
  write_file(path, "IFC GUID,BATCH\r\ng1,Old\r\n");
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  set_groups(fixture.window(), {{L"New", {model.g2}}});
  // The window must be on the screen for its message box to be its own.
  fixture.window().show();

  SeenBox seen;
  forms::testing::modal_driver driver(
      [](HWND h) { return forms::testing::class_name(h) == L"#32770"; },
      [&](HWND h) {
        ++seen.count;
        wchar_t buf[512];
        GetWindowTextW(h, buf, 512);
        seen.caption = buf;
        GetDlgItemTextW(h, 0xFFFF, buf, 512);  // the message box's text control
        seen.text = buf;
        const HICON icon = reinterpret_cast<HICON>(SendDlgItemMessageW(h, 0x0440, STM_GETICON, 0, 0));
        seen.error_icon = icon != nullptr && icon == LoadIconW(nullptr, IDI_HAND);
        forms::testing::press(GetDlgItem(h, IDOK));
      });
  EXPECT_TRUE(fixture.window().save_csv(path));
  EXPECT_FALSE(driver.timed_out());
  EXPECT_EQ(1, seen.count);
  EXPECT_EQ(L"YOLM", seen.caption);
  EXPECT_EQ(L"The file could not be saved.", seen.text);
  EXPECT_TRUE(seen.error_icon);
  EXPECT_EQ("IFC GUID,BATCH\r\ng1,Old\r\n", read_file(path));
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);

  // A folder that does not exist: the same box, nothing written.
  SeenBox again;
  forms::testing::modal_driver second(
      [](HWND h) { return forms::testing::class_name(h) == L"#32770"; },
      [&](HWND h) {
        ++again.count;
        forms::testing::press(GetDlgItem(h, IDOK));
      });
  EXPECT_TRUE(fixture.window().save_csv(fixture.scratch_dir() + L"no such folder\\x"));
  EXPECT_EQ(1, again.count);
  fixture.window().hide();
}

}  // namespace
