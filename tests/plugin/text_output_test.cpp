// Writing the plug-in's text files: which encoding, which line ends, how the
// old file is replaced, and the extension rule of the save dialogs.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "plugin/text_output.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace {

using test_support::hex;
using test_support::narrow;
using test_support::read_file;
using test_support::write_file;

// The files of a folder, without "." and "..".
std::vector<std::wstring> files_in(const std::wstring& dir) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return names;
}

class TextOutput : public ::testing::Test {
 protected:
  void SetUp() override { dir = test_support::make_temp_dir(L"text_output"); }
  void TearDown() override { test_support::remove_tree(dir); }
  std::wstring file(const std::wstring& name) const { return dir + L"\\" + name; }
  std::wstring dir;
};

TEST(WithExtension, appends_only_what_the_path_lacks) {
  struct Row {
    const wchar_t* path;
    const wchar_t* ext;
    const wchar_t* want;
  };
  const Row rows[] = {
      {L"C:\\m\\house", L"_batch.csv", L"C:\\m\\house_batch.csv"},
      {L"C:\\m\\house_batch.csv", L"_batch.csv", L"C:\\m\\house_batch.csv"},
      {L"C:\\m\\HOUSE_BATCH.CSV", L"_batch.csv", L"C:\\m\\HOUSE_BATCH.CSV"},   // any letter case
      {L"C:\\m\\house_Batch.Csv", L"_batch.csv", L"C:\\m\\house_Batch.Csv"},
      // Explorer hid ".csv": only the missing part is added.
      {L"C:\\m\\house_batch", L"_batch.csv", L"C:\\m\\house_batch.csv"},
      {L"C:\\m\\house_BATCH", L"_batch.csv", L"C:\\m\\house_BATCH.csv"},
      {L"C:\\m\\house_status", L"_status.csv", L"C:\\m\\house_status.csv"},
      // Another extension, or the text elsewhere in the path, is no match.
      {L"C:\\m\\house.csv", L"_batch.csv", L"C:\\m\\house.csv_batch.csv"},
      {L"C:\\m\\house_batch.txt", L"_batch.csv", L"C:\\m\\house_batch.txt_batch.csv"},
      {L"C:\\m\\house_status", L"_batch.csv", L"C:\\m\\house_status_batch.csv"},
      {L"C:\\house_batch\\x", L"_batch.csv", L"C:\\house_batch\\x_batch.csv"},
      // An extension that is a bare dotted part: nothing to hide before it.
      {L"C:\\m\\house", L".csv", L"C:\\m\\house.csv"},
      {L"C:\\m\\house.CSV", L".csv", L"C:\\m\\house.CSV"},
      {L"C:\\m\\house_export", L"_export.csv", L"C:\\m\\house_export.csv"},
      // No extension text (a host without texts): the path as it is.
      {L"C:\\m\\house", L"", L"C:\\m\\house"},
      {L"", L"_batch.csv", L"_batch.csv"},
  };
  int i = 0;
  for (const Row& row : rows) {
    EXPECT_EQ(std::wstring(row.want), with_extension(row.path, row.ext)) << "row " << i;
    ++i;
  }
}

TEST_F(TextOutput, writes_the_ansi_code_page_byte_for_byte_with_cr_lf_after_every_line) {
  ASSERT_EQ(1252u, GetACP()) << "the expected bytes are those of code page 1252";
  // é (E9), – (96) and € (80) are in code page 1252.
  write_text_lines(file(L"a.csv"), {L"IFC GUID,BATCH", L"1abc,Caf\u00e9 \u2013 \u20ac", L",B"});
  EXPECT_EQ(hex("IFC GUID,BATCH\r\n1abc,Caf\xE9 \x96 \x80\r\n,B\r\n"), hex(read_file(file(L"a.csv"))));
}

TEST_F(TextOutput, writes_utf8_with_its_mark_when_one_character_has_no_exact_ansi_form) {
  ASSERT_EQ(1252u, GetACP()) << "\u0141 and \u017a are not in code page 1252";
  // The whole file switches, also the lines that would convert.
  write_text_lines(file(L"b.csv"), {L"IFC GUID,BATCH", L"g1,Caf\u00e9", L"g2,\u0141\u00f3d\u017a"});
  EXPECT_EQ(hex("\xEF\xBB\xBFIFC GUID,BATCH\r\ng1,Caf\xC3\xA9\r\ng2,\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"),
            hex(read_file(file(L"b.csv"))));

  // A character that 1252 would only approximate (best fit: a plain A).
  write_text_lines(file(L"c.csv"), {L"\u0100"});
  EXPECT_EQ(hex("\xEF\xBB\xBF\xC4\x80\r\n"), hex(read_file(file(L"c.csv"))));
  // A question mark of its own is exact: no switch.
  write_text_lines(file(L"d.csv"), {L"?"});
  EXPECT_EQ(hex("?\r\n"), hex(read_file(file(L"d.csv"))));
}

TEST_F(TextOutput, no_lines_give_an_empty_file) {
  write_file(file(L"e.csv"), "old content");
  write_text_lines(file(L"e.csv"), {});
  EXPECT_EQ("", read_file(file(L"e.csv")));
  write_text_lines(file(L"f.csv"), {L""});
  EXPECT_EQ("\r\n", read_file(file(L"f.csv")));
}

TEST_F(TextOutput, replaces_the_old_file_and_leaves_no_temporary_file) {
  write_file(file(L"x_batch.csv"), "a much longer old content than the new one\r\n");
  write_text_lines(file(L"x_batch.csv"), {L"new"});
  EXPECT_EQ("new\r\n", read_file(file(L"x_batch.csv")));
  const std::vector<std::wstring> names = files_in(dir);
  ASSERT_EQ(1u, names.size());
  EXPECT_EQ(L"x_batch.csv", names[0]);
}

TEST_F(TextOutput, a_target_that_cannot_be_replaced_keeps_its_old_content) {
  const std::wstring target = file(L"locked_batch.csv");
  write_file(target, "IFC GUID,BATCH\r\ng1,Old\r\n");
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  bool threw = false;
  try {
    write_text_lines(target, {L"IFC GUID,BATCH", L"g2,New"});
  } catch (...) {
    threw = true;
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ("IFC GUID,BATCH\r\ng1,Old\r\n", read_file(target));
  // The temporary file is gone again.
  EXPECT_EQ(1u, files_in(dir).size());
  SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(TextOutput, a_target_open_in_another_program_keeps_its_old_content) {
  const std::wstring target = file(L"open_batch.csv");
  write_file(target, "IFC GUID,BATCH\r\ng1,Old\r\n");
  // Open without sharing, as an editor holding the file does.
  HANDLE held = CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  bool threw = false;
  try {
    write_text_lines(target, {L"IFC GUID,BATCH", L"g2,New"});
  } catch (...) {
    threw = true;
  }
  CloseHandle(held);
  EXPECT_TRUE(threw);
  EXPECT_EQ("IFC GUID,BATCH\r\ng1,Old\r\n", read_file(target));
  EXPECT_EQ(1u, files_in(dir).size());
}

TEST_F(TextOutput, a_folder_too_long_for_a_temporary_file_is_written_in_place) {
  // GetTempFileNameW takes folders of fewer than MAX_PATH - 14 characters;
  // a longer one leaves no room for a file beside the target.
  std::wstring deep = dir + L"\\";
  deep += std::wstring(MAX_PATH - 8 - deep.size(), L'd');
  ASSERT_GE(deep.size(), static_cast<std::size_t>(MAX_PATH - 14));
  ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr)) << GetLastError();
  const std::wstring target = deep + L"\\x.csv";
  write_file(target, "old old old\r\n");
  write_text_lines(target, {L"new"});
  EXPECT_EQ("new\r\n", read_file(target));
  const std::vector<std::wstring> names = files_in(deep);
  ASSERT_EQ(1u, names.size());
  EXPECT_EQ(L"x.csv", names[0]);
}

TEST_F(TextOutput, a_folder_that_does_not_exist_fails) {
  bool threw = false;
  try {
    write_text_lines(file(L"no such folder\\x.csv"), {L"a"});
  } catch (...) {
    threw = true;
  }
  EXPECT_TRUE(threw);
  EXPECT_TRUE(files_in(dir).empty());
}

}  // namespace
