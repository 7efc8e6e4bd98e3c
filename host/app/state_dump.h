#pragma once
// The host state as text, for tests and the demo: one line per object
// (GlobalId, colour, selection, hover, user data), the plug-in's ribbon, the
// number of calls per API function, the contract violations and the host's
// own reports. UTF-8, LF line ends.
//
//   model <path or -> objects <n> selected <n> hovered <n> invalidations <n>
//   object <GlobalId> colour=<0xAABBGGRR|default> selected=<yes|no> hovered=<yes|no> user_data=<set|null>
//   group <id> "<caption>"
//   button <id> group=<id> kind=<large|small|sub> visible=<yes|no> caption="" hint="" image="" small_image="" items=<id,...>
//   call <function> <count>
//   violation <text>
//   report <text>

#include <string>

#include "host/api/host_state.h"

namespace host {

std::string dump_state(const State& s);

}  // namespace host
