// The category windows' colour files ("uda3_colors.dat", "uda4_colors.dat")
// and the colour dialog's "CustomColors.dat", on real windows. The bytes of
// the files are written out by hand.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/plugin/support/category_window.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace {

using plugin_test::CategoryWindow;
using test_support::hex;
using test_support::le32;
using test_support::read_file;
using test_support::utf16le;
using test_support::write_file;

// One entry: length, UTF-16LE name, colour.
std::string entry(const std::wstring& name, std::uint32_t colour) {
  return le32(static_cast<std::uint32_t>(name.size())) + utf16le(name) + le32(colour);
}
std::string head(std::uint32_t version, std::uint32_t count) { return le32(version) + le32(count); }

bool file_exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Gives the window named categories and its rest group, with these colours.
void set_groups(Tfrm_uda& window, const std::vector<std::pair<std::wstring, std::uint32_t>>& named,
                std::uint32_t rest_colour) {
  window.clear_groups();
  for (const auto& [name, colour] : named) {
    auto* g = new ObjectsGroup;
    g->name = name;
    g->color = colour;
    window.groups.push_back(g);
  }
  ObjectsGroup* rest = make_rest_group(window.is_status ? L"Unknown" : L"Unbatched");
  rest->color = rest_colour;
  window.groups.push_back(rest);
}

std::vector<std::uint32_t> colours(const Tfrm_uda& window) {
  std::vector<std::uint32_t> out;
  for (const ObjectsGroup* g : window.groups) out.push_back(g->color);
  return out;
}

class ColourFiles : public ::testing::Test {
 protected:
  std::wstring batch_file() { return fixture.user_data_dir() + L"uda4_colors.dat"; }
  std::wstring status_file() { return fixture.user_data_dir() + L"uda3_colors.dat"; }
  void write_batch_file(const std::string& bytes) {
    test_support::create_dirs(fixture.user_data_dir().substr(0, fixture.user_data_dir().size() - 1));
    write_file(batch_file(), bytes);
  }
  CategoryWindow fixture{false};
};

TEST_F(ColourFiles, load_sets_every_category_from_a_whole_file_or_none) {
  constexpr std::uint32_t a0 = 0x11111111, b0 = 0x22222222, r0 = 0x33333333;
  const std::uint32_t red = 0xFF0000FF, green = 0xFF00FF00, blue = 0xFFFF0000;
  struct Row {
    bool file;
    std::string bytes;
    std::vector<std::uint32_t> want;  // A, B, the rest group
  };
  const Row rows[] = {
      // 0: no file yet.
      {false, "", {a0, b0, r0}},
      // 1-3: whole files; a name the file lacks gets 0.
      {true, head(1, 1) + entry(L"A", red), {red, 0, 0}},
      {true, head(1, 0), {0, 0, 0}},
      {true, head(1, 3) + entry(L"B", green) + entry(L"Unbatched", blue) + entry(L"A", red), {red, green, blue}},
      // 4-9: damaged files change nothing.
      {true, head(2, 1) + entry(L"A", red), {a0, b0, r0}},
      {true, le32(1) + "\x01", {a0, b0, r0}},
      {true, "", {a0, b0, r0}},
      {true, head(1, 3) + entry(L"A", red) + entry(L"B", green) + le32(9) + utf16le(L"Unb"), {a0, b0, r0}},
      {true, head(1, 1) + le32(0xFFFFFFFF) + le32(red), {a0, b0, r0}},
      {true, head(1, 3) + entry(L"A", red) + entry(L"B", green), {a0, b0, r0}},
      // 10: the first entry of a name wins.
      {true, head(1, 2) + entry(L"A", red) + entry(L"A", green), {red, 0, 0}},
      // 11: bytes after the last entry are ignored.
      {true, head(1, 1) + entry(L"B", green) + "trailing", {0, green, 0}},
      // 12-13: names are exact keys: letter case and blanks count.
      {true, head(1, 2) + entry(L"a", red) + entry(L"B ", green), {0, 0, 0}},
      {true, head(1, 1) + entry(L"", red), {0, 0, 0}},
  };
  int i = 0;
  for (const Row& row : rows) {
    DeleteFileW(batch_file().c_str());
    if (row.file) write_batch_file(row.bytes);
    set_groups(fixture.window(), {{L"A", a0}, {L"B", b0}}, r0);
    fixture.window().load_colors();
    EXPECT_EQ(row.want, colours(fixture.window())) << "row " << i;
    ++i;
  }
}

TEST_F(ColourFiles, load_gives_two_categories_of_one_name_the_same_colour) {
  write_batch_file(head(1, 1) + entry(L"Unbatched", 0xFF123456));
  set_groups(fixture.window(), {{L"Unbatched", 1}}, 2);
  fixture.window().load_colors();
  EXPECT_EQ((std::vector<std::uint32_t>{0xFF123456, 0xFF123456}), colours(fixture.window()));
}

TEST_F(ColourFiles, save_merges_the_categories_into_the_file_as_the_table_says) {
  const std::uint32_t red = 0xFF0000FF, green = 0xFF00FF00;
  struct Row {
    bool file;
    std::string before;
    std::vector<std::pair<std::wstring, std::uint32_t>> named;
    std::string after;  // the rest group "Unbatched" is coloured 0x00FFFFFF
  };
  const std::string rest = entry(L"Unbatched", 0x00FFFFFF);
  const Row rows[] = {
      // 0: no file (and no folder) yet: every category, the rest group too.
      {false, "", {{L"A", red}}, head(1, 2) + entry(L"A", red) + rest},
      // 1: names no category has keep their colours; the window's overwrite.
      {true, head(1, 2) + entry(L"A", green) + entry(L"Old", green), {{L"A", red}},
       head(1, 3) + entry(L"A", red) + entry(L"Old", green) + rest},
      // 2: another version is replaced by the window's categories alone.
      {true, head(2, 1) + entry(L"Old", green), {{L"A", red}}, head(1, 2) + entry(L"A", red) + rest},
      // 3: a file that ends inside its third entry loses the two before it too.
      {true, head(1, 3) + entry(L"Old", green) + entry(L"Older", green) + le32(5), {{L"A", red}},
       head(1, 2) + entry(L"A", red) + rest},
      // 4: two entries of a name: written once, with the first one's colour
      // unless the window has the name.
      {true, head(1, 2) + entry(L"Dup", red) + entry(L"Dup", green), {{L"A", red}},
       head(1, 3) + entry(L"A", red) + entry(L"Dup", red) + rest},
      {true, head(1, 2) + entry(L"Dup", red) + entry(L"Dup", green), {{L"Dup", green}},
       head(1, 2) + entry(L"Dup", green) + rest},
      // 6: ordinal order, letter case and an empty name.
      {false, "", {{L"b", 4}, {L"B", 3}, {L"a", 1}, {L"ab", 2}, {L"", 5}},
       head(1, 6) + entry(L"", 5) + entry(L"B", 3) + entry(L"Unbatched", 0x00FFFFFF) + entry(L"a", 1) +
           entry(L"ab", 2) + entry(L"b", 4)},
      // 7: two categories of one name: the later in the list wins.
      {false, "", {{L"Unbatched", red}}, head(1, 1) + rest},
  };
  int i = 0;
  for (const Row& row : rows) {
    test_support::remove_tree(fixture.user_data_dir().substr(0, fixture.user_data_dir().size() - 1));
    if (row.file) write_batch_file(row.before);
    set_groups(fixture.window(), row.named, 0x00FFFFFF);
    fixture.window().save_colors();
    EXPECT_EQ(hex(row.after), hex(read_file(batch_file()))) << "row " << i;
    EXPECT_FALSE(file_exists(status_file())) << "row " << i;
    ++i;
  }
}

TEST_F(ColourFiles, a_renamed_category_keeps_its_old_name_in_the_file) {
  set_groups(fixture.window(), {{L"A", 0xFF0000FF}}, 0);
  fixture.window().save_colors();
  fixture.window().groups[0]->name = L"B";
  fixture.window().save_colors();
  EXPECT_EQ(hex(head(1, 3) + entry(L"A", 0xFF0000FF) + entry(L"B", 0xFF0000FF) + entry(L"Unbatched", 0)),
            hex(read_file(batch_file())));
}

TEST_F(ColourFiles, each_window_has_its_own_file) {
  CategoryWindow status(true);
  set_groups(status.window(), {{L"Done", 0xFF00FF00}}, 0);
  status.window().save_colors();
  EXPECT_EQ(hex(head(1, 2) + entry(L"Done", 0xFF00FF00) + entry(L"Unknown", 0)),
            hex(read_file(status.user_data_dir() + L"uda3_colors.dat")));
  EXPECT_FALSE(file_exists(status.user_data_dir() + L"uda4_colors.dat"));
  // The batch window does not read the status window's file.
  set_groups(status.window(), {{L"Done", 7}}, 8);
  CategoryWindow batch(false, status.user_data_dir());
  set_groups(batch.window(), {{L"Done", 7}}, 8);
  batch.window().load_colors();
  EXPECT_EQ((std::vector<std::uint32_t>{7, 8}), colours(batch.window()));
}

TEST_F(ColourFiles, a_file_that_cannot_be_written_stays_as_it_was) {
  const std::string before = head(1, 1) + entry(L"Old", 0xFF00FF00);
  write_batch_file(before);
  ASSERT_TRUE(SetFileAttributesW(batch_file().c_str(), FILE_ATTRIBUTE_READONLY));
  set_groups(fixture.window(), {{L"A", 0xFF0000FF}}, 0);
  fixture.window().save_colors();  // no exception, no message
  EXPECT_EQ(hex(before), hex(read_file(batch_file())));
  SetFileAttributesW(batch_file().c_str(), FILE_ATTRIBUTE_NORMAL);
  // The categories in memory are untouched.
  EXPECT_EQ((std::vector<std::uint32_t>{0xFF0000FF, 0}), colours(fixture.window()));
}

TEST(CustomColours, the_first_window_loads_them_and_writes_them_at_its_end) {
  const std::wstring root = test_support::make_temp_dir(L"custom_colours");
  const std::wstring user_dir = root + L"\\a\\b\\YOLM\\";
  test_support::create_dirs(user_dir.substr(0, user_dir.size() - 1));
  write_file(user_dir + L"CustomColors.dat", "FF112233\r\n80445566\r\n");
  {
    CategoryWindow first(true, user_dir);
    EXPECT_EQ(&first.window(), frm_uda);
    EXPECT_EQ((std::vector<std::wstring>{L"FF112233", L"80445566"}), first.window().color_dlg->custom_colors.lines);
    // The second window's dialog takes no part.
    auto* second = new Tfrm_uda(&first.plugin(), false);
    EXPECT_TRUE(second->color_dlg->custom_colors.lines.empty());
    second->color_dlg->custom_colors.lines = {L"FFFFFFFF"};
    delete second;
    EXPECT_EQ("FF112233\r\n80445566\r\n", read_file(user_dir + L"CustomColors.dat"));

    first.window().color_dlg->custom_colors.lines = {L"FF010203"};
    // The folder is gone by unload: it is made again.
    test_support::remove_tree(root + L"\\a");
  }
  EXPECT_EQ("FF010203\r\n", read_file(user_dir + L"CustomColors.dat"));
  test_support::remove_tree(root);
}

TEST(CustomColours, no_file_gives_an_empty_list) {
  const std::wstring root = test_support::make_temp_dir(L"custom_colours_none");
  CategoryWindow first(true, root + L"\\none\\");
  EXPECT_TRUE(first.window().color_dlg->custom_colors.lines.empty());
  // The load itself empties a list that held colours.
  first.window().color_dlg->custom_colors.lines = {L"FF010203"};
  load_custom_colors(*first.window().color_dlg, root + L"\\none\\");
  EXPECT_TRUE(first.window().color_dlg->custom_colors.lines.empty());
  test_support::remove_tree(root);
}

}  // namespace
