// Small IFC files written inline by the tests.
#pragma once

#include <string>
#include <string_view>

namespace ifc_test {

// A complete STEP file around the given DATA records.
inline std::string step_file(std::string_view data, std::string_view schema = "IFC2X3") {
    std::string s = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
                    "FILE_NAME('test.ifc','2024-01-01T00:00:00',(''),(''),'','','');\nFILE_SCHEMA(('";
    s += schema;
    s += "'));\nENDSEC;\nDATA;\n";
    s += data;
    s += "ENDSEC;\nEND-ISO-10303-21;\n";
    return s;
}

// A project in millimetres with a site, a building and one storey, each placed
// at the world origin but the storey, which is 3 m up. Records #1..#19; the
// storey is #19, its placement #18.
inline std::string spatial_records() {
    return "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
           "#2=IFCUNITASSIGNMENT((#1));\n"
           "#3=IFCCARTESIANPOINT((0.,0.,0.));\n"
           "#4=IFCAXIS2PLACEMENT3D(#3,$,$);\n"
           "#5=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#4,$);\n"
           "#6=IFCPROJECT('0000000000000000000001',$,'Project',$,$,$,$,(#5),#2);\n"
           "#7=IFCLOCALPLACEMENT($,#4);\n"
           "#8=IFCSITE('0000000000000000000002',$,'Site',$,$,#7,$,$,.ELEMENT.,$,$,$,$,$);\n"
           "#9=IFCLOCALPLACEMENT(#7,#4);\n"
           "#10=IFCBUILDING('0000000000000000000003',$,'Building',$,$,#9,$,$,.ELEMENT.,$,$,$);\n"
           "#11=IFCRELAGGREGATES('0000000000000000000004',$,$,$,#6,(#8));\n"
           "#12=IFCRELAGGREGATES('0000000000000000000005',$,$,$,#8,(#10));\n"
           "#13=IFCDIRECTION((0.,0.,1.));\n"
           "#14=IFCDIRECTION((1.,0.,0.));\n"
           "#15=IFCRELAGGREGATES('0000000000000000000006',$,$,$,#10,(#19));\n"
           "#16=IFCCARTESIANPOINT((0.,0.,3000.));\n"
           "#17=IFCAXIS2PLACEMENT3D(#16,#13,#14);\n"
           "#18=IFCLOCALPLACEMENT(#9,#17);\n"
           "#19=IFCBUILDINGSTOREY('0000000000000000000007',$,'Storey',$,$,#18,$,$,.ELEMENT.,3000.);\n";
}

}  // namespace ifc_test
