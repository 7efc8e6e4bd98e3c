#include "script_runner.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "host/api/host_state.h"
#include "host_app.h"
#include "host_events.h"
#include "host_report.h"
#include "png_images.h"
#include "state_dump.h"

namespace host {

bool read_script_file(const std::wstring& path, const std::string& name, std::vector<ScriptLine>& lines) {
  std::vector<std::string> texts;
  if (!read_utf8_lines(path, texts)) return false;
  int number = 0;
  for (auto& text : texts) lines.push_back({name + " line " + std::to_string(++number), std::move(text)});
  return true;
}

bool split_script_line(const std::string& text, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string::npos) {
        error = "a quote is not closed";
        return false;
      }
      words.push_back(text.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    words.push_back(text.substr(i, end - i));
    i = end;
  }
  return true;
}

namespace {

// A failure of one command; `missing` marks a target that does not exist,
// which the optional form of a command only notes.
struct ScriptError : std::runtime_error {
  ScriptError(const std::string& what, bool missing = false) : std::runtime_error(what), missing(missing) {}
  bool missing;
};

std::string joined(const std::vector<std::string>& words, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
  return out;
}

void need(const std::vector<std::string>& words, std::size_t least, std::size_t most, const char* usage) {
  const std::size_t n = words.size() - 1;
  if (n < least || n > most) throw ScriptError(std::string("usage: ") + usage);
}

viewer::ObjectId object_of(const std::string& global_id) {
  Object* o = state().find(global_id);
  if (!o) throw ScriptError("the model has no object " + global_id, true);
  return o->id;
}

bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The ribbon button with this caption (visible buttons of the plug-in's
// groups), or with this id.
int ribbon_button(const std::string& what) {
  State& s = state();
  const std::wstring caption = wide(what);
  for (const Button& b : s.buttons) {
    const bool in_ribbon = std::any_of(s.groups.begin(), s.groups.end(), [&](const Group& g) { return g.id == b.group_id; });
    if (in_ribbon && b.visible && b.caption == caption) return b.id;
  }
  if (all_digits(what)) {
    const int id = std::atoi(what.c_str());
    if (s.find_button(id)) return id;
  }
  throw ScriptError("no ribbon button \"" + what + "\"", true);
}

struct WindowSearch {
  std::wstring caption;
  HWND found = nullptr;
};

BOOL CALLBACK match_window(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  wchar_t text[512] = L"";
  GetWindowTextW(window, text, 512);
  if (search->caption == text) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND window_named(HostApp& app, const std::string& name) {
  if (name == "main") return app.window().handle();
  WindowSearch search{wide(name)};
  EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
  if (!search.found) throw ScriptError("no window \"" + name + "\"", true);
  return search.found;
}

// Runs one command; false for quit.
bool run_command(HostApp& app, const std::vector<std::string>& words) {
  const std::string& command = words[0];
  if (command == "quit") {
    need(words, 0, 0, "quit");
    return false;
  }
  if (command == "open") {
    need(words, 1, 1, "open <ifc file>");
    std::string error;
    if (!app.open_model(wide(words[1]), error)) throw ScriptError("model not opened: " + error);
  } else if (command == "press") {
    need(words, 1, 99, "press <caption | id>");
    const int id = ribbon_button(joined(words, 1));
    if (!click_button(id)) throw ScriptError("button " + std::to_string(id) + " has no callback");
  } else if (command == "select") {
    std::vector<viewer::ObjectId> ids;
    for (std::size_t i = 1; i < words.size(); ++i) ids.push_back(object_of(words[i]));
    user_select(ids);
  } else if (command == "hover") {
    need(words, 0, 1, "hover [GlobalId | none]");
    user_hover(words.size() == 1 || words[1] == "none" ? 0 : object_of(words[1]));
  } else if (command == "context") {
    need(words, 1, 99, "context <item caption>");
    const std::string caption = joined(words, 1);
    const int id = find_menu_entry(open_context_menu(), wide(caption));
    if (!id) throw ScriptError("the context menu has no item \"" + caption + "\"", true);
    click_button(id);
  } else if (command == "wait") {
    need(words, 1, 1, "wait <ms>");
    if (!all_digits(words[1])) throw ScriptError("wait takes milliseconds: " + words[1]);
    app.pump(static_cast<DWORD>(std::strtoul(words[1].c_str(), nullptr, 10)));
  } else if (command == "screenshot") {
    need(words, 2, 2, "screenshot <main | window caption> <png file>");
    HWND window = window_named(app, words[1]);
    if (!IsWindowVisible(window)) throw ScriptError("the window \"" + words[1] + "\" is not shown");
    app.window().refresh();
    app.pump(100);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    app.pump(50);
    std::string error;
    if (!save_window_png(window, wide(words[2]), error)) throw ScriptError("screenshot " + words[2] + ": " + error);
  } else if (command == "dump") {
    need(words, 1, 1, "dump <txt file>");
    const std::string text = dump_state(state());
    FILE* f = _wfopen(wide(words[1]).c_str(), L"wb");
    const bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) throw ScriptError("cannot write " + words[1]);
    if (!written) throw ScriptError("cannot write " + words[1]);
  } else {
    throw ScriptError("unknown command \"" + command + "\"");
  }
  return true;
}

}  // namespace

int run_script(HostApp& app, const std::vector<ScriptLine>& lines) {
  for (const ScriptLine& line : lines) {
    std::vector<std::string> words;
    std::string error;
    if (!split_script_line(line.text, words, error)) {
      report(line.where + ": " + error);
      return 2;
    }
    if (words.empty() || words[0][0] == '#') continue;
    bool optional = false;
    if (words[0].size() > 1 && words[0].back() == '?') {
      words[0].pop_back();
      optional = words[0] == "press" || words[0] == "context" || words[0] == "screenshot" || words[0] == "select";
      if (!optional) {
        report(line.where + ": \"" + words[0] + "\" has no optional form");
        return 2;
      }
    }
    try {
      const bool go_on = run_command(app, words);
      app.window().refresh();
      app.pump(0);
      if (!go_on) return 0;
    } catch (const ScriptError& e) {
      if (optional && e.missing) {
        report(line.where + ": skipped: " + e.what());
        continue;
      }
      report(line.where + ": " + e.what());
      return 2;
    } catch (const std::exception& e) {
      report(line.where + ": " + e.what());
      return 2;
    }
  }
  return 0;
}

}  // namespace host
