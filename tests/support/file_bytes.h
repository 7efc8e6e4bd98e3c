#pragma once
// The bytes of files as tests write them out by hand: little-endian numbers,
// UTF-16 text without a mark, the per-user colour file, and a hex listing of
// bytes for messages.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// A 32-bit number, little-endian.
inline std::string le32(std::uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// A text as UTF-16 code units, little- or big-endian, without a mark.
inline std::string utf16le(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>((c >> 8) & 0xFF);
  }
  return out;
}
inline std::string utf16be(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    out += static_cast<char>((c >> 8) & 0xFF);
    out += static_cast<char>(c & 0xFF);
  }
  return out;
}

// A colour file as the plug-in keeps it: version 1, the count, then per entry
// the name's length, its UTF-16LE code units and the colour (all little-endian).
inline std::string colour_file(const std::vector<std::pair<std::wstring, std::uint32_t>>& entries) {
  std::string bytes = le32(1) + le32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& [name, colour] : entries) {
    bytes += le32(static_cast<std::uint32_t>(name.size())) + utf16le(name) + le32(colour);
  }
  return bytes;
}

// The bytes as two upper-case hex digits each, separated by blanks.
inline std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace test_support
