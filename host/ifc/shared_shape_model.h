// A synthetic model for the cost of shared geometry: one faceted brep (a
// height field of grid x grid points, 100 mm apart, z = ((i * j) mod 7) * 10
// mm) held by one IfcRepresentationMap and placed by IfcMappedItem in
// `placements` building element proxies in one storey, the n-th one moved by
// n * 20 m along x by its mapping target. IFC2X3, millimetres.
#pragma once

#include <cstddef>

#include "synthetic_model.h"

namespace ifc {

struct SharedShapeOptions {
    std::size_t grid = 100;         // points along each side of the brep (at least 2)
    std::size_t placements = 1000;  // mapped items, one per proxy
};

void write_shared_shape_model(const SharedShapeOptions& options, const TextSink& ifc);

}  // namespace ifc
