#pragma once
// Drives the host from a script, for tests, the demo and benchmarks. One
// command per line; blank lines and lines starting with # are skipped;
// arguments are separated by blanks, and "double quotes" keep blanks inside
// one argument. A last argument that is a caption or a path may also be
// written unquoted: the words are joined with single blanks.
//
//   open <ifc file>                   open a model (a loaded one is closed first)
//   close_model                       close the model (the plug-in hears on_model_clear)
//   press <caption | id>              click a ribbon button
//   select [object ...]               the user selects these objects (none: clears)
//   hover [object | none]             the user points at an object
//                                     (object: a GlobalId, #<decimal id> or #0x<hex id>)
//   context <item caption | #n>       open the context menu and pick an item,
//                                     also one inside a sub-menu, or the n-th
//   theme <0x00BBGGRR> [touch|normal] the host's theme changes (on_gui_colors_change)
//   log on | off | clear              the ordered call log for a stretch
//   answer open|save <path>|cancel    answers armed for the next modal windows
//   answer colour <0xAARRGGBB>|cancel   (see dialog_answers.h)
//   answer name <text> ok|cancel
//   answer message ok
//   answer menu <item caption>|cancel
//   key <window> <key | text>         commands on the plug-in's windows, found
//   click <window> <col> <row> [left|right|double]   by caption (see window_commands.h)
//   menu <window> <item caption>
//   check <window>
//   button <window> <hint>
//   close <window>
//   move <window> <x> <y>
//   size <window> <w> <h>
//   wait <ms>                         run the message loop for a while
//   screenshot <main | window caption> <png file>
//   dump <txt file>                   write the host state (see state_dump.h)
//   quit                              stop here (the end of the script does too)
//
// press?, context?, screenshot? and select? do the same, but a button, item,
// window or object that does not exist is only noted: scripts that run
// against a plug-in that does not offer everything yet.
//
// A script error (unknown command, wrong arguments, a target that does not
// exist, a file that cannot be written, a modal window without an answer, an
// answer left unused at the end) is reported with its line and stops the
// script with a non-zero result.

#include <string>
#include <vector>

namespace host {

class HostApp;

struct ScriptLine {
  std::string where;  // "demo.script line 3", "--cmd 2"
  std::string text;   // UTF-8
};

// The lines of a script file (UTF-8, a byte-order mark is allowed); false
// when the file cannot be read.
bool read_script_file(const std::wstring& path, const std::string& name, std::vector<ScriptLine>& lines);
// Splits a line into its command and arguments; false with `error` for an
// unterminated quote.
bool split_script_line(const std::string& text, std::vector<std::string>& words, std::string& error);

// Runs the lines in order: 0 when all ran (or quit was reached), 2 after a
// script error.
int run_script(HostApp& app, const std::vector<ScriptLine>& lines);

}  // namespace host
