// The data export through the real DLL in the host: the save dialog it
// offers (driven through its controls), the file it writes byte for byte,
// the extension of the file name, a target that cannot be written, and
// numbers (corners, batch names from number properties) alike in both builds.

#include <gtest/gtest.h>
#include <windows.h>

#include <commdlg.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "forms/testing/modal_driver.h"
#include "forms/window.h"
#include "host_events.h"
#include "plugin_session.h"
#include "tests/support/test_paths.h"

namespace {

using forms::testing::modal_driver;
using plugin_test::PluginSession;
using viewer::ObjectId;

constexpr int file_name_combo = 0x47C;  // cmb13 of the Explorer-style dialog
constexpr int file_name_edit = 0x480;   // edt1, where the combo box is missing
constexpr int file_type_combo = 0x470;  // cmb1

const std::string header = "IFC GUID,BATCH,NAME,DESCRIPTION,ENTITY,TAG,X-min,Y-min,Z-min\r\n";

HWND file_name_field(HWND dialog) {
  HWND field = GetDlgItem(dialog, file_name_combo);
  return field ? field : GetDlgItem(dialog, file_name_edit);
}

bool is_save_dialog(HWND h) { return forms::testing::class_name(h) == L"#32770" && file_name_field(h); }

// What the save dialog offered when it came up.
struct DialogSeen {
  bool shown = false;
  HWND owner = nullptr;
  std::wstring file_name;
  std::wstring folder;
  std::wstring file_type;
  int file_type_index = -1;
};

// What a message box showed.
struct BoxSeen {
  bool shown = false;
  HWND owner = nullptr;
  std::wstring text;
  bool error_icon = false;
  bool hourglass = false;
};

void note_dialog(HWND h, DialogSeen& seen) {
  seen.shown = true;
  seen.owner = GetWindow(h, GW_OWNER);
  seen.file_name = forms::window_text(file_name_field(h));
  wchar_t folder[MAX_PATH] = {};
  SendMessageW(h, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
  seen.folder = folder;
  HWND types = GetDlgItem(h, file_type_combo);
  seen.file_type_index = static_cast<int>(SendMessageW(types, CB_GETCURSEL, 0, 0));
  if (seen.file_type_index >= 0) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(types, CB_GETLBTEXTLEN, seen.file_type_index, 0)) + 1, L'\0');
    SendMessageW(types, CB_GETLBTEXT, seen.file_type_index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.find(L'\0'));
    seen.file_type = text;
  }
}

BOOL CALLBACK note_static(HWND child, LPARAM lp) {
  auto* seen = reinterpret_cast<BoxSeen*>(lp);
  if (forms::testing::class_name(child) != L"Static") return TRUE;
  if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    seen->error_icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == LoadIconW(nullptr, IDI_HAND);
  } else if (const std::wstring text = forms::window_text(child); !text.empty()) {
    seen->text = text;
  }
  return TRUE;
}

// A path in the export's folder, as the file system holds it (letter case included).
std::wstring stored_name(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW(path.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return L"";
  FindClose(h);
  return found.cFileName;
}

// "g7" and the like (built by appending: GCC 12 warns wrongly on "g" + string).
std::string numbered(const char* prefix, std::size_t i) {
  std::string text = prefix;
  text += std::to_string(i);
  return text;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Explorer's "hide extensions of known file types" for this user, put back
// as it was afterwards. Wine 8 reads HideFileExt the other way round from
// Windows: 1 makes SHGetSettings report that extensions are shown, 0 that
// they are hidden.
class ExplorerShowsExtensions {
 public:
  explicit ExplorerShowsExtensions(bool show) {
    DWORD size = sizeof saved_value_;
    had_value_ = RegGetValueW(HKEY_CURRENT_USER, key, L"HideFileExt", RRF_RT_REG_DWORD, nullptr, &saved_value_,
                              &size) == ERROR_SUCCESS;
    const DWORD wine_value = show ? 1 : 0;
    RegSetKeyValueW(HKEY_CURRENT_USER, key, L"HideFileExt", REG_DWORD, &wine_value, sizeof wine_value);
  }
  ~ExplorerShowsExtensions() {
    if (had_value_) {
      RegSetKeyValueW(HKEY_CURRENT_USER, key, L"HideFileExt", REG_DWORD, &saved_value_, sizeof saved_value_);
    } else {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"HideFileExt");
    }
  }
  ExplorerShowsExtensions(const ExplorerShowsExtensions&) = delete;
  ExplorerShowsExtensions& operator=(const ExplorerShowsExtensions&) = delete;

 private:
  static constexpr const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
  bool had_value_ = false;
  DWORD saved_value_ = 0;
};

class DataExport : public ::testing::Test {
 protected:
  void SetUp() override { folder = test_support::make_temp_dir(L"export"); }
  void TearDown() override {
    EXPECT_EQ("", session.violations());
    test_support::remove_tree(folder);
  }

  // Clicks the export button; the save dialog is noted and then given
  // `choose` (a path, or a name in its folder), or cancelled when it is empty.
  DialogSeen run_export(const std::wstring& choose) {
    DialogSeen seen;
    modal_driver driver(is_save_dialog, [&](HWND h) {
      note_dialog(h, seen);
      if (choose.empty()) {
        PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
      } else {
        SetWindowTextW(file_name_field(h), choose.c_str());
        PostMessageW(h, WM_COMMAND, IDOK, 0);
      }
    });
    EXPECT_TRUE(session.click(L"Export"));
    EXPECT_TRUE(driver.done()) << "no save dialog came up";
    return seen;
  }

  // The batch file beside the model and the model's objects, all at the top.
  void load_model(const std::string& batch_csv) {
    plugin_test::write_text_file(folder + L"\\model_batch.csv", "IFC GUID,BATCH\r\n" + batch_csv);
    session.model_loaded(folder + L"\\model.ifc");
  }
  host::Object& object(const std::string& global_id, const std::string& entity, const std::wstring& name) {
    return session.add_object(0, global_id, entity, name);
  }
  static void bounds(host::Object& o, double x, double y, double z) {
    o.has_bounds = true;
    o.min[0] = x;
    o.min[1] = y;
    o.min[2] = z;
  }
  // One object a lower corner, all in one batch: the export's three
  // coordinate fields of each, in the corners' order.
  std::vector<std::string> exported_corners(const std::vector<std::array<double, 3>>& corners) {
    std::string csv;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      bounds(object(numbered("c", i), "IfcWall", L""), corners[i][0], corners[i][1], corners[i][2]);
      csv += numbered("c", i) + ",B\r\n";
    }
    load_model(csv);
    run_export(folder + L"\\corners_export.csv");
    const std::string file = test_support::read_file(folder + L"\\corners_export.csv");
    std::vector<std::string> fields;
    std::size_t at = file.find("\r\n") + 2;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const std::size_t end = file.find("\r\n", at);
      const std::string start = numbered("c", i) + ",B,,,IfcWall,,";
      if (end == std::string::npos || file.compare(at, start.size(), start) != 0) break;
      fields.push_back(file.substr(at + start.size(), end - at - start.size()));
      at = end + 2;
    }
    return fields;
  }

  PluginSession session;
  host::State& s = host::state();
  std::wstring folder;
};

TEST_F(DataExport, writes_every_assigned_object_byte_for_byte) {
  host::Object& o1 = object("g1", "IfcBeam", L"Beam, \"big\"");
  o1.description = L"line1\r\nline2";
  o1.tag = L"T,1";
  bounds(o1, 0.25, -0.0027, 0.0004);
  host::Object& o2 = object("g2", "IfcColumn", L"x\r,\ny");  // CR and LF meet once the comma goes
  o2.description = L"a\rb";                                 // a CR alone goes too
  bounds(o2, std::nan(""), 1e300, -1e300);
  object("g3", "IfcPlate", L"Plate");  // no bounding box
  host::Object& o4 = object("g4", "IfcColumn", L"Column");
  o4.tag = L"C-1";
  bounds(o4, -1.5, -0.0, 12.5);
  object("g5", "IfcSlab", L"Slab").wide_global_id = L"g,5\"q";  // a GlobalId with a comma and a quote
  host::Object& o6 = object("g6", "IfcMember", L"NoId");
  o6.wide_global_id = L"";  // no GlobalId
  bounds(o6, 1, 2, -3);
  load_model("g1,Alpha 2\r\ng2,Alpha 10\r\ng3,Alpha 2\r\ng4,Bravo, x\r\ng5,Charlie \"q\"\r\ng6,Alpha 2\r\nzz,Delta\r\n");

  run_export(folder + L"\\out_export.csv");

  EXPECT_EQ(header +
                "g1,Alpha 2,Beam big,line1line2,IfcBeam,T1,250,-2,0\r\n"
                "g3,Alpha 2,Plate,,IfcPlate,,,,\r\n"
                ",Alpha 2,NoId,,IfcMember,,1000,2000,-3000\r\n"
                "g2,Alpha 10,xy,ab,IfcColumn,,-9223372036854775808,-9223372036854775808,-9223372036854775808\r\n"
                "g4,\"Bravo, x\",Column,,IfcColumn,C-1,-1500,0,12500\r\n"
                "\"g,5\"\"q\",\"Charlie \"\"q\"\"\",Slab,,IfcSlab,,,,\r\n",
            test_support::read_file(folder + L"\\out_export.csv"));
}

// The records of a CSV text as a CSV reader takes them: a CR LF pair, a lone
// LF or a lone CR ends a record unless it stands inside double quotes.
std::vector<std::string> csv_records(const std::string& text) {
  std::vector<std::string> records(1);
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted || (c != '\r' && c != '\n')) {
      records.back() += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    records.emplace_back();
  }
  if (records.back().empty()) records.pop_back();
  return records;
}

// The fields of a record: commas outside double quotes part them.
std::size_t field_count(const std::string& record) {
  std::size_t fields = 1;
  bool quoted = false;
  for (char c : record) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) ++fields;
  }
  return fields;
}

TEST_F(DataExport, no_line_break_splits_a_row) {
  struct Row {
    const wchar_t* name;
    const wchar_t* description;
    const wchar_t* tag;
    const char* want;  // the row of object g<i>, as a CSV reader reads it
  };
  const Row rows[] = {
      {L"Beam\r1", L"", L"", "g0,B,Beam1,,IfcBeam,,,,"},
      {L"", L"one\rtwo", L"", "g1,B,,onetwo,IfcBeam,,,,"},
      {L"", L"", L"T1\r", "g2,B,,,IfcBeam,T1,,,"},
      {L"\rA\n\rB", L"x\r,\ny", L"\"t\"\r\r\n", "g3,B,AB,xy,IfcBeam,t,,,"},
      {L"\r", L"\n", L"\r\n", "\"g\r4\",B,,,IfcBeam,,,,"},  // its GlobalId keeps its CR, quoted
  };
  std::string csv;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    host::Object& o = object(numbered("g", i), "IfcBeam", rows[i].name);
    o.description = rows[i].description;
    o.tag = rows[i].tag;
    csv += numbered("g", i) + ",B\r\n";
  }
  s.find("g4")->wide_global_id = L"g\r4";
  load_model(csv);

  run_export(folder + L"\\breaks_export.csv");

  const std::vector<std::string> records = csv_records(test_support::read_file(folder + L"\\breaks_export.csv"));
  ASSERT_EQ(std::size(rows) + 1, records.size());
  EXPECT_EQ(header.substr(0, header.size() - 2), records[0]);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(rows[i].want, records[i + 1]) << "row " << i;
    EXPECT_EQ(9u, field_count(records[i + 1])) << "row " << i;
  }
}

TEST_F(DataExport, coordinates_are_truncated_thousandths) {
  const struct {
    double metres;
    const char* written;
  } rows[] = {
      {0.25, "250"},
      {-0.0027, "-2"},
      {0.0004, "0"},
      {-0.0004, "0"},
      {123456.789, "123456789"},
      {9.2e15, "9200000000000000000"},
      {9.3e15, "-9223372036854775808"},   // beyond 2^63 - 1
      {-9.3e15, "-9223372036854775808"},
      {std::numeric_limits<double>::infinity(), "-9223372036854775808"},
      {std::nan(""), "-9223372036854775808"},
  };
  std::vector<std::array<double, 3>> corners;
  for (const auto& row : rows) corners.push_back({row.metres, 0, 0});
  const std::vector<std::string> fields = exported_corners(corners);
  ASSERT_EQ(std::size(rows), fields.size());
  for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(std::string(rows[i].written) + ",0,0", fields[i]) << "row " << i;
}

// A host composes a corner from the placements above it, at run time:
// 0.35 + 0.7 gives 1.0499999999999998, not 1.05.
double placed(double a, double b) {
  volatile double sum = a;
  sum = sum + b;
  return sum;
}

// Both builds run this table and expect the same bytes. A corner that lies
// within rounding noise (a nanometre, or a few units in the last place)
// below a whole thousandth counts as that thousandth; anything further below
// is truncated toward zero as before.
TEST_F(DataExport, corners_composed_from_placements_give_whole_thousandths) {
  const struct {
    double x, y, z;
    const char* written;  // the three coordinate fields
  } rows[] = {
      {placed(0.35, 0.7), placed(0.48, 0.57), placed(0.36, 0.69), "1050,1050,1050"},
      {-placed(0.35, 0.7), -placed(0.1, 0.03), placed(-1.1, -2.2), "-1050,-130,-3300"},
      {4.999999999997, 4.01, 0.29, "5000,4010,290"},
      {placed(2.0, 2.01), placed(0.1, 0.2), 0.29999999999999993, "4010,300,300"},  // last: 1 ulp below 0.3
      {1.0509, 2.0049999, -2.0049999, "1050,2004,-2004"},
      {1.0499999995, 1.0499999985, -1.0499999985, "1050,1049,-1049"},  // 0.5 and 1.5 nm below 1.05 m
      {0.25, -0.0027, 0.0004, "250,-2,0"},
      // Map coordinates far from the origin; a hair above zero.
      {placed(512345.6, 0.04), -placed(98765.43, 0.01), 1e-12, "512345640,-98765440,0"},
  };
  std::vector<std::array<double, 3>> corners;
  for (const auto& row : rows) corners.push_back({row.x, row.y, row.z});
  const std::vector<std::string> fields = exported_corners(corners);
  ASSERT_EQ(std::size(rows), fields.size());
  for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(rows[i].written, fields[i]) << "row " << i;
}

// Batches named from a number property (general format, 15 significant
// digits), read back from the export's BATCH column. Both builds run this
// table and expect the same text.
TEST_F(DataExport, batch_names_from_numbers_read_alike_in_both_builds) {
  volatile double three = 3.0;
  const struct {
    double number;
    const char* name;
  } rows[] = {
      {placed(0.1, 0.2), "0.3"},
      {1.0 / three, "0.333333333333333"},
      {2.0 / three, "0.666666666666667"},
      {2.5, "2.5"},
      {placed(1e15, -1.0), "999999999999999"},
      {1e-5, "1E-5"},
      {0.29999999999999993, "0.3"},  // 1 ulp below 0.3
      {placed(0.35, 0.7), "1.05"},
      {placed(1e15, 0.0), "1E15"},
      {-0.000123456789012345678, "-0.000123456789012346"},
      {123456789.123456789, "123456789.123457"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {4.9406564584124654e-324, "4.94065645841247E-324"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i)
    object(numbered("n", i), "IfcWall", L"").properties.push_back({L"BIM", L"USER_FIELD_4", 1, rows[i].number, L""});
  session.model_loaded(folder + L"\\model.ifc");  // no batch file: the batches come from the property

  run_export(folder + L"\\numbers_export.csv");

  const std::string file = test_support::read_file(folder + L"\\numbers_export.csv");
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const std::string line = "\r\n" + numbered("n", i) + "," + rows[i].name + ",,,IfcWall,,,,\r\n";
    EXPECT_NE(std::string::npos, file.find(line)) << "row " << i << ": no line " << line.substr(2) << "in\n" << file;
  }
}

TEST_F(DataExport, only_the_rest_group_writes_the_header_alone) {
  object("g1", "IfcBeam", L"Beam");
  session.model_loaded(folder + L"\\model.ifc");  // no batch file, no batch property
  run_export(folder + L"\\rest_export.csv");
  EXPECT_EQ(header, test_support::read_file(folder + L"\\rest_export.csv"));
}

TEST_F(DataExport, ansi_when_every_character_converts_else_utf8_with_bom) {
  object("g1", "IfcBeam", L"Caf\u00e9 \u2013 1");  // both in the ANSI code page (1252)
  object("g2", "IfcBeam", L"\u0141\u00f3d\u017a");  // the first letter is not
  load_model("g1,A\r\n");
  run_export(folder + L"\\ansi_export.csv");
  EXPECT_EQ(header + "g1,A,Caf\xe9 \x96 1,,IfcBeam,,,,\r\n", test_support::read_file(folder + L"\\ansi_export.csv"));

  plugin_test::write_text_file(folder + L"\\model_batch.csv", "IFC GUID,BATCH\r\ng2,A\r\n");
  session.model_loaded(folder + L"\\model.ifc");
  run_export(folder + L"\\utf8_export.csv");
  EXPECT_EQ("\xef\xbb\xbf" + header + "g2,A,\xc5\x81\xc3\xb3" "d\xc5\xba,,IfcBeam,,,,\r\n",
            test_support::read_file(folder + L"\\utf8_export.csv"));
}

TEST_F(DataExport, the_dialog_offers_the_models_folder_and_name) {
  ExplorerShowsExtensions shown(true);
  const struct {
    const wchar_t* ifc_name;
    const wchar_t* offered;
  } rows[] = {
      {L"house.ifc", L"house_export.csv"},
      {L"abcd", L"abcd_export.csv"},   // four characters stay whole
      {L"model", L"m_export.csv"},     // the last four go, whatever they are
      {L"a.b.ifc", L"a.b_export.csv"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    session.model_loaded(folder + L"\\" + rows[i].ifc_name);
    const DialogSeen seen = run_export(L"");
    EXPECT_TRUE(seen.shown) << "row " << i;
    EXPECT_EQ(rows[i].offered, seen.file_name) << "row " << i;
    EXPECT_EQ(0, lstrcmpiW(folder.c_str(), seen.folder.c_str())) << "row " << i << ": " << plugin_test::narrow(seen.folder);
    EXPECT_EQ(session.main_window(), seen.owner) << "row " << i;
    EXPECT_EQ(0, seen.file_type_index) << "row " << i;
    EXPECT_EQ(L"Export files (*_export.csv)", seen.file_type) << "row " << i;
  }
  // Cancelled: nothing written.
  EXPECT_FALSE(exists(folder + L"\\model_export.csv"));
  EXPECT_FALSE(exists(folder + L"\\m_export.csv"));
}

TEST_F(DataExport, the_offered_name_as_explorer_shows_it) {
  ExplorerShowsExtensions hidden(false);
  session.model_loaded(folder + L"\\house.ifc");
  EXPECT_EQ(L"house_export", run_export(L"").file_name);
}

TEST_F(DataExport, without_a_model_the_dialog_offers_no_name) {
  session.model_loaded(L"");
  const DialogSeen seen = run_export(L"");
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(L"", seen.file_name);
  EXPECT_EQ(session.main_window(), seen.owner);
}

TEST_F(DataExport, the_extension_is_added_unless_the_name_ends_with_it) {
  object("g1", "IfcBeam", L"Beam");
  load_model("g1,A\r\n");
  const std::string line = header + "g1,A,Beam,,IfcBeam,,,,\r\n";
  s.texts["extension_export"] = L".csv";
  const struct {
    const wchar_t* chosen;
    const wchar_t* written;
  } rows[] = {
      {L"upper.CSV", L"upper.CSV"},
      {L"plain", L"plain.csv"},
      {L"notes.txt", L"notes.txt.csv"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    run_export(folder + L"\\" + rows[i].chosen);
    EXPECT_EQ(rows[i].written, stored_name(folder + L"\\" + rows[i].written)) << "row " << i;
    EXPECT_EQ(line, test_support::read_file(folder + L"\\" + rows[i].written)) << "row " << i;
  }
  EXPECT_FALSE(exists(folder + L"\\plain"));
  EXPECT_FALSE(exists(folder + L"\\notes.txt"));
  EXPECT_FALSE(exists(folder + L"\\upper.CSV.csv"));

  // Explorer hid the last part of "_export.csv": only that part is added.
  s.texts["extension_export"] = L"_export.csv";
  run_export(folder + L"\\house_export");
  EXPECT_EQ(line, test_support::read_file(folder + L"\\house_export.csv"));
  EXPECT_FALSE(exists(folder + L"\\house_export_export.csv"));
}

TEST_F(DataExport, before_the_batch_window_was_ever_shown) {
  object("g1", "IfcBeam", L"Beam");
  load_model("g1,A\r\n");
  EXPECT_EQ(nullptr, session.find_window(L"Batches"));

  run_export(folder + L"\\early_export.csv");
  EXPECT_EQ(header + "g1,A,Beam,,IfcBeam,,,,\r\n", test_support::read_file(folder + L"\\early_export.csv"));
  for (HWND h : session.plugin_windows()) EXPECT_FALSE(IsWindowVisible(h)) << "the batch window is built hidden";

  // Its first show keeps the list the export built.
  session.record_calls();
  ASSERT_TRUE(session.click(L"Batches"));
  EXPECT_TRUE(IsWindowVisible(session.find_window(L"Batches")));
  for (const std::string& c : s.call_texts()) EXPECT_EQ(std::string::npos, c.find("calculate_object_id")) << c;
}

TEST_F(DataExport, lists_the_assemblies_an_assignment_gave_a_category) {
  // A (parts a1, a2) and B (b1), with B's part in "P" already.
  const ObjectId a = object("A", "IfcElementAssembly", L"Truss").id;
  bounds(*s.find(a), 1, 1, 1);
  const ObjectId a1 = session.add_object(a, "a1", "IfcBeam", L"Chord").id;
  const ObjectId a2 = session.add_object(a, "a2", "IfcPlate", L"Gusset").id;
  const ObjectId b = object("B", "IfcElementAssembly", L"Frame").id;
  const ObjectId b1 = session.add_object(b, "b1", "IfcColumn", L"Post").id;
  load_model("b1,P\r\n");
  ASSERT_TRUE(session.click(L"Batches"));
  const auto assign = [&](const std::vector<ObjectId>& picked, const std::wstring& caption) {
    host::user_select(picked);
    const int item = host::find_menu_entry(host::open_context_menu(), caption);
    ASSERT_NE(0, item) << plugin_test::narrow(caption);
    ASSERT_TRUE(session.click(item));
  };

  // Two parts of A and the part of B: the assemblies join "P", B's part
  // drops out below its assembly.
  assign({a2, b1, a1}, L"P");
  run_export(folder + L"\\assigned_export.csv");
  EXPECT_EQ(header + "A,P,Truss,,IfcElementAssembly,,1000,1000,1000\r\nB,P,Frame,,IfcElementAssembly,,,,\r\n",
            test_support::read_file(folder + L"\\assigned_export.csv"));

  // The rest group's item takes A out again.
  assign({a2}, L"Unbatched");
  run_export(folder + L"\\rest_export.csv");
  EXPECT_EQ(header + "B,P,Frame,,IfcElementAssembly,,,,\r\n", test_support::read_file(folder + L"\\rest_export.csv"));
}

TEST_F(DataExport, an_unwritable_target_shows_one_message_and_keeps_the_old_file) {
  object("g1", "IfcBeam", L"Beam");
  load_model("g1,A\r\n");
  const std::wstring locked = folder + L"\\locked_export.csv";
  plugin_test::write_text_file(locked, "old\r\n");
  SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  const std::wstring targets[] = {locked, folder + L"\\missing\\out_export.csv"};
  run_export(folder + L"\\first_export.csv");  // builds the batch window
  const HWND batch_window = session.find_window(L"frm_uda");
  ASSERT_NE(nullptr, batch_window);
  for (const std::wstring& target : targets) {
    BoxSeen box;
    int boxes = 0;
    modal_driver box_driver(forms::testing::caption_is(L"YOLM"), [&](HWND h) {
      ++boxes;
      box.shown = true;
      box.owner = GetWindow(h, GW_OWNER);
      // The plug-in's windows show its screen cursor when asked for one.
      SendMessageW(batch_window, WM_SETCURSOR, reinterpret_cast<WPARAM>(batch_window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      box.hourglass = GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
      EnumChildWindows(h, note_static, reinterpret_cast<LPARAM>(&box));
      PostMessageW(h, WM_COMMAND, IDOK, 0);
    });
    run_export(target);
    session.pump(100);
    const std::string name = plugin_test::narrow(target);
    EXPECT_EQ(1, boxes) << name;
    EXPECT_EQ(session.main_window(), box.owner) << name;
    EXPECT_EQ(L"The file could not be saved.\nCheck that the folder exists, that you may write to it and that the "
              L"file is not open in another program.",
              box.text)
        << name;
    EXPECT_TRUE(box.error_icon) << name;
    EXPECT_TRUE(box.hourglass) << name << ": the hourglass stays while the box is open";
    SendMessageW(batch_window, WM_SETCURSOR, reinterpret_cast<WPARAM>(batch_window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(LoadCursorW(nullptr, IDC_WAIT), GetCursor()) << name << ": the cursor is back after the box";
  }
  EXPECT_EQ("old\r\n", test_support::read_file(locked));
  EXPECT_FALSE(exists(folder + L"\\missing"));
  SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
