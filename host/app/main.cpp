// qwenta_host: the simulated Qwenta host program.
//
//   qwenta_host.exe [--plugin <dll>] [--lang <code>] [--script <file>] [--cmd <command>]... [model.ifc]
//
// Opens the main window, loads the plug-in, opens the model given, then runs
// the script file and the --cmd commands in that order (see script_runner.h)
// and ends; without a script the window stays open for a person to use.
// Exit code: 0, 1 for a wrong command line, 2 after a script error.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "host/api/host_state.h"
#include "host_app.h"
#include "host_report.h"
#include "script_runner.h"

namespace {

const char usage[] =
    "usage: qwenta_host.exe [--plugin <dll>] [--lang <code>] [--script <file>] [--cmd <command>]... [model.ifc]";

int run(const std::vector<std::wstring>& args, int show) {
  std::wstring plugin, model, script;
  std::vector<host::ScriptLine> lines;
  int commands = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::wstring& a = args[i];
    const bool has_value = i + 1 < args.size();
    if ((a == L"--plugin" || a == L"--lang" || a == L"--script" || a == L"--cmd") && !has_value) {
      host::report(host::utf8(a) + " needs a value; " + usage);
      return 1;
    }
    if (a == L"--plugin") {
      plugin = args[++i];
    } else if (a == L"--lang") {
      host::state().language = args[++i];
    } else if (a == L"--script") {
      script = args[++i];
    } else if (a == L"--cmd") {
      lines.push_back({"--cmd " + std::to_string(++commands), host::utf8(args[++i])});
    } else if (a.rfind(L"--", 0) == 0 || !model.empty()) {
      host::report("unknown argument " + host::utf8(a) + "; " + usage);
      return 1;
    } else {
      model = a;
    }
  }
  std::vector<host::ScriptLine> all;
  if (!script.empty()) {
    const std::wstring name = script.substr(script.find_last_of(L"\\/") + 1);
    if (!host::read_script_file(script, host::utf8(name), all)) {
      host::report("cannot read the script " + host::utf8(script));
      return 2;
    }
  }
  all.insert(all.end(), lines.begin(), lines.end());
  const bool scripted = !script.empty() || !lines.empty();

  host::HostApp app;
  if (!app.window().handle()) {
    host::report("the main window cannot be created (is there a display?)");
    return 1;
  }
  ShowWindow(app.window().handle(), show);
  UpdateWindow(app.window().handle());
  if (!plugin.empty()) app.load_plugin(plugin);  // a failure is reported; the host goes on
  if (!model.empty()) {
    std::string error;
    app.open_model(model, error);
  }
  if (scripted) {
    app.pump(0);
    const int result = host::run_script(app, all);
    app.shut_down();
    return result;
  }

  app.window().on_close = [&app] {
    app.shut_down();
    PostQuitMessage(0);
  };
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args;
  for (int i = 1; argv && i < count; ++i) args.emplace_back(argv[i]);
  if (argv) LocalFree(argv);
  try {
    return run(args, show == SW_HIDE ? SW_SHOWNORMAL : show);
  } catch (const std::exception& e) {
    host::report(std::string("stopped: ") + e.what());
    return 3;
  }
}
