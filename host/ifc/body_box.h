// The box of a body in its own orientation: the box of its points in the
// axes of its product's placement, turned about one of those axes, and then
// about one of the turned axes, wherever that makes the box markedly smaller
// (a rafter modelled sloping in an upright placement is drawn sloping).
#pragma once

#include <vector>

#include "ifc_model.h"
#include "product_geometry.h"

namespace ifc {

// Bodies of more points than this are not fitted: their box stays in the
// placement's axes, as fitting it would cost more than a box is worth.
constexpr std::size_t body_fit_limit = 4096;

// `points` are the body's points in its product's placement coordinates, all
// finite, and `box` their box in those coordinates; `world` is the
// placement. The result is in the same units, in the world. Without points
// (the body has more than body_fit_limit), the box stays in the placement's
// axes.
OrientedBox body_box(const std::vector<Vec3>& points, const Box& box, const Transform& world);

// A box in the placement's axes (placement coordinates), placed in the world.
OrientedBox placed_box(const Box& local, const Transform& world);

}  // namespace ifc
