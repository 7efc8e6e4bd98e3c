/*
 * Renders a State as text, one line per item, in a fixed order: a summary line, then objects,
 * groups, buttons, call counts, violations and host reports, then the theme, the numbered call
 * log, the numbered raised events, the answer records and the window list. Small helpers format
 * hex values, yes/no flags and button kinds.
 */
#include "state_dump.h"

#include <algorithm>
#include <cstdio>

#include "host_events.h"
#include "host_report.h"
#include "window_commands.h"

namespace host {
namespace {

std::string hex(unsigned long long v, int digits) {
  char buf[24];
  // The value is zero-padded to `digits` lowercase hex digits, so hex(255, 8) gives "0x000000ff";
  // longer values are not cut. 24 bytes hold "0x", 16 digits and the null.
  std::snprintf(buf, sizeof buf, "0x%0*llx", digits, v);
  return buf;
}

std::string yes(bool v) { return v ? "yes" : "no"; }

const char* kind_name(Button::Kind k) {
  switch (k) {
    case Button::large: return "large";
    case Button::small: return "small";
    case Button::sub: return "sub";
  }
  // "?" is returned for a value outside the three kinds.
  return "?";
}

}  // namespace

std::string dump_state(const State& s, const std::vector<std::string>& answers) {
  std::string out;
  out += "model " + (s.model_loaded ? utf8(s.ifc_path) : std::string("-"));
  out += " objects " + std::to_string(s.objects.size());
  out += " selected " + std::to_string(s.selection.size());
  out += " hovered " + std::to_string(s.hovered.size());
  out += " invalidations " + std::to_string(s.invalidations) + "\n";
  for (const Object& o : s.objects) {
    // The hover flag is looked up in s.hovered rather than read from the object.
    const bool hovered = std::find(s.hovered.begin(), s.hovered.end(), o.id) != s.hovered.end();
    // An object without a GlobalId is listed by its id, written as 16 hex digits.
    out += "object " + (o.global_id.empty() ? hex(o.id, 16) : o.global_id);
    out += " colour=" + (o.colour ? hex(*o.colour, 8) : std::string("default"));
    out += " selected=" + yes(o.selected) + " hovered=" + yes(hovered);
    out += std::string(" user_data=") + (o.user_data ? "set" : "null") + "\n";
  }
  for (const Group& g : s.groups) out += "group " + std::to_string(g.id) + " " + quoted(g.caption) + "\n";
  for (const Button& b : s.buttons) {
    out += "button " + std::to_string(b.id) + " group=" + std::to_string(b.group_id) + " kind=" + kind_name(b.kind);
    out += " visible=" + yes(b.visible) + " caption=" + quoted(b.caption) + " hint=" + quoted(b.hint);
    out += " image=" + quoted(b.image) + " small_image=" + quoted(b.small_image) + " items=";
    for (std::size_t i = 0; i < b.items.size(); ++i) {
      if (i) out += ',';
      out += std::to_string(b.items[i]);
    }
    out += "\n";
  }
  for (const auto& [name, count] : s.call_counts) out += "call " + name + " " + std::to_string(count) + "\n";
  for (const auto& v : s.violations) out += "violation " + v + "\n";
  for (const auto& r : reports()) out += "report " + r + "\n";
  out += "theme colour=" + hex(s.gui_color, 8) + " touch=" + yes(s.touch_mode) + "\n";
  // Log and event lines are numbered from 1.
  for (std::size_t i = 0; i < s.calls.size(); ++i) out += "log " + std::to_string(i + 1) + " " + s.calls[i].text() + "\n";
  const auto& events = raised_events();
  for (std::size_t i = 0; i < events.size(); ++i) out += "event " + std::to_string(i + 1) + " " + events[i] + "\n";
  for (const auto& a : answers) out += "answer " + a + "\n";
  for (const auto& w : list_windows()) out += w + "\n";
  return out;
}

}  // namespace host
