// Models opened into the host state from the real sample files and from a
// small model of our own, answered through the host's exported functions;
// and a file that is not a complete IFC file, refused with a clear error.

#include <gtest/gtest.h>

#include <string>

#include "host/api/host_state.h"
#include "host_api_by_name.h"
#include "model_loader.h"
#include "tests/support/test_paths.h"

namespace {

// Opens IFC files into the shared host state and checks what the host's exported functions,
// reached through API(...) with the handle from vh(), answer about them: object counts and the
// tree root, ids looked up by GlobalId, typed property values, decoded names, element bounds, and
// the refusal of truncated, empty or missing files. The state is global and outlives each test, so
// every load is preceded by reset() and by setting plugin_loaded.
const std::wstring fixtures = test_support::windows_path(YOLM_IFC_FIXTURES);

// Read from the host state on every call, so it matches whatever state the last reset left.
void* vh() { return host::state().viewer_handle(); }

// Resets the global state first so objects from an earlier test never mix into this one; file is a
// name inside the fixtures folder, joined with a backslash, and error receives the loader's
// message when the result is false.
bool open(const std::wstring& file, std::string& error) {
  host::state().reset();
  host::state().plugin_loaded = true;
  return host::load_ifc_model(fixtures + L"\\" + file, error);
}

TEST(HostModel, a_sample_file_opens_with_its_tree_names_and_path) {
  std::string error;
  ASSERT_TRUE(open(L"4walls1floorSite.ifc", error)) << error;
  host::State& s = host::state();
  EXPECT_EQ(9u, s.objects.size());
  ASSERT_EQ(1u, s.roots.size());
  EXPECT_EQ("IfcProject", s.find(s.roots[0])->entity);
  // The path reported back is the full joined path that was opened, not just the file name.
  EXPECT_EQ(fixtures + L"\\4walls1floorSite.ifc", std::wstring(API(get_loaded_ifc_path)(vh())));
  // calculate_object_id turns a GlobalId string into an ObjectId; find returns null for an id the
  // model does not hold.
  const viewer::ObjectId wall = API(calculate_object_id)(vh(), "3PB9xD$H12d9JE$nx254cN");
  ASSERT_NE(nullptr, s.find(wall));
  EXPECT_EQ("IfcWallStandardCase", s.find(wall)->entity);
  EXPECT_TRUE(API(has_representation)(vh(), wall));
  viewer::Bounds bounds{};
  EXPECT_TRUE(API(get_bounds)(vh(), wall, &bounds));
  // An empty GlobalId yields id 0 rather than an id derived from the empty text.
  EXPECT_EQ(0u, API(calculate_object_id)(vh(), "")) << "no GlobalId, no id";
  EXPECT_EQ(nullptr, s.find(API(calculate_object_id)(vh(), "0000000000000000000000"))) << "an unknown GlobalId";
}

TEST(HostModel, property_values_come_typed) {
  std::string error;
  ASSERT_TRUE(open(L"4walls1floorSite.ifc", error)) << error;
  // found is what filter_properties is expected to return, 1 or 0; type, number and text are only
  // checked when it is 1. The fifth row asks for a property that the fourth row finds on a
  // different object, so a property on one object does not leak onto another.
  const struct {
    const char* global_id;
    const wchar_t* pset;
    const wchar_t* name;
    int found;
    int type;
    double number;
    const wchar_t* text;
  } rows[] = {
      {"3PB9xD$H12d9JE$nx254cN", L"Phasing", L"Phase Created", 1, 0, 0, L"New Construction"},
      {"3PB9xD$H12d9JE$nx254cN", L"Constraints", L"Room Bounding", 1, 3, 1.0, nullptr},
      {"3PB9xD$H12d9JE$nx254cN", L"Constraints", L"Related to Mass", 1, 3, 0.0, nullptr},
      {"3PB9xD$H12d9JE$nx254ai", L"Graphics", L"Coarse Scale Fill Color", 1, 2, 12632256.0, nullptr},
      {"3PB9xD$H12d9JE$nx254cN", L"Graphics", L"Coarse Scale Fill Color", 0, 0, 0, nullptr},
      {"3PB9xD$H12d9JE$nx254cN", L"Dimensions", L"Area", 1, 1, 15.9, nullptr},
      {"3PB9xD$H12d9JE$nx254cN", L"Dimensions", L"No such property", 0, 0, 0, nullptr},
      {"3PB9xD$H12d9JE$nx254cN", L"BIM", L"USER_FIELD_4", 0, 0, 0, nullptr},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    viewer::PropertyQuery q{};
    q.pset_name = rows[i].pset;
    q.property_name = rows[i].name;
    const viewer::ObjectId wall = API(calculate_object_id)(vh(), rows[i].global_id);
    // Takes an array of ids and an array of values with a count of 1, filling q.value for the
    // single id.
    const int found = API(filter_properties)(vh(), &wall, &q.value, 1);
    EXPECT_EQ(rows[i].found, found) << "row " << i;
    if (!found) continue;
    EXPECT_EQ(rows[i].type, q.value.type) << "row " << i;
    // Rows with text compare the string; the rest compare number with EXPECT_DOUBLE_EQ, which
    // allows the last-bit rounding a value like 15.9 may pick up when parsed from the file.
    if (rows[i].text) {
      EXPECT_EQ(std::wstring(rows[i].text), q.value.text) << "row " << i;
    } else {
      EXPECT_DOUBLE_EQ(rows[i].number, q.value.number) << "row " << i;
    }
  }
}

TEST(HostModel, escaped_names_arrive_decoded) {
  // Names stored escaped in the file must arrive decoded as wide strings; the second row's name is
  // written as Unicode escapes so the source stays plain ASCII.
  const struct {
    const wchar_t* file;
    const char* global_id;
    const wchar_t* name;
  } rows[] = {
      {L"AC20-FZK-Haus.ifc", "2eyxpyOx95m90jmsXLOuR0", L"Erdgeschoss"},
      {L"House.ifc", "1bZ4JAGS57BRc29tuQeGlP", L"\u0423\u0440\u043e\u0432\u0435\u043d\u044c 1"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    std::string error;
    // Each row opens its own file, and open() resets the state, so only that file's objects are
    // present.
    ASSERT_TRUE(open(rows[i].file, error)) << error;
    const viewer::ObjectId id = API(calculate_object_id)(vh(), rows[i].global_id);
    viewer::ObjectInfo info{};
    // Fills an array of infos for an array of ids, here a count of 1.
    API(get_object_info)(vh(), &id, &info, 1);
    ASSERT_NE(nullptr, info.name) << "row " << i;
    EXPECT_EQ(std::wstring(rows[i].name), info.name) << "row " << i;
  }
}

TEST(HostModel, get_bounds_answers_an_element_without_the_openings_that_reach_out_of_it) {
  std::string error;
  // Loads from the test-models folder rather than the fixtures folder, so it repeats open()'s
  // reset and plugin_loaded steps by hand.
  host::state().reset();
  host::state().plugin_loaded = true;
  ASSERT_TRUE(host::load_ifc_model(test_support::windows_path(YOLM_TEST_MODELS) + L"\\walls_and_openings.ifc", error)) << error;
  // The building stands 20 m along x and 10 m along y from the origin.
  // get_bounds answers the box's lower corner.
  const struct {
    const char* what;
    const char* global_id;
    double min[3];
  } rows[] = {
      {"the south wall, 0.3 m thick", "0l2FzUIb0HkiI2TtvVonbb", {20, 10, 0}},
      {"its window opening, 0.1 m out of both faces", "0$YjGxU_GjfIFY4OloRdyM", {21, 9.9, 0.9}},
      {"the inner wall, along y", "14EZrBOuuq5MMC$cKVZTFC", {22.95, 10.3, 0}},
      {"its door opening, 0.05 m out of both faces", "3tgUL7vB3a3WjXdp8k17MK", {22.9, 11.3, 0}},
      {"the upper floor's slab", "1agdVi_s8QQR$xfJwp83Iy", {20, 10, 2.5}},
      {"its stair hole, 0.1 m above and below it", "16zW0Dx5SF2H9Sn3hQWZeR", {24, 10.5, 2.4}},
      {"a plan annotation: its curves", "00eD$tDg31F4TvVil8F8VW", {19, 8.8, 0}},
  };
  for (const auto& r : rows) {
    viewer::Bounds b{};
    ASSERT_TRUE(API(get_bounds)(vh(), API(calculate_object_id)(vh(), r.global_id), &b)) << r.what;
    // Coordinates are compared within 1e-6 m, enough to absorb floating-point error from placement
    // arithmetic.
    EXPECT_NEAR(r.min[0], b.min_x, 1e-6) << r.what;
    EXPECT_NEAR(r.min[1], b.min_y, 1e-6) << r.what;
    EXPECT_NEAR(r.min[2], b.min_z, 1e-6) << r.what;
  }
  // Leaves no model behind in the global state for the tests that follow.
  host::state().reset();
}

TEST(HostModel, a_truncated_or_missing_file_is_refused_with_a_clear_error) {
  const std::wstring dir = test_support::make_temp_dir(L"broken");
  const std::string whole = test_support::read_file(fixtures + L"\\4walls1floorSite.ifc");
  // The sample must be large enough that cutting it in half really removes part of the content.
  ASSERT_GT(whole.size(), 1000u);
  test_support::write_file(dir + L"\\half.ifc", whole.substr(0, whole.size() / 2));
  test_support::write_file(dir + L"\\empty.ifc", "");
  // half.ifc is cut mid-file, empty.ifc has no bytes, and missing.ifc is never written.
  for (const wchar_t* file : {L"half.ifc", L"empty.ifc", L"missing.ifc"}) {
    host::state().reset();
    host::state().plugin_loaded = true;
    std::string error;
    EXPECT_FALSE(host::load_ifc_model(dir + L"\\" + file, error)) << test_support::narrow(file);
    // The error must name the file that failed.
    EXPECT_NE(std::string::npos, error.find(test_support::narrow(file))) << error;
    // The message must be longer than the folder path plus 12 characters, so it says more than
    // just where the file was.
    EXPECT_GT(error.size(), test_support::narrow(dir).size() + 12) << "says what is wrong: " << error;
    // A failed load leaves no loaded path and no objects behind.
    EXPECT_EQ(nullptr, API(get_loaded_ifc_path)(vh())) << test_support::narrow(file);
    EXPECT_TRUE(host::state().objects.empty());
  }
  test_support::remove_tree(dir);
}

}  // namespace
