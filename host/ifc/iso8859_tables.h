// Code tables of the ISO 8859 parts that STEP texts select with \PA\..\PI\.
#pragma once

namespace ifc::step {

// iso8859_upper_half[part - 2][code - 0xA0]: the UTF-16 unit of a code of the
// upper half of ISO 8859-<part>, part 2 to 9; U+FFFD where the part has none.
extern const char16_t iso8859_upper_half[8][96];

}  // namespace ifc::step
