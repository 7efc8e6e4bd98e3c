#pragma once
// The host state as text, for tests and the demo: one line per object
// (GlobalId, colour, selection, hover, user data), the plug-in's ribbon, the
// number of calls per API function, the contract violations and the host's
// own reports; then the host's theme, the ordered call log, the events the
// host raised, the answers given to modal windows and the shown windows of
// the process. UTF-8, LF line ends.
//
//   model <path or -> objects <n> selected <n> hovered <n> invalidations <n>
//   object <GlobalId> colour=<0xAABBGGRR|default> selected=<yes|no> hovered=<yes|no> user_data=<set|null>
//   group <id> "<caption>"
//   button <id> group=<id> kind=<large|small|sub> visible=<yes|no> caption="" hint="" image="" small_image="" items=<id,...>
//   call <function> <count>
//   violation <text>
//   report <text>
//   theme colour=<0x00BBGGRR> touch=<yes|no>
//   log <n> <function>(<arguments>)          the calls logged while `log on`, from 1
//   event <n> <name>                          callbacks and exports the host raised, from 1
//   answer <n> <kind> <details>               see dialog_answers.h and host/README.md
//   window "<caption>" owner="<caption>"|- child=<yes|no> x=<n> y=<n> w=<n> h=<n>

#include <string>
#include <vector>

#include "host/api/host_state.h"

namespace host {

// `answers`: the records of the answered modal windows (DialogAnswers::records).
std::string dump_state(const State& s, const std::vector<std::string>& answers = {});

}  // namespace host
