// The images of a category window's open and save buttons through the real
// DLL in the host, read from the buttons' painted pixels: with an image file
// of the data folder missing or unreadable, that button shows no image and
// the other still shows its own.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "category_window_driver.h"
#include "forms/testing/window_capture.h"
#include "plugin_session.h"
#include "tests/support/test_paths.h"

namespace {

using plugin_test::bottom_button;
using plugin_test::open_button;
using plugin_test::save_button;

// The 16 x 16 pixels in the middle of a 23 x 24 button, where its image goes.
using Square = std::vector<std::uint32_t>;
constexpr int image_size = 16;

Square middle_of(HWND button) {
  RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  forms::testing::pump_messages(20);
  const forms::testing::picture p = forms::testing::capture_window(button);
  Square square;
  const int left = (p.width - image_size) / 2, top = (p.height - image_size) / 2;
  if (left < 0 || top < 0) return square;
  for (int y = top; y < top + image_size; ++y)
    for (int x = left; x < left + image_size; ++x) square.push_back(p.at(x, y));
  return square;
}

// A button without an image: its face alone, one colour.
bool plain(const Square& square) {
  for (std::uint32_t p : square)
    if (p != square.front()) return false;
  return !square.empty();
}

struct Buttons {
  Square open, save;
};

// The batch window's buttons in a host whose data folder had the named image
// files removed (`missing`) or replaced by bytes that are no image (`broken`).
Buttons buttons_with(const std::vector<std::wstring>& missing, const std::vector<std::wstring>& broken) {
  plugin_test::PluginSession session({.load = false});
  for (const std::wstring& name : missing) DeleteFileW((session.data_dir() + name).c_str());
  for (const std::wstring& name : broken) test_support::write_file(session.data_dir() + name, "no image");
  if (!session.load()) return {};
  session.click(L"Batches");
  session.pump(30);
  const HWND window = session.find_window(L"Batches");
  if (!window) return {};
  return {middle_of(bottom_button(window, open_button)), middle_of(bottom_button(window, save_button))};
}

TEST(ButtonImages, a_button_whose_image_cannot_be_read_shows_none_and_the_other_its_own) {
  const Buttons whole = buttons_with({}, {});
  ASSERT_FALSE(plain(whole.open)) << "the open button shows an image";
  ASSERT_FALSE(plain(whole.save)) << "the save button shows an image";
  ASSERT_FALSE(whole.open == whole.save) << "two different images";

  struct Case {
    const char* what;
    std::vector<std::wstring> missing, broken;
    bool open_shown, save_shown;
  };
  const std::vector<Case> cases = {
      {"open.png missing", {L"open.png"}, {}, false, true},
      {"save.png missing", {L"save.png"}, {}, true, false},
      {"open.png no image", {}, {L"open.png"}, false, true},
      {"both missing", {L"open.png", L"save.png"}, {}, false, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Buttons seen = buttons_with(c.missing, c.broken);
    if (c.open_shown)
      EXPECT_TRUE(whole.open == seen.open) << "row " << i << ": " << c.what;
    else
      EXPECT_TRUE(plain(seen.open)) << "row " << i << ": " << c.what;
    if (c.save_shown)
      EXPECT_TRUE(whole.save == seen.save) << "row " << i << ": " << c.what;
    else
      EXPECT_TRUE(plain(seen.save)) << "row " << i << ": " << c.what;
  }
}

}  // namespace
