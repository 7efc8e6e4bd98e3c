#pragma once
// What the model view shows, apart from Win32: the bodies of the drawn
// objects, each as a box in its own orientation (a sloped rafter slopes, a
// turned wall stands at its angle), seen from the front-left and above in an
// isometric projection; each box as its outline on the screen (the convex
// hull of its eight corners, up to six of them), in painter's order (back to
// front); and the front-most box under a point.
//
// Projection: x to the right and up, y to the left and up, z straight up;
// screen coordinates grow to the right and downwards:
//   u = (x - y) cos 30°,  v = -((x + y) sin 30° + z).
// The eye looks from (-1, -1, 1): a smaller x or y, or a greater z, is nearer.

#include <array>
#include <cstddef>
#include <vector>

#include "host/api/host_state.h"

namespace host {

struct ScreenPoint {
  double x = 0;
  double y = 0;
};

ScreenPoint project(double x, double y, double z);

// One box as drawn: the object's index in the state, the box in the world,
// its outline in projected units (clockwise or counter-clockwise, convex),
// and the depth of its centre.
struct SceneBox {
  std::size_t object = 0;
  Solid solid;
  std::array<ScreenPoint, 8> outline{};
  int corners = 0;
  double depth = 0;  // greater: nearer the eye
};

struct Scene {
  std::vector<SceneBox> boxes;  // back to front
  // The extent of every box that could be drawn, in projected units.
  double left = 0, top = 0, right = 0, bottom = 0;
  std::size_t candidates = 0;  // objects shown in the view
  bool empty() const { return boxes.empty(); }
};

// Which objects the view draws (by position in `objects`). An object is
// drawn as its own body, whether it has children or not, unless
//  - it has no body (no geometry, or only two-dimensional geometry such as
//    plan annotations),
//  - it is a spatial element (project, site, building, storey, space) or an
//    opening (IfcOpeningElement, IfcOpeningStandardCase, IfcVoidingFeature),
//    whose boxes would hide the elements they hold or void,
//  - or a part below it is drawn: an element made of parts is drawn through
//    its parts (its own body, which repeats them, would hide them). What
//    hangs under an opening is not a part of the element it voids.
std::vector<bool> drawn_in_view(const std::vector<Object>& objects);

// The boxes of the objects drawn, their bodies taken from `bodies`. Above
// `cap` boxes, only the `cap` largest on the screen are kept, so painting
// stays cheap.
Scene build_scene(const std::vector<Object>& objects, const std::vector<Solid>& bodies, std::size_t cap);

// Orders boxes back to front. Boxes that overlap on the screen and lie apart
// on either side of a plane (across a world axis, or across a face of one of
// them) are put in the order that plane gives: the one on the eye's side
// last. Of two boxes that cannot be parted so, one whose centre lies inside
// the other is drawn after it (a window in its wall); the others by the
// depth of their centres.
void sort_back_to_front(std::vector<SceneBox>& boxes);

bool contains(const SceneBox& box, ScreenPoint p);

constexpr std::size_t no_box = static_cast<std::size_t>(-1);
// The position in `boxes` of the front-most box whose outline holds `p`; no_box when none.
std::size_t box_at(const Scene& scene, ScreenPoint p);

// Projected units to pixels of a client area: the scene fitted into it
// with a margin, centred.
struct Viewport {
  double scale = 1;
  double offset_x = 0;
  double offset_y = 0;
  ScreenPoint to_pixels(ScreenPoint p) const { return {p.x * scale + offset_x, p.y * scale + offset_y}; }
  ScreenPoint from_pixels(ScreenPoint p) const { return {(p.x - offset_x) / scale, (p.y - offset_y) / scale}; }
};
Viewport fit(const Scene& scene, int width, int height, int margin);

}  // namespace host
