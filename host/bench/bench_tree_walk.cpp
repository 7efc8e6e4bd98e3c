// bench_tree_walk: builds a synthetic model of 10^6 objects (or the count
// given) in the host state, tags a tenth of the elements with one of four
// categories, walks it once with the plug-in's tree walk and prints the
// process's memory after building the model and after the walk, with the
// time the walk took and the host calls it made. With --record the host also
// records every call in order, as the script's log does, to show its cost.
// No assertions.
//
//   bench_tree_walk [COUNT] [--record]
#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>

#include "host/api/host_state.h"
#include "plugin/objects_group.h"
#include "plugin_base/viewer_api.h"

namespace {

struct Memory {
  double working_set_mb;
  double private_mb;
  double peak_working_set_mb;
};

Memory memory_now() {
  PROCESS_MEMORY_COUNTERS_EX pmc{};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc);
  const double mb = 1024.0 * 1024.0;
  // Wine leaves PrivateUsage 0; the commit charge of the page file is the
  // same figure on Windows.
  const SIZE_T private_bytes = pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
  return {pmc.WorkingSetSize / mb, private_bytes / mb, pmc.PeakWorkingSetSize / mb};
}

void print_memory(const char* when, const Memory& m) {
  std::printf("%-22s working set %8.1f MB   private bytes %8.1f MB   peak working set %8.1f MB\n", when,
              m.working_set_mb, m.private_mb, m.peak_working_set_mb);
}

// Project > site > building > storeys > elements, every fifth element an
// assembly with four parts; every tenth element or part tagged.
std::size_t build_model(host::State& s, std::size_t count, ObjectsGroup* groups, std::size_t group_count) {
  using viewer::ObjectId;
  s.objects.reserve(count);
  s.index.reserve(count);
  const ObjectId project = s.add_object(0, "project", "IfcProject").id;
  const ObjectId site = s.add_object(project, "site", "IfcSite").id;
  const ObjectId building = s.add_object(site, "building", "IfcBuilding").id;
  std::size_t tagged = 0;
  ObjectId storey = 0;
  std::size_t n = 0;
  auto tag = [&](host::Object& o) {
    if (n % 10 == 0) {
      o.user_data = &groups[(n / 10) % group_count];
      ++tagged;
    }
  };
  while (s.objects.size() < count) {
    if (n % 2000 == 0) storey = s.add_object(building, "", "IfcBuildingStorey").id;
    ++n;
    if (n % 5 == 0 && s.objects.size() + 5 <= count) {
      host::Object& assembly = s.add_object(storey, "", "IfcElementAssembly");
      const ObjectId id = assembly.id;
      tag(assembly);
      for (int p = 0; p < 4; ++p) {
        ++n;
        tag(s.add_object(id, "", "IfcBeam"));
      }
    } else {
      tag(s.add_object(storey, "", "IfcWall"));
    }
  }
  return tagged;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::size_t count = 1000000;
  bool record = false;
  for (int i = 1; i < argc; ++i) {
    if (std::wstring(argv[i]) == L"--record") {
      record = true;
    } else {
      count = static_cast<std::size_t>(std::wcstoull(argv[i], nullptr, 10));
    }
  }
  if (count < 4) count = 4;

  load_viewer_functions();
  host::State& s = host::state();
  s.plugin_loaded = true;
  print_memory("at start", memory_now());

  ObjectsGroup groups[4];
  const std::size_t tagged = build_model(s, count, groups, 4);
  const Memory built = memory_now();
  std::printf("model: %zu objects, %zu tagged\n", s.objects.size(), tagged);
  print_memory("after the model", built);

  s.recording = record;
  const auto start = std::chrono::steady_clock::now();
  collect_tagged_objects(s.viewer_handle(), s.all_objects_id);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const Memory walked = memory_now();

  std::size_t collected = 0;
  for (const auto& g : groups) collected += g.ids.size();
  std::printf("walk: %.3f s, recording %s, %zu get_childs and %zu get_user_data calls, %zu recorded, "
              "%zu topmost tagged objects collected (%.1f MB of ids)\n",
              seconds, record ? "on" : "off", s.call_counts["get_childs"], s.call_counts["get_user_data"],
              s.calls.size(), collected, collected * sizeof(viewer::ObjectId) / (1024.0 * 1024.0));
  print_memory("after the walk", walked);
  std::printf("the walk added %.1f MB of private bytes to the model's %.1f MB\n", walked.private_mb - built.private_mb,
              built.private_mb);
  std::fflush(stdout);
  return 0;
}
