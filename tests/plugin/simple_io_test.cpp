// Binary files in exact byte counts and the colour files on them: the layout
// byte for byte, the order of the names, and files that must be refused.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "plugin/simple_io.h"
#include "tests/support/test_paths.h"

namespace {

using test_support::narrow;

// Little-endian pieces of a file.
std::string le32(std::uint32_t v) {
  std::string s(4, '\0');
  // The low byte comes first: 0x01020304 gives 04 03 02 01. Each step shifts by 8*i and keeps one
  // byte.
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}
// Two bytes per wchar_t, low byte first. With 16-bit wchar_t, as on Windows, a character beyond
// U+FFFF already arrives as two units.
std::string utf16(const std::wstring& text) {
  std::string s;
  for (wchar_t c : text) {
    s += static_cast<char>(c & 0xFF);
    s += static_cast<char>(c >> 8);
  }
  return s;
}
std::string entry(const std::wstring& name, std::uint32_t colour) {
  // The length prefix counts code units, not bytes: "ab" gives a prefix of 2, then four name
  // bytes, then the colour.
  return le32(static_cast<std::uint32_t>(name.size())) + utf16(name) + le32(colour);
}
// The version is cast to unsigned, so a negative version such as -1 is written as its
// two's-complement bytes.
std::string head(std::int32_t version, std::uint32_t count) { return le32(static_cast<std::uint32_t>(version)) + le32(count); }

// Uppercase byte pairs with a space after each, so a mismatch shows which byte differs; buf holds
// two digits, the space and the terminator.
std::string hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

// What a call threw: "int 1", "no exception" or "another exception".
template <typename F>
std::string outcome(F&& f) {
  try {
    f();
  } catch (int e) {
    return "int " + std::to_string(e);
  } catch (...) {
    return "another exception";
  }
  return "no exception";
}

// Follows the map's own iteration order, so equal texts mean equal contents in the same order;
// each colour is shown as eight hex digits.
std::string map_text(const ColorMap& m) {
  std::string out;
  char buf[16];
  for (const auto& [name, colour] : m) {
    std::snprintf(buf, sizeof buf, "%08X", colour);
    out += (out.empty() ? "'" : ", '") + narrow(name) + "': " + buf;
  }
  return "{" + out + "}";
}

class SimpleIo : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder, which TearDown removes.
  void SetUp() override { dir = test_support::make_temp_dir(L"simple_io"); }
  void TearDown() override { test_support::remove_tree(dir); }
  std::wstring file(const wchar_t* name) { return dir + L"\\" + name; }
  std::wstring dir;
};

// The example of the format: only "A" in opaque red.
const std::string example = std::string("\x01\x00\x00\x00" "\x01\x00\x00\x00" "\x01\x00\x00\x00" "\x41\x00"
                                        "\xFF\x00\x00\xFF", 18);

TEST_F(SimpleIo, writes_the_example_file_byte_for_byte) {
  ASSERT_EQ(18u, example.size());
  const std::wstring path = file(L"uda3_colors.dat");
  // The file writer and the hand-made version-then-map sequence below must give the same bytes.
  write_color_file(path, {{L"A", 0xFF0000FFu}});
  EXPECT_EQ(hex(example), hex(test_support::read_file(path)));

  // The same through the reader and writer themselves.
  {
    OutFile out(path);
    const std::int32_t version = 1;
    out.write(&version, sizeof version);
    ColorMap colors{{L"A", 0xFF0000FFu}};
    // With an OutFile, operator& writes the map (count and entries) after the version already
    // written.
    out & colors;
  }
  EXPECT_EQ(hex(example), hex(test_support::read_file(path)));
}

TEST_F(SimpleIo, reads_the_example_file) {
  const std::wstring path = file(L"example.dat");
  test_support::write_file(path, example);
  EXPECT_EQ(map_text({{L"A", 0xFF0000FFu}}), map_text(read_color_file(path)));

  InFile in(path);
  std::int32_t version = 0;
  in.read(&version, sizeof version);
  EXPECT_EQ(1, version);
  ColorMap colors;
  in & colors;
  EXPECT_EQ(map_text({{L"A", 0xFF0000FFu}}), map_text(colors));
  std::uint8_t extra = 0;
  // Reading the version and then the map consumes the whole file, so reading even one more byte
  // throws.
  EXPECT_EQ("int 1", outcome([&] { in.read(&extra, 1); })) << "nothing follows the last entry";
}

TEST_F(SimpleIo, writes_names_in_ordinal_order_and_reads_them_back) {
  const std::wstring path = file(L"order.dat");
  const ColorMap colors = {
      {L"b", 0x11111111u},       {L"B", 0x22222222u},      {L"a", 0x33333333u},
      {L"ab", 0x44444444u},      {L"", 0x55555555u},       {L"\u00E9", 0x66666666u},
      {L"\uFF21", 0x77777777u},  {L"\U0001F600", 0x88888888u},  // a surrogate pair: 0xD83D 0xDE00
  };
  write_color_file(path, colors);

  // Code units as unsigned 16-bit numbers, a prefix first; the empty name
  // has length 0 and no name bytes.
  const std::string want = head(1, 8) + entry(L"", 0x55555555u) + entry(L"B", 0x22222222u) +
                           entry(L"a", 0x33333333u) + entry(L"ab", 0x44444444u) + entry(L"b", 0x11111111u) +
                           entry(L"\u00E9", 0x66666666u) + entry(L"\U0001F600", 0x88888888u) +
                           entry(L"\uFF21", 0x77777777u);
  EXPECT_EQ(hex(want), hex(test_support::read_file(path)));
  EXPECT_EQ(map_text(colors), map_text(read_color_file(path)));
}

TEST_F(SimpleIo, accepts_well_formed_files) {
  struct Row {
    const char* what;
    std::string bytes;
    ColorMap want;
  };
  // Only the declared count of entries is read, so trailing bytes go unseen. A repeated name keeps
  // its first colour, and names are kept exactly as stored.
  const Row rows[] = {
      {"no entries", head(1, 0), {}},
      {"bytes after the last entry are ignored", head(1, 1) + entry(L"A", 1) + "\x7F\x7F\x7F", {{L"A", 1}}},
      {"the first entry of a name wins", head(1, 3) + entry(L"A", 1) + entry(L"B", 2) + entry(L"A", 3),
       {{L"A", 1}, {L"B", 2}}},
      {"names differing in case are separate", head(1, 2) + entry(L"zone a", 1) + entry(L"Zone A", 2),
       {{L"zone a", 1}, {L"Zone A", 2}}},
      {"names are not trimmed", head(1, 2) + entry(L" A ", 1) + entry(L"A", 2), {{L" A ", 1}, {L"A", 2}}},
      {"an empty name", head(1, 1) + entry(L"", 0xFF000000u), {{L"", 0xFF000000u}}},
      {"entries in any order", head(1, 2) + entry(L"b", 1) + entry(L"a", 2), {{L"a", 2}, {L"b", 1}}},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const std::wstring path = file(L"good.dat");
    // The same path serves every row; each write replaces the previous row's file.
    test_support::write_file(path, rows[i].bytes);
    ColorMap got;
    EXPECT_EQ("no exception", outcome([&] { got = read_color_file(path); })) << "row " << i << ": " << rows[i].what;
    EXPECT_EQ(map_text(rows[i].want), map_text(got)) << "row " << i << ": " << rows[i].what;
  }
}

TEST_F(SimpleIo, refuses_damaged_files_by_throwing) {
  const std::string two = entry(L"first", 0xFF0000FFu) + entry(L"second", 0xFF00FF00u);
  struct Row {
    const char* what;
    std::string bytes;
  };
  // Covers every field cut short, versions other than 1, and counts or lengths larger than any
  // file could hold. For example, count 3 after two minimal 8-byte entries leaves 7 bytes, one
  // short of a third entry.
  const Row rows[] = {
      {"empty file", ""},
      {"shorter than its head", le32(1) + "\x01\x00"},
      {"version without count", le32(1)},
      {"version 2", head(2, 1) + entry(L"A", 1)},
      {"version 0", head(0, 0)},
      {"version -1", head(-1, 0)},
      {"count beyond the entries present", head(1, 3) + two},
      {"huge count", head(1, 0xFFFFFFFFu) + two},
      {"count one past the bytes for minimal entries", head(1, 3) + le32(0) + le32(1) + le32(0) + le32(2) + "xxxxxxx"},
      {"negative name length", head(1, 1) + le32(0xFFFFFFFFu) + le32(1)},
      {"most negative name length", head(1, 1) + le32(0x80000000u) + le32(1)},
      {"largest name length", head(1, 1) + le32(0x7FFFFFFFu) + utf16(L"A") + le32(1)},
      {"name length one unit past the end", head(1, 1) + le32(2) + utf16(L"A")},
      {"name ends in half a code unit", head(1, 1) + le32(1) + "A"},
      {"colour missing", head(1, 1) + le32(1) + utf16(L"A")},
      {"colour cut short", head(1, 1) + entry(L"A", 1).substr(0, 8)},
      {"ends inside the third entry's name", head(1, 3) + two + le32(5) + utf16(L"thi")},
      {"ends inside the third entry's colour", head(1, 3) + two + le32(5) + utf16(L"third") + "\xFF\x00"},
      {"ends inside the third entry's length", head(1, 3) + two + "\x05\x00"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const std::wstring path = file(L"bad.dat");
    test_support::write_file(path, rows[i].bytes);
    // got is preset, so the check proves the failed read handed nothing back: the assignment never
    // runs when read_color_file throws.
    ColorMap got{{L"untouched", 7}};
    EXPECT_EQ("int 1", outcome([&] { got = read_color_file(path); })) << "row " << i << ": " << rows[i].what;
    EXPECT_EQ("{'untouched': 00000007}", map_text(got)) << "row " << i << ": " << rows[i].what;
  }
}

// The map reader itself neither empties the map first nor takes back what it
// inserted before a failure; the file reader above hands back nothing then.
TEST_F(SimpleIo, map_reader_keeps_what_came_before_a_failure) {
  const std::wstring path = file(L"cut.dat");
  // Count 3 and two whole entries, then a third entry with length 1 and name "c" but no colour, so
  // the read fails at the colour.
  test_support::write_file(path, le32(3) + entry(L"a", 1) + entry(L"b", 2) + le32(1) + utf16(L"c"));
  ColorMap colors{{L"a", 9}, {L"z", 5}};
  InFile in(path);
  // Called on the map directly, without the file reader, so the map's earlier contents and the
  // entries inserted before the failure can be seen.
  EXPECT_EQ("int 1", outcome([&] { in & colors; }));
  // "a" was already there, so the file's "a" does not replace it.
  EXPECT_EQ(map_text({{L"a", 9}, {L"b", 2}, {L"z", 5}}), map_text(colors));
}

TEST_F(SimpleIo, string_reader_takes_exactly_its_length) {
  const std::wstring path = file(L"strings.dat");
  // Lengths 3, 0 and 1 in a row; U+FFFF must come back as a plain unit.
  test_support::write_file(path, le32(3) + utf16(L"xyz") + le32(0) + le32(1) + utf16(L"\uFFFF"));
  InFile in(path);
  std::wstring text = L"old";
  in & text;
  EXPECT_EQ(L"xyz", text);
  in & text;
  EXPECT_EQ(L"", text);
  in & text;
  EXPECT_EQ(std::wstring(1, L'\uFFFF'), text);
  EXPECT_EQ("int 1", outcome([&] { in & text; }));
}

TEST_F(SimpleIo, opening_fails_by_throwing) {
  EXPECT_EQ("int 1", outcome([&] { InFile in(file(L"missing.dat")); }));
  EXPECT_EQ("int 1", outcome([&] { InFile in(L""); }));
  EXPECT_EQ("int 1", outcome([&] { OutFile out(L""); }));
  EXPECT_EQ("int 1", outcome([&] { OutFile out(file(L"no such folder\\x.dat")); }));
  // A folder path cannot be opened as a file for writing, so the constructor throws.
  EXPECT_EQ("int 1", outcome([&] { OutFile out(dir); })) << "a folder";
  EXPECT_EQ("int 1", outcome([&] { read_color_file(file(L"missing.dat")); }));
  EXPECT_EQ("int 1", outcome([&] { write_color_file(file(L"no such folder\\x.dat"), {{L"A", 1}}); }));
}

TEST_F(SimpleIo, zero_sizes_move_nothing_and_writing_truncates) {
  const std::wstring path = file(L"sizes.dat");
  test_support::write_file(path, "some earlier content");
  {
    // Opening for writing truncates the old content even when nothing is written.
    OutFile out(path);
    out.write(nullptr, 0);
  }
  EXPECT_EQ("", test_support::read_file(path));
  {
    OutFile out(path);
    out.write("ab", 2);
  }
  InFile in(path);
  EXPECT_EQ("no exception", outcome([&] { in.read(nullptr, 0); }));
  char two[2] = {};
  in.read(two, 2);
  EXPECT_EQ("ab", std::string(two, 2));
  // A zero-size read succeeds even at the end of the file, while a one-byte read there throws.
  EXPECT_EQ("no exception", outcome([&] { in.read(nullptr, 0); })) << "at the end of the file";
  EXPECT_EQ("int 1", outcome([&] { in.read(two, 1); }));
}

TEST_F(SimpleIo, a_file_is_closed_when_its_object_ends_also_while_an_exception_passes) {
  const std::wstring path = file(L"closed.dat");
  test_support::write_file(path, head(1, 5));
  // Count 5 with no entries makes the read throw partway through, while the file is still open.
  EXPECT_EQ("int 1", outcome([&] { read_color_file(path); }));
  // Nothing holds the file: it can be replaced and deleted.
  write_color_file(path, {{L"A", 0xFF0000FFu}});
  EXPECT_EQ(hex(example), hex(test_support::read_file(path)));
  EXPECT_NE(0, DeleteFileW(path.c_str()));
}

}  // namespace
