// An IFC model as the simulated host needs it: the tree of objects from a
// whole-model root through the project, the spatial structure and the
// elements to their parts, each object's identity texts, its property sets
// with typed values, a world-space bounding box in metres and, for products
// with solid geometry, the box of that body in its own orientation.
//
// Read from a STEP physical file (IFC2X3 or IFC4) by load_model; a file that
// cannot be read or is not well formed gives a LoadError, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "load_error.h"

namespace ifc {

// The kind of a property value, numbered as the host hands it to the plug-in.
enum class ValueType : std::int32_t {
    text = 0,     // IfcLabel, IfcText, IfcIdentifier and other text types
    number = 1,   // real numbers and measures (IfcLengthMeasure, IfcReal, ...)
    integer = 2,  // IfcInteger, IfcCountMeasure
    boolean = 3,  // IfcBoolean, IfcLogical (.T. 1.0, .F. 0.0)
};

struct PropertyValue {
    ValueType type = ValueType::text;
    double number = 0;   // number, integer and boolean
    std::wstring text;   // text
};

struct Property {
    std::wstring name;
    PropertyValue value;
};

struct PropertySet {
    std::wstring name;
    std::vector<Property> properties;  // single values with a nominal value, in file order
};

struct Box {
    double min[3] = {0, 0, 0};
    double max[3] = {0, 0, 0};
};

// A box in its own orientation, in metres and world coordinates: the points
// corner + a*edge[0] + b*edge[1] + c*edge[2] for a, b and c from 0 to 1. The
// edges are at right angles to one another; an edge may have length 0.
struct OrientedBox {
    double corner[3] = {0, 0, 0};
    double edge[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

using Index = std::uint32_t;           // position in Model::objects
constexpr Index no_index = UINT32_MAX;

struct Object {
    std::uint32_t step_id = 0;         // the record's #id; 0 for the root
    std::string entity;                // "IfcWallStandardCase"; "" for the root
    std::string global_id;             // 22 characters as written; "" when none
    std::wstring name, description, tag;  // "" when the file has $
    Index parent = no_index;           // no_index for the root only
    std::vector<Index> children;       // in file order of the child records
    bool has_representation = false;   // the product has a shape representation
    bool has_box = false;              // `box` is valid
    Box box;                           // metres, world axes (see README for the rule)
    // The product's own body: an index into Model::bodies, or no_index when it
    // has none (no representation, or only two-dimensional geometry).
    Index body = no_index;
    std::vector<std::uint32_t> property_sets;  // indexes into Model::property_sets
};

class Model {
public:
    std::string schema;                // "IFC2X3", "IFC4", ... as FILE_SCHEMA names it
    double length_unit = 1.0;          // metres per length unit of the file
    std::vector<Object> objects;       // objects[0] is the root (the whole model)
    std::vector<PropertySet> property_sets;
    std::vector<OrientedBox> bodies;   // see Object::body

    static constexpr Index root = 0;

    // The object with this GlobalId (exact, case-sensitive), or no_index.
    Index find(std::string_view global_id) const;
    // The value of property `property` in the object's property set `pset`
    // (both matched exactly), or null. The first match in the order the
    // property sets were assigned wins.
    const PropertyValue* find_property(Index object, std::wstring_view pset, std::wstring_view property) const;
    // Number of objects of an entity ("IfcElementAssembly").
    std::size_t count(std::string_view entity) const;
    // Whether an entity voids the element it hangs under (IfcOpeningElement,
    // IfcOpeningStandardCase, IfcVoidingFeature): not part of its box.
    static bool is_opening(std::string_view entity);

    // Filled by the reader; GlobalIds that occur twice keep their first object.
    std::unordered_map<std::string, Index> by_global_id;
};

// Reads the file at `path` (UTF-16 path, any length Windows allows).
Model load_model(const std::wstring& path);
// Reads a model from the bytes of an IFC file.
Model load_model_from_memory(std::string_view bytes);

}  // namespace ifc
