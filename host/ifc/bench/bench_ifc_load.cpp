// bench_ifc_load: generates synthetic models of 10^4, 10^5 and 10^6 products
// (or the given counts) in the temporary folder, or takes IFC files given by
// path, and prints how long reading each one takes. No assertions.
// "shared:GRIDxPLACEMENTS" generates the shared-shape model instead: one brep
// of GRID x GRID points placed PLACEMENTS times by mapped items.
//
//   bench_ifc_load [COUNT | PATH.ifc | shared:GRIDxPLACEMENTS]...
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "ifc_model.h"
#include "shared_shape_model.h"
#include "synthetic_model.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Only the first of the three outputs of write_synthetic_model goes to the file; the other two are
// dropped. `ok` becomes false on any short write or a failed close, but the writing goes on after
// a failure. It is false at once if the file cannot be opened.
bool generate(std::size_t products, const std::wstring& path) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    bool ok = true;
    auto to_file = [&](std::string_view s) { ok &= std::fwrite(s.data(), 1, s.size(), f) == s.size(); };
    auto discard = [](std::string_view) {};
    ifc::SyntheticOptions options;
    options.products = products;
    ifc::write_synthetic_model(options, to_file, discard, discard);
    ok &= std::fclose(f) == 0;
    return ok;
}

bool generate_shared(const ifc::SharedShapeOptions& options, const std::wstring& path) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    bool ok = true;
    // Same as generate, with the single output of the shared-shape writer.
    ifc::write_shared_shape_model(options, [&](std::string_view s) { ok &= std::fwrite(s.data(), 1, s.size(), f) == s.size(); });
    ok &= std::fclose(f) == 0;
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::wstring> inputs;
    for (int i = 1; i < argc; ++i) inputs.push_back(argv[i]);
    // With no arguments, three sizes are generated and timed in turn.
    if (inputs.empty()) inputs = {L"10000", L"100000", L"1000000"};
    wchar_t temp[MAX_PATH + 1] = {};
    // The returned folder ends in a separator, so file names are appended directly to it.
    GetTempPathW(MAX_PATH, temp);
    int status = 0;
    for (const std::wstring& input : inputs) {
        std::wstring path = input;
        wchar_t* end = nullptr;
        // `end` is left after the last digit; the numeric branch uses it to demand that the whole
        // argument is a number.
        std::size_t products = static_cast<std::size_t>(std::wcstoull(input.c_str(), &end, 10));
        unsigned grid = 0, placements = 0;
        // The "shared:" form is tested first, and both numbers must parse. "shared:5" fails here,
        // and since `end` stops at its first character it is then loaded as a path as written.
        if (std::swscanf(input.c_str(), L"shared:%ux%u", &grid, &placements) == 2) {
            path = std::wstring(temp) + L"yolm_bench_shared.ifc";
            auto start = std::chrono::steady_clock::now();
            if (!generate_shared({grid, placements}, path)) {
                std::fwprintf(stderr, L"cannot write %ls\n", path.c_str());
                status = 1;
                continue;
            }
            std::wprintf(L"generated a brep of %u x %u points placed %u times in %.2f s\n", grid, grid, placements, seconds_since(start));
            std::fflush(stdout);
        } else if (!*end && products >= 4) {
            // The file name carries the argument text, e.g. "100000" writes yolm_bench_100000.ifc
            // in the temporary folder.
            path = std::wstring(temp) + L"yolm_bench_" + input + L".ifc";
            auto start = std::chrono::steady_clock::now();
            if (!generate(products, path)) {
                std::fwprintf(stderr, L"cannot write %ls\n", path.c_str());
                status = 1;
                // A failed generation skips the load and the delete. The status stays 1, and the
                // remaining arguments still run.
                continue;
            }
            std::wprintf(L"generated %zu products in %.2f s\n", products, seconds_since(start));
            std::fflush(stdout);
        }
        try {
            auto start = std::chrono::steady_clock::now();
            // load_model may throw. The catch below reports the error and the loop moves on to the
            // next argument.
            ifc::Model model = ifc::load_model(path);
            double s = seconds_since(start);
            std::size_t with_box = 0;
            // Each object with a box adds 1 to the count.
            for (const ifc::Object& o : model.objects) with_box += o.has_box;
            std::wprintf(L"%ls: %zu objects, %zu property sets, %zu boxes: loaded in %.2f s\n", path.c_str(), model.objects.size(),
                         model.property_sets.size(), with_box, s);
            std::fflush(stdout);
        } catch (const std::exception& e) {
            std::fwprintf(stderr, L"%ls: %hs\n", path.c_str(), e.what());
            status = 1;
        }
        // Only generated files are deleted, since a given path keeps `path == input`.
        if (path != input) DeleteFileW(path.c_str());
    }
    return status;
}
