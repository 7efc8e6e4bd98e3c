// The host program itself, started as a process: the real plug-in loaded
// beside a model, a script run to its end, a script error, a missing
// plug-in. What it reports goes to its standard error stream.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/test_paths.h"

namespace {

const std::wstring host_exe = test_support::windows_path(QWENTA_HOST_PATH);
const std::wstring dll_path = test_support::windows_path(YOLM_DLL_PATH);
const std::wstring fixtures = test_support::windows_path(YOLM_IFC_FIXTURES);

struct HostRun {
  // Stays 0xFFFFFFFF if the log file cannot be created or the process does not start, so no
  // expected exit code can match by accident.
  DWORD exit_code = 0xFFFFFFFF;
  std::string errors;  // standard error and output
};

HostRun run_host(const std::wstring& dir, const std::wstring& arguments) {
  HostRun r;
  const std::wstring log = dir + L"\\host_output.txt";
  // The handle is made inheritable; together with bInheritHandle TRUE in CreateProcessW, this lets
  // the child write to it.
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  // CREATE_ALWAYS truncates any log left behind, and FILE_SHARE_READ allows the log to be read
  // while the handle is still open.
  HANDLE out = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return r;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // Without STARTF_USESTDHANDLES the child would ignore the three handles; output and errors both
  // go to the same file, so errors holds both streams.
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = out;
  si.hStdError = out;
  PROCESS_INFORMATION pi{};
  // The executable path is quoted so a space in it does not split the command line; CreateProcessW
  // may write into this buffer, which is why a mutable string's data() is passed.
  std::wstring command = L"\"" + host_exe + L"\" " + arguments;
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, dir.c_str(), &si, &pi)) {
    // Waits up to 120000 ms (two minutes); a host that hangs is terminated with code 99 rather
    // than blocking the test run.
    if (WaitForSingleObject(pi.hProcess, 120000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
    GetExitCodeProcess(pi.hProcess, &r.exit_code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  // The parent's copy of the log handle is closed before the file is read back.
  CloseHandle(out);
  r.errors = test_support::read_file(log);
  return r;
}

struct HostProgram : ::testing::Test {
  // gtest builds a new fixture for each test, so every test gets its own folder, and the
  // destructor removes it.
  std::wstring dir = test_support::make_temp_dir(L"program");
  ~HostProgram() override { test_support::remove_tree(dir); }
  void script(const std::string& text) { test_support::write_file(dir + L"\\run.script", text); }
};

TEST_F(HostProgram, runs_the_plugin_on_a_model_through_a_script) {
  script("open \"" + test_support::narrow(fixtures) + "\\4walls1floorSite.ifc\"\r\n"
         "select 3PB9xD$H12d9JE$nx254cN\r\n"
         "press? Batches\r\n"
         "wait 50\r\n"
         "screenshot main main.png\r\n"
         "dump state.txt\r\n"
         "quit\r\n");
  const HostRun r = run_host(dir, L"--plugin \"" + dll_path + L"\" --script run.script");
  EXPECT_EQ(0u, r.exit_code) << r.errors;
  const std::string state = test_support::read_file(dir + L"\\state.txt");
  const char* want[] = {"objects 9 selected 1", "object 3PB9xD$H12d9JE$nx254cN colour=default selected=yes",
                        "call on_model_load 1\n", "call get_all_objects_id 1\n", "call on_save_qwf 1\n"};
  for (const char* line : want) EXPECT_NE(std::string::npos, state.find(line)) << line << "\n---\n" << state;
  EXPECT_EQ(std::string::npos, state.find("violation")) << state;
  // Only the first four bytes, the start of the PNG signature, are checked; the image content is
  // not.
  EXPECT_EQ("\x89PNG", test_support::read_file(dir + L"\\main.png").substr(0, 4));
}

TEST_F(HostProgram, a_script_error_names_its_line_and_ends_with_a_failure) {
  script("# the model\nopen \"" + test_support::narrow(fixtures) + "\\4walls1floorSite.ifc\"\nfrobnicate 3\ndump state.txt\n");
  const HostRun r = run_host(dir, L"--plugin \"" + dll_path + L"\" --script run.script");
  EXPECT_EQ(2u, r.exit_code) << r.errors;
  EXPECT_NE(std::string::npos, r.errors.find("run.script line 3: unknown command \"frobnicate\"")) << r.errors;
  // An empty result means state.txt was never written, which relies on read_file giving empty text
  // for a missing file.
  EXPECT_EQ("", test_support::read_file(dir + L"\\state.txt")) << "nothing after the error ran";
}

TEST_F(HostProgram, the_plugin_hears_models_open_and_close_and_the_theme_change) {
  std::string model(1, '"');
  model += test_support::narrow(fixtures);
  model += "\\4walls1floorSite.ifc\"";
  // The second open of an already open model clears the first, so this script yields five events:
  // load, clear, load, theme change, clear. The event 6 check below makes sure nothing more is
  // raised.
  script("open " + model + "\nopen " + model + "\ntheme 0x00203040 touch\nclose_model\ndump state.txt\n");
  const HostRun r = run_host(dir, L"--plugin \"" + dll_path + L"\" --script run.script");
  EXPECT_EQ(0u, r.exit_code) << r.errors;
  const std::string state = test_support::read_file(dir + L"\\state.txt");
  const char* want[] = {
      "model - objects 0 ",
      "theme colour=0x00203040 touch=yes\n",
      "event 1 on_model_load\nevent 2 on_model_clear\nevent 3 on_model_load\nevent 4 on_gui_colors_change\n"
      "event 5 on_model_clear\n",
      "window \"Qwenta (simulated host)\" owner=- child=no x=",
  };
  for (const char* line : want) EXPECT_NE(std::string::npos, state.find(line)) << line << "\n---\n" << state;
  EXPECT_EQ(std::string::npos, state.find("event 6")) << state;
  EXPECT_EQ(std::string::npos, state.find("violation")) << state;
}

TEST_F(HostProgram, the_host_starts_in_its_light_theme) {
  const HostRun r = run_host(dir, L"--cmd \"dump state.txt\"");
  EXPECT_EQ(0u, r.exit_code) << r.errors;
  const std::string state = test_support::read_file(dir + L"\\state.txt");
  EXPECT_NE(std::string::npos, state.find("theme colour=0x00f0f0f0 touch=no\n")) << state;
}

TEST_F(HostProgram, an_answer_left_unused_fails_the_script) {
  // The armed answer for save is never consumed; the failure is reported against the second --cmd,
  // the last one run, with exit code 2.
  const HostRun r = run_host(dir, L"--plugin \"" + dll_path + L"\" --cmd \"answer save cancel\" --cmd \"wait 10\"");
  EXPECT_EQ(2u, r.exit_code) << r.errors;
  EXPECT_NE(std::string::npos, r.errors.find("--cmd 2: the answer for save was not used")) << r.errors;
}

TEST_F(HostProgram, a_missing_plugin_is_reported_and_the_host_goes_on) {
  // A plug-in that cannot be loaded is not fatal: exit code 0, and the message appears both on the
  // error stream and among the dump's report lines.
  const HostRun r = run_host(dir, L"--plugin Z:\\no\\such\\yolm.dll --cmd \"dump state.txt\"");
  EXPECT_EQ(0u, r.exit_code) << r.errors;
  EXPECT_NE(std::string::npos, r.errors.find("plug-in Z:\\no\\such\\yolm.dll not loaded")) << r.errors;
  const std::string state = test_support::read_file(dir + L"\\state.txt");
  EXPECT_NE(std::string::npos, state.find("model - objects 0")) << state;
  EXPECT_NE(std::string::npos, state.find("report plug-in Z:\\no\\such\\yolm.dll not loaded")) << state;
}

TEST_F(HostProgram, a_wrong_command_line_is_refused) {
  // An unknown option is refused with exit code 1, which is distinct from the 2 given for a
  // failing script.
  const HostRun r = run_host(dir, L"--frobnicate");
  EXPECT_EQ(1u, r.exit_code) << r.errors;
  EXPECT_NE(std::string::npos, r.errors.find("usage: qwenta_host.exe")) << r.errors;
}

}  // namespace
