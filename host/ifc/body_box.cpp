#include "body_box.h"

#include <algorithm>
#include <cmath>

namespace ifc {
namespace {

constexpr double quarter_turn = 1.57079632679489661923;
// A turn is taken when it is at least this large (3 degrees; a smaller one
// would not show) and makes the box's cross-section at least this much smaller.
constexpr double least_turn = 0.0523598775598298873;
constexpr double worth_turning = 0.95;
// Edges of a convex outline tried as a side of the smallest rectangle around it.
constexpr std::size_t max_edges_tried = 256;

struct Flat {
    double u = 0, v = 0;
};

double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 scaled(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 sum(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

void extent(const std::vector<Vec3>& pts, const Vec3& axis, double& lo, double& hi) {
    lo = hi = dot(pts.front(), axis);
    for (const Vec3& p : pts) {
        const double d = dot(p, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

double cross(const Flat& o, const Flat& a, const Flat& b) { return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u); }

// The convex outline of points in a plane, counter-clockwise, without
// points in the middle of an edge (Andrew's monotone chain).
std::vector<Flat> outline(std::vector<Flat> p) {
    std::sort(p.begin(), p.end(), [](const Flat& a, const Flat& b) { return a.u < b.u || (a.u == b.u && a.v < b.v); });
    p.erase(std::unique(p.begin(), p.end(), [](const Flat& a, const Flat& b) { return a.u == b.u && a.v == b.v; }), p.end());
    if (p.size() < 3) return p;
    std::vector<Flat> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);  // the last point repeats the first
    return h;
}

// The smallest rectangle around a convex outline has a side along one of its
// edges: the turn of the u axis (within an eighth of a turn either way) that
// lays it along such a side, and the rectangle's area.
void smallest_rectangle(const std::vector<Flat>& h, double& turn, double& area) {
    turn = 0;
    area = -1;
    const std::size_t n = h.size();
    const std::size_t step = std::max<std::size_t>(1, n / max_edges_tried);
    for (std::size_t e = 0; e < n; e += step) {
        const Flat& a = h[e];
        const Flat& b = h[(e + 1) % n];
        if (a.u == b.u && a.v == b.v) continue;
        double t = std::atan2(b.v - a.v, b.u - a.u);
        while (t > quarter_turn / 2) t -= quarter_turn;
        while (t <= -quarter_turn / 2) t += quarter_turn;
        const double c = std::cos(t), s = std::sin(t);
        double lo_d = 0, hi_d = 0, lo_n = 0, hi_n = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double d = h[i].u * c + h[i].v * s, m = -h[i].u * s + h[i].v * c;
            if (i == 0 || d < lo_d) lo_d = d;
            if (i == 0 || d > hi_d) hi_d = d;
            if (i == 0 || m < lo_n) lo_n = m;
            if (i == 0 || m > hi_n) hi_n = m;
        }
        const double a_here = (hi_d - lo_d) * (hi_n - lo_n);
        if (area < 0 || a_here < area || (a_here == area && std::fabs(t) < std::fabs(turn))) {
            area = a_here;
            turn = t;
        }
    }
}

// Whether the points fill every corner of their box and lie nowhere else:
// then no turn can make the box smaller.
bool fills_its_box(const std::vector<Vec3>& pts, const Box& box) {
    double size = 0;
    for (int k = 0; k < 3; ++k) size = std::max(size, box.max[k] - box.min[k]);
    const double tol = 1e-9 * std::max(1.0, size);
    unsigned corners = 0;
    for (const Vec3& p : pts) {
        const double v[3] = {p.x, p.y, p.z};
        unsigned here = 0xFF;
        for (int k = 0; k < 3; ++k) {
            const bool at_lo = std::fabs(v[k] - box.min[k]) <= tol, at_hi = std::fabs(v[k] - box.max[k]) <= tol;
            if (!at_lo && !at_hi) return false;
            unsigned side = 0;
            for (unsigned c = 0; c < 8; ++c)
                if ((((c >> k) & 1) ? at_hi : at_lo)) side |= 1u << c;
            here &= side;
        }
        corners |= here;
    }
    return corners == 0xFF;
}

}  // namespace

OrientedBox placed_box(const Box& local, const Transform& world) {
    OrientedBox out;
    const Vec3 corner = world.apply({local.min[0], local.min[1], local.min[2]});
    out.corner[0] = corner.x, out.corner[1] = corner.y, out.corner[2] = corner.z;
    for (int k = 0; k < 3; ++k) {
        const Vec3 e = scaled(world.axis[k], local.max[k] - local.min[k]);
        out.edge[k][0] = e.x, out.edge[k][1] = e.y, out.edge[k][2] = e.z;
    }
    return out;
}

OrientedBox body_box(const std::vector<Vec3>& pts, const Box& box, const Transform& world) {
    if (pts.empty() || fills_its_box(pts, box)) return placed_box(box, world);
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    bool turned = false;
    std::vector<Flat> flat(pts.size());
    for (int round = 0; round < 2; ++round) {
        double best_ratio = worth_turning, best_turn = 0;
        int best_axis = -1;
        for (int k = 0; k < 3; ++k) {
            const Vec3 &a = axes[(k + 1) % 3], &b = axes[(k + 2) % 3];
            double lo_a, hi_a, lo_b, hi_b;
            extent(pts, a, lo_a, hi_a);
            extent(pts, b, lo_b, hi_b);
            const double now = (hi_a - lo_a) * (hi_b - lo_b);
            if (!(now > 0)) continue;  // flat across this axis already
            for (std::size_t i = 0; i < pts.size(); ++i) flat[i] = {dot(pts[i], a), dot(pts[i], b)};
            double turn = 0, area = -1;
            smallest_rectangle(outline(flat), turn, area);
            if (area < 0 || std::fabs(turn) < least_turn) continue;
            const double ratio = area / now;
            if (ratio < best_ratio) best_ratio = ratio, best_turn = turn, best_axis = k;
        }
        if (best_axis < 0) break;
        Vec3& a = axes[(best_axis + 1) % 3];
        Vec3& b = axes[(best_axis + 2) % 3];
        const double c = std::cos(best_turn), s = std::sin(best_turn);
        const Vec3 turned_a = sum(scaled(a, c), scaled(b, s));
        const Vec3 turned_b = sum(scaled(a, -s), scaled(b, c));
        a = turned_a;
        b = turned_b;
        turned = true;
    }
    if (!turned) return placed_box(box, world);
    OrientedBox out;
    Vec3 corner;
    for (int k = 0; k < 3; ++k) {
        double lo, hi;
        extent(pts, axes[k], lo, hi);
        corner = sum(corner, scaled(axes[k], lo));
        const Vec3 e = world.rotate(scaled(axes[k], hi - lo));
        out.edge[k][0] = e.x, out.edge[k][1] = e.y, out.edge[k][2] = e.z;
    }
    const Vec3 c = world.apply(corner);
    out.corner[0] = c.x, out.corner[1] = c.y, out.corner[2] = c.z;
    return out;
}

}  // namespace ifc
