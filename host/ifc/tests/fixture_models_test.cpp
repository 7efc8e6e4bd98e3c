// The real sample files (read in place from the shared fixtures folder):
// counts, decoded non-ASCII names and typed property values. The expected
// counts were taken from the files with a separate script over their text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ifc_model.h"

namespace {

using ifc::Model;

// Joins the YOLM_IFC_FIXTURES macro, which must expand to a wide string, and the file name with a
// backslash. The fixtures are read where they lie and are never copied.
std::wstring fixture(const wchar_t* name) { return std::wstring(YOLM_IFC_FIXTURES) + L"\\" + name; }

// Counts every object whose entity is set, except IfcProject. The root has an empty entity, so it
// drops out too. Each test adds 0 or 1, so a model with root, project and 8 products gives 8.
std::size_t products(const Model& m) {
    std::size_t n = 0;
    for (const ifc::Object& o : m.objects) n += !o.entity.empty() && o.entity != "IfcProject";
    return n;
}

// One row of expected figures per fixture file, in the order given by the comment inside the table
// below.
struct Counts {
    const wchar_t* file;
    const char* schema;
    std::size_t products, assemblies, property_sets, assignments, root_children;
};

// Each row loads its file from scratch and checks it against every figure in that row, then checks
// the GlobalId lookup for every non-root object.
TEST(FixtureModels, OpenWithTheExpectedCounts) {
    const Counts rows[] = {
        // file, schema, products, element assemblies, property sets, (object, set) pairs, top nodes
        {L"4walls1floorSite.ifc", "IFC2X3", 8, 0, 46, 56, 1},
        {L"AC20-FZK-Haus.ifc", "IFC4", 127, 0, 306, 306, 4},
        {L"House.ifc", "IFC2X3", 201, 0, 76, 76, 1},
        {L"ISSUE_021_Mini Project.ifc", "IFC2X3", 3697, 1051, 1788, 11985, 1},
        {L"Sample_entities.ifc", "IFC2X3", 10, 0, 24, 33, 1},
        {L"duplex.ifc", "IFC2X3", 295, 0, 1459, 2329, 1},
    };
    for (const Counts& r : rows) {
        // Narrows the wide file name one element at a time. This is only readable for ASCII names,
        // which all the rows use.
        SCOPED_TRACE(testing::Message() << "file " << std::string(r.file, r.file + wcslen(r.file)));
        Model m = ifc::load_model(fixture(r.file));
        EXPECT_EQ(std::string(r.schema), m.schema);
        EXPECT_EQ(r.products, products(m));
        EXPECT_EQ(r.assemblies, m.count("IfcElementAssembly"));
        EXPECT_EQ(r.property_sets, m.property_sets.size());
        // An object listed by a set counts once for each set it has, so this can exceed the number
        // of sets (56 against 46 in the first row).
        std::size_t pairs = 0;
        for (const ifc::Object& o : m.objects) pairs += o.property_sets.size();
        EXPECT_EQ(r.assignments, pairs);
        // Objects that no relationship places anywhere also hang from the root, so this is not
        // always just the project.
        EXPECT_EQ(r.root_children, m.objects[Model::root].children.size());
        EXPECT_EQ(1u, m.count("IfcProject"));
        // Every product with a GlobalId is found by it.
        for (ifc::Index i = 1; i < m.objects.size(); ++i)
            if (!m.objects[i].global_id.empty()) {
                // The loop starts at 1 to skip the root. find returns the first object with a
                // GlobalId, so a repeated GlobalId would also fail here. ASSERT stops the row at
                // the first mismatch.
                ASSERT_EQ(i, m.find(m.objects[i].global_id)) << m.objects[i].global_id;
            }
    }
}

// Assemblies in this file have no representation of their own. A box is expected exactly when they
// have parts, so their boxes can only come from the parts.
TEST(FixtureModels, TheSteelStructureHasAssembliesOfParts) {
    Model m = ifc::load_model(fixture(L"ISSUE_021_Mini Project.ifc"));
    std::size_t parts = 0, empty = 0;
    for (const ifc::Object& o : m.objects)
        if (o.entity == "IfcElementAssembly") {
            parts += o.children.size();
            EXPECT_FALSE(o.has_representation);
            EXPECT_EQ(!o.children.empty(), o.has_box) << o.global_id << ": a box when it has parts";
            empty += o.children.empty();
        }
    // Three assemblies in the file have no parts; these are the ones expected without a box.
    EXPECT_EQ(3u, empty) << "assemblies without parts";
    EXPECT_EQ(2746u - 3u, parts) << "all aggregated objects but site, building and storey";
    // Indexing with find's result assumes the GlobalId exists; a miss would give no_index.
    const ifc::Object& a = m.objects[m.find("1CSYMQ00006Z4oE38rDJ4n")];
    EXPECT_EQ(L"KOKER", a.name);
    EXPECT_EQ(L"A/9016", a.tag);
    // This assembly hangs directly under a storey, not under another assembly.
    EXPECT_EQ("IfcBuildingStorey", m.objects[a.parent].entity);
    const ifc::Object& beam = m.objects[m.find("1CBNfY0004DZ4oDpWmD3am")];
    EXPECT_EQ(L"H80/80/8", beam.description);
    EXPECT_EQ(L"M/14", beam.tag);
    // A part's parent is the assembly that aggregates it, even though it is also a product in the
    // storey.
    EXPECT_EQ("IfcElementAssembly", m.objects[beam.parent].entity);
    EXPECT_TRUE(beam.has_box);
    // A length_unit of 0.001 means the file counts in millimetres, so boxes are scaled by a
    // thousandth into metres.
    EXPECT_DOUBLE_EQ(0.001, m.length_unit);
}

struct Name {
    const wchar_t* file;
    const char* global_id;
    const char* entity;
    const wchar_t* name;
};

// Each row reloads its file, so rows are independent of one another. ASSERT_NE stops a row before
// no_index is used as an index.
TEST(FixtureModels, DecodeNonAsciiNames) {
    const Name rows[] = {
        {L"House.ifc", "1bZ4JAGS57BRc29tuQeGlP", "IfcBuildingStorey", L"\u0423\u0440\u043e\u0432\u0435\u043d\u044c 1"},
        {L"House.ifc", "2ScB0b_Z1FQRFCzNdZeouf", "IfcWallStandardCase", L"\u0421\u0442\u0435\u043d\u0430: 400\u043c\u043c"},
        {L"AC20-FZK-Haus.ifc", "0KMpiAlnb52RgQuM1CwVfd", "IfcSite", L"Gelaende"},
        {L"Sample_entities.ifc", "3gabj5DLb5ChBnNNoMHCou", "IfcBuildingStorey", L"Erdgeschoss"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        Model m = ifc::load_model(fixture(rows[i].file));
        ifc::Index at = m.find(rows[i].global_id);
        ASSERT_NE(ifc::no_index, at) << "row " << i;
        EXPECT_EQ(std::string(rows[i].entity), m.objects[at].entity) << "row " << i;
        EXPECT_EQ(std::wstring(rows[i].name), m.objects[at].name) << "row " << i;
    }
}

// A row gives either text, when text is non-null, or a number. Booleans are written as 1 or 0, and
// integers as whole numbers.
struct Prop {
    const wchar_t* file;
    const char* global_id;
    const wchar_t* pset;
    const wchar_t* property;
    ifc::ValueType type;
    double number;
    const wchar_t* text;
};

TEST(FixtureModels, AnswerTypedPropertyValues) {
    using T = ifc::ValueType;
    const Prop rows[] = {
        {L"duplex.ifc", "1hOSvn6df7F8_7GcBWlRGQ", L"Pset_DoorCommon", L"IsExternal", T::boolean, 1, nullptr},
        {L"duplex.ifc", "1hOSvn6df7F8_7GcBWlRGQ", L"PSet_Revit_Type_Construction", L"Function", T::integer, 1, nullptr},
        {L"duplex.ifc", "1hOSvn6df7F8_7GcBWlRGQ", L"PSet_Revit_Identity Data", L"Mark", T::text, 0, L"A101"},
        {L"duplex.ifc", "1hOSvn6df7F8_7GcBWlRGQ", L"PSet_Revit_Type_Dimensions", L"Width", T::number, 1.25, nullptr},
        {L"4walls1floorSite.ifc", "3PB9xD$H12d9JE$nx254cN", L"Constraints", L"Room Bounding", T::boolean, 1, nullptr},
        {L"4walls1floorSite.ifc", "3PB9xD$H12d9JE$nx254cN", L"Constraints", L"Base is Attached", T::boolean, 0, nullptr},
        {L"4walls1floorSite.ifc", "3PB9xD$H12d9JE$nx254cN", L"Constraints", L"Base Constraint", T::text, 0, L"Level: Level 0"},
        {L"4walls1floorSite.ifc", "3PB9xD$H12d9JE$nx254cN", L"Dimensions", L"Length", T::number, 5000, nullptr},
        {L"4walls1floorSite.ifc", "3PB9xD$H12d9JE$nx254cN", L"Pset_WallCommon", L"Reference", T::text, 0, L"Cav - 102 75i 100 p - Lwt"},
        {L"Sample_entities.ifc", "3gabj5DLb5ChBnNNoMHCou", L"Abmessungen", L"H\u00f6he f\u00fcr Berechnung", T::number, 1000, nullptr},
        {L"Sample_entities.ifc", "3gabj5DLb5ChBnNNoMHCou", L"Grafiken(Type)", L"Farbe", T::integer, 12615935, nullptr},
        {L"Sample_entities.ifc", "3gabj5DLb5ChBnNNoMHCou", L"Grafiken(Type)", L"Symbol", T::text, 0,
         L"Ansicht_Ebene_CAx - Kreis: A_Ebenen - Grundri\u00df"},
        {L"Sample_entities.ifc", "3gabj5DLb5ChBnNNoMHCou", L"ID-Daten", L"Geb\u00e4udegeschoss", T::boolean, 1, nullptr},
        {L"Sample_entities.ifc", "3gabj5DLb5ChBnNNoMHCou", L"ID-Daten", L"Name", T::text, 0, L"Erdgeschoss"},
        {L"Sample_entities.ifc", "3gabj5DLb5ChBnNNoMHCou", L"Abh\u00e4ngigkeiten", L"Ansicht", T::number, 0, nullptr},
        {L"AC20-FZK-Haus.ifc", "1Oms875aH3Wg$9l65H2ZGw", L"ArchiCADProperties", L"Typ", T::text, 0, L"T\u00fcr"},
        {L"AC20-FZK-Haus.ifc", "1Oms875aH3Wg$9l65H2ZGw", L"ArchiCADProperties", L"Gesch\u00fctzt", T::boolean, 0, nullptr},
        {L"AC20-FZK-Haus.ifc", "1Oms875aH3Wg$9l65H2ZGw", L"AC_Pset_IFC_T\u00fcr_-_Eine_\u00d6ffnunsgrichtung",
         L"Fixpunkte 0-Kein,1-2D,2-3D,3-Alle", T::number, 3, nullptr},
        {L"AC20-FZK-Haus.ifc", "1Oms875aH3Wg$9l65H2ZGw", L"ArchiCADProperties", L"Gr\u00f6\u00dfe Wandloch", T::text, 0, L"0,88x2,01"},
        {L"ISSUE_021_Mini Project.ifc", "1CA3tC0000OJ4oDpStCJCq", L"Tekla Common", L"Finish", T::text, 0, L"Isolex N\u00b0 250"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Prop& r = rows[i];
        Model m = ifc::load_model(fixture(r.file));
        ifc::Index at = m.find(r.global_id);
        ASSERT_NE(ifc::no_index, at) << "row " << i;
        // The lookup takes an object index, a property set name and a property name. It returns
        // nullptr when no value is found.
        const ifc::PropertyValue* v = m.find_property(at, r.pset, r.property);
        ASSERT_NE(nullptr, v) << "row " << i;
        // The enum is compared as int so that a failure prints readable numbers.
        EXPECT_EQ(static_cast<int>(r.type), static_cast<int>(v->type)) << "row " << i;
        if (r.text) EXPECT_EQ(std::wstring(r.text), v->text) << "row " << i;
        else EXPECT_DOUBLE_EQ(r.number, v->number) << "row " << i;
    }
    // IfcLogical unknown is no value.
    Model sample = ifc::load_model(fixture(L"Sample_entities.ifc"));
    // Pset_BuildingStoreyCommon may be present on this storey, but its AboveGround property must
    // still give no answer.
    EXPECT_EQ(nullptr, sample.find_property(sample.find("3gabj5DLb5ChBnNNoMHCou"), L"Pset_BuildingStoreyCommon", L"AboveGround"));
}

// A root box between 3 m and 200 m on x and y shows the unit factor was applied. A millimetre file
// left unscaled would span thousands.
TEST(FixtureModels, BoxesAreInMetres) {
    // duplex.ifc is in metres, House.ifc in millimetres: both houses are some metres wide.
    for (const wchar_t* file : {L"duplex.ifc", L"House.ifc", L"AC20-FZK-Haus.ifc", L"4walls1floorSite.ifc"}) {
        Model m = ifc::load_model(fixture(file));
        const ifc::Object& root = m.objects[Model::root];
        ASSERT_TRUE(root.has_box);
        for (int k = 0; k < 2; ++k) {
            double size = root.box.max[k] - root.box.min[k];
            EXPECT_GT(size, 3.0) << "axis " << k;
            EXPECT_LT(size, 200.0) << "axis " << k;
        }
        // Every object that has a representation must also have a box; an object may have a box
        // without one, from its children.
        std::size_t with_box = 0, with_representation = 0;
        for (const ifc::Object& o : m.objects) {
            with_representation += o.has_representation;
            with_box += o.has_representation && o.has_box;
        }
        EXPECT_EQ(with_representation, with_box);
    }
}

TEST(FixtureModels, TheHouseDrawnFromItsBodies) {
    Model m = ifc::load_model(fixture(L"AC20-FZK-Haus.ifc"));
    // The south wall of the ground floor: placed at x = 12 m facing -x, a
    // profile 12 m by 0.3 m, 2.7 m high. Its three openings (two windows,
    // the terrace door) reach out of both faces; its box is its own.
    const ifc::Object& wall = m.objects[m.find("16DNNqzfP2thtfaOflvsKA")];
    EXPECT_EQ(L"Wand-Ext-ERDG-4", wall.name);
    // The three children come from the voids relationship, which places openings under the wall
    // they cut.
    ASSERT_EQ(3u, wall.children.size());
    for (ifc::Index c : wall.children) EXPECT_EQ("IfcOpeningElement", m.objects[c].entity);
    // The tolerance is a micrometre, in metres. The wall's box must not grow by its openings even
    // though they stick out of it.
    const double lo[3] = {0, 0, 0}, hi[3] = {12, 0.3, 2.7};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], wall.box.min[k], 1e-6) << k;
        EXPECT_NEAR(hi[k], wall.box.max[k], 1e-6) << k;
    }
    // The plan annotations are drawings; the rafters, breps rising 30
    // degrees in upright placements, are boxes along their slope.
    std::size_t annotations = 0, rafters = 0;
    for (const ifc::Object& o : m.objects) {
        if (o.entity == "IfcAnnotation") {
            ++annotations;
            // Annotations get no body, so they are left out of the oriented boxes.
            EXPECT_EQ(ifc::no_index, o.body) << o.global_id;
        }
        if (o.entity != "IfcMember") continue;
        ++rafters;
        ASSERT_NE(ifc::no_index, o.body) << o.global_id;
        // Each IfcMember must have an oriented box in m.bodies.
        const ifc::OrientedBox& b = m.bodies[o.body];
        // Picks the longest edge by comparing squared lengths, which gives the same order without
        // sqrt.
        const double* longest = b.edge[0];
        for (const auto& e : b.edge)
            if (e[0] * e[0] + e[1] * e[1] + e[2] * e[2] > longest[0] * longest[0] + longest[1] * longest[1] + longest[2] * longest[2]) longest = e;
        // run is the edge's horizontal length. fabs makes a falling edge count the same as a
        // rising one, so rise over run must be tan 30°, about 0.57735.
        const double run = std::sqrt(longest[0] * longest[0] + longest[1] * longest[1]);
        EXPECT_NEAR(std::tan(3.14159265358979 / 6), std::fabs(longest[2]) / run, 1e-4) << o.global_id;
    }
    EXPECT_EQ(14u, annotations);
    EXPECT_EQ(42u, rafters);
}

}  // namespace
