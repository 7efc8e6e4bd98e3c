/*
 * Turns script lines into actions on the host. read_script_file tags each line of a file with its
 * name and number, and split_script_line breaks a line into words. run_script then hands each
 * line's words to run_command, which checks the argument count with need and dispatches on the
 * first word. A failing command throws ScriptError, which run_script reports under the line's tag
 * before disarming pending dialog answers and returning 2; a missing target under an optional
 * command is instead reported as skipped. One DialogAnswers lives for the whole run, so an answer
 * armed on one line serves a modal window opened by a later line, and answers still unused at the
 * end turn a clean finish into 2.
 */
#include "script_runner.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "dialog_answers.h"
#include "host/api/host_state.h"
#include "host_app.h"
#include "host_events.h"
#include "host_report.h"
#include "png_images.h"
#include "state_dump.h"
#include "window_commands.h"

namespace host {

bool read_script_file(const std::wstring& path, const std::string& name, std::vector<ScriptLine>& lines) {
  std::vector<std::string> texts;
  if (!read_utf8_lines(path, texts)) return false;
  int number = 0;
  for (auto& text : texts) lines.push_back({name + " line " + std::to_string(++number), std::move(text)});
  return true;
}

// Words are split at runs of blanks or tabs. A quote only starts a word at the start of a word, so
// `ab"c d"` splits into `ab"c` and `d"`. A quoted word may be empty.
bool split_script_line(const std::string& text, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    if (text[i] == '"') {
      // Inside quotes, \" stands for a double quote (a menu caption may hold one).
      std::string word;
      std::size_t at = i + 1;
      while (at < text.size() && text[at] != '"') {
        // Only \" is shortened. Any other backslash is kept, so paths need no escaping, but a
        // quoted path ending in a backslash escapes its own closing quote and is reported as
        // unclosed.
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '"') ++at;
        word += text[at++];
      }
      if (at >= text.size()) {
        error = "a quote is not closed";
        return false;
      }
      words.push_back(std::move(word));
      // The character after the closing quote need not be a blank, so `"a"b` gives two words, a
      // and b.
      i = at + 1;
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
  // `missing` defaults to false, so most failures stop the script even under the optional form of
  // a command.
  ScriptError(const std::string& what, bool missing = false) : std::runtime_error(what), missing(missing) {}
  bool missing;
};

std::string joined(const std::vector<std::string>& words, std::size_t from) {
  std::string out;
  // Words from index `from` onward are joined with single blanks; the result is empty when `from`
  // is past the end.
  for (std::size_t i = from; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
  return out;
}

void need(const std::vector<std::string>& words, std::size_t least, std::size_t most, const char* usage) {
  // Arguments are counted without the command word. words is never empty here, because run_script
  // skips empty lines.
  const std::size_t n = words.size() - 1;
  if (n < least || n > most) throw ScriptError(std::string("usage: ") + usage);
}

bool all_digits(const std::string& s) {
  // Plain ASCII decimal digits only, with no sign, so "-1" and "" are both rejected.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool all_hex_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A number written in decimal or, after 0x, in hexadecimal; false when the
// text is neither or the value does not fit.
bool parse_number(const std::string& text, unsigned long long& value) {
  // A lone "0x" has size 2, so it does not count as hex; it then fails the decimal check instead.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  if (hex ? !all_hex_digits(digits) : !all_digits(digits)) return false;
  // errno is cleared first so that only strtoull's own ERANGE, for values above 2^64-1, makes the
  // parse fail.
  errno = 0;
  value = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
  return errno == 0;
}

int whole_number(const std::string& text, const char* what) {
  // The sign is handled here because parse_number takes none. The accepted range is -100000 to
  // 100000, and "-0x10" gives -16.
  const bool negative = !text.empty() && text[0] == '-';
  unsigned long long v = 0;
  if (!parse_number(negative ? text.substr(1) : text, v) || v > 100000)
    throw ScriptError(std::string(what) + " is a whole number: " + text);
  return negative ? -static_cast<int>(v) : static_cast<int>(v);
}

// An object by GlobalId, or by its id as #<decimal> or #0x<hex>.
viewer::ObjectId object_of(const std::string& what) {
  // Both lookups mark a nonexistent object as missing, so `select?` skips it. A malformed id such
  // as "#12z" is not marked missing and still stops the script.
  if (!what.empty() && what[0] == '#') {
    unsigned long long id = 0;
    if (!parse_number(what.substr(1), id)) throw ScriptError("not an object id: " + what);
    if (!state().find(static_cast<viewer::ObjectId>(id))) throw ScriptError("the model has no object " + what, true);
    return id;
  }
  Object* o = state().find(what);
  if (!o) throw ScriptError("the model has no object " + what, true);
  return o->id;
}

// The items of the context menu that can be clicked, in menu order (those
// inside a sub-menu where the sub-menu stands).
void clickable_items(const std::vector<MenuEntry>& menu, std::vector<int>& ids) {
  // The walk is depth-first and sub-menu entries are not counted themselves. For [A, Sub{B, C}, D]
  // the ids come out as A, B, C, D, so `context #3` picks C.
  for (const auto& e : menu) {
    if (e.sub)
      clickable_items(e.items, ids);
    else
      ids.push_back(e.id);
  }
}

// The ribbon button with this caption (visible buttons of the plug-in's
// groups), or with this id.
int ribbon_button(const std::string& what) {
  // A caption match wins over an id: the word "12" first matches a visible button captioned "12".
  // The id path uses find_button, so it also reaches hidden buttons and buttons outside the
  // groups.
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

HWND window_named(HostApp& app, const std::string& name) {
  // "main" is reserved, so a plug-in window captioned "main" cannot be named here. Unlike
  // target_window, a window not found here is marked missing, which lets `screenshot?` skip it.
  if (name == "main") return app.window().handle();
  HWND window = find_window_by_caption(wide(name));
  if (!window) throw ScriptError("no window \"" + name + "\"", true);
  return window;
}

// A plug-in window for a command on it: shown, and not blocked by a modal window.
HWND target_window(const std::string& caption) {
  HWND window = find_window_by_caption(wide(caption));
  if (!window) throw ScriptError("no window \"" + caption + "\"");
  if (!IsWindowEnabled(window)) throw ScriptError("the window \"" + caption + "\" is disabled");
  return window;
}

Answer answer_of(const std::vector<std::string>& words) {
  // At least two arguments are required. For open, save and menu the rest of the words is joined,
  // so an unquoted path with blanks still works; "cancel" is also stored as the text.
  need(words, 2, 99, "answer open|save <path>|cancel, answer colour <0xAARRGGBB>|cancel, "
                     "answer name <text> ok|cancel, answer message ok, answer menu <item caption>|cancel");
  Answer a;
  const std::string& kind = words[1];
  const std::string rest = joined(words, 2);
  if (kind == "open" || kind == "save") {
    a.kind = kind == "open" ? Answer::open : Answer::save;
    a.cancel = rest == "cancel";
    a.text = wide(rest);
  } else if (kind == "colour" || kind == "color") {
    need(words, 2, 2, "answer colour <0xAARRGGBB>|cancel");
    a.kind = Answer::colour;
    a.cancel = rest == "cancel";
    unsigned long long v = 0;
    // Exactly ten characters with a lowercase "0x" are required, e.g. 0xFF00FF00, so "0X…" is
    // refused even though parse_number takes it. Eight hex digits always fit 32 bits. When
    // cancelling, argb stays 0.
    if (!a.cancel && (rest.size() != 10 || rest.rfind("0x", 0) != 0 || !parse_number(rest, v)))
      throw ScriptError("a colour is written 0xAARRGGBB: " + rest);
    a.argb = static_cast<std::uint32_t>(v);
  } else if (kind == "name") {
    need(words, 3, 3, "answer name <text> ok|cancel");
    if (words[3] != "ok" && words[3] != "cancel") throw ScriptError("usage: answer name <text> ok|cancel");
    a.kind = Answer::name;
    a.text = wide(words[2]);
    a.press_ok = words[3] == "ok";
  } else if (kind == "message") {
    need(words, 2, 2, "answer message ok");
    if (words[2] != "ok") throw ScriptError("usage: answer message ok");
    a.kind = Answer::message;
  } else if (kind == "menu") {
    a.kind = Answer::menu;
    a.cancel = rest == "cancel";
    a.text = wide(rest);
  } else {
    throw ScriptError("no answer for \"" + kind + "\" (open, save, colour, name, message, menu)");
  }
  return a;
}

// Runs one command; false for quit.
bool run_command(HostApp& app, DialogAnswers& answers, const std::vector<std::string>& words) {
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
    // A button without a callback is not marked missing, so `press?` stops here too.
    if (!click_button(id)) throw ScriptError("button " + std::to_string(id) + " has no callback");
  } else if (command == "select") {
    std::vector<viewer::ObjectId> ids;
    // Every object is resolved before user_select runs, so one unknown object leaves the selection
    // untouched. With no arguments, an empty list is passed, which clears the selection.
    for (std::size_t i = 1; i < words.size(); ++i) ids.push_back(object_of(words[i]));
    user_select(ids);
  } else if (command == "hover") {
    need(words, 0, 1, "hover [GlobalId | #id | none]");
    // 0 stands for no object.
    user_hover(words.size() == 1 || words[1] == "none" ? 0 : object_of(words[1]));
  } else if (command == "context") {
    need(words, 1, 99, "context <item caption> | context #<position>");
    const std::string caption = joined(words, 1);
    const std::vector<MenuEntry> menu = open_context_menu();
    int id = 0;
    // The #n form applies only to a single word made of # and digits. Positions count clickable
    // items from 1, and an out-of-range position leaves id at 0. Any other text, such as "#abc",
    // is looked up as a caption.
    if (words.size() == 2 && words[1].size() > 1 && words[1][0] == '#' && all_digits(words[1].substr(1))) {
      std::vector<int> ids;
      clickable_items(menu, ids);
      const std::size_t position = std::strtoul(words[1].c_str() + 1, nullptr, 10);
      if (position >= 1 && position <= ids.size()) id = ids[position - 1];
    } else {
      id = find_menu_entry(menu, wide(caption));
    }
    if (!id) throw ScriptError("the context menu has no item \"" + caption + "\"", true);
    // Unlike press, the result of click_button is not checked here.
    click_button(id);
  } else if (command == "answer") {
    answers.arm(answer_of(words));
  } else if (command == "log") {
    need(words, 1, 1, "log on|off|clear");
    if (words[1] == "on")
      state().recording = true;
    else if (words[1] == "off")
      state().recording = false;
    else if (words[1] == "clear")
      state().calls.clear();
    else
      throw ScriptError("usage: log on|off|clear");
  } else if (command == "theme") {
    need(words, 1, 2, "theme <0x00BBGGRR> [touch|normal]");
    unsigned long long colour = 0;
    // The colour may be decimal or hex, up to 0xFFFFFF. Without a second argument, the current
    // touch_mode is kept.
    if (!parse_number(words[1], colour) || colour > 0xFFFFFF)
      throw ScriptError("a theme colour is written 0x00BBGGRR: " + words[1]);
    if (words.size() == 3 && words[2] != "touch" && words[2] != "normal")
      throw ScriptError("usage: theme <0x00BBGGRR> [touch|normal]");
    const bool touch = words.size() == 3 ? words[2] == "touch" : state().touch_mode;
    app.change_theme(static_cast<viewer::Color>(colour), touch);
  } else if (command == "close_model") {
    need(words, 0, 0, "close_model");
    app.close_model();
  } else if (command == "key") {
    need(words, 2, 2, "key <window caption> <key | text>");
    press_key(target_window(words[1]), wide(words[2]));
  } else if (command == "click") {
    need(words, 3, 4, "click <window caption> <col> <row> [left|right|double]");
    const std::string how = words.size() == 5 ? words[4] : "left";
    if (how != "left" && how != "right" && how != "double")
      throw ScriptError("usage: click <window caption> <col> <row> [left|right|double]");
    // The fourth argument depends on touch_mode, 26 when on and 18 otherwise, and "double" maps to
    // Click::twice.
    click_grid_cell(target_window(words[1]), whole_number(words[2], "a column"), whole_number(words[3], "a row"),
                    state().touch_mode ? 26 : 18,
                    how == "left" ? Click::left : how == "right" ? Click::right : Click::twice);
  } else if (command == "menu") {
    need(words, 2, 99, "menu <window caption> <item caption>");
    HWND window = target_window(words[1]);
    Answer pick;
    pick.kind = Answer::menu;
    pick.text = wide(joined(words, 2));
    answers.arm_first(pick);  // the menu opens first; what its item opens comes after
    open_grid_menu(window);
    app.pump(0);
  } else if (command == "check") {
    need(words, 1, 99, "check <window caption>");
    click_check_box(target_window(joined(words, 1)));
  } else if (command == "button") {
    need(words, 2, 99, "button <window caption> <hint>");
    click_button_by_hint(target_window(words[1]), wide(joined(words, 2)));
  } else if (command == "close") {
    need(words, 1, 99, "close <window caption>");
    press_close_box(target_window(joined(words, 1)));
  } else if (command == "move" || command == "size") {
    need(words, 3, 3, command == "move" ? "move <window caption> <x> <y>" : "size <window caption> <w> <h>");
    HWND window = target_window(words[1]);
    const int a = whole_number(words[2], "a coordinate"), b = whole_number(words[3], "a coordinate");
    if (command == "move")
      move_window_to(window, a, b);
    else
      size_window_to(window, a, b);
  } else if (command == "wait") {
    need(words, 1, 1, "wait <ms>");
    // Only plain digits are accepted: no sign and no hex.
    if (!all_digits(words[1])) throw ScriptError("wait takes milliseconds: " + words[1]);
    app.pump(static_cast<DWORD>(std::strtoul(words[1].c_str(), nullptr, 10)));
  } else if (command == "screenshot") {
    need(words, 2, 2, "screenshot <main | screen | window caption> <png file>");
    // "screen": the main window's area as the screen shows it, with the
    // plug-in's windows that stand in front of it.
    const bool screen = words[1] == "screen";
    // "screen" takes the main window and passes a flag to save_window_png; any other name goes
    // through window_named.
    HWND window = screen ? app.window().handle() : window_named(app, words[1]);
    if (!IsWindowVisible(window)) throw ScriptError("the window \"" + words[1] + "\" is not shown");
    // The order here is: refresh the host, let it paint for 100 ms, force a full redraw of the
    // window, its children and its frame, then pump again so the captured image holds finished
    // painting.
    app.window().refresh();
    app.pump(100);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    app.pump(50);
    std::string error;
    if (!save_window_png(window, wide(words[2]), error, screen)) throw ScriptError("screenshot " + words[2] + ": " + error);
  } else if (command == "dump") {
    need(words, 1, 1, "dump <txt file>");
    const std::string text = dump_state(state(), answers.records());
    // The file is opened in binary mode, so the dump keeps its LF line ends. A failed open leaves
    // `written` false.
    FILE* f = _wfopen(wide(words[1]).c_str(), L"wb");
    const bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The file is always closed before the write result is checked; a failed close and a short
    // write both give the same error.
    if (f && std::fclose(f) != 0) throw ScriptError("cannot write " + words[1]);
    if (!written) throw ScriptError("cannot write " + words[1]);
  } else {
    throw ScriptError("unknown command \"" + command + "\"");
  }
  return true;
}

}  // namespace

int run_script(HostApp& app, const std::vector<ScriptLine>& lines) {
  // Dialogs are answered on behalf of the main window, and armed answers carry over from line to
  // line.
  DialogAnswers answers(app.window().handle());
  // Answers armed and not used by the end of the script are an error too.
  auto unused = [&](const std::string& where) {
    // Only the first unused answer is named in the report, but all of them are disarmed.
    if (answers.armed().empty()) return false;
    report(where + ": the answer for " + kind_name(answers.armed().front().kind) + " was not used");
    answers.disarm();
    return true;
  };
  // Relative paths in a script are relative to the folder the host started
  // in, also after a file dialog has moved the process's current folder.
  std::vector<wchar_t> start(GetCurrentDirectoryW(0, nullptr) + 1, L'\0');
  GetCurrentDirectoryW(static_cast<DWORD>(start.size()), start.data());
  std::string last = "the script";
  for (const ScriptLine& line : lines) {
    last = line.where;
    SetCurrentDirectoryW(start.data());
    std::vector<std::string> words;
    std::string error;
    if (!split_script_line(line.text, words, error)) {
      report(line.where + ": " + error);
      return 2;
    }
    // Comments are recognized after splitting, so a quoted first word starting with # also makes
    // the line a comment.
    if (words.empty() || words[0][0] == '#') continue;
    bool optional = false;
    // A bare "?" is left alone and falls through to "unknown command". Only press, context,
    // screenshot and select accept the ? form.
    if (words[0].size() > 1 && words[0].back() == '?') {
      words[0].pop_back();
      optional = words[0] == "press" || words[0] == "context" || words[0] == "screenshot" || words[0] == "select";
      if (!optional) {
        report(line.where + ": \"" + words[0] + "\" has no optional form");
        return 2;
      }
    }
    try {
      const bool go_on = run_command(app, answers, words);
      // After every command the host is refreshed and messages are pumped, so modal windows it
      // opened get answered now. Their errors, such as a window with no armed answer, fail this
      // line.
      app.window().refresh();
      app.pump(0);
      const std::vector<std::string> errors = answers.take_errors();
      if (!errors.empty()) {
        for (const auto& e : errors) report(line.where + ": " + e);
        answers.disarm();
        return 2;
      }
      // quit still fails when armed answers were never used.
      if (!go_on) return unused(line.where) ? 2 : 0;
    } catch (const ScriptError& e) {
      // Only failures marked missing are skipped; usage errors stop even the optional form.
      if (optional && e.missing) {
        report(line.where + ": skipped: " + e.what());
        continue;
      }
      report(line.where + ": " + e.what());
      answers.disarm();
      return 2;
    } catch (const std::exception& e) {
      report(line.where + ": " + e.what());
      answers.disarm();
      return 2;
    }
  }
  // `last` names the last line run, or "the script" when there were no lines.
  return unused(last) ? 2 : 0;
}

}  // namespace host
