// Decoding of STEP texts to UTF-16: doubled quotes, \\, \S\ (upper half of
// the current alphabet; \S\'' is the apostrophe's code lifted, U+00A7 in
// ISO 8859-1), the alphabet switches \PA\..\PI\ (ISO 8859-1..9 for every
// following \S\ of the text, which starts in ISO 8859-1), \X\hh (ISO 8859-1),
// \X2\...\X0\ (UTF-16), \X4\...\X0\ (UTF-32). Bytes above 0x7F, which
// the standard does not allow but some writers emit, are read as UTF-8 where
// they form a valid sequence, else as ISO 8859-1. An escape that does not
// follow the rules is kept as it stands.
#pragma once

#include <string>
#include <string_view>

namespace ifc::step {

// `raw` is the text between the quotes, as it stands in the file.
std::wstring decode_text(std::string_view raw);

// The same for texts that are plain ASCII by nature (GlobalIds): escapes are
// decoded and anything outside ASCII becomes '?'.
std::string decode_ascii(std::string_view raw);

}  // namespace ifc::step
