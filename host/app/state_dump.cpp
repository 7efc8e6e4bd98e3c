#include "state_dump.h"

#include <algorithm>
#include <cstdio>

#include "host_report.h"

namespace host {
namespace {

std::string hex(unsigned long long v, int digits) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%0*llx", digits, v);
  return buf;
}

std::string yes(bool v) { return v ? "yes" : "no"; }

std::string quoted(const std::wstring& text) {
  std::string out(1, '"');
  out += utf8(text);
  out += '"';
  return out;
}

const char* kind_name(Button::Kind k) {
  switch (k) {
    case Button::large: return "large";
    case Button::small: return "small";
    case Button::sub: return "sub";
  }
  return "?";
}

}  // namespace

std::string dump_state(const State& s) {
  std::string out;
  out += "model " + (s.model_loaded ? utf8(s.ifc_path) : std::string("-"));
  out += " objects " + std::to_string(s.objects.size());
  out += " selected " + std::to_string(s.selection.size());
  out += " hovered " + std::to_string(s.hovered.size());
  out += " invalidations " + std::to_string(s.invalidations) + "\n";
  for (const Object& o : s.objects) {
    const bool hovered = std::find(s.hovered.begin(), s.hovered.end(), o.id) != s.hovered.end();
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
  return out;
}

}  // namespace host
