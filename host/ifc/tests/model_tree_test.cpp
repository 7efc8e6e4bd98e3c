// The model tree, the identity texts, GlobalId lookup and typed properties,
// read from small files written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entity_names.h"
#include "ifc_model.h"
#include "step_text_fixture.h"

namespace {

using ifc::Index;
using ifc::Model;

std::string tree_file() {
    return ifc_test::step_file(ifc_test::spatial_records() +
        "#20=IFCWALLSTANDARDCASE('0000000000000000000020',$,'Wand S\\X2\\00FC\\X0\\d','Au\\X2\\00DF\\X0\\enwand',$,$,$,'W-1');\n"
        "#21=IFCELEMENTASSEMBLY('0000000000000000000021',$,'Truss',$,$,$,$,'A/1',.NOTDEFINED.,.TRUSS.);\n"
        "#22=IFCBEAM('0000000000000000000022',$,'Tr\\X2\\00E4\\X0\\ger',$,$,$,$,'P/1');\n"
        "#23=IFCPLATE('0000000000000000000023',$,'Plate',$,$,$,$,$);\n"
        "#24=IFCRELAGGREGATES('0000000000000000000024',$,$,$,#21,(#23,#22));\n"
        "#25=IFCOPENINGELEMENT('0000000000000000000025',$,'Opening',$,$,$,$,$);\n"
        "#26=IFCRELVOIDSELEMENT('0000000000000000000026',$,$,$,#20,#25);\n"
        "#27=IFCFURNISHINGELEMENT('0000000000000000000027',$,'Loose chair',$,$,$,$,$);\n"
        "#28=IFCMEMBER('0000000000000000000028',$,'Loop A',$,$,$,$,$);\n"
        "#29=IFCMEMBER('0000000000000000000029',$,'Loop B',$,$,$,$,$);\n"
        "#30=IFCRELNESTS('0000000000000000000030',$,$,$,#28,(#29));\n"
        "#31=IFCRELNESTS('0000000000000000000031',$,$,$,#29,(#28));\n"
        "#32=IFCRELCONTAINEDINSPATIALSTRUCTURE('0000000000000000000032',$,$,$,(#21,#20,#22),#19);\n"
        "#33=IFCSPACE('0000000000000000000033',$,'Room',$,$,$,$,$,.ELEMENT.,.INTERNAL.,$);\n"
        "#34=IFCRELAGGREGATES('0000000000000000000034',$,$,$,#19,(#33));\n"
        "#35=IFCPROXY('0000000000000000000035',$,'Proxy',$,$,$,$,.PRODUCT.,'X-9');\n"
        "#36=IFCRELCONTAINEDINSPATIALSTRUCTURE('0000000000000000000036',$,$,$,(#35),#33);\n"
        "#37=IFCWALLTYPE('0000000000000000000037',$,'Not a node',$,$,$,$,$,$,.STANDARD.);\n");
}

// Lists each child as "entity:name". Each non-ASCII character becomes '?' so expectations stay
// plain ASCII, as in "Tr?ger".
std::vector<std::string> child_names(const Model& m, Index i) {
    std::vector<std::string> names;
    for (Index c : m.objects[i].children) {
        std::string n;
        for (wchar_t ch : m.objects[c].name) n.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
        names.push_back(m.objects[c].entity + ":" + n);
    }
    return names;
}

TEST(ModelTree, FollowsTheRelationshipsFromTheRoot) {
    Model m = ifc::load_model_from_memory(tree_file());
    // The type object #37 and the relationship records are not objects.
    ASSERT_EQ(15u, m.objects.size());  // root, project and 13 products
    const ifc::Object& root = m.objects[Model::root];
    // The root is the only object without a parent and the only one with an empty entity.
    EXPECT_EQ(ifc::no_index, root.parent);
    EXPECT_EQ("", root.entity);

    using V = std::vector<std::string>;
    // The chair has no relationship and so hangs from the root. The nesting loop between #28 and
    // #29 is cut, leaving Loop A under the root and Loop B under Loop A.
    EXPECT_EQ((V{"IfcProject:Project", "IfcFurnishingElement:Loose chair", "IfcMember:Loop A"}), child_names(m, Model::root));
    Index project = m.find("0000000000000000000001");
    Index storey = m.find("0000000000000000000007");
    Index wall = m.find("0000000000000000000020");
    Index assembly = m.find("0000000000000000000021");
    Index space = m.find("0000000000000000000033");
    EXPECT_EQ((V{"IfcSite:Site"}), child_names(m, project));
    EXPECT_EQ((V{"IfcBuilding:Building"}), child_names(m, m.find("0000000000000000000002")));
    EXPECT_EQ((V{"IfcBuildingStorey:Storey"}), child_names(m, m.find("0000000000000000000003")));
    // Contained and aggregated objects together, in the file order of their records.
    EXPECT_EQ((V{"IfcWallStandardCase:Wand S?d", "IfcElementAssembly:Truss", "IfcSpace:Room"}), child_names(m, storey));
    // A part also listed in the storey stays with its assembly; parts in file order.
    EXPECT_EQ((V{"IfcBeam:Tr?ger", "IfcPlate:Plate"}), child_names(m, assembly));
    EXPECT_EQ((V{"IfcOpeningElement:Opening"}), child_names(m, wall));
    // Containment in a space nests the proxy under the room, which itself is aggregated by the
    // storey.
    EXPECT_EQ((V{"IfcProxy:Proxy"}), child_names(m, space));
    EXPECT_EQ((V{"IfcMember:Loop B"}), child_names(m, m.find("0000000000000000000028")));

    // Every parent chain ends at the root, and parents and children agree.
    for (Index i = 1; i < m.objects.size(); ++i) {
        Index p = m.objects[i].parent;
        ASSERT_LT(p, m.objects.size()) << "object " << i;
        const auto& siblings = m.objects[p].children;
        EXPECT_NE(siblings.end(), std::find(siblings.begin(), siblings.end(), i)) << "object " << i;
        Index up = i;
        for (int guard = 0; up != Model::root && guard < 100; ++guard) up = m.objects[up].parent;
        EXPECT_EQ(Model::root, up) << "object " << i;
    }
}

TEST(ModelTree, KeepsIdentityTexts) {
    Model m = ifc::load_model_from_memory(tree_file());
    const ifc::Object& wall = m.objects[m.find("0000000000000000000020")];
    // step_id is the number of the record, here #20.
    EXPECT_EQ(20u, wall.step_id);
    EXPECT_EQ("IfcWallStandardCase", wall.entity);
    EXPECT_EQ("0000000000000000000020", wall.global_id);
    EXPECT_EQ(L"Wand S\u00fcd", wall.name);
    EXPECT_EQ(L"Au\u00dfenwand", wall.description);
    EXPECT_EQ(L"W-1", wall.tag);
    const ifc::Object& plate = m.objects[m.find("0000000000000000000023")];
    // Attributes written as $ give empty texts.
    EXPECT_EQ(L"", plate.description);
    EXPECT_EQ(L"", plate.tag);
    // The proxy's Tag is its ninth attribute, after ProxyType, so the tag is read from a position
    // that depends on the entity.
    EXPECT_EQ(L"X-9", m.objects[m.find("0000000000000000000035")].tag);
    EXPECT_EQ(L"", m.objects[m.find("0000000000000000000033")].tag) << "a space has no tag";
    EXPECT_EQ(1u, m.count("IfcElementAssembly"));
    // count counts objects in the model, and type objects never become objects.
    EXPECT_EQ(0u, m.count("IfcWallType"));
}

TEST(ModelTree, FindsObjectsByExactGlobalId) {
    Model m = ifc::load_model_from_memory(tree_file());
    EXPECT_EQ(m.objects[m.find("0000000000000000000022")].step_id, 22u);
    // Only an exact, complete GlobalId matches: an empty string, a 21-character prefix and a type
    // object's id all give no_index.
    EXPECT_EQ(ifc::no_index, m.find(""));
    EXPECT_EQ(ifc::no_index, m.find("000000000000000000002"));
    EXPECT_EQ(ifc::no_index, m.find("0000000000000000000037")) << "type objects are not in the model";
    // Two walls share one GlobalId, and a third differs from them only in letter case.
    Model twice = ifc::load_model_from_memory(ifc_test::step_file(
        "#1=IFCWALL('2XPyKWY018sA1ygZKgQPtU',$,'first',$,$,$,$,$);\n#2=IFCWALL('2XPyKWY018sA1ygZKgQPtU',$,'second',$,$,$,$,$);\n"
        "#3=IFCWALL('2xpykwy018sa1ygzkgqptu',$,'lower',$,$,$,$,$);\n"));
    // With a repeated GlobalId, the record earlier in the file is the one found.
    EXPECT_EQ(L"first", twice.objects[twice.find("2XPyKWY018sA1ygZKgQPtU")].name);
    // Lookup is case-sensitive, so the lower-case id finds its own wall.
    EXPECT_EQ(L"lower", twice.objects[twice.find("2xpykwy018sa1ygzkgqptu")].name);
}

// An infrastructure model: a road and a bridge on a site, an alignment under
// the project, and the elements of roads, bridges, railways and earthworks.
std::string infrastructure_file() {
    // The second argument sets the schema named in the file header.
    return ifc_test::step_file(
        "#1=IFCPROJECT('0000000000000000000001',$,'Project',$,$,$,$,$,$);\n"
        "#2=IFCSITE('0000000000000000000002',$,'Site',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
        "#3=IFCROAD('0000000000000000000003',$,'Road',$,$,$,$,'Main road',.ELEMENT.,$);\n"
        "#4=IFCROADPART('0000000000000000000004',$,'Carriageway',$,$,$,$,$,.ELEMENT.,.CARRIAGEWAY.,.LONGITUDINAL.);\n"
        "#5=IFCPAVEMENT('0000000000000000000005',$,'Pavement',$,$,$,$,'PV-1',.FLEXIBLE.);\n"
        "#6=IFCCOURSE('0000000000000000000006',$,'Surface course',$,$,$,$,'C-1',.PAVEMENT.);\n"
        "#7=IFCKERB('0000000000000000000007',$,'Kerb',$,$,$,$,'K-1',.T.);\n"
        "#8=IFCBRIDGE('0000000000000000000008',$,'Bridge',$,$,$,$,$,.ELEMENT.,.GIRDER.);\n"
        "#9=IFCFACILITYPART('0000000000000000000009',$,'Deck',$,$,$,$,$,.ELEMENT.,.DECK.,.LATERAL.);\n"
        "#10=IFCBEARING('0000000000000000000010',$,'Bearing',$,$,$,$,'B-1',.POT.);\n"
        "#11=IFCALIGNMENT('0000000000000000000011',$,'Axis',$,$,$,$,.USERDEFINED.);\n"
        "#12=IFCALIGNMENTHORIZONTAL('0000000000000000000012',$,'Horizontal',$,$,$,$);\n"
        "#13=IFCALIGNMENTSEGMENT('0000000000000000000013',$,'Segment 1',$,$,$,$,$);\n"
        "#14=IFCRAILWAY('0000000000000000000014',$,'Railway',$,$,$,$,$,.ELEMENT.,$);\n"
        "#15=IFCTRACKELEMENT('0000000000000000000015',$,'Sleeper',$,$,$,$,'T-1',.SLEEPER.);\n"
        "#16=IFCEARTHWORKSFILL('0000000000000000000016',$,'Embankment',$,$,$,$,'E-1',.EMBANKMENT.);\n"
        "#17=IFCFACILITY('0000000000000000000017',$,'Facility',$,$,$,$,$,.ELEMENT.);\n"
        "#20=IFCRELAGGREGATES('0000000000000000000020',$,$,$,#1,(#2,#11));\n"
        "#21=IFCRELAGGREGATES('0000000000000000000021',$,$,$,#2,(#3,#8,#14,#17));\n"
        "#22=IFCRELAGGREGATES('0000000000000000000022',$,$,$,#3,(#4));\n"
        "#23=IFCRELCONTAINEDINSPATIALSTRUCTURE('0000000000000000000023',$,$,$,(#5,#7),#4);\n"
        "#24=IFCRELAGGREGATES('0000000000000000000024',$,$,$,#5,(#6));\n"
        "#25=IFCRELAGGREGATES('0000000000000000000025',$,$,$,#8,(#9));\n"
        "#26=IFCRELCONTAINEDINSPATIALSTRUCTURE('0000000000000000000026',$,$,$,(#10),#9);\n"
        "#27=IFCRELNESTS('0000000000000000000027',$,$,$,#11,(#12));\n"
        "#28=IFCRELNESTS('0000000000000000000028',$,$,$,#12,(#13));\n"
        "#29=IFCRELCONTAINEDINSPATIALSTRUCTURE('0000000000000000000029',$,$,$,(#15),#14);\n"
        "#30=IFCRELCONTAINEDINSPATIALSTRUCTURE('0000000000000000000030',$,$,$,(#16),#17);\n",
        "IFC4X3_ADD2");
}

TEST(ModelTree, ReadsRoadsBridgesAndAlignments) {
    Model m = ifc::load_model_from_memory(infrastructure_file());
    EXPECT_EQ("IFC4X3_ADD2", m.schema);
    // The project plus the 16 products #2 to #17; the relationships add no objects.
    ASSERT_EQ(18u, m.objects.size());  // root, project and 16 products
    using V = std::vector<std::string>;
    // Builds a GlobalId from twenty zeros and two digits, so only ids 0 to 99 are valid. For
    // example, 5 gives "…0005".
    auto children = [&](int id) {
        std::string g(20, '0');
        g += std::to_string(id / 10);
        g += std::to_string(id % 10);
        return child_names(m, m.find(g));
    };
    EXPECT_EQ((V{"IfcProject:Project"}), child_names(m, Model::root));
    // The site and the alignment are both aggregated by the project. The alignment's parts below
    // it come from nesting, not aggregation.
    EXPECT_EQ((V{"IfcSite:Site", "IfcAlignment:Axis"}), children(1));
    EXPECT_EQ((V{"IfcRoad:Road", "IfcBridge:Bridge", "IfcRailway:Railway", "IfcFacility:Facility"}), children(2));
    EXPECT_EQ((V{"IfcRoadPart:Carriageway"}), children(3));
    EXPECT_EQ((V{"IfcPavement:Pavement", "IfcKerb:Kerb"}), children(4));
    EXPECT_EQ((V{"IfcCourse:Surface course"}), children(5));
    EXPECT_EQ((V{"IfcFacilityPart:Deck"}), children(8));
    EXPECT_EQ((V{"IfcBearing:Bearing"}), children(9));
    EXPECT_EQ((V{"IfcAlignmentHorizontal:Horizontal"}), children(11));
    EXPECT_EQ((V{"IfcAlignmentSegment:Segment 1"}), children(12));
    EXPECT_EQ((V{"IfcTrackElement:Sleeper"}), children(14));
    EXPECT_EQ((V{"IfcEarthworksFill:Embankment"}), children(17));

    // Elements carry their Tag; spatial elements and alignments have none.
    const std::pair<int, const wchar_t*> tags[] = {{5, L"PV-1"}, {6, L"C-1"}, {7, L"K-1"}, {10, L"B-1"}, {15, L"T-1"},
                                                   {16, L"E-1"}, {3, L""},    {4, L""},    {11, L""}};
    for (std::size_t i = 0; i < std::size(tags); ++i) {
        std::string id = std::to_string(tags[i].first);
        EXPECT_EQ(std::wstring(tags[i].second), m.objects[m.find(std::string(22 - id.size(), '0') + id)].tag) << "row " << i;
    }
}

TEST(ModelTree, KnowsTheOtherInfrastructureProducts) {
    // Each written with eight attributes and a ninth: the eighth is the Tag of
    // an element, the LongName of a spatial element, a type of the others.
    struct Row {
        // upper is the STEP spelling, camel the expected entity, and tagged says whether the
        // eighth attribute is read as the Tag.
        const char* upper;
        const char* camel;
        bool tagged;
    };
    const Row rows[] = {
        {"IFCMARINEFACILITY", "IfcMarineFacility", false},
        {"IFCMARINEPART", "IfcMarinePart", false},
        {"IFCBRIDGEPART", "IfcBridgePart", false},
        {"IFCRAILWAYPART", "IfcRailwayPart", false},
        {"IFCFACILITYPARTCOMMON", "IfcFacilityPartCommon", false},
        {"IFCALIGNMENTVERTICAL", "IfcAlignmentVertical", false},
        {"IFCALIGNMENTCANT", "IfcAlignmentCant", false},
        {"IFCREFERENT", "IfcReferent", false},
        {"IFCLINEARELEMENT", "IfcLinearElement", false},
        {"IFCBUILTELEMENT", "IfcBuiltElement", true},
        {"IFCRAIL", "IfcRail", true},
        {"IFCSIGN", "IfcSign", true},
        {"IFCSIGNAL", "IfcSignal", true},
        {"IFCMOORINGDEVICE", "IfcMooringDevice", true},
        {"IFCNAVIGATIONELEMENT", "IfcNavigationElement", true},
        {"IFCDEEPFOUNDATION", "IfcDeepFoundation", true},
        {"IFCCAISSONFOUNDATION", "IfcCaissonFoundation", true},
        {"IFCEARTHWORKSCUT", "IfcEarthworksCut", true},
        {"IFCREINFORCEDSOIL", "IfcReinforcedSoil", true},
        {"IFCBOREHOLE", "IfcBorehole", true},
        {"IFCGEOMODEL", "IfcGeomodel", true},
        {"IFCGEOSLICE", "IfcGeoslice", true},
        {"IFCGEOTECHNICALSTRATUM", "IfcGeotechnicalStratum", true},
        {"IFCCONVEYORSEGMENT", "IfcConveyorSegment", true},
        {"IFCDISTRIBUTIONBOARD", "IfcDistributionBoard", true},
        {"IFCLIQUIDTERMINAL", "IfcLiquidTerminal", true},
        {"IFCMOBILETELECOMMUNICATIONSAPPLIANCE", "IfcMobileTelecommunicationsAppliance", true},
        {"IFCELECTRICFLOWTREATMENTDEVICE", "IfcElectricFlowTreatmentDevice", true},
        {"IFCIMPACTPROTECTIONDEVICE", "IfcImpactProtectionDevice", true},
        {"IFCVEHICLE", "IfcVehicle", true},
        {"IFCTENDONCONDUIT", "IfcTendonConduit", true},
    };
    std::string data;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        std::string n = std::to_string(i + 1);
        // Each record uses its row number as GlobalId and its camel name as Name, with 'T' as
        // eighth attribute.
        data += "#" + n + "=" + rows[i].upper + "('" + std::string(22 - n.size(), '0') + n + "',$,'" + rows[i].camel +
                "',$,$,$,$,'T',.NOTDEFINED.);\n";
    }
    Model m = ifc::load_model_from_memory(ifc_test::step_file(data, "IFC4X3_ADD2"));
    // No project and no relationships, so one object per row plus the root.
    ASSERT_EQ(std::size(rows) + 1, m.objects.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Index i+1 relies on objects following the root in file order.
        const ifc::Object& o = m.objects[i + 1];
        EXPECT_EQ(std::string(rows[i].camel), o.entity) << "row " << i;
        EXPECT_EQ(std::wstring(rows[i].tagged ? L"T" : L""), o.tag) << "row " << i << " " << rows[i].camel;
        // Each object has no relationship, so its parent is the root.
        EXPECT_EQ(Model::root, o.parent) << "row " << i;
    }
}

// Known names get their inner capitals. An unknown name only keeps its first letter capital and
// lowers the rest, as "IFCFOOBAR" becomes "IfcFoobar".
TEST(ModelTree, SpellsEntityNamesInCamelCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"IFCWALLSTANDARDCASE", "IfcWallStandardCase"}, {"IFCELEMENTASSEMBLY", "IfcElementAssembly"},
        {"IFCBUILDINGSTOREY", "IfcBuildingStorey"},     {"IFCFLOWTERMINAL", "IfcFlowTerminal"},
        {"IFCPROJECT", "IfcProject"},                   {"IFCOPENINGSTANDARDCASE", "IfcOpeningStandardCase"},
        {"IFCFOOBAR", "IfcFoobar"},                     {"XYZ", "Xyz"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(std::string(cases[i].second), ifc::camel_case_entity(cases[i].first)) << "row " << i;
    // Type and relationship entities are not entities that become nodes.
    EXPECT_EQ(nullptr, ifc::find_node_entity("IFCWALLTYPE"));
    EXPECT_EQ(nullptr, ifc::find_node_entity("IFCRELAGGREGATES"));
}

std::string property_file() {
    // Beam #1 is in two property sets both named BIM. Column #20 is only in the second BIM set and
    // also gets an element quantity.
    return ifc_test::step_file(
        "#1=IFCBEAM('0000000000000000000001',$,'Beam',$,$,$,$,$);\n"
        "#2=IFCPROPERTYSINGLEVALUE('USER_FIELD_4',$,IFCLABEL(' Batch 7 '),$);\n"
        "#3=IFCPROPERTYSINGLEVALUE('Count',$,IFCINTEGER(-12),$);\n"
        "#4=IFCPROPERTYSINGLEVALUE('Pieces',$,IFCCOUNTMEASURE(4.),$);\n"
        "#5=IFCPROPERTYSINGLEVALUE('Done',$,IFCBOOLEAN(.T.),$);\n"
        "#6=IFCPROPERTYSINGLEVALUE('Open',$,IFCLOGICAL(.F.),$);\n"
        "#7=IFCPROPERTYSINGLEVALUE('Unknown',$,IFCLOGICAL(.U.),$);\n"
        "#8=IFCPROPERTYSINGLEVALUE('Length',$,IFCLENGTHMEASURE(2.5),$);\n"
        "#9=IFCPROPERTYSINGLEVALUE('Ratio',$,IFCREAL(0.5),$);\n"
        "#10=IFCPROPERTYSINGLEVALUE('Note',$,IFCTEXT('Gr\\X2\\00FC\\X0\\n'),$);\n"
        "#11=IFCPROPERTYSINGLEVALUE('Id',$,IFCIDENTIFIER('X1'),$);\n"
        "#12=IFCPROPERTYSINGLEVALUE('Empty',$,$,$);\n"
        "#13=IFCPROPERTYENUMERATEDVALUE('Kind',$,(IFCLABEL('A')),$);\n"
        "#14=IFCPROPERTYSET('0000000000000000000014',$,'BIM',$,(#2,#3,#4,#5,#6,#7,#8,#9,#10,#11,#12,#13));\n"
        "#15=IFCRELDEFINESBYPROPERTIES('0000000000000000000015',$,$,$,(#1),#14);\n"
        "#16=IFCPROPERTYSINGLEVALUE('USER_FIELD_4',$,IFCLABEL('second set'),$);\n"
        "#17=IFCPROPERTYSINGLEVALUE('Only here',$,IFCLABEL('yes'),$);\n"
        "#18=IFCPROPERTYSET('0000000000000000000018',$,'BIM',$,(#16,#17));\n"
        "#19=IFCRELDEFINESBYPROPERTIES('0000000000000000000019',$,$,$,(#1,#20),#18);\n"
        "#20=IFCCOLUMN('0000000000000000000020',$,'Column',$,$,$,$,$);\n"
        "#21=IFCELEMENTQUANTITY('0000000000000000000021',$,'Qto',$,$,());\n"
        "#22=IFCRELDEFINESBYPROPERTIES('0000000000000000000022',$,$,$,(#20),#21);\n");
}

TEST(ModelProperties, AnswersTypedValues) {
    Model m = ifc::load_model_from_memory(property_file());
    Index beam = m.find("0000000000000000000001");
    struct Row {
        const wchar_t* pset;
        const wchar_t* name;
        bool found;
        ifc::ValueType type;
        double number;
        const wchar_t* text;
    };
    using T = ifc::ValueType;
    // IFCCOUNTMEASURE(4.) answers as an integer and IFCLOGICAL(.F.) as a boolean 0. Labels keep
    // their spaces. An unknown logical, an empty value and an enumerated value give nothing. Set
    // and property names match only with exact case.
    const Row rows[] = {
        {L"BIM", L"USER_FIELD_4", true, T::text, 0, L" Batch 7 "},
        {L"BIM", L"Count", true, T::integer, -12, L""},
        {L"BIM", L"Pieces", true, T::integer, 4, L""},
        {L"BIM", L"Done", true, T::boolean, 1, L""},
        {L"BIM", L"Open", true, T::boolean, 0, L""},
        {L"BIM", L"Unknown", false, T::text, 0, L""},
        {L"BIM", L"Length", true, T::number, 2.5, L""},
        {L"BIM", L"Ratio", true, T::number, 0.5, L""},
        {L"BIM", L"Note", true, T::text, 0, L"Gr\u00fcn"},
        {L"BIM", L"Id", true, T::text, 0, L"X1"},
        {L"BIM", L"Empty", false, T::text, 0, L""},
        {L"BIM", L"Kind", false, T::text, 0, L""},
        {L"BIM", L"Only here", true, T::text, 0, L"yes"},
        {L"bim", L"USER_FIELD_4", false, T::text, 0, L""},
        {L"BIM", L"user_field_4", false, T::text, 0, L""},
        {L"Other", L"USER_FIELD_4", false, T::text, 0, L""},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const ifc::PropertyValue* v = m.find_property(beam, r.pset, r.name);
        ASSERT_EQ(r.found, v != nullptr) << "row " << i;
        if (!v) continue;
        EXPECT_EQ(static_cast<int>(r.type), static_cast<int>(v->type)) << "row " << i;
        // Numbers are compared exactly, since each is either a whole number or exactly
        // representable in binary.
        if (r.type == T::text) EXPECT_EQ(std::wstring(r.text), v->text) << "row " << i;
        else EXPECT_EQ(r.number, v->number) << "row " << i;
    }
    // The element quantity does not count as a property set.
    EXPECT_EQ(2u, m.property_sets.size()) << "quantity sets are not property sets";
    Index column = m.find("0000000000000000000020");
    ASSERT_NE(nullptr, m.find_property(column, L"BIM", L"USER_FIELD_4"));
    // The column is only in the second BIM set, so it answers that set's value.
    EXPECT_EQ(L"second set", m.find_property(column, L"BIM", L"USER_FIELD_4")->text);
    EXPECT_EQ(nullptr, m.find_property(Model::root, L"BIM", L"USER_FIELD_4"));
    // An index past the end of objects gives nullptr rather than an error.
    EXPECT_EQ(nullptr, m.find_property(9999, L"BIM", L"USER_FIELD_4"));
}

}  // namespace
