// Reading an IFC file from disk by its UTF-16 path.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ifc_model.h"

namespace ifc {
namespace {

std::string narrow_for_message(const std::wstring& w) {
    std::string s;
    // Units outside ASCII become '?' so the path fits into the byte-string message of LoadError.
    for (wchar_t c : w) s.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return s;
}

}  // namespace

Model load_model(const std::wstring& path) {
    struct Closer {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<FILE, Closer> f(_wfopen(path.c_str(), L"rb"));
    if (!f) throw LoadError(0, "cannot open " + narrow_for_message(path) + ": " + std::strerror(errno));
    std::string bytes;
    // The size only sizes the reservation; if seeking fails, the read loop below still takes the
    // whole file.
    if (_fseeki64(f.get(), 0, SEEK_END) == 0) {
        long long size = _ftelli64(f.get());
        if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
        _fseeki64(f.get(), 0, SEEK_SET);
    }
    // The file is read in 64 KiB chunks until fread returns 0. That happens at end of file or on
    // an error, and ferror below tells the two apart.
    char buf[1 << 16];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) bytes.append(buf, n);
    if (std::ferror(f.get())) throw LoadError(0, "cannot read " + narrow_for_message(path));
    return load_model_from_memory(bytes);
}

}  // namespace ifc
