// The file name as Explorer shows it: every extension taken off while
// Explorer hides extensions, the name unchanged while it shows them, and the
// setting read anew at every call.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "plugin/plugin.h"
#include "tests/support/test_paths.h"

namespace {

using test_support::narrow;

constexpr wchar_t advanced_key[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";

// Explorer's "hide extensions" value as Wine reads it. Wine 8 reads
// HideFileExt the other way round from Windows: 1 makes SHGetSettings
// report extensions shown, 0 (or no value) hidden. On Windows the values
// below would be swapped.
void explorer_shows_extensions(bool shown) {
  const DWORD value = shown ? 1 : 0;
  RegSetKeyValueW(HKEY_CURRENT_USER, advanced_key, L"HideFileExt", REG_DWORD, &value, sizeof value);
}

class DisplayFileName : public ::testing::Test {
 protected:
  void SetUp() override {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, advanced_key, L"HideFileExt", RRF_RT_REG_DWORD, nullptr, &value, &size) ==
        ERROR_SUCCESS)
      saved = value;
  }
  void TearDown() override {
    if (saved) {
      RegSetKeyValueW(HKEY_CURRENT_USER, advanced_key, L"HideFileExt", REG_DWORD, &*saved, sizeof *saved);
    } else {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, advanced_key, L"HideFileExt");
    }
  }
  std::optional<DWORD> saved;
};

TEST_F(DisplayFileName, takes_every_extension_off_only_while_explorer_hides_them) {
  const struct {
    const wchar_t* name;
    const wchar_t* hidden;  // what Explorer shows with extensions hidden
  } rows[] = {
      {L"a.b.csv", L"a"},
      {L".csv", L""},
      {L"house", L"house"},
      {L"house_batch.csv", L"house_batch"},
      {L"house.ifc_status.csv", L"house"},
      {L"", L""},
      {L"name with blanks.tar.gz", L"name with blanks"},
  };
  for (const bool shown : {false, true}) {
    explorer_shows_extensions(shown);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      const std::wstring want = shown ? rows[i].name : rows[i].hidden;
      EXPECT_EQ(want, Plugin::get_display_file_name(rows[i].name))
          << "row " << i << " (" << narrow(rows[i].name) << "), extensions " << (shown ? "shown" : "hidden");
    }
  }
}

TEST_F(DisplayFileName, follows_a_change_of_the_setting_between_two_calls) {
  explorer_shows_extensions(true);
  EXPECT_EQ(L"house_batch.csv", Plugin::get_display_file_name(L"house_batch.csv"));
  explorer_shows_extensions(false);
  EXPECT_EQ(L"house_batch", Plugin::get_display_file_name(L"house_batch.csv"));
  explorer_shows_extensions(true);
  EXPECT_EQ(L"house_batch.csv", Plugin::get_display_file_name(L"house_batch.csv"));
}

}  // namespace
