// World boxes in metres from placements and shape items, and the rule for
// objects without understood geometry or without a representation.
#include <gtest/gtest.h>

#include <string>

#include "ifc_model.h"
#include "step_text_fixture.h"

namespace {

using ifc::Model;

// Builds a quoted 22-character GlobalId from a number by padding it on the left with zeros. For
// example, 49 gives twenty zeros followed by 49, inside single quotes.
std::string gid(int n) {
    std::string s = std::to_string(n);
    std::string quoted = "'";
    quoted.append(22 - s.size(), '0');
    quoted += s;
    quoted += '\'';
    return quoted;
}

// Adds products with geometry to the records from ifc_test::spatial_records(). Records #3, #4, #5,
// #7, #13, #18 and #19 referenced here come from there.
std::string geometry_file() {
    std::string d = ifc_test::spatial_records();
    // The rectangle is 4000 by 200 mm, centred at (2000,100), so it spans x 0..4000 and y 0..200
    // in profile space. Extruded 2500 it makes the wall, beam and column shape; the beam reuses
    // representation #44 through a second product shape.
    d += "#40=IFCCARTESIANPOINT((2000.,100.));\n"
         "#41=IFCAXIS2PLACEMENT2D(#40,$);\n"
         "#42=IFCRECTANGLEPROFILEDEF(.AREA.,$,#41,4000.,200.);\n"
         "#43=IFCEXTRUDEDAREASOLID(#42,#4,#13,2500.);\n"
         "#44=IFCSHAPEREPRESENTATION(#5,'Body','SweptSolid',(#43));\n"
         "#45=IFCPRODUCTDEFINITIONSHAPE($,$,(#44));\n"
         "#46=IFCCARTESIANPOINT((1000.,2000.,0.));\n"
         "#47=IFCAXIS2PLACEMENT3D(#46,$,$);\n"
         "#48=IFCLOCALPLACEMENT(#18,#47);\n"
         "#49=IFCWALL(" + gid(49) + ",$,'Wall',$,$,#48,#45,$);\n"
         "#50=IFCDIRECTION((0.,1.,0.));\n"
         "#51=IFCAXIS2PLACEMENT3D(#3,#13,#50);\n"
         "#52=IFCLOCALPLACEMENT(#7,#51);\n"
         "#53=IFCPRODUCTDEFINITIONSHAPE($,$,(#44));\n"
         "#54=IFCBEAM(" + gid(54) + ",$,'Rotated',$,$,#52,#53,$);\n"
         "#60=IFCCARTESIANPOINT((0.,0.,0.));\n"
         "#61=IFCCARTESIANPOINT((1000.,0.,0.));\n"
         "#62=IFCCARTESIANPOINT((1000.,500.,0.));\n"
         "#63=IFCCARTESIANPOINT((0.,500.,300.));\n"
         "#64=IFCPOLYLOOP((#60,#61,#62,#63));\n"
         "#65=IFCFACEOUTERBOUND(#64,.T.);\n"
         "#66=IFCFACE((#65));\n"
         "#67=IFCCLOSEDSHELL((#66));\n"
         "#68=IFCFACETEDBREP(#67);\n"
         "#69=IFCSHAPEREPRESENTATION(#5,'Body','Brep',(#68));\n"
         "#70=IFCPRODUCTDEFINITIONSHAPE($,$,(#69));\n"
         "#71=IFCLOCALPLACEMENT($,#4);\n"
         "#72=IFCSLAB(" + gid(72) + ",$,'Brep slab',$,$,#71,#70,$,$);\n"
         "#80=IFCBOUNDINGBOX(#3,100.,200.,300.);\n"
         "#81=IFCSHAPEREPRESENTATION(#5,'Body','BoundingBox',(#80));\n"
         "#82=IFCREPRESENTATIONMAP(#4,#81);\n"
         "#83=IFCCARTESIANPOINT((1000.,0.,0.));\n"
         "#84=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#83,2.,$);\n"
         "#85=IFCMAPPEDITEM(#82,#84);\n"
         "#86=IFCSHAPEREPRESENTATION(#5,'Body','MappedRepresentation',(#85));\n"
         "#87=IFCPRODUCTDEFINITIONSHAPE($,$,(#86));\n"
         "#88=IFCFURNISHINGELEMENT(" + gid(88) + ",$,'Mapped',$,$,#71,#87,$);\n"
         "#90=IFCPLANE(#4);\n"
         "#91=IFCHALFSPACESOLID(#90,.F.);\n"
         "#92=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#43,#91);\n"
         "#93=IFCSHAPEREPRESENTATION(#5,'Body','Clipping',(#92));\n"
         "#94=IFCPRODUCTDEFINITIONSHAPE($,$,(#93));\n"
         "#95=IFCCOLUMN(" + gid(95) + ",$,'Clipped',$,$,#71,#94,$);\n"
         "#100=IFCSPHERE(#4,500.);\n"
         "#101=IFCSHAPEREPRESENTATION(#5,'Body','CSG',(#100));\n"
         "#102=IFCPRODUCTDEFINITIONSHAPE($,$,(#101));\n"
         "#103=IFCCARTESIANPOINT((7000.,8000.,9000.));\n"
         "#104=IFCAXIS2PLACEMENT3D(#103,$,$);\n"
         "#105=IFCLOCALPLACEMENT($,#104);\n"
         "#106=IFCMEMBER(" + gid(106) + ",$,'Sphere',$,$,#105,#102,$);\n"
         "#110=IFCSHAPEREPRESENTATION(#5,'Body','CSG',(#100));\n"
         "#111=IFCBOUNDINGBOX(#3,1000.,1000.,1000.);\n"
         "#112=IFCSHAPEREPRESENTATION(#5,'Box','BoundingBox',(#111));\n"
         "#113=IFCPRODUCTDEFINITIONSHAPE($,$,(#110,#112));\n"
         "#114=IFCPLATE(" + gid(114) + ",$,'Boxed',$,$,#105,#113,$);\n"
         "#120=IFCELEMENTASSEMBLY(" + gid(120) + ",$,'Assembly',$,$,#48,$,$,.NOTDEFINED.,$);\n"
         "#121=IFCRELAGGREGATES(" + gid(121) + ",$,$,$,#120,(#54,#72));\n"
         "#122=IFCRELCONTAINEDINSPATIALSTRUCTURE(" + gid(122) + ",$,$,$,(#49,#120,#88,#95,#106,#114),#19);\n"
         "#125=IFCVIRTUALELEMENT(" + gid(125) + ",$,'Virtual',$,$,#71,$,$);\n"
         "#130=IFCCARTESIANPOINT((0.,0.));\n"
         "#131=IFCCARTESIANPOINT((3000.,0.));\n"
         "#132=IFCCARTESIANPOINT((3000.,1000.));\n"
         "#133=IFCPOLYLINE((#130,#131,#132,#130));\n"
         "#134=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#133);\n"
         "#135=IFCDIRECTION((0.,-1.,0.));\n"
         "#136=IFCAXIS2PLACEMENT3D(#3,#135,$);\n"
         "#137=IFCEXTRUDEDAREASOLID(#134,#136,#13,400.);\n"
         "#138=IFCSHAPEREPRESENTATION(#5,'Body','SweptSolid',(#137));\n"
         "#139=IFCPRODUCTDEFINITIONSHAPE($,$,(#138));\n"
         "#140=IFCRAILING(" + gid(140) + ",$,'Polyline',$,$,$,#139,$,$);\n";
    // step_file wraps the records into a complete STEP file text.
    return ifc_test::step_file(d);
}

struct Want {
    int id;
    bool has_representation;
    bool has_box;
    double min[3], max[3];
};

// Each box is checked in metres against a number traced by hand from the records.
TEST(Geometry, BoxesFollowPlacementsItemsAndChildren) {
    Model m = ifc::load_model_from_memory(geometry_file());
    // The unit assignment in the shared records makes the file millimetres.
    EXPECT_DOUBLE_EQ(0.001, m.length_unit);
    // Worked traces, all in metres. Wall #49: the profile box (0..4, 0..0.2, 0..2.5) moved by
    // (1,2) and by its storey placement, 3 m up. Beam #54: a reference direction of +y sends x to
    // y and y to -x, so x runs -0.2..0. Mapped #88: a 100×200×300 box scaled by 2 and moved 1 m
    // along x. Assembly #120: the union of #54 and #72. Railing #140: its axis of -y makes the
    // profile's y the world z and extrudes along -y.
    const Want rows[] = {
        {49, true, true, {1, 2, 3}, {5, 2.2, 5.5}},            // extrusion in a storey 3 m up
        {54, true, true, {-0.2, 0, 0}, {0, 4, 2.5}},           // turned a quarter round z
        {72, true, true, {0, 0, 0}, {1, 0.5, 0.3}},            // faceted brep
        {88, true, true, {1, 0, 0}, {1.2, 0.4, 0.6}},          // mapped item, moved and scaled by 2
        {95, true, true, {0, 0, 0}, {4, 0.2, 2.5}},            // clipped: the first operand
        {106, true, true, {7, 8, 9}, {7, 8, 9}},               // not understood: the placement point
        {114, true, true, {7, 8, 9}, {8, 9, 10}},              // body not understood: the Box representation
        {120, false, true, {-0.2, 0, 0}, {1, 4, 2.5}},         // assembly: its parts
        {7, false, true, {-0.2, 0, 0}, {8, 9, 10}},            // storey: everything in it
        {125, false, false, {0, 0, 0}, {0, 0, 0}},             // no representation, no children
        {140, true, true, {0, -0.4, 0}, {3, 0, 1}},            // polyline profile, extruded along -y, no placement
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Want& w = rows[i];
        // Builds the same padded GlobalId as gid, without the quotes.
        ifc::Index at = m.find(std::string(22 - std::to_string(w.id).size(), '0') + std::to_string(w.id));
        ASSERT_NE(ifc::no_index, at) << "row " << i;
        const ifc::Object& o = m.objects[at];
        EXPECT_EQ(w.has_representation, o.has_representation) << "row " << i << " " << o.entity;
        // ASSERT here because the box values mean nothing when there is no box.
        ASSERT_EQ(w.has_box, o.has_box) << "row " << i << " " << o.entity;
        if (!w.has_box) continue;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(w.min[k], o.box.min[k], 1e-9) << "row " << i << " min[" << k << "]";
            EXPECT_NEAR(w.max[k], o.box.max[k], 1e-9) << "row " << i << " max[" << k << "]";
        }
    }
    // Only the railing, which has no containing structure and so hangs from the root, reaches y =
    // -0.4. This shows the root box takes in objects outside the project.
    ASSERT_TRUE(m.objects[Model::root].has_box);
    EXPECT_NEAR(-0.4, m.objects[Model::root].box.min[1], 1e-9);
}

TEST(Geometry, AMapPlacedManyTimesGivesEachPlacementItsOwnBox) {
    // One triangle (0,0,0), (1000,0,0), (0,500,300) mm held by map #39, and
    // by map #42 with its origin 500 mm up; map #71 places #39 1 m along y.
    // Each product below places a map by its own mapping target.
    std::string d = ifc_test::spatial_records();
    d += "#30=IFCCARTESIANPOINT((0.,0.,0.));\n"
         "#31=IFCCARTESIANPOINT((1000.,0.,0.));\n"
         "#32=IFCCARTESIANPOINT((0.,500.,300.));\n"
         "#33=IFCPOLYLOOP((#30,#31,#32));\n"
         "#34=IFCFACEOUTERBOUND(#33,.T.);\n"
         "#35=IFCFACE((#34));\n"
         "#36=IFCCLOSEDSHELL((#35));\n"
         "#37=IFCFACETEDBREP(#36);\n"
         "#38=IFCSHAPEREPRESENTATION(#5,'Body','Brep',(#37));\n"
         "#39=IFCREPRESENTATIONMAP(#4,#38);\n"
         "#40=IFCCARTESIANPOINT((0.,0.,500.));\n"
         "#41=IFCAXIS2PLACEMENT3D(#40,$,$);\n"
         "#42=IFCREPRESENTATIONMAP(#41,#38);\n"
         "#43=IFCLOCALPLACEMENT($,#4);\n"
         "#50=IFCCARTESIANPOINT((2000.,0.,0.));\n"
         "#51=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#50,$,$);\n"
         "#52=IFCDIRECTION((0.,1.,0.));\n"
         "#53=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#52,$,#3,$,$);\n"
         "#54=IFCDIRECTION((1.,1.,0.));\n"
         "#55=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#54,$,#3,$,$);\n"
         "#56=IFCCARTESIANPOINT((0.,0.,1000.));\n"
         "#57=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#56,2.,$);\n"
         "#58=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#3,1.,$,3.,$);\n"
         "#59=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#3,$,$);\n"
         "#60=IFCMAPPEDITEM(#39,#59);\n"
         "#61=IFCMAPPEDITEM(#39,#51);\n"
         "#62=IFCMAPPEDITEM(#39,#53);\n"
         "#63=IFCMAPPEDITEM(#39,#55);\n"
         "#64=IFCMAPPEDITEM(#39,#57);\n"
         "#65=IFCMAPPEDITEM(#39,#58);\n"
         "#66=IFCMAPPEDITEM(#42,#59);\n"
         "#67=IFCCARTESIANPOINT((0.,1000.,0.));\n"
         "#68=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#67,$,$);\n"
         "#69=IFCMAPPEDITEM(#39,#68);\n"
         "#70=IFCSHAPEREPRESENTATION(#5,'Body','MappedRepresentation',(#69));\n"
         "#71=IFCREPRESENTATIONMAP(#4,#70);\n"
         "#72=IFCCARTESIANPOINT((5000.,0.,0.));\n"
         "#73=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#72,$,$);\n"
         "#74=IFCMAPPEDITEM(#71,#73);\n"
         "#75=IFCMAPPEDITEM(#71,#59);\n"
         "#76=IFCAXIS2PLACEMENT3D(#3,#13,#52);\n"
         "#77=IFCLOCALPLACEMENT($,#76);\n";
    // item is the mapped item placed by a product, placement is that product's local placement,
    // and what names the case in failure messages.
    struct Row {
        int item, placement;
        const char* what;
        double min[3], max[3];
    };
    // Row 63 turns the triangle 45°. (1,0) goes to (s,s) and (0,0.5) goes to (-0.5s,0.5s), which
    // gives the x range -0.5s..s.
    const double s = 0.70710678118654752;  // cos 45 degrees
    // Row 65: Scale2 of 3 stretches only y, 0.5 to 1.5. Row 74: map #71 already moves #39 1 m
    // along y, and #73 adds 5 m along x. The last row repeats the first after every other use, so
    // a box kept from an earlier placement of #39 would show up as a mismatch.
    const Row rows[] = {
        {60, 43, "as it stands", {0, 0, 0}, {1, 0.5, 0.3}},
        {61, 43, "moved 2 m along x", {2, 0, 0}, {3, 0.5, 0.3}},
        {62, 43, "turned a quarter round z", {-0.5, 0, 0}, {0, 1, 0.3}},
        {63, 43, "turned 45 degrees round z", {-0.5 * s, 0, 0}, {s, s, 0.3}},
        {64, 43, "scaled by 2, moved 1 m up", {0, 0, 1}, {2, 1, 1.6}},
        {65, 43, "y scaled by 3", {0, 0, 0}, {1, 1.5, 0.3}},
        {66, 43, "the other map, 0.5 m up", {0, 0, 0.5}, {1, 0.5, 0.8}},
        {74, 43, "map in a map, moved 5 m", {5, 1, 0}, {6, 1.5, 0.3}},
        {75, 43, "map in a map as it stands", {0, 1, 0}, {1, 1.5, 0.3}},
        {60, 77, "product turned a quarter", {-0.5, 0, 0}, {0, 1, 0.3}},
        {61, 77, "moved, product turned", {-0.5, 2, 0}, {0, 3, 0.3}},
        {60, 43, "as it stands, again", {0, 0, 0}, {1, 0.5, 0.3}},
    };
    // Each row writes three records, at id, id+1 and id+2. The proxy at id+2 takes its GlobalId
    // from its own number, so row i's proxy is 202+3i.
    int id = 200;
    // Turns a record number into a STEP reference, for example 61 into "#61".
    auto ref = [](int n) {
        std::string r(1, '#');
        r += std::to_string(n);
        return r;
    };
    for (const Row& r : rows) {
        // A fresh representation and product shape per row, so no two products share anything
        // above the mapped item.
        d += ref(id) + "=IFCSHAPEREPRESENTATION(#5,'Body','MappedRepresentation',(" + ref(r.item) + "));\n";
        d += ref(id + 1) + "=IFCPRODUCTDEFINITIONSHAPE($,$,(" + ref(id) + "));\n";
        d += ref(id + 2) + "=IFCBUILDINGELEMENTPROXY(" + gid(id + 2) + ",$,$,$,$," + ref(r.placement) + "," + ref(id + 1) + ",$,$);\n";
        id += 3;
    }
    Model m = ifc::load_model_from_memory(ifc_test::step_file(d));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        std::string g = std::to_string(202 + 3 * i);
        ifc::Index at = m.find(std::string(22 - g.size(), '0') + g);
        ASSERT_NE(ifc::no_index, at) << "row " << i;
        const ifc::Object& o = m.objects[at];
        ASSERT_TRUE(o.has_box) << "row " << i << " (" << rows[i].what << ")";
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(rows[i].min[k], o.box.min[k], 1e-9) << "row " << i << " (" << rows[i].what << ") min[" << k << "]";
            EXPECT_NEAR(rows[i].max[k], o.box.max[k], 1e-9) << "row " << i << " (" << rows[i].what << ") max[" << k << "]";
        }
    }
}

// The same 10-unit bounding box is read under each unit assignment. Its top must land at 10 times
// the factor, in metres.
TEST(Geometry, ConvertsLengthUnits) {
    const char* beam =
        "#20=IFCBOUNDINGBOX(#21,10.,10.,10.);\n#21=IFCCARTESIANPOINT((0.,0.,0.));\n"
        "#22=IFCSHAPEREPRESENTATION($,'Body','BoundingBox',(#20));\n#23=IFCPRODUCTDEFINITIONSHAPE($,$,(#22));\n"
        "#24=IFCBEAM('0000000000000000000024',$,'Beam',$,$,$,#23,$);\n";
    struct Row {
        std::string units;
        double factor;
    };
    // The first row has no units at all and must default to a factor of 1. In the centimetre row
    // the area unit comes first and must be passed over. The foot row needs the conversion-based
    // unit's measure of 0.3048 m.
    const Row rows[] = {
        {"", 1.0},
        {"#1=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n#5=IFCUNITASSIGNMENT((#1));\n", 1.0},
        {"#1=IFCSIUNIT(*,.LENGTHUNIT.,.CENTI.,.METRE.);\n#2=IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.);\n#5=IFCUNITASSIGNMENT((#2,#1));\n", 0.01},
        {"#1=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n#2=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.3048),#1);\n"
         "#3=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);\n#4=IFCCONVERSIONBASEDUNIT(#3,.LENGTHUNIT.,'FOOT',#2);\n#5=IFCUNITASSIGNMENT((#4));\n",
         0.3048},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Only rows with units point the project's last attribute at #5, the unit assignment.
        std::string project = rows[i].units.empty() ? "#6=IFCPROJECT('0000000000000000000006',$,'P',$,$,$,$,$,$);\n"
                                                    : "#6=IFCPROJECT('0000000000000000000006',$,'P',$,$,$,$,$,#5);\n";
        Model m = ifc::load_model_from_memory(ifc_test::step_file(rows[i].units + project + beam));
        EXPECT_DOUBLE_EQ(rows[i].factor, m.length_unit) << "row " << i;
        const ifc::Object& o = m.objects[m.find("0000000000000000000024")];
        ASSERT_TRUE(o.has_box) << "row " << i;
        // Tight tolerance, since scaling 10 by the factor should be exact up to rounding.
        EXPECT_NEAR(10 * rows[i].factor, o.box.max[2], 1e-12) << "row " << i;
    }
}

// Placements #3 and #4 refer to each other, and the extrusion has no profile size, a text where a
// number goes and no direction or depth. The boolean result uses itself for both operands, and the
// map has no origin. Loading must still finish, and the beam must keep a representation and a box.
TEST(Geometry, SurvivesPlacementLoopsAndBrokenGeometry) {
    std::string d =
        "#1=IFCCARTESIANPOINT((1000.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
        "#3=IFCLOCALPLACEMENT(#4,#2);\n#4=IFCLOCALPLACEMENT(#3,#2);\n"
        "#5=IFCEXTRUDEDAREASOLID(#6,$,$,$);\n#6=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,'wide',$);\n"
        "#7=IFCBOOLEANRESULT(.UNION.,#7,#7);\n#8=IFCMAPPEDITEM(#9,$);\n#9=IFCREPRESENTATIONMAP($,#10);\n"
        "#10=IFCSHAPEREPRESENTATION($,'Body',$,(#8,#5,#7));\n#11=IFCPRODUCTDEFINITIONSHAPE($,$,(#10));\n"
        "#12=IFCBEAM('0000000000000000000012',$,'Beam',$,$,#3,#11,$);\n";
    Model m = ifc::load_model_from_memory(ifc_test::step_file(d));
    const ifc::Object& o = m.objects[m.find("0000000000000000000012")];
    EXPECT_TRUE(o.has_representation);
    EXPECT_TRUE(o.has_box);
}

}  // namespace
