/*
 * Finds, for one product at a time, a world-space box and a box of the body in its own
 * orientation, from its placement and shape representations. Record types are mapped to a Kind
 * once. shape() resolves the placement chain and sorts representations into tiers: Body, then Box,
 * then any other. Items yield points through item, curve, profile and faces, and the points feed
 * the tiers' boxes. Placements, small items and representation maps are cached across products,
 * and a per-product step count bounds the work.
 */
#include "product_geometry.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string_view>

#include "body_box.h"

// Boxes come out alike in both builds only when doubles are computed in
// double precision (SSE2 in the 32-bit build, not the x87 unit).
static_assert(FLT_EVAL_METHOD == 0, "doubles must be computed in double precision");

namespace ifc {

using step::Attributes;
using step::Record;
using step::Value;
using VK = step::Value::Kind;

// Several entities share a Kind when the attributes this reader uses sit at the same positions;
// type names outside the table are "other".
enum class ProductGeometry::Kind : std::uint8_t {
    other,
    cartesian_point, direction, axis2_3d, axis2_2d, axis1, local_placement,
    product_shape, shape_representation, context, subcontext,
    extruded, boolean, half_space, bounding_box, faceted_brep, shell, face_surface_model, shell_surface_model,
    face_set, mapped_item, curve_set, swept_disk, block, cylinder, csg_solid,
    polyline, composite_curve, composite_segment, trimmed_curve, circle, ellipse, indexed_poly_curve,
    profile_rectangle, profile_circle, profile_ellipse, profile_i, profile_l, profile_u_c_t, profile_arbitrary, profile_composite,
    flat_other,  // two-dimensional items this reader takes no points from: texts, fill areas, other curves
};

namespace {

// Case-insensitive ASCII comparison, used for context types such as "Plan".
bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

Vec3 add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 scale(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(Vec3 a) { return std::sqrt(dot(a, a)); }

bool normalize(Vec3& v) {
    double l = length(v);
    // Lengths of at most 1e-12, NaN or infinity are refused and leave v unchanged.
    if (!(l > 1e-12) || !std::isfinite(l)) return false;
    v = scale(v, 1.0 / l);
    return true;
}

// Right-handed axes from a z direction and an approximate x direction.
void make_axes(Vec3 z, Vec3 x, Vec3 (&axis)[3]) {
    if (!normalize(z)) z = {0, 0, 1};
    // x loses its part along z. Example: z = (0,0,1) and x = (1,0,1) give x = (1,0,0).
    x = add(x, scale(z, -dot(x, z)));
    if (!normalize(x)) {
        // When x is parallel to z or zero, a world axis that is not nearly parallel to z takes its
        // place.
        x = std::fabs(z.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        x = add(x, scale(z, -dot(x, z)));
        normalize(x);
    }
    axis[0] = x;
    // z × x completes the axes as a right-handed set.
    axis[1] = cross(z, x);
    axis[2] = z;
}

double number(const Value& v, double fallback = 0) {
    // Any other kind, including $, gives the fallback.
    if (v.kind == VK::real || v.kind == VK::integer) return v.real;
    return fallback;
}

// A real attribute, also when written as a typed value (IFCLENGTHMEASURE(2.)).
double number_at(const Attributes& a, std::size_t i, double fallback = 0) {
    if (!a.has(i)) return fallback;
    const Value& v = a[i];
    if (v.kind == VK::typed && v.span > 1) return number(a.node(a.index_of(v) + 1), fallback);
    return number(v, fallback);
}

}  // namespace

// A combination of the axes, which transformation_operator may have scaled, so this is not always
// a pure rotation.
Vec3 Transform::rotate(const Vec3& v) const {
    return add(add(scale(axis[0], v.x), scale(axis[1], v.y)), scale(axis[2], v.z));
}

Vec3 Transform::apply(const Vec3& p) const { return add(origin, rotate(p)); }

// The result maps p to this->apply(inner.apply(p)): inner's axes and origin are carried into this
// frame.
Transform Transform::then(const Transform& inner) const {
    Transform t;
    for (int i = 0; i < 3; ++i) t.axis[i] = rotate(inner.axis[i]);
    t.origin = apply(inner.origin);
    return t;
}

ProductGeometry::ProductGeometry(const step::File& file) : file_(file) {
    static const std::pair<std::string_view, Kind> names[] = {
        {"IFCCARTESIANPOINT", Kind::cartesian_point},
        {"IFCDIRECTION", Kind::direction},
        {"IFCAXIS2PLACEMENT3D", Kind::axis2_3d},
        {"IFCAXIS2PLACEMENT2D", Kind::axis2_2d},
        {"IFCAXIS1PLACEMENT", Kind::axis1},
        {"IFCLOCALPLACEMENT", Kind::local_placement},
        {"IFCPRODUCTDEFINITIONSHAPE", Kind::product_shape},
        {"IFCSHAPEREPRESENTATION", Kind::shape_representation},
        {"IFCGEOMETRICREPRESENTATIONCONTEXT", Kind::context},
        {"IFCGEOMETRICREPRESENTATIONSUBCONTEXT", Kind::subcontext},
        {"IFCEXTRUDEDAREASOLID", Kind::extruded},
        {"IFCEXTRUDEDAREASOLIDTAPERED", Kind::extruded},
        {"IFCBOOLEANRESULT", Kind::boolean},
        {"IFCBOOLEANCLIPPINGRESULT", Kind::boolean},
        {"IFCHALFSPACESOLID", Kind::half_space},
        {"IFCPOLYGONALBOUNDEDHALFSPACE", Kind::half_space},
        {"IFCBOXEDHALFSPACE", Kind::half_space},
        {"IFCBOUNDINGBOX", Kind::bounding_box},
        {"IFCFACETEDBREP", Kind::faceted_brep},
        {"IFCFACETEDBREPWITHVOIDS", Kind::faceted_brep},
        {"IFCCLOSEDSHELL", Kind::shell},
        {"IFCOPENSHELL", Kind::shell},
        {"IFCCONNECTEDFACESET", Kind::shell},
        {"IFCFACEBASEDSURFACEMODEL", Kind::face_surface_model},
        {"IFCSHELLBASEDSURFACEMODEL", Kind::shell_surface_model},
        {"IFCTRIANGULATEDFACESET", Kind::face_set},
        {"IFCPOLYGONALFACESET", Kind::face_set},
        {"IFCMAPPEDITEM", Kind::mapped_item},
        {"IFCGEOMETRICCURVESET", Kind::curve_set},
        {"IFCGEOMETRICSET", Kind::curve_set},
        {"IFCSWEPTDISKSOLID", Kind::swept_disk},
        {"IFCBLOCK", Kind::block},
        {"IFCRIGHTCIRCULARCYLINDER", Kind::cylinder},
        {"IFCCSGSOLID", Kind::csg_solid},
        {"IFCPOLYLINE", Kind::polyline},
        {"IFCCOMPOSITECURVE", Kind::composite_curve},
        {"IFCCOMPOSITECURVESEGMENT", Kind::composite_segment},
        {"IFCTRIMMEDCURVE", Kind::trimmed_curve},
        {"IFCCIRCLE", Kind::circle},
        {"IFCELLIPSE", Kind::ellipse},
        {"IFCINDEXEDPOLYCURVE", Kind::indexed_poly_curve},
        {"IFCRECTANGLEPROFILEDEF", Kind::profile_rectangle},
        {"IFCROUNDEDRECTANGLEPROFILEDEF", Kind::profile_rectangle},
        {"IFCRECTANGLEHOLLOWPROFILEDEF", Kind::profile_rectangle},
        {"IFCCIRCLEPROFILEDEF", Kind::profile_circle},
        {"IFCCIRCLEHOLLOWPROFILEDEF", Kind::profile_circle},
        {"IFCELLIPSEPROFILEDEF", Kind::profile_ellipse},
        {"IFCISHAPEPROFILEDEF", Kind::profile_i},
        {"IFCASYMMETRICISHAPEPROFILEDEF", Kind::profile_i},
        {"IFCLSHAPEPROFILEDEF", Kind::profile_l},
        {"IFCUSHAPEPROFILEDEF", Kind::profile_u_c_t},
        {"IFCCSHAPEPROFILEDEF", Kind::profile_u_c_t},
        {"IFCTSHAPEPROFILEDEF", Kind::profile_u_c_t},
        {"IFCARBITRARYCLOSEDPROFILEDEF", Kind::profile_arbitrary},
        {"IFCARBITRARYPROFILEDEFWITHVOIDS", Kind::profile_arbitrary},
        {"IFCCOMPOSITEPROFILEDEF", Kind::profile_composite},
        {"IFCTEXTLITERAL", Kind::flat_other},
        {"IFCTEXTLITERALWITHEXTENT", Kind::flat_other},
        {"IFCANNOTATIONFILLAREA", Kind::flat_other},
        {"IFCANNOTATIONCURVEOCCURRENCE", Kind::flat_other},
        {"IFCANNOTATIONTEXTOCCURRENCE", Kind::flat_other},
        {"IFCANNOTATIONFILLAREAOCCURRENCE", Kind::flat_other},
        {"IFCANNOTATIONSYMBOLOCCURRENCE", Kind::flat_other},
        {"IFCANNOTATIONOCCURRENCE", Kind::flat_other},
        {"IFCLINE", Kind::flat_other},
        {"IFCOFFSETCURVE2D", Kind::flat_other},
        {"IFCOFFSETCURVE3D", Kind::flat_other},
        {"IFCBSPLINECURVE", Kind::flat_other},
        {"IFCBSPLINECURVEWITHKNOTS", Kind::flat_other},
        {"IFCRATIONALBSPLINECURVEWITHKNOTS", Kind::flat_other},
        {"IFCPOLYLOOP", Kind::flat_other},
        {"IFCCARTESIANPOINTLIST2D", Kind::flat_other},
        {"IFCCARTESIANPOINTLIST3D", Kind::flat_other},
    };
    // 0 means not cached yet; otherwise the value minus 1 is the index into placements_.
    placement_slot_.assign(file.records().size(), 0);
    // Indexed by the file's type-name index, so kind() is one lookup per record.
    kinds_.assign(file.type_names().size(), Kind::other);
    for (std::size_t t = 0; t < kinds_.size(); ++t)
        for (const auto& [name, k] : names)
            if (file.type_names()[t] == name) kinds_[t] = k;
}

// Each call counts one step. Once more than max_steps calls have been made since shape() reset the
// count, the walkers stop.
bool ProductGeometry::spent() const { return ++steps_ > max_steps; }

const Record* ProductGeometry::ref(const Value& v) const {
    return v.kind == VK::reference ? file_.find(v.ref) : nullptr;
}

bool ProductGeometry::point(const Value& v, Vec3& out) const { return triple(v, Kind::cartesian_point, out); }

bool ProductGeometry::direction(const Value& v, Vec3& out) const { return triple(v, Kind::direction, out); }

// A point or a direction: up to three numbers in the record's first attribute.
bool ProductGeometry::triple(const Value& v, Kind want, Vec3& out) const {
    const Record* r = ref(v);
    if (!r || kind(*r) != want) return false;
    Attributes a = file_.parse(*r);
    if (!a.has(0) || a[0].kind != VK::list) return false;
    double c[3] = {0, 0, 0};
    std::size_t n = 0;
    for (std::size_t m : a.members(a[0])) {
        if (n < 3) c[n] = number(a.node(m));
        ++n;
    }
    out = {c[0], c[1], c[2]};
    return n > 0;
}

// Identity unless v refers to one of the three placement kinds. A missing direction keeps its
// default: z up, x along world x.
Transform ProductGeometry::axis_placement(const Value& v) const {
    Transform t;
    const Record* r = ref(v);
    if (!r) return t;
    Kind k = kind(*r);
    if (k != Kind::axis2_3d && k != Kind::axis2_2d && k != Kind::axis1) return t;
    Attributes a = file_.parse(*r);
    if (a.has(0)) point(a[0], t.origin);
    Vec3 z{0, 0, 1}, x{1, 0, 0};
    if (k == Kind::axis2_3d) {
        if (a.has(1)) direction(a[1], z);
        if (a.has(2)) direction(a[2], x);
    } else if (k == Kind::axis2_2d) {
        // A 2D placement only turns x within the plane; its z stays up.
        if (a.has(1) && direction(a[1], x)) x.z = 0;
    } else if (a.has(1)) {
        direction(a[1], z);
    }
    make_axes(z, x, t.axis);
    return t;
}

// Scale defaults to 1, and Scale2 and Scale3 default to Scale. Example: Scale 2 with Scale2 $
// scales both x and y by 2.
Transform ProductGeometry::transformation_operator(const Value& v) const {
    // IfcCartesianTransformationOperator3D(Axis1, Axis2, LocalOrigin, Scale, Axis3[, Scale2, Scale3])
    // and the 2D forms (no Axis3).
    Transform t;
    const Record* r = ref(v);
    if (!r) return t;
    Attributes a = file_.parse(*r);
    Vec3 x{1, 0, 0}, z{0, 0, 1};
    if (a.has(0)) direction(a[0], x);
    if (a.has(4)) direction(a[4], z);
    if (a.has(2)) point(a[2], t.origin);
    double s = a.has(3) ? number(a[3], 1.0) : 1.0;
    double s2 = a.has(5) ? number(a[5], s) : s;
    double s3 = a.has(6) ? number(a[6], s) : s;
    // The axes are made unit length first and scaled after, so a non-uniform scale stretches the
    // mapped points.
    make_axes(z, x, t.axis);
    t.axis[0] = scale(t.axis[0], s);
    t.axis[1] = scale(t.axis[1], s2);
    t.axis[2] = scale(t.axis[2], s3);
    return t;
}

// Walks PlacementRelTo upward, collecting local transforms. It stops at a cached placement, a
// record that is no local placement, a $, a loop, or 10000 steps. The chain is then composed from
// the top down. Example: P1 relative to P2 relative to P3 gives P3, then P3·P2, then P3·P2·P1;
// each is cached and the last is returned.
Transform ProductGeometry::placement(std::uint32_t id) {
    // The chain from this placement up to the world, resolved from the top
    // down and remembered for every placement on the way.
    std::vector<std::pair<std::size_t, Transform>> chain;  // record index, local transform
    Transform above;
    const Record* r = file_.find(id);
    for (int guard = 0; r && guard < 10000; ++guard) {
        std::size_t index = file_.index_of(*r);
        if (placement_slot_[index]) { above = placements_[placement_slot_[index] - 1]; break; }
        if (kind(*r) != Kind::local_placement) break;
        Attributes a = file_.parse(*r);
        chain.push_back({index, a.has(1) ? axis_placement(a[1]) : Transform{}});
        r = a.has(0) && a[0].kind == VK::reference ? file_.find(a[0].ref) : nullptr;
        // A record already in the chain means a loop; the walk ends there, as if at the world.
        for (const auto& c : chain)
            if (r && c.first == file_.index_of(*r)) { r = nullptr; break; }  // a loop in the chain: stop at the world
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        above = above.then(it->second);
        placements_.push_back(above);
        placement_slot_[it->first] = static_cast<std::uint32_t>(placements_.size());
    }
    return above;
}

void ProductGeometry::curve(const Record& r, std::vector<Vec3>& pts, int depth) const {
    // Nesting deeper than 32 curves, or a spent budget, yields no more points.
    if (depth > 32 || spent()) return;
    Attributes a = file_.parse(r);
    switch (kind(r)) {
    case Kind::polyline:
        if (a.has(0) && a[0].kind == VK::list)
            for (std::size_t m : a.members(a[0])) {
                Vec3 p;
                if (point(a.node(m), p)) pts.push_back(p);
            }
        break;
    case Kind::composite_curve:
        if (a.has(0) && a[0].kind == VK::list)
            for (std::size_t m : a.members(a[0]))
                if (const Record* s = ref(a.node(m))) curve(*s, pts, depth + 1);
        break;
    case Kind::composite_segment:  // (Transition, SameSense, ParentCurve)
        if (a.has(2))
            if (const Record* c = ref(a[2])) curve(*c, pts, depth + 1);
        break;
    case Kind::trimmed_curve: {  // (BasisCurve, Trim1, Trim2, SenseAgreement, MasterRepresentation)
        const Record* basis = a.has(0) ? ref(a[0]) : nullptr;
        // A trimmed conic takes the corners of its whole conic, a box that holds any arc of it.
        if (basis && (kind(*basis) == Kind::circle || kind(*basis) == Kind::ellipse)) {
            curve(*basis, pts, depth + 1);  // the whole conic: a box that holds any arc of it
        } else {
            // Only trims given as points contribute; parameter values are no references, so
            // point() refuses them.
            for (std::size_t i = 1; i <= 2 && a.has(i); ++i)
                if (a[i].kind == VK::list)
                    for (std::size_t m : a.members(a[i])) {
                        Vec3 p;
                        if (point(a.node(m), p)) pts.push_back(p);
                    }
        }
        break;
    }
    case Kind::circle:
    case Kind::ellipse: {  // (Position, Radius) / (Position, SemiAxis1, SemiAxis2)
        Transform t = a.has(0) ? axis_placement(a[0]) : Transform{};
        double rx = number_at(a, 1), ry = kind(r) == Kind::ellipse ? number_at(a, 2) : rx;
        // Example: a circle of radius 2 gives (±2, ±2, 0) in its own placement, the square that
        // holds it.
        for (double sx : {-1.0, 1.0})
            for (double sy : {-1.0, 1.0}) pts.push_back(t.apply({sx * rx, sy * ry, 0}));
        break;
    }
    case Kind::indexed_poly_curve:  // (Points: IfcCartesianPointList2D/3D, Segments, SelfIntersect)
        if (a.has(0)) point_list(a[0], pts);
        break;
    default:
        break;
    }
}

void ProductGeometry::profile(const Record& r, std::vector<Vec3>& pts, int depth) const {
    // Composite profiles may nest at most 8 deep.
    if (depth > 8 || spent()) return;
    Attributes a = file_.parse(r);
    // Parameterised profiles: (ProfileType, ProfileName, Position, dimensions...),
    // centred on the Position (optional in IFC4).
    auto rectangle = [&](double w, double h) {
        Transform t = a.has(2) ? axis_placement(a[2]) : Transform{};
        for (double sx : {-0.5, 0.5})
            for (double sy : {-0.5, 0.5}) pts.push_back(t.apply({sx * w, sy * h, 0}));
    };
    switch (kind(r)) {
    case Kind::profile_rectangle: rectangle(number_at(a, 3), number_at(a, 4)); break;
    // Circles are given by their diameter; the hollow form reads the same Radius at attribute 4.
    case Kind::profile_circle: rectangle(2 * number_at(a, 3), 2 * number_at(a, 3)); break;
    case Kind::profile_ellipse: rectangle(2 * number_at(a, 3), 2 * number_at(a, 4)); break;
    case Kind::profile_i: rectangle(number_at(a, 3), number_at(a, 4)); break;       // OverallWidth, OverallDepth
    case Kind::profile_l: {                                                          // Depth, Width ($: Depth)
        double d = number_at(a, 3);
        // A $ Width falls back to the Depth.
        rectangle(number_at(a, 4, d), d);
        break;
    }
    // U, C and T profiles have their width at attribute 5 and their depth at attribute 4.
    case Kind::profile_u_c_t: rectangle(number_at(a, 4), number_at(a, 3)); break;   // Depth, FlangeWidth / Width
    case Kind::profile_arbitrary:                                                    // (ProfileType, ProfileName, OuterCurve)
        if (a.has(2))
            if (const Record* c = ref(a[2])) curve(*c, pts, 0);
        break;
    case Kind::profile_composite:  // (ProfileType, ProfileName, Profiles)
        if (a.has(2) && a[2].kind == VK::list)
            for (std::size_t m : a.members(a[2]))
                if (const Record* p = ref(a.node(m))) profile(*p, pts, depth + 1);
        break;
    default:
        break;
    }
}

void ProductGeometry::point_list(const Value& v, std::vector<Vec3>& out) const {
    // IfcCartesianPointList2D/3D(CoordList); 2D points get z = 0
    const Record* r = ref(v);
    if (!r) return;
    Attributes l = file_.parse(*r);
    if (!l.has(0) || l[0].kind != VK::list) return;
    // Extra coordinates are ignored, missing ones are 0, and entries that are not lists are
    // skipped.
    for (std::size_t m : l.members(l[0])) {
        const Value& coords = l.node(m);
        if (coords.kind != VK::list) continue;
        double c[3] = {0, 0, 0};
        std::size_t n = 0;
        for (std::size_t k : l.members(coords))
            if (n < 3) c[n++] = number(l.node(k));
        out.push_back({c[0], c[1], c[2]});
    }
}

// Every point of every bound is taken, inner bounds included. A loop that is not a list of points
// adds nothing.
void ProductGeometry::faces(const Attributes& a, std::size_t list, std::vector<Vec3>& out) const {
    // A list of IfcFace references: Face(Bounds) -> FaceBound(Bound, Orientation) -> PolyLoop(Polygon).
    if (!a.has(list) || a[list].kind != VK::list) return;
    for (std::size_t m : a.members(a[list])) {
        const Record* face = ref(a.node(m));
        if (!face) continue;
        Attributes f = file_.parse(*face);
        if (!f.has(0) || f[0].kind != VK::list) continue;
        for (std::size_t b : f.members(f[0])) {
            const Record* bound = ref(f.node(b));
            if (!bound) continue;
            Attributes fb = file_.parse(*bound);
            const Record* loop = fb.has(0) ? ref(fb[0]) : nullptr;
            if (!loop) continue;
            Attributes pl = file_.parse(*loop);
            if (!pl.has(0) || pl[0].kind != VK::list) continue;
            for (std::size_t p : pl.members(pl[0])) {
                Vec3 v;
                if (point(pl.node(p), v)) out.push_back(v);
            }
        }
    }
}

void ProductGeometry::shell(const Record& r, std::vector<Vec3>& out) const {
    if (kind(r) != Kind::shell) return;
    faces(file_.parse(r), 0, out);
}

void ProductGeometry::item_points(const Record& r, std::vector<Vec3>& out, int depth) {
    // Items are often shared (mapped items, repeated shapes): small ones are remembered.
    std::size_t index = file_.index_of(r);
    // The cache is keyed by record index and kept across products. A hit appends the points
    // without spending steps.
    auto hit = item_cache_.find(index);
    if (hit != item_cache_.end()) {
        out.insert(out.end(), hit->second.begin(), hit->second.end());
        return;
    }
    std::size_t from = out.size();
    item(r, out, depth);
    // Only results of at most 64 points that were not cut short by the budget are stored, so a
    // truncated list is never reused.
    if (out.size() - from <= 64 && steps_ <= max_steps) item_cache_.emplace(index, std::vector<Vec3>(out.begin() + static_cast<std::ptrdiff_t>(from), out.end()));
}

// The returned pointer points either into map_cache_ or into the caller's scratch. The caller must
// keep scratch alive while it reads the points.
const std::vector<Vec3>* ProductGeometry::map_points(const Record& map, int depth, std::vector<Vec3>& scratch) {
    auto hit = map_cache_.find(map.id);
    if (hit != map_cache_.end()) return &hit->second;
    scratch.clear();
    Attributes src = file_.parse(map);
    const Record* rep = src.has(1) ? ref(src[1]) : nullptr;
    if (rep && kind(*rep) == Kind::shape_representation) {
        Attributes ra = file_.parse(*rep);  // (ContextOfItems, Identifier, Type, Items)
        if (ra.has(3) && ra[3].kind == VK::list)
            for (std::size_t m : ra.members(ra[3]))
                if (const Record* i = ref(ra.node(m))) item_points(*i, scratch, depth + 1);
    }
    // Only the distinct finite points matter for a box (a brep lists each
    // corner once per face it bounds).
    std::erase_if(scratch, [](const Vec3& p) { return !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z); });
    // Lexicographic order brings equal points together, so unique drops only exact duplicates.
    auto less = [](const Vec3& p, const Vec3& q) { return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z < q.z; };
    auto same = [](const Vec3& p, const Vec3& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
    std::sort(scratch.begin(), scratch.end(), less);
    scratch.erase(std::unique(scratch.begin(), scratch.end(), same), scratch.end());
    if (steps_ > max_steps) return &scratch;  // cut short: not kept
    return &map_cache_.emplace(map.id, std::move(scratch)).first->second;
}

void ProductGeometry::item(const Record& first, std::vector<Vec3>& out, int depth) {
    // Nesting deeper than 16 items, or a spent budget, yields no more points.
    if (depth > 16 || spent()) return;
    const Record* r = &first;
    // Boolean results nest deeply along their first operand: walk it in a loop.
    while (r && kind(*r) == Kind::boolean) {
        if (spent()) return;
        Attributes a = file_.parse(*r);  // (Operator, FirstOperand, SecondOperand)
        if (a.has(0) && a[0].kind == VK::enumeration && a[0].raw == "UNION" && a.has(2))
            if (const Record* second = ref(a[2])) item(*second, out, depth + 1);
        r = a.has(1) ? ref(a[1]) : nullptr;
    }
    if (!r) return;
    Attributes a = file_.parse(*r);
    switch (kind(*r)) {
    case Kind::extruded: {  // (SweptArea, Position, ExtrudedDirection, Depth[, EndSweptArea])
        std::vector<Vec3> pts;
        if (a.has(0))
            if (const Record* p = ref(a[0])) profile(*p, pts, 0);
        // Tapered extrusions also take their end profile, extruded the same way as the first.
        if (a.has(4))
            if (const Record* p = ref(a[4])) profile(*p, pts, 0);
        Transform place = a.has(1) ? axis_placement(a[1]) : Transform{};
        Vec3 dir{0, 0, 1};
        if (a.has(2)) direction(a[2], dir);
        // A zero direction cannot be normalised and stays zero, so only the base profile's points
        // remain.
        normalize(dir);
        // Example: a 0.3 × 0.2 rectangle with Depth 3 along z gives eight points, at z 0 and z 3,
        // before the Position moves them.
        Vec3 along = scale(dir, number_at(a, 3));
        for (const Vec3& p : pts) {
            out.push_back(place.apply(p));
            out.push_back(place.apply(add(p, along)));
        }
        break;
    }
    case Kind::bounding_box: {  // (Corner, XDim, YDim, ZDim)
        Vec3 c;
        if (a.has(0)) point(a[0], c);
        double d[3] = {number_at(a, 1), number_at(a, 2), number_at(a, 3)};
        // Bit 0 picks the far side in x, bit 1 in y and bit 2 in z. Example: i = 5 gives (c.x +
        // XDim, c.y, c.z + ZDim).
        for (int i = 0; i < 8; ++i) out.push_back({c.x + (i & 1 ? d[0] : 0), c.y + (i & 2 ? d[1] : 0), c.z + (i & 4 ? d[2] : 0)});
        break;
    }
    case Kind::faceted_brep:  // (Outer[, Voids])
        if (a.has(0))
            if (const Record* sh = ref(a[0])) shell(*sh, out);
        break;
    case Kind::shell: faces(a, 0, out); break;
    case Kind::face_surface_model:   // (FbsmFaces: connected face sets)
    case Kind::shell_surface_model:  // (SbsmBoundary: shells)
        if (a.has(0) && a[0].kind == VK::list)
            for (std::size_t m : a.members(a[0]))
                if (const Record* sh = ref(a.node(m))) shell(*sh, out);
        break;
    case Kind::face_set:  // (Coordinates, ...)
        if (a.has(0)) point_list(a[0], out);
        break;
    case Kind::mapped_item: {  // (MappingSource: IfcRepresentationMap(MappingOrigin, MappedRepresentation), MappingTarget)
        const Record* source = a.has(0) ? ref(a[0]) : nullptr;
        if (!source) break;
        // A map is read once however often it is placed; each placement
        // only transforms its points.
        std::vector<Vec3> scratch;
        // The map's points are in the map's own frame.
        const std::vector<Vec3>* pts = map_points(*source, depth, scratch);
        if (pts->empty()) break;
        Attributes src = file_.parse(*source);
        Transform origin = src.has(0) ? axis_placement(src[0]) : Transform{};
        Transform target = a.has(1) ? transformation_operator(a[1]) : Transform{};
        // A mapped point is placed by the MappingOrigin first and then by the MappingTarget.
        Transform inner = target.then(origin);
        out.reserve(out.size() + pts->size());
        for (const Vec3& p : *pts) out.push_back(inner.apply(p));
        break;
    }
    case Kind::curve_set:  // (Elements: points and curves)
        if (a.has(0) && a[0].kind == VK::list)
            for (std::size_t m : a.members(a[0])) {
                const Record* e = ref(a.node(m));
                if (!e) continue;
                if (kind(*e) == Kind::cartesian_point) {
                    Vec3 p;
                    // The point is read through the same value, which refers to the point record.
                    if (point(a.node(m), p)) out.push_back(p);
                } else {
                    curve(*e, out, 0);
                }
            }
        break;
    case Kind::polyline:
    case Kind::composite_curve:
    case Kind::trimmed_curve:
    case Kind::circle:
    case Kind::ellipse:
    case Kind::indexed_poly_curve:
        curve(*r, out, 0);
        break;
    case Kind::swept_disk: {  // (Directrix, Radius, ...): the curve's points widened by the radius
        std::vector<Vec3> pts;
        if (a.has(0))
            if (const Record* c = ref(a[0])) curve(*c, pts, 0);
        double radius = number_at(a, 1);
        for (const Vec3& p : pts)
            for (int i = 0; i < 8; ++i)
                out.push_back({p.x + (i & 1 ? radius : -radius), p.y + (i & 2 ? radius : -radius), p.z + (i & 4 ? radius : -radius)});
        break;
    }
    case Kind::block:     // (Position, XLength, YLength, ZLength)
    case Kind::cylinder: {  // (Position, Height, Radius)
        Transform place = a.has(0) ? axis_placement(a[0]) : Transform{};
        double lo[3], hi[3];
        if (kind(*r) == Kind::block) {
            lo[0] = lo[1] = lo[2] = 0;
            hi[0] = number_at(a, 1), hi[1] = number_at(a, 2), hi[2] = number_at(a, 3);
        } else {
            double rad = number_at(a, 2);
            // A cylinder runs along its local z from 0 to Height, and spans ±Radius in x and y.
            lo[0] = lo[1] = -rad, lo[2] = 0;
            hi[0] = hi[1] = rad, hi[2] = number_at(a, 1);
        }
        for (int i = 0; i < 8; ++i) out.push_back(place.apply({i & 1 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 4 ? hi[2] : lo[2]}));
        break;
    }
    case Kind::csg_solid:  // (TreeRootExpression)
        if (a.has(0))
            if (const Record* e = ref(a[0])) item(*e, out, depth + 1);
        break;
    default:
        break;
    }
}

bool ProductGeometry::plan_context(const Value& v) const {
    // IfcGeometricRepresentationContext(ContextIdentifier, ContextType, ...) and
    // IfcGeometricRepresentationSubContext(..., ParentContext (7), ...): "Plan"
    // as its own type or its parent's.
    const Record* r = ref(v);
    // A chain of sub-contexts is followed up through ParentContext, at most four records. Anything
    // that is not a context ends the chain as not flat.
    for (int depth = 0; r && depth < 4; ++depth) {
        if (kind(*r) != Kind::context && kind(*r) != Kind::subcontext) return false;
        Attributes a = file_.parse(*r);
        // The raw text is compared without decoding, ignoring case: 'PLAN' counts too.
        if (a.has(1) && a[1].kind == VK::text && same_text(a[1].raw, "Plan")) return true;
        r = kind(*r) == Kind::subcontext && a.has(6) ? ref(a[6]) : nullptr;
    }
    return false;
}

bool ProductGeometry::flat_item(const Record& r, int depth) const {
    switch (kind(r)) {
    case Kind::cartesian_point:
    case Kind::polyline:
    case Kind::composite_curve:
    case Kind::trimmed_curve:
    case Kind::circle:
    case Kind::ellipse:
    case Kind::indexed_poly_curve:
    case Kind::curve_set:
    case Kind::flat_other:
        return true;
    // The depth bound stops maps of maps that refer back to themselves.
    case Kind::mapped_item: {  // a symbol: flat when what it maps is
        Attributes a = file_.parse(r);
        const Record* map = a.has(0) ? ref(a[0]) : nullptr;
        if (!map || depth > 4) return false;
        Attributes m = file_.parse(*map);
        const Record* rep = m.has(1) ? ref(m[1]) : nullptr;
        return rep && kind(*rep) == Kind::shape_representation && flat_representation(file_.parse(*rep), depth + 1);
    }
    default:
        return false;
    }
}

bool ProductGeometry::flat_representation(const Attributes& ra, int depth) const {
    // (ContextOfItems, RepresentationIdentifier, RepresentationType, Items)
    if (ra.has(0) && plan_context(ra[0])) return true;
    if (!ra.has(3) || ra[3].kind != VK::list) return false;
    bool any = false;
    for (std::size_t i : ra.members(ra[3])) {
        const Record* it = ref(ra.node(i));
        if (!it) continue;
        if (!flat_item(*it, depth)) return false;
        any = true;
    }
    // Every resolvable item must be flat, and at least one must exist; an empty list is not flat.
    return any;
}

void ProductGeometry::Tier::clear() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Boxes start inverted at ±infinity, so the first point added sets both bounds.
    any = many = false;
    points.clear();
    for (Box* b : {&world, &local})
        for (int k = 0; k < 3; ++k) b->min[k] = inf, b->max[k] = -inf;
}

void ProductGeometry::Tier::add(const Vec3& p, const Transform& to_world) {
    const Vec3 w = to_world.apply(p);
    // A point is dropped from both boxes if either its local or its world form is not finite.
    if (!finite(w) || !finite(p)) return;
    local.min[0] = std::min(local.min[0], p.x), local.max[0] = std::max(local.max[0], p.x);
    local.min[1] = std::min(local.min[1], p.y), local.max[1] = std::max(local.max[1], p.y);
    local.min[2] = std::min(local.min[2], p.z), local.max[2] = std::max(local.max[2], p.z);
    world.min[0] = std::min(world.min[0], w.x), world.max[0] = std::max(world.max[0], w.x);
    world.min[1] = std::min(world.min[1], w.y), world.max[1] = std::max(world.max[1], w.y);
    world.min[2] = std::min(world.min[2], w.z), world.max[2] = std::max(world.max[2], w.z);
    any = true;
    if (many) return;
    points.push_back(p);
    // Beyond body_fit_limit points, the kept points are dropped for good and many is set; body_box
    // then gets no points.
    if (points.size() > body_fit_limit) {
        many = true;
        points.clear();
    }
}

bool ProductGeometry::shape(const Value& placement_value, const Value& representation, ProductShape& out) {
    // The step budget is per product, and placements are resolved before any item is read.
    steps_ = 0;
    Transform world = placement_value.kind == VK::reference ? placement(placement_value.ref) : Transform{};
    const Record* shape = ref(representation);
    if (!shape) return false;
    // Body representations first; else the Box representation; else any other.
    for (auto& t : tiers_) t.clear();
    bool body = false, all_flat = true, any = false;
    if (kind(*shape) == Kind::product_shape) {
        Attributes ps = file_.parse(*shape);  // (Name, Description, Representations)
        if (ps.has(2) && ps[2].kind == VK::list)
            for (std::size_t m : ps.members(ps[2])) {
                const Record* rep = ref(ps.node(m));
                if (!rep || kind(*rep) != Kind::shape_representation) continue;
                Attributes ra = file_.parse(*rep);
                std::string_view id = ra.has(1) && ra[1].kind == VK::text ? ra[1].raw : std::string_view{};
                // Identifiers starting with "Body", such as "Body-FallBack", go to tier 0; exactly
                // "Box" goes to tier 1; any other identifier, or none, goes to tier 2. The raw
                // text is compared case-sensitively.
                int tier = id.substr(0, 4) == "Body" ? 0 : id == "Box" ? 1 : 2;
                any = true;
                body = body || tier == 0;
                // Once any Body representation has been seen, the shape is not flat. A shape with
                // no representations is not flat either (any stays false).
                all_flat = all_flat && !body && flat_representation(ra, 0);
                if (ra.has(3) && ra[3].kind == VK::list)
                    for (std::size_t i : ra.members(ra[3]))
                        if (const Record* it = ref(ra.node(i))) {
                            // points_ is reused as a buffer for each item; the tiers keep only
                            // what they need.
                            points_.clear();
                            item_points(*it, points_, 0);
                            for (const Vec3& p : points_) tiers_[tier].add(p, world);
                        }
            }
    }
    out.flat = any && all_flat;
    // The first tier with a finite point wins: Body over Box over the others. The points of the
    // lower tiers are still gathered.
    for (const Tier& t : tiers_)
        if (t.any) {
            out.box = t.world;
            out.body = body_box(t.points, t.local, world);  // no points kept when there are many
            return true;
        }
    // A representation this reader does not understand: the placement point.
    const double origin[3] = {world.origin.x, world.origin.y, world.origin.z};
    for (int k = 0; k < 3; ++k) out.box.min[k] = out.box.max[k] = origin[k];
    out.body = placed_box(Box{}, world);
    return true;
}

}  // namespace ifc
