#include "text_output.h"

// TODO(csv): to be written.
void write_text_lines(const std::wstring&, const std::vector<std::wstring>&) {}
std::wstring with_extension(const std::wstring& path, const std::wstring&) { return path; }
