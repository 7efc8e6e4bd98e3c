// Batch categories from numbers under a user whose decimal separator is a
// comma. The separator is read when the library starts, so the program sets
// the user's regional setting (HKCU\Control Panel\International, sDecimal),
// runs itself again with it, and puts the old setting back afterwards.

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "forms/gdiplus_session.h"
#include "forms/testing/wine_settings.h"
#include "plugin/number_format.h"
#include "tests/plugin/support/category_window.h"

namespace {

using plugin_test::CategoryWindow;

// The user's regional settings under HKEY_CURRENT_USER; sDecimal is read, set and put back under
// this key.
const wchar_t international_key[] = L"Control Panel\\International";
// An environment variable the first run sets before running itself again; its presence tells main
// that this run is the one with the comma setting in force.
const char child_marker[] = "YOLM_DECIMAL_COMMA_CHILD";

// A number in property USER_FIELD_4 of set BIM with the given type; in the table below, type 2
// writes 2.5 as "2" and type 3 writes 0.5 as "true".
host::Property batch_number(int type, double number) { return {L"BIM", L"USER_FIELD_4", type, number, L""}; }

TEST(DecimalComma, numbers_of_other_types_use_the_users_separator) {
  // The separator is taken when the library starts, so a run without the comma setting stops here
  // instead of failing every row.
  ASSERT_EQ(L',', start_decimal_separator());
  CategoryWindow fixture(false);
  struct Row {
    int type;
    double number;
    const char* want;
  };
  const Row rows[] = {
      {1, 0.5, "0,5[o] |Unbatched[]"},
      {1, -12.25, "-12,25[o] |Unbatched[]"},
      {1, 1.5e-7, "1,5E-7[o] |Unbatched[]"},
      {1, 1e20, "1E20[o] |Unbatched[]"},
      {2, 2.5, "2[o] |Unbatched[]"},  // integers have no separator
      {3, 0.5, "true[o] |Unbatched[]"},
  };
  int i = 0;
  for (const Row& row : rows) {
    // Each row starts from an empty model and no groups, so the text shows only this object's
    // group followed by Unbatched.
    fixture.host().clear_model();
    fixture.host().add_object(0, "o", "IfcWall").properties.push_back(batch_number(row.type, row.number));
    fixture.window().clear_groups();
    fixture.window().read_properties();
    EXPECT_EQ(std::string(row.want), fixture.groups_text()) << "row " << i;
    ++i;
  }
}

// The old value of sDecimal, or none.
struct SavedSetting {
  bool present = false;
  std::wstring value;
};

// If sDecimal is missing or longer than the 16-character buffer (size in bytes, terminator
// included), present stays false.
SavedSetting read_separator_setting() {
  SavedSetting saved;
  wchar_t buffer[16] = {};
  DWORD size = sizeof buffer;
  if (RegGetValueW(HKEY_CURRENT_USER, international_key, L"sDecimal", RRF_RT_REG_SZ, nullptr, buffer, &size) ==
      ERROR_SUCCESS) {
    saved.present = true;
    saved.value = buffer;
  }
  return saved;
}

void write_separator_setting(const SavedSetting& setting) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, international_key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  // An absent old value is deleted rather than written, so the setting ends as it was found.
  if (setting.present) {
    // The size is in bytes and counts the terminator: "," gives (1 + 1) * 2 = 4.
    RegSetValueExW(key, L"sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE*>(setting.value.c_str()),
                   static_cast<DWORD>((setting.value.size() + 1) * sizeof(wchar_t)));
  } else {
    RegDeleteValueW(key, L"sDecimal");
  }
  RegCloseKey(key);
}

}  // namespace

int main(int argc, char** argv) {
  // First run: save the setting, set a comma, mark the environment for the second run, run again,
  // then restore the old setting before returning that run's result.
  if (!std::getenv(child_marker)) {
    const SavedSetting saved = read_separator_setting();
    write_separator_setting({true, L","});
    SetEnvironmentVariableA(child_marker, "1");
    const int result = forms::testing::run_again();
    write_separator_setting(saved);
    return result;
  }
  if (forms::testing::let_wine_manage_windows()) return forms::testing::run_again();
  // Common controls and a GDI+ session are set up before any test and stay until main returns.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  forms::gdiplus_session gdiplus;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
