// The IFC entities that become nodes of the model tree (IfcProject and every
// concrete IfcProduct subtype of IFC2X3, IFC4 and IFC4X3: buildings as well as
// roads, bridges, railways, alignments and earthworks), with their spelling in
// IFC's own CamelCase; STEP files write entity names in upper case.
#pragma once

#include <string>
#include <string_view>

namespace ifc {

enum class NodeKind {
    project,   // IfcProject
    spatial,   // IfcSpatialElement subtypes: site, facilities and their parts, storey, space, zones
    element,   // IfcElement subtypes: attribute 8 is the Tag
    proxy,     // IfcProxy: attribute 9 is the Tag
    product,   // any other IfcProduct: no Tag
};

struct NodeEntity {
    std::string_view name;  // CamelCase, e.g. "IfcWallStandardCase"
    NodeKind kind;
};

// The entity of an upper-case STEP name ("IFCWALLSTANDARDCASE"), or null when
// records of that name are not tree nodes.
const NodeEntity* find_node_entity(std::string_view upper_name);

// The CamelCase spelling of any upper-case entity name: the table's, or else
// "Ifc" followed by the rest with only its first letter kept upper case.
std::string camel_case_entity(std::string_view upper_name);

}  // namespace ifc
