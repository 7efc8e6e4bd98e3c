/*
 * Implements the two file classes over C-runtime streams opened with _wfopen, each throwing
 * io_failure when the open fails or a count falls short, and the colour-file functions, which put
 * the version ahead of the map written or read through operator&.
 */
#include "simple_io.h"

#include <io.h>

InFile::InFile(std::wstring path) : stream(_wfopen(path.c_str(), L"rb")) {
  if (!stream) throw io_failure;
}

InFile::~InFile() { std::fclose(stream); }

void InFile::read(void* buffer, unsigned int size) {
  if (size == 0) return;
  if (std::fread(buffer, 1, size, stream) != size) throw io_failure;
}

std::uint64_t InFile::bytes_left() const {
  const long long position = _ftelli64(stream);
  const long long length = _filelengthi64(_fileno(stream));
  if (position < 0 || length < 0) throw io_failure;
  // A position beyond the end gives 0, not a wrapped value: position 104 in a 100-byte file leaves
  // 0.
  return length > position ? static_cast<std::uint64_t>(length - position) : 0;
}

OutFile::OutFile(std::wstring path) : stream(_wfopen(path.c_str(), L"wb")) {
  if (!stream) throw io_failure;
  // Unbuffered: every write reaches the file at once, so a write that falls
  // short throws here instead of being lost when the destructor closes.
  std::setvbuf(stream, nullptr, _IONBF, 0);
}

OutFile::~OutFile() { std::fclose(stream); }

void OutFile::write(const void* buffer, unsigned int size) {
  if (size == 0) return;
  if (std::fwrite(buffer, 1, size, stream) != size) throw io_failure;
}

ColorMap read_color_file(const std::wstring& path) {
  InFile file(path);
  std::int32_t version = 0;
  file.read(&version, sizeof version);
  // A wrong version throws before the map is touched.
  if (version != color_file_version) throw io_failure;
  ColorMap colors;
  file & colors;
  return colors;
}

void write_color_file(const std::wstring& path, const ColorMap& colors) {
  OutFile file(path);
  file.write(&color_file_version, sizeof color_file_version);
  file & colors;
}
