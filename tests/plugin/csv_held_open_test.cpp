// A category file that another program holds open, as a spreadsheet that
// shows it does (open for writing, sharing reading and writing), through the
// real DLL in the host: the window reads what is on disk when it builds its
// list for the model and when its open button opens the file. A file that
// no other program may open at all is not read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "category_window_fixture.h"

namespace {

using plugin_test::CategoryGrid;
using plugin_test::FileDialogDriver;

constexpr DWORD as_a_spreadsheet = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD exclusively = 0;

// Holds the file open for writing, as another program would, and writes one
// more record at its end (to the disk, as that program's save does).
class HeldOpen {
 public:
  HeldOpen(const std::wstring& path, DWORD share)
      : handle_(CreateFileW(path.c_str(), GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    SetFilePointer(handle_, 0, nullptr, FILE_END);
    const char record[] = "R1,Gamma\r\n";
    DWORD written = 0;
    WriteFile(handle_, record, sizeof record - 1, &written, nullptr);
  }
  ~HeldOpen() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

struct Case {
  const wchar_t* window;
  const wchar_t* file;
  DWORD share;
  std::vector<std::wstring> rows;
};

// The fixture's files with the holder's record; and nothing read (the model's
// elements carry no batch property, so the batch window's fallback finds none).
const std::vector<std::wstring> read_with_gamma = {L"Alpha", L"Beta", L"Empty", L"Gamma", L"(rest)"};
const std::vector<std::wstring> nothing_read = {L"(rest)"};

const std::vector<Case> cases = {
    {L"Status", L"model_status.csv", as_a_spreadsheet, read_with_gamma},
    {L"Batches", L"model_batch.csv", as_a_spreadsheet, read_with_gamma},
    {L"Status", L"model_status.csv", exclusively, nothing_read},
    {L"Batches", L"model_batch.csv", exclusively, nothing_read},
};

using CsvHeldOpen = plugin_test::CategoryWindowTest;

TEST_F(CsvHeldOpen, the_window_reads_the_file_beside_the_model) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    HeldOpen holder(folder + L"\\" + c.file, c.share);
    ASSERT_TRUE(holder) << "row " << i;
    // The model loaded anew: a visible window builds its list at once, a
    // hidden one at its next show.
    session.model_loaded(ifc_path);
    CategoryGrid grid = open_window(c.window);
    ASSERT_TRUE(grid) << "row " << i;
    EXPECT_EQ(c.rows, rows(grid)) << "row " << i;
  }
}

TEST_F(CsvHeldOpen, the_open_button_reads_the_file) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    CategoryGrid grid = open_window(c.window);
    ASSERT_TRUE(grid) << "row " << i;
    HeldOpen holder(folder + L"\\" + c.file, c.share);
    ASSERT_TRUE(holder) << "row " << i;
    {
      FileDialogDriver dialog(folder + L"\\" + c.file);
      forms::testing::press(plugin_test::bottom_button(grid.window(), plugin_test::open_button));
      session.pump(30);
      EXPECT_TRUE(dialog.seen().shown) << "row " << i;
    }
    EXPECT_EQ(c.rows, rows(grid)) << "row " << i;
  }
}

}  // namespace
