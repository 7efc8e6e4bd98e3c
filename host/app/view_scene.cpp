#include "view_scene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace host {
namespace {

constexpr double cos30 = 0.86602540378443864676;
constexpr double sin30 = 0.5;
// Up to this many boxes the order also looks at which boxes cover which
// (every pair is compared); above it the centres alone decide.
constexpr std::size_t pairwise_limit = 3000;

struct Vec {
  double x = 0, y = 0, z = 0;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec vec(const double (&v)[3]) { return {v[0], v[1], v[2]}; }

// Towards the eye.
constexpr Vec eye{-1, -1, 1};

using Corners = std::array<Vec, 8>;

Corners corners_of(const Solid& s) {
  Corners c;
  const Vec o = vec(s.corner), e0 = vec(s.edge[0]), e1 = vec(s.edge[1]), e2 = vec(s.edge[2]);
  for (int i = 0; i < 8; ++i) c[i] = o + e0 * (i & 1) + e1 * ((i >> 1) & 1) + e2 * ((i >> 2) & 1);
  return c;
}

Vec centre_of(const Solid& s) {
  return vec(s.corner) + (vec(s.edge[0]) + vec(s.edge[1]) + vec(s.edge[2])) * 0.5;
}

double screen_cross(ScreenPoint o, ScreenPoint a, ScreenPoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the eight projected corners (Andrew's monotone chain).
int outline_of(const Corners& c, std::array<ScreenPoint, 8>& out) {
  std::array<ScreenPoint, 8> p{};
  for (int i = 0; i < 8; ++i) p[i] = project(c[i].x, c[i].y, c[i].z);
  std::sort(p.begin(), p.end(), [](ScreenPoint a, ScreenPoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::array<ScreenPoint, 16> hull{};
  int k = 0;
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && screen_cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  for (int i = 6, lower = k + 1; i >= 0; --i) {
    while (k >= lower && screen_cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  const int corners = std::max(1, k - 1);  // the last point repeats the first
  for (int i = 0; i < corners && i < 8; ++i) out[i] = hull[i];
  return std::min(corners, 8);
}

struct Extent {
  double left, top, right, bottom;
};

Extent extent_of(const Corners& c) {
  Extent e{};
  for (int i = 0; i < 8; ++i) {
    const ScreenPoint p = project(c[i].x, c[i].y, c[i].z);
    if (i == 0 || p.x < e.left) e.left = p.x;
    if (i == 0 || p.x > e.right) e.right = p.x;
    if (i == 0 || p.y < e.top) e.top = p.y;
    if (i == 0 || p.y > e.bottom) e.bottom = p.y;
  }
  return e;
}

bool overlap(const Extent& a, const Extent& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The range an outline covers along the direction (nx, ny).
void span(const SceneBox& box, double nx, double ny, double& lo, double& hi) {
  lo = hi = box.outline[0].x * nx + box.outline[0].y * ny;
  for (int k = 1; k < box.corners; ++k) {
    const double d = box.outline[k].x * nx + box.outline[k].y * ny;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

// Whether two outlines share more than an edge or a corner: no side of
// either parts them.
bool outlines_overlap(const SceneBox& a, const SceneBox& b) {
  if (a.corners < 3 || b.corners < 3) return false;
  for (const SceneBox* side : {&a, &b})
    for (int i = 0; i < side->corners; ++i) {
      const ScreenPoint p = side->outline[i], q = side->outline[(i + 1) % side->corners];
      const double nx = q.y - p.y, ny = p.x - q.x;
      double a_lo, a_hi, b_lo, b_hi;
      span(a, nx, ny, a_lo, a_hi);
      span(b, nx, ny, b_lo, b_hi);
      const double tol = 1e-9 * (std::fabs(a_hi) + std::fabs(b_hi) + std::fabs(a_lo) + std::fabs(b_lo) + 1);
      if (a_hi <= b_lo + tol || b_hi <= a_lo + tol) return false;
    }
  return true;
}

// A drawn box as the painter's order looks at it.
struct Piece {
  Corners corners;
  double min[3], max[3];   // its world box
  Vec centre;
  Vec origin, axis[3];     // its own axes, unit length (zero when it has none)
  double length[3];        // its extent along them
  bool turned = false;     // its axes are not the world's
  Extent extent;
};

Piece piece_of(const Solid& s) {
  Piece p;
  p.corners = corners_of(s);
  for (int k = 0; k < 3; ++k) p.min[k] = p.max[k] = 0;
  for (int i = 0; i < 8; ++i) {
    const double v[3] = {p.corners[i].x, p.corners[i].y, p.corners[i].z};
    for (int k = 0; k < 3; ++k) {
      if (i == 0 || v[k] < p.min[k]) p.min[k] = v[k];
      if (i == 0 || v[k] > p.max[k]) p.max[k] = v[k];
    }
  }
  p.centre = centre_of(s);
  p.origin = vec(s.corner);
  const Vec e[3] = {vec(s.edge[0]), vec(s.edge[1]), vec(s.edge[2])};
  for (int k = 0; k < 3; ++k) {
    p.length[k] = std::sqrt(dot(e[k], e[k]));
    Vec a = p.length[k] > 0 ? e[k] * (1 / p.length[k]) : cross(e[(k + 1) % 3], e[(k + 2) % 3]);
    const double l = std::sqrt(dot(a, a));
    p.axis[k] = l > 0 ? a * (1 / l) : Vec{};
    int off_axis = 0;
    off_axis += std::fabs(p.axis[k].x) > 1e-12;
    off_axis += std::fabs(p.axis[k].y) > 1e-12;
    off_axis += std::fabs(p.axis[k].z) > 1e-12;
    p.turned = p.turned || off_axis > 1;
  }
  p.extent = extent_of(p.corners);
  return p;
}

// Whether a point lies inside a piece (its own axes).
bool inside(const Piece& p, Vec q) {
  const Vec d = q + p.origin * -1;
  for (int k = 0; k < 3; ++k) {
    const double t = dot(d, p.axis[k]);
    const double tol = 1e-9 * (1 + p.length[k]);
    if (t < -tol || t > p.length[k] + tol) return false;
  }
  return true;
}

// Across the plane of normal n: +1 when a lies behind it as the eye sees it
// (b on the eye's side), -1 when in front, 0 when the plane does not part them.
int across(const Piece& a, const Piece& b, Vec n) {
  const double towards_eye = dot(n, eye);
  if (std::fabs(towards_eye) < 1e-9) return 0;  // a plane seen edge-on parts nothing on the screen
  double a_lo = 0, a_hi = 0, b_lo = 0, b_hi = 0;
  for (int i = 0; i < 8; ++i) {
    const double da = dot(a.corners[i], n), db = dot(b.corners[i], n);
    if (i == 0 || da < a_lo) a_lo = da;
    if (i == 0 || da > a_hi) a_hi = da;
    if (i == 0 || db < b_lo) b_lo = db;
    if (i == 0 || db > b_hi) b_hi = db;
  }
  const double tol = 1e-9 * (1 + std::max(a_hi - a_lo, b_hi - b_lo));
  int side = 0;  // +1: a on the low side of the plane
  if (a_hi <= b_lo + tol) side = 1;
  else if (b_hi <= a_lo + tol) side = -1;
  return towards_eye > 0 ? side : -side;
}

// +1: a lies behind b; -1: in front; 0: no order found.
int behind(const Piece& a, const Piece& b) {
  int back = 0, front = 0;
  for (int k = 0; k < 2; ++k) {  // a smaller x or y is nearer
    if (a.min[k] >= b.max[k]) ++back;
    if (b.min[k] >= a.max[k]) ++front;
  }
  if (a.max[2] <= b.min[2]) ++back;  // a greater z is nearer
  if (b.max[2] <= a.min[2]) ++front;
  if (!back && !front && (a.turned || b.turned)) {
    for (const Piece* p : {&a, &b})
      for (const Vec& n : p->axis) {
        if (!p->turned || dot(n, n) == 0) continue;
        const int order = across(a, b, n);
        if (order > 0) ++back;
        if (order < 0) ++front;
      }
  }
  if (back && !front) return 1;
  if (front && !back) return -1;
  if (back || front) return 0;
  // Boxes that cannot be parted: the one sunk into the other goes last.
  const bool b_in_a = inside(a, b.centre), a_in_b = inside(b, a.centre);
  if (b_in_a && !a_in_b) return 1;
  if (a_in_b && !b_in_a) return -1;
  return 0;
}

bool is_opening(std::string_view entity) {
  return entity == "IfcOpeningElement" || entity == "IfcOpeningStandardCase" || entity == "IfcVoidingFeature";
}

// The spatial structure and openings: their boxes would hide what they hold or void.
bool hidden_entity(std::string_view entity) {
  static constexpr std::string_view spatial[] = {"IfcProject", "IfcSite", "IfcBuilding", "IfcBuildingStorey",
                                                 "IfcSpace"};
  for (std::string_view h : spatial)
    if (entity == h) return true;
  return is_opening(entity);
}

bool finite(const Extent& e) {
  return std::isfinite(e.left) && std::isfinite(e.top) && std::isfinite(e.right) && std::isfinite(e.bottom);
}

}  // namespace

ScreenPoint project(double x, double y, double z) { return {(x - y) * cos30, -((x + y) * sin30 + z)}; }

std::vector<bool> drawn_in_view(const std::vector<Object>& objects) {
  const std::size_t n = objects.size();
  std::vector<bool> drawn(n, false), has_drawn_part(n, false);
  std::unordered_map<viewer::ObjectId, std::size_t> at;
  at.reserve(n);
  for (std::size_t i = 0; i < n; ++i) at.emplace(objects[i].id, i);
  for (std::size_t i = 0; i < n; ++i) {
    const Object& o = objects[i];
    drawn[i] = o.body != no_body && !hidden_entity(o.entity);
    if (!drawn[i]) continue;
    // Every element above it is made of parts that are drawn; an opening ends the climb.
    for (std::size_t j = i; !is_opening(objects[j].entity);) {
      const auto up = objects[j].parent == 0 ? at.end() : at.find(objects[j].parent);
      if (up == at.end() || up->second == j || has_drawn_part[up->second]) break;
      has_drawn_part[up->second] = true;
      j = up->second;
    }
  }
  for (std::size_t i = 0; i < n; ++i) drawn[i] = drawn[i] && !has_drawn_part[i];
  return drawn;
}

void sort_back_to_front(std::vector<SceneBox>& boxes) {
  std::stable_sort(boxes.begin(), boxes.end(), [](const SceneBox& a, const SceneBox& b) { return a.depth < b.depth; });
  const std::size_t n = boxes.size();
  if (n < 2 || n > pairwise_limit) return;
  // Boxes that cover one another on the screen: the one behind first. The
  // centres' order breaks ties and cycles.
  std::vector<Piece> pieces(n);
  for (std::size_t i = 0; i < n; ++i) pieces[i] = piece_of(boxes[i].solid);
  std::vector<std::vector<std::size_t>> after(n);
  std::vector<std::size_t> before_count(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!overlap(pieces[i].extent, pieces[j].extent) || !outlines_overlap(boxes[i], boxes[j])) continue;
      const int order = behind(pieces[i], pieces[j]);
      if (order > 0) {
        after[i].push_back(j);
        ++before_count[j];
      } else if (order < 0) {
        after[j].push_back(i);
        ++before_count[i];
      }
    }
  }
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
  for (std::size_t i = 0; i < n; ++i)
    if (before_count[i] == 0) ready.push(i);
  std::vector<bool> placed(n, false);
  std::vector<SceneBox> sorted;
  sorted.reserve(n);
  std::size_t next_unplaced = 0;
  while (sorted.size() < n) {
    std::size_t i;
    if (!ready.empty()) {
      i = ready.top();
      ready.pop();
      if (placed[i]) continue;
    } else {  // a cycle: the one with the farthest centre goes first
      while (placed[next_unplaced]) ++next_unplaced;
      i = next_unplaced;
    }
    placed[i] = true;
    sorted.push_back(boxes[i]);
    for (std::size_t j : after[i])
      if (!placed[j] && --before_count[j] == 0) ready.push(j);
  }
  boxes = std::move(sorted);
}

Scene build_scene(const std::vector<Object>& objects, const std::vector<Solid>& bodies, std::size_t cap) {
  Scene scene;
  const std::vector<bool> drawn = drawn_in_view(objects);
  std::vector<std::pair<double, std::size_t>> chosen;  // screen size, object
  bool first = true;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!drawn[i] || objects[i].body >= bodies.size()) continue;
    const Extent e = extent_of(corners_of(bodies[objects[i].body]));
    if (!finite(e)) continue;
    if (first) {
      scene.left = e.left, scene.top = e.top, scene.right = e.right, scene.bottom = e.bottom;
      first = false;
    } else {
      scene.left = std::min(scene.left, e.left);
      scene.top = std::min(scene.top, e.top);
      scene.right = std::max(scene.right, e.right);
      scene.bottom = std::max(scene.bottom, e.bottom);
    }
    chosen.push_back({(e.right - e.left) * (e.bottom - e.top), i});
  }
  scene.candidates = chosen.size();
  if (chosen.size() > cap) {
    std::nth_element(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(cap), chosen.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    chosen.resize(cap);
  }
  std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  scene.boxes.reserve(chosen.size());
  for (const auto& [size, index] : chosen) {
    SceneBox box;
    box.object = index;
    box.solid = bodies[objects[index].body];
    box.corners = outline_of(corners_of(box.solid), box.outline);
    box.depth = dot(centre_of(box.solid), eye);
    scene.boxes.push_back(box);
  }
  sort_back_to_front(scene.boxes);
  return scene;
}

bool contains(const SceneBox& box, ScreenPoint p) {
  if (box.corners < 3) return false;
  // Inside a convex outline: on the same side of every edge.
  bool positive = false, negative = false;
  for (int i = 0; i < box.corners; ++i) {
    const double c = screen_cross(box.outline[i], box.outline[(i + 1) % box.corners], p);
    if (c > 0) positive = true;
    if (c < 0) negative = true;
    if (positive && negative) return false;
  }
  return true;
}

std::size_t box_at(const Scene& scene, ScreenPoint p) {
  for (std::size_t i = scene.boxes.size(); i-- > 0;)
    if (contains(scene.boxes[i], p)) return i;
  return no_box;
}

Viewport fit(const Scene& scene, int width, int height, int margin) {
  Viewport v;
  const double w = std::max(1.0, static_cast<double>(width - 2 * margin));
  const double h = std::max(1.0, static_cast<double>(height - 2 * margin));
  const double sw = scene.right - scene.left, sh = scene.bottom - scene.top;
  if (sw > 0 && sh > 0) {
    v.scale = std::min(w / sw, h / sh);
  } else if (sw > 0) {
    v.scale = w / sw;
  } else if (sh > 0) {
    v.scale = h / sh;
  }
  v.offset_x = width / 2.0 - (scene.left + scene.right) / 2 * v.scale;
  v.offset_y = height / 2.0 - (scene.top + scene.bottom) / 2 * v.scale;
  return v;
}

}  // namespace host
