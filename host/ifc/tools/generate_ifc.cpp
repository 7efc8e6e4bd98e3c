// generate_ifc: writes a synthetic IFC model and its two category CSV files.
//
//   generate_ifc PRODUCTS OUT.ifc [--seed N] [--storeys N]
//                [--status-ext TEXT] [--batch-ext TEXT]
//
// The CSV files lie beside the model, named the way the plug-in looks for
// them: the model's path without its last four characters, followed by the
// extension text ("_status.csv" and "_batch.csv" unless given).
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>

#include "synthetic_model.h"

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File open_for_writing(const std::wstring& path) {
    File f(_wfopen(path.c_str(), L"wb"));
    if (!f) std::fwprintf(stderr, L"generate_ifc: cannot write %ls\n", path.c_str());
    return f;
}

int usage() {
    std::fwprintf(stderr, L"usage: generate_ifc PRODUCTS OUT.ifc [--seed N] [--storeys N] [--status-ext TEXT] [--batch-ext TEXT]\n");
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return usage();
    ifc::SyntheticOptions options;
    wchar_t* end = nullptr;
    options.products = static_cast<std::size_t>(std::wcstoull(argv[1], &end, 10));
    if (*end || options.products < 4) return usage();
    std::wstring path = argv[2];
    std::wstring status_ext = L"_status.csv", batch_ext = L"_batch.csv";
    for (int i = 3; i + 1 < argc; i += 2) {
        std::wstring opt = argv[i];
        if (opt == L"--seed") options.seed = std::wcstoull(argv[i + 1], nullptr, 10);
        else if (opt == L"--storeys") options.storeys = static_cast<std::size_t>(std::wcstoull(argv[i + 1], nullptr, 10));
        else if (opt == L"--status-ext") status_ext = argv[i + 1];
        else if (opt == L"--batch-ext") batch_ext = argv[i + 1];
        else return usage();
    }
    if ((argc - 3) % 2) return usage();
    std::wstring stem = path.size() > 4 ? path.substr(0, path.size() - 4) : path;
    File ifc_file = open_for_writing(path), status_file = open_for_writing(stem + status_ext),
         batch_file = open_for_writing(stem + batch_ext);
    if (!ifc_file || !status_file || !batch_file) return 1;
    bool failed = false;
    auto sink = [&failed](FILE* f) {
        return [f, &failed](std::string_view s) { failed |= std::fwrite(s.data(), 1, s.size(), f) != s.size(); };
    };
    ifc::SyntheticCounts c = ifc::write_synthetic_model(options, sink(ifc_file.get()), sink(status_file.get()), sink(batch_file.get()));
    for (File* f : {&ifc_file, &status_file, &batch_file}) failed |= std::fclose(f->release()) != 0;
    if (failed) {
        std::fwprintf(stderr, L"generate_ifc: writing the files failed\n");
        return 1;
    }
    std::wprintf(L"%zu products: %zu storeys, %zu assemblies with %zu parts, %zu standalone elements, %zu with BIM/USER_FIELD_4; "
                 L"%zu status and %zu batch lines\n",
                 c.products, c.storeys, c.assemblies, c.parts, c.standalone, c.with_property, c.status_lines, c.batch_lines);
    return 0;
}
