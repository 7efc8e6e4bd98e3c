// The category data through the real DLL in the host, as the host sees it:
// a CSV file beside the model read past a blank line, the batch property
// when there is none, the stored colours on the model, and the custom
// colours written at unload.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plugin_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_paths.h"

namespace {

using plugin_test::PluginSession;
using test_support::colour_file;
using test_support::utf16be;
using viewer::ObjectId;

constexpr std::uint32_t red = 0xFF0000FF, green = 0xFF00FF00, blue = 0xFFFF0000, grey = 0xFFC0C0C0;

class CategoryData : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = test_support::make_temp_dir(L"category_data");
    test_support::create_dirs(session.user_data_dir());
    site = session.add_object(0, "site", "IfcSite").id;
    for (int i = 0; i < 5; ++i) {
      std::string gid = "w";
      gid += std::to_string(i + 1);
      walls.push_back(session.add_object(site, gid, "IfcWall").id);
    }
  }
  void TearDown() override {
    EXPECT_EQ("", session.violations());
    test_support::remove_tree(folder);
  }
  std::uint32_t colour_of(ObjectId id) { return session.state().find(id)->colour.value_or(0); }

  PluginSession session;
  std::wstring folder;
  ObjectId site = 0;
  std::vector<ObjectId> walls;
};

TEST_F(CategoryData, records_after_blank_lines_and_lf_cr_line_ends_are_imported) {
  // UTF-16 big-endian with its mark; a blank line, an LF CR line end and the
  // second half of a name that held a line break stand between the records.
  plugin_test::write_text_file(
      folder + L"\\house_batch.csv",
      "\xFE\xFF" + utf16be(L"IFC GUID,BATCH\r\nw1,Lot \u0141\r\n\r\nw2,Lot B\n\rw3,Two\r\nhalves\r\nw4,Lot B\r\n"));
  plugin_test::write_text_file(session.user_data_dir() + L"uda4_colors.dat",
                               colour_file({{L"Lot \u0141", red}, {L"Lot B", green}, {L"Two", blue},
                                            {L"Unbatched", grey}}));
  session.model_loaded(folder + L"\\house.ifc");
  ASSERT_TRUE(session.click(L"Batches"));

  EXPECT_EQ(red, colour_of(walls[0]));
  EXPECT_EQ(green, colour_of(walls[1]));
  EXPECT_EQ(blue, colour_of(walls[2]));
  EXPECT_EQ(green, colour_of(walls[3]));
  EXPECT_EQ(grey, colour_of(walls[4]));
  EXPECT_EQ(grey, colour_of(site));
  // The tags stay in the host.
  EXPECT_NE(nullptr, session.state().find(walls[3])->user_data);
  EXPECT_EQ(nullptr, session.state().find(walls[4])->user_data);
}

TEST_F(CategoryData, without_a_csv_file_the_batch_property_gives_the_categories) {
  host::State& s = session.state();
  s.find(walls[0])->properties.push_back({L"BIM", L"USER_FIELD_4", 0, 0.0, L" Lot 1 "});
  s.find(walls[1])->properties.push_back({L"BIM", L"USER_FIELD_4", 2, 2.5, L""});
  s.find(walls[2])->properties.push_back({L"BIM", L"USER_FIELD_4", 1, 0.5, L""});
  s.find(walls[3])->properties.push_back({L"BIM", L"USER_FIELD_4", 3, 0.0, L""});
  plugin_test::write_text_file(session.user_data_dir() + L"uda4_colors.dat",
                               colour_file({{L"Lot 1", red}, {L"2", green}, {L"0.5", blue}, {L"false", grey}}));
  session.model_loaded(folder + L"\\house.ifc");  // no CSV file beside it
  ASSERT_TRUE(session.click(L"Batches"));

  EXPECT_EQ(red, colour_of(walls[0]));
  EXPECT_EQ(green, colour_of(walls[1]));
  EXPECT_EQ(blue, colour_of(walls[2]));
  EXPECT_EQ(grey, colour_of(walls[3]));
  EXPECT_FALSE(s.find(walls[4])->colour.has_value());  // the rest group has no colour of its own
  EXPECT_GT(s.count("filter_properties"), 0u);

  // The status window never reads the property: its objects keep their own colours.
  ASSERT_TRUE(session.click(L"Status"));
  for (ObjectId wall : walls) EXPECT_FALSE(s.find(wall)->colour.has_value());
}

TEST_F(CategoryData, custom_colours_are_loaded_by_the_first_window_and_written_at_unload) {
  // Lone LF line ends: rewritten with CR LF, so the file was loaded and saved.
  plugin_test::write_text_file(session.user_data_dir() + L"CustomColors.dat", "FF112233\nFF445566\n");
  session.model_loaded(L"");
  ASSERT_TRUE(session.click(L"Status"));
  ASSERT_TRUE(session.click(L"Batches"));
  session.unload();
  EXPECT_EQ("FF112233\r\nFF445566\r\n", test_support::read_file(session.user_data_dir() + L"CustomColors.dat"));
}

TEST_F(CategoryData, custom_colours_are_written_with_their_folder_made) {
  test_support::remove_tree(session.user_data_dir().substr(0, session.user_data_dir().size() - 1));
  session.model_loaded(L"");
  ASSERT_TRUE(session.click(L"Batches"));
  session.unload();
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((session.user_data_dir() + L"CustomColors.dat").c_str()));
  EXPECT_EQ("", test_support::read_file(session.user_data_dir() + L"CustomColors.dat"));
}

}  // namespace
