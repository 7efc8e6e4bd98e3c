// What the reader makes of elements on two small models of our own, written
// as CAD programs write them (tests/models): openings stay out of the boxes
// of what they void, two-dimensional products keep their box but have no
// body, bodies are boxes in their own orientation (a wall turned 30 degrees,
// rafters sloping in their placement, in their extrusion's axis or in their
// brep's points), assemblies with and without a body of their own.
// Every expected value was worked out by hand from the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <tuple>
#include <vector>

#include "ifc_model.h"
#include "step_text_fixture.h"

namespace {

using ifc::Model;

std::wstring test_model(const wchar_t* name) { return std::wstring(YOLM_TEST_MODELS) + L"\\" + name; }

const wchar_t* const walls = L"walls_and_openings.ifc";  // IFC4, metres, the building 20 m along x and 10 m along y
const wchar_t* const roof = L"roof_and_assemblies.ifc";  // IFC2X3, millimetres

const Model& loaded(const wchar_t* file) {
    static const Model a = ifc::load_model(test_model(walls));
    static const Model b = ifc::load_model(test_model(roof));
    return std::wstring(file) == walls ? a : b;
}

const ifc::Object* named(const Model& m, const wchar_t* name) {
    for (const ifc::Object& o : m.objects)
        if (o.name == name) return &o;
    return nullptr;
}

struct BoxRow {
    const wchar_t* file;
    const wchar_t* name;
    double min[3], max[3];
};

void expect_box(const ifc::Object& o, const BoxRow& r, const std::string& what) {
    ASSERT_TRUE(o.has_box) << what;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(r.min[k], o.box.min[k], 1e-6) << what << " min[" << k << "]";
        EXPECT_NEAR(r.max[k], o.box.max[k], 1e-6) << what << " max[" << k << "]";
    }
}

std::string text(const wchar_t* w) { return std::string(w, w + std::wcslen(w)); }

TEST(ElementGeometry, OpeningsAreLeftOutOfTheBoxesOfWhatTheyVoid) {
    const BoxRow rows[] = {
        // The window opening reaches 0.1 m out of both faces of the south wall.
        {walls, L"South wall", {20, 10, 0}, {26, 10.3, 2.7}},
        {walls, L"Window opening", {21, 9.9, 0.9}, {22.2, 10.4, 2.1}},
        {walls, L"Window", {21, 10.1, 0.9}, {22.2, 10.2, 2.1}},
        // The inner wall runs along y (its placement turned a quarter); the door opening reaches 0.05 m out of it.
        {walls, L"Inner wall", {22.95, 10.3, 0}, {23.05, 13.7, 2.7}},
        {walls, L"Door opening", {22.9, 11.3, 0}, {23.1, 12.2, 2.1}},
        {walls, L"Door", {22.95, 11.3, 0}, {23.05, 12.2, 2.1}},
        // An IfcOpeningStandardCase 0.1 m above and below the upper floor's slab.
        {walls, L"Floor slab", {20, 10, 2.5}, {26, 14, 2.7}},
        {walls, L"Stair hole", {24, 10.5, 2.4}, {25, 13, 2.8}},
        // An IfcVoidingFeature notching the beam, beyond it on three sides.
        {walls, L"Ridge beam", {20, 13.8, 2.7}, {26, 14, 3}},
        {walls, L"Notch", {22.9, 13.75, 2.9}, {23.1, 14.05, 3.1}},
        // The storey holds slab and beam; their openings would take it to 2.4 .. 3.1 m and 14.05 m.
        {walls, L"Upper floor", {20, 10, 2.5}, {26, 14, 3}},
        // IFC2X3: the window opening 60 mm out of both faces.
        {roof, L"Front wall", {0, 0, 0}, {6, 0.24, 2.7}},
        {roof, L"Window opening", {2.5, -0.06, 1}, {3.5, 0.3, 2.2}},
        {roof, L"Ground floor", {0, 0, 0}, {6, 0.24, 2.7}},
    };
    for (const BoxRow& r : rows) {
        const ifc::Object* o = named(loaded(r.file), r.name);
        ASSERT_NE(nullptr, o) << text(r.name);
        expect_box(*o, r, text(r.file) + " " + text(r.name));
    }
    // The openings hang under what they void.
    for (auto [file, opening, element] : {std::tuple{walls, L"Window opening", L"South wall"}, std::tuple{walls, L"Door opening", L"Inner wall"},
                                          std::tuple{walls, L"Stair hole", L"Floor slab"}, std::tuple{walls, L"Notch", L"Ridge beam"},
                                          std::tuple{roof, L"Window opening", L"Front wall"}}) {
        const Model& m = loaded(file);
        EXPECT_EQ(named(m, element), &m.objects[named(m, opening)->parent]) << text(opening);
    }
}

TEST(ElementGeometry, TwoDimensionalProductsKeepTheirBoxButHaveNoBody) {
    const BoxRow flat[] = {
        // Curves and a text in the Plan context's Annotation subcontext.
        {walls, L"Dimension", {19, 8.8, 0}, {27, 9.2, 0}},
        // A curve set in the Plan context itself.
        {walls, L"Bed symbol", {20.5, 11, 0}, {22.5, 12, 0}},
        // A surface model in the Plan context.
        {walls, L"Parking bay", {27, 11, 0}, {29, 13, 0}},
        // Only a 3D curve in the Model context's Axis subcontext.
        {walls, L"Reference line", {20, 13, 0}, {26, 13, 2.7}},
        // An IFC2X3 annotation of styled curves, which give no points: its placement point.
        {roof, L"Dimension", {-1, -2, 2.7}, {-1, -2, 2.7}},
    };
    for (const BoxRow& r : flat) {
        const ifc::Object* o = named(loaded(r.file), r.name);
        ASSERT_NE(nullptr, o) << text(r.name);
        EXPECT_TRUE(o->has_representation) << text(r.name);
        EXPECT_EQ(ifc::no_index, o->body) << text(r.file) << " " << text(r.name);
        expect_box(*o, r, text(r.file) + " " + text(r.name));
    }
    for (const wchar_t* solid : {L"South wall", L"Window", L"Garden wall"}) EXPECT_NE(ifc::no_index, named(loaded(walls), solid)->body) << text(solid);

    // A "Body" of curves is a body, here a line rising 30 degrees: a box
    // along it; an annotation is a drawing even with a solid.
    std::string d = ifc_test::spatial_records();
    d += "#40=IFCCARTESIANPOINT((0.,0.,0.));\n#41=IFCCARTESIANPOINT((3000.,0.,1732.0508075689));\n#42=IFCPOLYLINE((#40,#41));\n"
         "#43=IFCSHAPEREPRESENTATION(#5,'Body','Curve3D',(#42));\n#44=IFCPRODUCTDEFINITIONSHAPE($,$,(#43));\n"
         "#45=IFCBUILDINGELEMENTPROXY('0000000000000000000045',$,'Body of curves',$,$,$,#44,$,$);\n"
         "#46=IFCBOUNDINGBOX(#3,1000.,1000.,1000.);\n#47=IFCSHAPEREPRESENTATION(#5,'Body','BoundingBox',(#46));\n"
         "#48=IFCPRODUCTDEFINITIONSHAPE($,$,(#47));\n#49=IFCANNOTATION('0000000000000000000049',$,'Solid note',$,$,$,#48);\n";
    Model m = ifc::load_model_from_memory(ifc_test::step_file(d, "IFC4"));
    const ifc::Object& line = m.objects[m.find("0000000000000000000045")];
    ASSERT_NE(ifc::no_index, line.body);
    std::vector<double> lengths;
    for (const auto& e : m.bodies[line.body].edge) lengths.push_back(std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]));
    std::sort(lengths.begin(), lengths.end());
    EXPECT_NEAR(0, lengths[1], 1e-9);
    EXPECT_NEAR(3.4641016, lengths[2], 1e-6);
    const ifc::Object& note = m.objects[m.find("0000000000000000000049")];
    EXPECT_EQ(ifc::no_index, note.body);
    ASSERT_TRUE(note.has_box);
    EXPECT_NEAR(1.0, note.box.max[2], 1e-9);
}

struct Edge {
    double length;
    double dir[3];  // either way along it
};

struct BodyRow {
    const wchar_t* file;
    const wchar_t* name;
    Edge edges[3];  // longest first
};

TEST(ElementGeometry, BodiesAreBoxesInTheirOwnOrientation) {
    const double c = 0.86602540378443865, s = 0.5, h = 0.70710678118654752;  // cos 30, sin 30, cos 45
    const BodyRow rows[] = {
        {walls, L"South wall", {{6, {1, 0, 0}}, {2.7, {0, 0, 1}}, {0.3, {0, 1, 0}}}},
        // Its placement turned 30 degrees about z.
        {walls, L"Garden wall", {{4, {c, s, 0}}, {1, {0, 0, 1}}, {0.2, {-s, c, 0}}}},
        // Its extrusion turned to run along x.
        {walls, L"Ridge beam", {{6, {1, 0, 0}}, {0.3, {0, 0, 1}}, {0.2, {0, 1, 0}}}},
        // A brep in an upright placement rising 30 degrees, with plumb cuts 230.94 mm
        // high: along the slope 3000 / cos 30 + 230.94 sin 30, across it 230.94 cos 30.
        {roof, L"Left rafter", {{3.4641016 + 0.1154701, {c, 0, s}}, {0.2, {-s, 0, c}}, {0.08, {0, 1, 0}}}},
        // Its placement's z axis falls 30 degrees from the horizontal towards -x.
        {roof, L"Right rafter", {{3.4641016, {-c, 0, s}}, {0.2, {s, 0, c}}, {0.08, {0, 1, 0}}}},
        // An extrusion whose axis is turned 45 degrees in an upright placement.
        {roof, L"Brace", {{1.4142136, {h, 0, h}}, {0.1, {-h, 0, h}}, {0.08, {0, 1, 0}}}},
    };
    for (const BodyRow& r : rows) {
        const std::string what = text(r.file) + " " + text(r.name);
        const Model& m = loaded(r.file);
        const ifc::Object* o = named(m, r.name);
        ASSERT_NE(nullptr, o) << what;
        ASSERT_NE(ifc::no_index, o->body) << what;
        const ifc::OrientedBox& b = m.bodies[o->body];
        std::vector<Edge> got;
        for (const auto& e : b.edge) {
            const double l = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
            got.push_back({l, {e[0] / l, e[1] / l, e[2] / l}});
        }
        std::sort(got.begin(), got.end(), [](const Edge& x, const Edge& y) { return x.length > y.length; });
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(r.edges[k].length, got[k].length, 1e-6) << what << " edge " << k;
            const double along = got[k].dir[0] * r.edges[k].dir[0] + got[k].dir[1] * r.edges[k].dir[1] + got[k].dir[2] * r.edges[k].dir[2];
            EXPECT_NEAR(1.0, std::fabs(along), 1e-6) << what << " edge " << k;
        }
        // The body's corners span the object's own box: it holds every point.
        double lo[3], hi[3];
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 3; ++k) {
                double v = b.corner[k];
                for (int e = 0; e < 3; ++e) v += ((i >> e) & 1) * b.edge[e][k];
                if (i == 0 || v < lo[k]) lo[k] = v;
                if (i == 0 || v > hi[k]) hi[k] = v;
            }
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(lo[k], o->box.min[k] + 1e-6) << what << " axis " << k;
            EXPECT_GE(hi[k], o->box.max[k] - 1e-6) << what << " axis " << k;
        }
    }
    // The world boxes stay axis-aligned around the points.
    const BoxRow boxes[] = {
        {walls, L"Garden wall", {27.9, 10, 0}, {31.4641016, 12.1732051, 1}},
        {roof, L"Left rafter", {0, 0.96, 2.7}, {3, 1.04, 4.6629909}},
        {roof, L"Right rafter", {3, 0.96, 2.7}, {6.1, 1.04, 4.6052559}},
        {roof, L"Brace", {0.9292893, 0.96, 2.7}, {2, 1.04, 3.7707107}},
    };
    for (const BoxRow& r : boxes) expect_box(*named(loaded(r.file), r.name), r, text(r.file) + " " + text(r.name));
}

TEST(ElementGeometry, AssembliesWithAndWithoutABodyOfTheirOwn) {
    const Model& m = loaded(roof);
    // Without a body: the box of its three members.
    const ifc::Object* truss = named(m, L"Truss");
    ASSERT_NE(nullptr, truss);
    EXPECT_FALSE(truss->has_representation);
    EXPECT_EQ(ifc::no_index, truss->body);
    EXPECT_EQ(3u, truss->children.size());
    expect_box(*truss, {roof, L"Truss", {0, 0.96, 2.7}, {6.1, 1.04, 4.6629909}}, "truss");
    // With a body 1.2 m high around parts 1.0 m high: the box holds both.
    const ifc::Object* balcony = named(m, L"Balcony");
    ASSERT_NE(nullptr, balcony);
    ASSERT_NE(ifc::no_index, balcony->body);
    EXPECT_EQ(2u, balcony->children.size());
    expect_box(*balcony, {roof, L"Balcony", {1.5, -1.2, 2.7}, {4.5, 0, 3.9}}, "balcony");
    expect_box(*named(m, L"Balcony railing"), {roof, L"", {1.5, -1.2, 2.9}, {4.5, -1.15, 3.8}}, "railing");
    const ifc::OrientedBox& b = m.bodies[balcony->body];
    const double corner[3] = {1.5, -1.2, 2.7}, edges[3][3] = {{3, 0, 0}, {0, 1.2, 0}, {0, 0, 1.2}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(corner[k], b.corner[k], 1e-9) << k;
        for (int e = 0; e < 3; ++e) EXPECT_NEAR(edges[e][k], b.edge[e][k], 1e-9) << e << " " << k;
    }
}

}  // namespace
