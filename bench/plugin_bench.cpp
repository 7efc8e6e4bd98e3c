// plugin_bench: times the plug-in's heavy commands in the simulated host, with
// the host's call log off, on generated models of 10^4, 10^5 and 10^6
// products (or the sizes given), each beside a bare loop that makes exactly
// the host calls the command must make. Prints per command and size the
// median time, the ratio to the bare loop, the growth from the size before and
// the peak heap the command added; then the allocations that the plug-in
// itself makes in one selection and one hover event once their buffers have
// grown (the host's own, as the bare loop makes them, left out), and a summary
// line.
//
//   plugin_bench [PRODUCTS...]
// Runs on a display (the category window is a real window).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "bare_loops.h"
#include "bench_model.h"
#include "host/api/host_state.h"
#include "plugin/gui_uda.h"
#include "plugin/plugin.h"
#include "plugin_base/viewer_api.h"

Plugin* plugin = nullptr;

namespace {

using clock_type = std::chrono::steady_clock;

struct Figure {
  double seconds = 0;         // median
  double peak_added = 0;      // bytes, the most over the runs
  std::size_t allocations = 0;  // in the last run
};

Figure measure(int runs, const std::function<void()>& setup, const std::function<void()>& run) {
  std::vector<double> times;
  double peak = 0;
  std::size_t allocations = 0;
  for (int r = 0; r < runs; ++r) {
    if (setup) setup();
    bench::reset_peak();
    const std::size_t base = bench::allocation_counts().live_bytes;
    const std::size_t allocations_before = bench::allocation_counts().allocations;
    const auto start = clock_type::now();
    run();
    times.push_back(std::chrono::duration<double>(clock_type::now() - start).count());
    peak = std::max(peak, static_cast<double>(bench::allocation_counts().peak_bytes - base));
    allocations = bench::allocation_counts().allocations - allocations_before;
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], peak, allocations};
}

struct Row {
  std::string command;
  std::size_t products;
  Figure real, bare;
};

std::wstring temp_folder() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"yolm_bench_" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

void remove_folder(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + L"\\" + data.cFileName).c_str());
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

void pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The host's selection as the user left it: these objects, in this order.
void host_select(const std::vector<viewer::ObjectId>& ids) {
  host::State& s = host::state();
  s.clear_selection();
  for (viewer::ObjectId id : ids)
    if (host::Object* o = s.find(id)) s.set_selected(*o, true);
}

std::wstring exponent_label(std::size_t n) {
  const double e = std::log10(static_cast<double>(n));
  if (std::fabs(e - std::round(e)) < 1e-9) return L"10^" + std::to_wstring(static_cast<int>(std::round(e)));
  return std::to_wstring(n);
}

}  // namespace

int run_benchmark(int argc, wchar_t** argv) {
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<std::size_t>(std::wcstoull(argv[i], nullptr, 10)));
  if (sizes.empty()) sizes = {10000, 100000, 1000000};

  host::State& s = host::state();
  s.recording = false;
  HWND main_window = CreateWindowExW(0, L"STATIC", L"bench host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
  load_viewer_functions();
  load_viewer_plugin_mr_functions();
  plugin = new Plugin(GetModuleHandleW(nullptr));
  s.plugin_loaded = true;
  plugin->on_plugin_load(s.viewer_handle(), false, main_window);
  s.texts["extension_uda4"] = L"_batch.csv";
  s.texts["extension_export"] = L"_export.csv";
  s.texts["unbatched"] = L"Unbatched";
  void* const h = s.viewer_handle();

  // The batch window, shown once without a model: selection and hover events
  // are widened only while a window is visible.
  Tfrm_uda* window = new Tfrm_uda(plugin, false);
  frm_uda4 = window;
  window->show();
  pump();

  const std::wstring folder = temp_folder();
  std::vector<Row> rows;
  std::size_t event_allocations = 0;
  for (std::size_t n : sizes) {
    const int runs = n >= 1000000 ? 3 : 5;
    bench::BenchModel m = bench::build_model(n, folder);
    plugin->PluginBase::on_model_load();  // the model's two ids
    const viewer::ObjectId all = plugin->all_objects_id;
    const viewer::ObjectId selected_id = plugin->selected_id;
    auto reload = [&] {
      window->clear_groups();
      window->load_csv(m.csv_path);
    };
    auto colour_groups = [&] {
      std::uint32_t k = 0;
      for (ObjectsGroup* g : window->groups) g->color = g->is_rest ? 0xFF808080u : 0xFF000000u | (k++ * 0x0A1B2Cu);
    };

    // The CSV import with its tree walk.
    Figure import_real = measure(runs, [&] { window->clear_groups(); }, [&] { window->load_csv(m.csv_path); });
    const bench::ImportLoop import_loop = bench::make_import_loop(m.csv_path, window->groups, all);
    Figure import_bare = measure(runs, nullptr, [&] { import_loop.run(h, all); });
    reload();
    rows.push_back({"load_csv", n, import_real, import_bare});

    // The colouring.
    colour_groups();
    const bench::ColourLoop colour_loop = bench::make_colour_loop(window->groups);
    rows.push_back({"apply_colors", n, measure(runs, nullptr, [&] { window->apply_colors(); }),
                    measure(runs, nullptr, [&] { colour_loop.run(h, all, selected_id); })});

    // The CSV save and the export, straight to their files.
    const std::wstring saved = folder + L"\\saved_" + std::to_wstring(n) + L"_batch.csv";
    const std::wstring bare_saved = folder + L"\\bare_saved.csv";
    Figure save_real = measure(runs, nullptr, [&] { window->save_csv(saved); });
    const bench::RecordsLoop save_loop = bench::make_records_loop(window->groups, false, bare_saved, saved);
    rows.push_back({"save_csv", n, save_real, measure(runs, nullptr, [&] { save_loop.run(h); })});

    const std::wstring exported = folder + L"\\exported_" + std::to_wstring(n) + L"_export.csv";
    const std::wstring bare_exported = folder + L"\\bare_exported.csv";
    Figure export_real = measure(runs, nullptr, [&] { plugin->export_yolm_data(exported); });
    const bench::RecordsLoop export_loop = bench::make_records_loop(window->groups, true, bare_exported, exported);
    rows.push_back({"export_yolm_data", n, export_real, measure(runs, nullptr, [&] { export_loop.run(h); })});

    // The selection widening of 10^4 selected objects: the assemblies' parts
    // first, then other products.
    std::vector<viewer::ObjectId> chosen(m.parts);
    for (viewer::ObjectId id : m.elements) {
      if (chosen.size() >= 10000) break;
      chosen.push_back(id);
    }
    if (chosen.size() > 10000) chosen.resize(10000);
    const bench::SelectionLoop selection_loop = bench::make_selection_loop(chosen, all, selected_id);
    rows.push_back({"selection (10^4 objects)", n,
                    measure(runs, [&] { host_select(chosen); }, [&] { plugin->on_selection_change(); }),
                    measure(runs, [&] { host_select(chosen); }, [&] { selection_loop.run(h); })});

    // One hover over a part of an assembly.
    const viewer::ObjectId hovered = m.parts.empty() ? m.elements.front() : m.parts.front();
    s.hovered_pos_object = hovered;
    const bench::HoverLoop hover_loop = bench::make_hover_loop(hovered, all);
    rows.push_back({"hover", n, measure(runs * 20, nullptr, [&] { plugin->on_hover(); }),
                    measure(runs * 20, nullptr, [&] { hover_loop.run(h); })});

    // Allocations of one event each, once the buffers have grown, less those
    // that the host makes for the same calls in the bare loop.
    auto allocations_of = [&](const std::function<void()>& setup, const std::function<void()>& run) {
      setup();
      run();
      setup();
      const std::size_t before = bench::allocation_counts().allocations;
      run();
      return bench::allocation_counts().allocations - before;
    };
    const auto reselect = [&] { host_select(chosen); };
    const auto nothing = [] {};
    const std::size_t selection_real = allocations_of(reselect, [&] { plugin->on_selection_change(); });
    const std::size_t selection_bare = allocations_of(reselect, [&] { selection_loop.run(h); });
    const std::size_t hover_real = allocations_of(nothing, [&] { plugin->on_hover(); });
    const std::size_t hover_bare = allocations_of(nothing, [&] { hover_loop.run(h); });
    event_allocations = std::max({event_allocations, selection_real > selection_bare ? selection_real - selection_bare : 0,
                                  hover_real > hover_bare ? hover_real - hover_bare : 0});

    // The property build (it replaces the window's categories).
    Figure properties_real = measure(runs, [&] { window->clear_groups(); }, [&] { window->read_properties(); });
    const bench::PropertyLoop property_loop = bench::make_property_loop(all);
    rows.push_back({"read_properties", n, properties_real, measure(runs, nullptr, [&] { property_loop.run(h); })});

    window->clear_groups();
    host_select({});
    s.clear_model();
    std::wprintf(L"measured %ls products\n", exponent_label(n).c_str());
    std::fflush(stdout);
  }

  // The table.
  std::wprintf(L"\n%-26ls %9ls %12ls %12ls %7ls %7ls %10ls %12ls %12ls\n", L"command", L"products", L"median ms",
               L"bare ms", L"ratio", L"growth", L"peak MB", L"allocations", L"bare allocs");
  double worst_ratio = 0, worst_growth = 0;
  std::map<std::string, double> previous;
  for (const Row& r : rows) {
    const double ratio = r.bare.seconds > 0 ? r.real.seconds / r.bare.seconds : 0;
    const auto prev = previous.find(r.command);
    const double growth = prev != previous.end() && prev->second > 0 ? r.real.seconds / prev->second : 0;
    previous[r.command] = r.real.seconds;
    if (r.products == sizes.back()) worst_ratio = std::max(worst_ratio, ratio);
    worst_growth = std::max(worst_growth, growth);
    const std::wstring command(r.command.begin(), r.command.end());
    std::wprintf(L"%-26ls %9ls %12.3f %12.3f %7.2f %7ls %10.1f %12zu %12zu\n", command.c_str(),
                 exponent_label(r.products).c_str(), r.real.seconds * 1000, r.bare.seconds * 1000, ratio,
                 growth > 0 ? std::to_wstring(std::lround(growth * 100) / 100.0).substr(0, 5).c_str() : L"-",
                 r.real.peak_added / (1024.0 * 1024.0), r.real.allocations, r.bare.allocations);
  }
  std::wprintf(L"\nworst ratio at %ls: %.2f; worst growth per 10x: %.2f; allocations per selection or hover event: %zu\n",
               exponent_label(sizes.back()).c_str(), worst_ratio, worst_growth, event_allocations);
  std::fflush(stdout);

  delete window;
  frm_uda4 = nullptr;
  remove_folder(folder);
  return 0;
}

int wmain(int argc, wchar_t** argv) {
  try {
    return run_benchmark(argc, argv);
  } catch (const std::exception& e) {
    std::fwprintf(stderr, L"plugin_bench: %hs\n", e.what());
    return 1;
  }
}
