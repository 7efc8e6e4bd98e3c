// The own geometry of IFC products: the placement chain (IfcLocalPlacement
// over IfcAxis2Placement3D/2D) applied to the points of the shape items this
// reader understands, as a world-space box and as the box of the body in its
// own orientation; and whether the geometry is only two-dimensional. The
// rule, and what is left out, is in README.md.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ifc_model.h"
#include "step_file.h"

namespace ifc {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// A rigid placement (or, for mapped items, a scaled one): world = origin + axis[0]*x + axis[1]*y + axis[2]*z.
struct Transform {
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 origin;
    Vec3 apply(const Vec3& p) const;
    Vec3 rotate(const Vec3& v) const;
    Transform then(const Transform& inner) const;  // this ∘ inner
};

// A product's own geometry, in file length units.
struct ProductShape {
    Box box;            // world axes
    OrientedBox body;   // the same points in the body's own orientation
    // Only two-dimensional: no "Body" representation, and every
    // representation lies in a "Plan" context or holds only curves, points,
    // texts, fill areas and sets of them.
    bool flat = false;
};

class ProductGeometry {
public:
    explicit ProductGeometry(const step::File& file);

    // The own geometry of a product from its ObjectPlacement and
    // Representation attributes (null values allowed). Returns false when the
    // product has no representation.
    bool shape(const step::Value& placement, const step::Value& representation, ProductShape& out);

    // The world transform of an IfcObjectPlacement record (identity when not understood).
    Transform placement(std::uint32_t id);

private:
    enum class Kind : std::uint8_t;

    Kind kind(const step::Record& r) const { return kinds_[r.type]; }
    const step::Record* ref(const step::Value& v) const;
    bool point(const step::Value& v, Vec3& out) const;
    bool direction(const step::Value& v, Vec3& out) const;
    bool triple(const step::Value& v, Kind want, Vec3& out) const;
    Transform axis_placement(const step::Value& v) const;
    Transform transformation_operator(const step::Value& v) const;
    // Points of a shape item in its own coordinates; item_points remembers small results.
    void item(const step::Record& r, std::vector<Vec3>& out, int depth);
    void item_points(const step::Record& r, std::vector<Vec3>& out, int depth);
    // The points of a representation map's items in the map's own coordinates,
    // read once per map: a pointer into map_cache_, or to `scratch` when the
    // read ran out of its budget and is not kept.
    const std::vector<Vec3>* map_points(const step::Record& map, int depth, std::vector<Vec3>& scratch);
    // Whether a shape representation (its attributes) is two-dimensional: in
    // a "Plan" context, or only flat items.
    bool flat_representation(const step::Attributes& rep, int depth) const;
    bool plan_context(const step::Value& context) const;
    bool flat_item(const step::Record& item, int depth) const;
    void curve(const step::Record& r, std::vector<Vec3>& pts, int depth) const;
    void profile(const step::Record& r, std::vector<Vec3>& pts, int depth) const;
    void faces(const step::Attributes& a, std::size_t list, std::vector<Vec3>& out) const;
    void shell(const step::Record& r, std::vector<Vec3>& out) const;
    void point_list(const step::Value& v, std::vector<Vec3>& out) const;

    const step::File& file_;
    std::vector<Kind> kinds_;                              // by type index
    std::vector<std::uint32_t> placement_slot_;             // by record index: 1 + index into placements_, 0 none
    std::vector<Transform> placements_;
    std::unordered_map<std::size_t, std::vector<Vec3>> item_cache_;  // by record index
    std::unordered_map<std::uint32_t, std::vector<Vec3>> map_cache_;  // by the map's record id; distinct points
    std::vector<Vec3> points_;
    // The points of the current product's Body, Box and other representations.
    struct Tier {
        bool any = false;
        Box world, local;          // the points' boxes in world axes and in the placement's axes
        std::vector<Vec3> points;  // in placement coordinates, while there are few enough to fit a box to
        bool many = false;         // too many: only the boxes are kept
        void clear();
        void add(const Vec3& p, const Transform& world);
    };
    Tier tiers_[3];
    // Items, curves and profiles visited for the current product: a bound on
    // the work that shared or looping references can cause.
    static constexpr std::size_t max_steps = 1'000'000;
    mutable std::size_t steps_ = 0;
    bool spent() const;
};

}  // namespace ifc
