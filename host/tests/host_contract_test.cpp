// The host's side of the plug-in contract, through the functions it exports
// by name: ids, user data, colours, selection, count-then-fill, texts and
// the counting and recording of calls, the fill pattern of the records it
// fills, and the contract violations it records.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "host_api_by_name.h"
#include "tests/support/test_paths.h"

namespace {

using viewer::ObjectId;

// A small model: project > storey > (wall, assembly > (part a, part b)).
struct Model {
  // Ids of the six objects, as add_object returned them.
  ObjectId project, storey, wall, assembly, part_a, part_b;
};

// Resets the shared host state and builds the six objects, each with a 22-character GlobalId. It
// sets plugin_loaded so that calls count as made after on_plugin_load; with it false, a call
// records a violation, as the before-load test shows.
Model fresh_host() {
  host::State& s = host::state();
  s.reset();
  Model m;
  m.project = s.add_object(0, "0project0000000000000A", "IfcProject", L"Project").id;
  m.storey = s.add_object(m.project, "0storey00000000000000A", "IfcBuildingStorey", L"Level 0").id;
  m.wall = s.add_object(m.storey, "0wall0000000000000000A", "IfcWall", L"Wall").id;
  m.assembly = s.add_object(m.storey, "0assembly000000000000A", "IfcElementAssembly", L"Truss").id;
  m.part_a = s.add_object(m.assembly, "0parta000000000000000A", "IfcBeam", L"Beam").id;
  m.part_b = s.add_object(m.assembly, "0partb000000000000000A", "IfcPlate", L"Plate").id;
  s.model_loaded = true;
  s.plugin_loaded = true;
  return m;
}

// The handle the host expects; passing any other pointer records "called with another viewer
// handle".
void* vh() { return host::state().viewer_handle(); }

// Every id, including the whole-model and selection ids, lies above 32 bits, and the whole-model
// id differs from the selection id.
TEST(HostContract, ids_are_64_bit_and_the_tree_ends_at_the_whole_model) {
  const Model m = fresh_host();
  const ObjectId all = API(get_all_objects_id)(vh());
  const ObjectId sel = API(get_selected_id)(vh());
  EXPECT_NE(all, sel);
  for (ObjectId id : {all, sel, m.project, m.storey, m.wall, m.assembly, m.part_a, m.part_b})
    EXPECT_GT(id, 0xFFFFFFFFull) << std::hex << id;
  // Every parent chain reaches the whole-model id.
  for (ObjectId id : {m.project, m.wall, m.part_b}) {
    ObjectId c = id;
    // Walks up through parent_id. The bound of 10 steps stops a chain that never reaches the
    // whole-model id, which then fails the check below. The deepest object here, part_b, needs
    // four steps: assembly, storey, project, whole model.
    for (int steps = 0; c != all && steps < 10; ++steps) {
      viewer::ObjectInfo info;
      API(get_object_info)(vh(), &c, &info, 1);
      c = info.parent_id;
    }
    EXPECT_EQ(all, c) << std::hex << id;
  }
  EXPECT_TRUE(host::state().violations.empty());
}

TEST(HostContract, records_carry_the_fill_pattern_in_their_reserved_bytes) {
  const Model m = fresh_host();
  viewer::ObjectInfo info[2];
  // The records are zeroed first, so any 0xCD found in them came from the host.
  std::memset(info, 0, sizeof info);
  const ObjectId ids[2] = {m.wall, m.assembly};
  API(get_object_info)(vh(), ids, info, 2);
  EXPECT_EQ(0xCD, info[0].reserved0[0]);
  EXPECT_EQ(std::wstring(L"Wall"), info[0].name);
  EXPECT_STREQ("IfcElementAssembly", info[1].entity);
  EXPECT_EQ(m.storey, info[1].parent_id);
  viewer::ObjectInfo2 info2;
  std::memset(&info2, 0, sizeof info2);
  API(get_object_info2)(vh(), &m.wall, &info2, 1);
  EXPECT_EQ(0xCD, info2.reserved0[23]);
  EXPECT_EQ(std::wstring(L"0wall0000000000000000A"), info2.global_id);
}

TEST(HostContract, user_data_is_per_object_and_cleared_on_the_whole_model) {
  const Model m = fresh_host();
  const ObjectId all = API(get_all_objects_id)(vh());
  int a = 0, b = 0;
  EXPECT_EQ(nullptr, API(get_user_data)(vh(), m.wall)) << "none before it is set";
  API(set_user_data)(vh(), m.wall, &a, false);
  API(set_user_data)(vh(), m.part_a, &b, false);
  EXPECT_EQ(&a, API(get_user_data)(vh(), m.wall));
  EXPECT_EQ(&b, API(get_user_data)(vh(), m.part_a));
  EXPECT_EQ(nullptr, API(get_user_data)(vh(), m.assembly)) << "only the object itself carries it";
  EXPECT_EQ(nullptr, API(get_user_data)(vh(), m.part_b));
  // Called on the whole-model id with true, set_user_data clears the data of every object,
  // including the two set one by one.
  API(set_user_data)(vh(), all, nullptr, true);
  for (ObjectId id : {m.project, m.storey, m.wall, m.assembly, m.part_a, m.part_b})
    EXPECT_EQ(nullptr, API(get_user_data)(vh(), id)) << std::hex << id;
}

TEST(HostContract, single_colours_override_a_whole_model_colour) {
  const Model m = fresh_host();
  host::State& s = host::state();
  const ObjectId all = API(get_all_objects_id)(vh());
  const viewer::Color grey = 0xFF808080, red = 0xFF0000FF;
  API(set_object_color)(vh(), all, grey, true);
  API(set_object_color)(vh(), m.wall, red, true);
  API(set_object_default_color)(vh(), m.part_a, true);
  // value_or(0) turns a missing colour into 0, which matches neither grey nor red.
  EXPECT_EQ(red, s.find(m.wall)->colour.value_or(0));
  EXPECT_EQ(grey, s.find(m.part_b)->colour.value_or(0));
  // After set_object_default_color, part_a holds no colour although the whole model was set grey,
  // while part_b still reads grey.
  EXPECT_FALSE(s.find(m.part_a)->colour.has_value()) << "its own colour";
  // An assembly's colour reaches its parts.
  API(set_object_color)(vh(), m.assembly, red, true);
  EXPECT_EQ(red, s.find(m.part_a)->colour.value_or(0));
  API(set_object_default_color)(vh(), all, true);
  // The default colour on the whole model clears every object's colour, including those set one by
  // one and those reached through the assembly.
  for (const auto& o : s.objects) EXPECT_FALSE(o.colour.has_value()) << o.global_id;
}

// Counts with a null buffer and capacity 0, then fills into n + 1 zeroed slots; the zero left in
// the last slot shows the host wrote only n. With nothing selected, n is 0 and the fill call
// passes capacity 0.
std::vector<ObjectId> selected_by_count_then_fill() {
  const unsigned n = API(get_selected)(vh(), nullptr, 0);
  std::vector<ObjectId> ids(n + 1, 0);  // one more: the host fills only n
  const unsigned filled = API(get_selected)(vh(), ids.data(), n);
  EXPECT_EQ(n, filled);
  EXPECT_EQ(0u, ids[n]) << "written past the count";
  ids.resize(n);
  return ids;
}

TEST(HostContract, selection_modes_and_count_then_fill) {
  const Model m = fresh_host();
  const ObjectId all = API(get_all_objects_id)(vh());
  const ObjectId sel = API(get_selected_id)(vh());
  EXPECT_TRUE(selected_by_count_then_fill().empty());
  API(select)(vh(), m.wall, true);
  const ObjectId two[] = {m.part_a, m.part_b};
  API(select_many)(vh(), two, 2, 2);
  EXPECT_EQ((std::vector<ObjectId>{m.wall, m.part_a, m.part_b}), selected_by_count_then_fill()) << "mode 2 adds";
  // select_many takes the list, how many of its entries to use, and a mode. A count of 1 uses
  // two[0] alone, so mode 0 removes just part_a.
  API(select_many)(vh(), two, 1, 0);
  EXPECT_EQ((std::vector<ObjectId>{m.wall, m.part_b}), selected_by_count_then_fill()) << "mode 0 removes";
  API(select)(vh(), sel, false);
  EXPECT_TRUE(selected_by_count_then_fill().empty()) << "select(selected_id, false) clears";
  API(select)(vh(), all, true);
  // Six is every object of the model, from project to part_b.
  EXPECT_EQ(6u, selected_by_count_then_fill().size()) << "select(all, true) selects every object";
  API(invalidate)(vh());
  // The single invalidate call raises the count from 0, where the reset left it, to 1.
  EXPECT_EQ(1, host::state().invalidations);
}

TEST(HostContract, children_by_count_then_fill) {
  const Model m = fresh_host();
  const ObjectId all = API(get_all_objects_id)(vh());
  const struct {
    ObjectId parent;
    std::vector<ObjectId> children;
  } rows[] = {{all, {m.project}}, {m.storey, {m.wall, m.assembly}}, {m.assembly, {m.part_a, m.part_b}}, {m.wall, {}}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const unsigned n = API(get_childs)(vh(), rows[i].parent, nullptr, 0);
    std::vector<ObjectId> got(n);
    // The fill call is skipped when n is 0, as for the wall, so a zero-capacity call is only ever
    // a count.
    if (n) {
      EXPECT_EQ(n, API(get_childs)(vh(), rows[i].parent, got.data(), n)) << "row " << i;
    }
    EXPECT_EQ(rows[i].children, got) << "row " << i;
  }
}

TEST(HostContract, texts_are_never_null_and_stay_valid_across_one_more_lookup) {
  fresh_host();
  const std::wstring dir = test_support::make_temp_dir(L"texts");
  // The file holds a UTF-8 byte-order mark, a "#" comment line, a UTF-8 "ä", an escaped "\n" and a
  // last line ending in LF only; each must be read as the checks below expect.
  test_support::write_file(dir + L"\\lang.en", "\xEF\xBB\xBF# comment\r\nfirst=One\r\nsecond=Zwei \xC3\xA4\r\nthird=Line\\nbreak\n");
  EXPECT_NE(nullptr, API(get_language)(vh()));
  // lang.xx is never written, so load_texts returns false.
  EXPECT_FALSE(API(load_texts)(vh(), (dir + L"\\lang.xx").c_str())) << "a missing file does not load";
  std::wstring path = dir + L"\\lang.en";
  EXPECT_TRUE(API(load_texts)(vh(), path.c_str()));
  // Overwriting the caller's string after the call shows that loaded_texts_path holds its own
  // copy.
  path.assign(path.size(), L'?');  // the host copied the path during the call
  EXPECT_EQ(dir + L"\\lang.en", host::state().loaded_texts_path);

  const wchar_t* first = API(get_text)(vh(), "first");
  const wchar_t* second = API(get_text)(vh(), "second");
  // A text pointer stays valid across one more lookup: first still reads "One" after second is
  // fetched, but once third is fetched it reads third's text.
  EXPECT_EQ(std::wstring(L"One"), first) << "valid across the next lookup";
  EXPECT_EQ(std::wstring(L"Zwei \u00e4"), second);
  const wchar_t* third = API(get_text)(vh(), "third");
  EXPECT_EQ(std::wstring(L"Line\nbreak"), third);
  EXPECT_EQ(std::wstring(L"Line\nbreak"), first) << "the lookup after the next one overwrites it";
  // A key the file lacks comes back as the key itself, and a null key still gets a non-null text.
  const wchar_t* missing = API(get_text)(vh(), "no_such_key");
  ASSERT_NE(nullptr, missing);
  EXPECT_EQ(std::wstring(L"no_such_key"), missing);
  ASSERT_NE(nullptr, API(get_text)(vh(), nullptr));
  test_support::remove_tree(dir);
}

// Counting never stops. Of the six calls here, only the two made while recording is true appear in
// call_texts.
TEST(HostContract, calls_are_counted_always_and_recorded_only_when_asked) {
  const Model m = fresh_host();
  host::State& s = host::state();
  EXPECT_FALSE(s.recording) << "a fresh host does not record";
  API(invalidate)(vh());
  API(select)(vh(), m.wall, true);
  API(invalidate)(vh());
  EXPECT_TRUE(s.calls.empty());
  EXPECT_EQ(2u, s.call_counts.at("invalidate"));
  EXPECT_EQ(1u, s.call_counts.at("select"));
  s.recording = true;
  API(select)(vh(), m.wall, false);
  API(get_text_global)(vh(), "key");
  s.recording = false;
  API(invalidate)(vh());
  char select_text[64];
  // A recorded select shows the id in lowercase hexadecimal after "0x" and the flag as the word
  // true or false.
  std::snprintf(select_text, sizeof select_text, "select(0x%llx, false)", static_cast<unsigned long long>(m.wall));
  EXPECT_EQ((std::vector<std::string>{select_text, "get_text_global(\"key\")"}), s.call_texts());
  EXPECT_EQ(3u, s.call_counts.at("invalidate"));
  EXPECT_EQ(1u, s.call_counts.at("get_text_global")) << "its own function, not get_text";
  EXPECT_EQ(0u, s.call_counts.count("get_text"));
}

// The colour's top byte is 0, yet the colour as a whole is not 0.
TEST(HostContract, the_gui_colour_is_a_plain_colour_by_default) {
  fresh_host();
  const viewer::Color c = API(get_gui_color)(vh(), 1);
  EXPECT_EQ(0u, c >> 24) << std::hex << c;
  EXPECT_NE(0u, c) << "a visible panel colour";
}

// Every byte of a record the host fills carries 0xCD except the fields it
// sets, whose places are written here by hand for each build.
TEST(HostContract, every_byte_the_host_owns_of_a_filled_record_carries_the_pattern) {
  // The spans list the byte ranges the host writes as values. Every other byte within the record's
  // size must be 0xCD, and every byte past that size must stay 0.
  struct Span {
    std::size_t from, to;  // bytes [from, to) that the host sets to a value
  };
  struct Row {
    const char* record;
    // size32 and set32 describe the record on a 32-bit build, size64 and set64 on a 64-bit one,
    // since sizes and field places differ between the two.
    std::size_t size32, size64;
    std::vector<Span> set32, set64;
    std::function<void(unsigned char*)> fill;
  };
  const Model m = fresh_host();
  host::State& s = host::state();
  s.hovered_pos_object = m.wall;
  host::Object& wall = *s.find(m.wall);
  wall.has_bounds = true;
  wall.min[0] = 1.5;
  // Two properties for the queries below, one text and one number, so that both forms of
  // PropertyValue are filled.
  wall.properties.push_back({L"BIM", L"USER_FIELD_4", 0, 0.0, L"Batch 7"});
  wall.properties.push_back({L"BIM", L"COUNT", 2, 12.0, L""});
  // Zeroes the whole query and names the set and property. filter_properties then fills q.value
  // for the wall, and the value's bytes are copied into the row's buffer.
  auto query = [&](const wchar_t* property, unsigned char* bytes) {
    viewer::PropertyQuery q;
    std::memset(&q, 0, sizeof q);
    q.pset_name = L"BIM";
    q.property_name = property;
    EXPECT_NE(0, API(filter_properties)(vh(), &m.wall, &q.value, 1)) << "found";
    std::memcpy(bytes, &q.value, sizeof q.value);
  };
  const Row rows[] = {
      {"HoveredPos", 32, 32, {{0, 8}}, {{0, 8}},
       [&](unsigned char* b) { API(get_hovered_pos)(vh(), reinterpret_cast<viewer::HoveredPos*>(b)); }},
      {"Bounds", 48, 48, {{0, 24}}, {{0, 24}},
       [&](unsigned char* b) { EXPECT_TRUE(API(get_bounds)(vh(), m.wall, reinterpret_cast<viewer::Bounds*>(b))); }},
      {"ViewRect", 16, 16, {{0, 8}}, {{0, 8}},
       [&](unsigned char* b) { API(get_view_rect)(vh(), reinterpret_cast<viewer::ViewRect*>(b)); }},
      {"PropertyValue (text)", 24, 32, {{12, 16}, {16, 20}}, {{16, 20}, {24, 32}},
       [&](unsigned char* b) { query(L"USER_FIELD_4", b); }},
      {"PropertyValue (number)", 24, 32, {{12, 16}, {16, 24}}, {{16, 20}, {24, 32}},
       [&](unsigned char* b) { query(L"COUNT", b); }},
      {"ObjectInfo", 32, 48, {{8, 20}, {24, 32}}, {{8, 32}, {40, 48}},
       [&](unsigned char* b) { API(get_object_info)(vh(), &m.wall, reinterpret_cast<viewer::ObjectInfo*>(b), 1); }},
      {"ObjectInfo2", 40, 48, {{24, 28}, {32, 36}}, {{24, 32}, {40, 48}},
       [&](unsigned char* b) { API(get_object_info2)(vh(), &m.wall, reinterpret_cast<viewer::ObjectInfo2*>(b), 1); }},
  };
  const bool w64 = sizeof(void*) == 8;
  for (const Row& r : rows) {
    // 64 bytes hold the largest record, 48, with room after it to catch writes past its end; the
    // buffer is zeroed so the host's bytes stand out.
    alignas(8) unsigned char bytes[64];
    std::memset(bytes, 0, sizeof bytes);
    r.fill(bytes);
    const std::size_t size = w64 ? r.size64 : r.size32;
    const auto& set = w64 ? r.set64 : r.set32;
    for (std::size_t i = 0; i < size; ++i) {
      bool value = false;
      // A byte is a value byte if it falls in any span. For example, ObjectInfo on a 64-bit build
      // has size 48 and spans [8,32) and [40,48), so bytes 0 to 7 and 32 to 39 must read 0xCD.
      for (const Span& span : set) value = value || (i >= span.from && i < span.to);
      if (!value) {
        EXPECT_EQ(0xCD, bytes[i]) << r.record << " byte " << i;
      }
    }
    for (std::size_t i = size; i < sizeof bytes; ++i) EXPECT_EQ(0, bytes[i]) << r.record << " written past its end, byte " << i;
  }
  // The values themselves, read through the records.
  viewer::Bounds bounds;
  // The pattern check says nothing of the values, so two are read back here: the wall's min x and
  // the hovered object's id.
  ASSERT_TRUE(API(get_bounds)(vh(), m.wall, &bounds));
  EXPECT_EQ(1.5, bounds.min_x);
  viewer::HoveredPos pos{};
  API(get_hovered_pos)(vh(), &pos);
  EXPECT_EQ(m.wall, pos.object_id);
}

// Texts that a get_object_info batch points to stay readable until the next get_object_info call,
// which overwrites them with 0xCD; get_object_info2 treats its own texts the same way.
TEST(HostContract, info_texts_are_poisoned_by_the_next_batch) {
  const Model m = fresh_host();
  viewer::ObjectInfo first[2];
  const ObjectId ids[2] = {m.wall, m.assembly};
  API(get_object_info)(vh(), ids, first, 2);
  ASSERT_NE(nullptr, first[1].name);
  EXPECT_EQ(std::wstring(L"Truss"), first[1].name) << "valid while the batch is handled";
  EXPECT_STREQ("IfcWall", first[0].entity);
  viewer::ObjectInfo2 first2;
  API(get_object_info2)(vh(), &m.wall, &first2, 1);
  EXPECT_EQ(std::wstring(L"0wall0000000000000000A"), first2.global_id);

  // A call of the other function leaves the batch alone.
  EXPECT_EQ(std::wstring(L"Wall"), first[0].name);

  viewer::ObjectInfo next;
  API(get_object_info)(vh(), &m.part_a, &next, 1);
  EXPECT_EQ(std::wstring(L"Beam"), next.name);
  const struct {
    const char* what;
    const wchar_t* text;
    std::size_t length;
  } wide[] = {{"name", first[0].name, 4}, {"description", first[1].description, 0}, {"name", first[1].name, 5}};
  // Each old text is checked over its former length: 4 for "Wall" and 5 for "Truss". The
  // description had length 0, so only its first character is looked at, and it must now be
  // non-zero.
  for (const auto& w : wide) {
    for (std::size_t i = 0; i < w.length; ++i) EXPECT_EQ(0xCDCD, w.text[i]) << w.what << " char " << i;
    EXPECT_NE(0, w.text[0]) << w.what << ": garbage, not a valid text";
  }
  // The narrow entity text is overwritten too, with the byte 0xCD.
  EXPECT_EQ(static_cast<char>(0xCD), first[1].entity[0]);

  viewer::ObjectInfo2 next2;
  API(get_object_info2)(vh(), &m.part_b, &next2, 1);
  EXPECT_EQ(std::wstring(L"0partb000000000000000A"), next2.global_id);
  // The next get_object_info2 call overwrites the global_id and tag of the earlier one.
  EXPECT_EQ(0xCDCD, first2.global_id[0]);
  EXPECT_EQ(0xCDCD, first2.tag[0]);
}

// Each row runs on a fresh host and lists exactly the violations its calls must leave, none where
// the calls keep the contract.
TEST(HostContract, each_contract_violation_is_recorded) {
  const struct {
    const char* what;
    std::function<void(const Model&)> call;
    std::vector<std::string> want;
  } rows[] = {
      {"null key", [](const Model&) { API(get_text)(vh(), nullptr); }, {"get_text called with a null key"}},
      {"null global key", [](const Model&) { API(get_text_global)(vh(), nullptr); },
       {"get_text_global called with a null key"}},
      {"key", [](const Model&) { API(get_text)(vh(), "first"); }, {}},
      {"key missing from the file",
       [](const Model&) {
         // Without a loaded file, a missing key raises nothing, as the row before shows. So this
         // row sets the path and one text directly, and only "nope" is reported.
         host::state().loaded_texts_path = L"C:\\lang.en";
         host::state().texts["first"] = L"One";
         API(get_text)(vh(), "first");
         EXPECT_EQ(std::wstring(L"nope"), API(get_text)(vh(), "nope")) << "still the key itself";
       },
       {"get_text called with the key \"nope\", which the language file lacks"}},
      {"null caption", [](const Model&) { API(set_button_text)(vh(), 2000, nullptr, L"hint"); },
       {"set_button_text called with a null caption"}},
      {"null hint", [](const Model&) { API(set_button_text)(vh(), 2000, L"Caption", nullptr); }, {}},
      {"null list", [](const Model&) { API(select_many)(vh(), nullptr, 1, 2); }, {"select_many called with a null list"}},
      {"count 0", [](const Model& m) { API(select_many)(vh(), &m.wall, 0, 2); }, {"select_many called with a count of 0"}},
      {"list of one", [](const Model& m) { API(select_many)(vh(), &m.wall, 1, 0); }, {}},
      {"null GlobalId", [](const Model&) { API(calculate_object_id)(vh(), nullptr); },
       {"calculate_object_id called with a null GlobalId"}},
      {"empty GlobalId", [](const Model&) { API(calculate_object_id)(vh(), ""); }, {}},
      {"alpha 0", [](const Model& m) { API(set_object_color)(vh(), m.wall, 0x00FF8000u, true); },
       {"set_object_color called with alpha 0 (0x00ff8000)"}},
      {"alpha 1", [](const Model& m) { API(set_object_color)(vh(), m.wall, 0x01000000u, true); }, {}},
      {"children counted, then filled",
       [](const Model& m) {
         ObjectId b[2];
         // A count call for the storey, then a fill with the count it gave, 2, is the pairing the
         // host accepts.
         API(get_childs)(vh(), m.storey, b, API(get_childs)(vh(), m.storey, nullptr, 0));
       },
       {}},
      {"children filled with another capacity",
       [](const Model& m) {
         ObjectId b[3];
         API(get_childs)(vh(), m.storey, nullptr, 0);
         // A capacity of 3 after a count of 2 is reported with both numbers.
         API(get_childs)(vh(), m.storey, b, 3);
       },
       {"get_childs fill call with capacity 3, the count just given was 2"}},
      {"children filled without a count",
       [](const Model& m) {
         ObjectId b[2];
         API(get_childs)(vh(), m.assembly, nullptr, 0);
         // A count covers only the next fill: the fill for the storey takes the assembly's count
         // away, so both fills are reported.
         API(get_childs)(vh(), m.storey, b, 2);  // counted for another parent
         API(get_childs)(vh(), m.assembly, b, 2);  // its count was used up
       },
       {"get_childs fill call with capacity 2 without a count call before it",
        "get_childs fill call with capacity 2 without a count call before it"}},
      {"selection filled with another capacity",
       [](const Model& m) {
         // The first count-and-fill pair, with one object selected, passes; after the wall is
         // unselected the count is 0, and filling 1 is reported.
         ObjectId b[1];
         API(select)(vh(), m.wall, true);
         API(get_selected)(vh(), nullptr, 0);
         API(get_selected)(vh(), b, 1);
         API(select)(vh(), m.wall, false);
         API(get_selected)(vh(), nullptr, 0);
         API(get_selected)(vh(), b, 1);
       },
       {"get_selected fill call with capacity 1, the count just given was 0"}},
      {"after unload",
       [](const Model&) {
         // A call made now is reported as after on_plugin_unload rather than before
         // on_plugin_load.
         host::state().plugin_loaded = false;
         host::state().plugin_unloaded = true;
         API(invalidate)(vh());
       },
       {"invalidate called after on_plugin_unload"}},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Model m = fresh_host();
    rows[i].call(m);
    EXPECT_EQ(rows[i].want, host::state().violations) << "row " << i << ": " << rows[i].what;
  }
}

// Three more cases: a call before load, a call with a foreign handle, and add_context_button
// outside the context-menu callback; each adds one violation.
TEST(HostContract, violations_are_recorded_before_load_and_for_another_handle) {
  fresh_host();
  host::State& s = host::state();
  s.plugin_loaded = false;
  API(get_all_objects_id)(vh());
  ASSERT_EQ(1u, s.violations.size());
  EXPECT_EQ("get_all_objects_id called before on_plugin_load", s.violations[0]);
  s.plugin_loaded = true;
  int other = 0;
  // The address of a local int is not the host's handle, so the call is reported.
  API(invalidate)(&other);
  ASSERT_EQ(2u, s.violations.size());
  EXPECT_EQ("invalidate called with another viewer handle", s.violations[1]);
  API(add_context_button)(vh(), 2000);
  ASSERT_EQ(3u, s.violations.size()) << "a context button outside the context-menu callback";
  s.violations.clear();
  API(invalidate)(vh());
  EXPECT_TRUE(s.violations.empty());
  // The call with the wrong handle was counted too, so invalidate reads 2.
  EXPECT_EQ(2u, s.call_counts.at("invalidate")) << "every call is counted";
}

}  // namespace
