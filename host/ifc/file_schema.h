// Which schemas named by a STEP file's FILE_SCHEMA this reader reads: IFC2X3,
// IFC4 and its later releases IFC4X1, IFC4X2 and IFC4X3, each also with a
// suffix for an addendum, corrigendum or candidate ("IFC2X3_TC1",
// "IFC4_ADD2_TC1", "IFC4X3_ADD2"). Letter case is not significant; an object
// identifier in braces after the name is ignored.
#pragma once

#include <string_view>

namespace ifc {

bool is_readable_schema(std::string_view name);

// For messages: the schemas this reader reads.
inline constexpr std::string_view readable_schemas = "IFC2X3, IFC4, IFC4X1, IFC4X2, IFC4X3";

}  // namespace ifc
